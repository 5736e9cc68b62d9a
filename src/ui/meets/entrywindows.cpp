// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/entrywindows.h"

#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/meets/tfmeeteentry.h"
#include "ui/meets/tfmeetlimitslist.h"
#include "ui/meets/tfmeetrentrybrowse.h"
#include "ui/members/memberwindows.h"

#include <QAction>
#include <QPointer>

namespace zirmel::ui {

// Each handler reads the current meet and member when the command runs, not when it is registered.
void registerEntryWindows(ApplicationShell &shell)
{
    TFMain *main = shell.mainWindow();
    db::TDmoClub *dm = &shell.dataModule();
    QPointer<TFMain> window(main);
    // All copies of the handler share this pointer, so one entry window is reused across commands.
    // The QPointer turns null when the window is destroyed, and the next command then creates a
    // new one.
    auto kept = std::make_shared<QPointer<TFMeetEEntry>>();
    main->setCommandHandler(QStringLiteral("ActEntryEEdit"), [dm, window, kept] {
        const int meet = dm->currentMeetId();
        const int member = commandContextParts().compose().currentMemberId;
        // The command does nothing while the database is closed or when no meet or member is
        // chosen.
        if (!dm->isOpen() || meet <= 0 || member <= 0)
            return;
        if (!*kept) {
            *kept = new TFMeetEEntry(*dm, window);
            (*kept)->onEditMeet = [window] {
                // The action is looked up each time, and only while the main window still exists.
                if (window && window->action(QStringLiteral("ActMeetMainData")))
                    window->action(QStringLiteral("ActMeetMainData"))->trigger();
            };
        }
        if ((*kept)->open(meet, member)) {
            (*kept)->show();
            (*kept)->raise();
        }
    });
    main->setCommandHandler(QStringLiteral("ActEntryREdit"), [dm, window] {
        const int meet = dm->currentMeetId();
        if (!dm->isOpen() || meet <= 0)
            return;
        // These two windows are modal and live on the stack, so each command gets a fresh one that
        // is destroyed when exec returns.
        TFMeetREntryBrowse browse(*dm, window);
        if (browse.open(meet))
            browse.exec();
    });
    main->setCommandHandler(QStringLiteral("ActEntryReachedLimits"), [dm, window] {
        const int meet = dm->currentMeetId();
        if (!dm->isOpen() || meet <= 0)
            return;
        TFMeetLimitsList list(*dm, window);
        if (list.open(meet))
            list.exec();
    });
}

} // namespace zirmel::ui
