// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/resultentrywindows.h"

#include "db/dmoclub.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/meets/relayresultdialog.h"
#include "ui/meets/resulteditdialog.h"
#include "ui/meets/tfmeetresultbrowse.h"
#include "ui/meets/tferesultbrowse.h"
#include "ui/meets/tfmeeteentry.h"
#include "ui/results/resultdetails.h"
#include "ui/results/tfrecordbrowse.h"

namespace zirmel::ui {

// The lambdas hold raw pointers to the shell's main window and data module, and the static hooks
// keep them after this returns.
void registerResultEntryWindows(ApplicationShell &shell)
{
    TFMain *owner = shell.mainWindow();
    db::TDmoClub *dm = &shell.dataModule();
    // Does nothing without an open database. Otherwise it runs a modal browser in free mode.
    owner->setCommandHandler(QStringLiteral("ActEResultBrowse"), [owner, dm] {
        if (!dm->isOpen())
            return;
        TFEResultBrowse browse(*dm, owner);
        browse.Browse();
        browse.exec();
    });
    owner->setCommandHandler(QStringLiteral("ActRResultBrowse"), [owner, dm] {
        if (!dm->isOpen())
            return;
        TFRResultBrowse browse(*dm, owner);
        browse.Browse();
        browse.exec();
    });
    owner->setCommandHandler(QStringLiteral("ActMeetResultBrowse"), [owner, dm] {
        // The meet browser needs an open database and a current meet above 0. If open() fails, the
        // window is not shown.
        const int meet = dm->isOpen() ? dm->currentMeetId() : 0;
        if (meet <= 0)
            return;
        TFMeetResultBrowse window(*dm, owner);
        if (window.open(meet))
            window.exec();
    });
    // The relay flag picks the browser. The chosen result id comes back, or 0 when cancelled or
    // nothing was loaded.
    TFRecordBrowse::chooseResult = [dm](QWidget *parent, int listId, bool relay) {
        if (relay) {
            TFRResultBrowse browse(*dm, parent);
            return browse.ChooseResult(listId);
        }
        TFEResultBrowse browse(*dm, parent);
        return browse.ChooseResult(listId);
    };
    // "Details" of the record window: the records of the result cannot be changed there.
    TFRecordBrowse::editResult = [dm](QWidget *parent, int linkId, bool relay) {
        // Meet id 0 and recordsReadOnly true. The hook returns 1 only when the dialog was
        // accepted, and 0 on a failed load or cancel.
        if (relay) {
            RelayResultDialog dialog(*dm, parent);
            if (!dialog.EditRelay(linkId, 0, false, true))
                return 0;
            return dialog.exec() == QDialog::Accepted ? 1 : 0;
        }
        ResultEditDialog dialog(*dm, parent);
        if (!dialog.EditResult(linkId, 0, false, true))
            return 0;
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
    // "Details" of the personal bests and the ranking: the result as any other.
    resultDetails() = [dm](QWidget *parent, int resultId) {
        ResultEditDialog dialog(*dm, parent);
        if (!dialog.EditResult(resultId, 0, false, false))
            return 0;
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
    // Returns the time of the chosen row, or 0 when nothing was taken.
    TFMeetEEntry::chooseTime = [dm](QWidget *parent, int memberId, int styleId) {
        TFEResultBrowse browse(*dm, parent);
        return browse.ChooseTime(memberId, styleId);
    };
}

} // namespace zirmel::ui
