// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::meets {

class MeetEvents;

// An entry that fits no event of its meet.
struct InvalidEntry
{
    enum Kind { Individual, Relay };
    Kind kind = Individual;
    int id = 0;                 // RESULTSID or RELAYSID
    QString text;               // the line of the list
};

// What the check of a meet's entries found.
struct EntryCheckResult
{
    int individual = 0;         // valid individual entries
    int relays = 0;             // valid relay entries
    int renumbered = 0;         // entries whose event number was changed
    QList<InvalidEntry> invalid;
    QString summary;            // "Meldungen: 12 Einzelstarts, 3 Staffelstarts"
    QString listLabel;          // "Ungültige Meldungen: 2", or "-" text when none

    QStringList lines() const;
};

// Gives every entry (EVENTTYP 0 rows of RESULTS and RELAYS) of the meet the event number that
// fits it now and lists those that fit none. One transaction: a failure or a cancel changes
// nothing.
core::Result<EntryCheckResult> CheckEntries(db::TDmoClub &dm, const MeetEvents &meet,
                                            core::Progress &progress = core::noProgress());

} // namespace zirmel::meets
