// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/rankprintwindows.h"

#include "core/configsettings.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/members/memberwindows.h"
#include "ui/results/agegroupfirstwindow.h"
#include "ui/results/honourlistwindow.h"
#include "ui/results/personalbestprintwindow.h"
#include "ui/results/personalbestview.h"
#include "ui/results/rankingbatchwindow.h"
#include "ui/results/rankingprintwindow.h"
#include "ui/results/rankingwindow.h"
#include "ui/results/relayrankingwindow.h"
#include "ui/results/tfrecordprintlist.h"
#include "ui/results/timetablewindow.h"

#include <QDir>

#include <algorithm>

namespace zirmel::ui {

namespace {

// Builds the settings from the program's current working directory, then overlays the global
// settings file when one is loaded. It returns that configuration's definition directory. Because
// it runs again on each command, a changed setting takes effect the next time the window opens.
QString definitionFolder()
{
    core::ConfigSettings settings(QDir::currentPath());
    if (const core::TOxaIniFile *ini = core::globalSettings())
        settings.load(*ini);
    return settings.definitionDirectory();
}

} // namespace

// Each handler keeps raw pointers to the main window and the data module, so both must stay alive
// as long as the handlers can run. Every handler shown does nothing while the data module is
// closed, and opens its window modally with the main window as parent.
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
    // Opens on the current member (without one on the first by name); Page Up and Page Down move on.
    owner->setCommandHandler(QStringLiteral("ActPersonalBestShow"), [owner, module] {
        // The current member id from the command context is passed on as it is; a negative value
        // is not clamped here.
        if (module->isOpen())
            showModal<PersonalBestView>(*module, commandContextParts().compose().currentMemberId, owner);
    });
    // The sheet of the current member; without one the list for a member filter.
    owner->setCommandHandler(QStringLiteral("ActPersonalBestPrint"), [owner, module] {
        // std::max turns a negative current member id into 0. 0 is the same value
        // "ActPersonalBestList" passes below, so both commands open the same window in its list
        // form.
        if (module->isOpen())
            showModal<PersonalBestPrintWindow>(*module, std::max(0, commandContextParts().compose().currentMemberId), owner);
    });
    owner->setCommandHandler(QStringLiteral("ActPersonalBestTable"), [owner, module] {
        if (module->isOpen())
            showModal<TimeTableWindow>(*module, definitionFolder(), owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRankingPrintBatch"), [owner, module] {
        if (module->isOpen())
            showModal<RankingBatchWindow>(*module, definitionFolder(), owner);
    });
    owner->setCommandHandler(QStringLiteral("ActPersonalBestNew"), [owner, module] {
        if (module->isOpen())
            showModal<HonourListWindow>(*module, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRankingPrintAll"), [owner, module] {
        if (module->isOpen())
            showModal<RankingPrintWindow>(*module, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActPersonalBestList"), [owner, module] {
        // A member id of 0 opens the print window without a member.
        if (module->isOpen())
            showModal<PersonalBestPrintWindow>(*module, 0, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRRankingShow"), [owner, module] {
        if (module->isOpen())
            showModal<RelayRankingWindow>(*module, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRankingPrintAgeGroupFirst"), [owner, module] {
        if (module->isOpen())
            showModal<AgeGroupFirstWindow>(*module, owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRankingShow"), [owner, module] {
        if (module->isOpen())
            showModal<RankingWindow>(*module, owner);
    });
}

} // namespace zirmel::ui
