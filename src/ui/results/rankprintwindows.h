// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// The main window's commands for personal bests, the ranking window and the record prints.
void registerRankPrintWindows(ApplicationShell &shell);

} // namespace zirmel::ui
