// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

#include <optional>

namespace zirmel::core {

// An amount as fee lists and bills print it: thousands separated by ",", two decimals after
// "." ("1,234.50"); whole amounts end in ".-" ("1,234.-"). An amount of 0 gives "-.--", or an
// empty text with blankZero. A non-empty result gets currency and two blanks in front when
// currency is not empty ("CHF  25.-").
QString FormatMoney(double amount, bool blankZero = false, const QString &currency = QString());
// The same for an amount in whole cents, without a detour through floating point.
QString FormatMoneyCents(qint64 cents, bool blankZero = false, const QString &currency = QString());
// "150.00" for 15000 cents: the plain amount machines read (no grouping, two decimals).
QString PlainMoneyCents(qint64 cents);
// An amount as a user types it, "11.10", "11,10", "11" or "-3.5", read exactly into cents;
// nothing for a text that is no amount or has more than two decimals.
std::optional<qint64> ParseMoneyCents(const QString &text);

} // namespace zirmel::core
