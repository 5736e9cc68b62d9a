// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Date texts in the formats of the settings. A format text is read in the classic way:
// d, dd (day without / with leading zero), ddd, dddd (short / long day name), m, mm, mmm, mmmm
// (month likewise), yy, yyyy (two- / four-digit year; a single y counts as yy, yyy as yyyy),
// text in single or double quotes as it stands, every other character as it stands. Letters
// are read without regard to case.
//
// The program-wide formats and names below belong to the user-interface thread.
namespace zirmel::core {

// Month and day names; day lists begin with Sunday.
struct DateNames
{
    QStringList longMonths;   // 12
    QStringList shortMonths;  // 12
    QStringList longDays;     // 7
    QStringList shortDays;    // 7

    // The names used until a language file sets others.
    static DateNames german();
};

// The short format text of the settings brought into shape: its first character among "-",
// "." and "/" is the date separator and replaces every later one of these three; the text is
// put in lower case. No such character: the separator is empty.
struct ShortDateFormat
{
    QString format;
    QString separator;
};
ShortDateFormat normaliseShortDateFormat(const QString &text);

// Makes the settings' texts the program-wide formats (the long one in lower case).
void ApplyDateFormats(const QString &shortText, const QString &longText);
QString shortDateFormat();
QString longDateFormat();
QString dateSeparator();

// Replaces the program-wide month and day names (the language layer, from G/70 to G/73). Items
// that a list lacks, or that are empty, keep their current names.
void SetDateNames(const QStringList &longMonths, const QStringList &shortMonths,
                  const QStringList &longDays, const QStringList &shortDays);
const DateNames &dateNames();

// date in format; an invalid date gives an empty text.
QString FormatDateWith(const QString &format, const QDate &date, const DateNames &names = dateNames());

// date in the program's long or short format; an invalid date gives an empty text.
QString FormatDate(bool longFormat, const QDate &date);

// Reads text as a date written in format (only the order of day, month and year in format
// counts): numbers separated by separator or by any of "-", ".", "/", blanks around them
// allowed. Two numbers are day and month (in the format's order) of pivot's year. A year of one
// or two digits falls in the century that puts the date on or before pivot (a birth date is
// never in the future): with pivot 14 Mar 2026, "15.3.26" is 2026 and "15.3.27" is 1927.
std::optional<QDate> ParseDateWith(const QString &text, const QString &format, const QString &separator,
                                   const QDate &pivot);
// text read with the program's short format, pivot as above; fallback when it is no date.
QDate ParseDateOr(const QString &text, const QDate &fallback, const QDate &pivot = QDate::currentDate());

// The days from startDate to endDate in short form, as meets and record periods print them:
// "12.-14.03.2004", "12./13.03.2004", "30.03.-02.04.2004" with the short format dd.mm.yyyy.
// The year (and the month) is left out of the first date when both share it; "/" joins
// consecutive days, "-" longer spans; the long format puts blanks around it. Equal dates give
// the date alone; endDate before startDate gives an empty text. A start date that is not set
// counts as endDate. YearDigits::Four widens a short year of the format to four digits (lists
// that span decades).
enum class YearDigits { AsFormat, Four };
QString FormatDateRange(bool longFormat, const QDate &endDate, const QDate &startDate,
                        YearDigits years = YearDigits::AsFormat);

} // namespace zirmel::core
