// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointsips.h"

namespace zirmel::swim {

// Converts times between pool lengths through the IPS table of 2002: the time's points in the
// source pool, then the slowest time scoring as many in the target pool. Set the sex before use.
class TOxaTimeConverter
{
public:
    TOxaTimeConverter();

    int sex() const { return m_sex; }
    void setSex(int sex) { m_sex = sex; }

    // The IPS points of a time in a pool (25 m, 33 m and 16 m pools score as short course).
    int Points(const StyleRecord &style, SwimTime time, int pool);
    // The time converted from one pool to another; unchanged when the time is 0 or the pools are
    // equal, 0 when the time scores no points in the source pool.
    SwimTime Convert(const StyleRecord &style, SwimTime time, int fromPool, int toPool);

private:
    TOxaPointsIPS m_table;
    int m_sex = 0;
};

} // namespace zirmel::swim
