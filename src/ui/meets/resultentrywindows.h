// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Connects the result windows: ActEResultBrowse (TFEResultBrowse), ActRResultBrowse
// (TFRResultBrowse), ActMeetResultBrowse (TFMeetResultBrowse of the current meet), the record window's "Hinzufügen" and "Details" (chooseResult, editResult) and
// the results button of the entry window's time fields (ChooseTime).
void registerResultEntryWindows(ApplicationShell &shell);

} // namespace zirmel::ui
