// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::meets {

class MeetEvents;

// One line of the limits list: a qualified event (or one without limits), or, with event 0, the
// line of a member who met no limit (text C/71).
struct LimitsLine
{
    int memberId = 0;
    QString memberName;
    int eventNumber = 0;            // 0: the member's "no limit met" line
    int styleId = 0;
    QString styleText;              // the style, or the C/71 text
    swim::SwimTime limitShort = swim::NoTime;    // LIMITMAX of pool 0
    swim::SwimTime limitLong = swim::NoTime;     // LIMITMAX of pool 1
    swim::SwimTime best = swim::NoTime;
    int bestPool = -1;              // 0 or 1, -1 without a best
    QString meetPlace;
    core::DateValue date;
    int percent = 0;
    bool limited = true;            // the event has a limit
    bool highlighted = false;       // p >= 100 or no limits
    bool qualified = false;
};

struct LimitsOptions
{
    bool withUnlimited = false;     // "Wettkämpfe ohne Limiten auch auflisten"
    bool onlyWithLimit = false;     // "Nur Schwimmer mit mindestens einer Limite drucken"
};

// The limits list of the meet for the members, in the given order: their events and bests of the
// qualifying period. One collector statement serves every member.
core::Result<QList<LimitsLine>> LimitsList(db::TDmoClub &dm, const MeetEvents &meet, const QList<int> &memberIds,
                                           const LimitsOptions &options, core::Progress &progress = core::noProgress());

// The members the list is for: those of the stored filter of that name, or without a name the
// active members, by name.
core::Result<QList<int>> LimitsListMembers(db::TDmoClub &dm, const QString &filterName);

} // namespace zirmel::meets
