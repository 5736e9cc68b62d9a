// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/recordnewchecker.h"

#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "results/irecorddataset.h"
#include "results/rrecorddataset.h"
#include "swim/age.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <algorithm>

namespace zirmel::results {

namespace {

constexpr int batchSize = 200;

// Guards the fixed two-by-five arrays of TRecordCache: sex must be 0 or 1 and pool must lie inside
// the course range, so no value from the database or a caller can index outside times or
// proposals.
bool validCell(int sex, int pool)
{
    return (sex == 0 || sex == 1) && pool >= 0 && pool < swim::PoolCodeCount;
}

} // namespace

// Linear search by style id. An unknown id appends a new cache whose times are all 0. The returned
// reference points into the QList, so it must not be held across another call that may append.
TRecordCache &TRecordListCache::style(int styleId)
{
    for (TRecordCache &c : styles)
        if (c.styleId == styleId)
            return c;
    TRecordCache c;
    c.styleId = styleId;
    styles.append(c);
    return styles.last();
}

// Const lookup that, unlike style(), never adds anything; nullptr when the list has no cache for
// that style.
const TRecordCache *TRecordListCache::findStyle(int styleId) const
{
    for (const TRecordCache &c : styles)
        if (c.styleId == styleId)
            return &c;
    return nullptr;
}

// Same append-on-miss pattern for lists. It is called only from FillCache, so a list without any
// current record gets no cache, and Check never proposes anything for it.
TRecordListCache &RecordNewChecker::listCache(int listId)
{
    for (TRecordListCache &c : m_cache)
        if (c.listId == listId)
            return c;
    TRecordListCache c;
    c.listId = listId;
    m_cache.append(c);
    return m_cache.last();
}

// Clears the cache and the rules first, so a repeated call starts over and drops the proposals of
// an earlier run.
core::Status RecordNewChecker::FillCache()
{
    m_cache.clear();
    m_rules.clear();
    auto q = m_dm.connection().NewQuery(
        QStringLiteral("select RECORDLISTSID, CODE, NAME, CLUBSID, MINAGE, MAXAGE from RECORDLISTS"));
    if (auto st = q->open(); !st)
        return st;
    for (; !q->eof(); q->next()) {
        ListRule rule;
        rule.club = q->asInteger(QStringLiteral("CLUBSID"));
        rule.minAge = q->asInteger(QStringLiteral("MINAGE"));
        // A null MAXAGE means no upper bound. It is held as 99, the same as the ListRule default.
        rule.maxAge = q->isNull(QStringLiteral("MAXAGE")) ? 99 : q->asInteger(QStringLiteral("MAXAGE"));
        rule.code = q->asString(QStringLiteral("CODE"));
        rule.name = q->asString(QStringLiteral("NAME"));
        m_rules.insert(q->asInteger(QStringLiteral("RECORDLISTSID")), rule);
    }
    q->close();

    TIRecordDataSet individual(m_dm);
    TRRecordDataSet relays(m_dm);
    // Individual and relay records are read through the same base interface into the same
    // per-list, per-style cells, so a list's individual and relay styles share one
    // TRecordListCache.
    for (TRecordDataSet *ds : {static_cast<TRecordDataSet *>(&individual), static_cast<TRecordDataSet *>(&relays)}) {
        if (auto st = ds->OpenRecords(TRecordDataSet::CurrentOnly); !st)
            return st;
        for (; !ds->eof(); ds->NextRecord()) {
            // Creates the list and style entries on first sight. A row with an invalid sex or pool
            // still creates them but sets no time, so that cell stays 0.
            TRecordCache &cache = listCache(ds->ListId()).style(ds->StyleId());
            const int sex = ds->Sex();
            const int pool = ds->Pool();
            if (validCell(sex, pool))
                cache.times[sex][pool] = ds->Time();
        }
        ds->close();
    }
    // Set only after both reads succeed. An error returns early with m_filled still false, so the
    // next CheckQueued fills again.
    m_filled = true;
    return {};
}

void RecordNewChecker::Check(int id, swim::SwimTime time, const QString &text, int ageA, int ageB, int clubId,
                              int pool, int sex, int styleId)
{
    // A value of 10 or less is no time at all, so it can never be a record.
    if (!swim::IsRealTime(time) || !validCell(sex, pool))
        return;
    // Every cached list is tried, so one result can become a proposal in several lists.
    for (TRecordListCache &list : m_cache) {
        const auto rule = m_rules.constFind(list.listId);
        if (rule == m_rules.constEnd())
            continue;
        // A list without a club takes the results of any club.
        if (rule->club > 0 && rule->club != clubId)
            continue;
        // Both ages must lie inside the list's range: results pass the same age twice, relays pass
        // their oldest and youngest swimmer. With a range of 20 to 29, a relay aged 18 to 27 fails
        // on 18 and is skipped.
        if (ageA < rule->minAge || ageA > rule->maxAge || ageB < rule->minAge || ageB > rule->maxAge)
            continue;
        // May add a style cache with zero times. Such a cell then fails the IsRealTime test below,
        // so a style without a record never yields a proposal.
        TRecordCache &cache = list.style(styleId);
        // A reference into the cache: writing it lowers the cached record. Later results of the
        // same run are therefore measured against the best time so far, not only the stored
        // record.
        swim::SwimTime &record = cache.times[sex][pool];
        if (!swim::IsRealTime(record) || time > record)
            continue;
        QList<TRecordNewData> &cell = cache.proposals[sex][pool];
        // A strictly faster time discards the earlier proposals of the cell; an equal time keeps
        // them. With record 6000: result A 5950 gives [A] and time 5950, B 5950 gives [A, B], C
        // 5900 gives [C].
        if (time < record)
            cell.clear();
        // Checking the same id twice adds nothing the second time.
        const bool known = std::any_of(cell.cbegin(), cell.cend(), [id](const TRecordNewData &d) { return d.id == id; });
        if (!known)
            cell.append(TRecordNewData{id, sex, pool, text});
        record = time;
    }
}

core::Status RecordNewChecker::checkResults()
{
    while (!m_results.isEmpty()) {
        // takeList removes the ids from the queue, so the loop ends once the queue is empty. For
        // example, 450 queued ids give statements of 200, 200 and 50, which m_batches records.
        const QList<int> ids = m_results.takeList(batchSize);
        core::TOxaIntegerSet batch;
        for (int id : ids)
            batch.add(id);
        m_batches.append(int(ids.size()));
        // Ids from the integer set only; a result whose swimmer has no entry at the meet swam for
        // the own club.
        auto q = m_dm.connection().NewQuery(QStringLiteral(
            "select R.RESULTSID as RESULTSID, R.TOTALTIME as TOTALTIME, R.STYLESID as STYLESID, P.SEX as SEX, "
            "M.POOL as POOL, M.AGECALCTYPE as AGECALCTYPE, M.AGEDATE as AGEDATE, P.BIRTHDATE as BIRTHDATE, "
            "P.FIRSTNAME as FIRSTNAME, P.LASTNAME as LASTNAME, "
            "(case when MM.CLUBSID > 0 then MM.CLUBSID else P.CLUBSID1 end) as CLUBSID "
            "from RESULTS R join MEETS M on M.MEETSID = R.MEETSID join MEMBERS P on P.MEMBERSID = R.MEMBERSID "
            "left join MEMBERSMEETS MM on MM.MEETSID = R.MEETSID and MM.MEMBERSID = R.MEMBERSID "
            "where R.RESULTSID in (%1)").arg(batch.toText()));
        if (auto st = q->open(); !st)
            return st;
        for (; !q->eof(); q->next()) {
            // The age follows the meet's age rule and date. It is passed as both ages, so this one
            // age must fit the list's range.
            const int age = swim::AgeForMeet(q->asInteger(QStringLiteral("AGECALCTYPE")), q->asDateTime(QStringLiteral("AGEDATE")),
                                             q->asDateTime(QStringLiteral("BIRTHDATE")));
            const QString name = db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                                              m_dm.upperCaseNames);
            Check(q->asInteger(QStringLiteral("RESULTSID")), q->asInteger(QStringLiteral("TOTALTIME")), name, age, age,
                  q->asInteger(QStringLiteral("CLUBSID")), q->asInteger(QStringLiteral("POOL")), q->asInteger(QStringLiteral("SEX")),
                  q->asInteger(QStringLiteral("STYLESID")));
        }
    }
    return {};
}

core::Status RecordNewChecker::checkRelays()
{
    while (!m_relays.isEmpty()) {
        const QList<int> ids = m_relays.takeList(batchSize);
        core::TOxaIntegerSet batch;
        for (int id : ids)
            batch.add(id);
        m_batches.append(int(ids.size()));
        auto q = m_dm.connection().NewQuery(QStringLiteral(
            "select R.RELAYSID as RELAYSID, R.TOTALTIME as TOTALTIME, R.STYLESID as STYLESID, R.SEX as SEX, "
            "M.POOL as POOL, R.CLUBSID as CLUBSID, R.MINAGE as MINAGE, R.MAXAGE as MAXAGE "
            "from RELAYS R join MEETS M on M.MEETSID = R.MEETSID where R.RELAYSID in (%1)").arg(batch.toText()));
        if (auto st = q->open(); !st)
            return st;
        for (; !q->eof(); q->next()) {
            const int sex = q->asInteger(QStringLiteral("SEX"));
            const QString text = m_dm.ClubInfo(q->asInteger(QStringLiteral("CLUBSID"))).shortName + u' ' + swim::SexName(sex);
            // Check tests both ages against the same range, so passing MAXAGE before MINAGE
            // changes nothing.
            Check(q->asInteger(QStringLiteral("RELAYSID")), q->asInteger(QStringLiteral("TOTALTIME")), text,
                  q->asInteger(QStringLiteral("MAXAGE")), q->asInteger(QStringLiteral("MINAGE")),
                  q->asInteger(QStringLiteral("CLUBSID")), q->asInteger(QStringLiteral("POOL")), sex,
                  q->asInteger(QStringLiteral("STYLESID")));
        }
    }
    return {};
}

core::Result<int> RecordNewChecker::QueueMeet(int meetId)
{
    db::TOxaADOConnection &c = m_dm.connection();
    const db::TOxaParams p{{QStringLiteral("PMEET"), meetId}};
    // The count separates a missing meet (NotFound) from a meet without any real time, which
    // queues nothing and returns 0.
    auto exists = c.SelectValue(QStringLiteral("select count(*) from MEETS where MEETSID = :PMEET"), QString(), 0, p);
    if (!exists)
        return exists.error();
    if (exists->toInt() == 0)
        return core::Error(core::Error::NotFound, QStringLiteral("There is no meet %1.").arg(meetId));
    // RealTimeCondition filters in SQL, so rows without a real time are never queued. Check would
    // drop them anyway.
    auto results = c.SelectIntegers(QStringLiteral("select RESULTSID from RESULTS where MEETSID = :PMEET and ")
                                        + db::RealTimeCondition(QStringLiteral("TOTALTIME")), p);
    if (!results)
        return results.error();
    auto relays = c.SelectIntegers(QStringLiteral("select RELAYSID from RELAYS where MEETSID = :PMEET and ")
                                       + db::RealTimeCondition(QStringLiteral("TOTALTIME")), p);
    if (!relays)
        return relays.error();
    for (int id : std::as_const(*results))
        QueueResult(id);
    for (int id : std::as_const(*relays))
        QueueRelay(id);
    return int(results->size() + relays->size());
}

// m_batches is cleared so that batchSizes describes only this run. The cache is filled lazily,
// once per checker. Results are checked before relays, and a failure in the results returns
// without reading the relays.
core::Status RecordNewChecker::CheckQueued()
{
    m_batches.clear();
    if (!m_filled)
        if (auto st = FillCache(); !st)
            return st;
    if (auto st = checkResults(); !st)
        return st;
    return checkRelays();
}

// The time of each proposal is the cell's cached time. Because slower proposals were cleared, it
// is the time every proposal of that cell shares.
QList<RecordProposal> RecordNewChecker::Proposals() const
{
    QList<RecordProposal> list;
    const swim::ClubStyles &styles = m_dm.styles();
    for (const TRecordListCache &lc : m_cache) {
        const ListRule rule = m_rules.value(lc.listId);
        for (const TRecordCache &sc : lc.styles) {
            const swim::StyleRecord style = styles.style(sc.styleId);
            for (int sex = 0; sex < 2; ++sex)
                for (int pool = 0; pool < swim::PoolCodeCount; ++pool)
                    for (const TRecordNewData &d : sc.proposals[sex][pool]) {
                        RecordProposal p;
                        p.listId = lc.listId;
                        p.listCode = rule.code;
                        p.listName = rule.name;
                        p.styleId = sc.styleId;
                        p.relay = style.isRelay();
                        p.sex = sex;
                        p.pool = pool;
                        p.time = sc.times[sex][pool];
                        p.id = d.id;
                        p.text = d.text;
                        // stable_sort keeps cache order for equal keys. For example, proposals for
                        // the same style, sex and course in two lists stay in the order of the
                        // lists in m_cache.
                        p.sortKey = swim::StyleSortKey(sex, style) + QString::number(pool);
                        list.append(p);
                    }
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const RecordProposal &a, const RecordProposal &b) { return a.sortKey < b.sortKey; });
    return list;
}

// Counts the same proposals Proposals() would return, without building or sorting them.
int RecordNewChecker::ProposalCount() const
{
    int n = 0;
    for (const TRecordListCache &lc : m_cache)
        for (const TRecordCache &sc : lc.styles)
            for (const auto &row : sc.proposals)
                for (const auto &cell : row)
                    n += int(cell.size());
    return n;
}

core::Result<int> RecordNewChecker::Accept(const QList<RecordProposal> &accepted)
{
    db::TOxaADOConnection &c = m_dm.connection();
    // The module's entry datasets are written first and closed, so that they open again with the
    // new entries.
    for (db::TOxaADOClientDataSet *ds : {&m_dm.CDSetRecords(), &m_dm.CDSetRRecords()}) {
        if (!ds->isOpen())
            continue;
        if (auto st = ds->checkBrowseMode(); !st)
            return st.error();
        if (ds->hasPendingChanges())
            if (auto st = ds->ApplyUpdates(0); !st)
                return st.error();
        ds->close();
    }
    // Every insert below runs inside this transaction, and the commit follows only after the last
    // one.
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    // APPROVED is stored as the day count of today's date.
    const double today = core::DateValue::today().days();
    int added = 0;
    for (const RecordProposal &p : accepted) {
        // The relay flag picks the table, key and link column: RRECORDS, RRECORDSID and RELAYSID,
        // or RECORDS, RECORDSID and RESULTSID.
        const QString table = p.relay ? QStringLiteral("RRECORDS") : QStringLiteral("RECORDS");
        const QString key = p.relay ? QStringLiteral("RRECORDSID") : QStringLiteral("RECORDSID");
        const QString link = p.relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID");
        // A proposal whose result already stands in that list is skipped and not counted. So is
        // accepting the same one twice in one call, since the earlier insert is seen by this
        // select.
        auto n = c.SelectValue(QStringLiteral("select count(*) from %1 where %2 = :PLINK and RECORDLISTSID = :PLIST").arg(table, link),
                               QString(), 0, {{QStringLiteral("PLINK"), p.id}, {QStringLiteral("PLIST"), p.listId}});
        if (!n)
            return n.error();
        if (n->toInt() > 0)
            continue;
        // The new key comes from the generator named GEN_ plus the key column, for example
        // GEN_RECORDSID.
        auto id = c.NextId(QStringLiteral("GEN_") + key);
        if (!id)
            return id.error();
        // The parameter names are P followed by the column name, for example PRECORDSID and
        // PRESULTSID.
        auto r = c.ExecSQL(db::TOxaADOConnection::insertText(table, key + QStringLiteral(",RECORDLISTSID,") + link
                                                                        + QStringLiteral(",APPROVED")),
                           {{QStringLiteral("P") + key, *id}, {QStringLiteral("PRECORDLISTSID"), p.listId},
                            {QStringLiteral("P") + link, p.id}, {QStringLiteral("PAPPROVED"), today}});
        if (!r)
            return r.error();
        ++added;
    }
    if (auto st = tx.commit(); !st)
        return st.error();
    // The record marks are dropped only after a successful commit.
    m_dm.recordMarks().drop();
    return added;
}

// Returns 0 for an invalid cell or an unknown list or style. It uses findStyle, so it never adds a
// cache. After a run, the value is the best time of the run, which may be lower than the stored
// record.
swim::SwimTime RecordNewChecker::CachedTime(int listId, int styleId, int sex, int pool) const
{
    if (!validCell(sex, pool))
        return 0;
    for (const TRecordListCache &lc : m_cache)
        if (lc.listId == listId)
            if (const TRecordCache *sc = lc.findStyle(styleId))
                return sc->times[sex][pool];
    return 0;
}

} // namespace zirmel::results
