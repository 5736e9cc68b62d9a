// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointtable.h"

#include <memory>
#include <optional>

namespace zirmel::swim {

class TOxaPointTables;

// Holds the point table of one id at a time (one selector per dataset that shows points). The
// table is built on Select and kept until another id is selected.
class TOxaPoints
{
public:
    // Uses the process's registry unless another is given (it must outlive the selector).
    explicit TOxaPoints(const TOxaPointTables *registry = nullptr);

    // Builds the table of the id unless it is the current one already. An unregistered id gives
    // a table that answers 0.
    void Select(int id);
    std::optional<int> currentId() const { return m_id; }
    // The current table; before the first Select one that answers 0.
    TOxaPointTable &table();

    void SetCourse(int pool) { table().SetCourse(pool); }
    int Points(const StyleRecord &style, int sex, SwimTime time, int age = 99) { return table().Points(style, sex, time, age); }
    SwimTime TimeForPoints(const StyleRecord &style, int sex, int points, int age = 99)
    {
        return table().TimeForPoints(style, sex, points, age);
    }
    int PointsMax(const StyleRecord &style, SwimTime time) { return table().PointsMax(style, time); }

private:
    const TOxaPointTables *m_registry;
    std::optional<int> m_id;
    std::unique_ptr<TOxaPointTable> m_table;
};

} // namespace zirmel::swim
