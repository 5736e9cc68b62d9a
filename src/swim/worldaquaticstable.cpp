// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/worldaquaticstable.h"

#include "swim/swimcodes.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace zirmel::swim {

namespace {

// Key of one base time: year, pool, sex, relay code, stroke, distance code.
constexpr qint64 baseKey(int year, int pool, int sex, int relay, int stroke, int distance)
{
    // One decimal digit each for pool, sex, relay code and stroke, and two for the distance code.
    // Year 2024, pool 1, sex 0, relay 0, stroke 0, distance 2 gives 2024100002.
    return ((((qint64(year) * 10 + pool) * 10 + sex) * 10 + relay) * 10 + stroke) * 100 + distance;
}

struct WaData
{
    // The base time in seconds per packed key.
    QHash<qint64, double> bases;
    // An ordered map, so its keys run by year and then by pool; the bool only records that the
    // edition exists.
    std::map<std::pair<int, int>, bool> editions;
};

const WaData &waData()
{
    // Built once, on first use. If the resource cannot be opened, the data stays empty, so every
    // base time and every score is 0.
    static const WaData data = [] {
        WaData d;
        QFile file(QStringLiteral(":/swim/world_aquatics_base_times.csv"));
        if (!file.open(QIODevice::ReadOnly))
            return d;
        // Skips the header line.
        file.readLine();
        while (!file.atEnd()) {
            // Fields: year, course, sex, metres, stroke, swimmers and base seconds; any further
            // fields are ignored.
            const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(u',');
            if (f.size() < 7)
                continue;
            const int year = f.at(0).toInt();
            // Any course text other than "LCM" is read as 25 m, short course.
            const int pool = f.at(1) == u"LCM" ? Pool50m : Pool25m;
            const int sex = f.at(2) == u"M" ? Men : (f.at(2) == u"F" ? Women : Mixed);
            // Metres and swimmers become codes; an unknown count gives -1, and the row is dropped
            // below.
            const int distance = DistanceCode(f.at(3).toInt());
            const QString &s = f.at(4);
            const int stroke = s == u"FREE" ? Freestyle
                : s == u"BACK"               ? Backstroke
                : s == u"BREAST"             ? Breaststroke
                : s == u"FLY"                ? Butterfly
                : s == u"MEDLEY"             ? Medley
                                             : -1;
            const int relay = RelayCode(f.at(5).toInt());
            const double base = f.at(6).toDouble();
            // !(base > 0) also rejects a NaN base.
            if (year <= 0 || distance < 0 || stroke < 0 || relay < 0 || !(base > 0))
                continue;
            // A later row with the same key overwrites an earlier one.
            d.bases.insert(baseKey(year, pool, sex, relay, stroke, distance), base);
            d.editions[{year, pool}] = true;
        }
        return d;
    }();
    return data;
}

} // namespace

WorldAquaticsPointTable::WorldAquaticsPointTable(const TOxaPointTableInfo &info) : TOxaPointTable(info)
{
    // The id 20241 gives year 2024 and course code 1 (50 m).
    m_year = info.id / 10;
    m_tableCourse = info.id % 10;
    m_truncate = m_year >= 2010;
    Reload();
}

void WorldAquaticsPointTable::Reload()
{
    // Any course code other than 50 m is named "SCM".
    m_shortName = QStringLiteral("WA %1 %2").arg(m_year).arg(m_tableCourse == Pool50m ? u"LCM" : u"SCM");
}

bool WorldAquaticsPointTable::coversCourse(int pool) const
{
    // A table of pool 0 covers 25 m, 33 m and 16 m, all short course; a table of pool 1 covers
    // only 50 m. 25 yd is its own course, so no table covers it.
    return pool >= 0 && pool < PoolCodeCount && PoolCourse(pool) == PoolCourse(m_tableCourse);
}

double WorldAquaticsPointTable::baseTime(const StyleRecord &style, int sex) const
{
    if (!style.isValid() || sex < 0 || sex > 2)
        return 0.0;
    // A missing combination gives 0, which PointsForBase scores as 0.
    return waData().bases.value(baseKey(m_year, m_tableCourse, sex, style.relayCount, style.stroke, style.distance), 0.0);
}

int WorldAquaticsPointTable::PointsForBase(double base, SwimTime time, bool truncate)
{
    const double t = SwimTimeToSeconds(time);
    if (!(base > 0.0) || time <= NoTimeLimit || t <= 0.0)
        return 0;
    // A 50 s base and a 55 s time give 1000 x (50 / 55)^3, about 751.3, which is 751 when
    // truncated or rounded.
    const double p = 1000.0 * std::pow(base / t, 3);
    // No real swim comes near; the cap keeps absurd inputs inside an int.
    if (p >= 9999.0)
        return 9999;
    return int(truncate ? std::trunc(p) : std::round(p));
}

SwimTime WorldAquaticsPointTable::TimeForBase(double base, int points, bool truncate)
{
    if (points < 1 || points > 9999 || !(base > 0.0))
        return NoTime;
    const double t = base * std::cbrt(1000.0 / points);
    // Starting one hundredth above the floor of the exact inverse covers a case where rounding
    // leaves the floor short. Truncated, with base 50 and 751 points: t is about 55.008, so the
    // start is 5501 (750.9, giving 750). One step down, 55.00 s reaches 751.
    std::int64_t h = std::int64_t(std::floor(t * 100.0)) + 1;
    // From just above the exact inverse, take hundredths off until the points are reached.
    for (int guard = 0; guard < 1000 && h > 1 && PointsForBase(base, HundredthsToSwimTime(h), truncate) < points;
         ++guard)
        --h;
    // The loop stops at the first hundredth reaching the points, after 1000 steps, or at 1
    // hundredth.
    return HundredthsToSwimTime(h);
}

int WorldAquaticsPointTable::Points(const StyleRecord &style, int sex, SwimTime time, int) const
{
    // Scores nothing unless m_course lies in the table's course; the age is ignored.
    if (!coversCourse(m_course))
        return 0;
    return PointsForBase(baseTime(style, sex), time, m_truncate);
}

SwimTime WorldAquaticsPointTable::TimeForPoints(const StyleRecord &style, int sex, int points, int) const
{
    if (!coversCourse(m_course))
        return NoTime;
    return TimeForBase(baseTime(style, sex), points, m_truncate);
}

int WorldAquaticsPointTable::PointsMax(const StyleRecord &style, SwimTime time) const
{
    double base = 0.0;
    // The largest base of the three sexes gives the most points for a time.
    for (int sex = Men; sex <= Mixed; ++sex)
        base = std::max(base, baseTime(style, sex));
    return PointsForBase(base, time, m_truncate);
}

QList<WorldAquaticsPointTable::Edition> WorldAquaticsPointTable::editions()
{
    QList<Edition> list;
    // Map order gives ascending year, then ascending pool.
    for (const auto &entry : waData().editions)
        list.append({entry.first.first, entry.first.second});
    return list;
}

std::unique_ptr<TOxaPointTable> createWorldAquaticsTable(const TOxaPointTableInfo &info)
{
    return std::make_unique<WorldAquaticsPointTable>(info);
}

} // namespace zirmel::swim
