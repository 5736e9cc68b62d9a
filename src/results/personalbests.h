// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/bestresults.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zirmel::results {

// One personal best of a member: the fastest time of a style in a pool within the period.
struct PersonalBestRow
{
    int memberId = 0;
    int resultId = 0;
    int styleId = 0;
    int styleOrder = 0;         // position of the style in the order of style lists
    swim::SwimTime time = 0;
    int pool = 0;               // pool code 0-4
    core::DateValue date;
    QString place;
    int points = 0;             // 0: none
    QString recordCodes;        // codes of the record lists the result stands in, joined with ","
    bool isNew = false;         // the member's best ever of the style and pool lies in the period
    // With a comparison date: the best up to that date in the same pool (0: none) and the
    // improvement of the period best over it in percent (0: none, see TimePercent).
    swim::SwimTime comparisonTime = 0;
    int improvement = 0;
};

// The orders of the view: style order then pool; time; pool then style; date descending then
// style; meet place then style; points descending.
enum class PersonalBestOrder { Style, Time, Pool, Date, Place, Points };

// The average of the best points of up to five styles: count 0 when nothing scores.
struct PointsAverage
{
    int count = 0;
    int average = 0;
};

// Personal bests of members for a period: the period bests, whether each is the best ever
// (absolute), the new bests of the period and, with a comparison date, the improvement over the
// bests up to that date. Nothing is stored: each load reads the member's timed results once.
class PersonalBests
{
public:
    enum Period { InPeriod = 0, AllTime = 1, UpToComparison = 2 };

    explicit PersonalBests(db::TDmoClub &dm) : m_dm(dm), m_bests(dm) {}

    // Both days included. The comparison date is held in [from - 1 day, to].
    void setPeriod(const QDate &from, const QDate &to);
    // An invalid date switches the statistics off.
    void setComparisonDate(const QDate &date);
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    QDate comparisonDate() const { return m_compare; }
    bool hasStatistics() const { return m_compare.isValid(); }
    // -1: every pool.
    void setPool(int pool) { m_pool = pool; }
    // Only period bests that are the member's best ever.
    void setAbsoluteOnly(bool on) { m_absoluteOnly = on; }
    // Lists that show no points (new bests, honour list) read faster without them.
    void setWithPoints(bool on) { m_withPoints = on; }
    bool absoluteOnly() const { return m_absoluteOnly; }

    core::Status load(int memberId);
    // One pass for many members (empty: every member with a timed result); perMember sees the
    // rows of each member in turn and returns false to stop.
    core::Status loadEach(const QList<int> &memberIds, const std::function<bool(int memberId)> &perMember);

    int memberId() const { return m_bests.memberId(); }
    // The rows of the loaded member after the pool choice and the absolute filter.
    QList<PersonalBestRow> rows(PersonalBestOrder order = PersonalBestOrder::Style) const;
    // The new personal bests of the period, by event date then style order (pool choice applied).
    QList<PersonalBestRow> newBests() const;
    // Whether any style and pool has a new personal best in the period.
    bool hasNews() const;
    // Averages over the printed rows: per style the most points of its pools, the five largest.
    PointsAverage averageInPeriod(const QList<PersonalBestRow> &printed) const;
    PointsAverage averageAtComparison(const QList<PersonalBestRow> &printed) const;

    const BestResults &collector() const { return m_bests; }

    static void sortRows(QList<PersonalBestRow> &rows, PersonalBestOrder order);
    // "STYLE", "TIME" ...; nothing for an unknown name.
    static std::optional<PersonalBestOrder> orderFromName(const QString &name);

private:
    void setUpPeriods();
    QString recordCodes(int resultId) const;
    PersonalBestRow makeRow(int styleId, int pool, int order) const;
    static PointsAverage average(QList<int> points);

    db::TDmoClub &m_dm;
    BestResults m_bests;
    QDate m_from;
    QDate m_to;
    QDate m_compare;
    int m_pool = -1;
    bool m_absoluteOnly = false;
    bool m_withPoints = true;
    // Result id -> record codes, read once (the record lists are small).
    mutable std::optional<QHash<int, QString>> m_codes;
};

} // namespace zirmel::results
