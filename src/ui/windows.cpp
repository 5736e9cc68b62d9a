// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/windows.h"

#include "ui/core/applicationshell.h"

namespace zirmel::ui {

void registerWindows(ApplicationShell &shell)
{
    (void)shell;
}

} // namespace zirmel::ui
