// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/basedataset.h"

#include <QList>

namespace zirmel::results {

// The filters shared by individual and relay results: meet, event number, one style or a list of
// styles, clubs and a date range; and the accessors of the rows of RESULTS and RELAYS alike.
class TTimesDataSet : public TBaseDataSet
{
public:
    explicit TTimesDataSet(db::TDmoClub &dm) : TBaseDataSet(dm) {}

    // Also clears meet, event number, clubs, styles and the date range.
    void Reset() override;
    void SetMeet(int meetId) { m_meet = meetId; }
    void SetEventNumber(int number) { m_eventNumber = number; }
    // One style id (0: none); clears the list.
    void SetStyle(int styleId);
    // A ",; " list of style ids; clears the single style.
    void SetStyleText(const QString &styleIds);
    // Clears both; an empty list, or one whose first element is -1, means every style.
    void SetStyles(const QList<int> &styleIds);
    // A ",; " list of club ids: the club a swimmer swam for at the meet (relays: the relay's club).
    void SetClubs(const QString &clubIds);
    // The rows swum from minDate to maxDate (both included); no range while maxDate is not set.
    // A maximum after 31 December 2099 is taken as that day.
    void SetDateRange(core::DateValue maxDate, core::DateValue minDate);

    int meet() const { return m_meet; }
    int style() const { return m_style; }
    QString styleList() const { return m_styles; }
    QString clubs() const { return m_clubs; }
    core::DateValue maxDate() const { return m_maxDate; }
    core::DateValue minDate() const { return m_minDate; }
    // The latest maximum date a range binds.
    static core::DateValue latestDate();

    // ---- the current row (RESULTS and RELAYS both have these columns)
    int EventRound() const;
    QString EventRoundText() const;
    swim::SwimTime EntryTime() const;
    // "NT" for 10 or less, else the time.
    QString EntryTimeText() const;
    // "S", "L", "Y" for 1 to 3, else empty.
    QString EntryTimePoolLetter() const;
    int Rank() const;
    // C/111 for the statuses 1 and 4, C/110 for 3, else "n." for a positive rank.
    QString RankText() const;

protected:
    // The conditions of the filters, in their order, with the values bound in params.
    QString filterFragment(int kind, db::TOxaParams &params) const;

private:
    int m_meet = 0;
    int m_eventNumber = 0;
    int m_style = 0;
    QString m_styles;
    QString m_clubs;
    core::DateValue m_maxDate;
    core::DateValue m_minDate;
};

} // namespace zirmel::results
