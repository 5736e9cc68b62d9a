// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "db/oxaadodataset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace zirmel::db {

class TDmoClub;
class TOxaADOConnection;

// The number of rows of every table of the structure, in the structure's order.
core::Result<QList<std::pair<QString, int>>> CountTableRows(TOxaADOConnection &connection);

// What a reorganisation changed, for the user and the command line.
struct ReorgReport
{
    int membersChanged = 0;         // group lists, clubs, roles, birthday numbers or keys mended
    int groupsCounted = 0;
    int meetsChanged = 0;
    int rowsWithoutKeyDeleted = 0;  // rows with a missing key part
    int orphansDeleted = 0;         // rows that refer to a row that no longer exists
    int membersAtMeetsAdded = 0;
    int eventDatesMended = 0;
    int relayAgesComputed = 0;
    int countersSet = 0;
    QStringList details;            // one line per table and kind of change
    QString message;                // G/77
};

// The maintenance runs of the data module: relay ages, the event dates check, completing the
// clubs of members at meets, the reorganisation and deleting all data. Each run is one
// transaction: a failure or a cancel leaves the database as it was.
class Maintenance
{
public:
    explicit Maintenance(TDmoClub &module) : m_module(module) {}

    // Relays without an age total (and with a time) get sex, youngest, oldest age and age total
    // from their swimmers; condition (program text, values in params) narrows the relays.
    core::Result<int> RelayAges(const QString &condition = QString(), const TOxaParams &params = {},
                                core::Progress &progress = core::noProgress());
    // Dates of results and relays outside their meet's days are put into them (meetId -1: all).
    core::Result<int> EventDatesCheck(int meetId, core::Progress &progress = core::noProgress());
    // Every member with results or relay legs at a meet gets a MEMBERSMEETS row there.
    core::Result<int> CompleteMembersMeets(core::Progress &progress = core::noProgress());
    // The whole reorganisation, ending with compacting the file (the module is closed and
    // opened again for that).
    core::Result<ReorgReport> Reorganise(core::Progress &progress = core::noProgress());
    // Empties every table of club data, the counters and the child tables (styles stay).
    core::Status DeleteAllData();

private:
    core::Result<int> relayAges(const QString &condition, const TOxaParams &params, core::Progress &progress);
    core::Result<int> eventDates(int meetId, core::Progress &progress);
    core::Result<int> completeMembersMeets(core::Progress &progress);
    core::Status repairMembers(ReorgReport &report, core::Progress &progress);
    core::Status repairMeets(ReorgReport &report, core::Progress &progress);
    core::Status deleteBrokenRows(ReorgReport &report);
    core::Status setCounters(ReorgReport &report);

    TDmoClub &m_module;
};

} // namespace zirmel::db
