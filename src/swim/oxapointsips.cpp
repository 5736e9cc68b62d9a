// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxapointsips.h"

#include "swim/swimcodes.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zirmel::swim {

namespace {

using BlockTimes = std::array<std::array<double, TOxaPointsIPS::SlotCount>, 2>;

enum BlockCourse { LC = 0, SC = 1, SCY = 2 };

// Rounds to the nearest integer, halves to even.
double roundHalfEven(double x)
{
    // Only exact halves go through the even rule: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 *
    // round(1.75) = 4; everything else rounds normally.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

struct IpsData
{
    // For example, 2002 in yards gives the key 20022.
    QHash<int, BlockTimes> blocks;      // key year * 10 + BlockCourse
    // Per slot, the largest base time over every block and both sexes read from the file, not only
    // over the loaded block.
    std::array<double, TOxaPointsIPS::SlotCount> maxima{};
};

// The 19 blocks, read once from the carried resource.
const IpsData &ipsData()
{
    static const IpsData data = [] {
        IpsData d;
        QFile file(QStringLiteral(":/swim/ips_base_times.csv"));
        // A missing resource leaves no blocks, so every base time is 0 and every table scores 0.
        if (!file.open(QIODevice::ReadOnly))
            return d;
        bool header = true;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (std::exchange(header, false))
                continue;
            const QStringList f = line.split(u',');
            if (f.size() < 6)
                continue;
            const int year = f.at(0).toInt();
            // Columns are year, course, slot, an unused fourth field, then the men's and women's
            // base times; any course text other than LC and SCY counts as short course.
            const int course = f.at(1) == u"LC" ? LC : (f.at(1) == u"SCY" ? SCY : SC);
            const int slot = f.at(2).toInt();
            if (slot < 1 || slot > TOxaPointsIPS::SlotCount)
                continue;
            BlockTimes &block = d.blocks[year * 10 + course];
            for (int sex = 0; sex < 2; ++sex) {
                const double base = f.at(4 + sex).toDouble();
                block[std::size_t(sex)][std::size_t(slot - 1)] = base;
                d.maxima[std::size_t(slot - 1)] = std::max(d.maxima[std::size_t(slot - 1)], base);
            }
        }
        return d;
    }();
    return data;
}

// Slot by relay code, stroke and distance code: the position of the digits
// relay|stroke|distance in the IPS event list.
constexpr int slotOf(int relay, int stroke, int distance)
{
    constexpr int codes[TOxaPointsIPS::SlotCount] = {
        1, 2, 3, 5, 6, 8, 21, 22, 23, 31, 32, 33, 11, 12, 13, 42, 43, 45,
        101, 102, 103, 401, 402, 121, 122, 123, 131, 132, 133, 111, 112, 113, 141, 142};
    // Relay, stroke and distance are packed as decimal digits, so relay 1, stroke 0, distance 1
    // gives 101, which is slot 19; each part must be a single digit, which Slot checks.
    const int code = relay * 100 + stroke * 10 + distance;
    for (int i = 0; i < TOxaPointsIPS::SlotCount; ++i)
        if (codes[i] == code)
            return i + 1;
    return 0;
}

// The IPS curve: T(p) = B + s * X * (1 + (X / 975)^3) with X = 1000 - p and s = 0.0007 * B.
double secondsPerPoint(double base)
{
    // For a base of 60 s this gives 0.07 * 60 / 100 = 0.042 s per point.
    return std::fabs((base - 0.93 * base) / (1000.0 - 1100.0));
}

} // namespace

// Reload is called here because the base constructor does not call it, and a virtual call from
// there would not reach this override anyway.
TOxaPointsIPS::TOxaPointsIPS(const TOxaPointTableInfo &info) : TOxaPointTable(info)
{
    Reload();
}

void TOxaPointsIPS::Reload()
{
    static const char *const courseTexts[] = {"SC", "LC", "SCY", "SC33", "SC16"};
    const int year = m_id;
    int course = -1;
    // 2001 and 2002 have three course blocks and 2003 to 2008 have long and short course; 2009 has
    // only short course, which is used for every pool. Any other id leaves course at -1 and the
    // base times at zero.
    if (year == 2001 || year == 2002)
        course = m_course == Pool50m ? LC : (m_course == Pool25y ? SCY : SC);
    else if (year >= 2003 && year <= 2008)
        course = m_course == Pool50m ? LC : SC;
    else if (year == 2009)
        course = SC;
    const auto it = ipsData().blocks.constFind(year * 10 + course);
    if (course < 0 || it == ipsData().blocks.constEnd())
        m_base = {};
    else
        m_base = *it;
    const char *text = (m_course >= 0 && m_course < 5) ? courseTexts[m_course] : "";
    m_shortName = QString::fromLatin1(text) + u' ' + QString::number(m_id);
}

double TOxaPointsIPS::baseTime(int slot, int sex) const
{
    if (slot < 1 || slot > SlotCount || sex < 0 || sex > 1)
        return 0.0;
    return m_base[std::size_t(sex)][std::size_t(slot - 1)];
}

int TOxaPointsIPS::Slot(const StyleRecord &style, int pool)
{
    int distance = style.distance;
    if (pool == Pool25y) {
        if (distance == 7)
            distance = 6;
        else if (distance == 13)
            distance = 5;
        else if (distance == 14)
            distance = 8;
    }
    // Distance and stroke must each fit one digit for the packing in slotOf; in pools other than
    // yards, distances above 9 fall out here.
    if (style.relayCount < 0 || style.stroke < 0 || distance < 0 || distance > 9 || style.stroke > 9)
        return 0;
    return slotOf(style.relayCount, style.stroke, distance);
}

int TOxaPointsIPS::PointsForBase(double base, SwimTime time)
{
    if (!(base > 0.0))
        return 0;
    const double t = SwimTimeToSeconds(time);
    // Times faster than the 1100-point time (93 % of the base) score 0.
    if (t < 0.93 * base)
        return 0;
    const double s = secondsPerPoint(base);
    // d is the distance from the base in points of the linear part: a base of 60 and a time of
    // 60.42 give d = -10.
    const double d = (base - t) / s;
    // Newton's method for y^4 + y + D/975 = 0, in the scaled unknown Y = 975 y (which is X).
    double yy = -d;
    // The search starts at X = -d, the root when the cubic term is ignored. stepAt gives the
    // Newton step for X, and iteration stops once a step is under one point, with one final step
    // to refine.
    auto stepAt = [d](double scaled) {
        const double y = scaled / 975.0;
        return 975.0 * (y * y * y * y + y + d / 975.0) / (4.0 * y * y * y + 1.0);
    };
    double step = stepAt(yy);
    for (int guard = 0; std::fabs(step) > 1.0 && guard < 200; ++guard) {
        yy -= step;
        step = stepAt(yy);
    }
    yy -= step;
    if (!std::isfinite(yy))
        return 0;
    // For a base of 60 and a time of 60.42, X is about 10, giving 990 points; times slower than
    // about 2.46 times the base give negative values, which are clamped to 0.
    const double points = 1000.0 - roundHalfEven(yy);
    return points < 0.0 ? 0 : int(points);
}

SwimTime TOxaPointsIPS::TimeForBase(double base, int points)
{
    if (points < 1 || points > 1100 || !(base > 0.0))
        return NoTime;
    const double x = 1000.0 - points;
    // For a base of 60 and 990 points, x = 10 and t is about 60.42 s, so h starts at 6042.
    const double t = base + secondsPerPoint(base) * x * (1.0 + std::pow(x / 975.0, 3));
    std::int64_t h = std::llround(100.0 * t);
    // Walk to the slowest hundredth that still scores the points. The first loop only matters for
    // base times under about 14 s, where rounding to a hundredth could cost half a point.
    for (int guard = 0; guard < 1000 && h > 1 && PointsForBase(base, HundredthsToSwimTime(h)) < points; ++guard)
        --h;
    // Next, h steps up while the next hundredth still scores the same: 60.43 and 60.44 give 990
    // and 60.45 gives 989, so 60.44 is returned.
    for (int guard = 0; guard < 100000 && PointsForBase(base, HundredthsToSwimTime(h + 1)) == points; ++guard)
        ++h;
    return HundredthsToSwimTime(h);
}

int TOxaPointsIPS::PointsMax(const StyleRecord &style, SwimTime time) const
{
    const int slot = Slot(style, m_course);
    if (slot == 0)
        return 0;
    return PointsForBase(ipsData().maxima[std::size_t(slot - 1)], time);
}

int TOxaPointsIPS::Points(const StyleRecord &style, int sex, SwimTime time, int) const
{
    // Age is ignored by the IPS; an unknown slot or sex gives base 0 and so 0 points.
    return PointsForBase(baseTime(Slot(style, m_course), sex), time);
}

SwimTime TOxaPointsIPS::TimeForPoints(const StyleRecord &style, int sex, int points, int) const
{
    return TimeForBase(baseTime(Slot(style, m_course), sex), points);
}

QList<TOxaPointsIPS::Block> TOxaPointsIPS::availableBlocks()
{
    QList<Block> list;
    // Years run from newest to oldest; texts is indexed by pool code, giving for example "IPS 2002
    // LC".
    for (int year = LastYear; year >= FirstYear; --year) {
        QList<int> pools;
        if (year <= 2002)
            pools = {Pool50m, Pool25m, Pool25y};
        else if (year <= 2008)
            pools = {Pool50m, Pool25m};
        else
            pools = {Pool25m};
        for (int pool : pools) {
            static const char *const texts[] = {"SC", "LC", "SCY"};
            list.append({year, pool, QStringLiteral("IPS %1 %2").arg(year).arg(QLatin1String(texts[pool]))});
        }
    }
    return list;
}

QList<StyleRecord> TOxaPointsIPS::Events()
{
    QList<std::pair<int, StyleRecord>> found;
    // Slot is evaluated with Pool25m, so no yards remapping applies; sorting by slot puts the
    // styles in IPS event order.
    for (int relay : {0, RelayCode(4), RelayCode(10)})
        for (int stroke = Freestyle; stroke <= Medley; ++stroke)
            for (int distance = 0; distance < DistanceCodeCount; ++distance) {
                const StyleRecord style(0, relay, distance, stroke);
                if (const int slot = Slot(style, Pool25m))
                    found.append({slot, style});
            }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<StyleRecord> list;
    for (const auto &f : std::as_const(found))
        list.append(f.second);
    return list;
}

std::unique_ptr<TOxaPointTable> createIpsTable(const TOxaPointTableInfo &info)
{
    return std::make_unique<TOxaPointsIPS>(info);
}

} // namespace zirmel::swim
