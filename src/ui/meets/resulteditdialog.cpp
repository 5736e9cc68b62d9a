// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/resulteditdialog.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/meets/dateedit.h"
#include "ui/meets/recordentriespage.h"
#include "ui/reports/labelledrow.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

// Builds three pages: "Resultat", "Zwischenzeiten", and "Rekorde" only when record lists exist.
// The object names matter because open() finds BtnOK, BtnSplitNew and BtnSplitDelete by name to
// enable or disable them.
ResultEditDialog::ResultEditDialog(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("ResultEditDialog"));
    setWindowTitle(QStringLiteral("Resultat Einzel"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl"));
    auto *main = new QWidget;
    main->setObjectName(QStringLiteral("TsResult"));
    auto *form = new QFormLayout(main);
    m_member = new QLineEdit;
    m_member->setObjectName(QStringLiteral("EdtMember"));
    m_style = new QComboBox;
    m_style->setObjectName(QStringLiteral("CBStyle"));
    // Each style entry carries its number as item data. open() selects a style with findData and
    // accept() reads it back with currentData, so the data, not the text, is what gets saved.
    const core::TOxaStringList styles = dm.StyleChoices(true, false, false);
    for (int i = 0; i < styles.count(); ++i)
        m_style->addItem(styles.at(i), styles.numberAt(i));
    m_meet = new QLineEdit;
    m_meet->setObjectName(QStringLiteral("EdtMeet"));
    m_time = new TimeEdit(false);
    m_time->setObjectName(QStringLiteral("EdtTime"));
    m_rank = new QSpinBox;
    m_rank->setObjectName(QStringLiteral("EdtRank"));
    m_rank->setRange(0, 9999);
    m_round = new QComboBox;
    m_round->setObjectName(QStringLiteral("CBRound"));
    // Rounds 0 to 3, each with its own number as data. open() selects by findData on m_data.round.
    for (int r = 0; r <= 3; ++r)
        m_round->addItem(swim::EventRoundName(r), r);
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("CBStatus"));
    for (const swim::CodeChoice &c : swim::ResultStatusChoices(false))
        m_status->addItem(c.text, c.code);
    m_club = new QComboBox;
    m_club->setObjectName(QStringLiteral("CBClub"));
    m_club->setToolTip(core::GetText(core::text::ClubAppliesToMeet));
    // The leading empty entry with data 0 is where open() lands for a clubId of 0 or one not in
    // the list. accept() then saves 0 for it.
    m_club->addItem(QString(), 0);
    core::TOxaStringList clubs;
    dm.ClubsIntoStrings(clubs);
    for (int i = 0; i < clubs.count(); ++i)
        m_club->addItem(clubs.at(i), clubs.numberAt(i));
    m_date = new DateEdit;
    m_date->setObjectName(QStringLiteral("EdtDate"));
    addLabelledRow(form, QStringLiteral("LblMember"), QStringLiteral("Mitgliednummer:"), m_member);
    addLabelledRow(form, QStringLiteral("LblStyle"), QStringLiteral("Disziplin:"), m_style);
    addLabelledRow(form, QStringLiteral("LblMeet"), QStringLiteral("Veranstaltung:"), m_meet);
    addLabelledRow(form, QStringLiteral("LblTime"), QStringLiteral("Endzeit:"), m_time);
    addLabelledRow(form, QStringLiteral("LblRank"), QStringLiteral("Rang:"), m_rank);
    addLabelledRow(form, QStringLiteral("LblRound"), QStringLiteral("Lauf:"), m_round);
    addLabelledRow(form, QStringLiteral("LblStatus"), QStringLiteral("Status:"), m_status);
    addLabelledRow(form, QStringLiteral("LblClub"), QStringLiteral("Gestartet für:"), m_club);
    addLabelledRow(form, QStringLiteral("LblDate"), QStringLiteral("Datum:"), m_date);
    m_pages->addTab(main, QStringLiteral("Resultat"));

    auto *splitPage = new QWidget;
    splitPage->setObjectName(QStringLiteral("TsSplits"));
    auto *splitLayout = new QVBoxLayout(splitPage);
    m_splits = new QTableWidget(0, 2);
    m_splits->setObjectName(QStringLiteral("GridSplits"));
    // Column 0 holds the distance as an integer and column 1 the time text. readSplits() reads
    // them in that order.
    m_splits->setHorizontalHeaderLabels({QStringLiteral("Distanz:"), QStringLiteral("Zeit:")});
    m_splits->horizontalHeader()->setStretchLastSection(true);
    splitLayout->addWidget(m_splits, 1);
    auto *splitButtons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Neu"));
    add->setObjectName(QStringLiteral("BtnSplitNew"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"));
    remove->setObjectName(QStringLiteral("BtnSplitDelete"));
    // Appends a row with empty items in both cells so readSplits() always finds items. A row whose
    // distance is left empty reads as 0 and is dropped.
    connect(add, &QPushButton::clicked, this, [this] {
        m_splits->insertRow(m_splits->rowCount());
        m_splits->setItem(m_splits->rowCount() - 1, 0, new QTableWidgetItem);
        m_splits->setItem(m_splits->rowCount() - 1, 1, new QTableWidgetItem);
    });
    // Removes only the current row; with no current row the button does nothing.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_splits->currentRow() >= 0)
            m_splits->removeRow(m_splits->currentRow());
    });
    splitButtons->addWidget(add);
    splitButtons->addWidget(remove);
    splitButtons->addStretch(1);
    splitLayout->addLayout(splitButtons);
    auto *reactionRow = new QFormLayout;
    m_reaction = new QLineEdit;
    m_reaction->setObjectName(QStringLiteral("EdtReaction"));
    // The reaction time is free text of at most 4 characters. accept() stores it trimmed, without
    // parsing.
    m_reaction->setMaxLength(4);
    addLabelledRow(reactionRow, QStringLiteral("LblReaction"), QStringLiteral("Reaktionszeit beim Start:"), m_reaction);
    splitLayout->addLayout(reactionRow);
    m_pages->addTab(splitPage, QStringLiteral("Zwischenzeiten"));
    // Without record lists the page stays hidden, out of the tabs.
    m_recordsPage = new RecordEntriesPage(this);
    m_recordsPage->hide();
    if (meets::HasRecordLists(dm))
        m_recordPage = m_pages->addTab(m_recordsPage, QStringLiteral("Rekorde"));
    layout->addWidget(m_pages, 1);

    // Leaving the main page needs member, meet and style; the splits page shows the time at the
    // full distance, the main page takes it back.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        // The records page is loaded for m_data.id only after the main fields validate. On
        // failure, setCurrentIndex(0) sends the user back and re-enters this handler with page 0.
        if (page == m_recordPage) {
            if (!validate()) {
                m_pages->setCurrentIndex(0);
                return;
            }
            m_recordsPage->load(m_dm, m_data.id, false);
        } else if (page == 1) {
            if (!validate()) {
                m_pages->setCurrentIndex(0);
                return;
            }
            meets::SplitList s = readSplits();
            // m_time is disabled only in read-only mode, so there the loaded splits are shown
            // unchanged.
            if (m_time->isEnabled())
                meets::SplitFromTotal(s, m_dm.StyleInfo(m_style->currentData().toInt()).totalMetres(), m_time->value());
            showSplits(s);
        } else if (m_time->isEnabled()) {
            m_time->setValue(meets::TotalFromSplit(readSplits(), m_dm.StyleInfo(m_style->currentData().toInt()).totalMetres(),
                                                   m_time->value()));
        }
    });
    // OK goes through the overridden accept(), which validates and saves before closing. Cancel
    // closes without writing.
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    connect(box, &QDialogButtonBox::accepted, this, &ResultEditDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &ResultEditDialog::reject);
    layout->addWidget(box);
}

ResultEditDialog::~ResultEditDialog() = default;

// Works even when the "Rekorde" tab was never added, since the page object always exists.
QListWidget *ResultEditDialog::recordList() const
{
    return m_recordsPage->list();
}

bool ResultEditDialog::EditResult(int resultId, int meetId, bool meetReadOnly, bool recordsReadOnly)
{
    return open(resultId, meetId, meetReadOnly, recordsReadOnly, false);
}

bool ResultEditDialog::ShowResult(int resultId)
{
    return open(resultId, 0, true, true, true);
}

// The records page is reset first with the combined read-only flag. accept() and the checker
// choice in SaveResult depend on that flag. A new result gets the given meet and the first style's
// number, or 0 when there are no styles.
bool ResultEditDialog::open(int resultId, int meetId, bool meetReadOnly, bool recordsReadOnly, bool readOnly)
{
    m_recordsPage->reset(recordsReadOnly || readOnly);
    if (resultId > 0) {
        auto r = meets::LoadResult(m_dm, resultId);
        if (!r) {
            // The message is shown here. The false return lets callers skip exec().
            warningBox(r.error().message, this);
            return false;
        }
        m_data = *r;
    } else {
        m_data = {};
        m_data.meetId = meetId;
        m_data.styleId = m_style->count() > 0 ? m_style->itemData(0).toInt() : 0;
    }
    m_member->setText(m_data.memberId > 0 ? QString::number(m_data.memberId) : QString());
    m_meet->setText(m_data.meetId > 0 ? QString::number(m_data.meetId) : QString());
    // findData gives -1 for an unknown value, and qMax turns that into the first entry. Example:
    // status 9 not in the list shows and saves as the first status.
    m_style->setCurrentIndex(qMax(0, m_style->findData(m_data.styleId)));
    m_time->setValue(m_data.time);
    m_rank->setValue(m_data.rank);
    m_round->setCurrentIndex(qMax(0, m_round->findData(m_data.round)));
    m_status->setCurrentIndex(qMax(0, m_status->findData(m_data.status)));
    m_club->setCurrentIndex(qMax(0, m_club->findData(m_data.clubId)));
    m_date->setValue(m_data.date);
    m_reaction->setText(m_data.reaction);
    showSplits(m_data.splits);
    // The dialog always opens on the main page. If another page was current, this emits
    // currentChanged, and its main-page branch recomputes the time from the splits just shown.
    m_pages->setCurrentIndex(0);
    // The meet field is handled apart because meetReadOnly can lock it while everything else stays
    // editable.
    for (QWidget *w : std::initializer_list<QWidget *>{m_member, m_style, m_time, m_rank, m_round, m_status, m_club, m_date,
                                                       m_splits, m_reaction})
        w->setEnabled(!readOnly);
    m_meet->setReadOnly(meetReadOnly || readOnly);
    // The buttons are looked up by object name. If a name in the constructor changes, findChild
    // returns null and the button keeps its old state.
    for (const char *name : {"BtnOK", "BtnSplitNew", "BtnSplitDelete"})
        if (auto *b = findChild<QPushButton *>(QString::fromLatin1(name)))
            b->setEnabled(!readOnly);
    return true;
}

// A sorted copy is shown, so the order of m_data.splits or of the grid never matters. Times that
// are not real times show as an empty cell.
void ResultEditDialog::showSplits(const meets::SplitList &splits)
{
    meets::SplitList sorted = splits;
    std::sort(sorted.begin(), sorted.end());
    m_splits->setRowCount(0);
    for (const auto &[distance, time] : std::as_const(sorted)) {
        const int row = m_splits->rowCount();
        m_splits->insertRow(row);
        m_splits->setItem(row, 0, new QTableWidgetItem(QString::number(distance)));
        m_splits->setItem(row, 1, new QTableWidgetItem(swim::IsRealTime(time) ? swim::FormatSwimTime(time).trimmed() : QString()));
    }
}

// Rows with an empty, non-numeric or non-positive distance are skipped. An empty time becomes 0.
// Examples: "50" with no time gives {50, 0}; an empty distance with "0:30.00" is dropped.
meets::SplitList ResultEditDialog::readSplits() const
{
    meets::SplitList list;
    for (int row = 0; row < m_splits->rowCount(); ++row) {
        const int distance = m_splits->item(row, 0) ? m_splits->item(row, 0)->text().toInt() : 0;
        const QString text = m_splits->item(row, 1) ? m_splits->item(row, 1)->text().trimmed() : QString();
        if (distance > 0)
            list.append({distance, text.isEmpty() ? 0 : swim::ParseSwimTime(text)});
    }
    return list;
}

// Checks in order member, meet and style, stopping at the first failure with focus on that field.
// Member and meet must be positive and known to the data module. A style with data 0 or less fails
// without a message.
bool ResultEditDialog::validate()
{
    const int member = m_member->text().toInt();
    if (member <= 0 || m_dm.MemberInfo(member).id == 0) {
        warningBox(core::GetText(core::text::UnknownMemberNumber), this);
        m_member->setFocus();
        return false;
    }
    const int meet = m_meet->text().toInt();
    if (meet <= 0 || m_dm.MeetInfo(meet).id == 0) {
        warningBox(core::GetText(core::text::UnknownMeetNumber), this);
        m_meet->setFocus();
        return false;
    }
    if (m_style->currentData().toInt() <= 0) {
        m_style->setFocus();
        return false;
    }
    return true;
}

void ResultEditDialog::accept()
{
    // Commits typed date text first so that value() below sees what the user entered.
    m_date->commitText();
    if (!validate())
        return;
    m_data.memberId = m_member->text().toInt();
    m_data.meetId = m_meet->text().toInt();
    m_data.styleId = m_style->currentData().toInt();
    m_data.rank = m_rank->value();
    m_data.round = m_round->currentData().toInt();
    m_data.status = m_status->currentData().toInt();
    m_data.clubId = m_club->currentData().toInt();
    m_data.date = m_date->value();
    m_data.reaction = m_reaction->text().trimmed();
    m_data.splits = readSplits();
    const int full = m_dm.StyleInfo(m_data.styleId).totalMetres();
    // Records are cleared first, so only a page the user changed passes its entries to SaveResult.
    m_data.records.reset();
    if (m_recordsPage->hasChanges())
        m_data.records = m_recordsPage->entries();
    // Whichever page OK is pressed on decides. From the splits page, the grid gives the time.
    // Otherwise the time field sets the full-distance split in the list being saved. Example: 200
    // m style, time 2:10.00 on the main page, gives a 200 entry of 2:10.00.
    if (m_pages->currentIndex() == 1) {
        m_data.time = meets::TotalFromSplit(m_data.splits, full, m_time->value());
    } else {
        m_data.time = m_time->value();
        meets::SplitFromTotal(m_data.splits, full, m_data.time);
    }
    // No checker is passed when the records page is read-only (recordsReadOnly or ShowResult). It
    // is also null when setChecker was never called.
    auto id = meets::SaveResult(m_dm, m_data, m_recordsPage->readOnly() ? nullptr : m_checker);
    if (!id) {
        warningBox(id.error().message, this);
        return;
    }
    // The id returned for a new result is kept so resultId() reports it. After a failed save the
    // dialog stays open with the message.
    m_data.id = *id;
    TOxaForm::accept();
}

} // namespace zirmel::ui
