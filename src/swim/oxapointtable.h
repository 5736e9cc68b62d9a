// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/style.h"
#include "swim/swimtime.h"

#include <QString>

#include <functional>
#include <memory>

namespace zirmel::swim {

class TOxaPointTable;
struct TOxaPointTableInfo;

// Builds a table instance for a registered info (the "class" of a point table).
using PointTableFactory = std::function<std::unique_ptr<TOxaPointTable>(const TOxaPointTableInfo &)>;

// One registered point table: its id (the value kept in MEETS.IPSYEAR), name, version text and
// the factory of its class.
struct TOxaPointTableInfo
{
    int id = 0;
    QString name;
    QString version;
    PointTableFactory create;

    // "International Point Score 2002": the text lists show.
    QString listText() const { return name + u' ' + version; }
    // A new instance; an info without a factory gives the base table, which answers 0.
    std::unique_ptr<TOxaPointTable> instantiate() const;
};

// Base of every point table. Times are swim time values, sex 0 men or 1 women, age 99 when no
// age applies. The base answers 0 to everything: it stands for unregistered ids.
class TOxaPointTable
{
public:
    explicit TOxaPointTable(const TOxaPointTableInfo &info);
    virtual ~TOxaPointTable();
    TOxaPointTable(const TOxaPointTable &) = delete;
    TOxaPointTable &operator=(const TOxaPointTable &) = delete;

    // Loads the base times for the id and the course; called by the constructors of the tables
    // and after every SetCourse.
    virtual void Reload();
    // Points of the time against the largest base time the table holds for the style: an upper
    // bound of what any of its sub-tables (sexes, ages, courses) can give.
    virtual int PointsMax(const StyleRecord &style, SwimTime time) const;
    virtual int Points(const StyleRecord &style, int sex, SwimTime time, int age) const;
    // The slowest time that still scores the points; 0 when the table cannot tell.
    virtual SwimTime TimeForPoints(const StyleRecord &style, int sex, int points, int age) const;
    // Whether results swum in this pool can be scored at all (tables made for one course).
    virtual bool coversCourse(int pool) const;

    // Stores the course (pool code) and reloads the base times.
    void SetCourse(int pool);

    int id() const { return m_id; }
    int course() const { return m_course; }
    const QString &name() const { return m_name; }
    const QString &version() const { return m_version; }
    const QString &shortName() const { return m_shortName; }

protected:
    int m_id = 0;
    int m_course = 0;
    QString m_name;
    QString m_version;
    QString m_shortName;
};

} // namespace zirmel::swim
