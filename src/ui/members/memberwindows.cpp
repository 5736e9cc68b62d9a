// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/memberwindows.h"

#include "core/configsettings.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "ui/clubs/tfclubbrowse.h"
#include "ui/clubs/tfgroupbrowse.h"
#include "ui/clubs/tfrolebrowse.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/members/tfmember.h"

#include <QAction>
#include <QPointer>
#include <QTableView>

namespace zirmel::ui {

// Starts from the program's country flag and the Registration switch in the Special settings
// section, which defaults to false. The member part is applied next and the meet part last, so the
// meet part can overwrite anything set before it.
core::CommandContext CommandContextParts::compose() const
{
    core::CommandContext context;
    context.featureCountrySUI = core::programSettings().isSUI();
    if (const core::TOxaIniFile *ini = core::globalSettings())
        context.registrationMenu = ini->readBool(core::settingsection::Special, QStringLiteral("Registration"), false);
    if (memberPart)
        memberPart(context);
    if (meetPart)
        meetPart(context);
    return context;
}

CommandContextParts &commandContextParts()
{
    // A single function-local static instance, created on first use and shared by every caller.
    static CommandContextParts parts;
    return parts;
}

void memberPanelMeetChanged()
{
    // Does nothing when no member panel exists.
    if (TFMember *panel = TFMember::instance())
        panel->RefreshForMeet();
}

void registerMemberWindows(ApplicationShell &shell)
{
    TFMain *main = shell.mainWindow();
    db::TDmoClub &dm = shell.dataModule();
    auto *panel = new TFMember(dm);
    main->setMemberPanel(panel);
    // The guard becomes null once the panel is deleted, so every callback below checks it before
    // touching the panel.
    QPointer<TFMember> guard(panel);
    panel->currentMeet = [&dm] { return dm.currentMeetId(); };
    panel->onCurrentChanged = [main] { main->updateCommandStates(); };
    // Reports member 0 once the panel is gone.
    commandContextParts().memberPart = [guard](core::CommandContext &c) {
        c.currentMemberId = guard ? guard->currentMemberId() : 0;
    };
    // The provider composes a fresh context on each call, so the parts installed at that moment
    // are used.
    main->setContextProvider([] { return commandContextParts().compose(); });

    // The panel follows the data module: it closes its datasets with it and reloads after a
    // reorganisation or when another file was opened.
    auto closeTables = dm.onCloseTables;
    // Chains onto the previous handler: the panel closes its datasets first, then the earlier
    // handler runs.
    dm.onCloseTables = [guard, closeTables] {
        if (guard)
            guard->CloseDataSets();
        if (closeTables)
            closeTables();
    };
    auto membersChanged = dm.onMembersChanged;
    dm.onMembersChanged = [guard, membersChanged] {
        if (guard)
            guard->Refresh();
        if (membersChanged)
            membersChanged();
    };
    auto opened = dm.onConnectionOpened;
    // Here the order is reversed: the earlier handler runs first and sees the new connection, then
    // the panel reloads.
    dm.onConnectionOpened = [guard, opened](db::TOxaADOConnection &c, const QString &dir) {
        if (opened)
            opened(c, dir);
        if (guard)
            guard->Refresh();
    };

    // The lists live as long as the main window.
    auto clubs = QPointer<TFClubBrowse>(new TFClubBrowse(dm, main));
    auto groups = QPointer<TFGroupBrowse>(new TFGroupBrowse(dm, main));
    auto roles = QPointer<TFRoleBrowse>(new TFRoleBrowse(dm, main));
    // Both the club and group lists refresh the member panel after browsing; the roles handler
    // below does not.
    main->setCommandHandler(QStringLiteral("ActClubBrowse"), [clubs, guard, &dm] {
        if (!dm.isOpen() || !clubs)
            return;
        clubs->browse();
        if (guard)
            guard->Refresh();
    });
    main->setCommandHandler(QStringLiteral("ActGroupBrowse"), [groups, guard, &dm] {
        if (!dm.isOpen() || !groups)
            return;
        groups->browse();
        if (guard)
            guard->Refresh();
    });
    main->setCommandHandler(QStringLiteral("ActRolesBrowse"), [roles, &dm] {
        if (dm.isOpen() && roles)
            roles->browse();
    });
    // Maps command names to member-panel operations. Each pointer is copied into its own lambda,
    // because the loop variable goes out of scope.
    const struct
    {
        const char *command;
        void (TFMember::*operation)();
    } operations[] = {
        {"ActMemberInsert", &TFMember::NewMember},
        {"ActMemberEdit", &TFMember::EditMember},
        {"ActMemberDelete", &TFMember::DeleteMember},
        {"ActMemberAddrToClipboard", &TFMember::AddressToClipboard},
    };
    for (const auto &op : operations) {
        auto operation = op.operation;
        main->setCommandHandler(QString::fromLatin1(op.command), [guard, operation] {
            if (guard)
                (guard.data()->*operation)();
        });
    }
    main->setCommandHandler(QStringLiteral("ActMemberSearch"), [guard] {
        if (guard)
            guard->QuickSearch(QString());
    });

    // The member panel's context menu: the main window's commands.
    for (const QString &name : core::memberPanelMenu()) {
        // A "-" entry becomes a separator owned by the grid. Other names are added only when the
        // main window has that action, and unknown names are skipped.
        if (name == u"-") {
            auto *separator = new QAction(panel->grid());
            separator->setSeparator(true);
            panel->grid()->addAction(separator);
        } else if (QAction *action = main->action(name)) {
            panel->grid()->addAction(action);
        }
    }
    // The panel's settings are saved when the main window closes, provided the panel still exists.
    QObject::connect(main, &TFMain::closing, panel, [guard] {
        if (guard)
            guard->SaveSettings();
    });
    // Loads the saved settings and then updates the command states, so commands reflect the
    // now-registered handlers and the panel's current member.
    panel->LoadSettings();
    main->updateCommandStates();
}

} // namespace zirmel::ui
