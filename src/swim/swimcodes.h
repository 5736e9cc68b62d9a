// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/swimtime.h"

#include <QList>
#include <QString>
#include <QStringList>

// The swimming vocabulary as the club database stores it: small integer codes for distances,
// relay factors, strokes, pools, sexes, rounds, result statuses, meet types and states. Texts
// come from the swim terms of the current language; an unknown code gives the empty text.
namespace zirmel::swim {

// --- Distance (STYLES.DISTANCE) ---
inline constexpr int DistanceCodeCount = 18;
// Metres of a distance code 0..17 (25, 50, 100, ... 500, 1650, 33, 66, 133); -1 when unknown.
int DistanceMetres(int distanceCode);
// The code of a number of metres; -1 when there is none.
int DistanceCode(int metres);
// "100m"; empty for an unknown code.
QString DistanceText(int distanceCode);

// --- Relay factor (STYLES.RELAYCOUNT): 0 individual, else a relay ---
inline constexpr int RelayCodeCount = 8;
// Swimmers of a relay code (1, 4, 5, 8, 10, 2, 3, 6); -1 when unknown.
int RelaySwimmers(int relayCode);
// The code of a number of swimmers; -1 when there is none.
int RelayCode(int swimmers);
// "Einzel", "4 x", ... from the swim terms.
QString RelayName(int relayCode);

// --- Stroke (STYLES.STROKE) ---
enum Stroke {
    Freestyle = 0,
    Butterfly = 1,
    Backstroke = 2,
    Breaststroke = 3,
    Medley = 4,
    Kick = 5,
    FreeNamed = 6,  // the style's NAME is its display
};
inline constexpr int StrokeCodeCount = 7;
// Stroke name; relays use the relay list of the swim terms (same German default).
QString StrokeName(int stroke, bool relay = false);
QString StrokeShortName(int stroke);
// Place of a stroke in lists: freestyle, backstroke, breaststroke, butterfly, medley, kick,
// free-named. -1 when unknown.
int StrokeListingRank(int stroke);
// The stroke of an abbreviation from imports and list definitions ("FR", "ba", "IM", "Rü");
// -1 when none matches.
int StrokeFromAbbreviation(const QString &abbreviation);

// --- Pool (MEETS.POOL); the entry-time pool is this code plus one ---
enum Pool {
    Pool25m = 0,
    Pool50m = 1,
    Pool25y = 2,
    Pool33m = 3,
    Pool16m = 4,
};
inline constexpr int PoolCodeCount = 5;
// The course a pool is scored in.
enum class Course { Short = 0, Long = 1, ShortYards = 2 };
Course PoolCourse(int pool);
// "25m", "50m", "25y", "33m", "16m".
QString PoolShortText(int pool);
// "25m-Bahn" ... from the swim terms; empty for 16 m, which has none.
QString PoolLongText(int pool);
// The pool of a short text, case ignored; -1 when none matches.
int PoolFromText(const QString &text);
// Entries of a pool choice: the short texts, or the translated prefix and the long text per
// pool; withEmpty puts the "all pools" entry first.
QStringList PoolChoices(bool longTexts, bool withEmpty);

// --- Sex (SEX of members, events, relays); as a condition 2 admits everyone ---
enum Sex { Men = 0, Women = 1, Mixed = 2 };
QString SexName(int sex);
QString SexLetter(int sex);
// "H"/"M" read as men, "D"/"F"/"W" as women, anything else (also empty) as mixed.
int SexFromLetter(const QString &letter);
constexpr bool SexAdmits(int condition, int sex)
{
    return condition > 1 || condition == sex;
}

// --- Event round (EVENTS.EVENTTYP): 0 heats/timed final, 1 swim-off, 2 semi-final, 3 final ---
QString EventRoundName(int eventType);

// --- Result status (RESULTTYP) ---
enum ResultStatus {
    StatusRegular = 0,
    StatusLeadOffLeg = 1,       // a relay's first leg kept as an individual result
    StatusIntermediate = 2,     // an official intermediate time kept at the shorter distance
    StatusRelayOrIndividual = 3,
    StatusIndividual = 4,
};
// What the rank column shows for a result of this status and rank.
QString RankText(int resultStatus, int rank);
// The status choices of a result window: code and text; relays get only 0 and 3.
struct CodeChoice
{
    int code = 0;
    QString text;
};
QList<CodeChoice> ResultStatusChoices(bool relay);

// --- Meet type (MEETS.MEETTYPE) and meet state (MEETS.MEETSTATE) ---
QStringList MeetTypeNames();
enum MeetState { MeetEmpty = 0, MeetWithEvents = 1, MeetWithEntries = 2, MeetWithResults = 3 };
// The state of a meet from what it holds: whether it has result or relay rows, the largest
// TOTALTIME among them, and whether it has events.
int MeetStateOf(bool hasResultRows, SwimTime largestTotalTime, bool hasEvents);

// --- Age calculation types (MEETS.AGECALCTYPE, EVENTS.AGECALCTYPE) ---
enum AgeCalcType {
    AgeByYear = 0,
    AgeOnDay = 1,
    AgeSeasonEndPortugal = 2,
    AgeQuebec = 3,
    AgeCutOff15September = 4,
};
// The texts the meet window offers (types 0..3; type 4 has none).
QStringList AgeCalcTypeNames();
// The texts of a relay event's age rule: 0 per swimmer, 1 sum of all swimmers.
QStringList RelayAgeCalcTypeNames();

// "2. Mannschaft", with ", " and the sex name when sex is 0..2.
QString TeamName(int teamNumber, int sex = -1);

} // namespace zirmel::swim
