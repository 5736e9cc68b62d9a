// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex3values.h"
#include "exchange/lenex/lnxvalues.h"

#include <QDate>

#include <limits>

namespace zirmel::exchange {

namespace {

// The number in text[from, from + count) when those are all digits; -1 otherwise.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    // The bounds check comes before any text.at, so a run reaching past the end yields -1 instead
    // of reading outside the string; a count of 0 yields 0.
    if (from + count > text.size())
        return -1;
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        // Decimal accumulation, e.g. "2019" goes 2, 20, 201, 2019; callers pass at most four
        // digits, except Lnx3ReactionTime, which checks the length itself.
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Accepts only the exact "YYYY-MM-DD" layout; the separators are checked before any digits are
// read.
QDate isoDate(const QString &text)
{
    // A time may follow the date ("2019-08-29T00:00:00"); the date alone counts.
    if (text.size() > 10 && (text.at(10) == u'T' || text.at(10) == u' '))
        return isoDate(text.left(10));
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return QDate();
    const int y = digitsAt(text, 0, 4);
    const int m = digitsAt(text, 5, 2);
    const int d = digitsAt(text, 8, 2);
    // Non-digits give -1 and zero parts are rejected here; out-of-range values such as month 13 or
    // February 30 reach the QDate constructor, which yields an invalid date that the callers test
    // with isValid.
    if (y < 1 || m < 1 || d < 1)
        return QDate();
    return QDate(y, m, d);
}

} // namespace

QString Lnx3Date(const QString &text)
{
    const QDate date = isoDate(text);
    // Without a valid date this returns empty without calling LnxFromDate.
    return date.isValid() ? LnxFromDate(core::DateValue::fromDate(date)) : QString();
}

int Lnx3Year(const QString &text)
{
    const QDate date = isoDate(text);
    // 0 can stand for "no date" because isoDate never accepts year 0.
    return date.isValid() ? date.year() : 0;
}

QString Lnx3Daytime(const QString &text)
{
    // Seconds ("10:30:00") are left out: the document holds hours and minutes.
    if (text.size() == 8 && text.at(5) == u':') {
        // For "10:30:00" the seconds are only range-checked and then dropped by the call on
        // "10:30"; "10:30:61" gives empty.
        const int s = digitsAt(text, 6, 2);
        if (s < 0 || s > 59)
            return QString();
        return Lnx3Daytime(text.left(5));
    }
    if (text.size() != 5 || text.at(2) != u':')
        return QString();
    const int h = digitsAt(text, 0, 2);
    const int n = digitsAt(text, 3, 2);
    if (h < 0 || h > 23 || n < 0 || n > 59)
        return QString();
    // Drops the colon: "09:05" becomes "0905".
    return text.left(2) + text.mid(3, 2);
}

bool Lnx3SwimTime(QByteArrayView text, swim::SwimTime &time)
{
    // Reset first, so every false return below leaves time at NoTime.
    time = swim::NoTime;
    if (text.isEmpty() || text == "NT")
        return true;
    // The width is fixed at 11 characters: "00:01:02.34" passes, and the shortened form "1:02.34"
    // is rejected.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return false;
    const auto digits = [&text](qsizetype from) {
        const char a = text[from];
        const char b = text[from + 1];
        // -1 when either character is not a digit, so one check per part covers malformed digits.
        return a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : -1;
    };
    const int hours = digits(0);
    const int minutes = digits(3);
    const int seconds = digits(6);
    const int hundredths = digits(9);
    // Hours may be 00 to 99 and hundredths 00 to 99; only minutes and seconds have a 59 ceiling.
    if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hundredths < 0)
        return false;
    // Worked example: "00:01:02.34" gives ((0*60+1)*60+2)*100+34 = 6234 hundredths.
    const qint64 total = ((qint64(hours) * 60 + minutes) * 60 + seconds) * 100 + hundredths;
    // The swim time value holds about a hundred times the hundredths.
    if (total > std::numeric_limits<swim::SwimTime>::max() / 100)
        return false;
    time = swim::HundredthsToSwimTime(total);
    return true;
}

bool Lnx3SwimTime(const QString &text, swim::SwimTime &time)
{
    // Any character beyond ASCII makes it no swim time, as "?" does.
    return Lnx3SwimTime(QByteArrayView(text.toLatin1()), time);
}

QString Lnx3ReactionTime(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Without a sign the value counts as positive, so "65" becomes "+00.65".
    QChar sign = u'+';
    qsizetype from = 0;
    if (text.at(0) == u'+' || text.at(0) == u'-') {
        sign = text.at(0);
        from = 1;
    }
    const int hundredths = digitsAt(text, from, text.size() - from);
    // Up to four digits after the sign are allowed, so leading zeros ("0065") pass, but values
    // above 999 hundredths do not.
    if (hundredths < 0 || text.size() - from > 4 || hundredths > 999)
        return QString();
    // The layout is sign, '0', seconds digit, '.', then two hundredths digits: 123 gives "+01.23"
    // and "-3" gives "-00.03".
    const char16_t out[] = {sign.unicode(), u'0', char16_t(u'0' + hundredths / 100), u'.',
                             char16_t(u'0' + hundredths / 10 % 10), char16_t(u'0' + hundredths % 10)};
    return QString(reinterpret_cast<const QChar *>(out), 6);
}

QString Lnx3Stroke(const QString &stroke)
{
    if (stroke == u"FREE")
        return QStringLiteral("FR");
    if (stroke == u"FLY")
        return QStringLiteral("BU");
    if (stroke == u"BACK")
        return QStringLiteral("BA");
    if (stroke == u"BREAST")
        return QStringLiteral("BR");
    if (stroke == u"MEDLEY")
        return QStringLiteral("IM");
    return QString();
}

bool Lnx3Course(const QString &course, int &length, QString &unit)
{
    if (course == u"LCM") {
        length = 50;
        unit = QStringLiteral("m");
        return true;
    }
    // Apart from LCM, only "SC" followed by M or Y is a course; "OPEN" and the empty string fail
    // here.
    if (course.size() < 3 || !course.startsWith(u"SC") || (course.at(2) != u'M' && course.at(2) != u'Y'))
        return false;
    const qsizetype digits = course.size() - 3;
    // With no digits after the prefix the length is 25. Exactly two digits give their value
    // ("SCY33" is 33 y). One digit or three or more give -1. "SCM00" gives 0 and is rejected by
    // the n <= 0 test.
    const int n = digits == 0 ? 25 : digits == 2 ? digitsAt(course, 3, 2) : -1;
    if (n <= 0)
        return false;
    length = n;
    unit = course.at(2) == u'M' ? QStringLiteral("m") : QStringLiteral("y");
    return true;
}

QString Lnx3Round(const QString &round)
{
    if (round == u"SOP" || round == u"SOS" || round == u"SOQ")
        return QStringLiteral("SOS");
    return round;
}

QString Lnx3Sex(const QString &gender)
{
    if (gender == u"M")
        return QStringLiteral("M");
    if (gender == u"F")
        return QStringLiteral("F");
    if (gender == u"X" || gender == u"A")
        return QStringLiteral("X");
    return QString();
}

QString Lnx3StatusCode(const QString &status)
{
    if (status == u"DSQ")
        return QStringLiteral("DQ");
    if (status == u"EXH")
        return QStringLiteral("EX");
    return status;
}

bool Lnx3ValidSwim(const QString &status)
{
    return status.isEmpty() || status == u"EXH";
}

int Lnx3AgeCalcType(const QString &type)
{
    // The returned index is the CALCAGETYPE value, so the order of this array is part of the
    // mapping.
    static const char16_t *const types[] = {u"YEAR", u"DATE", u"POR", u"CAN.FNQ", u"LUX"};
    for (int i = 0; i < int(std::size(types)); ++i) {
        if (type == QStringView(types[i]))
            return i;
    }
    return -1;
}

} // namespace zirmel::exchange
