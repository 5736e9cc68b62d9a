// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxatimeconverter.h"

namespace zirmel::swim {

namespace {
TOxaPointTableInfo ips2002()
{
    TOxaPointTableInfo info;
    info.id = 2002;
    info.name = QStringLiteral("International Point Score");
    info.version = QStringLiteral("2002");
    return info;
}
} // namespace

// Starts from the 2002 IPS table info alone; the course is not fixed here but set on each call by
// Points and Convert.
TOxaTimeConverter::TOxaTimeConverter() : m_table(ips2002())
{
}

int TOxaTimeConverter::Points(const StyleRecord &style, SwimTime time, int pool)
{
    // The course is switched only when it differs, so repeated calls in one pool skip SetCourse.
    if (m_table.course() != pool)
        m_table.SetCourse(pool);
    return m_table.Points(style, m_sex, time, 99);
}

SwimTime TOxaTimeConverter::Convert(const StyleRecord &style, SwimTime time, int fromPool, int toPool)
{
    if (time == 0 || fromPool == toPool)
        return time;
    // Points leaves the table in fromPool; it is then switched to toPool and stays there until the
    // next Points call sets it back.
    const int points = Points(style, time, fromPool);
    if (points <= 0)
        return NoTime;
    m_table.SetCourse(toPool);
    return m_table.TimeForPoints(style, m_sex, points, 99);
}

} // namespace zirmel::swim
