// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/swimtime.h"

#include <QByteArrayView>
#include <QString>

// How Lenex 3 writes its attribute values, turned into the text forms the document holds
// (lnxvalues.h). Every function takes the attribute text as the file has it.
namespace zirmel::exchange {

// Dates "YYYY-MM-DD" as "yyyymmdd", also with a time after "T" or a blank ("2019-08-29T00:00:00");
// empty for anything that is no valid date.
QString Lnx3Date(const QString &text);
// The year of such a date; 0 when it is no valid date.
int Lnx3Year(const QString &text);
// Daytimes "HH:MM" or "HH:MM:SS" as "hhnn"; empty when invalid (also "24:00", which the document
// cannot hold).
QString Lnx3Daytime(const QString &text);

// Swim times "HH:MM:SS.ss". "NT" and an empty text are no time (0). False, with time 0, for
// any other text that is not of this form.
bool Lnx3SwimTime(const QString &text, swim::SwimTime &time);
bool Lnx3SwimTime(QByteArrayView text, swim::SwimTime &time);
// Reaction times in hundredths with a sign ("+65", "-3", "0") in the document's form
// ("+00.65"). Empty when missing, not a number, or 10 s and more.
QString Lnx3ReactionTime(const QString &text);

// STR of a stroke: FREE, FLY, BACK, BREAST and MEDLEY as "FR", "BU", "BA", "BR", "IM"; empty for
// every other stroke (the style then goes by its name).
QString Lnx3Stroke(const QString &stroke);
// PL and PM of a course: LCM 50 m, SCM 25 m, SCY 25 y, SCM16/SCM20/SCM33 and SCY20/SCY27/SCY33/
// SCY36 by their digits. False for OPEN, an empty or an unknown course.
bool Lnx3Course(const QString &course, int &length, QString &unit);
// TYPE of a round: the swim-offs SOP, SOS and SOQ as "SOS" (read as a swim-off); every other
// round (TIM, FIN, SEM, PRE ...) as it stands.
QString Lnx3Round(const QString &round);
// SEX of a gender: "M", "F", "X"; "A" (all) as "X"; empty for anything else.
QString Lnx3Sex(const QString &gender);
// CODE of a result or entry status: DSQ as "DQ" and EXH as "EX", the codes the document uses;
// DNS, DNF, WDR, SICK and anything else as they stand.
QString Lnx3StatusCode(const QString &status);
// Whether a swim of this status counts with its time: no status, or an exhibition swim.
bool Lnx3ValidSwim(const QString &status);
// CALCAGETYPE of an AGEDATE type: YEAR 0, DATE 1, POR 2, CAN.FNQ 3, LUX 4; -1 when unknown.
int Lnx3AgeCalcType(const QString &type);

} // namespace zirmel::exchange
