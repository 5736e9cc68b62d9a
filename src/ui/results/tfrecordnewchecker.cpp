// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/tfrecordnewchecker.h"

#include "core/statusline.h"
#include "db/dmoclub.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace zirmel::ui {

namespace {

// The one check run of the program (see QueueResult).
std::unique_ptr<results::RecordNewChecker> &checkRun()
{
    // Function-local static that holds the run until CheckQueued moves it out; a null pointer
    // means no run exists.
    static std::unique_ptr<results::RecordNewChecker> run;
    return run;
}

results::RecordNewChecker &startRun(db::TDmoClub &dm)
{
    std::unique_ptr<results::RecordNewChecker> &run = checkRun();
    // Only the first queued id creates the run and calls FillCache, so the current records are
    // read once per run. A failed FillCache shows its message but keeps the run, so later ids are
    // still queued.
    if (!run) {
        run = std::make_unique<results::RecordNewChecker>(dm);
        // Without the current records nothing can be proposed; the run still takes the ids.
        if (auto st = run->FillCache(); !st)
            core::ShowStatusError(st.error().message);
    }
    return *run;
}

QPushButton *button(const QString &name, const QString &text)
{
    // Auto-default is turned off on every button so that Enter does not press whichever button has
    // focus; only OK is then made the default explicitly.
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFRecordNewChecker::TFRecordNewChecker(results::RecordNewChecker &checker, QWidget *parent)
    : TOxaForm(parent), m_checker(checker)
{
    setObjectName(QStringLiteral("FRecordNewChecker"));
    setWindowTitle(QStringLiteral("Neue Rekorde"));
    buildControls();
}

void TFRecordNewChecker::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("LbxRecords"));
    m_list->setColumnCount(5);
    m_list->setHeaderLabels({QStringLiteral("Abk."), QStringLiteral("Schwimmart"), QStringLiteral("Zeit"), QStringLiteral("Bahn"),
                             QStringLiteral("Name")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    m_listName = new QLabel;
    m_listName->setObjectName(QStringLiteral("LblListName"));
    layout->addWidget(m_listName);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The UserRole value is the index into m_proposals that fillProposals stored. A null item,
        // which occurs when the tree is cleared, gives -1, so the label becomes empty; the bounds
        // check keeps a stale index from reaching at().
        const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
        m_listName->setText(i >= 0 && i < m_proposals.size() ? m_proposals.at(i).listName : QString());
    });

    auto *buttons = new QHBoxLayout;
    QPushButton *all = button(QStringLiteral("BtnAll"), QStringLiteral("Alle wählen"));
    QPushButton *none = button(QStringLiteral("BtnNone"), QStringLiteral("Keiner wählen"));
    QPushButton *ok = button(QStringLiteral("BtnOk"), QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton *cancel = button(QStringLiteral("BtnCancel"), QStringLiteral("Abbrechen"));
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // If Accept fails, the dialog stays open with the warning so the user can retry or cancel;
        // only success closes it with 1.
        auto added = acceptChecked();
        if (!added) {
            warningBox(added.error().message, this);
            return;
        }
        done(1);
    });
    // Cancel closes the dialog with 2, which keeps it apart from the 0 that ShowProposals returns
    // when nothing was shown.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    resize(620, 360);
}

int TFRecordNewChecker::fillProposals()
{
    // m_proposals is replaced before the rows are rebuilt. Each row stores its index i, so
    // checkedProposals and the label can map rows back to proposals; every row starts ticked.
    m_proposals = m_checker.Proposals();
    m_list->clear();
    const swim::ClubStyles &styles = m_checker.dataModule().styles();
    for (int i = 0; i < m_proposals.size(); ++i) {
        const results::RecordProposal &p = m_proposals.at(i);
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, p.listCode);
        item->setText(1, styles.StyleDisplay(p.styleId, false));
        item->setText(2, swim::FormatSwimTime(p.time, true));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, swim::PoolShortText(p.pool));
        item->setText(4, p.text);
        item->setData(0, Qt::UserRole, i);
        item->setCheckState(0, Qt::Checked);
    }
    // Only the first four columns are fitted to their contents; the name column fills the rest
    // because the header stretches the last section.
    for (int c = 0; c < 4; ++c)
        m_list->resizeColumnToContents(c);
    // Making the first row current fires currentItemChanged, so the label shows that row's list
    // name right away.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    return int(m_proposals.size());
}

int TFRecordNewChecker::ShowProposals()
{
    // exec runs only when there is at least one proposal; otherwise the dialog never appears and
    // the result is 0.
    if (fillProposals() <= 0)
        return 0;
    return exec();
}

void TFRecordNewChecker::setAllChecked(bool checked)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QList<results::RecordProposal> TFRecordNewChecker::checkedProposals() const
{
    QList<results::RecordProposal> list;
    // Rows are walked in display order and mapped back through their stored index. For example,
    // with rows 0, 1 and 2 where only 0 and 2 are ticked, the result holds proposals 0 and 2.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            list << m_proposals.at(item->data(0, Qt::UserRole).toInt());
    }
    return list;
}

core::Result<int> TFRecordNewChecker::acceptChecked()
{
    // The busy cursor stays for as long as Accept runs and is restored when busy goes out of
    // scope.
    BusyCursor busy;
    return m_checker.Accept(checkedProposals());
}

void QueueResult(db::TDmoClub &dm, int resultId)
{
    startRun(dm).QueueResult(resultId);
}

void QueueRelay(db::TDmoClub &dm, int relayId)
{
    startRun(dm).QueueRelay(relayId);
}

bool CheckRunActive()
{
    return checkRun() != nullptr;
}

int CheckQueued(QWidget *parent)
{
    // Moving the pointer out leaves checkRun() null at once, so the run ends on every path below
    // and CheckRunActive turns false. The run is destroyed when this function returns.
    std::unique_ptr<results::RecordNewChecker> run = std::move(checkRun());
    if (!run)
        return 0;
    // If the check fails, a warning is shown and 0 is returned; the run and its queued ids are
    // discarded.
    if (auto st = run->CheckQueued(); !st) {
        warningBox(st.error().message, parent);
        return 0;
    }
    // The dialog is declared after run, so it is destroyed first, and its m_checker reference
    // stays valid for the dialog's whole life.
    TFRecordNewChecker dialog(*run, parent);
    const int result = dialog.ShowProposals();
    // Result lists show the marks of the new records.
    run->dataModule().recordMarks().drop();
    return result;
}

} // namespace zirmel::ui
