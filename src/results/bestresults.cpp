// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/bestresults.h"

#include "db/dmoclub.h"
#include "results/resultdataset.h"
#include "swim/style.h"
#include "swim/stylelist.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zirmel::results {

// The result walk of the collector, optionally limited to the members active within a range.
class BestWalk : public TResultDataSet
{
public:
    using TResultDataSet::TResultDataSet;

    // When activeEnd is set, only members with at least one timed result between activeStart and
    // activeEnd are kept.
    core::Status open(core::DateValue activeEnd, core::DateValue activeStart)
    {
        db::TOxaParams params;
        QString sql = statementText(KindTimes, false, &params);
        if (activeEnd.isSet()) {
            sql += QStringLiteral(" and R.MEMBERSID in (select A.MEMBERSID from RESULTS A where A.EVENTDATE >= :PACTIVEFROM "
                                  "and A.EVENTDATE <= :PACTIVETO and A.TOTALTIME > 10)");
            params.append({QStringLiteral("PACTIVEFROM"), activeStart.days()});
            // The added fraction moves the bound to the end of that day, so results with a time of
            // day on the last day still count.
            params.append({QStringLiteral("PACTIVETO"), activeEnd.days() + 0.99999});
        }
        // Grouped by member, then style, fastest first and the earlier date on a tie; loadEach
        // relies on this order to take each first row as the best.
        return openStatement(sql + QStringLiteral(" order by R.MEMBERSID, R.STYLESID, R.TOTALTIME, R.EVENTDATE"), params);
    }
};

BestResults::BestResults(db::TDmoClub &dm) : m_dm(dm) {}

BestResults::~BestResults() = default;

void BestResults::clearPeriods()
{
    m_periods.clear();
    m_member = 0;
    m_sex = -1;
}

void BestResults::addPeriod(core::DateValue end, core::DateValue start, bool withPoints)
{
    const core::DateValue latest = TTimesDataSet::latestDate();
    Period p;
    p.start = start.days();
    // The end is capped at latestDate, and both ends are kept as day numbers.
    p.end = (latest < end ? latest : end).days();
    p.withPoints = withPoints;
    m_periods.append(p);
}

void BestResults::clearBests()
{
    // The periods stay; only their bests and the sex are cleared.
    for (Period &p : m_periods)
        p.styles.clear();
    m_sex = -1;
}

core::Status BestResults::load(int memberId, const QList<int> &styleIds)
{
    clearBests();
    m_member = memberId;
    // A member id of 0 or less, or no periods, loads nothing and is no error.
    if (memberId <= 0 || m_periods.isEmpty())
        return core::Status();
    auto st = loadEach(QList<int>{memberId}, [](int) { return true; }, styleIds);
    // The walk sets m_member from each row read; setting it again keeps the asked id.
    m_member = memberId;
    return st;
}

core::Status BestResults::loadEach(const QList<int> &memberIds, const std::function<bool(int)> &perMember,
                                   const QList<int> &styleIds)
{
    clearBests();
    if (m_periods.isEmpty())
        return core::Status();
    // One walk covers the union of all periods: periods of days 100-200 and 150-300 read days 100
    // to 300.
    double from = m_periods.first().start;
    double to = m_periods.first().end;
    for (const Period &p : std::as_const(m_periods)) {
        from = std::min(from, p.start);
        to = std::max(to, p.end);
    }

    if (!m_walk)
        m_walk = std::make_unique<BestWalk>(m_dm);
    BestWalk &ds = *m_walk;
    // A single member uses its (member, style, time) index; many members read once in member order.
    ds.SetMember(memberIds.size() == 1 ? memberIds.first() : 0);
    ds.SetStyles(styleIds);
    ds.SetDateRange(core::DateValue(to + 0.99999), core::DateValue(from));
    if (auto st = ds.open(m_activeEnd, m_activeStart); !st)
        return st;

    // Only wanted members count; their order in the list does not matter.
    QSet<int> wanted(memberIds.cbegin(), memberIds.cend());
    const bool all = memberIds.isEmpty();
    int current = 0;
    // A change of member finishes the one before: perMember gets its bests, and a false return
    // ends the walk with no error; then the bests are cleared and the sex taken from the new
    // member's first row.
    for (; !ds.eof(); ds.next()) {
        const int member = ds.MemberId();
        if (member != current) {
            if (current != 0 && (all || wanted.contains(current))) {
                if (!perMember(current))
                    return core::Status();
            }
            current = member;
            m_member = member;
            clearBests();
            m_sex = ds.Sex();
        }
        // Rows of members not wanted still reset the bests above, but they store nothing.
        if (!all && !wanted.contains(member))
            continue;
        const int pool = ds.Pool();
        if (pool < 0 || pool >= PoolCount)
            continue;
        // The day is floored, so a date with a time of day compares with the whole-day period
        // bounds.
        const double day = std::floor(ds.EventDate().days());
        const int style = ds.StyleId();
        for (Period &p : m_periods) {
            if (day < p.start || day > p.end)
                continue;
            BestResult &slot = p.styles[style][pool];
            // Only the first row per period, style and pool is kept, which by the order is the
            // fastest; one row can fill slots in several overlapping periods.
            if (slot.hasTime())
                continue;
            slot.resultId = ds.ResultId();
            slot.time = ds.Time();
            slot.points = p.withPoints ? ds.Points() : 0;
            slot.place = ds.MeetPlaceText();
            slot.date = ds.EventDate();
        }
    }
    // The last member is finished after the loop; its return value is not needed, since no row
    // follows.
    if (current != 0 && (all || wanted.contains(current)))
        perMember(current);
    return core::Status();
}

BestResult BestResults::best(int period, int styleId, int pool) const
{
    if (period < 0 || period >= m_periods.size() || pool < 0 || pool >= PoolCount)
        return {};
    const auto it = m_periods.at(period).styles.constFind(styleId);
    return it == m_periods.at(period).styles.cend() ? BestResult() : (*it)[pool];
}

QList<int> BestResults::stylesSorted(int period) const
{
    QList<int> ids;
    if (period < 0 || period >= m_periods.size())
        return ids;
    ids = m_periods.at(period).styles.keys();
    // Styles follow their place in the sorted style table; ids the table lacks come last.
    std::sort(ids.begin(), ids.end(), [this](int a, int b) { return styleOrder(a) < styleOrder(b); });
    return ids;
}

int BestResults::styleOrder(int styleId) const
{
    // The order is built on first use and kept from then on.
    if (m_styleOrder.isEmpty()) {
        int n = 0;
        for (const swim::StyleRow &row : m_dm.styles().sortedRows())
            m_styleOrder.insert(row.style.id, n++);
    }
    return m_styleOrder.value(styleId, std::numeric_limits<int>::max());
}

QList<int> BestResults::poolsWithResult(int period) const
{
    QList<int> pools;
    if (period < 0 || period >= m_periods.size())
        return pools;
    // Pools come in ascending order, each listed once when any style of the period has a time in
    // it.
    for (int pool = 0; pool < PoolCount; ++pool)
        for (const StyleBests &b : m_periods.at(period).styles)
            if (b[pool].hasTime()) {
                pools.append(pool);
                break;
            }
    return pools;
}

} // namespace zirmel::results
