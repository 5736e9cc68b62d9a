// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxvalues.h"

#include "core/tokens.h"
#include "swim/swimcodes.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace zirmel::exchange {

namespace {

// Indexed by SwimTimeKind: the first character of a written time, and the letter LnxToSwimTime
// checks unless the kind is lxkAny.
const char kindLetters[] = "EILVA";

// Swim times count 10000 units a second, so a minute is 600000 and an hour 36000000.
constexpr qint64 minuteValue = 600000;
constexpr qint64 hourValue = 60 * minuteValue;

QString twoDigits(qint64 n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Indexed by pool code, giving PL and PM: pool 2 gives 25 and "y".
struct PoolCode
{
    int length;
    const char16_t *unit;
};
const PoolCode poolCodes[] = {{25, u"m"}, {50, u"m"}, {25, u"y"}, {33, u"m"}, {16, u"m"}};

} // namespace

// Any text toInt rejects, such as "", "12a" or "1.5", gives 0.
int LnxToInteger(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

QString LnxFromInteger(int value)
{
    return QString::number(value);
}

// A decimal comma is accepted: " 3,5 " gives 3.5; unparsable or non-finite values give 0.
double LnxToDecimal(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// Amounts are held in hundredths: "1250" gives 12.5, while "12.50" fails the integer parse and
// gives 0.
double LnxToAmount(const QString &text)
{
    return LnxToInteger(text) / 100.0;
}

QString LnxFromAmount(double amount)
{
    // llround rounds halves away from zero: 0.125 becomes 12.5 and then "13".
    return QString::number(qint64(std::llround(amount * 100.0)));
}

core::DateValue LnxToDate(const QString &text)
{
    // Fixed positions yyyyMMdd: "20260230" gives 2026, 2 and 30, which QDate rejects, so the
    // result is an unset DateValue.
    const int y = int(core::DigitsValue(QStringView(text).mid(0, 4)));
    const int m = int(core::DigitsValue(QStringView(text).mid(4, 2)));
    const int d = int(core::DigitsValue(QStringView(text).mid(6, 2)));
    const QDate date(y, m, d);
    if (y < 1 || m < 0 || d < 0 || !date.isValid())
        return core::DateValue();
    return core::DateValue::fromDate(date);
}

QString LnxFromDate(core::DateValue date)
{
    if (!date.isSet())
        return QString();
    return date.date().toString(QStringLiteral("yyyyMMdd"));
}

core::DateValue LnxToClockTime(const QString &text)
{
    // Reads hhmm: "0930" gives 9*60+30 = 570 minutes, stored as 570/1440 of a day; hours above 23
    // or minutes above 59 give an unset value.
    const int h = int(core::DigitsValue(QStringView(text).mid(0, 2)));
    const int n = int(core::DigitsValue(QStringView(text).mid(2, 2)));
    if (h < 0 || n < 0 || h > 23 || n > 59)
        return core::DateValue();
    return core::DateValue((h * 60 + n) / 1440.0);
}

QString LnxFromClockTime(core::DateValue time)
{
    if (!time.isSet())
        return QString();
    const QTime t = time.time();
    return twoDigits(t.hour()) + twoDigits(t.minute());
}

QString LnxFromSwimTime(SwimTimeKind kind, swim::SwimTime time)
{
    // Negative times are written as zero. The text is the kind letter, two hour digits, "h", two
    // minute digits, ":", two second digits, "." and two more digits, twelve characters in all.
    const qint64 t = std::max<qint64>(time, 0);
    const qint64 minutes = t / minuteValue;
    // Written by hand: the readers make one of these for every time and split of a file.
    const qint64 hours = minutes / 60;
    // With t = 754500, minutes is 1, hours 0 and seconds (754500 % 600000) / 10000 = 15.
    const qint64 seconds = (t % minuteValue) / 10000;
    char16_t text[13];
    text[0] = char16_t(kindLetters[kind]);
    text[1] = char16_t(u'0' + hours / 10 % 10);
    text[2] = char16_t(u'0' + hours % 10);
    text[3] = u'h';
    text[4] = char16_t(u'0' + minutes % 60 / 10);
    text[5] = char16_t(u'0' + minutes % 60 % 10);
    text[6] = u':';
    text[7] = char16_t(u'0' + seconds / 10);
    text[8] = char16_t(u'0' + seconds % 10);
    text[9] = u'.';
    text[10] = char16_t(u'0' + (t % 10000) / 1000);
    text[11] = char16_t(u'0' + ((t % 1000) / 10) % 10);
    return QString(reinterpret_cast<const QChar *>(text), 12);
}

swim::SwimTime LnxToSwimTime(SwimTimeKind kind, const QString &text)
{
    // Empty text, or a first letter other than the kind's, reads as 0.
    if (text.isEmpty())
        return 0;
    if (kind != lxkAny && text.at(0) != QLatin1Char(kindLetters[kind]))
        return 0;
    // body drops the kind letter; from its fourth character on it holds the minutes, seconds and
    // fraction passed to ParseSwimTime.
    const QStringView body = QStringView(text).mid(1, 11);
    const qint64 t = swim::ParseSwimTime(body.mid(3, 8));
    // The hours stand before the "h"; a file that holds none is read by its minutes alone.
    qint64 hours = 0;
    if (body.size() > 2 && body.at(2) == u'h')
        hours = std::max(int(core::DigitsValue(body.left(2))), 0);
    const qint64 value = hours * hourValue + t;
    // A sum beyond the range of SwimTime gives 0 instead of wrapping.
    return value > std::numeric_limits<swim::SwimTime>::max() ? 0 : swim::SwimTime(value);
}

// Inserts "0" after the first character and "." after the third: "+12" becomes "+012" and then
// "+01.2"; LnxToReactionTime removes the same two characters.
QString LnxFromReactionTime(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    QString text = stored;
    text.insert(std::min<qsizetype>(1, text.size()), u'0');
    text.insert(std::min<qsizetype>(3, text.size()), u'.');
    return text;
}

QString LnxToReactionTime(const QString &text)
{
    QString stored = text;
    // Index 3 goes first so that index 1 still points at the inserted zero: "+01.2" gives "+012"
    // and then "+12".
    if (stored.size() > 3)
        stored.remove(3, 1);
    if (stored.size() > 1)
        stored.remove(1, 1);
    return stored;
}

// Every sex other than men and women is written as "X".
QString LnxSexCode(int sex)
{
    switch (sex) {
    case swim::Men:
        return QStringLiteral("M");
    case swim::Women:
        return QStringLiteral("F");
    default:
        return QStringLiteral("X");
    }
}

int LnxToSex(const QString &text)
{
    return swim::SexFromLetter(text);
}

QString LnxStrokeCode(int stroke)
{
    static const char16_t *const codes[] = {u"FR", u"BU", u"BA", u"BR", u"IM"};
    // Strokes 0..4 map in table order; any other gives "XX", which WriteStyle pairs with a NAME.
    if (stroke >= 0 && stroke < 5)
        return QString::fromUtf16(codes[stroke]);
    return QStringLiteral("XX");
}

int LnxToStroke(const QString &text)
{
    return swim::StrokeFromAbbreviation(text);
}

int LnxRelayCount(int relayCode)
{
    return swim::RelaySwimmers(relayCode);
}

int LnxToRelayCode(int count)
{
    // Negative codes from swim::RelayCode become 0.
    return std::max(swim::RelayCode(count), 0);
}

int LnxDistanceMetres(int distanceCode)
{
    return swim::DistanceMetres(distanceCode);
}

int LnxToDistanceCode(int metres)
{
    return swim::DistanceCode(metres);
}

int LnxPoolLength(int pool)
{
    // An out-of-range pool code gives length 0 and, in LnxPoolUnit, an empty unit.
    return pool >= 0 && pool < int(std::size(poolCodes)) ? poolCodes[pool].length : 0;
}

QString LnxPoolUnit(int pool)
{
    return pool >= 0 && pool < int(std::size(poolCodes)) ? QString::fromUtf16(poolCodes[pool].unit) : QString();
}

int LnxToEventType(const QString &text)
{
    // The semicolons make each code match only as a whole item of a semicolon list: "PRE;FIN"
    // becomes ";PRE;FIN;" and gives 3, while "FINX" matches nothing. FIN is tested before SEM, so
    // a text holding both gives 3.
    const QString wrapped = u';' + text + u';';
    if (wrapped.contains(u";FIN;"))
        return 3;
    if (wrapped.contains(u";SEM;"))
        return 2;
    for (const char16_t *swimOff : {u";SOF;", u";SOS;", u";SO4;", u";SO8;"}) {
        if (wrapped.contains(QStringView(swimOff)))
            return 1;
    }
    return 0;
}

CatYears LnxCatYears(int referenceYear, int minAge, int maxAge)
{
    CatYears years;
    // Age 0 and age 99 mean an open bound, written as year -1: reference 2026 with ages 10..12
    // gives years 2014..2016, and ages 0..99 give -1 for both.
    years.maxYear = minAge == 0 ? -1 : referenceYear - minAge;
    years.minYear = maxAge == 99 ? -1 : referenceYear - maxAge;
    return years;
}

CatAges LnxCatAges(int referenceYear, int minYear, int maxYear)
{
    CatAges ages;
    // The reverse mapping: a year below 1 is an open bound, giving age 0 or 99; years 2014..2016
    // against 2026 give ages 10..12.
    ages.minAge = maxYear < 1 ? 0 : referenceYear - maxYear;
    ages.maxAge = minYear < 1 ? 99 : referenceYear - minYear;
    return ages;
}

} // namespace zirmel::exchange
