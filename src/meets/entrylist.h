// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::meets {

// An individual entry of a meet (a RESULTS row of EVENTTYP 0).
struct EntryListRow
{
    int resultId = 0;
    int memberId = 0;
    QString name;
    int eventNumber = 0;
    int styleId = 0;
    swim::SwimTime entryTime = swim::NoTime;
    int entryTimePool = 0;
    bool hasTime = false;
};

// A relay entry of a meet with its swimmers by leg (0 for an empty leg).
struct RelayListRow
{
    int relayId = 0;
    int clubId = 0;
    int team = 0;
    int eventNumber = 0;
    int styleId = 0;
    int entrySex = 0;
    swim::SwimTime entryTime = swim::NoTime;
    int entryTimePool = 0;
    QList<int> swimmers;
};

// The individual entries of the meet (of one member when memberId > 0), by event and name.
core::Result<QList<EntryListRow>> MeetEntryList(db::TDmoClub &dm, int meetId, int memberId = 0);
// The relay entries of the meet, by event, club and team.
core::Result<QList<RelayListRow>> MeetRelayList(db::TDmoClub &dm, int meetId);

} // namespace zirmel::meets
