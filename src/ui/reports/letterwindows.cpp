// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/letterwindows.h"

#include "core/configsettings.h"
#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/reports/feewindows.h"
#include "ui/reports/memberexportwindows.h"
#include "ui/reports/memberprintwindows.h"
#include "ui/reports/registrationwindows.h"

namespace zirmel::ui {

namespace {

// Registers a command that opens window W modally on the data module. The handler keeps the owner
// and module pointers, so both must outlive the main window's command table.
template <typename W>
void addWindow(TFMain *owner, db::TDmoClub *module, const char *command)
{
    owner->setCommandHandler(QString::fromLatin1(command), [owner, module] {
        // With no open database the command does nothing, so W is never constructed without data.
        if (module->isOpen())
            showModal<W>(*module, owner);
    });
}

} // namespace

void registerLetterWindows(ApplicationShell &shell)
{
    TFMain *owner = shell.mainWindow();
    db::TDmoClub *module = &shell.dataModule();
    addWindow<TFMemberFeeList>(owner, module, "ActMemberFeeList");
    addWindow<TFMemberFeeBill>(owner, module, "ActMemberFeeBill");
    addWindow<TFMemberSetPayedFlag>(owner, module, "ActMemberFeeFlag");
    addWindow<TFMemberExportAll>(owner, module, "ActMemberExportAll");
    addWindow<TFMemberExportAddress>(owner, module, "ActMemberExportAddress");
    addWindow<TFMemberExportFee>(owner, module, "ActMemberExportFee");
    addWindow<TFMemberSimpleLetter>(owner, module, "ActMemberSimpleLetter");
    addWindow<TFMemberNotes>(owner, module, "ActReportNotes");
    addWindow<TFMemberJubilaeumList>(owner, module, "ActMemberJubilaeumList");
    addWindow<TFAttendanceEmptyList>(owner, module, "ActAttendanceEmptyList");
    // These two windows also need the feature country. It is read from the program settings each
    // time the command runs, so a changed setting applies at the next opening.
    owner->setCommandHandler(QStringLiteral("ActRegistrationSetFlags"), [owner, module] {
        if (module->isOpen())
            showModal<TFRegistrationSetFlags>(*module, core::programSettings().featureCountry(), owner);
    });
    owner->setCommandHandler(QStringLiteral("ActRegistrationPrintList"), [owner, module] {
        if (module->isOpen())
            showRegistrationPrintList(*module, core::programSettings().featureCountry(), owner);
    });
}

} // namespace zirmel::ui
