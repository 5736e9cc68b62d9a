// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxapoints.h"

#include "swim/oxapointtables.h"

namespace zirmel::swim {

// A null registry falls back to the process registry, so the default constructor needs no setup.
TOxaPoints::TOxaPoints(const TOxaPointTables *registry)
    : m_registry(registry ? registry : &TOxaPointTables::instance())
{
}

void TOxaPoints::Select(int id)
{
    // The same id with an existing table keeps it; an id selected while no table exists is built
    // anew.
    if (m_id == id && m_table)
        return;
    m_table.reset();
    m_table = m_registry->Find(id).instantiate();
    m_id = id;
}

TOxaPointTable &TOxaPoints::table()
{
    // Before any Select a base table that answers 0 is made here, and m_id stays unset.
    if (!m_table)
        m_table = TOxaPointTableInfo().instantiate();
    return *m_table;
}

} // namespace zirmel::swim
