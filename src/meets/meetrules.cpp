// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetrules.h"

#include "db/dmoclub.h"
#include "db/dataset.h"
#include "swim/swimcodes.h"

namespace zirmel::meets {

using core::DateValue;

namespace {

// Pairs a MEETS column name with a pointer to the matching MeetDates member, so fromRecord and
// toRecord can walk all seven dates in one loop. A new meet date needs only a new entry in
// dateFields.
struct DateField
{
    const char *name;
    DateValue MeetDates::*member;
};

// The order of the entries is the order in which the fields are read and written back. Each name
// must be a MEETS column that asDateTime and setValue accept.
constexpr DateField dateFields[] = {
    {"MINDATE", &MeetDates::minDate},           {"MAXDATE", &MeetDates::maxDate},
    {"AGEDATE", &MeetDates::ageDate},           {"DEADLINE", &MeetDates::deadline},
    {"ETIMEDATE", &MeetDates::entryTimeDate},   {"LIMITMINDATE", &MeetDates::limitMinDate},
    {"LIMITMAXDATE", &MeetDates::limitMaxDate},
};

// Not after bound, when the bound is set: an unset bound counts as 0 and would clear the date.
void notAfter(DateValue &date, DateValue bound)
{
    // Compares whole day counts. A date that is itself unset (0) is never moved, because no set
    // bound has fewer days than 0.
    if (bound.isSet() && bound.days() < date.days())
        date = bound;
}

} // namespace

MeetDates MeetDates::fromRecord(const db::DataRow &record)
{
    MeetDates d;
    for (const DateField &f : dateFields)
        d.*f.member = record.asDateTime(QString::fromLatin1(f.name));
    return d;
}

void MeetDates::toRecord(db::DataRow &record) const
{
    for (const DateField &f : dateFields) {
        const QString name = QString::fromLatin1(f.name);
        const DateValue now = this->*f.member;
        // A null field reads as 0: a date that stays unset keeps its stored form.
        if (record.asDateTime(name) == now)
            continue;
        // Writes the day count, the same number the comparisons in this file work on.
        record.setValue(name, now.days());
    }
}

void ApplyBeforePostRules(MeetDates &d)
{
    // The order matters. The limit start is clamped only after the limit end has been clamped to
    // the first day. Example: first day 1 June, limit end 10 June and limit start 5 June end up as
    // limit end 1 June, then limit start 1 June.
    if (d.maxDate.days() < d.minDate.days())
        d.maxDate = d.minDate;
    if (!d.ageDate.isSet())
        d.ageDate = d.minDate;
    notAfter(d.deadline, d.minDate);
    notAfter(d.entryTimeDate, d.minDate);
    notAfter(d.limitMaxDate, d.minDate);
    notAfter(d.limitMinDate, d.limitMaxDate);
}

core::Status MeetBeforePost(db::DataRow &record)
{
    MeetDates d = MeetDates::fromRecord(record);
    // Because toRecord writes only the fields that differ, a row that already keeps the rules is
    // left untouched. The hook never fails.
    ApplyBeforePostRules(d);
    d.toRecord(record);
    return {};
}

void InstallDataModuleRules(db::TDmoClub &module)
{
    // Assigns the hook and replaces any earlier one, so calling this again has no further effect.
    module.meetBeforePost = MeetBeforePost;
}

core::Status OpenDataModule(db::TDmoClub &module, const QString &path, db::TOxaADOConnection::OpenMode mode,
                            db::TDmoClub::TableLoading loading)
{
    // Installs the rules before Open, so the hook is in place before any meet row can be posted
    // through the module.
    InstallDataModuleRules(module);
    return module.Open(path, mode, loading);
}

QDate EntrySeasonStart(const QDate &meetDay)
{
    if (!meetDay.isValid())
        return QDate();
    // Example: 15 March 2025 gives 1 October 2024, and 20 November 2025 gives 1 January 2025. An
    // invalid day gives an invalid QDate.
    return meetDay.month() >= 10 ? QDate(meetDay.year(), 1, 1) : QDate(meetDay.year() - 1, 10, 1);
}

void ApplyDateDefaults(MeetDates &d)
{
    if (!d.minDate.isSet())
        return;
    // Computed only once the first day is known to be set, so the season start is taken from a
    // real date.
    const DateValue season = DateValue::fromDate(EntrySeasonStart(d.minDate.date()));
    if (!d.limitMaxDate.isSet())
        d.limitMaxDate = d.minDate.dateOnly();
    if (!d.limitMinDate.isSet())
        d.limitMinDate = season;
    if (!d.entryTimeDate.isSet())
        d.entryTimeDate = season;
}

void ApplyDateDefaults(db::DataRow &record)
{
    MeetDates d = MeetDates::fromRecord(record);
    ApplyDateDefaults(d);
    d.toRecord(record);
}

// The first two steps of ApplyBeforePostRules, without clamping the deadline and limit dates.
void ApplyDayFieldRule(MeetDates &d)
{
    if (d.maxDate.days() < d.minDate.days())
        d.maxDate = d.minDate;
    if (!d.ageDate.isSet())
        d.ageDate = d.minDate;
}

DeadlineMark DeadlineMarkOf(DateValue deadline, const QDate &today)
{
    if (!deadline.isSet() || !today.isValid())
        return DeadlineMark::Normal;
    // d counts the days from today to the deadline and is negative once it has passed. With today
    // 10 May: deadline 5 May gives -5 (Overdue), 17 May gives 7 (Due), 18 May gives 8 (Normal), 1
    // May gives -9 (Normal).
    const qint64 d = today.daysTo(deadline.date());
    if (d >= -8 && d <= -1)
        return DeadlineMark::Overdue;
    if (d >= 0 && d <= 7)
        return DeadlineMark::Due;
    return DeadlineMark::Normal;
}

QString MeetStateLetter(int meetState)
{
    // Any other state value gives an empty string, the blank mark.
    switch (meetState) {
    case swim::MeetWithEvents:
        return QStringLiteral("I");
    case swim::MeetWithEntries:
        return QStringLiteral("E");
    case swim::MeetWithResults:
        return QStringLiteral("R");
    default:
        return QString();
    }
}

} // namespace zirmel::meets
