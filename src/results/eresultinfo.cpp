// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/eresultinfo.h"

#include "db/dmoclub.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace zirmel::results {

namespace {

// A shared empty record: Best returns a reference to it for pool codes outside the array, so
// callers always get a valid reference without a time.
const TEResultData noResult;

// Dates are compared by whole days, so a result stored with a time of day still counts on its day.
double dayOf(core::DateValue d)
{
    // Flooring drops the time of day, so a value such as 45000.75 becomes 45000 and compares equal
    // to the same day without a time.
    return std::floor(d.days());
}

} // namespace

// ---------------------------------------------------------------- TEResultStyleData

const TEResultData &TEResultStyleData::Best(int pool) const
{
    // Pool codes are 0 to 4 here: -1 or 5 both return noResult rather than indexing past the
    // array.
    if (pool < 0 || pool >= int(m_best.size()))
        return noResult;
    return m_best[size_t(pool)];
}

bool TEResultStyleData::HasAnyTime() const
{
    return std::any_of(m_best.begin(), m_best.end(), [](const TEResultData &d) { return d.hasTime(); });
}

// The converter is reached through the period to its TEResultInfo; Load sets its sex from the
// first result row, so the points depend on the member last loaded.
int TEResultStyleData::BestPoolByPoints() const
{
    swim::TOxaTimeConverter &converter = m_owner->owner().converter();
    int bestPool = -1;
    // Starting at 0 means a pool whose time scores 0 or less never wins; if all pools score 0 the
    // result stays -1.
    int bestPoints = 0;
    for (int pool = 0; pool < int(m_best.size()); ++pool) {
        if (!m_best[size_t(pool)].hasTime())
            continue;
        const int points = converter.Points(m_style, m_best[size_t(pool)].time, pool);
        // Strictly greater, so with 800 points in pool 1 and in pool 3 the loop keeps pool 1.
        if (points > bestPoints) {
            bestPoints = points;
            bestPool = pool;
        }
    }
    return bestPool;
}

swim::SwimTime TEResultStyleData::BestConverted(int targetPool) const
{
    // The source pool is the one scoring the most points, not the one with the fastest raw time;
    // its time is then converted to the target pool.
    const int pool = BestPoolByPoints();
    if (pool < 0)
        return swim::NoTime;
    return m_owner->owner().converter().Convert(m_style, m_best[size_t(pool)].time, pool, targetPool);
}

// ---------------------------------------------------------------- TEResultStyleDatas

bool TEResultStyleDatas::contains(core::DateValue date) const
{
    const double d = dayOf(date);
    // Both bounds count inclusively after flooring, so a result on the end day at any hour is
    // inside.
    return dayOf(m_start) <= d && d <= dayOf(m_end);
}

TEResultStyleData *TEResultStyleDatas::find(int styleId) const
{
    // Linear search in the order styles were added; the returned pointer stays valid while the
    // period is not cleared.
    for (const auto &s : m_styles) {
        if (s->styleId() == styleId)
            return s.get();
    }
    return nullptr;
}

TEResultStyleData &TEResultStyleDatas::findOrAdd(const swim::StyleRecord &style)
{
    if (TEResultStyleData *s = find(style.id))
        return *s;
    // Held by unique_ptr so the addresses handed out by find and cached in Load's styleSlots
    // survive the vector growing.
    m_styles.push_back(std::make_unique<TEResultStyleData>(*this, style));
    return *m_styles.back();
}

// ---------------------------------------------------------------- TEResultInfo

TEResultInfo::TEResultInfo(db::TDmoClub &dm) : m_dm(dm), m_results(dm)
{
    // -1 until Load reads a row; memberSex reports this value.
    m_converter.setSex(-1);
    // Equal times: the earlier swim is read first and wins.
    m_results.SetOrder(QStringLiteral("STYLESID,TOTALTIME,EVENTDATE,RESULTSID"));
}

TEResultInfo::~TEResultInfo() = default;

void TEResultInfo::ClearPeriods()
{
    m_periods.clear();
}

void TEResultInfo::AddPeriod(core::DateValue end, core::DateValue start)
{
    const core::DateValue latest = TTimesDataSet::latestDate();
    // An unset end, or one later than latestDate, is clamped to latestDate.
    if (!end.isSet() || latest < end)
        end = latest;
    // Heap-allocated so the owner pointer kept by each style data stays valid when m_periods
    // grows.
    m_periods.push_back(std::make_unique<TEResultStyleDatas>(*this, start, end));
}

core::Status TEResultInfo::Load(int memberId, const QList<int> &styleIds)
{
    m_member = memberId;
    // The previous member's bests are dropped even when nothing is read below, so a failed or
    // empty load never shows stale data.
    for (auto &p : m_periods)
        p->clear();
    m_converter.setSex(-1);
    if (memberId <= 0 || m_periods.empty())
        return {};

    // The query spans the union of all periods: periods 100–200 and 50–150 (in days) give first 50
    // and last 200, and contains() sorts each row into its periods.
    double first = m_periods.front()->start().days();
    double last = m_periods.front()->end().days();
    for (const auto &p : m_periods) {
        first = std::min(first, p->start().days());
        last = std::max(last, p->end().days());
    }
    const bool allStyles = styleIds.isEmpty() || styleIds.first() == -1;
    // Listed styles are created in every period up front, so StyleData finds them even when the
    // member has no result in them.
    if (!allStyles) {
        for (int id : styleIds) {
            const swim::StyleRecord style = m_dm.StyleInfo(id);
            for (auto &p : m_periods)
                p->findOrAdd(style);
        }
    }

    m_results.Reset();
    m_results.SetMember(memberId);
    m_results.SetStyles(allStyles ? QList<int>() : styleIds);
    // The last day counts whole, whatever time of day a result carries.
    m_results.SetDateRange(core::DateValue(std::floor(last) + 0.99999), core::DateValue(std::floor(first)));
    // On a failed open the periods stay cleared and the status goes back to the caller.
    if (auto st = m_results.Open(KindTimes, false); !st)
        return st;
    bool sexSet = false;
    std::vector<TEResultStyleData *> styleSlots(m_periods.size(), nullptr);
    int slotStyle = -1;
    for (; !m_results.eof(); m_results.next()) {
        // The sex is taken from the first row only.
        if (!sexSet) {
            m_converter.setSex(m_results.Sex());
            sexSet = true;
        }
        const int pool = m_results.Pool();
        // bestSlot does not check bounds, so rows with other pool codes must be dropped here.
        if (pool < 0 || pool > 4)
            continue;
        const int styleId = m_results.StyleId();
        if (styleId != slotStyle) {
            // Rows come grouped by style: the style's data is looked up once per style and period.
            slotStyle = styleId;
            const swim::StyleRecord style = m_results.Style();
            for (size_t i = 0; i < m_periods.size(); ++i)
                styleSlots[i] = &m_periods[i]->findOrAdd(style);
        }
        const core::DateValue date = m_results.EventDate();
        for (size_t i = 0; i < m_periods.size(); ++i) {
            if (!m_periods[i]->contains(date))
                continue;
            TEResultData &best = styleSlots[i]->bestSlot(pool);
            // Rows are ordered by style, time, date: the first row reaching a slot is its best and
            // later rows are skipped; two 30.10 swims on days 10 and 20 leave day 10.
            if (best.hasTime())
                continue;
            best.resultId = m_results.ResultId();
            best.time = m_results.Time();
            best.points = m_results.Points();
            best.meetPlace = m_results.MeetPlaceText();
            best.eventDate = date;
        }
    }
    // The statement is closed but m_results is kept, so the next Load resets and reuses it.
    m_results.close();
    return {};
}

TEResultStyleData *TEResultInfo::StyleData(int period, int styleId) const
{
    if (period < 0 || period >= periodCount())
        return nullptr;
    return m_periods[size_t(period)]->find(styleId);
}

QList<int> TEResultInfo::PoolsWithResult(int period) const
{
    QList<int> pools;
    if (period < 0 || period >= periodCount())
        return pools;
    const TEResultStyleDatas &p = Period(period);
    // Pools are the outer loop, so the list comes out ascending; the break adds each pool once
    // however many styles have a time in it.
    for (int pool = 0; pool < 5; ++pool) {
        for (int i = 0; i < p.count(); ++i) {
            if (p.at(i).Best(pool).hasTime()) {
                pools << pool;
                break;
            }
        }
    }
    return pools;
}

QList<int> TEResultInfo::StylesSorted(int period) const
{
    QList<std::pair<QString, int>> keyed;
    if (period < 0 || period >= periodCount())
        return {};
    const TEResultStyleDatas &p = Period(period);
    for (int i = 0; i < p.count(); ++i)
        keyed.append({swim::StyleSortKey(0, p.at(i).style()), p.at(i).styleId()});
    std::sort(keyed.begin(), keyed.end());
    QList<int> ids;
    for (const auto &k : keyed)
        ids << k.second;
    return ids;
}

} // namespace zirmel::results
