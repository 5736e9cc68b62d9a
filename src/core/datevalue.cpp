// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/datevalue.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zirmel::core {

namespace {
// Milliseconds in a day, to turn a time of day into the fraction and back.
constexpr double msPerDay = 86400000.0;
}

QDate dateValueEpoch()
{
    return QDate(1899, 12, 30);
}

DateValue DateValue::fromDate(const QDate &date)
{
    if (!date.isValid())
        return DateValue();
    return DateValue(double(dateValueEpoch().daysTo(date)));
}

DateValue DateValue::fromDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return DateValue();
    const double whole = double(dateValueEpoch().daysTo(date));
    const double frac = time.isValid() ? time.msecsSinceStartOfDay() / msPerDay : 0.0;
    // Following the stored convention, a negative whole part has the fraction taken away: 29 Dec
    // 1899 06:00 is -1 - 0.25 = -1.25.
    return DateValue(whole < 0 ? whole - frac : whole + frac);
}

DateValue DateValue::fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return DateValue();
    return fromDateTime(dateTime.date(), dateTime.time());
}

DateValue DateValue::today()
{
    return fromDate(QDate::currentDate());
}

DateValue DateValue::now()
{
    return fromDateTime(QDateTime::currentDateTime());
}

QDate DateValue::date() const
{
    if (!isSet())
        return QDate();
    // trunc rounds toward zero, so -1.25 gives -1, that is 29 Dec 1899, as the convention
    // requires.
    return dateValueEpoch().addDays(qint64(std::trunc(m_days)));
}

QTime DateValue::time() const
{
    // The absolute fraction is the time of day for negative values too: -1.25 gives 0.25, 06:00.
    const double frac = std::fabs(m_days - std::trunc(m_days));
    const qint64 ms = qint64(std::llround(frac * msPerDay));
    // A fraction a hair below one day rounds to midnight of the next day; keep it on this one.
    return QTime::fromMSecsSinceStartOfDay(int(std::min<qint64>(ms, qint64(msPerDay) - 1)));
}

QDateTime DateValue::dateTime() const
{
    if (!isSet())
        return QDateTime();
    return QDateTime(date(), time());
}

DateValue DateValue::dateOnly() const
{
    // trunc keeps the sign convention: -1.25 becomes -1, 2.75 becomes 2.
    return DateValue(std::trunc(m_days));
}

std::optional<DateValue> DateValue::fromTimeOfDayText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return DateValue();
    // The hour digits give one back when the minutes need it: "930" matches as 9 and 30, "1230" as
    // 12 and 30; between them ":" or "." or nothing.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})(?:[:.]?(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    if (h > 23 || min > 59)
        return std::nullopt;
    // 9:30 gives 570 / 1440, about 0.396.
    return DateValue((h * 60 + min) / (24.0 * 60.0));
}

QString DateValue::timeOfDayText() const
{
    if (!isSet())
        return QString();
    // Rounded to the minute, so 23:59:45 gives 1440 minutes, which the % 24 and % 60 below turn
    // into "00:00".
    const int minutes = int(std::lround((m_days - std::floor(m_days)) * 24 * 60));
    return QStringLiteral("%1:%2").arg(minutes / 60 % 24, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

} // namespace zirmel::core
