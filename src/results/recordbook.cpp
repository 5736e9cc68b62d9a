// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/recordbook.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "results/irecorddataset.h"
#include "results/recordgenerator.h"
#include "results/rrecorddataset.h"
#include "swim/swimcodes.h"

#include <algorithm>

namespace zirmel::results {

using core::Error;

namespace {

// Cuts a text to the width of its RECORDLISTS column. When fieldWidth gives no positive width, the
// text is kept whole.
QString cut(const QString &text, const char *field)
{
    const int width = db::fieldWidth(QStringLiteral("RECORDLISTS"), QString::fromLatin1(field));
    return width > 0 ? text.left(width) : text;
}

} // namespace

void RecordBook::SortRows(QList<RecordRow> &rows)
{
    // stable_sort keeps the read order among rows equal in sort key, pool and time. The sort key
    // carries the sex as its leading digit, so as text the lower sex code sorts first, then the
    // styles in list order.
    std::stable_sort(rows.begin(), rows.end(), [](const RecordRow &a, const RecordRow &b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        if (a.pool != b.pool)
            return a.pool < b.pool;
        return a.time < b.time;
    });
}

namespace {

template <typename DS>
RecordRow rowOf(DS &ds, bool relay)
{
    // Fills the columns both entry kinds share. The callers add the link id, the name and, for
    // relays, the swimmers, which the individual and relay datasets read differently.
    RecordRow r;
    r.recordId = ds.RecordId();
    r.relay = relay;
    r.sex = ds.Sex();
    r.styleId = ds.StyleId();
    r.styleText = ds.StyleText(false);
    r.sortKey = swim::StyleSortKey(r.sex, ds.Style());
    r.pool = ds.Pool();
    r.time = ds.Time();
    r.placeText = ds.MeetPlaceText();
    r.meetName = ds.MeetName();
    r.date = ds.EventDate();
    return r;
}

} // namespace

core::Result<QList<RecordListData>> RecordBook::Lists()
{
    auto q = m_dm.connection().NewQuery(QStringLiteral(
        "select RECORDLISTSID, NAME, CODE, MINAGE, MAXAGE, CLUBSID, SORTCODE from RECORDLISTS order by SORTCODE, CODE"));
    if (auto st = q->open(); !st)
        return st.error();
    QList<RecordListData> lists;
    for (; !q->eof(); q->next()) {
        RecordListData d;
        d.id = q->asInteger(QStringLiteral("RECORDLISTSID"));
        d.name = q->asString(QStringLiteral("NAME"));
        d.code = q->asString(QStringLiteral("CODE"));
        d.minAge = q->asInteger(QStringLiteral("MINAGE"));
        // A NULL MAXAGE reads as 99, the same upper bound RecordListData defaults to.
        d.maxAge = q->isNull(QStringLiteral("MAXAGE")) ? 99 : q->asInteger(QStringLiteral("MAXAGE"));
        d.clubId = q->asInteger(QStringLiteral("CLUBSID"));
        d.sortCode = q->asInteger(QStringLiteral("SORTCODE"));
        lists.append(d);
    }
    return lists;
}

core::Result<int> RecordBook::ListCount()
{
    auto n = m_dm.connection().SelectValue(QStringLiteral("select count(*) from RECORDLISTS"), QString(), 0);
    if (!n)
        return n.error();
    return n->toInt();
}

core::Status RecordBook::refreshModuleLists()
{
    db::TOxaADOClientDataSet &lists = m_dm.CDSetRecordlists();
    // A closed data module is no error: there is nothing to refresh.
    if (!m_dm.isOpen())
        return {};
    // Open edits are posted and written before the close; otherwise the reload would drop them.
    if (lists.isOpen())
        if (auto st = lists.checkBrowseMode(); !st)
            return st;
    if (lists.isOpen() && lists.hasPendingChanges())
        if (auto st = lists.ApplyUpdates(0); !st)
            return st;
    // The key of the current list is kept so that the cursor can return to it after the reload. 0
    // means there is no row to find again, and the locate is skipped.
    const int current = lists.isOpen() && !lists.isEmpty() ? lists.asInteger(QStringLiteral("RECORDLISTSID")) : 0;
    lists.close();
    if (auto st = lists.open(); !st)
        return st;
    // The SORTCODE index gives the module dataset the same order as Lists().
    if (auto st = lists.setIndexName(QStringLiteral("SORTCODE")); !st)
        return st;
    if (current > 0)
        lists.locate(QStringLiteral("RECORDLISTSID"), current);
    return {};
}

core::Result<int> RecordBook::AddList(RecordListData data)
{
    db::TOxaADOConnection &c = m_dm.connection();
    db::TOxaADOClientDataSet &lists = m_dm.CDSetRecordlists();
    // Pending edits of the list grid go first, so that the reload below does not drop them.
    if (lists.isOpen()) {
        if (auto st = lists.checkBrowseMode(); !st)
            return st.error();
        if (lists.hasPendingChanges())
            if (auto st = lists.ApplyUpdates(0); !st)
                return st.error();
    }
    // The sort code, the new key and the insert run in one transaction.
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    // A sort code of 0 or below becomes the highest one plus 1, which places the list after the
    // others. For example, with the highest SORTCODE 4 the new list gets 5.
    if (data.sortCode <= 0) {
        auto last = c.SelectValue(QStringLiteral("select max(SORTCODE) from RECORDLISTS"), QString(), 0);
        if (!last)
            return last.error();
        data.sortCode = last->toInt() + 1;
    }
    auto id = c.NextId(QStringLiteral("GEN_RECORDLISTSID"));
    if (!id)
        return id.error();
    // Name and code are cut to their column widths before the insert.
    auto r = c.ExecSQL(db::TOxaADOConnection::insertText(QStringLiteral("RECORDLISTS"),
                                                         QStringLiteral("RECORDLISTSID,NAME,CODE,MINAGE,MAXAGE,CLUBSID,SORTCODE")),
                       {{QStringLiteral("PRECORDLISTSID"), *id},
                        {QStringLiteral("PNAME"), cut(data.name, "NAME")},
                        {QStringLiteral("PCODE"), cut(data.code, "CODE")},
                        {QStringLiteral("PMINAGE"), data.minAge},
                        {QStringLiteral("PMAXAGE"), data.maxAge},
                        {QStringLiteral("PCLUBSID"), data.clubId > 0 ? QVariant(data.clubId) : QVariant()},
                        {QStringLiteral("PSORTCODE"), data.sortCode}});
    if (!r)
        return r.error();
    if (auto st = tx.commit(); !st)
        return st.error();
    // The module dataset is reloaded only after the commit, so it reads the new row.
    if (auto st = refreshModuleLists(); !st)
        return st.error();
    return *id;
}

core::Status RecordBook::DeleteList(int listId)
{
    db::TOxaADOConnection &c = m_dm.connection();
    db::TOxaADOClientDataSet &lists = m_dm.CDSetRecordlists();
    if (lists.isOpen()) {
        if (auto st = lists.checkBrowseMode(); !st)
            return st;
        if (lists.hasPendingChanges())
            if (auto st = lists.ApplyUpdates(0); !st)
                return st;
    }
    // The module's entry datasets may hold rows of this list: they are written first and
    // closed, so that they open again on what is left.
    for (db::TOxaADOClientDataSet *ds : {&m_dm.CDSetRecords(), &m_dm.CDSetRRecords()}) {
        if (!ds->isOpen())
            continue;
        if (auto st = ds->checkBrowseMode(); !st)
            return st;
        if (ds->hasPendingChanges())
            if (auto st = ds->ApplyUpdates(0); !st)
                return st;
        ds->close();
    }
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started();
    const db::TOxaParams p{{QStringLiteral("PLIST"), listId}};
    // The entries in RECORDS and RRECORDS are deleted before the list row they point to. All three
    // statements run in the transaction opened above, and it is committed only after each of them
    // succeeds.
    for (const QString &sql : {QStringLiteral("delete from RECORDS where RECORDLISTSID = :PLIST"),
                               QStringLiteral("delete from RRECORDS where RECORDLISTSID = :PLIST"),
                               QStringLiteral("delete from RECORDLISTS where RECORDLISTSID = :PLIST")})
        if (auto r = c.ExecSQL(sql, p); !r)
            return r.error();
    if (auto st = tx.commit(); !st)
        return st;
    // The module's record marks are dropped after every change to entries, here as in AddRecord,
    // DeleteRecord and record generation.
    m_dm.recordMarks().drop();
    return refreshModuleLists();
}

core::Result<int> RecordBook::AddRecord(int listId, int linkId, bool relay, const QString &comment, core::DateValue approved)
{
    db::TOxaADOConnection &c = m_dm.connection();
    // One code path serves both kinds. Relay entries live in RRECORDS and link a RELAYSID;
    // individual entries live in RECORDS and link a RESULTSID. The key generator's name and the
    // parameter names follow from these columns.
    const QString table = relay ? QStringLiteral("RRECORDS") : QStringLiteral("RECORDS");
    const QString key = relay ? QStringLiteral("RRECORDSID") : QStringLiteral("RECORDSID");
    const QString link = relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID");
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    auto id = c.NextId(QStringLiteral("GEN_") + key);
    if (!id)
        return id.error();
    auto insert = c.NewInsert(table, key + QStringLiteral(",RECORDLISTSID,") + link + QStringLiteral(",COMMENT,APPROVED"));
    insert->setParam(QStringLiteral("P") + key, *id);
    insert->setParam(QStringLiteral("PRECORDLISTSID"), listId);
    insert->setParam(QStringLiteral("P") + link, linkId);
    insert->setParam(QStringLiteral("PCOMMENT"), comment);
    // APPROVED is stored as a day number; an unset date becomes today's.
    insert->setParam(QStringLiteral("PAPPROVED"), (approved.isSet() ? approved : core::DateValue::today()).days());
    if (auto r = insert->execSQL(); !r)
        return r.error();
    if (auto st = tx.commit(); !st)
        return st.error();
    m_dm.recordMarks().drop();
    return *id;
}

core::Status RecordBook::DeleteRecord(int recordId, bool relay)
{
    // A single delete statement, run without an explicit transaction; no other row is touched.
    const QString sql = relay ? QStringLiteral("delete from RRECORDS where RRECORDSID = :PID")
                              : QStringLiteral("delete from RECORDS where RECORDSID = :PID");
    auto r = m_dm.connection().ExecSQL(sql, {{QStringLiteral("PID"), recordId}});
    if (!r)
        return r.error();
    m_dm.recordMarks().drop();
    return {};
}

core::Result<QList<RecordRow>> RecordBook::ReadRecords(int listId, bool relay, int sex, int pool, bool currentOnly)
{
    QList<RecordRow> rows;
    // CurrentOnly keeps per slot the fastest time and every entry with that time; AllEntries gives
    // the whole history.
    const int mode = currentOnly ? TRecordDataSet::CurrentOnly : TRecordDataSet::AllEntries;
    if (relay) {
        TRRecordDataSet ds(m_dm);
        ds.SetList(listId);
        ds.SetSex(sex);
        ds.SetPool(pool);
        if (auto st = ds.OpenRecords(mode); !st)
            return st.error();
        // NextRecord is used rather than next, so that in CurrentOnly mode the dataset skips
        // entries that are no longer the record of their slot.
        for (; !ds.eof(); ds.NextRecord()) {
            RecordRow r = rowOf(ds, true);
            r.linkId = ds.RelayId();
            r.name = ds.TeamText();
            r.swimmers = ds.SwimmersText();
            rows.append(r);
        }
    } else {
        TIRecordDataSet ds(m_dm);
        ds.SetList(listId);
        ds.SetSex(sex);
        ds.SetPool(pool);
        if (auto st = ds.OpenRecords(mode); !st)
            return st.error();
        for (; !ds.eof(); ds.NextRecord()) {
            RecordRow r = rowOf(ds, false);
            r.linkId = ds.ResultId();
            r.name = ds.MemberName(false);
            rows.append(r);
        }
    }
    // The rows are sorted here for the record window, whatever order the dataset read them in.
    SortRows(rows);
    return rows;
}

core::Result<RecordRow> RecordBook::ReadRecord(int recordId, bool relay)
{
    RecordRow r;
    if (relay) {
        TRRecordDataSet ds(m_dm);
        auto found = ds.OpenSingle(recordId);
        if (!found)
            return found.error();
        // When no entry has the key, the row stays default with recordId 0 and no error is
        // returned.
        if (*found) {
            r = rowOf(ds, true);
            r.linkId = ds.RelayId();
            r.name = ds.TeamText();
            r.swimmers = ds.SwimmersText();
        }
    } else {
        TIRecordDataSet ds(m_dm);
        auto found = ds.OpenSingle(recordId);
        if (!found)
            return found.error();
        if (*found) {
            r = rowOf(ds, false);
            r.linkId = ds.ResultId();
            r.name = ds.MemberName(false);
        }
    }
    return r;
}

core::Result<int> RecordBook::CreateClubRecordList(int clubId, core::Progress &progress)
{
    // For a club id not above 0 nothing is written and 0 is returned, not an error.
    if (clubId <= 0)
        return 0;
    // One transaction is opened around both the new list and its generated entries. It is
    // committed inside run only when both succeed.
    db::Transaction tx(m_dm.connection());
    if (!tx.started())
        return tx.started().error();
    auto run = [&]() -> core::Result<int> {
        RecordListData data;
        data.name = core::GetText(core::text::ClubRecordsTitle) + m_dm.ClubInfo(clubId).name;
        data.code = QStringLiteral("CR");
        // Sort code 1, with lists ordered by SORTCODE then CODE, puts this list ahead of lists
        // with higher sort codes.
        data.sortCode = 1;
        data.clubId = clubId;
        auto id = AddList(data);
        if (!id)
            return id.error();
        GenerateOptions o;
        o.listId = *id;
        // All pool codes 0 to 4 and both sexes 0 and 1, with the whole history rather than only
        // the current records.
        o.pools = {0, 1, 2, 3, 4};
        o.sexes = {0, 1};
        o.styleIds = presetRecordStyles();
        o.history = true;
        // Every generated entry carries this approval moment as its APPROVED day.
        o.approved = core::DateValue::now();
        auto summary = GenerateRecords(m_dm, o, progress);
        if (!summary)
            return summary.error();
        if (auto st = tx.commit(); !st)
            return st.error();
        return *id;
    };
    auto id = run();
    if (!id) {
        // The module already shows the new list; after the rollback it must not.
        tx.rollback();
        (void)refreshModuleLists();
    }
    // On success this is the id of the new list; on failure it is the error of the step that
    // failed.
    return id;
}

} // namespace zirmel::results
