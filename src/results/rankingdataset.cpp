// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/rankingdataset.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

namespace zirmel::results {

namespace {

// Total time then event date makes the rows arrive fastest first, with the earlier swim ahead
// among equal times. NextQualifying's rank counting and the one-per-swimmer rule rely on this: a
// swimmer's first row is the best one.
const QString defaultOrder = QStringLiteral("TOTALTIME,EVENTDATE");

} // namespace

TRankingDataSet::TRankingDataSet(db::TDmoClub &dm) : TResultDataSet(dm)
{
    SetOrder(defaultOrder);
}

void TRankingDataSet::Reset()
{
    // The base reset runs first. Then the order and every ranking setting go back to their
    // defaults, so a reused dataset keeps no mask, window or reference date of an earlier list.
    TResultDataSet::Reset();
    SetOrder(defaultOrder);
    m_ageMode = AgeByMeetRule;
    m_onePerSwimmer = true;
    m_minAge = 0;
    m_maxAge = 99;
    m_maskText.clear();
    m_mask = core::TOxaMask();
    m_reference = core::DateValue();
}

void TRankingDataSet::SetRankingPeriod(int ageMode, bool onePerSwimmer, core::DateValue maxDate, core::DateValue minDate)
{
    m_ageMode = ageMode;
    m_onePerSwimmer = onePerSwimmer;
    SetDateRange(maxDate, minDate);
    // The reference date is read back after SetDateRange, so age by birth year uses the range end
    // the dataset holds.
    m_reference = TTimesDataSet::maxDate();
}

void TRankingDataSet::SetAgeWindow(int minAge, int maxAge)
{
    m_minAge = minAge;
    m_maxAge = maxAge;
}

void TRankingDataSet::SetGroupMask(const QString &mask)
{
    // The trimmed text decides both whether a mask is active and what FilterText shows; a mask of
    // only blanks counts as no mask.
    m_maskText = mask.trimmed();
    m_mask = core::TOxaMask(m_maskText);
}

core::Status TRankingDataSet::OpenRanking(bool withMember)
{
    // Every counter of the list starts over. m_lastTime -1 matches no real time, so the first
    // qualifying row gets rank 1. Member columns are forced on while a mask is set, because
    // qualifies reads Groups().
    m_listed.clear();
    m_lastTime = -1;
    m_count = 0;
    m_rankText.clear();
    m_started = false;
    return Open(KindTimes, withMember || !m_maskText.isEmpty());
}

int TRankingDataSet::Age() const
{
    return m_ageMode == AgeByMeetRule ? AgeForMeet() : AgeByBirthYear(m_reference);
}

bool TRankingDataSet::qualifies()
{
    const int member = MemberId();
    // With the time order this keeps only a swimmer's fastest row.
    if (m_onePerSwimmer && m_listed.contains(member))
        return false;
    const int age = Age();
    if (age < m_minAge || age > m_maxAge)
        return false;
    if (!m_maskText.isEmpty() && !m_mask.match(Groups()))
        return false;
    return true;
}

bool TRankingDataSet::NextQualifying()
{
    // A closed dataset reports the end at once.
    if (!isOpen())
        return true;
    // The first call tests the row the open left the cursor on; later calls first step off the row
    // returned last.
    if (m_started)
        next();
    m_started = true;
    for (; !eof(); next()) {
        if (!qualifies())
            continue;
        m_listed.add(MemberId());
        ++m_count;
        const swim::SwimTime time = Time();
        // The rank text changes only on a new time. Times 50.1, 50.3, 50.3 and 51.0 give counts 1
        // to 4 and ranks 1., 2., 2., 4.
        if (time != m_lastTime) {
            m_rankText = QString::number(m_count) + QStringLiteral(". ");
            m_lastTime = time;
        }
        return false;
    }
    return true;
}

QString TRankingDataSet::Heading() const
{
    // Only a men or women filter reaches the heading; any other sex value shows as mixed.
    const int sex = sexFilter() == swim::Men || sexFilter() == swim::Women ? sexFilter() : int(swim::Mixed);
    QString text = swim::AgeGroupText(m_minAge, m_maxAge, false, sex, swim::Mixed);
    if (pool() >= 0)
        text += QStringLiteral(", ") + swim::PoolLongText(pool());
    return text;
}

QString TRankingDataSet::FilterText() const
{
    QString mask;
    if (!m_maskText.isEmpty())
        mask = core::GetText(core::text::GroupsLabel) + m_maskText;
    QString clubText;
    if (!clubs().isEmpty())
        clubText = core::GetText(core::text::ClubsLabel) + m_dm.ClubCodes(clubs());
    // The separator is used only when both parts are present; otherwise the one that is set, or an
    // empty text, is returned.
    if (!mask.isEmpty() && !clubText.isEmpty())
        return mask + QStringLiteral(";  ") + clubText;
    return mask + clubText;
}

} // namespace zirmel::results
