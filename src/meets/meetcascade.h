// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

namespace zirmel::db {
class TDmoClub;
class TOxaADOConnection;
} // namespace zirmel::db

// What deleting, renumbering and retyping a meet does to the rows that belong to it. Each
// operation runs in one transaction: a failure leaves the database as it was.
namespace zirmel::meets {

// True when a result or a relay of the meet stands in a record list.
core::Result<bool> MeetHoldsRecords(db::TOxaADOConnection &connection, int meetId);

// Deletes the meet with its sessions, events, results (splits, team places), relays (splits,
// swimmers), teams (places), duties and club-at-meet rows. Refused with C/256 while the meet
// holds records. Works on the database alone; see DeleteMeet for the data module's datasets.
core::Status DeleteMeetRows(db::TOxaADOConnection &connection, int meetId);

// Writes and closes the data module's cached datasets that may hold rows of a meet (sessions,
// events, results, relays and their children, teams), so that none writes old rows back later.
core::Status CloseMeetDatasets(db::TDmoClub &dm);

// DeleteMeetRows for a meet of the data module: its cached datasets are closed first, the row
// leaves TblMeets through the dataset when it is the current one (the cursor moves on), and
// both meet tables are re-read.
core::Status DeleteMeet(db::TDmoClub &dm, int meetId);

// Carries a meet's new number into every table that refers to it (sessions, events, results,
// relays, teams, duties, club-at-meet rows) and into the meet lists of the member filters. The
// MEETS row itself is left to the caller. The key counter is raised to the new number so that
// it never hands that number out again. Fails when the new number is in use (C/54).
core::Status RenumberMeetReferences(db::TOxaADOConnection &connection, int oldId, int newId);

// What changing a meet's type would replace.
struct TypeChangeImpact
{
    int events = 0;
    int sessions = 0;
    int relays = 0;         // relays that would be deleted
    int teams = 0;
    int keptRelays = 0;     // relays that stand in a record list: they stay
    bool needsQuestion() const { return events > 0 || relays > 0 || teams > 0; }
};
core::Result<TypeChangeImpact> TypeChangeImpactOf(db::TOxaADOConnection &connection, int meetId);

// Deletes the meet's teams (with their places) and its relays (with splits and swimmers),
// keeping every relay that stands in a record list. The number of relays deleted.
core::Result<int> DeleteRelaysAndTeams(db::TOxaADOConnection &connection, int meetId);

} // namespace zirmel::meets
