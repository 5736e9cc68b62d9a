// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/commandset.h"

#include <functional>

namespace zirmel::ui {

class ApplicationShell;

// Puts the member panel into the main window and connects the commands of members, clubs,
// groups and roles to their windows. The club, group and role lists are made once and kept.
//
// Class names chosen here where none was given (they key the language file's form sections and
// the settings sections): ChoiceSelectFrame with ClubSelectFrame and RoleSelectFrame (the club and
// role choice frames), TFRegistrationPanel's parts, and the object names FClubBrowse,
// FClubEdit, FGroupBrowse, FGroupEdit, FRoleBrowse, FRoleEdit, FMemberBrowse, FMemberEdit,
// FFilterEdit, FMember of the windows.
void registerMemberWindows(ApplicationShell &shell);

// The main window's command context is made of parts: the member panel fills the current
// member, the meet panel its part (the current meet and whether it is an ordinary meet). A
// panel sets its part here instead of replacing the main window's provider.
struct CommandContextParts
{
    std::function<void(core::CommandContext &)> memberPart;
    std::function<void(core::CommandContext &)> meetPart;
    // The settings' part (feature country, registration menu), then the panels' parts.
    core::CommandContext compose() const;
};
CommandContextParts &commandContextParts();

// For the meet panel: the current meet changed (or results or registrations were imported, or
// an entry or result window closed); the member panel refreshes when it lists only the persons
// of the current meet.
void memberPanelMeetChanged();

} // namespace zirmel::ui
