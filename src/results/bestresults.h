// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "swim/swimtime.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {

class BestWalk;

// The best time of one style in one pool within one period. time 0: none.
struct BestResult
{
    int resultId = 0;
    swim::SwimTime time = 0;
    int points = 0;             // the result's points under its meet's point table
    QString place;              // the meet place text of result lists
    core::DateValue date;
    bool hasTime() const { return time > 0; }
};

// Gathers a member's best times per style and pool within several date periods in one pass over
// the member's timed results (read by style, then time, then date: the first row of a slot is the
// fastest, and of equal times the earliest). Periods are numbered in the order they are added.
class BestResults
{
public:
    static constexpr int PoolCount = 5;     // pool codes 0-4

    explicit BestResults(db::TDmoClub &dm);
    ~BestResults();
    BestResults(const BestResults &) = delete;
    BestResults &operator=(const BestResults &) = delete;

    void clearPeriods();
    // Both days included; an end after 31 December 2099 is taken as that day. Without points
    // the bests of the period leave points 0, which spares the point tables.
    void addPeriod(core::DateValue end, core::DateValue start, bool withPoints = true);
    int periodCount() const { return int(m_periods.size()); }
    // loadEach reads only members with a timed result within these days (both included); an
    // unset end reads every member.
    void setActiveRange(core::DateValue end, core::DateValue start)
    {
        m_activeEnd = end;
        m_activeStart = start;
    }

    // The bests of one member; empty styles: every style.
    core::Status load(int memberId, const QList<int> &styleIds = {});
    // One pass over the results of many members (empty list: every member with a result):
    // after each member's rows the bests hold that member's and perMember is called; it returns
    // false to stop the walk.
    core::Status loadEach(const QList<int> &memberIds, const std::function<bool(int memberId)> &perMember,
                          const QList<int> &styleIds = {});

    int memberId() const { return m_member; }
    // The member's sex as read from the results (-1 before any row).
    int memberSex() const { return m_sex; }
    // An empty record for an unknown period, style or a pool outside 0-4.
    BestResult best(int period, int styleId, int pool) const;
    // The styles with a time in the period, in the order of style lists.
    QList<int> stylesSorted(int period) const;
    // The pool codes in which any style of the period has a time, ascending.
    QList<int> poolsWithResult(int period) const;

private:
    using StyleBests = std::array<BestResult, PoolCount>;
    struct Period
    {
        double start = 0;
        double end = 0;
        bool withPoints = true;
        QHash<int, StyleBests> styles;
    };
    void clearBests();
    // The position of a style in the order of style lists.
    int styleOrder(int styleId) const;

    db::TDmoClub &m_dm;
    // Kept from load to load: a walk over the same styles and dates reuses its prepared statement
    // with the next member bound.
    std::unique_ptr<BestWalk> m_walk;
    QList<Period> m_periods;
    int m_member = 0;
    int m_sex = -1;
    core::DateValue m_activeEnd;
    core::DateValue m_activeStart;
    mutable QHash<int, int> m_styleOrder;
};

} // namespace zirmel::results
