// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The swim time value: every time the program stores or exchanges (results, entry times, splits,
// limits, records, base times) is one signed 32-bit integer made of decimal positions:
// whole tenths of a second x 1000 + hundredths digit x 10. 1:02.34 is 623040. A hundredths
// digit of 10 (an addend of 100) marks a time whose hundredths were not given; it shows as "*"
// and counts as 0 hundredths. The integer grows with the time, so it sorts like the time.
namespace zirmel::swim {

using SwimTime = std::int32_t;

inline constexpr SwimTime NoTime = 0;
// Values up to this one are no time (entry times show as "NT"; real results need more).
inline constexpr SwimTime NoTimeLimit = 10;
// "59:59.99": the largest time, and what "99:99.99" parses to.
inline constexpr SwimTime MaxSwimTime = 35999090;
// The largest value the narrow time edit ("mm:ss.hh") can show.
inline constexpr SwimTime NarrowEditMax = 5999999;
// The addend that marks hundredths as not given.
inline constexpr SwimTime HundredthsNotGiven = 100;

constexpr bool IsRealTime(SwimTime value)
{
    return value > NoTimeLimit;
}

// Whole hundredths of a second; a "not given" hundredths digit counts as 0.
constexpr std::int64_t SwimTimeToHundredths(SwimTime value)
{
    return std::int64_t(value / 1000) * 10 + ((value % 1000) / 10) % 10;
}

constexpr SwimTime HundredthsToSwimTime(std::int64_t hundredths)
{
    return SwimTime((hundredths / 10) * 1000 + (hundredths % 10) * 10);
}

// Seconds as a floating value (hundredths / 100).
constexpr double SwimTimeToSeconds(SwimTime value)
{
    return double(SwimTimeToHundredths(value)) / 100.0;
}

// The time of a number of seconds, rounded to the nearest hundredth (halves to even).
SwimTime SecondsToSwimTime(double seconds);

// Fixed-width text: 8 characters with hundredths ("   05.23", " 1:02.34", "10:05.01"), 7 without.
// No whole tenth and no hundredths digit (0, 100, negative values) gives the empty text. Minutes
// of 100 or more keep only their first two digits. Callers that want no leading blanks trim.
QString FormatSwimTime(SwimTime value, bool withHundredths = true);

// Reads typed or imported text: "1:02.34", "62.34", "1.02.34" give 623040; "1:02.3" gives
// 623100 (hundredths not given); "99:99.99" gives MaxSwimTime. Never fails: a bare number, an
// empty or unreadable text gives 0, and so does a text whose value does not fit the integer.
SwimTime ParseSwimTime(QStringView text);

// A correction or comparison as a percentage on the squared scale: 100 means equal, a time
// faster than the reference gives more than 100. 0 when time has no hundredths.
int TimePercent(SwimTime reference, SwimTime time);
// The time corrected by percent (above 100 makes it faster). 0 for a time or percent of 0 or
// less; 100 returns the time unchanged.
SwimTime ApplyTimePercent(SwimTime time, int percent);

// The stored four-character reaction time ("+065") as shown: "+ 0.65". Empty stays empty.
QString FormatReactionTime(const QString &stored);

// Entry times: "NT" for values of 10 or less, else the time text without leading blanks.
QString FormatEntryTime(SwimTime value, bool withHundredths = true);

// Pool of an entry time (ENTRYTIMEPOOL): 0 not stated, 1 "S" (25 m), 2 "L" (50 m), 3 "Y" (25 yd),
// i.e. the pool code plus one. Other values have no letter.
QString EntryTimePoolLetter(int entryTimePool);
// The ENTRYTIMEPOOL of a letter (case ignored); 0 for a blank or an unknown letter.
int EntryTimePoolFromLetter(QChar letter);

// The text of the time edit: the time in the first eight characters and, when entryTimePool is
// given (>= 0), its letter (or a blank) in the tenth.
QString TimeEditText(SwimTime value, int entryTimePool = -1);
struct TimeEditValue
{
    SwimTime time = NoTime;
    int entryTimePool = 0;
};
TimeEditValue ParseTimeEditText(const QString &text);

} // namespace zirmel::swim
