// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <cstdint>

namespace zirmel::reports::detail {

// a * b / c in 64 bits, rounded to the nearest integer with halves away from zero; 0 when c is 0,
// so that a broken page geometry gives empty output instead of a crash.
inline int mulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return 0;
    const std::int64_t n = a * b;
    const bool negative = (n < 0) != (c < 0);
    const std::int64_t an = n < 0 ? -n : n;
    const std::int64_t ac = c < 0 ? -c : c;
    const std::int64_t q = (2 * an + ac) / (2 * ac);
    return int(negative ? -q : q);
}

// Integer division that drops the fraction; 0 for a zero divisor.
inline int divOrZero(std::int64_t a, std::int64_t b)
{
    return b == 0 ? 0 : int(a / b);
}

} // namespace zirmel::reports::detail
