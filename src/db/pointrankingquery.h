// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "swim/pointrankinglist.h"

namespace zirmel::swim {
class ClubStyles;
}

namespace zirmel::db {

class TOxaADOConnection;

// The points ranking of the settings. For each chosen style the results with a real time in the
// date range, pool and clubs (the club the swimmer swam for at the meet) are read in ascending
// time; each is scored under its meet's point table (IPSYEAR) in the meet's pool and offered to
// every list of the ranking. Reading a style stops as soon as no slower result could enter any
// list under any point table the meets use. Cancelling ends with Error::Cancelled.
core::Result<swim::PointRanking> ReadPointRanking(TOxaADOConnection &connection, const swim::ClubStyles &styles,
                                                   const swim::PointRankingSettings &settings,
                                                   core::Progress &progress = core::noProgress());

} // namespace zirmel::db
