// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Makes the main window's record commands available: "Rekordlisten" opens the record window
// (TFRecordBrowse) on the data module. The "Neue Rekorde" dialog (TFRecordNewChecker) is opened
// by the windows that save results, through QueueResult / QueueRelay / CheckQueued.
void registerResultWindows(ApplicationShell &shell);

} // namespace zirmel::ui
