// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/personalbests.h"

#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "results/timesdataset.h"

#include <algorithm>
#include <cmath>

namespace zirmel::results {

void PersonalBests::setPeriod(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
    // A new period can move the allowed range, so the comparison date is clamped again.
    setComparisonDate(m_compare);
}

void PersonalBests::setComparisonDate(const QDate &date)
{
    m_compare = date;
    if (!m_compare.isValid() || !m_from.isValid() || !m_to.isValid())
        return;
    // The date is kept between the day before the period and its end: with a period from 10 to 31
    // March, 2 March becomes 9 March and 15 April becomes 31 March; the max keeps the upper bound
    // not below the lower one when the end precedes the start.
    m_compare = std::clamp(m_compare, m_from.addDays(-1), std::max(m_to, m_from.addDays(-1)));
}

void PersonalBests::setUpPeriods()
{
    // Periods are rebuilt on every load; makeRow reads them as InPeriod, AllTime and
    // UpToComparison, so the add order must keep matching those numbers.
    m_bests.clearPeriods();
    m_bests.addPeriod(core::DateValue::fromDate(m_to), core::DateValue::fromDate(m_from), m_withPoints);
    // The all-time bests only tell whether a period best is new.
    m_bests.addPeriod(TTimesDataSet::latestDate(), core::DateValue(), false);
    if (hasStatistics())
        m_bests.addPeriod(core::DateValue::fromDate(m_compare), core::DateValue(), m_withPoints);
}

core::Status PersonalBests::load(int memberId)
{
    setUpPeriods();
    // An unset active range reads the member whatever the dates of their results.
    m_bests.setActiveRange(core::DateValue(), core::DateValue());
    return m_bests.load(memberId);
}

core::Status PersonalBests::loadEach(const QList<int> &memberIds, const std::function<bool(int)> &perMember)
{
    setUpPeriods();
    // A member without a timed result in the period has no rows and no news.
    m_bests.setActiveRange(core::DateValue::fromDate(m_to), core::DateValue::fromDate(m_from));
    return m_bests.loadEach(memberIds, perMember);
}

QString PersonalBests::recordCodes(int resultId) const
{
    // The map of record codes is built on the first call and reused afterwards.
    if (!m_codes) {
        m_codes.emplace();
        auto q = m_dm.connection().NewQuery(QStringLiteral(
            "select RC.RESULTSID as RESULTSID, L.CODE as CODE from RECORDS RC "
            "join RECORDLISTS L on L.RECORDLISTSID = RC.RECORDLISTSID order by RC.RESULTSID, L.RECORDLISTSID"));
        // If the query fails the map stays empty but set, so every lookup returns an empty text
        // and the query is not run again.
        if (q->open()) {
            for (; !q->eof(); q->next()) {
                const QString code = q->asString(QStringLiteral("CODE"));
                QString &codes = (*m_codes)[q->asInteger(QStringLiteral("RESULTSID"))];
                // Empty codes and codes already listed are skipped: with "A,B" collected, another
                // B is not added.
                if (code.isEmpty() || codes.split(u',').contains(code))
                    continue;
                codes += codes.isEmpty() ? code : QStringLiteral(",") + code;
            }
            q->close();
        }
    }
    // A result without records, or id 0, gives an empty text.
    return m_codes->value(resultId);
}

PersonalBestRow PersonalBests::makeRow(int styleId, int pool, int order) const
{
    const BestResult b = m_bests.best(InPeriod, styleId, pool);
    const BestResult ever = m_bests.best(AllTime, styleId, pool);
    PersonalBestRow row;
    row.memberId = m_bests.memberId();
    row.resultId = b.resultId;
    row.styleId = styleId;
    row.styleOrder = order;
    row.time = b.time;
    row.pool = pool;
    row.date = b.date;
    row.place = b.place;
    row.points = b.points;
    row.recordCodes = recordCodes(b.resultId);
    const double day = std::floor(ever.date.days());
    // A best is new when the all-time best falls within the period days: the period set or
    // equalled none earlier, since equal times keep the earliest date.
    row.isNew = ever.hasTime() && day >= core::DateValue::fromDate(m_from).days()
                && day <= core::DateValue::fromDate(m_to).days();
    if (hasStatistics()) {
        row.comparisonTime = m_bests.best(UpToComparison, styleId, pool).time;
        // Without a comparison time the improvement stays 0 rather than being computed against no
        // time.
        row.improvement = row.comparisonTime > 0 ? swim::TimePercent(row.comparisonTime, row.time) : 0;
    }
    return row;
}

QList<PersonalBestRow> PersonalBests::rows(PersonalBestOrder order) const
{
    QList<PersonalBestRow> list;
    const QList<int> styles = m_bests.stylesSorted(InPeriod);
    for (int i = 0; i < styles.size(); ++i)
        for (int pool = 0; pool < BestResults::PoolCount; ++pool) {
            // A negative m_pool shows every pool.
            if (m_pool >= 0 && pool != m_pool)
                continue;
            if (!m_bests.best(InPeriod, styles.at(i), pool).hasTime())
                continue;
            PersonalBestRow row = makeRow(styles.at(i), pool, i);
            // With m_absoluteOnly only rows that are new all-time bests are kept.
            if (m_absoluteOnly && !row.isNew)
                continue;
            list.append(row);
        }
    sortRows(list, order);
    return list;
}

QList<PersonalBestRow> PersonalBests::newBests() const
{
    QList<PersonalBestRow> list;
    for (const PersonalBestRow &row : rows(PersonalBestOrder::Style))
        if (row.isNew)
            list.append(row);
    // Stable sort by ascending date, so rows of the same day keep their style order.
    std::stable_sort(list.begin(), list.end(), [](const PersonalBestRow &a, const PersonalBestRow &b) {
        return a.date < b.date;
    });
    return list;
}

bool PersonalBests::hasNews() const
{
    // Checks the all-time period directly, without building rows, so m_pool and m_absoluteOnly do
    // not affect the answer.
    const QList<int> styles = m_bests.stylesSorted(AllTime);
    const double from = core::DateValue::fromDate(m_from).days();
    const double to = core::DateValue::fromDate(m_to).days();
    for (int style : styles)
        for (int pool = 0; pool < BestResults::PoolCount; ++pool) {
            const BestResult ever = m_bests.best(AllTime, style, pool);
            const double day = std::floor(ever.date.days());
            if (ever.hasTime() && day >= from && day <= to)
                return true;
        }
    return false;
}

PointsAverage PersonalBests::average(QList<int> points)
{
    std::sort(points.begin(), points.end(), std::greater<int>());
    PointsAverage a;
    int sum = 0;
    // At most the five largest points count: 900, 800, 700, 600, 500, 400 sum to 3500 over 5,
    // giving 700 in integer division.
    for (int i = 0; i < points.size() && i < 5; ++i) {
        sum += points.at(i);
        ++a.count;
    }
    // No points, or only non-positive ones, give an empty average and avoid dividing by a zero
    // count.
    if (sum <= 0)
        return {};
    a.average = sum / a.count;
    return a;
}

namespace {

// Per style of the printed rows the largest points of its pools under the given period.
QList<int> bestPointsPerStyle(const QList<PersonalBestRow> &printed, const std::function<int(const PersonalBestRow &)> &points)
{
    QHash<int, int> best;
    QList<int> order;
    for (const PersonalBestRow &row : printed) {
        if (!best.contains(row.styleId))
            order.append(row.styleId);
        // Each style keeps the largest points over its pools; order records first appearance.
        best[row.styleId] = std::max(best.value(row.styleId), points(row));
    }
    QList<int> list;
    for (int style : std::as_const(order))
        if (best.value(style) > 0)    // a style that scores nothing does not count
            list.append(best.value(style));
    return list;
}

} // namespace

PointsAverage PersonalBests::averageInPeriod(const QList<PersonalBestRow> &printed) const
{
    return average(bestPointsPerStyle(printed, [](const PersonalBestRow &r) { return r.points; }));
}

PointsAverage PersonalBests::averageAtComparison(const QList<PersonalBestRow> &printed) const
{
    // Without a comparison period there is nothing to average.
    if (!hasStatistics())
        return {};
    return average(bestPointsPerStyle(printed, [this](const PersonalBestRow &r) {
        return m_bests.best(UpToComparison, r.styleId, r.pool).points;
    }));
}

void PersonalBests::sortRows(QList<PersonalBestRow> &rows, PersonalBestOrder order)
{
    auto byStyle = [](const PersonalBestRow &a, const PersonalBestRow &b) {
        return a.styleOrder != b.styleOrder ? a.styleOrder < b.styleOrder : a.pool < b.pool;
    };
    switch (order) {
    case PersonalBestOrder::Style:
        std::stable_sort(rows.begin(), rows.end(), byStyle);
        break;
    case PersonalBestOrder::Time:
        std::stable_sort(rows.begin(), rows.end(), [](const PersonalBestRow &a, const PersonalBestRow &b) { return a.time < b.time; });
        break;
    case PersonalBestOrder::Pool:
        std::stable_sort(rows.begin(), rows.end(), [&](const PersonalBestRow &a, const PersonalBestRow &b) {
            return a.pool != b.pool ? a.pool < b.pool : byStyle(a, b);
        });
        break;
    case PersonalBestOrder::Date:
        std::stable_sort(rows.begin(), rows.end(), [&](const PersonalBestRow &a, const PersonalBestRow &b) {
            // Newest dates come first; equal dates fall back to style and pool order.
            return !(a.date == b.date) ? b.date < a.date : byStyle(a, b);
        });
        break;
    case PersonalBestOrder::Place:
        std::stable_sort(rows.begin(), rows.end(), [&](const PersonalBestRow &a, const PersonalBestRow &b) {
            // Places compare by the locale's rules; equal places fall back to style and pool
            // order.
            const int c = QString::localeAwareCompare(a.place, b.place);
            return c != 0 ? c < 0 : byStyle(a, b);
        });
        break;
    case PersonalBestOrder::Points:
        // Highest points first; equal points keep their previous order.
        std::stable_sort(rows.begin(), rows.end(), [](const PersonalBestRow &a, const PersonalBestRow &b) { return a.points > b.points; });
        break;
    }
}

std::optional<PersonalBestOrder> PersonalBests::orderFromName(const QString &name)
{
    static const std::pair<const char *, PersonalBestOrder> names[] = {
        {"STYLE", PersonalBestOrder::Style}, {"TIME", PersonalBestOrder::Time},   {"POOL", PersonalBestOrder::Pool},
        {"DATE", PersonalBestOrder::Date},   {"PLACE", PersonalBestOrder::Place}, {"POINTS", PersonalBestOrder::Points}};
    // Names match without regard to case; an unknown name gives no order.
    for (const auto &[text, order] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return order;
    return std::nullopt;
}

} // namespace zirmel::results
