// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace zirmel::core {

// A date or date-time as the database stores it: days since 30 December 1899, the time of day
// as the fraction. 0 means "not set". Negative values follow the classic convention: the whole
// part counts days back, the fraction is the time of day of that day (-1.25 is 29 Dec 1899 06:00).
class DateValue
{
public:
    constexpr DateValue() = default;
    constexpr explicit DateValue(double days) : m_days(days) {}

    static DateValue fromDate(const QDate &date);
    static DateValue fromDateTime(const QDateTime &dateTime);
    static DateValue fromDateTime(const QDate &date, const QTime &time);
    // Today at midnight / now, in local time.
    static DateValue today();
    static DateValue now();

    constexpr double days() const { return m_days; }
    constexpr bool isSet() const { return m_days != 0.0; }

    // The calendar date (an invalid QDate when not set).
    QDate date() const;
    // The time of day, to the millisecond.
    QTime time() const;
    QDateTime dateTime() const;
    // Whole days only (the time cut off), as stored for pure dates.
    DateValue dateOnly() const;

    // A time of day typed as "9", "09", "930", "9:30" or "9.30" as the fraction of a day
    // (a session's start time): a value that is not set for an empty text, nothing for a text
    // that is no time of day. Midnight is 0 as well: the caller keeps the text apart.
    static std::optional<DateValue> fromTimeOfDayText(const QString &text);
    // The time of day of the fraction as "hh:mm", rounded to the minute; empty when not set.
    QString timeOfDayText() const;

    friend constexpr bool operator==(DateValue a, DateValue b) { return a.m_days == b.m_days; }
    friend constexpr bool operator<(DateValue a, DateValue b) { return a.m_days < b.m_days; }

private:
    double m_days = 0.0;
};

// The epoch of DateValue as a QDate (30 Dec 1899).
QDate dateValueEpoch();

} // namespace zirmel::core
