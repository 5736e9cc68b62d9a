// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/rankprintwindows.h"

#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/results/personalbestview.h"
#include "ui/results/rankingwindow.h"
#include "ui/results/tfrecordprintlist.h"

namespace zirmel::ui {

void registerRankPrintWindows(ApplicationShell &shell)
{
    TFMain *owner = shell.mainWindow();
    db::TDmoClub *module = &shell.dataModule();
    owner->setCommandHandler(QStringLiteral("ActRecordPrintList"), [owner, module] {
        if (module->isOpen())
            showModal<TFRecordPrintList>(*module, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRecordPrintHistory"), [owner, module] {
        if (module->isOpen())
            showModal<TFRecordPrintHistory>(*module, owner);
    });
    // Starts at the first member by name; Page Up and Page Down move on.
    owner->setCommandHandler(QStringLiteral("ActPersonalBestShow"), [owner, module] {
        if (module->isOpen())
            showModal<PersonalBestView>(*module, 0, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRankingShow"), [owner, module] {
        if (module->isOpen())
            showModal<RankingWindow>(*module, owner);
    });
}

} // namespace zirmel::ui
