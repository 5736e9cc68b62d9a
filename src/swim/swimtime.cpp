// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/swimtime.h"

#include <QList>

#include <cmath>
#include <limits>

namespace zirmel::swim {

namespace {

// Rounds to the nearest integer, halves to even, whatever the floating-point mode is.
double roundHalfEven(double x)
{
    const double r = std::round(x);
    // std::round sends halves away from zero; exact halves are redone through x / 2. For example,
    // 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

// A part of a time text as an integer; anything unreadable reads as 0.
std::int64_t partValue(QStringView part)
{
    bool ok = false;
    // Surrounding blanks are allowed, so " 02" reads 2; anything else unreadable reads 0.
    const qlonglong n = part.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

int asciiDigit(QChar c)
{
    // Only ASCII 0 to 9 count; other Unicode digits give -1.
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
}

} // namespace

SwimTime SecondsToSwimTime(double seconds)
{
    // NaN and infinities give 0.
    if (!std::isfinite(seconds))
        return NoTime;
    // 0.125 s gives 12.5 hundredths, which halves to even at 12, packed as 1 tenth x 1000 + 2 x 10
    // = 1020.
    const double h = roundHalfEven(seconds * 100.0);
    // Negative results, or hundredths beyond what the packed int32 can hold, give 0.
    if (h > double(SwimTimeToHundredths(std::numeric_limits<SwimTime>::max())) || h < 0)
        return NoTime;
    return HundredthsToSwimTime(std::int64_t(h));
}

QString FormatSwimTime(SwimTime value, bool withHundredths)
{
    // Negative values are no time at all; the packed arithmetic would give nonsense digits.
    if (value < 0 || (value / 1000 == 0 && (value % 100) / 10 == 0))
        return QString();

    // One minute is 600 tenths x 1000. For 623040 this gives 1 minute.
    QString minutes = QString::number(value / 600000);
    // 123 minutes keep "12".
    if (minutes.size() > 2)
        minutes.truncate(2);
    QString text = minutes.rightJustified(2, u' ');
    text += u':';
    // The seconds: 23040 / 10000 = 2, padded to "02". The tenths digit is then 3040 / 1000 = 3.
    text += QString::number((value % 600000) / 10000).rightJustified(2, u'0');
    text += u'.';
    text += QChar(u'0' + (value % 10000) / 1000);
    if (withHundredths) {
        // For 623040 the hundredths digit is 4. The not-given marker (100) gives 10, which shows
        // as "*".
        const int d = (value % 1000) / 10;
        text += d > 9 ? QChar(u'*') : QChar(u'0' + d);
    }
    // Zero minutes become blanks, keeping the width: " 0:05.23" becomes "   05.23".
    if (text.startsWith(u" 0:"))
        text.replace(0, 3, QStringLiteral("   "));
    return text;
}

SwimTime ParseSwimTime(QStringView text)
{
    if (text == u"99:99.99" || text == u"99:99,99")
        return MaxSwimTime;

    QList<QStringView> parts;
    if (!text.isEmpty()) {
        qsizetype start = 0;
        // ':', '.' and ',' all separate, so "1.02.34" splits into 1, 02, 34.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u':' || c == u'.' || c == u',') {
                parts.append(text.mid(start, i - start));
                start = i + 1;
            }
        }
        parts.append(text.mid(start));
    }
    const qsizetype n = parts.size();
    // A bare number or an empty text has fewer than two parts and gives 0.
    if (n < 2)
        return NoTime;

    // 64 bits, so that a long typed number cannot wrap round into some other time.
    std::int64_t value = n >= 3 ? partValue(parts.at(0)) * 600000 : 0;
    // The last-but-one part is the seconds. In "62.34", 62 x 10000 = 620000; the fraction "34"
    // then adds 3 x 1000 + 4 x 10, giving 623040.
    value += partValue(parts.at(n - 2)) * 10000;
    const QStringView fraction = parts.at(n - 1).trimmed();
    if (!fraction.isEmpty()) {
        const int d = asciiDigit(fraction.at(0));
        value += (d < 0 ? 0 : d) * 1000;
    }
    // A non-digit here gives 10, the not-given marker. Digits after the second are ignored, so
    // "1:02.345" gives 623040.
    if (fraction.size() >= 2) {
        const int d = asciiDigit(fraction.at(1));
        value += (d < 0 ? 10 : d) * 10;
    }
    // With one or no fraction digit, the marker is added only to a nonzero value. "1:02.3" gives
    // 623000 + 100 = 623100, and 0 stays 0.
    if (fraction.size() < 2 && value > 0)
        value += HundredthsNotGiven;

    if (value > std::numeric_limits<SwimTime>::max() || value < std::numeric_limits<SwimTime>::min())
        return NoTime;
    return SwimTime(value);
}

int TimePercent(SwimTime reference, SwimTime time)
{
    const double r = double(SwimTimeToHundredths(reference)) / 100.0;
    const double t = double(SwimTimeToHundredths(time)) / 100.0;
    // A time of 0 gives 0, avoiding division by zero.
    if (t == 0.0)
        return 0;
    // 100 x (r / t)^2. With a 60 s reference and a 50 s time, this is 100 x 3600 / 2500 = 144.
    const double p = roundHalfEven(100.0 * r * r / (t * t));
    if (p > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(p);
}

SwimTime ApplyTimePercent(SwimTime time, int percent)
{
    if (time <= 0 || percent <= 0)
        return NoTime;
    if (percent == 100)
        return time;
    // The square of a 1500 m time in hundredths does not fit 32 bits: work in double.
    const double h = double(SwimTimeToHundredths(time));
    // The inverse of TimePercent. 6000 hundredths at 144 gives sqrt(36000000 x 100 / 144) = 5000,
    // that is 50.00 s.
    const double corrected = roundHalfEven(std::sqrt(h * h * 100.0 / double(percent)));
    if (corrected > double(SwimTimeToHundredths(std::numeric_limits<SwimTime>::max())))
        return NoTime;
    return HundredthsToSwimTime(std::int64_t(corrected));
}

QString FormatReactionTime(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    QString text = stored;
    // "+065" becomes "+ 065", then "+ 0.65". A one-character text gets only the blank.
    text.insert(1, u' ');
    if (text.size() >= 3)
        text.insert(3, u'.');
    return text;
}

QString FormatEntryTime(SwimTime value, bool withHundredths)
{
    // Zero and negative values also show "NT".
    if (value <= NoTimeLimit)
        return QStringLiteral("NT");
    return FormatSwimTime(value, withHundredths).trimmed();
}

QString EntryTimePoolLetter(int entryTimePool)
{
    // 0 and every other value outside 1..3 have no letter.
    switch (entryTimePool) {
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("L");
    case 3:
        return QStringLiteral("Y");
    default:
        return QString();
    }
}

int EntryTimePoolFromLetter(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case u'S':
        return 1;
    case u'L':
        return 2;
    case u'Y':
        return 3;
    default:
        return 0;
    }
}

QString TimeEditText(SwimTime value, int entryTimePool)
{
    QString text = value > 0 ? FormatSwimTime(value, true) : QString();
    if (entryTimePool < 0)
        return text;
    const QString letter = EntryTimePoolLetter(entryTimePool);
    // The time is at most 8 characters, so padding to 9 puts the letter at index 9, the tenth
    // character. A pool with no letter puts a blank there.
    return text.leftJustified(9, u' ') + (letter.isEmpty() ? QStringLiteral(" ") : letter);
}

TimeEditValue ParseTimeEditText(const QString &text)
{
    TimeEditValue v;
    // Only the first 8 characters are read as the time, so the letter never mixes into it.
    v.time = ParseSwimTime(QStringView(text).left(8));
    // A text shorter than 10 characters leaves the pool at 0.
    if (text.size() >= 10)
        v.entryTimePool = EntryTimePoolFromLetter(text.at(9));
    return v;
}

} // namespace zirmel::swim
