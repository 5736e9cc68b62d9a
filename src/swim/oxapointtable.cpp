// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxapointtable.h"

namespace zirmel::swim {

std::unique_ptr<TOxaPointTable> TOxaPointTableInfo::instantiate() const
{
    // Without a factory the base table is built, answering 0 and NoTime, as for an unregistered
    // id.
    if (create)
        return create(*this);
    return std::make_unique<TOxaPointTable>(*this);
}

// The course starts at 0 and the short name stays empty until SetCourse or a derived constructor
// runs Reload.
TOxaPointTable::TOxaPointTable(const TOxaPointTableInfo &info)
    : m_id(info.id), m_name(info.name), m_version(info.version)
{
}

TOxaPointTable::~TOxaPointTable() = default;

void TOxaPointTable::Reload()
{
}

int TOxaPointTable::PointsMax(const StyleRecord &, SwimTime) const
{
    return 0;
}

int TOxaPointTable::Points(const StyleRecord &, int, SwimTime, int) const
{
    return 0;
}

SwimTime TOxaPointTable::TimeForPoints(const StyleRecord &, int, int, int) const
{
    return NoTime;
}

bool TOxaPointTable::coversCourse(int) const
{
    return true;
}

void TOxaPointTable::SetCourse(int pool)
{
    // The course is stored before Reload so that the override loads the block for the new pool.
    m_course = pool;
    Reload();
}

} // namespace zirmel::swim
