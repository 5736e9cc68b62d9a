// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/progress.h"

namespace zirmel::core {

Progress &noProgress()
{
    static Progress silent;
    return silent;
}

} // namespace zirmel::core
