// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class ApplicationShell;

// Docks the meet panel TFMeet in the main window in place of its placeholder (the shell keeps
// its width) and connects the meet commands: new meet, edit the meet, delete the meet, the
// events window. Sets the main window's context provider: the current meet from the panel and
// the current member from the member panel's property "currentMemberId". 250 ms after the
// current meet changed, the member panel's slot "refreshForMeet()" runs when it has one.
//
// Window classes of these commands that the designs name: TFMeet, TFMeetMainData,
// TFSessionBrowse, TFEventBrowse, TFEventEdit, TFMeetSelect, TFMeetBrowse. Chosen here:
// DateEdit (a date field that may stay empty) and MeetListModel (the panel's grid).
void registerMeetWindows(ApplicationShell &shell);

} // namespace zirmel::ui
