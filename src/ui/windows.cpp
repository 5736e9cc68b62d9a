// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/windows.h"

#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/meets/entrywindows.h"
#include "ui/meets/resultentrywindows.h"
#include "ui/meets/meetwindows.h"
#include "ui/members/memberwindows.h"
#include "ui/reports/reportwindows.h"
#include "ui/results/rankprintwindows.h"
#include "ui/results/resultwindows.h"
#include "ui/safety/safetywindows.h"
#include "ui/swim/swimwindows.h"

namespace zirmel::ui {

// The swim windows take the main window and the data module directly, every other subsystem takes
// the shell; the swim call dereferences mainWindow(), so a main window must exist by the time this
// runs.
void registerWindows(ApplicationShell &shell)
{
    registerSwimWindows(*shell.mainWindow(), shell.dataModule());
    registerMemberWindows(shell);
    registerResultWindows(shell);
    registerRankPrintWindows(shell);
    registerMeetWindows(shell);
    registerEntryWindows(shell);
    registerResultEntryWindows(shell);
    registerReportWindows(shell);
    registerSafetyWindows(shell);
}

} // namespace zirmel::ui
