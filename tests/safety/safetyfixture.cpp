// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/safetyfixture.h"

#include "core/oxafilelist.h"
#include "core/zipwriter.h"
#include "db/schema.h"
#include "db/tablefile.h"

#include <QBuffer>
#include <QStringList>

#include <limits>

namespace zirmel::test {

namespace {

// Runs a single statement. On failure it logs the SQL text next to the error message and returns
// false, so callers can stop at the first failure.
bool run(db::TOxaADOConnection &c, const char *sql)
{
    auto r = c.ExecSQL(QString::fromUtf8(sql));
    if (!r)
        qWarning("%s: %s", sql, qPrintable(r.error().message));
    return r.ok();
}

} // namespace

// Puts a small club database into almost every table. The values include a doubled quote, embedded
// double quotes and newlines, umlauts, NULLs and fractional date numbers, so a round trip must
// keep all of them.
bool fillClub(db::TOxaADOConnection &c)
{
    const char *const statements[] = {
        "insert into CLUBS (CLUBSID, CODE, NAME, SHORTNAME, NATION, CHANGED) values (1, 'SCB', 'SC Bern', 'Bern', 'SUI', 45000.5), "
        "(2, 'ZH', 'Zürcher \"Delfine\"', 'Zürich', 'SUI', 0)",
        "insert into GROUPS (GROUPSID, NAME, COACHID, MEMBERCOUNT, SORTCODE, MEMBERFEE, MEMBERFEE2) values ('A1', 'Anfänger', 2, 1, 1, 120.5, 50)",
        "insert into ROLES (ROLESID, CODE, NAME, SORTCODE) values (1, 'P', 'Präsidentin', 1)",
        "insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, SEX, CLUBSID1, GROUPS, ROLESID1, ACTIVE, EMAIL, NOTES) values "
        "(1, 'Meier', 'Anna', 37000, 1, 1, 'A1', 1, 1, 'anna@example.org', 'Zeile 1\nZeile 2'), "
        "(2, 'O''Neill', 'Beat', 36000.25, 0, 2, '', 0, 0, NULL, NULL)",
        "insert into REGISTRATIONS (REGISTRATIONSID, MEMBERSID, CODE, CLUBSID, DORENEW, DATA) values (1, 1, 'X1', 1, 1, 'a=b')",
        "insert into FILTERS (FILTERSID, NAME, SORTCODE, ACTIVE) values (5, 'Aktive', 2, 0)",
        "insert into MEETS (MEETSID, NAME, PLACE, MINDATE, MAXDATE, POOL, MEETTYPE, MEETSTATE, FEECLUB, DATA) values "
        "(1, 'Frühlingsmeeting', 'Bern', 45000, 45001, 1, 0, 2, 10.5, '[General]\nx=1')",
        "insert into SESSIONS (SESSIONSID, MEETSID, NUMB, STARTDATE, NAME) values (1, 1, 1, 45000, 'Vormittag')",
        "insert into EVENTS (EVENTSID, MEETSID, SESSIONNUMB, NUMB, STYLESID, SEX, MINAGE, MAXAGE, FEE) values (1, 1, 1, 1, 1, 1, 0, 99, 8)",
        "insert into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (1, 1, 1)",
        "insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 1, 2, 3)",
        "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTDATE, ENTRYTIME, TOTALTIME, RANK, REACTIONTIME) "
        "values (1, 1, 1, 1, 1, 45000, 0, 321000, 1, '071'), (2, 1, 1, 2, 2, 45000, 0, 0, 0, NULL)",
        "insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (1, 25, 150000), (1, 50, 321000)",
        "insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TEAMNUMB, STYLESID, SEX, TOTALTIME) values (1, 1, 1, 1, 30, 1, 2400000)",
        "insert into RSPLITS (RELAYSID, DISTANCE, SPLITTIME) values (1, 50, 600000)",
        "insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID, REACTIONTIME) values (1, 1, 1, '065')",
        "insert into TEAMS (TEAMSID, MEETSID, CLUBSID, SEX, NUMB) values (1, 1, 1, 1, 1)",
        "insert into TEAMSPOS (TEAMSID, NUMB, RESULTSID) values (1, 1, 1)",
        "insert into RECORDLISTS (RECORDLISTSID, NAME, CODE, MINAGE, MAXAGE, CLUBSID, SORTCODE) values (1, 'Vereinsrekorde', 'VR', 0, 99, 1, 1)",
        "insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID, APPROVED, COMMENT) values (1, 1, 1, 45002, 'neu')",
        "insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID, APPROVED) values (1, 1, 1, 45002)",
        "insert into OUTBOX (OUTBOXID, TOEMAIL, TONAME, SUBJECT, BODY, CREATEDATE, STATUS) values (40, 'a@example.org', 'A', 'S', 'B', 45000, 0)",
        "insert into BSGLOBAL (NAME, DATA) values ('Merkzettel', 'bleibt')",
    };
    // Filling stops at the first failing statement, and the rows already inserted stay in place.
    for (const char *s : statements)
        if (!run(c, s))
            return false;
    // The four id counters are set to 2, which is no lower than the highest id inserted into their
    // tables; OXA_GLOBAL_UID is set to 40, the OUTBOXID used above.
    for (const char *counter : {"GEN_CLUBSID", "GEN_MEMBERSID", "GEN_MEETSID", "GEN_RESULTSID"})
        if (!c.SetCounter(QString::fromLatin1(counter), 2))
            return false;
    return c.SetCounter(QStringLiteral("OXA_GLOBAL_UID"), 40).ok();
}

// Builds a text snapshot of table contents that can be compared for equality. Each row becomes the
// SQL quote() of every column joined by '|', so NULL, text and numbers stay distinct; rows are
// sorted so that their storage order does not matter, and an empty table list means every schema
// table.
QString fingerprint(db::TOxaADOConnection &c, const QStringList &tables)
{
    QStringList out;
    const QStringList names = tables.isEmpty() ? db::schemaTableNames() : tables;
    for (const QString &table : names) {
        auto cols = c.tableColumns(table);
        // An error comes back as text starting with "error: " instead of aborting, so a comparison
        // with a good fingerprint simply fails.
        if (!cols)
            return QStringLiteral("error: ") + cols.error().message;
        QStringList quoted;
        for (const auto &col : std::as_const(*cols))
            quoted << QStringLiteral("quote(%1)").arg(col.name);
        auto q = c.NewQuery(QStringLiteral("select %1 from %2").arg(quoted.join(QStringLiteral(" || '|' || ")), table));
        if (auto st = q->open(); !st)
            return QStringLiteral("error: ") + st.error().message;
        QStringList rows;
        for (; !q->eof(); q->next())
            rows << q->value(0).toString();
        rows.sort();
        out << table + u':' + rows.join(u'\n');
    }
    return out.join(QStringLiteral("\n--\n"));
}

// Returns an empty list if the archive cannot be opened, and also if any single entry fails, which
// throws away the entries already read; the size limit is set to the largest qint64 value.
Entries readEntries(const QString &archive)
{
    Entries out;
    core::ZipEntryReader zip(archive);
    if (!zip.OpenArchive())
        return out;
    for (int i = 0; i < zip.EntryCount(); ++i) {
        if (!zip.OpenEntry(i, std::numeric_limits<qint64>::max()))
            return {};
        out.append({zip.EntryName(i), zip.readAll()});
        zip.close();
    }
    return out;
}

// Stops without any report at the first failing step, so the archive may end up with only some of
// the entries; every entry gets the current time as its timestamp.
void writeEntries(const QString &archive, const Entries &entries)
{
    core::ZipArchiveWriter zip;
    if (!zip.create(archive))
        return;
    for (const auto &[name, bytes] : entries) {
        if (!zip.beginEntry(name, QDateTime::currentDateTime(), 1))
            return;
        zip.entry().write(bytes);
    }
    (void)zip.close();
}

// Returns the bytes of the first entry with that name, and appends an empty entry if there is
// none. The reference points into the list, so appending to entries afterwards can leave it
// dangling.
QByteArray &entry(Entries &entries, const QString &name)
{
    for (auto &e : entries)
        if (e.first == name)
            return e.second;
    entries.append({name, QByteArray()});
    return entries.last().second;
}

// Only the name, type and key flag are set; every other FieldDef member keeps its default.
db::FieldDef column(const QString &name, db::FieldType type, bool key)
{
    db::FieldDef f;
    f.name = name;
    f.type = type;
    f.isKey = key;
    return f;
}

// Serialises the rows into memory through the table file writer; each row's values must follow the
// order of columns, and the writer's status results are ignored.
QByteArray tableFile(const QList<db::FieldDef> &columns, const QList<QVariantList> &rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    db::TableFileWriter w(buffer);
    (void)w.begin(columns);
    for (const QVariantList &row : rows) {
        for (const QVariant &v : row)
            w.addVariant(v);
        (void)w.endRow();
    }
    (void)w.finish();
    return bytes;
}

// Takes the output for an empty table with these columns, cuts off the last two bytes the writer
// puts after the header, and appends caller-supplied bytes, so a test can put any body after a
// valid header.
QByteArray rawTableFile(const QList<db::FieldDef> &columns, const QByteArray &rest)
{
    const QByteArray empty = tableFile(columns, {});
    return empty.left(empty.size() - 2) + rest;
}

} // namespace zirmel::test
