// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"

#include <QDate>
#include <QString>

namespace zirmel::db {
class DataRow;
}

// The rules every meet row follows: the corrections before it is saved (installed on the data
// module by the code that opens it), the date defaults of the entry-time and limit windows, the
// deadline colours and state marks of the meet lists.
namespace zirmel::meets {

// The dates of a meet row; a date that is not set is 0.
struct MeetDates
{
    core::DateValue minDate;        // first day
    core::DateValue maxDate;        // last day
    core::DateValue ageDate;        // day on which ages are reckoned
    core::DateValue deadline;       // entry deadline
    core::DateValue entryTimeDate;  // entry times from results on or after this day
    core::DateValue limitMinDate;   // period of results that count for qualifying limits
    core::DateValue limitMaxDate;

    static MeetDates fromRecord(const db::DataRow &record);
    // Writes back the fields that differ from the record's values.
    void toRecord(db::DataRow &record) const;
};

// The corrections before a meet is saved, in this order: the last day is not before the first;
// the age date is the first day when not set; deadline, entry-time date and the end of the
// limit period are not after the first day; the start of the limit period is not after its end.
// A bound that is not set leaves the later dates alone (it would wipe them).
void ApplyBeforePostRules(MeetDates &dates);
// The same on a row of MEETS (the data module's before-post hook of both meet tables).
core::Status MeetBeforePost(db::DataRow &record);

// The data module lies below this library and cannot see its rules: they are installed on it
// from here, the same way for the desktop program, the command line and the tests. Today that
// is MeetBeforePost on both meet tables; the rules stay through closing and opening again.
void InstallDataModuleRules(db::TDmoClub &module);
// Opens the club database in the module with those rules installed: how every program opens it.
core::Status OpenDataModule(db::TDmoClub &module, const QString &path,
                            db::TOxaADOConnection::OpenMode mode = db::TOxaADOConnection::OpenMode::ReadWrite,
                            db::TDmoClub::TableLoading loading = db::TDmoClub::TableLoading::AtOpen);

// The first day of the entry season of a meet day: 1 October of the year before for a meet in
// January to September, 1 January of its own year for October to December.
QDate EntrySeasonStart(const QDate &meetDay);
// Fills what is not set: the end of the limit period with the first day, the start of the
// limit period and the entry-time date with the season start. Nothing without a first day.
void ApplyDateDefaults(MeetDates &dates);
void ApplyDateDefaults(db::DataRow &record);

// What the meet dialog does when a day field is left: the last day is the later of the first
// and the last day, and the age date the first day when it is not set.
void ApplyDayFieldRule(MeetDates &dates);

// The colour of a deadline seen on a given day: overdue by one to eight days is red, due within
// a week (today included) green, anything else (also no deadline) normal.
enum class DeadlineMark { Normal, Overdue, Due };
DeadlineMark DeadlineMarkOf(core::DateValue deadline, const QDate &today);

// The mark of a meet state in the meet list: blank, "I", "E" or "R".
QString MeetStateLetter(int meetState);

} // namespace zirmel::meets
