// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"

#include <QDate>

namespace zirmel::test {

// A calendar day as the database stores it.
inline double day(int y, int m, int d)
{
    return core::DateValue::fromDate(QDate(y, m, d)).days();
}

} // namespace zirmel::test
