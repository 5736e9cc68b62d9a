// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/upgrade.h"

#include "db/clubdatabase.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"

#include <algorithm>
#include <optional>

namespace zirmel::db {

using core::Error;

namespace {

// Table and column names are spliced into SQL unquoted, so they must be non-empty and hold only
// letters, digits and underscores. QChar::isLetterOrNumber also admits non-ASCII letters.
bool isIdentifier(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

// A boolean column FLAG gives "FLAG", its declared type and " DEFAULT 0". Rows that existed before
// the column was added therefore read as 0.
QString columnDefinition(const QString &column, FieldType type, int size)
{
    QString def = column + u' ' + declaredType(type, size);
    if (type == FieldType::Boolean)
        def += QStringLiteral(" DEFAULT 0");
    return def;
}

// Keeps only ExecSQL's error and drops whatever it returns on success.
core::Status exec(TOxaADOConnection &c, const QString &sql)
{
    auto r = c.ExecSQL(sql);
    return r ? core::Status() : core::Status(r.error());
}

// One step: its changes and the version it stores, inside a savepoint of its own. The stored
// version is known to be a version or empty (before the first step) here.
template <typename Body>
core::Status runStep(TOxaADOConnection &c, const QString &stored, const QString &version, Body body)
{
    // Versions share the form "YYYY.L", so plain string order matches version order, and an empty
    // stored version sorts before every step. With stored "2003.B", the steps 2003.A and 2003.B
    // are skipped and 2003.C onward run.
    if (!(stored < version))
        return {};
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    if (auto st = body(); !st)
        return st;
    // The new version is stored in the same transaction as the step's changes, so the two commit
    // together.
    if (auto st = c.SetGlobal(QStringLiteral("Version"), version); !st)
        return st;
    return tx.commit();
}

} // namespace

// Makes a column exist with the declared type. Nothing happens when it already does; a missing
// column is added, and a column of another type is rebuilt with its values kept.
core::Status EnsureColumn(TOxaADOConnection &c, const QString &table, const QString &column, FieldType type, int size)
{
    // Variant has no declared type to compare or create, so it is refused as a programming error.
    if (type == FieldType::Variant)
        return Error(Error::Assertion, QStringLiteral("Unbekannter Feldtyp!"));
    if (!isIdentifier(table) || !isIdentifier(column))
        return Error(Error::Assertion, QStringLiteral("Ungültiger Name: %1.%2").arg(table, column));
    auto cols = c.tableColumns(table);
    if (!cols)
        return cols.error();
    const TOxaADOConnection::Column *found = nullptr;
    // Column names match without regard to case. If two match, the last one is used.
    for (const auto &col : std::as_const(*cols))
        if (col.name.compare(column, Qt::CaseInsensitive) == 0)
            found = &col;
    const QString wanted = declaredType(type, size);
    // Declared types are compared trimmed and without regard to case.
    if (found && found->declaredType.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
        return {};
    // The file's own spelling of the name is kept, so the rename below and its undo refer to the
    // column exactly.
    const QString existingName = found ? found->name : QString();
    // The connection's caches are reset after every structural change, before the next statement
    // relies on the table's columns.
    c.resetCaches();
    if (!found)
        return exec(c, QStringLiteral("alter table %1 add column %2").arg(table, columnDefinition(column, type, size)));

    // To change the type, X is renamed OLD_X, a new X of the wanted type is added, its values are
    // copied from OLD_X, and OLD_X is dropped.
    const QString old = QStringLiteral("OLD_") + column;
    if (auto st = exec(c, QStringLiteral("alter table %1 rename column %2 to %3").arg(table, existingName, old)); !st)
        return st;
    c.resetCaches();
    if (auto st = exec(c, QStringLiteral("alter table %1 add column %2").arg(table, columnDefinition(column, type, size))); !st) {
        (void)exec(c, QStringLiteral("alter table %1 rename column %2 to %3").arg(table, old, existingName));
        c.resetCaches();
        return st;
    }
    c.resetCaches();
    if (auto st = exec(c, QStringLiteral("update %1 set %2 = OLD_%2").arg(table, column)); !st)
        return st;
    auto st = exec(c, QStringLiteral("alter table %1 drop column %2").arg(table, old));
    c.resetCaches();
    return st;
}

// Renames a column, ignoring invalid names and any failure; no status comes back to the caller.
void RenameColumn(TOxaADOConnection &c, const QString &table, const QString &oldName, const QString &newName)
{
    if (!isIdentifier(table) || !isIdentifier(oldName) || !isIdentifier(newName))
        return;
    (void)c.ExecSQL(QStringLiteral("alter table %1 rename column %2 to %3").arg(table, oldName, newName));
    c.resetCaches();
}

// The name a "create view/index if not exists NAME ..." statement creates.
static QString createdName(const QString &sql)
{
    // Counting from 0, word 5 of "create view if not exists NAME ..." is NAME. This holds only
    // when the statements use single spaces.
    return sql.section(u' ', 5, 5);
}

// The statements of the views and indexes the file lacks.
static core::Result<QStringList> missingViewsAndIndexes(TOxaADOConnection &c)
{
    // The names come back upper-cased and separated by newlines, so the comparison below ignores
    // case.
    auto present = c.SelectList(QStringLiteral("select upper(name) from sqlite_master where type in ('view', 'index')"),
                                QString(), u'\n');
    if (!present)
        return present.error();
    const QStringList names = present->split(u'\n');
    QStringList missing;
    // Views are checked before indexes, and the missing statements keep that order when they run.
    for (const QString &sql : viewStatements() + indexStatements())
        if (!names.contains(createdName(sql).toUpper()))
            missing << sql;
    return missing;
}

core::Status EnsureViewsAndIndexes(TOxaADOConnection &c)
{
    auto missing = missingViewsAndIndexes(c);
    if (!missing)
        return missing.error();
    // Stops at the first statement that fails and returns its error.
    for (const QString &sql : std::as_const(*missing))
        if (auto st = exec(c, sql); !st)
            return st;
    return {};
}

namespace {

const QString versionKey = QStringLiteral("Version");

// A structure version as stored: four digits of a year, a dot and an upper-case letter
// ("2003.E"). Versions order by year, then letter; any other text is no version.
struct StructureVersion
{
    int year = 0;
    char16_t letter = 0;

    // "2003.E" gives year 2003 and letter 'E'. "2003.e" and "03.E" are no versions.
    static std::optional<StructureVersion> parse(const QString &text)
    {
        if (text.size() != 6 || text.at(4) != u'.')
            return std::nullopt;
        StructureVersion v;
        for (int i = 0; i < 4; ++i) {
            // isDigit also accepts digits of other scripts; the second test keeps only ASCII 0 to
            // 9, which the arithmetic below assumes.
            if (!text.at(i).isDigit() || text.at(i).unicode() > u'9')
                return std::nullopt;
            v.year = v.year * 10 + (text.at(i).unicode() - u'0');
        }
        v.letter = text.at(5).unicode();
        if (v.letter < u'A' || v.letter > u'Z')
            return std::nullopt;
        return v;
    }
    // The defaulted comparison goes member by member, year before letter, so 2004.A is newer than
    // 2003.Z.
    auto operator<=>(const StructureVersion &) const = default;
};

// The version the file's columns show: each step added columns that no earlier structure has.
// Empty for the structure before the first step.
core::Result<QString> versionOfColumns(TOxaADOConnection &c)
{
    struct Marker
    {
        const char *version;
        const char *table;
        const char *column;
    };
    // Newest first, and the first column found decides, because later steps rename earlier markers
    // away (2003.E turns NATION2 into NATION). A file with NATION2 and LASTMEDICAL but without
    // LIMITMIN4, GROUPS and ADDRESSNATION is 2003.B.
    static const Marker markers[] = {
        {"2003.E", "MEMBERS", "ADDRESSNATION"}, {"2003.D", "FILTERS", "GROUPS"}, {"2003.C", "EVENTS", "LIMITMIN4"},
        {"2003.B", "MEMBERS", "NATION2"},       {"2003.A", "MEMBERS", "LASTMEDICAL"},
    };
    for (const Marker &m : markers) {
        auto cols = c.tableColumns(QString::fromLatin1(m.table));
        if (!cols)
            return cols.error();
        for (const auto &col : std::as_const(*cols))
            if (col.name.compare(QLatin1StringView(m.column), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(m.version);
    }
    return QString();
}

// A BadInput error naming the file, with the detail in record.
core::Error incompatible(TOxaADOConnection &c, const QString &detail)
{
    core::Error e(Error::BadInput, QStringLiteral("Incompatible database!"));
    e.file = c.fileName();
    e.record = detail;
    return e;
}

// What the file needs before it can be used: its version (known and matching its columns, or
// refused), and whether steps or a repair of views, indexes and system rows must write.
struct Assessment
{
    QString stored;
    bool steps = false;
    bool repair = false;
};

core::Result<Assessment> assess(TOxaADOConnection &c)
{
    Assessment a;
    auto version = c.GetGlobal(versionKey);
    if (!version)
        return version.error();
    a.stored = *version;
    const auto parsed = StructureVersion::parse(a.stored);
    // A non-empty stored value that does not parse is refused, never guessed.
    if (!a.stored.isEmpty() && !parsed)
        return incompatible(c, QStringLiteral("structure version \"%1\" is not a version").arg(a.stored));
    // This relies on currentStructureVersion parsing. A stored version newer than this program's
    // is refused, so the program does not write into a structure it does not know.
    if (parsed && *parsed > *StructureVersion::parse(currentStructureVersion))
        return incompatible(c, QStringLiteral("structure version %1 is newer than %2").arg(a.stored, currentStructureVersion));
    // The stored version and the columns must agree: stored "2003.B" with the columns of 2003.C is
    // refused.
    auto columns = versionOfColumns(c);
    if (!columns)
        return columns.error();
    // A version row that does not match the columns (deleted, emptied, written by hand) would
    // run steps over data that has them already: renamed columns, reset ages and nations.
    if (*columns != a.stored)
        return incompatible(c, a.stored.isEmpty()
                                   ? QStringLiteral("the structure version is missing, but the tables are of version %1").arg(*columns)
                                   : QStringLiteral("structure version %1, but the tables are of version %2")
                                         .arg(a.stored, columns->isEmpty() ? QStringLiteral("2002") : *columns));
    // Newer versions were refused above, so a version that differs from the current one is older
    // or empty and needs steps.
    a.steps = a.stored != currentStructureVersion;
    if (!a.steps) {
        // At the current version, every schema column must exist. The check goes by name only, and
        // a missing column is refused, not added.
        for (const TableDef &t : schemaTables()) {
            auto cols = c.tableColumns(t.name);
            if (!cols)
                return cols.error();
            for (const ColumnDef &want : t.columns) {
                const bool found = std::any_of(cols->cbegin(), cols->cend(), [&](const TOxaADOConnection::Column &col) {
                    return col.name.compare(want.name, Qt::CaseInsensitive) == 0;
                });
                if (!found)
                    return incompatible(c, QStringLiteral("column %1.%2 is missing").arg(t.name, want.name));
            }
        }
    }
    auto objects = missingViewsAndIndexes(c);
    if (!objects)
        return objects.error();
    // Missing views or indexes need a write even when no step runs.
    a.repair = !objects->isEmpty();
    return a;
}

} // namespace

// Checks that the file is a club database, then runs the missing steps in order under one write
// transaction. It then repairs views and indexes, writes the system filters after steps, and
// commits.
core::Status UpgradeStructure(TOxaADOConnection &c)
{
    // Another program's SQLite file is not ours to change: every club table must be there
    // before anything is written.
    auto tables = c.SelectList(QStringLiteral("select upper(name) from sqlite_master where type = 'table'"), QString(), u'\n');
    if (!tables)
        return tables.error();
    const QStringList present = tables->split(u'\n');
    // Every schema table must be present; names are compared upper-cased.
    for (const QString &name : schemaTableNames())
        if (!present.contains(name.toUpper()))
            return Error(Error::BadInput,
                         QStringLiteral("The file is not a Zirmel database (it has no club tables): %1").arg(c.fileName()));

    auto first = assess(c);
    if (!first)
        return first.error();
    // An up-to-date file is left untouched, without taking a write lock.
    if (!first->steps && !first->repair)
        return {};
    // A read-only connection cannot be upgraded. The message shows "2002" for a file with no
    // stored version.
    if (c.isReadOnly())
        return Error(Error::Failed, QStringLiteral("The database %1 must be brought up to date (structure %2) before it can be "
                                                   "read; open it once for writing.")
                                        .arg(c.fileName(), first->stored.isEmpty() ? QStringLiteral("2002") : first->stored));

    // The write lock first, then the same look again: another program may have upgraded the file
    // in between, and two programs must not run the steps twice.
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    auto now = assess(c);
    if (!now)
        return now.error();
    // The stored version from the second look, taken under the lock, decides which steps run; the
    // first look may be stale.
    const QString stored = now->stored;
    const QString M = QStringLiteral("MEMBERS");
    const QString F = QStringLiteral("FILTERS");
    // Step 2003.A adds the medical, nationality and relay entry columns and then fills them.
    // NATIONALITY copies NATION. AGECALCTYPE becomes 1 for events with MINAGE of 80 or more whose
    // style has a RELAYCOUNT above 0, and 0 for all others. Relays get entry ages 0 to 99, their
    // own SEX and AGETOTAL 0.
    auto st = runStep(c, stored, QStringLiteral("2003.A"), [&]() -> core::Status {
        struct Col
        {
            const char *table;
            const char *name;
            FieldType type;
            int size;
        };
        static const Col cols[] = {
            {"MEMBERS", "LASTMEDICAL", FieldType::DateTime, 0}, {"MEMBERS", "NEXTMEDICAL", FieldType::DateTime, 0},
            {"MEMBERS", "NATIONALITY", FieldType::String, 3}, {"MEMBERS", "BIRTHPLACE", FieldType::String, 40},
            {"FILTERS", "LASTMEDICALMAX", FieldType::DateTime, 0}, {"FILTERS", "LASTMEDICALMIN", FieldType::DateTime, 0},
            {"FILTERS", "NOTLASTMEDICAL", FieldType::Boolean, 0}, {"FILTERS", "NEXTMEDICALMAX", FieldType::DateTime, 0},
            {"FILTERS", "NEXTMEDICALMIN", FieldType::DateTime, 0}, {"FILTERS", "NOTNEXTMEDICAL", FieldType::Boolean, 0},
            {"EVENTS", "AGECALCTYPE", FieldType::SmallInt, 0}, {"RELAYS", "ENTRYSEX", FieldType::Byte, 0},
            {"RELAYS", "ENTRYMINAGE", FieldType::SmallInt, 0}, {"RELAYS", "ENTRYMAXAGE", FieldType::SmallInt, 0},
        };
        for (const Col &col : cols)
            if (auto s = EnsureColumn(c, QString::fromLatin1(col.table), QString::fromLatin1(col.name), col.type, col.size); !s)
                return s;
        // The statements run in order; every event gets AGECALCTYPE 0 before the narrower update
        // sets 1.
        for (const char *sql : {"update MEMBERS set [NATIONALITY] = NATION",
                                "update EVENTS set AGECALCTYPE = 0",
                                "update EVENTS set AGECALCTYPE = 1 where MINAGE >= 80 and STYLESID in "
                                "(select STYLESID from STYLES where RELAYCOUNT > 0)",
                                "update RELAYS set ENTRYMINAGE = 0", "update RELAYS set ENTRYMAXAGE = 99",
                                "update RELAYS set ENTRYSEX = SEX", "update RELAYS set AGETOTAL = 0"})
            if (auto s = exec(c, QString::fromLatin1(sql)); !s)
                return s;
        return {};
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.B"), [&]() -> core::Status {
        // Step 2003.B: NATIONALITY becomes NATION2. RenameColumn reports no failure, so this body
        // always succeeds.
        RenameColumn(c, M, QStringLiteral("NATIONALITY"), QStringLiteral("NATION2"));
        return {};
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.C"), [&]() -> core::Status {
        // Step 2003.C adds LIMITMIN4 and then LIMITMAX4 to EVENTS; the first failure ends the
        // step.
        if (auto s = EnsureColumn(c, QStringLiteral("EVENTS"), QStringLiteral("LIMITMIN4"), FieldType::Integer); !s)
            return s;
        return EnsureColumn(c, QStringLiteral("EVENTS"), QStringLiteral("LIMITMAX4"), FieldType::Integer);
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.D"), [&]() -> core::Status {
        // Step 2003.D adds GROUPS and ROLES to FILTERS, each 100 wide.
        if (auto s = EnsureColumn(c, F, QStringLiteral("GROUPS"), FieldType::String, 100); !s)
            return s;
        return EnsureColumn(c, F, QStringLiteral("ROLES"), FieldType::String, 100);
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.E"), [&]() -> core::Status {
        // The old NATION must move to ADDRESSNATION first, which frees the name for NATION2.
        RenameColumn(c, M, QStringLiteral("NATION"), QStringLiteral("ADDRESSNATION"));
        RenameColumn(c, M, QStringLiteral("NATION2"), QStringLiteral("NATION"));
        static const char *const pairs[][2] = {{"AUT", "AT"}, {"CAN", "CA"}, {"SUI", "CH"}, {"GER", "DE"},
                                               {"NED", "NL"}, {"POR", "PT"}, {"USA", "US"}, {"GBR", "UK"}};
        // Then a fixed list of three-letter codes in ADDRESSNATION is replaced by two-letter ones,
        // one update with bound parameters per pair.
        for (const auto &p : pairs) {
            auto r = c.ExecSQL(QStringLiteral("update MEMBERS set ADDRESSNATION = :PNEW where ADDRESSNATION = :POLD"),
                               {{QStringLiteral("PNEW"), QString::fromLatin1(p[1])},
                                {QStringLiteral("POLD"), QString::fromLatin1(p[0])}});
            if (!r)
                return r.error();
        }
        return {};
    });
    if (!st)
        return st;

    auto after = c.GetGlobal(versionKey);
    if (!after)
        return after.error();
    // A stored version that the steps did not bring to currentStructureVersion is refused before
    // anything is committed.
    if (*after != currentStructureVersion)
        return incompatible(c, QStringLiteral("structure version %1 after the upgrade").arg(*after));
    if (auto s = EnsureViewsAndIndexes(c); !s)
        return s;
    // System filters are written only when steps ran; a repair of views or indexes alone leaves
    // them as they are.
    if (now->steps)
        if (auto s = WriteSystemFilters(c); !s)
            return s;
    // The steps, views, indexes and filters commit together.
    return tx.commit();
}

} // namespace zirmel::db
