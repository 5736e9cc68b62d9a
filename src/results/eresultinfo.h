// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "results/resultdataset.h"
#include "swim/oxatimeconverter.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace zirmel::results {

class TEResultInfo;
class TEResultStyleDatas;

// The best time of one style in one pool within one period; time 0 when there is none.
struct TEResultData
{
    int resultId = 0;
    swim::SwimTime time = swim::NoTime;
    int points = 0;             // points of the result under its meet's table
    QString meetPlace;          // MeetPlaceText of the result's meet
    core::DateValue eventDate;

    bool hasTime() const { return swim::IsRealTime(time); }
};

// The bests of one style in one period, one per pool code 0..4.
class TEResultStyleData
{
public:
    TEResultStyleData(TEResultStyleDatas &owner, const swim::StyleRecord &style) : m_owner(&owner), m_style(style) {}

    int styleId() const { return m_style.id; }
    const swim::StyleRecord &style() const { return m_style; }
    // An empty record for pool codes outside 0..4.
    const TEResultData &Best(int pool) const;
    TEResultData &bestSlot(int pool) { return m_best[pool]; }
    bool HasAnyTime() const;
    // The pool whose best scores the most IPS points for the member's sex; a later pool must score
    // strictly more, so ties go to the lower pool. -1 when no pool scores above 0.
    int BestPoolByPoints() const;
    // The best of BestPoolByPoints converted to the target pool; 0 when there is no such pool.
    swim::SwimTime BestConverted(int targetPool) const;

private:
    TEResultStyleDatas *m_owner;
    swim::StyleRecord m_style;
    std::array<TEResultData, 5> m_best{};
};

// The style data of one period, found or created by style id.
class TEResultStyleDatas
{
public:
    TEResultStyleDatas(TEResultInfo &owner, core::DateValue start, core::DateValue end)
        : m_owner(&owner), m_start(start), m_end(end)
    {
    }

    TEResultInfo &owner() const { return *m_owner; }
    core::DateValue start() const { return m_start; }
    core::DateValue end() const { return m_end; }
    // Whole days: a result of the start or the end day counts.
    bool contains(core::DateValue date) const;

    // nullptr when the period holds no data of the style.
    TEResultStyleData *find(int styleId) const;
    TEResultStyleData &findOrAdd(const swim::StyleRecord &style);
    int count() const { return int(m_styles.size()); }
    TEResultStyleData &at(int i) const { return *m_styles[size_t(i)]; }
    void clear() { m_styles.clear(); }

private:
    TEResultInfo *m_owner;
    core::DateValue m_start;
    core::DateValue m_end;
    std::vector<std::unique_ptr<TEResultStyleData>> m_styles;
};

// The best-time collector: for one member, the best time per style and pool in each of several
// date periods, read with one statement (prepared once and reused for every member) and filled in
// a single pass over the member's timed results ordered by style and time.
class TEResultInfo
{
public:
    explicit TEResultInfo(db::TDmoClub &dm);
    ~TEResultInfo();
    TEResultInfo(const TEResultInfo &) = delete;
    TEResultInfo &operator=(const TEResultInfo &) = delete;

    void ClearPeriods();
    // A period from start to end, both days included; an end after 31 December 2099 is taken as
    // that day. Periods are numbered in the order they are added.
    void AddPeriod(core::DateValue end, core::DateValue start);
    int periodCount() const { return int(m_periods.size()); }

    // Reads the member's bests. An empty list, or one whose first id is -1, means every style;
    // listed styles get their data in every period even without a result. Without a member or
    // without periods nothing is read.
    core::Status Load(int memberId, const QList<int> &styleIds);
    int memberId() const { return m_member; }
    // The sex of the member's results (-1 before a load found any).
    int memberSex() const { return m_converter.sex(); }

    TEResultStyleDatas &Period(int n) const { return *m_periods[size_t(n)]; }
    // nullptr for an unknown period or a style the period holds no data of.
    TEResultStyleData *StyleData(int period, int styleId) const;
    // Pool codes in which any style of the period has a time, ascending.
    QList<int> PoolsWithResult(int period) const;
    // Style ids of the period in the order of style lists.
    QList<int> StylesSorted(int period) const;

    swim::TOxaTimeConverter &converter() const { return m_converter; }
    db::TDmoClub &dataModule() const { return m_dm; }

private:
    db::TDmoClub &m_dm;
    mutable swim::TOxaTimeConverter m_converter;
    TResultDataSet m_results;
    std::vector<std::unique_ptr<TEResultStyleDatas>> m_periods;
    int m_member = 0;
};

} // namespace zirmel::results
