// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/safetywindows.h"

#include "core/configsettings.h"
#include "db/dmoclub.h"
#include "safety/outbox.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/reports/registrationwindows.h"
#include "ui/safety/passwordcache.h"
#include "ui/safety/tfdatabackup.h"
#include "ui/safety/tfdatarestore.h"
#include "ui/safety/tfmemberemails.h"
#include "ui/safety/toxafoutboxbrowse.h"

#include <QPointer>

#include <memory>

namespace zirmel::ui {

namespace {

// What the windows share for the whole run: the outbox, its window and the kept passwords.
struct SafetyState
{
    safety::Outbox outbox;
    PasswordCache passwords;
    QPointer<TOxaFOutboxBrowse> outboxWindow;
};

} // namespace

// The state is held by a shared_ptr captured by every handler and hook, so it lives as long as any
// of them. The data module is captured by reference, so it must outlive the handlers.
void registerSafetyWindows(ApplicationShell &shell)
{
    TFMain *main = shell.mainWindow();
    db::TDmoClub &dm = shell.dataModule();
    auto state = std::make_shared<SafetyState>();
    // A database that is already open is attached at once; databases opened later are attached
    // through the hook below. Failures of SetAttachmentFolder are ignored in both places.
    if (dm.isOpen()) {
        state->outbox.SetConnection(&dm.connection());
        (void)state->outbox.SetAttachmentFolder(safety::Outbox::attachmentFolderOf(dm.fileName()));
    }
    // The earlier hook is kept and called first, so other registrations that use
    // onConnectionOpened keep working.
    auto opened = dm.onConnectionOpened;
    dm.onConnectionOpened = [state, opened](db::TOxaADOConnection &c, const QString &dir) {
        if (opened)
            opened(c, dir);
        state->outbox.SetConnection(&c);
        (void)state->outbox.SetAttachmentFolder(dir);
    };

    // The outbox window is made on first use and lives with the main window.
    auto showOutbox = [state, main, &dm](bool onlyPending) {
        // Without an open database nothing is shown, which also holds for the outbox check when
        // the program closes.
        if (!dm.isOpen())
            return;
        // The QPointer becomes null when the window is destroyed, so a new window is made on the
        // next request. Its parent is the main window.
        if (!state->outboxWindow)
            state->outboxWindow = new TOxaFOutboxBrowse(state->outbox, state->passwords, main);
        state->outboxWindow->ShowOutbox(onlyPending);
    };
    // The menu command shows every message. The other windows and shutdown pass true, which shows
    // only the pending messages.
    main->setCommandHandler(QStringLiteral("ActShowOutbox"), [showOutbox] { showOutbox(false); });
    main->setCommandHandler(QStringLiteral("ActDataBackup"), [state, main, &dm, showOutbox] {
        if (dm.isOpen())
            showModal<TFDataBackup>(dm, state->outbox, state->passwords, [showOutbox] { showOutbox(true); }, main);
    });
    main->setCommandHandler(QStringLiteral("ActDataRestore"), [state, main, &dm] {
        if (dm.isOpen())
            showModal<TFDataRestore>(dm, state->passwords, main);
    });
    main->setCommandHandler(QStringLiteral("ActMemberEmail"), [state, main, &dm, showOutbox] {
        if (dm.isOpen())
            showModal<TFMemberEmails>(dm, state->outbox, [showOutbox] { showOutbox(true); }, main);
    });
    main->setCommandHandler(QStringLiteral("ActRegistrationExport"), [state, main, &dm, showOutbox] {
        if (dm.isOpen())
            showModal<TFRegistrationExport>(dm, state->outbox, core::programSettings().featureCountry(),
                                            [showOutbox] { showOutbox(true); }, main);
    });
    // Unsent messages are offered once more before the program ends.
    auto canClose = shell.canClose;
    // A veto from the earlier canClose stops here before the outbox is shown. Otherwise the
    // pending messages are shown and closing always goes ahead.
    shell.canClose = [canClose, showOutbox] {
        if (canClose && !canClose())
            return false;
        showOutbox(true);
        return true;
    };
}

} // namespace zirmel::ui
