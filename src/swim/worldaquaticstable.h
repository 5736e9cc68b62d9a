// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointtable.h"

#include <QList>

namespace zirmel::swim {

// The World Aquatics (formerly FINA) points of one year and course: 1000 x (B / T)^3 with B the
// table's base time, cut to an integer for tables from 2010 on (rounded before). Each table
// has its own id, year * 10 + pool code of its course (20241 = 2024 long course, 20240 = 2024
// short course), and scores only results of its own course. Mixed relays are scored with sex 2.
class WorldAquaticsPointTable : public TOxaPointTable
{
public:
    explicit WorldAquaticsPointTable(const TOxaPointTableInfo &info);

    void Reload() override;
    int PointsMax(const StyleRecord &style, SwimTime time) const override;
    int Points(const StyleRecord &style, int sex, SwimTime time, int age) const override;
    SwimTime TimeForPoints(const StyleRecord &style, int sex, int points, int age) const override;
    bool coversCourse(int pool) const override;

    int year() const { return m_year; }
    // Pool50m for long course, Pool25m for short course.
    int tableCourse() const { return m_tableCourse; }
    // Base time in seconds of a style and sex (0 men, 1 women, 2 mixed); 0 when none.
    double baseTime(const StyleRecord &style, int sex) const;

    // Points against a base in seconds; truncated when truncate is set, else rounded.
    static int PointsForBase(double baseSeconds, SwimTime time, bool truncate);
    // The slowest time that scores at least the points against a base; 0 for points below 1.
    static SwimTime TimeForBase(double baseSeconds, int points, bool truncate);

    static int tableId(int year, int pool) { return year * 10 + pool; }
    // Every (year, pool) whose base times the program carries, in ascending order.
    struct Edition
    {
        int year = 0;
        int pool = 0;
    };
    static QList<Edition> editions();

private:
    int m_year = 0;
    int m_tableCourse = 0;
    bool m_truncate = true;
};

std::unique_ptr<TOxaPointTable> createWorldAquaticsTable(const TOxaPointTableInfo &info);

} // namespace zirmel::swim
