// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <QString>

#include <array>

namespace zirmel::db {

class DataRow;

// What lists and exports need of a member; an unknown member has id 0 and sex -1.
struct TMemberInfo
{
    int id = 0;
    QString lastName;
    QString firstName;
    QString displayName;
    core::DateValue birthDate;
    int sex = -1;
    int clubId = 0;
    QString nation;
    QString registrationId;
    core::DateValue registrationValid;
};

struct TClubInfo
{
    int id = 0;
    QString name;
    QString shortName;
    QString code;
    QString lsc;
    QString nation;
    QString display;        // "CODE / LSC / NATION"
};

struct TMeetInfo
{
    int id = 0;
    QString name;
    QString placeText;      // PLACE, with " (NATION)" for a meet abroad
    QString dateText;       // the meet's date range
    QString courseText;
    core::DateValue lastDay;
};

// One event a member may enter, merged from the event rows of the same number and style.
struct TEventInfo
{
    int eventNumber = 0;
    swim::StyleRecord style;     // id, relay factor, distance, stroke
    int sex = 0;
    double fee = 0.0;
    int ageCalcType = 0;
    int minAge = 99;        // lowered by each merged row
    int maxAge = 0;         // raised by each merged row
    QString ageText;        // "%d-%d", or "allg." for 0 and 99
    // Per pool code 0..4: the largest LIMITMAX and the smallest non-zero LIMITMIN of the rows.
    std::array<swim::SwimTime, 5> limitMax{};
    std::array<swim::SwimTime, 5> limitMin{};
};

// Merges an EVENTS row into a summary: style, sex, fee and age type from the row, ages widened,
// limits combined; the age text follows the ages.
void MergeEventRow(TEventInfo &info, const DataRow &eventRow, const swim::StyleRecord &style);

// The full name of a member: last name, a blank, first name, trimmed; with upperCase the last
// name in capitals. With a web address and html set, the name is a link to it.
QString FullName(const QString &lastName, const QString &firstName, bool upperCase,
                 const QString &website = QString(), bool html = false);

// The day number of a birthday, the same in every year: 1 January = 1, 28 February = 59,
// 29 February = 60, 1 March = 61, 31 December = 366; 399 for no birth date.
int BirthdayInYear(core::DateValue birthDate);

// "%d-%d", or the general category text for 0 and 99.
QString AgeRangeText(int minAge, int maxAge);

} // namespace zirmel::db
