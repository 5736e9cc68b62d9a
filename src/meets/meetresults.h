// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "meets/relayentries.h"
#include "meets/resultedit.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class RecordNewChecker;
}

namespace zirmel::meets {

// Puts the days of a meet's results and relays into the meet's days; only rows whose day changes
// are written, and none when the meet has no first day. The number of rows changed.
core::Result<int> ClampMeetResultDates(db::TDmoClub &dm, int meetId);

// The quick edits of the meet result window: time, rank, round (and for results the status) of
// one row; the row is queued on checker when given.
core::Status UpdateResultRow(db::TDmoClub &dm, int resultId, swim::SwimTime time, int rank, int round, int status,
                             results::RecordNewChecker *checker);
core::Status UpdateRelayRow(db::TDmoClub &dm, int relayId, swim::SwimTime time, int rank, int round,
                            results::RecordNewChecker *checker);

// Legs 1-4 of a relay as the meet result window shows them: member 0 for an empty leg.
struct RelayLegEdit
{
    int memberId = 0;
    QString reaction;           // take-over time as stored
    bool existed = false;       // a RELAYSPOS row was there when read
};
using RelayLegs = std::array<RelayLegEdit, 4>;
core::Result<RelayLegs> ReadRelayLegs(db::TDmoClub &dm, int relayId);
// Writes legs with a member, deletes legs that existed and are now empty; a changed member sets
// the relay's AGETOTAL to 0 (its composition is computed again). Legs beyond 4 are not touched.
core::Status StoreRelayLegs(db::TDmoClub &dm, int relayId, const RelayLegs &before, const RelayLegs &legs);

// A relay result as the relay result window shows and stores it.
struct RelayResult
{
    int id = 0;                 // RELAYSID; 0 for a new relay
    int meetId = 0;
    int clubId = 0;
    int styleId = 0;
    int team = 1;
    swim::SwimTime time = 0;
    int rank = 0;
    int round = 0;
    int status = 0;
    core::DateValue date;
    int sex = 0;                // composition, read only
    int minAge = 0;
    int maxAge = 99;
    int ageTotal = 0;
    SplitList splits;
    QList<std::pair<int, int>> legs;                // leg number, MEMBERSID
    QList<QString> legReactions;                    // per entry of legs
    std::optional<QList<RecordEntry>> records;      // set: the record entries to store with the relay
};
core::Result<RelayResult> LoadRelayResult(db::TDmoClub &dm, int relayId);
// Stores relay, splits (the one at the full distance equal to the time), legs and the record
// entries (when set) in one transaction, computes the composition, refreshes the meet state and queues the relay on checker.
// Refused: an unknown meet (C/73), no club, no relay style. Returns RELAYSID.
core::Result<int> SaveRelayResult(db::TDmoClub &dm, const RelayResult &relay, results::RecordNewChecker *checker);
// The team composition of these swimmers, aged by the meet's rule; unknown members and ids not
// above 0 are left out (no swimmer: sex 255, ages 0 and 99). An unknown meet: C/73.
core::Result<TeamComposition> RelayLegComposition(db::TDmoClub &dm, int meetId, const QList<int> &memberIds);

} // namespace zirmel::meets
