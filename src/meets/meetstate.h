// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

namespace zirmel::db {
class TDmoClub;
class TOxaADOConnection;
} // namespace zirmel::db

namespace zirmel::meets {

// The state of a meet from what the database holds for it (swim::MeetStateOf): results or
// relays, the largest of their times, events.
core::Result<int> ComputeMeetState(db::TOxaADOConnection &connection, int meetId);

// Computes the state and stores it. meetId 0 is the current meet, whose row of TblMeets is
// edited and posted so that the lists show the new mark; another id is written by key (and
// the meet tables re-read when the row is among them). Returns the state.
core::Result<int> RefreshMeetState(db::TDmoClub &dm, int meetId = 0);

// What a function needs of the current meet.
enum class MeetKind { Any, Ordinary, Team };
// Fails when there is no current meet (an error without a message), when an ordinary meet is
// needed and it is a team meet (C/191), or a team meet is needed and it is an ordinary one
// (C/187).
core::Status CheckMeetType(db::TDmoClub &dm, MeetKind needed);

// The age of a swimmer with this birth date at the current meet, under its age date and age
// calculation; 99 when there is no current meet or no birth date.
int AgeAtCurrentMeet(db::TDmoClub &dm, core::DateValue birthDate);

} // namespace zirmel::meets
