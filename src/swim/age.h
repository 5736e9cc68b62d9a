// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"

#include <QString>

namespace zirmel::swim {

// The age of a swimmer at a meet under the meet's age calculation type (AgeCalcType of
// swimcodes.h) and age date. A birth date or age date that is not set gives 99.
int AgeForMeet(int ageCalcType, core::DateValue ageDate, core::DateValue birthDate);
int AgeForMeet(int ageCalcType, const QDate &ageDate, const QDate &birthDate);

// 1 October of the season the date lies in (a season starts on 1 October).
QDate SeasonStart(const QDate &date);

// The heading of an age group: "allg. Kategorie", "12 Jahre", "AK.  100 - 119", "10 Jahre und
// jünger" ... (short: "allg.", "12", "100+", "- 10"). Summed relay ages (min >= 100 or
// max > 118) use the second format of each pair. When eventSex differs from comparedSex the
// event's sex name (letter in the short form) follows after ", ".
QString AgeGroupText(int minAge, int maxAge, bool shortForm, int eventSex, int comparedSex);

} // namespace zirmel::swim
