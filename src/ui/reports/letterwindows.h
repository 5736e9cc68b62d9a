// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Makes the member letters and lists, the fee run, the member exports, the renewal marks and
// the renewal list available on the main window's commands. The registration export needs the
// outbox and is registered with the mail windows.
void registerLetterWindows(ApplicationShell &shell);

} // namespace zirmel::ui
