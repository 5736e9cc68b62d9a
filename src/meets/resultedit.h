// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class RecordNewChecker;
}

namespace zirmel::meets {

// Splits of a result: (distance in metres, running time), in any order.
using SplitList = QList<std::pair<int, swim::SwimTime>>;

// The split at the full distance always equals the total time. SplitFromTotal sets (or appends)
// the split at fullDistance to the total; TotalFromSplit returns the time of that split, or the
// total unchanged when there is none.
void SplitFromTotal(SplitList &splits, int fullDistance, swim::SwimTime total);
swim::SwimTime TotalFromSplit(const SplitList &splits, int fullDistance, swim::SwimTime total);

// The record lists as the result windows' page "Rekorde" shows them: every list, ticked where the
// result (relay) stands in it, with the entry's approval date and comment.
struct RecordEntry
{
    int listId = 0;
    QString listName;
    bool checked = false;
    core::DateValue approved;   // a newly ticked list: today
    QString comment;
};
core::Result<QList<RecordEntry>> ReadRecordEntries(db::TDmoClub &dm, int id, bool relay);
// Whether the club keeps any record list: the result windows show their page "Rekorde" only then.
bool HasRecordLists(db::TDmoClub &dm);
// Ticked lists keep (or get) an entry with this result, unticked ones lose it.
core::Status StoreRecordEntries(db::TDmoClub &dm, int id, bool relay, const QList<RecordEntry> &entries);

// An individual result as the single-result window shows and stores it.
struct NewResult
{
    int id = 0;                 // RESULTSID; 0 for a new result
    int meetId = 0;
    int memberId = 0;
    int styleId = 0;
    swim::SwimTime time = 0;    // 0: the time comes from the split at the full distance
    int round = 0;              // EVENTTYP
    int status = 0;             // RESULTTYP
    int rank = 0;
    core::DateValue date;       // put into the meet's days
    QString reaction;           // stored text, "+065"
    SplitList splits;
    int clubId = 0;             // the club swum for; it applies to every result of the swimmer at the meet; 0 keeps it
    std::optional<QList<RecordEntry>> records;  // set: the record entries to store with the result
};

// Stores the result (a new one, or over the row of its id), its splits (replacing the old ones)
// and the club at the meet in one transaction, refreshes the state of its meet (and of the meet it
// came from) and queues the result on checker (when given). Refused: an unknown member (C/16),
// meet (C/73) or a style that is not an individual style. Returns RESULTSID.
core::Result<int> SaveResult(db::TDmoClub &dm, const NewResult &result, results::RecordNewChecker *checker);
// Reads a result with its splits and the club swum for; an unknown id is an Error of kind NotFound.
core::Result<NewResult> LoadResult(db::TDmoClub &dm, int resultId);

// Whether a result (relay) stands in any record list.
core::Result<bool> ResultInRecordList(db::TDmoClub &dm, int resultId, bool relay);
// Deletes a result (relay) with its splits, team places (legs) and, with removeRecordEntries, its
// record-list entries, in one transaction, and refreshes the meet state. A row in a record list
// without removeRecordEntries is refused with C/78; an unknown id is an Error of kind NotFound.
core::Status DeleteResultRow(db::TDmoClub &dm, int id, bool relay, bool removeRecordEntries);

} // namespace zirmel::meets
