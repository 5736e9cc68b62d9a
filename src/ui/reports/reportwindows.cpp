// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/reportwindows.h"

#include "core/configsettings.h"
#include "core/inifilebase.h"
#include "db/dmoclub.h"
#include "reports/defaultfiles.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/reports/tfmemberaddresslabel.h"
#include "ui/reports/tfmemberlist.h"

#include <QCoreApplication>

namespace zirmel::ui {

// Both handlers capture the main window and the data module as raw pointers, so these must outlive
// the handlers. Each handler does nothing while the club database is closed.
void registerReportWindows(ApplicationShell &shell)
{
    TFMain *owner = shell.mainWindow();
    db::TDmoClub *module = &shell.dataModule();
    owner->setMemberListHandler([owner, module](const QString &title, const QString &path) {
        if (!module->isOpen())
            return;
        // open returns null, after showing its own warning, when the definition file cannot be
        // loaded. In that case no window appears.
        if (std::unique_ptr<TFMemberList> window = TFMemberList::open(*module, title, path, owner))
            window->exec();
    });
    owner->setCommandHandler(QStringLiteral("ActMemberAddrLabels"), [owner, module] {
        if (!module->isOpen())
            return;
        // The label window is modal and lives only for this call.
        TFMemberAddressLabel window(*module, owner);
        window.exec();
    });
}

QString writeDefaultDefinitionFiles(const core::ConfigSettings &settings, const core::IniFileBase &ini)
{
    const QList<reports::DefFileOutcome> outcomes = reports::WriteDefaultFiles(
        settings.definitionDirectory(), ini.readString(QStringLiteral("Config"), QStringLiteral("DefFileAutoCreateExclude")),
        QCoreApplication::applicationDirPath());
    QStringList problems;
    // Only failed outcomes are reported. Files that were written or left alone add no line.
    for (const reports::DefFileOutcome &o : outcomes)
        if (o.action == reports::DefFileOutcome::Failed)
            problems << o.path + QStringLiteral(": ") + o.reason;
    return problems.join(u'\n');
}

} // namespace zirmel::ui
