// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/upgrade.h"

#include "db/oxaadoconnection.h"
#include "db/schema.h"

namespace zirmel::db {

using core::Error;

namespace {

bool isIdentifier(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

QString columnDefinition(const QString &column, FieldType type, int size)
{
    QString def = column + u' ' + declaredType(type, size);
    if (type == FieldType::Boolean)
        def += QStringLiteral(" DEFAULT 0");
    return def;
}

core::Status exec(TOxaADOConnection &c, const QString &sql)
{
    auto r = c.ExecSQL(sql);
    return r ? core::Status() : core::Status(r.error());
}

// One step: its changes and the version it stores, inside a savepoint of its own.
template <typename Body>
core::Status runStep(TOxaADOConnection &c, const QString &stored, const QString &version, Body body)
{
    if (!(stored < version))
        return {};
    TOxaTransaction tx(c);
    if (!tx.started())
        return tx.started();
    if (auto st = body(); !st)
        return st;
    if (auto st = c.SetGlobal(QStringLiteral("Version"), version); !st)
        return st;
    return tx.commit();
}

} // namespace

core::Status EnsureColumn(TOxaADOConnection &c, const QString &table, const QString &column, FieldType type, int size)
{
    if (type == FieldType::Variant)
        return Error(Error::Assertion, QStringLiteral("Unbekannter Feldtyp!"));
    if (!isIdentifier(table) || !isIdentifier(column))
        return Error(Error::Assertion, QStringLiteral("Ungültiger Name: %1.%2").arg(table, column));
    auto cols = c.tableColumns(table);
    if (!cols)
        return cols.error();
    const TOxaADOConnection::Column *found = nullptr;
    for (const auto &col : std::as_const(*cols))
        if (col.name.compare(column, Qt::CaseInsensitive) == 0)
            found = &col;
    const QString wanted = declaredType(type, size);
    if (found && found->declaredType.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
        return {};
    const QString existingName = found ? found->name : QString();
    c.resetCaches();
    if (!found)
        return exec(c, QStringLiteral("alter table %1 add column %2").arg(table, columnDefinition(column, type, size)));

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

void RenameColumn(TOxaADOConnection &c, const QString &table, const QString &oldName, const QString &newName)
{
    if (!isIdentifier(table) || !isIdentifier(oldName) || !isIdentifier(newName))
        return;
    (void)c.ExecSQL(QStringLiteral("alter table %1 rename column %2 to %3").arg(table, oldName, newName));
    c.resetCaches();
}

core::Status EnsureViewsAndIndexes(TOxaADOConnection &c)
{
    for (const QString &sql : viewStatements() + indexStatements())
        if (auto st = exec(c, sql); !st)
            return st;
    return {};
}

core::Status UpgradeStructure(TOxaADOConnection &c)
{
    const QString versionKey = QStringLiteral("Version");
    auto readVersion = [&]() { return c.GetGlobal(versionKey); };
    auto before = readVersion();
    if (!before)
        return before.error();
    // A newer structure is refused before anything is written.
    if (*before > currentStructureVersion)
        return Error(Error::BadInput, QStringLiteral("Incompatible database!"));

    TOxaTransaction tx(c);
    if (!tx.started())
        return tx.started();
    const QString stored = *before;
    const QString M = QStringLiteral("MEMBERS");
    const QString F = QStringLiteral("FILTERS");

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
        RenameColumn(c, M, QStringLiteral("NATIONALITY"), QStringLiteral("NATION2"));
        return {};
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.C"), [&]() -> core::Status {
        if (auto s = EnsureColumn(c, QStringLiteral("EVENTS"), QStringLiteral("LIMITMIN4"), FieldType::Integer); !s)
            return s;
        return EnsureColumn(c, QStringLiteral("EVENTS"), QStringLiteral("LIMITMAX4"), FieldType::Integer);
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.D"), [&]() -> core::Status {
        if (auto s = EnsureColumn(c, F, QStringLiteral("GROUPS"), FieldType::String, 100); !s)
            return s;
        return EnsureColumn(c, F, QStringLiteral("ROLES"), FieldType::String, 100);
    });
    if (!st)
        return st;
    st = runStep(c, stored, QStringLiteral("2003.E"), [&]() -> core::Status {
        RenameColumn(c, M, QStringLiteral("NATION"), QStringLiteral("ADDRESSNATION"));
        RenameColumn(c, M, QStringLiteral("NATION2"), QStringLiteral("NATION"));
        static const char *const pairs[][2] = {{"AUT", "AT"}, {"CAN", "CA"}, {"SUI", "CH"}, {"GER", "DE"},
                                               {"NED", "NL"}, {"POR", "PT"}, {"USA", "US"}, {"GBR", "UK"}};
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

    auto after = readVersion();
    if (!after)
        return after.error();
    if (*after != currentStructureVersion)
        return Error(Error::BadInput, QStringLiteral("Incompatible database!"));
    if (auto s = EnsureViewsAndIndexes(c); !s)
        return s;
    return tx.commit();
}

} // namespace zirmel::db
