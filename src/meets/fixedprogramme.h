// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

#include <QList>

namespace zirmel::db {
class TOxaADOConnection;
}

namespace zirmel::meets {

// One event of the fixed programme of a team-championship meet type.
struct ProgrammeEvent
{
    int number = 0;     // i for men, 100 + i for women
    int session = 0;    // 1 or 2
    int styleId = 0;
    int sex = 0;        // 0 men, 1 women
};

// The events of meet type 1, 2 or 3 (the three team championships), men's event before the
// women's one, in programme order; empty for any other type.
QList<ProgrammeEvent> FixedProgramme(int meetType);

// Replaces the events and sessions of the meet by the fixed programme of its type: sessions 1
// and 2 on the first day, then the events (heats, open ages, no fee, no limits). Shows C/183
// on the status line. One transaction.
core::Status BuildFixedProgramme(db::TOxaADOConnection &connection, int meetId, int meetType,
                                 core::DateValue firstDay);

} // namespace zirmel::meets
