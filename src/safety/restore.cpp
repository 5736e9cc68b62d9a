// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/restore.h"

#include "core/datevalue.h"
#include "core/textformat.h"
#include "core/tokens.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "db/tablefile.h"
#include "safety/backuparchive.h"
#include "safety/detail/statement.h"
#include "safety/safetytexts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <cmath>

namespace zirmel::safety {

using core::Error;
using db::FieldType;
using db::TableFileReader;
using db::TableValue;

namespace {

// The shared Cancelled error of the restore and merge loops.
core::Status cancelled()
{
    return Error(Error::Cancelled, QStringLiteral("Cancelled."));
}

// Integer kinds, floats and dates, texts: a table file's column may stand for a database column
// of the same kind.
int typeClass(FieldType t)
{
    // Boolean forms a class of its own, so it matches only Boolean. Float and DateTime share a
    // class. Variant's class is never compared when the database side is Variant, because
    // mapColumns skips the check then.
    switch (t) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Byte: return 0;
    case FieldType::Boolean: return 1;
    case FieldType::Float:
    case FieldType::DateTime: return 2;
    case FieldType::String:
    case FieldType::Memo: return 3;
    case FieldType::Variant: return 4;
    }
    // Reached only for a value outside the enumeration.
    return 4;
}

// A file column's target: the database's own spelling of the name, its type and whether it is part
// of the primary key.
struct TargetColumn
{
    QString name;
    FieldType type = FieldType::Variant;
    bool key = false;
};

// The database columns of the file's columns, in file order; an unknown column or one of
// another kind is an error that names it.
core::Result<QList<TargetColumn>> mapColumns(db::TOxaADOConnection &c, BackupArchive &archive, const QString &table,
                                             const TableFileReader &reader)
{
    // Columns come from the live schema. A file may carry fewer columns than the table; the insert
    // names only the file's columns.
    auto columns = c.tableColumns(table);
    if (!columns)
        return columns.error();
    QList<TargetColumn> out;
    QSet<QString> present;
    for (const db::FieldDef &f : reader.columns()) {
        const db::TOxaADOConnection::Column *found = nullptr;
        // Names match without regard to case. If several database columns differ only by case, the
        // last one wins.
        for (const db::TOxaADOConnection::Column &col : std::as_const(*columns))
            if (col.name.compare(f.name, Qt::CaseInsensitive) == 0)
                found = &col;
        // The error names the file column in field and is passed through archive.placeError with
        // the table.
        auto refuse = [&](const QString &message) {
            Error e(Error::BadInput, message);
            e.field = f.name;
            return archive.placeError(e, table);
        };
        if (!found)
            return refuse(QStringLiteral("The table %1 has no column %2.").arg(table, f.name));
        const FieldType type = db::fieldTypeFromDeclared(found->declaredType);
        // A database column whose declared type maps to Variant accepts a file column of any type.
        if (type != FieldType::Variant && typeClass(type) != typeClass(f.type))
            return refuse(QStringLiteral("The column %1 is of another type (%2) than in the database (%3).")
                              .arg(f.name, db::fieldTypeName(f.type), db::fieldTypeName(type)));
        out.append({found->name, type, found->primaryKey});
        // Upper-case database names are collected so that missing key columns can be found
        // afterwards.
        present.insert(found->name.toUpper());
    }
    // Every primary-key column of the table must be among the file's columns.
    for (const db::TOxaADOConnection::Column &col : std::as_const(*columns))
        if (col.primaryKey && !present.contains(col.name.toUpper())) {
            Error e(Error::BadInput, QStringLiteral("The table file lacks the key column %1.").arg(col.name));
            e.field = col.name;
            return archive.placeError(e, table);
        }
    return out;
}

// Text and bytes are bound SQLITE_STATIC, so v.bytes must stay unchanged until sqlite3_step.
// restoreTable steps before it reads the next row. False and true bind as 0 and 1.
void bindValue(sqlite3_stmt *s, int i, const TableValue &v)
{
    switch (v.tag) {
    case db::TableFile::TagNull: sqlite3_bind_null(s, i); break;
    case db::TableFile::TagInteger: sqlite3_bind_int64(s, i, v.integer); break;
    case db::TableFile::TagFloat: sqlite3_bind_double(s, i, v.real); break;
    case db::TableFile::TagText: sqlite3_bind_text(s, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC); break;
    case db::TableFile::TagFalse: sqlite3_bind_int(s, i, 0); break;
    case db::TableFile::TagTrue: sqlite3_bind_int(s, i, 1); break;
    case db::TableFile::TagBytes: sqlite3_bind_blob(s, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_STATIC); break;
    }
}

core::Result<qint64> restoreTable(db::TOxaADOConnection &c, BackupArchive &archive, const QString &table,
                                  core::Progress &progress)
{
    // The reader is used through opened, which must outlive every use of reader below.
    auto opened = archive.openTable(table);
    if (!opened)
        return opened.error();
    TableFileReader &reader = **opened;
    auto targets = mapColumns(c, archive, table, reader);
    if (!targets)
        return targets.error();
    // Names and "?" marks follow file order, so placeholder i + 1 takes file value i.
    QStringList names, marks;
    for (const TargetColumn &t : std::as_const(*targets)) {
        names << t.name;
        marks << QStringLiteral("?");
    }
    if (names.isEmpty())
        return archive.placeError(Error(Error::BadInput, QStringLiteral("The table file has no columns.")), table);
    // One statement is prepared and reused for every row. Table and column names come from
    // RestoreOrder and the schema.
    detail::Statement insert(c, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')));
    if (!insert.prepared())
        return insert.prepared().error();
    sqlite3_stmt *s = insert.get();
    const int n = int(targets->size());
    const QString written = texts::recordsWritten();
    QElapsedTimer ticker;
    ticker.start();
    qint64 rows = 0;
    // next() fails on a damaged file and returns false at the end.
    for (;;) {
        auto more = reader.next();
        if (!more)
            return archive.placeError(more.error(), table);
        if (!*more)
            break;
        ++rows;
        for (int i = 0; i < n; ++i) {
            const TableValue &v = reader.value(i);
            // A null in a key column is refused, with the 1-based row number and the column.
            if (v.isNull() && targets->at(i).key) {
                Error e(Error::BadInput, QStringLiteral("A key value is missing."));
                e.record = QStringLiteral("row %1").arg(rows);
                e.field = targets->at(i).name;
                return archive.placeError(e, table);
            }
            bindValue(s, i + 1, v);
        }
        // The statement is reset right after the step, so it can take the next row's bindings.
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            // The table was emptied before loading, so a primary-key or unique violation means the
            // file holds the same key twice.
            const bool duplicate = sqlite3_extended_errcode(insert.db()) == SQLITE_CONSTRAINT_PRIMARYKEY
                || sqlite3_extended_errcode(insert.db()) == SQLITE_CONSTRAINT_UNIQUE;
            Error e(Error::BadInput, duplicate ? QStringLiteral("The key of this row stands in the table file twice.")
                                               : QString::fromUtf8(sqlite3_errmsg(insert.db())));
            e.record = QStringLiteral("row %1").arg(rows);
            return archive.placeError(e, table);
        }
        // The low ten bits test true every 1024 rows (1024, 2048, ...). Cancel is checked there,
        // and the count is shown at most every 100 ms.
        if ((rows & 1023) == 0) {
            if (progress.cancelled())
                return cancelled().error();
            if (ticker.elapsed() >= 100) {
                ticker.restart();
                progress.setDetail(core::Format(written, rows));
            }
        }
    }
    return rows;
}

// "create index if not exists NAME on ..." -> NAME
QString indexName(const QString &statement)
{
    // Static, so it is compiled once. It needs exactly this prefix, single-spaced, and captures
    // the name. A statement that does not match gives an empty string.
    static const QRegularExpression re(QStringLiteral("^create index if not exists (\\w+) "), QRegularExpression::CaseInsensitiveOption);
    return re.match(statement).captured(1);
}

// After loading, each counter is set to its table's largest key. qMax with 0 keeps a negative
// maximum from being used.
core::Status repairCounters(db::TOxaADOConnection &c)
{
    for (const db::CounterDef &d : db::counterTables()) {
        auto max = c.SelectValue(QStringLiteral("select max(%1) from %2").arg(d.keyField, d.table), QString(), 0);
        if (!max)
            return max.error();
        if (d.table == u"OUTBOX") {
            // The outbox stays as it was: its counter never goes back below a key in use.
            if (auto st = c.RaiseCounter(QStringLiteral("OXA_GLOBAL_UID"), max->toInt()); !st)
                return st;
            continue;
        }
        if (auto st = c.SetCounter(d.counter, qMax(max->toInt(), 0)); !st)
            return st;
    }
    return {};
}

} // namespace

// Rebuilds MEMBERCOUNT of every group from the MEMBERS.GROUPS lists. Every group starts at 0, so a
// group no member names ends at 0. Group ids not in GROUPS are ignored. It opens no transaction of
// its own; RestoreFull and MergeMembers call it inside theirs.
core::Status CountGroupMembers(db::TOxaADOConnection &c)
{
    auto groups = c.NewQuery(QStringLiteral("select GROUPSID from GROUPS"));
    if (auto st = groups->open(); !st)
        return st;
    QHash<QString, int> counts;
    for (; !groups->eof(); groups->next())
        counts.insert(groups->asString(QStringLiteral("GROUPSID")), 0);
    groups->close();
    auto members = c.NewQuery(QStringLiteral("select GROUPS from MEMBERS where GROUPS is not null and GROUPS <> ''"));
    if (auto st = members->open(); !st)
        return st;
    for (; !members->eof(); members->next()) {
        const QString list = members->asString(QStringLiteral("GROUPS"));
        QSet<QString> once;
        // Tokens are numbered from 1. The set counts a group named twice in one member's list
        // once.
        const int n = core::TokenCount(list, core::commonSeparators);
        for (int i = 1; i <= n; ++i)
            once.insert(core::GetToken(list, core::commonSeparators, i));
        for (const QString &g : std::as_const(once))
            if (auto it = counts.find(g); it != counts.end())
                ++it.value();
    }
    members->close();
    // One update per group, including those left at 0.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (auto r = c.ExecSQL(QStringLiteral("update GROUPS set MEMBERCOUNT = :PN where GROUPSID = :PID"),
                               {{QStringLiteral("PN"), it.value()}, {QStringLiteral("PID"), it.key()}});
            !r)
            return r.error();
    return {};
}

// Every table file is checked before anything changes. Then, in one transaction: drop the indexes,
// empty the tables, load them, re-create the indexes, repair the counters and recount the groups.
core::Result<TableCounts> RestoreFull(db::TOxaADOConnection &c, BackupArchive &archive, core::Progress &progress, bool dryRun)
{
    if (!c.isOpen() || c.isReadOnly())
        return Error(Error::Failed, QStringLiteral("The database is not open for writing."));
    for (const QString &table : RestoreOrder())
        if (!archive.hasTable(table))
            return archive.placeError(Error(Error::BadInput, QStringLiteral("The archive has no table file %1.").arg(TableEntryName(table))),
                                      table);
    TableCounts counts;
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    auto run = [&]() -> core::Status {
        progress.setText(texts::deletingData());
        // The secondary indexes are made anew once the rows are in: much faster than keeping
        // them up to date row by row.
        const QStringList indexes = db::indexStatements();
        for (const QString &statement : indexes)
            if (auto st = detail::exec(c, QStringLiteral("drop index if exists %1").arg(indexName(statement))); !st)
                return st;
        // Every table is emptied first, then loaded in the same order.
        for (const QString &table : RestoreOrder())
            if (auto st = detail::exec(c, QStringLiteral("delete from %1").arg(table)); !st)
                return st;
        for (const QString &table : RestoreOrder()) {
            if (progress.cancelled())
                return cancelled();
            progress.setText(core::Format(texts::loadingTable(), table));
            progress.setDetail(QString());
            auto n = restoreTable(c, archive, table, progress);
            if (!n)
                return n.error();
            counts.append({table, *n});
        }
        progress.setDetail(QString());
        // Indexes are re-created from the same list that named the ones dropped.
        for (const QString &statement : indexes)
            if (auto st = detail::exec(c, statement); !st)
                return st;
        if (auto st = repairCounters(c); !st)
            return st;
        return CountGroupMembers(c);
    };
    // run's status is kept so the progress lines are cleared on every path before returning.
    const core::Status st = run();
    progress.setText(QString());
    progress.setDetail(QString());
    if (!st)
        return st.error();
    // A cancel that came after run succeeded still returns Cancelled, so nothing is committed.
    if (progress.cancelled())
        return cancelled().error();
    // In a dry run all work is done and then rolled back. The counts show what would have been
    // loaded.
    if (dryRun) {
        tx.rollback();
        return counts;
    }
    if (auto done = tx.commit(); !done)
        return done.error();
    return counts;
}

// ------------------------------------------------------------------------------------ merge

namespace {

using Row = QHash<QString, QVariant>;   // upper-case column name -> value

// A small table of the archive (clubs, roles, groups) in memory; empty when the archive lacks it.
core::Result<QList<Row>> readSmallTable(db::TOxaADOConnection &c, BackupArchive &archive, const QString &table)
{
    // The whole table is read into memory. A table the archive lacks gives an empty list, not an
    // error. Values are converted with the database column types.
    QList<Row> rows;
    if (!archive.hasTable(table))
        return rows;
    auto opened = archive.openTable(table);
    if (!opened)
        return opened.error();
    TableFileReader &reader = **opened;
    auto targets = mapColumns(c, archive, table, reader);
    if (!targets)
        return targets.error();
    for (;;) {
        auto more = reader.next();
        if (!more)
            return archive.placeError(more.error(), table);
        if (!*more)
            break;
        Row r;
        for (int i = 0; i < targets->size(); ++i)
            r.insert(targets->at(i).name.toUpper(), reader.value(i).toVariant(targets->at(i).type));
        rows.append(r);
    }
    return rows;
}

// Comparison form for codes, nations and names: trimmed and upper-case. A null value gives an
// empty string.
QString norm(const QVariant &v)
{
    return v.toString().trimmed().toUpper();
}

// A fresh key from the counter, past any key a counter behind its table would hand out again.
core::Result<int> freshKey(db::TOxaADOConnection &c, const QString &counter, const QString &table, const QString &key)
{
    // Each try advances the counter. Example: the counter gives 5 while rows 5 and 6 exist, so 6
    // is tried next and 7 is returned.
    for (;;) {
        auto id = c.NextId(counter);
        if (!id)
            return id.error();
        auto taken = c.SelectValue(QStringLiteral("select count(*) from %1 where %2 = :PID").arg(table, key), QString(), 0,
                                   {{QStringLiteral("PID"), *id}});
        if (!taken)
            return taken.error();
        if (taken->toInt() == 0)
            return *id;
    }
}

// Only the listed columns are set. With none, nothing runs and success is returned. Each parameter
// is "P" plus the column name.
core::Status updateRow(db::TOxaADOConnection &c, const QString &table, const QString &key, const QVariant &id,
                       const QStringList &columns, const Row &values)
{
    if (columns.isEmpty())
        return {};
    QStringList sets;
    db::TOxaParams params;
    for (const QString &col : columns) {
        sets << QStringLiteral("%1 = :P%1").arg(col);
        params.append({u'P' + col, values.value(col)});
    }
    params.append({QStringLiteral("PKEYVALUE"), id});
    auto r = c.ExecSQL(QStringLiteral("update %1 set %2 where %3 = :PKEYVALUE").arg(table, sets.join(QStringLiteral(", ")), key),
                       params);
    if (!r)
        return r.error();
    return {};
}

// Column and parameter names follow the same "P" scheme as updateRow. A column missing from values
// binds an empty QVariant.
core::Status insertRow(db::TOxaADOConnection &c, const QString &table, const QStringList &columns, const Row &values)
{
    QStringList marks;
    db::TOxaParams params;
    for (const QString &col : columns) {
        marks << QStringLiteral(":P") + col;
        params.append({u'P' + col, values.value(col)});
    }
    auto r = c.ExecSQL(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), marks.join(u',')), params);
    if (!r)
        return r.error();
    return {};
}

// The columns among wanted that the archive's rows carry.
QStringList carried(const QList<Row> &rows, const QStringList &wanted)
{
    QStringList out;
    for (const QString &w : wanted)
        if (!rows.isEmpty() && rows.first().contains(w))
            out << w;
    return out;
}

// Example: "Smith ", "Anna" and birth 0 give "Smith Anna". A positive birth appends the ISO date.
QString personText(const QString &last, const QString &first, double birth)
{
    QString text = QString(last.trimmed() + u' ' + first.trimmed()).trimmed();
    if (birth > 0)
        text += QStringLiteral(", ") + core::DateValue(birth).date().toString(Qt::ISODate);
    return text;
}

// The stored fields that conflict checks and member merging need.
struct StoredMember
{
    QString last, first;
    double birth = 0;
    int club = 0;
    int roles[3] = {0, 0, 0};
};

// Every stored member keyed by MEMBERSID. It is read before any member is changed.
core::Result<QHash<int, StoredMember>> storedMembers(db::TOxaADOConnection &c)
{
    QHash<int, StoredMember> out;
    auto q = c.NewQuery(QStringLiteral("select MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, CLUBSID1, ROLESID1, ROLESID2, ROLESID3 from MEMBERS"));
    if (auto st = q->open(); !st)
        return st.error();
    for (; !q->eof(); q->next())
        out.insert(q->asInteger(QStringLiteral("MEMBERSID")),
                   {q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                    q->asFloat(QStringLiteral("BIRTHDATE")), q->asInteger(QStringLiteral("CLUBSID1")),
                    {q->asInteger(QStringLiteral("ROLESID1")), q->asInteger(QStringLiteral("ROLESID2")),
                     q->asInteger(QStringLiteral("ROLESID3"))}});
    q->close();
    return out;
}

// The fractional time part is ignored. Example: 45000.25 and 45000.9 are the same day.
bool sameDay(double a, double b)
{
    return std::floor(a) == std::floor(b);
}

// Walks the archive's members: for each row its values by upper-case column name.
core::Status forEachMember(db::TOxaADOConnection &c, BackupArchive &archive, const std::function<core::Status(const Row &)> &visit)
{
    // Without MEMBERS nothing is visited and success is returned. A failing visit stops the walk,
    // and its status is returned.
    if (!archive.hasTable(QStringLiteral("MEMBERS")))
        return {};
    auto opened = archive.openTable(QStringLiteral("MEMBERS"));
    if (!opened)
        return opened.error();
    TableFileReader &reader = **opened;
    auto targets = mapColumns(c, archive, QStringLiteral("MEMBERS"), reader);
    if (!targets)
        return targets.error();
    for (;;) {
        auto more = reader.next();
        if (!more)
            return archive.placeError(more.error(), QStringLiteral("MEMBERS"));
        if (!*more)
            return {};
        Row r;
        for (int i = 0; i < targets->size(); ++i)
            r.insert(targets->at(i).name.toUpper(), reader.value(i).toVariant(targets->at(i).type));
        if (auto st = visit(r); !st)
            return st;
    }
}

// Only archive rows whose MEMBERSID is already stored can conflict. A column the archive lacks
// falls back to the stored value, so it never differs. Names compare trimmed and case-sensitive.
// The stored person comes first, then the archive's.
std::optional<MergeConflict> conflictOf(const Row &r, const QHash<int, StoredMember> &stored)
{
    if (!r.contains(QStringLiteral("MEMBERSID")) || r.value(QStringLiteral("MEMBERSID")).isNull())
        return std::nullopt;
    const int id = r.value(QStringLiteral("MEMBERSID")).toInt();
    const auto it = stored.constFind(id);
    if (it == stored.constEnd())
        return std::nullopt;
    const QString last = r.contains(QStringLiteral("LASTNAME")) ? r.value(QStringLiteral("LASTNAME")).toString() : it->last;
    const QString first = r.contains(QStringLiteral("FIRSTNAME")) ? r.value(QStringLiteral("FIRSTNAME")).toString() : it->first;
    const double birth = r.contains(QStringLiteral("BIRTHDATE")) ? r.value(QStringLiteral("BIRTHDATE")).toDouble() : it->birth;
    if (last.trimmed() == it->last.trimmed() && first.trimmed() == it->first.trimmed() && sameDay(birth, it->birth))
        return std::nullopt;
    return MergeConflict{id, personText(it->last, it->first, it->birth), personText(last, first, birth)};
}

} // namespace

// Reads only; nothing is written.
core::Result<QList<MergeConflict>> FindMergeConflicts(db::TOxaADOConnection &c, BackupArchive &archive)
{
    auto stored = storedMembers(c);
    if (!stored)
        return stored.error();
    QList<MergeConflict> conflicts;
    auto st = forEachMember(c, archive, [&](const Row &r) -> core::Status {
        if (auto conflict = conflictOf(r, *stored))
            conflicts.append(*conflict);
        return {};
    });
    if (!st)
        return st.error();
    return conflicts;
}

// Clubs and roles are matched first, then members, then groups, because each step maps the
// archive's ids to database ids for the next. Everything runs in one transaction.
core::Result<MergeSummary> MergeMembers(db::TOxaADOConnection &c, BackupArchive &archive, core::Progress &progress, bool dryRun)
{
    if (!c.isOpen() || c.isReadOnly())
        return Error(Error::Failed, QStringLiteral("The database is not open for writing."));
    MergeSummary summary;
    MergeCount clubs{QStringLiteral("clubs")}, groups{QStringLiteral("groups")}, roles{QStringLiteral("roles")},
        members{QStringLiteral("members")};
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    auto run = [&]() -> core::Status {
        progress.setText(texts::mergingClubs());
        // ---- clubs, by CODE and NATION (without a code: by NAME and NATION)
        QHash<int, int> clubMap;
        auto archiveClubs = readSmallTable(c, archive, QStringLiteral("CLUBS"));
        if (!archiveClubs)
            return archiveClubs.error();
        {
            struct Stored
            {
                int id;
                QString code, nation, name;
            };
            QList<Stored> stored;
            auto q = c.NewQuery(QStringLiteral("select CLUBSID, CODE, NATION, NAME from CLUBS order by CLUBSID"));
            if (auto st = q->open(); !st)
                return st;
            for (; !q->eof(); q->next())
                stored.append({q->asInteger(QStringLiteral("CLUBSID")), norm(q->value(QStringLiteral("CODE"))),
                               norm(q->value(QStringLiteral("NATION"))), norm(q->value(QStringLiteral("NAME")))});
            q->close();
            // Only columns the archive carries are copied. CLUBSID is never among them.
            const QStringList columns = carried(*archiveClubs, {QStringLiteral("NAME"), QStringLiteral("SHORTNAME"), QStringLiteral("CODE"),
                                                                QStringLiteral("LSC"), QStringLiteral("NATION"), QStringLiteral("CHANGED")});
            for (const Row &r : std::as_const(*archiveClubs)) {
                const QString code = norm(r.value(QStringLiteral("CODE")));
                const QString nation = norm(r.value(QStringLiteral("NATION")));
                const QString name = norm(r.value(QStringLiteral("NAME")));
                int match = -1;
                // Nations must match. With a code, the codes must match. Without one, the stored
                // club needs no code and the same name. Example: "" / "TIGERS" / "X" matches a
                // stored club without a code of that name and nation, but not one with code "T1".
                for (const Stored &s : std::as_const(stored))
                    if (s.nation == nation && (code.isEmpty() ? s.code.isEmpty() && s.name == name : s.code == code)) {
                        match = s.id;
                        break;
                    }
                if (match >= 0) {
                    if (auto st = updateRow(c, QStringLiteral("CLUBS"), QStringLiteral("CLUBSID"), match, columns, r); !st)
                        return st;
                    ++clubs.updated;
                } else {
                    auto id = freshKey(c, QStringLiteral("GEN_CLUBSID"), QStringLiteral("CLUBS"), QStringLiteral("CLUBSID"));
                    if (!id)
                        return id.error();
                    Row values = r;
                    values.insert(QStringLiteral("CLUBSID"), *id);
                    if (auto st = insertRow(c, QStringLiteral("CLUBS"), QStringList{QStringLiteral("CLUBSID")} + columns, values); !st)
                        return st;
                    match = *id;
                    // An added club joins the list, so a later archive row with the same code
                    // updates it instead of adding it twice.
                    stored.append({match, code, nation, name});
                    ++clubs.added;
                }
                // Archive rows without CLUBSID are merged but cannot be referred to by members.
                if (r.contains(QStringLiteral("CLUBSID")) && !r.value(QStringLiteral("CLUBSID")).isNull())
                    clubMap.insert(r.value(QStringLiteral("CLUBSID")).toInt(), match);
            }
        }
        // ---- roles, by CODE (without a code: by NAME)
        QHash<int, int> roleMap;
        auto archiveRoles = readSmallTable(c, archive, QStringLiteral("ROLES"));
        if (!archiveRoles)
            return archiveRoles.error();
        {
            struct Stored
            {
                int id;
                QString code, name;
            };
            QList<Stored> stored;
            auto q = c.NewQuery(QStringLiteral("select ROLESID, CODE, NAME from ROLES order by ROLESID"));
            if (auto st = q->open(); !st)
                return st;
            for (; !q->eof(); q->next())
                stored.append({q->asInteger(QStringLiteral("ROLESID")), norm(q->value(QStringLiteral("CODE"))),
                               norm(q->value(QStringLiteral("NAME")))});
            q->close();
            // The role columns copied are those the archive carries; ROLESID is never among them.
            const QStringList columns = carried(*archiveRoles, {QStringLiteral("NAME"), QStringLiteral("SORTCODE"), QStringLiteral("CODE")});
            for (const Row &r : std::as_const(*archiveRoles)) {
                const QString code = norm(r.value(QStringLiteral("CODE")));
                const QString name = norm(r.value(QStringLiteral("NAME")));
                int match = -1;
                for (const Stored &s : std::as_const(stored))
                    if (code.isEmpty() ? s.code.isEmpty() && s.name == name : s.code == code) {
                        match = s.id;
                        break;
                    }
                if (match >= 0) {
                    if (auto st = updateRow(c, QStringLiteral("ROLES"), QStringLiteral("ROLESID"), match, columns, r); !st)
                        return st;
                    ++roles.updated;
                } else {
                    auto id = freshKey(c, QStringLiteral("GEN_ROLESID"), QStringLiteral("ROLES"), QStringLiteral("ROLESID"));
                    if (!id)
                        return id.error();
                    Row values = r;
                    values.insert(QStringLiteral("ROLESID"), *id);
                    if (auto st = insertRow(c, QStringLiteral("ROLES"), QStringList{QStringLiteral("ROLESID")} + columns, values); !st)
                        return st;
                    match = *id;
                    // An added role joins the list, so a later archive row with the same code or
                    // name updates it.
                    stored.append({match, code, name});
                    ++roles.added;
                }
                // Archive rows without ROLESID are merged but cannot be referred to by members.
                if (r.contains(QStringLiteral("ROLESID")) && !r.value(QStringLiteral("ROLESID")).isNull())
                    roleMap.insert(r.value(QStringLiteral("ROLESID")).toInt(), match);
            }
        }
        // Groups are read now but written after the members, so COACHID can use memberMap.
        auto archiveGroups = readSmallTable(c, archive, QStringLiteral("GROUPS"));
        if (!archiveGroups)
            return archiveGroups.error();

        // ---- members, by MEMBERSID
        progress.setText(texts::mergingMembers());
        auto stored = storedMembers(c);
        if (!stored)
            return stored.error();
        auto memberColumns = c.tableColumns(QStringLiteral("MEMBERS"));
        if (!memberColumns)
            return memberColumns.error();
        QHash<int, int> memberMap;
        int done = 0;
        const QString processed = texts::recordsProcessed();
        const QStringList roleFields = {QStringLiteral("ROLESID1"), QStringLiteral("ROLESID2"), QStringLiteral("ROLESID3")};
        auto st = forEachMember(c, archive, [&](const Row &archiveRow) -> core::Status {
            if (progress.cancelled())
                return cancelled();
            Row r = archiveRow;
            const bool hasId = r.contains(QStringLiteral("MEMBERSID")) && !r.value(QStringLiteral("MEMBERSID")).isNull();
            const int archiveId = hasId ? r.value(QStringLiteral("MEMBERSID")).toInt() : 0;
            // A row without MEMBERSID is always added as a new member.
            const auto existing = hasId ? stored->constFind(archiveId) : stored->constEnd();
            const bool exists = existing != stored->constEnd();
            if (exists) {
                if (auto conflict = conflictOf(r, *stored))
                    summary.conflicts.append(*conflict);
            }
            // A club or role the archive names is taken through its match; 0 stays "none"; an id
            // the archive does not define keeps what is stored.
            QSet<QString> keep;
            // Example: archive CLUBSID1 7 was matched to club 12, so 12 is written. An unmatched 9
            // on an existing member leaves the column out of the update. On a new member it
            // becomes storedValue, which is 0 at each call here.
            auto mapId = [&](const QString &field, const QHash<int, int> &map, int storedValue) {
                if (!r.contains(field))
                    return;
                const int v = r.value(field).toInt();
                if (v == 0)
                    r.insert(field, 0);
                else if (map.contains(v))
                    r.insert(field, map.value(v));
                else if (exists)
                    keep.insert(field);
                else
                    r.insert(field, storedValue);
            };
            mapId(QStringLiteral("CLUBSID1"), clubMap, 0);
            for (int i = 0; i < 3; ++i)
                mapId(roleFields.at(i), roleMap, 0);
            // Columns to write: the database columns this row carries, without MEMBERSID and
            // without the kept ones.
            QStringList columns;
            for (const db::TOxaADOConnection::Column &col : std::as_const(*memberColumns)) {
                const QString name = col.name.toUpper();
                if (name != u"MEMBERSID" && r.contains(name) && !keep.contains(name))
                    columns << name;
            }
            if (exists) {
                if (auto w = updateRow(c, QStringLiteral("MEMBERS"), QStringLiteral("MEMBERSID"), archiveId, columns, r); !w)
                    return w;
                // An existing member keeps its id, so it maps to itself.
                memberMap.insert(archiveId, archiveId);
                ++members.updated;
            } else {
                // A new member always gets a fresh key, even when the archive's id is free in the
                // database.
                auto id = freshKey(c, QStringLiteral("GEN_MEMBERSID"), QStringLiteral("MEMBERS"), QStringLiteral("MEMBERSID"));
                if (!id)
                    return id.error();
                r.insert(QStringLiteral("MEMBERSID"), *id);
                if (auto w = insertRow(c, QStringLiteral("MEMBERS"), QStringList{QStringLiteral("MEMBERSID")} + columns, r); !w)
                    return w;
                if (hasId)
                    memberMap.insert(archiveId, *id);
                ++members.added;
            }
            // The count is shown every 10 members.
            if (++done % 10 == 0)
                progress.setDetail(core::Format(processed, done));
            return {};
        });
        if (!st)
            return st;
        progress.setDetail(QString());

        // ---- groups, by GROUPSID; the coach follows the members
        {
            QSet<QString> storedGroups;
            QHash<QString, int> storedCoach;
            auto q = c.NewQuery(QStringLiteral("select GROUPSID, COACHID from GROUPS"));
            if (auto s = q->open(); !s)
                return s;
            for (; !q->eof(); q->next()) {
                storedGroups.insert(q->asString(QStringLiteral("GROUPSID")));
                storedCoach.insert(q->asString(QStringLiteral("GROUPSID")), q->asInteger(QStringLiteral("COACHID")));
            }
            q->close();
            const QStringList wanted = carried(*archiveGroups, {QStringLiteral("NAME"), QStringLiteral("COACHID"), QStringLiteral("SORTCODE"),
                                                                QStringLiteral("MEMBERFEE"), QStringLiteral("MEMBERFEE2")});
            for (const Row &archiveRow : std::as_const(*archiveGroups)) {
                Row r = archiveRow;
                // A row without GROUPSID is skipped.
                const QString id = r.value(QStringLiteral("GROUPSID")).toString();
                if (id.isEmpty())
                    continue;
                const bool exists = storedGroups.contains(id);
                QStringList columns = wanted;
                // Like mapId for COACHID: 0 stays 0, and a merged coach becomes its database id.
                // An unknown coach keeps an existing group's value, and a new group gets 0.
                if (r.contains(QStringLiteral("COACHID"))) {
                    const int coach = r.value(QStringLiteral("COACHID")).toInt();
                    if (coach == 0)
                        r.insert(QStringLiteral("COACHID"), 0);
                    else if (memberMap.contains(coach))
                        r.insert(QStringLiteral("COACHID"), memberMap.value(coach));
                    else if (exists)
                        columns.removeAll(QStringLiteral("COACHID"));
                    else
                        r.insert(QStringLiteral("COACHID"), 0);
                }
                if (exists) {
                    if (auto w = updateRow(c, QStringLiteral("GROUPS"), QStringLiteral("GROUPSID"), id, columns, r); !w)
                        return w;
                    ++groups.updated;
                } else {
                    // A new group keeps the archive's GROUPSID, unlike clubs, roles and members.
                    if (auto w = insertRow(c, QStringLiteral("GROUPS"), QStringList{QStringLiteral("GROUPSID")} + columns, r); !w)
                        return w;
                    storedGroups.insert(id);
                    ++groups.added;
                }
            }
        }
        // MEMBERCOUNT is rebuilt because merged members may name other groups.
        return CountGroupMembers(c);
    };
    const core::Status st = run();
    progress.setText(QString());
    progress.setDetail(QString());
    if (!st)
        return st.error();
    // A dry run is rolled back, yet its summary with counts and conflicts is still returned.
    if (dryRun)
        tx.rollback();
    else if (auto done = tx.commit(); !done)
        return done.error();
    // Counts in the order clubs, groups, roles, members.
    summary.counts = {clubs, groups, roles, members};
    return summary;
}

} // namespace zirmel::safety
