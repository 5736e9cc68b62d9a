// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

namespace zirmel::cli {

void registerCoreCommands(Registry &registry)
{
    (void)registry;
}

} // namespace zirmel::cli
