// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

namespace zirmel::db {
class DataSet;
}

// The rules of a meet's sessions on the data module's cached sessions and events.
namespace zirmel::meets {

// The number of a new session: one above the highest, 1 for the first.
int NextSessionNumber(const db::DataSet &sessions);

// The day within the meet's days nearest to day (a last day before the first counts as the
// first). A day that is not set becomes the first day.
core::DateValue ClampToMeetDays(core::DateValue day, core::DateValue firstDay, core::DateValue lastDay);
bool WithinMeetDays(core::DateValue day, core::DateValue firstDay, core::DateValue lastDay);

// Puts every session's day into the meet's days (each changed session is posted). The number
// of sessions changed.
core::Result<int> ClampSessionDays(db::DataSet &sessions, core::DateValue firstDay, core::DateValue lastDay);

// Events whose session number names no session get session 0 (posted in the cached events).
// The number of events changed.
core::Result<int> ClearMissingSessions(db::DataSet &events, const db::DataSet &sessions);

} // namespace zirmel::meets
