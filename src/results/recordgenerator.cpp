// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/recordgenerator.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "results/rankingdataset.h"
#include "results/relayrankingdataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QDate>

#include <array>
#include <limits>

namespace zirmel::results {

using core::Error;

namespace {

// The list's club and age window as readList reads them; a NULL MAXAGE becomes 99.
struct ListInfo
{
    int club = 0;
    int minAge = 0;
    int maxAge = 99;
};

// The state of one sex and course while a style is walked.
struct Cell
{
    // Time -1 and an infinite date mean nothing has been taken yet, so the first row of a sex and
    // course passes the date test in takes.
    swim::SwimTime time = -1;
    double date = std::numeric_limits<double>::infinity();
    bool entered = false;
};

// Turns the ids into the text of a TOxaIntegerSet, as used by the IN lists of deleteEntries and by
// SetPools.
QString idList(const QList<int> &ids)
{
    core::TOxaIntegerSet set;
    for (int id : ids)
        set.add(id);
    return set.toText();
}

class Generator
{
public:
    Generator(db::TDmoClub &dm, const GenerateOptions &o, core::Progress &progress)
        : m_dm(dm), m_c(dm.connection()), m_o(o), m_progress(progress)
    {
    }

    core::Result<GenerateSummary> run();

private:
    core::Status readList();
    core::Status deleteEntries(const swim::StyleRecord &style);
    // Whether the row is entered, after the rules of the walk; updates the cell.
    bool takes(Cell &cell, swim::SwimTime time, double date);
    core::Status enter(bool relay, int linkId);
    core::Status walkIndividual(int styleId);
    core::Status walkRelay(int styleId);
    // Walks a ranking in time order and enters every swim that is the best of its sex and course.
    template <typename DataSet, typename LinkId>
    core::Status enterBest(DataSet &ds, bool relay, LinkId linkId);
    bool cancelled() const { return m_progress.cancelled(); }

    db::TDmoClub &m_dm;
    db::TOxaADOConnection &m_c;
    const GenerateOptions &m_o;
    core::Progress &m_progress;
    ListInfo m_list;
    // Indexed by sex 0 to 1 and by pool code; run resets it for each style.
    std::array<std::array<Cell, swim::PoolCodeCount>, 2> m_cells;
    GenerateSummary m_summary;
    QList<int> m_pools;
    QList<int> m_sexes;
    bool m_allPools = false;
    bool m_bothSexes = false;
};

core::Status Generator::readList()
{
    auto q = m_c.NewQuery(QStringLiteral("select CLUBSID, MINAGE, MAXAGE from RECORDLISTS where RECORDLISTSID = :PID"));
    q->setParam(QStringLiteral("PID"), m_o.listId);
    if (auto st = q->open(); !st)
        return st;
    // A list id not in RECORDLISTS ends the run with a NotFound error before any entry is touched.
    if (q->eof())
        return Error(Error::NotFound, QStringLiteral("record list %1 does not exist").arg(m_o.listId));
    m_list.club = q->asInteger(QStringLiteral("CLUBSID"));
    m_list.minAge = q->asInteger(QStringLiteral("MINAGE"));
    m_list.maxAge = q->isNull(QStringLiteral("MAXAGE")) ? 99 : q->asInteger(QStringLiteral("MAXAGE"));
    return {};
}

core::Status Generator::deleteEntries(const swim::StyleRecord &style)
{
    // Only the entries of this style and of the chosen sexes and pools are deleted. The subquery
    // joins each entry to its result or relay, its meet and, for individuals, its member; entries
    // of other sexes, pools or styles stay. The count is added to the summary.
    const db::TOxaParams p{{QStringLiteral("PLIST"), m_o.listId}, {QStringLiteral("PSTYLE"), style.id}};
    const QString sexes = idList(m_sexes);
    const QString pools = idList(m_pools);
    const QString sql = style.isRelay()
        ? QStringLiteral("delete from RRECORDS where RECORDLISTSID = :PLIST and RRECORDSID in (select RR.RRECORDSID "
                         "from RRECORDS RR, RELAYS RL, MEETS M where RR.RELAYSID = RL.RELAYSID and M.MEETSID = RL.MEETSID "
                         "and RL.SEX in (%1) and M.POOL in (%2) and RL.STYLESID = :PSTYLE)").arg(sexes, pools)
        : QStringLiteral("delete from RECORDS where RECORDLISTSID = :PLIST and RECORDSID in (select R.RECORDSID "
                         "from RECORDS R, RESULTS RS, MEETS M, MEMBERS P where R.RESULTSID = RS.RESULTSID "
                         "and M.MEETSID = RS.MEETSID and P.MEMBERSID = RS.MEMBERSID and P.SEX in (%1) "
                         "and M.POOL in (%2) and RS.STYLESID = :PSTYLE)").arg(sexes, pools);
    auto n = m_c.ExecSQL(sql, p);
    if (!n)
        return n.error();
    m_summary.deleted += *n;
    return {};
}

bool Generator::takes(Cell &cell, swim::SwimTime time, double date)
{
    // With history, take the rows 60.0 on day 100, 60.0 on day 100, 61.0 on day 90 and 62.0 on day
    // 95. The first is taken (date 100). The second is the same swim and is taken. The third is
    // earlier and taken (date 90). The fourth, on day 95, is on or after day 90 and refused.
    const bool sameSwim = time == cell.time && date == cell.date;
    // Rows come fastest first: a row swum on or after the day of a faster (or equal) one is no
    // record, except an equal time of that same day.
    if (date >= cell.date && !sameSwim)
        return false;
    // With only the current records a course and sex are complete after their first entry.
    if (!m_o.history && cell.entered && !sameSwim)
        return false;
    // The date moves only with a new time; an equal time keeps the date of its first row.
    if (time != cell.time)
        cell.date = date;
    cell.time = time;
    cell.entered = true;
    return true;
}

core::Status Generator::enter(bool relay, int linkId)
{
    const QString table = relay ? QStringLiteral("RRECORDS") : QStringLiteral("RECORDS");
    const QString key = relay ? QStringLiteral("RRECORDSID") : QStringLiteral("RECORDSID");
    const QString link = relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID");
    // An entry that already links this result or relay in the list is left as it is and not
    // counted. A rerun without deleteExisting therefore adds only the missing entries.
    const db::TOxaParams exists{{QStringLiteral("PLIST"), m_o.listId}, {QStringLiteral("PLINK"), linkId}};
    auto n = m_c.SelectValue(QStringLiteral("select count(*) from %1 where RECORDLISTSID = :PLIST and %2 = :PLINK").arg(table, link),
                             QString(), 0, exists);
    if (!n)
        return n.error();
    if (n->toInt() > 0)
        return {};
    auto id = m_c.NextId(QStringLiteral("GEN_") + key);
    if (!id)
        return id.error();
    const db::TOxaParams values{{QStringLiteral("P") + key, *id},
                                {QStringLiteral("PRECORDLISTSID"), m_o.listId},
                                {QStringLiteral("P") + link, linkId},
                                {QStringLiteral("PCOMMENT"), m_o.comment},
                                {QStringLiteral("PAPPROVED"), m_o.approved.days()}};
    auto r = m_c.ExecSQL(db::TOxaADOConnection::insertText(table, key + QStringLiteral(",RECORDLISTSID,") + link
                                                                      + QStringLiteral(",COMMENT,APPROVED")),
                         values);
    if (!r)
        return r.error();
    ++m_summary.inserted;
    // The progress detail is updated on every fifth inserted entry.
    if (m_summary.inserted % 5 == 0)
        m_progress.setDetail(core::Format(core::GetText(core::text::Entries), m_summary.inserted));
    return {};
}

template <typename DataSet, typename LinkId>
core::Status Generator::enterBest(DataSet &ds, bool relay, LinkId linkId)
{
    // NextQualifying returns false while it stands on a qualifying row. Rows with a sex outside 0
    // to 1, or a pool code outside the cell table, are skipped.
    while (!ds.NextQualifying()) {
        if (cancelled())
            return Error(Error::Cancelled, QString());
        const int sex = ds.Sex();
        const int pool = ds.Pool();
        if (sex < 0 || sex > 1 || pool < 0 || pool >= swim::PoolCodeCount)
            continue;
        if (!takes(m_cells[sex][pool], ds.Time(), ds.EventDate().days()))
            continue;
        // linkId reads the key of the row the dataset currently stands on.
        if (auto st = enter(relay, linkId()); !st)
            return st;
    }
    return {};
}

core::Status Generator::walkIndividual(int styleId)
{
    TRankingDataSet ds(m_dm);
    if (m_list.club > 0)
        ds.SetClubs(QString::number(m_list.club));
    ds.SetAgeWindow(m_list.minAge, m_list.maxAge);
    // One result per swimmer is off, because each earlier swim of a swimmer may also be a record
    // in the history. The range ends at the latest date, with an unset minDate.
    ds.SetRankingPeriod(TRankingDataSet::AgeByMeetRule, false, TTimesDataSet::latestDate(), core::DateValue());
    ds.SetStyle(styleId);
    // The sex and pool filters are set only for a partial choice. With every pool or both sexes,
    // the walk reads all rows and the cells keep sexes and pools apart.
    if (!m_bothSexes)
        ds.SetSex(m_sexes.first());
    if (!m_allPools)
        ds.SetPools(idList(m_pools));
    // Names are not needed here; the club filter brings its own join.
    if (auto st = ds.OpenRanking(false); !st)
        return st;
    return enterBest(ds, false, [&ds] { return ds.ResultId(); });
}

core::Status Generator::walkRelay(int styleId)
{
    TRelayRankingDataSet ds(m_dm);
    if (m_list.club > 0)
        ds.SetClubs(QString::number(m_list.club));
    ds.SetAgeWindow(m_list.minAge, m_list.maxAge);
    ds.SetRankingPeriod(TRelayRankingDataSet::EachByMeetRule, TTimesDataSet::latestDate(), core::DateValue());
    ds.SetStyle(styleId);
    if (!m_bothSexes)
        ds.SetSex(m_sexes.first());
    if (!m_allPools)
        ds.SetPools(idList(m_pools));
    if (auto st = ds.OpenRanking(); !st)
        return st;
    return enterBest(ds, true, [&ds] { return ds.RelayId(); });
}

core::Result<GenerateSummary> Generator::run()
{
    // Pool codes outside 0 to PoolCodeCount-1, sex codes other than 0 and 1, and duplicates are
    // dropped.
    for (int p : m_o.pools)
        if (p >= 0 && p < swim::PoolCodeCount && !m_pools.contains(p))
            m_pools << p;
    for (int s : m_o.sexes)
        if ((s == 0 || s == 1) && !m_sexes.contains(s))
            m_sexes << s;
    // With nothing to do, an empty summary is returned before the list is read, so an unknown list
    // id is not reported then.
    if (m_pools.isEmpty() || m_sexes.isEmpty() || m_o.styleIds.isEmpty())
        return m_summary;
    m_allPools = m_pools.size() == swim::PoolCodeCount;
    m_bothSexes = m_sexes.size() == 2;
    if (auto st = readList(); !st)
        return st.error();

    // One transaction spans every style. A cancel or an error returns before the commit.
    db::Transaction tx(m_c);
    if (!tx.started())
        return tx.started().error();
    const swim::ClubStyles &styles = m_dm.styles();
    qint64 done = 0;
    for (int styleId : m_o.styleIds) {
        if (cancelled())
            return Error(Error::Cancelled, QString());
        m_progress.setValue(done++, m_o.styleIds.size());
        const swim::StyleRecord style = styles.style(styleId);
        // A style whose relayCount is below 0 is skipped, and its entries are not deleted.
        if (style.relayCount < 0)
            continue;
        m_progress.setText(m_dm.StyleName(styleId, false));
        // Records are kept per style, so every cell starts empty for each style.
        for (auto &row : m_cells)
            row.fill(Cell());
        // Old entries go before the walk so that the new ones replace them. Without
        // deleteExisting, the existence check in enter keeps duplicates out.
        if (m_o.deleteExisting)
            if (auto st = deleteEntries(style); !st)
                return st.error();
        if (auto st = style.isRelay() ? walkRelay(styleId) : walkIndividual(styleId); !st)
            return st.error();
    }
    m_progress.setValue(done, m_o.styleIds.size());
    if (auto st = tx.commit(); !st)
        return st.error();
    // The record marks are dropped only after the commit.
    m_dm.recordMarks().drop();
    return m_summary;
}

} // namespace

core::Result<GenerateSummary> GenerateRecords(db::TDmoClub &dm, const GenerateOptions &options, core::Progress &progress)
{
    // Each call builds a new Generator, so no cell or summary carries over from an earlier call.
    return Generator(dm, options, progress).run();
}

QList<int> presetRecordStyles()
{
    // The style ids CreateClubRecordList passes as its preset styles.
    return {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 26, 28, 29, 31, 32, 34, 35, 36, 37};
}

} // namespace zirmel::results
