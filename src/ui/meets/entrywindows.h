// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Connects the entry commands: ActEntryEEdit (TFMeetEEntry for the current member at the current
// meet, made on first use and kept), ActEntryREdit (TFMeetREntryBrowse with RelayEntryDialog)
// and ActEntryReachedLimits (TFMeetLimitsList).
void registerEntryWindows(ApplicationShell &shell);

} // namespace zirmel::ui
