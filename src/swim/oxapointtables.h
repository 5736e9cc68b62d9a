// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointtable.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zirmel::swim {

// The registry of point tables, one per process, filled on first use: the IPS tables 2001 ..
// 2006, the DSV performance table 1001, then the World Aquatics tables the program carries.
class TOxaPointTables
{
public:
    static TOxaPointTables &instance();

    // An empty registry (tests); instance() is the one the program uses.
    TOxaPointTables() = default;

    void Register(const QString &name, const QString &version, PointTableFactory create, int id);
    // The info of an id; for an unregistered id an info whose table answers 0.
    TOxaPointTableInfo Find(int id) const;
    bool isRegistered(int id) const;
    // One entry per table, "name version", sorted by id descending.
    struct ListEntry
    {
        int id = 0;
        QString text;
    };
    QList<ListEntry> FillList() const;
    // The id of the first registered table; none when the registry is empty.
    std::optional<int> First() const;
    const QList<TOxaPointTableInfo> &infos() const { return m_infos; }

    // The point table of a meet: its stored IPSYEAR when that is a registered id; else the year
    // of its last day when that is one; else the first table (also without a last day). The
    // meet dialog shows and the reorganisation stores this table.
    int tableForMeet(int storedId, const QDate &lastDay) const;
    // The table a new meet on day in pool (a pool code) starts with: the newest World Aquatics
    // table of its course (long course for 50 m, short course otherwise) that is in force on day
    // (a short-course table from 1 September of its year, a long-course table from 1 January);
    // tableForMeet(0, day) when none is, or without a day.
    int newestTableFor(int pool, const QDate &day) const;

private:
    void registerStandardTables();

    QList<TOxaPointTableInfo> m_infos;
};

// One choice of the points calculator: a point table in a course.
struct CalculatorTable
{
    int tableId = 0;
    int pool = 0;
    QString label;      // the first column of a result line: "2002 SC", "WA 2024 LCM"
    QString text;       // the choice as listed: "IPS 2002 SC", "World Aquatics Points 2024 LCM"

    // A table of the calculator's own, set to the course; built also for the IPS years that the
    // registry does not list.
    std::unique_ptr<TOxaPointTable> instantiate() const;
};
// What the points calculator offers, in the registry's list order: each IPS table per year and
// course it has a block for (2009 down to 2001, also the years no meet can choose), every other
// registered table in its own course (the World Aquatics tables) or short course.
QList<CalculatorTable> CalculatorTables();

} // namespace zirmel::swim
