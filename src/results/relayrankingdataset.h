// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxamask.h"
#include "results/relaydataset.h"

namespace zirmel::results {

// The best list of relays: rows in time order that pass the age test (every swimmer, or the sum
// of the swimmers' ages) and the group mask; equal times share a rank. A club may stand with
// several teams.
class TRelayRankingDataSet : public TRelayDataSet
{
public:
    enum AgeMode {
        EachByBirthYear = 0,    // every swimmer, age by birth year
        EachByMeetRule = 1,     // every swimmer, the meet's rule
        SumByBirthYear = 2,     // the sum of the ages by birth year
        SumByMeetRule = 3,      // the sum of the ages by the meet's rule
    };
    enum MaskMode { AnySwimmer = 0, EverySwimmer = 1 };

    explicit TRelayRankingDataSet(db::TDmoClub &dm);

    // Also drops the mask and restores mode 0, window 0-99 and mask mode 0.
    void Reset() override;
    // maxDate is also the reference date of the ages by birth year.
    void SetRankingPeriod(int ageMode, core::DateValue maxDate, core::DateValue minDate);
    // Inclusive; the window 0-999 switches the age test off.
    void SetAgeWindow(int minAge, int maxAge);
    void SetGroupMask(const QString &mask, int maskMode);

    core::Status OpenRanking();
    // Returns true at the end, false when it stands on the next qualifying row.
    bool NextQualifying();

    int Count() const { return m_count; }
    QString CurrentRank() const { return m_rankText; }
    QString Heading() const;
    QString FilterText() const;

private:
    bool agesPass();
    bool maskPasses();

    int m_ageMode = EachByBirthYear;
    int m_minAge = 0;
    int m_maxAge = 99;
    QString m_maskText;
    core::TOxaMask m_mask;
    int m_maskMode = AnySwimmer;
    core::DateValue m_reference;
    swim::SwimTime m_lastTime = -1;
    int m_count = 0;
    QString m_rankText;
    bool m_started = false;
};

} // namespace zirmel::results
