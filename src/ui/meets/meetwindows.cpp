// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/meetwindows.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/formtranslator.h"
#include "ui/core/tfmain.h"
#include "ui/meets/tfeventbrowse.h"
#include "ui/meets/tfmeet.h"
#include "ui/members/memberwindows.h"

#include <QPointer>

namespace zirmel::ui {

void registerMeetWindows(ApplicationShell &shell)
{
    TFMain *main = shell.mainWindow();
    db::TDmoClub &dm = shell.dataModule();
    const core::ConfigSettings &settings = shell.settings();

    // The panel is a child of the main window, which owns it.
    auto *panel = new TFMeet(dm, main);
    panel->setConfigSettings(&settings);
    main->setMeetPanel(panel);
    // Without global settings, the panel keeps its default width and settings.
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        // The width the shell keeps for the panel; the splitter does not know it before it is shown.
        const int width = ini->readInteger(QStringLiteral("TFMain"), QStringLiteral("PnlMeetWidth"), -1);
        // The default -1 means no width was stored, so the splitter layout stays as it is.
        if (width > 0)
            main->setMeetPanelWidth(width);
        panel->loadSettings(*ini);
    }

    // The panel is a part of the main window, translated with it.
    core::TLanguage &language = core::TLanguage::instance();
    if (!language.DumpPrefix.isEmpty())
        DumpForm(panel, language.DumpPrefix);
    TranslateForm(panel, language);
    QPointer<TFMeet> guarded(panel);
    // The old handler runs first, so translations registered earlier still happen. The QPointer
    // skips a panel that is already destroyed. onCloseTables below is chained the same way.
    language.retranslateAll = [previous = language.retranslateAll, guarded] {
        if (previous)
            previous();
        if (guarded)
            TranslateForm(guarded, core::TLanguage::instance());
    };
    dm.onCloseTables = [previous = dm.onCloseTables, guarded] {
        if (previous)
            previous();
        if (guarded)
            guarded->closeDisplay();
    };
    // The panel is the receiver, so the connection ends with the panel; settings are written only
    // while both the settings and the panel exist.
    QObject::connect(main, &TFMain::closing, panel, [guarded] {
        if (core::TOxaIniFile *ini = core::globalSettings(); ini && guarded)
            guarded->saveSettings(*ini);
    });

    QPointer<TFMain> window(main);
    panel->onMeetChanged = [] { memberPanelMeetChanged(); };
    db::TDmoClub *module = &dm;
    panel->openEvents = [module, window] { TFEventBrowse::showFor(*module, window); };

    // The provider below composes the parts at each call, so this meet part and parts added later
    // by other registrations are all included.
    commandContextParts().meetPart = [guarded](core::CommandContext &context) {
        if (guarded)
            guarded->fillContext(context);
    };
    main->setContextProvider([] { return commandContextParts().compose(); });

    // Each handler checks the guard, because the command handlers can outlive the panel.
    main->setCommandHandler(QStringLiteral("ActMeetNew"), [guarded] {
        if (guarded)
            guarded->newMeet(true);
    });
    main->setCommandHandler(QStringLiteral("ActMeetMainData"), [guarded] {
        if (guarded)
            guarded->editMeet(true);
    });
    main->setCommandHandler(QStringLiteral("ActMeetDelete"), [guarded] {
        if (guarded)
            guarded->deleteMeet();
    });
    // The events window opens only while the database is open.
    main->setCommandHandler(QStringLiteral("ActEventBrowse"), [module, window] {
        if (module->isOpen())
            TFEventBrowse::showFor(*module, window);
    });
}

} // namespace zirmel::ui
