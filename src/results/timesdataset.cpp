// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/timesdataset.h"

#include "core/oxacontainers.h"
#include "db/schema.h"
#include "swim/swimcodes.h"

#include <QDate>

namespace zirmel::results {

void TTimesDataSet::Reset()
{
    TBaseDataSet::Reset();
    m_meet = 0;
    m_eventNumber = 0;
    m_style = 0;
    m_styles.clear();
    m_clubs.clear();
    m_maxDate = core::DateValue();
    m_minDate = core::DateValue();
}

void TTimesDataSet::SetStyle(int styleId)
{
    // The single style and the list exclude each other: setting one clears the other, and
    // filterFragment prefers the single style anyway.
    m_style = styleId;
    m_styles.clear();
}

void TTimesDataSet::SetStyleText(const QString &styleIds)
{
    m_styles = integerList(styleIds);
    m_style = 0;
}

void TTimesDataSet::SetStyles(const QList<int> &styleIds)
{
    m_style = 0;
    m_styles.clear();
    // A first element of -1 means every style, so no style condition is added.
    if (styleIds.isEmpty() || styleIds.first() == -1)
        return;
    core::TOxaIntegerSet set;
    for (int id : styleIds)
        set.add(id);
    // The ids pass through an integer set and come back as its text, which goes into the
    // statement's "in" list.
    m_styles = set.toText();
}

void TTimesDataSet::SetClubs(const QString &clubIds)
{
    m_clubs = integerList(clubIds);
}

core::DateValue TTimesDataSet::latestDate()
{
    return core::DateValue::fromDate(QDate(2099, 12, 31));
}

void TTimesDataSet::SetDateRange(core::DateValue maxDate, core::DateValue minDate)
{
    // The maximum is clamped. For example, a maxDate in 2150 is stored as 31 December 2099, while
    // an earlier date is kept as it is.
    m_maxDate = latestDate() < maxDate ? latestDate() : maxDate;
    m_minDate = minDate;
}

QString TTimesDataSet::filterFragment(int kind, db::TOxaParams &params) const
{
    QString f;
    // The range is applied only when the maximum is set. Both bounds are then bound as day
    // numbers.
    if (m_maxDate.isSet()) {
        f += QStringLiteral(" and R.EVENTDATE <= :PMAXDATE and R.EVENTDATE >= :PMINDATE");
        params.append({QStringLiteral("PMAXDATE"), m_maxDate.days()});
        params.append({QStringLiteral("PMINDATE"), m_minDate.days()});
    }
    if (m_meet != 0) {
        f += QStringLiteral(" and R.MEETSID = :PMEET");
        params.append({QStringLiteral("PMEET"), m_meet});
    }
    // A single style wins over the list. The list goes in as text, not as a bound value.
    if (m_style != 0) {
        f += QStringLiteral(" and R.STYLESID = :PSTYLE");
        params.append({QStringLiteral("PSTYLE"), m_style});
    } else if (!m_styles.isEmpty()) {
        f += QStringLiteral(" and R.STYLESID in (%1)").arg(m_styles);
    }
    f += poolFragment(params);
    // Heats and entries keep only rows of round type 0. With an event number set, only that event
    // is kept. Without one, entries need a positive event number, while heats take any.
    if (kind == KindHeats || kind == KindEntered) {
        f += QStringLiteral(" and R.EVENTTYP = 0");
        if (m_eventNumber != 0) {
            f += QStringLiteral(" and R.EVENTNUMB = :PEVENTNUMB");
            params.append({QStringLiteral("PEVENTNUMB"), m_eventNumber});
        } else if (kind == KindEntered) {
            f += QStringLiteral(" and R.EVENTNUMB > 0");
        }
    } else if (kind == KindTimes) {
        // Times lists keep only rows whose total time RealTimeCondition accepts. Other kinds add
        // no time condition.
        f += QStringLiteral(" and ") + db::RealTimeCondition(QStringLiteral("R.TOTALTIME"));
    }
    return f;
}

int TTimesDataSet::EventRound() const
{
    return colInt(ColEventTyp);
}

QString TTimesDataSet::EventRoundText() const
{
    return swim::EventRoundName(EventRound());
}

swim::SwimTime TTimesDataSet::EntryTime() const
{
    return colInt(ColEntryTime);
}

QString TTimesDataSet::EntryTimeText() const
{
    return swim::FormatEntryTime(EntryTime(), true);
}

QString TTimesDataSet::EntryTimePoolLetter() const
{
    return swim::EntryTimePoolLetter(colInt(ColEntryTimePool));
}

int TTimesDataSet::Rank() const
{
    return colInt(ColRank);
}

QString TTimesDataSet::RankText() const
{
    return swim::RankText(colInt(ColResultTyp), Rank());
}

} // namespace zirmel::results
