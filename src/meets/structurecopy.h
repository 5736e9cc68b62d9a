// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

namespace zirmel::db {
class TDmoClub;
class TOxaADOConnection;
} // namespace zirmel::db

namespace zirmel::meets {

// True when the meet has events or sessions (copying over them needs the user's yes, C/195).
core::Result<bool> MeetHasStructure(db::TOxaADOConnection &connection, int meetId);

// Replaces the sessions and events of the target meet by copies of the source meet's, each with
// a new key. The status line counts the rows (G/99 every 5) and is cleared at the end. One
// transaction. The number of rows copied.
core::Result<int> CopyMeetStructure(db::TOxaADOConnection &connection, int sourceMeetId, int targetMeetId);

// The same for the data module's current meet: its cached sessions and events are written and
// closed before and loaded again after. Nothing happens when the source is the current meet.
core::Result<int> CopyStructureIntoCurrentMeet(db::TDmoClub &dm, int sourceMeetId);

} // namespace zirmel::meets
