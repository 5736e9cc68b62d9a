// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/resultwindows.h"

#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/results/tfrecordbrowse.h"

namespace zirmel::ui {

// The handler captures raw pointers to the main window and the data module, does nothing while the
// module is closed, and otherwise shows the record window modally with the main window as parent.
void registerResultWindows(ApplicationShell &shell)
{
    TFMain *owner = shell.mainWindow();
    db::TDmoClub *module = &shell.dataModule();
    owner->setCommandHandler(QStringLiteral("ActRecordListBrowse"), [owner, module] {
        if (module->isOpen())
            showModal<TFRecordBrowse>(*module, owner);
    });
}

} // namespace zirmel::ui
