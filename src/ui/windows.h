// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Connects every subsystem's windows to the main window's commands (called once at start-up,
// after the database is open).
void registerWindows(ApplicationShell &shell);

} // namespace zirmel::ui
