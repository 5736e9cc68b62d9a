// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/oxaadodataset.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <utility>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::meets {

// Searches of the result browsers: 0 (or -1 for pool and sex) means "all".
struct ResultSearch
{
    int memberId = 0;       // relays: the relays this member swam in
    int meetId = 0;
    int styleId = 0;
    int pool = -1;          // only without a meet
    int sex = -1;           // relays only: 0 men, 1 women, 2 mixed
    bool timedOnly = true;  // individual results: only rows with a time (not the entries)
};

// Row counts from which loading asks first (individual, relay browser).
inline constexpr int ResultRowsAskFrom = 200;
inline constexpr int RelayRowsAskFrom = 500;

// The condition of the browser's search over RESULTS (only rows with a time) or RELAYS (every
// row) as program text; its values go into params.
QString ResultSearchCondition(const ResultSearch &search, db::TOxaParams &params);
QString RelaySearchCondition(const ResultSearch &search, db::TOxaParams &params);
// The number of rows the search finds.
core::Result<int> CountResults(db::TDmoClub &dm, const ResultSearch &search, bool relays);

// The sort orders of the browsers' column titles.
enum class ResultOrder { Name, Code, Style, Time, Rank, Date, Place };
// "NAME", "CODE", ...; false when the name is none of them.
bool ResultOrderFromName(const QString &name, ResultOrder *order);
QString ResultOrderName(ResultOrder order);

// One row of a browser with its splits (and, for relays, its swimmers by leg).
struct BrowseRow
{
    int id = 0;             // RESULTSID or RELAYSID
    int memberId = 0;       // individual
    QString name;           // the member's display name; relays: the club's name and team
    int birthYear = 0;      // individual; 0 without a birth date
    int clubId = 0;         // individual: the club swum for at the meet
    QString clubCode;
    int team = 0;           // relays
    int sex = 0;            // relays
    int meetId = 0;
    QString place;
    int styleId = 0;
    int eventNumber = 0;
    int round = 0;          // EVENTTYP
    int status = 0;         // RESULTTYP
    int rank = 0;
    swim::SwimTime time = 0;
    core::DateValue date;
    QString reaction;       // individual, as stored
    swim::SwimTime entryTime = 0;
    int ageTotal = 0;       // relays
    QList<std::pair<int, swim::SwimTime>> splits;    // distance, running time
    QList<std::pair<int, int>> swimmers;            // leg, MEMBERSID
};

core::Result<QList<BrowseRow>> ReadResults(db::TDmoClub &dm, const ResultSearch &search, bool relays, ResultOrder order);

// The orders of the meet result window, whose rows are of one meet: results by name (then style
// and round), year of birth (then style and time), style (then entry time), time or rank (both
// within the style); relays by team name, style, time, rank or the meet's place.
enum class MeetResultOrder { Name, Yob, Style, Time, Rank, Place };
// Sorts rows of ReadResults; rows that compare equal keep their order.
void SortMeetRows(QList<BrowseRow> &rows, bool relays, MeetResultOrder order);

} // namespace zirmel::meets
