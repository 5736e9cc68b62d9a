// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/infos.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <array>

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class TEResultInfo;
}

namespace zirmel::meets {

// What entering swimmers needs of a meet.
struct EntryMeet
{
    int id = 0;
    QString name;
    QString place;
    int pool = 0;                       // pool code of the meet
    core::DateValue minDate;
    core::DateValue maxDate;
    core::DateValue entryTimeDate;      // ETIMEDATE: start of the entry-time period (0: all results)
    int entryTimeCorrection = 100;      // ETIMECORRECTION, 100 = none
    core::DateValue limitMinDate;
    core::DateValue limitMaxDate;
    int limitCorrection = 100;          // LIMITCORRECTION, 100 = none
    int ageCalcType = 0;
    core::DateValue ageDate;

    int ageOf(core::DateValue birthDate) const;
};

// One row of EVENTS.
struct EntryEventRow
{
    int eventId = 0;
    int session = 0;
    int number = 0;
    int eventType = 0;
    swim::StyleRecord style;
    int sex = 2;
    int minAge = 0;
    int maxAge = 99;
    int ageCalcType = 0;
    double fee = 0.0;
    std::array<swim::SwimTime, 5> limitMax{};
    std::array<swim::SwimTime, 5> limitMin{};
};

// A relay event a relay may be entered in.
struct TRelayEventInfo
{
    int eventNumber = 0;
    swim::StyleRecord style;
    int sex = 2;
    int minAge = 0;
    int maxAge = 99;
    int ageCalcType = 0;                // 0 per swimmer, 1 sum of ages
};

// The periods of the individual entry window, in the order the collector gets them.
enum EntryPeriod { PeriodAllTime = 0, PeriodEntry = 1, PeriodQualifying = 2 };

// A meet and its events, read once; every question of the entry work is answered from memory.
class MeetEvents
{
public:
    // Unknown meet: an Error naming it (C/73).
    static core::Result<MeetEvents> Load(db::TDmoClub &dm, int meetId);

    const EntryMeet &meet() const { return m_meet; }
    // In the meet's event order (session, number).
    const QList<EntryEventRow> &rows() const { return m_rows; }

    // The events of EVENTTYP 0 with an individual style that admit the sex and age, rows of the
    // same number and style merged into one summary; in event order.
    QList<db::TEventInfo> EventsForMember(int sex, int age) const;
    // The number of the event an entry belongs to: the current number when its first event fits,
    // else the first fitting event's, else 0. An event fits when its style is the entry's, its
    // ages enclose both ages and its sex admits the entry's.
    int AssignEventNumber(int currentNumber, int styleId, int age1, int age2, int sex) const;
    // The relay events (EVENTTYP 0, relay style), one per number and style, in event order.
    QList<TRelayEventInfo> RelayEvents() const;
    // The first event row with this number (nullptr when there is none).
    const EntryEventRow *eventRow(int number) const;

    // Adds the three periods of the individual entry window to a collector: all time before the
    // meet, the entry-time period and the qualifying period.
    void AddEntryPeriods(results::TEResultInfo &info) const;

private:
    EntryMeet m_meet;
    QList<EntryEventRow> m_rows;
};

// Merges one event row into a summary, as db::MergeEventRow does for a dataset row.
void MergeEventRow(db::TEventInfo &info, const EntryEventRow &row);

} // namespace zirmel::meets
