// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::core {

// An amount as fee lists and bills print it: thousands separated by ",", two decimals after
// "." ("1,234.50"); whole amounts end in ".-" ("1,234.-"). An amount of 0 gives "-.--", or an
// empty text with blankZero. A non-empty result gets currency and two blanks in front when
// currency is not empty ("CHF  25.-").
QString FormatMoney(double amount, bool blankZero = false, const QString &currency = QString());

} // namespace zirmel::core
