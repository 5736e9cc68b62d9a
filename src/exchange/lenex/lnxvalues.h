// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "swim/swimtime.h"

#include <QString>

// How the element-based Lenex dialect writes values and codes. Every data element holds text;
// these functions turn it into the program's values and back.
namespace zirmel::exchange {

// The kind letter in front of a swim time.
enum SwimTimeKind {
    lxkEntry = 0,   // E: entry time
    lxkInvalid = 1, // I: time of a disqualified swim
    lxkLimit = 2,   // L: qualifying limit
    lxkValid = 3,   // V: valid result or split time
    lxkAny = 4,     // A: reading only, accepts any letter
};

// Integers: decimal, "-" for negatives; empty or not a number reads as 0.
int LnxToInteger(const QString &text);
QString LnxFromInteger(int value);
// Decimals are only read: "." and "," both serve as the separator; not a number reads as 0.
double LnxToDecimal(const QString &text);
// Amounts: the integer count of hundredths (12.50 is written 1250).
double LnxToAmount(const QString &text);
QString LnxFromAmount(double amount);
// Dates: "yyyymmdd". An invalid date reads as not set; a date not set writes an empty text.
core::DateValue LnxToDate(const QString &text);
QString LnxFromDate(core::DateValue date);
// Clock times: "hhnn", as the time-of-day fraction of a DateValue. Invalid reads as 0, and 0
// writes an empty text.
core::DateValue LnxToClockTime(const QString &text);
QString LnxFromClockTime(core::DateValue time);

// Swim times: kind letter, hours, "h", minutes, ":", seconds, ".", tenths and hundredths digit
// ("V00h01:02.34"). Times of an hour and more carry their hours. A "not given" hundredths digit
// is written as 0. Reading: empty, another kind's letter (unless lxkAny) or a time too large
// for a swim time gives 0; "V00h01:02.3" reads with its hundredths marked as not given.
QString LnxFromSwimTime(SwimTimeKind kind, swim::SwimTime time);
swim::SwimTime LnxToSwimTime(SwimTimeKind kind, const QString &text);

// Reaction times: the program keeps sign and three digits in hundredths ("+073"); the file
// holds sign, two-digit seconds, "." and two digits ("+00.73"). Empty stays empty.
QString LnxFromReactionTime(const QString &stored);
QString LnxToReactionTime(const QString &text);

// SEX: "M" (0), "F" (1), "X" (2). Reading takes "M" and "H" as men, "F", "D" and "W" as women,
// anything else (also empty) as mixed.
QString LnxSexCode(int sex);
int LnxToSex(const QString &text);

// STR: strokes 0..4 are "FR", "BU", "BA", "BR", "IM"; kick and free-named styles are "XX" (their
// name goes into NAME). Reading accepts the abbreviations of many languages; -1 when unknown.
QString LnxStrokeCode(int stroke);
int LnxToStroke(const QString &text);

// DISCNT: swimmers of a relay code (1 for individual styles).
int LnxRelayCount(int relayCode);
// The relay code of a DISCNT; 0 (individual) for 1, a missing value and any unknown count.
int LnxToRelayCode(int count);
// DIS: metres of one leg for a distance code.
int LnxDistanceMetres(int distanceCode);
// The distance code of metres; -1 when unknown.
int LnxToDistanceCode(int metres);

// PL and PM of a pool code: 25 m, 50 m, 25 y, 33 m, 16 m. PL 0 and PM empty for unknown codes.
int LnxPoolLength(int pool);
QString LnxPoolUnit(int pool);

// The round of an EVENT's TYPE: "FIN" 3 (final), "SEM" 2 (semi-final), "SOF", "SOS", "SO4" or
// "SO8" 1 (swim-off), anything else 0 (heats or timed final, "TIM").
int LnxToEventType(const QString &text);

// CAT MIN and MAX hold years of birth, not ages: MAX the latest (youngest) year, MIN the
// earliest, -1 open. referenceYear is the year the ages refer to.
struct CatYears
{
    int minYear = -1;
    int maxYear = -1;
};
struct CatAges
{
    int minAge = 0;
    int maxAge = 99;
};
// Ages a..b (0 and 99 mean open) as years of birth.
CatYears LnxCatYears(int referenceYear, int minAge, int maxAge);
// Years of birth as ages; a year below 1 (open) gives 0 and 99.
CatAges LnxCatAges(int referenceYear, int minYear, int maxYear);

} // namespace zirmel::exchange
