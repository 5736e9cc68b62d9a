// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/recordnewchecker.h"
#include "ui/core/toxaform.h"

#include <QList>

class QLabel;
class QTreeWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// "Neue Rekorde": the proposals of a check run, one ticked line each (list code, style, time,
// course, name), men before women, styles in list order, then courses. "OK" stores the ticked
// ones as entries of their lists (modal result 1); "Abbrechen" stores nothing (2).
class TFRecordNewChecker : public TOxaForm
{
    Q_OBJECT
public:
    explicit TFRecordNewChecker(results::RecordNewChecker &checker, QWidget *parent = nullptr);

    // Fills the lines from the check run and shows the dialog modally; its modal result, or 0
    // without showing anything when there is no proposal.
    int ShowProposals();
    // Fills the lines without showing (ShowProposals does it first).
    int fillProposals();
    void setAllChecked(bool checked);
    QList<results::RecordProposal> checkedProposals() const;
    QTreeWidget *proposalList() const { return m_list; }
    QLabel *listNameLabel() const { return m_listName; }
    // What "OK" does: stores the ticked proposals; the number of entries added.
    core::Result<int> acceptChecked();

private:
    void buildControls();

    results::RecordNewChecker &m_checker;
    QList<results::RecordProposal> m_proposals;
    QTreeWidget *m_list = nullptr;
    QLabel *m_listName = nullptr;
};

// The program's check run: the windows that save results queue them (individual results and
// relays by id); closing those windows checks the queue, shows "Neue Rekorde" and ends the run.
// The run reads the current records when its first id is queued.
void QueueResult(db::TDmoClub &dm, int resultId);
void QueueRelay(db::TDmoClub &dm, int relayId);
// Whether ids are queued (a run exists).
bool CheckRunActive();
// Checks the queued ids, shows the dialog and ends the run (also when nothing was queued). The
// dialog's modal result, 0 when there was no proposal or no run.
int CheckQueued(QWidget *parent = nullptr);

} // namespace zirmel::ui
