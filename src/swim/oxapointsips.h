// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointtable.h"

#include <QList>

#include <array>

namespace zirmel::swim {

// The International Point Score tables (ids 2001 .. 2009 = the year): per year and course a block
// of base times for 34 events and both sexes. 1000 points is the base time; the curve runs up to
// 1100 points at 93 % of it and down to 0.
class TOxaPointsIPS : public TOxaPointTable
{
public:
    static constexpr int SlotCount = 34;
    static constexpr int FirstYear = 2001;
    static constexpr int LastYear = 2009;

    explicit TOxaPointsIPS(const TOxaPointTableInfo &info);

    void Reload() override;
    int PointsMax(const StyleRecord &style, SwimTime time) const override;
    int Points(const StyleRecord &style, int sex, SwimTime time, int age) const override;
    SwimTime TimeForPoints(const StyleRecord &style, int sex, int points, int age) const override;

    // "IPS SC 2002"; the short name is "SC 2002".
    QString longName() const { return QStringLiteral("IPS ") + m_shortName; }
    // Base time in seconds of a slot (1 .. 34) and sex for the loaded block; 0 when none.
    double baseTime(int slot, int sex) const;

    // The event slot (1 .. 34) of a style; 0 when the IPS has none. In the yards course 1000,
    // 500 and 1650 are scored in the 800, 400 and 1500 slots.
    static int Slot(const StyleRecord &style, int pool);
    // The points of a time against a base time in seconds (0 .. 1100).
    static int PointsForBase(double baseSeconds, SwimTime time);
    // The slowest time that scores the points (1 .. 1100) against a base time; 0 otherwise.
    static SwimTime TimeForBase(double baseSeconds, int points);

    // The (year, course) pairs that have a block of their own, newest year first and per year
    // long course, short course, yards: what the points calculator offers.
    struct Block
    {
        int year = 0;
        int pool = 0;
        QString text;   // "IPS 2002 LC"
    };
    static QList<Block> availableBlocks();
    // The styles of the 34 slots in slot order (individual events of 25 m pools, the relays with
    // 4 and 10 swimmers): the events the points calculator offers.
    static QList<StyleRecord> Events();

private:
    std::array<std::array<double, SlotCount>, 2> m_base{};
};

// The IPS table of an id (2001 .. 2009) as a registry factory.
std::unique_ptr<TOxaPointTable> createIpsTable(const TOxaPointTableInfo &info);

} // namespace zirmel::swim
