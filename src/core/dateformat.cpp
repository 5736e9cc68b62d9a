// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/dateformat.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace zirmel::core {

namespace {

struct DateSettings
{
    // Normalised like any set format, so the default separator is "." and the stored format stays
    // "d.m.yy".
    ShortDateFormat shortFormat = normaliseShortDateFormat(QStringLiteral("d.m.yy"));
    QString longFormat = QStringLiteral("d. mmmm yyyy");
    DateNames names = DateNames::german();
};

DateSettings &settings()
{
    // A function-local static is built on first use, so the defaults exist before any caller reads
    // them, whatever order other statics start in; ApplyDateFormats and SetDateNames then change
    // this one instance.
    static DateSettings s;
    return s;
}

bool isQuote(QChar c)
{
    return c == u'\'' || c == u'"';
}

QString twoDigits(int n)
{
    // Pads to at least two digits without cutting: 5 gives "05", 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

QString nameAt(const QStringList &names, int index)
{
    // An index outside the list gives an empty text instead of failing, so a month or weekday
    // without a name prints nothing.
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// format without the letters of letters (lower case) outside quoted text.
QString withoutLetters(const QString &format, const QString &letters)
{
    QString result;
    QChar quote;
    // Quote characters and quoted text are copied unchanged, so letters inside quotes survive;
    // only the character that opened a quote closes it. Example: "dd.mm.yyyy" without "ym" gives
    // "dd..".
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (letters.contains(c.toLower())) {
            // Compared in lower case, so "YYYY" is removed by "y" as well.
            continue;
        }
        result += c;
    }
    return result;
}

// format with every year of one to three letters widened to four.
QString withFourDigitYears(const QString &format)
{
    QString result;
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c.toLower() == u'y') {
            // Finds the end of the run of y letters, either case.
            qsizetype end = i;
            while (end < format.size() && format.at(end).toLower() == u'y')
                ++end;
            // Runs shorter than four become "yyyy", longer runs keep their length, and the result
            // is lower case: "d.m.YY" gives "d.m.yyyy".
            result += QString(std::max<qsizetype>(4, end - i), u'y');
            // Set to the run's last letter because the loop's ++i steps past it.
            i = end - 1;
            continue;
        }
        result += c;
    }
    return result;
}

void replaceAllRepeatedly(QString &text, const QString &doubled, const QString &single)
{
    // One replace pass can leave pairs behind ("...." becomes ".."), so it repeats until none is
    // left: "...." gives ".." and then ".".
    while (text.contains(doubled))
        text.replace(doubled, single);
}

} // namespace

// Index 0 of both day lists is Sunday, matching the weekday index FormatDateWith computes.
DateNames DateNames::german()
{
    return DateNames{
        {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
         QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
         QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"),
         QStringLiteral("Dezember")},
        {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"), QStringLiteral("Apr"),
         QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
         QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")},
        {QStringLiteral("Sonntag"), QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
         QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag")},
        {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
         QStringLiteral("Fr"), QStringLiteral("Sa")},
    };
}

ShortDateFormat normaliseShortDateFormat(const QString &text)
{
    static const QString separators = QStringLiteral("-./");
    ShortDateFormat result;
    // Lower case first, so the stored format and its letters ignore the case the user typed.
    result.format = text.toLower();
    const auto first = std::find_if(result.format.cbegin(), result.format.cend(),
                                    [](QChar c) { return separators.contains(c); });
    // A format without "-", "." or "/" keeps an empty separator and is returned unchanged apart
    // from case.
    if (first == result.format.cend())
        return result;
    const QChar sep = *first;
    result.separator = QString(sep);
    // Every separator character becomes the first one found: "dd/mm-yyyy" gives separator "/" and
    // format "dd/mm/yyyy".
    for (QChar &c : result.format) {
        if (separators.contains(c))
            c = sep;
    }
    return result;
}

void ApplyDateFormats(const QString &shortText, const QString &longText)
{
    settings().shortFormat = normaliseShortDateFormat(shortText);
    // The long format is only lower-cased; its separators are not unified and do not count for
    // dateSeparator.
    settings().longFormat = longText.toLower();
}

QString shortDateFormat()
{
    return settings().shortFormat.format;
}

QString longDateFormat()
{
    return settings().longFormat;
}

QString dateSeparator()
{
    return settings().shortFormat.separator;
}

void SetDateNames(const QStringList &longMonths, const QStringList &shortMonths, const QStringList &longDays,
                  const QStringList &shortDays)
{
    const auto take = [](QStringList &target, const QStringList &source) {
        // Only positions present in both lists are taken, so each target keeps its length; extra
        // source items are ignored and empty ones leave the current name.
        for (qsizetype i = 0; i < std::min(target.size(), source.size()); ++i) {
            if (!source[i].isEmpty())
                target[i] = source[i];
        }
    };
    DateNames &names = settings().names;
    take(names.longMonths, longMonths);
    take(names.shortMonths, shortMonths);
    take(names.longDays, longDays);
    take(names.shortDays, shortDays);
}

const DateNames &dateNames()
{
    return settings().names;
}

QString FormatDateWith(const QString &format, const QDate &date, const DateNames &names)
{
    if (!date.isValid())
        return QString();
    QString out;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        // Quoted text is copied without its quote characters; an unclosed quote takes the rest of
        // the format, and i then passes n, which ends the loop.
        if (isQuote(c)) {
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += QStringView(format).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar letter = c.toLower();
        // Every other character, the separators among them, is copied as it stands.
        if (letter != u'd' && letter != u'm' && letter != u'y') {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        // A run stops at four letters, so "ddddd" reads as "dddd" then "d"; letters of either case
        // join one run.
        while (i + run < n && format[i + run].toLower() == letter && run < 4)
            ++run;
        i += run;
        if (letter == u'y') {
            // One or two letters give the year modulo 100 in two digits (2004 gives "04"); three
            // or four give at least four digits.
            out += run <= 2 ? twoDigits(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
        } else if (letter == u'd') {
            // QDate numbers Monday 1 to Sunday 7; modulo 7 turns Sunday into 0 for the
            // Sunday-first name lists.
            const int weekday = date.dayOfWeek() % 7;   // Sunday first
            const std::array<QString, 4> forms = {QString::number(date.day()), twoDigits(date.day()),
                                                  nameAt(names.shortDays, weekday), nameAt(names.longDays, weekday)};
            // run is 1 to 4 here, choosing number, two-digit number, short name or long name.
            out += forms[run - 1];
        } else {
            // Months 1 to 12 become indexes 0 to 11 into the name lists.
            const int month = date.month() - 1;
            const std::array<QString, 4> forms = {QString::number(date.month()), twoDigits(date.month()),
                                                  nameAt(names.shortMonths, month), nameAt(names.longMonths, month)};
            out += forms[run - 1];
        }
    }
    return out;
}

QString FormatDate(bool longFormat, const QDate &date)
{
    // FormatDateWith's default names argument supplies the program-wide names.
    return FormatDateWith(longFormat ? settings().longFormat : settings().shortFormat.format, date);
}

std::optional<QDate> ParseDateWith(const QString &text, const QString &format, const QString &separator,
                                   const QDate &pivot)
{
    // The order of day, month and year: by their first place in the format; letters the format
    // lacks follow in the order day, month, year.
    QString order;
    // "yyyy-mm-dd" gives "ymd"; "mm/yy" gives "my", to which the next loop appends "d" to make
    // "myd".
    for (const QChar c : format.toLower()) {
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
            order += c;
    }
    for (const QChar c : {u'd', u'm', u'y'}) {
        if (!order.contains(c))
            order += c;
    }

    // The settings' separator splits as well as the three fixed ones; with an empty separator only
    // those three split.
    const QString separators = separator + QStringLiteral("-./");
    QStringList parts;
    QString current;
    // Blanks stay in a part until a separator and are trimmed then, so "15 . 3" is read, while a
    // blank inside a number makes the part non-numeric.
    for (const QChar c : text.trimmed()) {
        if (separators.contains(c)) {
            parts.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current.trimmed());
    // Two parts are day and month only; the year stays pivot's year as set below.
    if (parts.size() == 2)
        order.remove(u'y');
    // Any other count of numbers, one or four for instance, is no date.
    if (parts.size() != order.size())
        return std::nullopt;

    int day = 0, month = 0, year = pivot.year();
    bool shortYear = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        // Empty parts ("15..2026"), parts over four characters and anything but ASCII digits
        // reject the whole text.
        if (part.isEmpty() || part.size() > 4
            || !std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        const int value = part.toInt();
        if (order[i] == u'd')
            day = value;
        else if (order[i] == u'm')
            month = value;
        else {
            year = value;
            // Only a year of one or two digits is moved into a century; three or four digits stand
            // as written.
            shortYear = part.size() <= 2;
        }
    }
    if (shortYear) {
        // Adds pivot's century, then steps back 100 years when that date lies after pivot. With
        // pivot 14 Mar 2026, "1.1.26" gives 2026, while "1.12.26" would be 1 Dec 2026, after
        // pivot, so it gives 1926.
        year += pivot.year() / 100 * 100;
        if (std::tuple(year, month, day) > std::tuple(pivot.year(), pivot.month(), pivot.day()))
            year -= 100;
    }
    // Zero values, a year "0000" among them, and impossible days such as 30 February give an
    // invalid date and thus nullopt.
    const QDate date = year > 0 && month > 0 && day > 0 ? QDate(year, month, day) : QDate();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate ParseDateOr(const QString &text, const QDate &fallback, const QDate &pivot)
{
    const ShortDateFormat &format = settings().shortFormat;
    // value_or returns fallback for every text ParseDateWith rejects.
    return ParseDateWith(text, format.format, format.separator, pivot).value_or(fallback);
}

QString FormatDateRange(bool longFormat, const QDate &endDate, const QDate &startDate, YearDigits years)
{
    if (!endDate.isValid())
        return QString();
    const QDate start = startDate.isValid() ? startDate : endDate;
    if (endDate < start)
        return QString();
    QString format = longFormat ? settings().longFormat : settings().shortFormat.format;
    if (years == YearDigits::Four)
        format = withFourDigitYears(format);
    const QString endText = FormatDateWith(format, endDate);
    if (start == endDate)
        return endText;

    // daysTo is 1 for consecutive days, which are joined by "/"; longer spans get "-".
    QString joint = start.daysTo(endDate) > 1 ? QStringLiteral("-") : QStringLiteral("/");
    if (longFormat)
        joint = u' ' + joint + u' ';
    QString startFormat = format;
    // A shared year drops the start date's year, a shared month too drops its month. With
    // "dd.mm.yyyy", 12 to 14 Mar 2004: the start format becomes "dd..", below that "dd.", and the
    // result is "12.-14.03.2004".
    if (start.year() == endDate.year())
        startFormat = withoutLetters(startFormat, start.month() == endDate.month() ? QStringLiteral("ym")
                                                                                  : QStringLiteral("y"));
    const QString sep = settings().shortFormat.separator;
    // Collapses the separators that the removal left side by side.
    if (!sep.isEmpty())
        replaceAllRepeatedly(startFormat, sep + sep, sep);
    QString text = FormatDateWith(startFormat, start) + joint + endText;
    // The long format leaves blanks together: "d. mmmm yyyy" without month and year is "d.  ", so
    // "12.  " + " - " + "14. März 2004" ends as "12. - 14. März 2004".
    replaceAllRepeatedly(text, QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace zirmel::core
