// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Makes the main window's commands for backups, restores, the outbox and the member e-mails
// available. The outbox follows the open database; at shutdown unsent messages are offered once
// more. FTP and mail passwords are kept for the running program only.
void registerSafetyWindows(ApplicationShell &shell);

} // namespace zirmel::ui
