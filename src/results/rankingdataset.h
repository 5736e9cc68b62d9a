// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxacontainers.h"
#include "core/oxamask.h"
#include "results/resultdataset.h"

namespace zirmel::results {

// The best list of results: the rows come in the dataset's order (by default time, then date,
// straight from the index, so the engine never sorts a whole style) and NextQualifying stops on
// those that qualify: inside the age window, matching the group mask, and, with one result per
// swimmer, each swimmer's first (best) row only. Equal times share a rank (1., 2., 2., 4.).
class TRankingDataSet : public TResultDataSet
{
public:
    // Age modes: the meet's age rule, or the year of the reference date minus the year of birth.
    enum AgeMode { AgeByBirthYearMode = 0, AgeByMeetRule = 1 };

    explicit TRankingDataSet(db::TDmoClub &dm);

    // Also drops the mask and restores the defaults (meet rule, one per swimmer, window 0-99).
    void Reset() override;
    // ageMode 1 is the meet's rule, any other value the age by birth year against maxDate, which
    // is also the end of the date range.
    void SetRankingPeriod(int ageMode, bool onePerSwimmer, core::DateValue maxDate, core::DateValue minDate);
    // Inclusive.
    void SetAgeWindow(int minAge, int maxAge);
    // The groups a row's GROUPS must match (TOxaMask); empty: no mask.
    void SetGroupMask(const QString &mask);

    int ageMode() const { return m_ageMode; }
    bool onePerSwimmer() const { return m_onePerSwimmer; }
    int minAge() const { return m_minAge; }
    int maxAge() const { return m_maxAge; }
    core::DateValue referenceDate() const { return m_reference; }

    // Opens with times only and starts a new list. Without the member columns (names, groups,
    // club) the walk reads less; they are still read when a group mask needs the groups.
    core::Status OpenRanking(bool withMember = true);
    // Moves to the next qualifying row (the first call after OpenRanking may stay on the first
    // row). Returns true when the end is reached, false when it stands on a qualifying row.
    bool NextQualifying();

    // The age the walk used for the current row.
    int Age() const;
    // Rows listed so far.
    int Count() const { return m_count; }
    // The rank of the current row ("4. "); equal times keep the rank of the first of them.
    QString CurrentRank() const { return m_rankText; }
    // The age group with the sex filter, and the pool's long text when one pool is set.
    QString Heading() const;
    // C/31 and the mask; C/246 and the clubs' codes; joined with ";  ".
    QString FilterText() const;

private:
    bool qualifies();

    int m_ageMode = AgeByMeetRule;
    bool m_onePerSwimmer = true;
    int m_minAge = 0;
    int m_maxAge = 99;
    QString m_maskText;
    core::TOxaMask m_mask;
    core::DateValue m_reference;
    core::TOxaIntegerSet m_listed;
    swim::SwimTime m_lastTime = -1;
    int m_count = 0;
    QString m_rankText;
    bool m_started = false;
};

} // namespace zirmel::results
