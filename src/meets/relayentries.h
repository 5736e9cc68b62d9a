// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "meets/meetentries.h"
#include "meets/meetentrytime.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class TEResultInfo;
class TEResultStyleData;
}

namespace zirmel::meets {

// Sex and ages of a relay's swimmers.
struct TeamComposition
{
    static constexpr int NoSex = 255;
    int sex = NoSex;            // the first swimmer's sex, 2 when they differ, 255 without any
    int minAge = 0;             // youngest; 0 without swimmers
    int maxAge = 99;            // oldest; 99 without swimmers
    int ageTotal = 0;
    int swimmers = 0;
};

// A swimmer of a relay: sex (-1 unknown) and age for the meet.
struct RelaySwimmer
{
    int sex = -1;
    int age = 99;
};
TeamComposition ComposeTeam(const QList<RelaySwimmer> &swimmers);

// The individual style of leg n (1-based) of a relay style: the relay's distance and stroke,
// for medley relays backstroke, breaststroke, butterfly and then freestyle.
swim::StyleRecord RelayLegCodes(const swim::StyleRecord &relay, int leg);
// The STYLES id of these codes, 0 when the style is missing.
int FindLegStyle(db::TDmoClub &dm, const swim::StyleRecord &codes);
// The STYLES id of these codes; a missing style is added with an id of at least 101, outside the
// system's locked range.
core::Result<int> FindOrAddLegStyle(db::TDmoClub &dm, const swim::StyleRecord &codes);

// Whether a relay stands in a record list (RRECORDS rows).
core::Result<bool> IsRecordRelay(db::TDmoClub &dm, int relayId);
// Deletes a relay with its legs and splits; a record is refused (C/78).
core::Status DeleteRelay(db::TDmoClub &dm, int relayId);

// One leg of the relay entry window.
struct RelayLegRow
{
    int number = 0;             // 1..10
    bool enabled = false;
    int memberId = 0;
    QString name;
    int sex = -1;
    int age = 99;
    swim::StyleRecord legStyle; // id 0 while the style is missing from STYLES: Save adds it
    TMeetEntryTime entryTime;
    std::array<swim::SwimTime, 5> bests{};     // the swimmer's all-time bests of the leg style per pool
    bool stored = false;        // a RELAYSPOS row existed when the relay was loaded
};

// One relay entry (a RELAYS row and its legs) of a meet, edited in memory and written on Save.
class RelayEntry
{
public:
    RelayEntry(db::TDmoClub &dm, const MeetEvents &meet);
    ~RelayEntry();
    RelayEntry(const RelayEntry &) = delete;
    RelayEntry &operator=(const RelayEntry &) = delete;

    // A new relay of the club (team 1, no event yet).
    void New(int clubId);
    // Loads a relay of the meet. Refused: a record (C/231), a relay timed in an event of another
    // style (C/233), an unknown relay. A relay pointing to an event of another style without a
    // time loses its number; one without number gets the fitting event's.
    core::Status Load(int relayId);
    // "ACHTUNG! ..." when the relay already has a final time, else empty.
    QString warning() const { return m_warning; }

    int relayId() const { return m_relayId; }
    int clubId() const { return m_clubId; }
    void setClubId(int clubId) { m_clubId = clubId; }
    int teamNumber() const { return m_team; }
    void setTeamNumber(int team) { m_team = team; }
    int eventNumber() const { return m_eventNumber; }
    const swim::StyleRecord &style() const { return m_style; }
    // The relay events of the meet.
    const QList<TRelayEventInfo> &events() const { return m_events; }
    // Chooses an event: style, entry sex (the event's, unless mixed) and entry ages (the event's
    // range) follow; legs beyond the swimmer count are emptied. Unknown number: an Error.
    core::Status setEvent(int eventNumber);
    const TRelayEventInfo *event() const;
    int entrySex() const { return m_entrySex; }
    // Only a mixed event lets the entry sex be chosen; otherwise nothing changes.
    bool setEntrySex(int sex);
    int entryMinAge() const { return m_entryMinAge; }
    int entryMaxAge() const { return m_entryMaxAge; }
    // Kept inside the event's ages.
    void setEntryAges(int minAge, int maxAge);
    swim::TimeEditValue entryTime() const { return m_entryTime; }
    void setEntryTime(const swim::TimeEditValue &value) { m_entryTime = value; }

    QList<RelayLegRow> &legs() { return m_legs; }
    // Sets the swimmer of a leg (0 empties it): age, bests of the leg style and a proposed leg
    // time. Unknown member: an Error (C/16).
    core::Status setLegMember(int leg, int memberId);

    TeamComposition composition() const;
    // Whether the swimmers fit the event (always true without swimmers).
    bool fitsEvent() const;
    // OK: writes the missing leg styles, the legs (with the swimmers' clubs at the meet) and the
    // relay in one transaction.
    // When the swimmers do not fit the event and force is not set, nothing is written and the
    // Error carries C/232.
    core::Status Save(bool force);

private:
    void applyLegStyles();
    void forgetAddedStyles();

    db::TDmoClub &m_dm;
    const MeetEvents &m_meet;
    QList<TRelayEventInfo> m_events;
    std::unique_ptr<results::TEResultInfo> m_bests;
    int m_relayId = 0;
    int m_clubId = 0;
    int m_team = 1;
    int m_eventNumber = 0;
    swim::StyleRecord m_style;
    int m_entrySex = 2;
    int m_entryMinAge = 0;
    int m_entryMaxAge = 99;
    swim::TimeEditValue m_entryTime;
    QString m_warning;
    QList<RelayLegRow> m_legs;
};

} // namespace zirmel::meets
