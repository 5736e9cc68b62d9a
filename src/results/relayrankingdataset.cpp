// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/relayrankingdataset.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

namespace zirmel::results {

// The ranking depends on rows arriving fastest first, because NextQualifying starts a new rank
// only when the time changes.
TRelayRankingDataSet::TRelayRankingDataSet(db::TDmoClub &dm) : TRelayDataSet(dm)
{
    SetOrder(QStringLiteral("TOTALTIME"));
}

void TRelayRankingDataSet::Reset()
{
    TRelayDataSet::Reset();
    // The order is set again after the base Reset, so a ranking that was reset still walks its
    // rows in time order.
    SetOrder(QStringLiteral("TOTALTIME"));
    m_ageMode = EachByBirthYear;
    m_minAge = 0;
    m_maxAge = 99;
    m_maskText.clear();
    m_mask = core::TOxaMask();
    m_maskMode = AnySwimmer;
    m_reference = core::DateValue();
}

void TRelayRankingDataSet::SetRankingPeriod(int ageMode, core::DateValue maxDate, core::DateValue minDate)
{
    m_ageMode = ageMode;
    SetDateRange(maxDate, minDate);
    // The reference is read back after SetDateRange, so it is the clamped maximum. For example, a
    // maxDate in 2150 gives a reference of 31 December 2099.
    m_reference = TTimesDataSet::maxDate();
}

void TRelayRankingDataSet::SetAgeWindow(int minAge, int maxAge)
{
    m_minAge = minAge;
    m_maxAge = maxAge;
}

void TRelayRankingDataSet::SetGroupMask(const QString &mask, int maskMode)
{
    m_maskText = mask.trimmed();
    m_mask = core::TOxaMask(m_maskText);
    m_maskMode = maskMode;
}

core::Status TRelayRankingDataSet::OpenRanking()
{
    // Clears the rank state so a reopened ranking counts from the start again. m_lastTime is -1 so
    // that the first qualifying row takes a rank number.
    m_lastTime = -1;
    m_count = 0;
    m_rankText.clear();
    m_started = false;
    return Open(KindTimes);
}

bool TRelayRankingDataSet::agesPass()
{
    // Only the exact window 0-999 skips the test. The default after Reset is 0-99, which still
    // tests every row.
    if (m_minAge == 0 && m_maxAge == 999)
        return true;
    auto inWindow = [this](int age) { return age >= m_minAge && age <= m_maxAge; };
    switch (m_ageMode) {
    case SumByBirthYear:
        // The sum modes compare the total of all legs with the window. For example, swimmers aged
        // 30, 31, 40 and 42 sum to 143, which passes a window of 120-159.
        return inWindow(AgeSum(false, m_reference));
    case SumByMeetRule:
        return inWindow(AgeSum(true));
    default:
        // The per-swimmer modes reject the relay at the first leg outside the window. A leg
        // without a birth date counts as 99, so it fails any window that ends below 99.
        for (int n = 1; n <= SwimmerCount(); ++n)
            if (!inWindow(m_ageMode == EachByMeetRule ? LegAge(n) : LegAgeByBirthYear(n, m_reference)))
                return false;
        return true;
    }
}

bool TRelayRankingDataSet::maskPasses()
{
    // An empty mask admits every relay.
    if (m_maskText.isEmpty())
        return true;
    const int legs = SwimmerCount();
    for (int n = 1; n <= legs; ++n) {
        const bool match = m_mask.match(Swimmer(n).groups);
        // EverySwimmer rejects the relay at the first leg whose groups don't match. AnySwimmer
        // accepts it at the first leg whose groups do.
        if (m_maskMode == EverySwimmer && !match)
            return false;
        if (m_maskMode != EverySwimmer && match)
            return true;
    }
    // Reached when the loop found no reason to stop early. EverySwimmer passes only if there was
    // at least one leg. AnySwimmer found no match, so it fails. A relay with no legs fails in both
    // modes.
    return m_maskMode == EverySwimmer && legs > 0;
}

bool TRelayRankingDataSet::NextQualifying()
{
    // A ranking that was never opened reports the end at once.
    if (!isOpen())
        return true;
    // The first call stays on the row Open left current. Later calls first step past the row
    // returned before.
    if (m_started)
        next();
    m_started = true;
    for (; !eof(); next()) {
        if (!agesPass() || !maskPasses())
            continue;
        // Count numbers every qualifying row, so tied times share the rank of the first of them
        // and the next time skips ahead. For example, times 60.0, 60.0 and 61.0 give "1. ", "1. "
        // and "3. ".
        ++m_count;
        const swim::SwimTime time = Time();
        if (time != m_lastTime) {
            m_rankText = QString::number(m_count) + QStringLiteral(". ");
            m_lastTime = time;
        }
        return false;
    }
    return true;
}

QString TRelayRankingDataSet::Heading() const
{
    // Any sex filter outside 0..2 is passed on as -1.
    const int sex = sexFilter() >= 0 && sexFilter() <= 2 ? sexFilter() : -1;
    QString text = swim::AgeGroupText(m_minAge, m_maxAge, false, sex, -1);
    if (pool() >= 0)
        text += QStringLiteral(", ") + swim::PoolLongText(pool());
    return text;
}

QString TRelayRankingDataSet::FilterText() const
{
    QString mask;
    if (!m_maskText.isEmpty())
        mask = core::GetText(core::text::GroupsLabel) + m_maskText + QStringLiteral(" (") + core::GetText(core::text::RelaySwimmerRules, m_maskMode + 1)
               + u')';
    QString clubText;
    if (!clubs().isEmpty())
        clubText = core::GetText(core::text::ClubsLabel) + m_dm.ClubCodes(clubs());
    // With both parts present they are joined by a semicolon and two blanks. With one part empty,
    // the other stands alone.
    if (!mask.isEmpty() && !clubText.isEmpty())
        return mask + QStringLiteral(";  ") + clubText;
    return mask + clubText;
}

} // namespace zirmel::results
