// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/relayresultdialog.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/meets/dateedit.h"
#include "ui/meets/recordentriespage.h"
#include "ui/reports/labelledrow.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

namespace {

QTableWidget *grid(const QString &name, const QStringList &titles)
{
    // One column per title, and the last column stretches to the table's width.
    auto *t = new QTableWidget(0, int(titles.size()));
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(titles);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QWidget *gridPage(QTableWidget *table, const QString &buttonPrefix)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(table, 1);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Neu"));
    add->setObjectName(buttonPrefix + QStringLiteral("New"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"));
    remove->setObjectName(buttonPrefix + QStringLiteral("Delete"));
    // New appends a row with an empty item in every column, so each cell has an item from the
    // start.
    QObject::connect(add, &QPushButton::clicked, table, [table] {
        const int row = table->rowCount();
        table->insertRow(row);
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(row, c, new QTableWidgetItem);
    });
    QObject::connect(remove, &QPushButton::clicked, table, [table] {
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

QString cell(const QTableWidget *t, int row, int column)
{
    // A cell that has no item reads as an empty string; text is trimmed.
    return t->item(row, column) ? t->item(row, column)->text().trimmed() : QString();
}

void setRow(QTableWidget *t, const QStringList &cells)
{
    const int row = t->rowCount();
    t->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// The swimmer column holds the member number and draws the member's name.
class LegSwimmerDelegate : public QStyledItemDelegate
{
public:
    // Keeps a reference to the data module, so the module must outlive the table that uses this
    // delegate.
    LegSwimmerDelegate(db::TDmoClub &dm, QObject *parent) : QStyledItemDelegate(parent), m_dm(dm) {}

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        // The cell holds a member number. "123" for a known member draws that member's name; an
        // unknown number, or text that is not a number (which gives 0), draws the raw text.
        const int id = value.toString().trimmed().toInt();
        const db::TMemberInfo member = id > 0 ? m_dm.MemberInfo(id) : db::TMemberInfo();
        return member.id > 0 ? member.displayName : QStyledItemDelegate::displayText(value, locale);
    }

private:
    db::TDmoClub &m_dm;
};

} // namespace

RelayResultDialog::RelayResultDialog(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("RelayResultDialog"));
    setWindowTitle(QStringLiteral("Resultat Staffel"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl"));
    auto *pages = m_pages;
    auto *main = new QWidget;
    auto *form = new QFormLayout(main);
    m_style = new QComboBox;
    m_style->setObjectName(QStringLiteral("CBStyle"));
    // Each style entry carries its style number as data, which validateMain, fullDistance and
    // accept read back.
    const core::TOxaStringList styles = dm.StyleChoices(false, true, false);
    for (int i = 0; i < styles.count(); ++i)
        m_style->addItem(styles.at(i), styles.numberAt(i));
    m_meet = new QLineEdit;
    m_meet->setObjectName(QStringLiteral("EdtMeet"));
    m_club = new QComboBox;
    m_club->setObjectName(QStringLiteral("CBClub"));
    // An empty first club with data 0 is what a relay without a club selects, and validateMain
    // refuses it.
    m_club->addItem(QString(), 0);
    core::TOxaStringList clubs;
    dm.ClubsIntoStrings(clubs);
    for (int i = 0; i < clubs.count(); ++i)
        m_club->addItem(clubs.at(i), clubs.numberAt(i));
    m_team = new QSpinBox;
    m_team->setObjectName(QStringLiteral("EdtTeam"));
    // open raises a stored team of 0 to 1 to fit this range.
    m_team->setRange(1, 99);
    m_time = new TimeEdit(false);
    m_time->setObjectName(QStringLiteral("EdtTime"));
    m_rank = new QSpinBox;
    m_rank->setObjectName(QStringLiteral("EdtRank"));
    m_rank->setRange(0, 9999);
    m_round = new QComboBox;
    m_round->setObjectName(QStringLiteral("CBRound"));
    for (int r = 0; r <= 3; ++r)
        m_round->addItem(swim::EventRoundName(r), r);
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("CBStatus"));
    for (const swim::CodeChoice &c : swim::ResultStatusChoices(true))
        m_status->addItem(c.text, c.code);
    m_date = new DateEdit;
    m_date->setObjectName(QStringLiteral("EdtDate"));
    m_composition = new QLabel;
    m_composition->setObjectName(QStringLiteral("LblComposition"));
    addLabelledRow(form, QStringLiteral("LblStyle"), QStringLiteral("Disziplin:"), m_style);
    addLabelledRow(form, QStringLiteral("LblMeet"), QStringLiteral("Veranstaltung:"), m_meet);
    addLabelledRow(form, QStringLiteral("LblClub"), QStringLiteral("Verein:"), m_club);
    addLabelledRow(form, QStringLiteral("LblTeam"), QStringLiteral("Mannschaft:"), m_team);
    addLabelledRow(form, QStringLiteral("LblTime"), QStringLiteral("Endzeit:"), m_time);
    addLabelledRow(form, QStringLiteral("LblRank"), QStringLiteral("Rang:"), m_rank);
    addLabelledRow(form, QStringLiteral("LblRound"), QStringLiteral("Lauf:"), m_round);
    addLabelledRow(form, QStringLiteral("LblStatus"), QStringLiteral("Status:"), m_status);
    addLabelledRow(form, QStringLiteral("LblDate"), QStringLiteral("Datum:"), m_date);
    addLabelledRow(form, QStringLiteral("LblComposition"), QStringLiteral("Altersklasse:"), m_composition);
    pages->addTab(main, QStringLiteral("Staffel"));
    m_legs = grid(QStringLiteral("GridLegs"), {QStringLiteral("Nummer:"), QStringLiteral("Schwimmer:"), QStringLiteral("Ablösezeit:")});
    m_legs->setItemDelegateForColumn(1, new LegSwimmerDelegate(dm, m_legs));
    // The tab indexes are kept so that pageChanged can tell which page was left and which was
    // entered.
    m_legPage = pages->addTab(gridPage(m_legs, QStringLiteral("BtnLeg")), QStringLiteral("Staffelschwimmer"));
    m_splits = grid(QStringLiteral("GridSplits"), {QStringLiteral("Distanz:"), QStringLiteral("Zeit:")});
    m_splitPage = pages->addTab(gridPage(m_splits, QStringLiteral("BtnSplit")), QStringLiteral("Zwischenzeiten"));
    // Another swimmer on a leg: the composition is taken anew.
    connect(m_legs, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // A change in the swimmer column clears ageTotal, so takeComposition computes the
        // composition again when the legs page is left. open blocks these signals while it fills
        // the grid.
        if (item->column() == 1)
            m_data.ageTotal = 0;
    });

    // Without record lists the page stays hidden, out of the tabs.
    m_recordsPage = new RecordEntriesPage(this);
    m_recordsPage->hide();
    if (meets::HasRecordLists(dm))
        m_recordPage = pages->addTab(m_recordsPage, QStringLiteral("Rekorde"));
    connect(pages, &QTabWidget::currentChanged, this, &RelayResultDialog::pageChanged);
    layout->addWidget(pages, 1);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    connect(box, &QDialogButtonBox::accepted, this, &RelayResultDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &RelayResultDialog::reject);
    layout->addWidget(box);
}

RelayResultDialog::~RelayResultDialog() = default;

QListWidget *RelayResultDialog::recordList() const
{
    return m_recordsPage->list();
}

bool RelayResultDialog::EditRelay(int relayId, int meetId, bool meetReadOnly, bool recordsReadOnly)
{
    // A relayId of 0 opens a new relay for meetId.
    return open(relayId, meetId, meetReadOnly, recordsReadOnly, false);
}

bool RelayResultDialog::ShowRelay(int relayId)
{
    // Everything is read-only, and no meet is needed because the relay is loaded.
    return open(relayId, 0, true, true, true);
}

bool RelayResultDialog::open(int relayId, int meetId, bool meetReadOnly, bool recordsReadOnly, bool readOnly)
{
    m_readOnly = readOnly;
    // The record lists are read-only when the dialog is read-only or when the caller asks for it.
    m_recordsPage->reset(recordsReadOnly || readOnly);
    if (relayId > 0) {
        auto r = meets::LoadRelayResult(m_dm, relayId);
        // On a load failure, no field is filled and false is returned after the message.
        if (!r) {
            warningBox(r.error().message, this);
            return false;
        }
        m_data = *r;
    } else {
        // A new relay starts empty, with the given meet and the first style of the list.
        m_data = {};
        m_data.meetId = meetId;
        m_data.styleId = m_style->count() > 0 ? m_style->itemData(0).toInt() : 0;
    }
    // findData gives -1 for a value not in the list, and qMax turns that into the first entry; the
    // same holds for club, round and status.
    m_style->setCurrentIndex(qMax(0, m_style->findData(m_data.styleId)));
    m_meet->setText(m_data.meetId > 0 ? QString::number(m_data.meetId) : QString());
    m_meet->setReadOnly(meetReadOnly || readOnly);
    m_club->setCurrentIndex(qMax(0, m_club->findData(m_data.clubId)));
    m_team->setValue(qMax(1, m_data.team));
    m_time->setValue(m_data.time);
    m_rank->setValue(m_data.rank);
    m_round->setCurrentIndex(qMax(0, m_round->findData(m_data.round)));
    m_status->setCurrentIndex(qMax(0, m_status->findData(m_data.status)));
    m_date->setValue(m_data.date);
    {
        // Blocked so that filling the swimmer column does not clear the loaded ageTotal through
        // itemChanged.
        const QSignalBlocker block(m_legs);
        m_legs->setRowCount(0);
        // value(i) gives an empty string when there are fewer reactions than legs.
        for (qsizetype i = 0; i < m_data.legs.size(); ++i)
            setRow(m_legs, {QString::number(m_data.legs[i].first), QString::number(m_data.legs[i].second),
                            m_data.legReactions.value(i)});
    }
    // A relay whose composition is still to be taken shows it from its legs.
    if (m_data.id > 0)
        takeComposition();
    showComposition();
    showSplits(m_data.splits);
    {
        // Blocked so that going back to page 0 does not run pageChanged's validation; m_lastPage
        // is set by hand instead.
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(0);
    }
    m_lastPage = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{m_style, m_club, m_team, m_time, m_rank, m_round, m_status, m_date, m_legs,
                                                       m_splits})
        w->setEnabled(!readOnly);
    // The buttons are found by the object names given in the constructor and in gridPage.
    for (const char *name : {"BtnOK", "BtnLegNew", "BtnLegDelete", "BtnSplitNew", "BtnSplitDelete"})
        if (auto *b = findChild<QPushButton *>(QString::fromLatin1(name)))
            b->setEnabled(!readOnly);
    return true;
}

void RelayResultDialog::pageChanged(int page)
{
    const int left = m_lastPage;
    m_lastPage = page;
    // A read-only dialog only tracks the page: it does no validation, composition or time
    // conversion.
    if (m_readOnly)
        return;
    // Leaving the main page needs a valid meet, style and club. Otherwise the dialog goes back to
    // page 0, with signals blocked so this handler does not run again.
    if (left == 0 && page != 0 && !validateMain()) {
        const QSignalBlocker block(m_pages);
        m_pages->setCurrentIndex(0);
        m_lastPage = 0;
        return;
    }
    if (left == m_legPage)
        takeComposition();
    // Entering the splits page completes the splits from the total time at the full distance.
    // Going from the splits page back to the main page takes the total time from those splits.
    if (page == m_splitPage) {
        meets::SplitList splits = readSplits();
        meets::SplitFromTotal(splits, fullDistance(), m_time->value());
        showSplits(splits);
    } else if (page == 0 && left == m_splitPage) {
        m_time->setValue(meets::TotalFromSplit(readSplits(), fullDistance(), m_time->value()));
    } else if (page == m_recordPage) {
        // Loads the records on the first visit only; for a new relay m_data.id is 0.
        m_recordsPage->load(m_dm, m_data.id, true);
    }
}

bool RelayResultDialog::validateMain()
{
    // A text that is not a number gives 0 and is refused.
    const int meet = m_meet->text().toInt();
    // A MeetInfo with id 0 means the meet number is unknown.
    if (meet <= 0 || m_dm.MeetInfo(meet).id == 0) {
        warningBox(core::GetText(core::text::UnknownMeetNumber), this);
        m_meet->setFocus();
        return false;
    }
    // A missing style or club gets no message: focus moves to the field instead.
    if (m_style->currentData().toInt() <= 0) {
        m_style->setFocus();
        return false;
    }
    if (m_club->currentData().toInt() <= 0) {
        m_club->setFocus();
        return false;
    }
    return true;
}

int RelayResultDialog::fullDistance() const
{
    return m_dm.StyleInfo(m_style->currentData().toInt()).totalMetres();
}

meets::SplitList RelayResultDialog::readSplits() const
{
    meets::SplitList list;
    // Rows with a distance of 0 or less, or no number, are skipped; an empty time is stored as 0.
    for (int row = 0; row < m_splits->rowCount(); ++row) {
        const int distance = cell(m_splits, row, 0).toInt();
        const QString time = cell(m_splits, row, 1);
        if (distance > 0)
            list.append({distance, time.isEmpty() ? 0 : swim::ParseSwimTime(time)});
    }
    return list;
}

void RelayResultDialog::showSplits(const meets::SplitList &splits)
{
    meets::SplitList sorted = splits;
    // A sorted copy is shown, so the caller's list stays as it is.
    std::sort(sorted.begin(), sorted.end());
    m_splits->setRowCount(0);
    for (const auto &[distance, time] : std::as_const(sorted))
        setRow(m_splits, {QString::number(distance), swim::IsRealTime(time) ? swim::FormatSwimTime(time).trimmed() : QString()});
}

bool RelayResultDialog::readLegs(bool report)
{
    // The legs are rebuilt from the grid each time. Rows whose leg or member number is 0 or less
    // are skipped without a message.
    m_data.legs.clear();
    m_data.legReactions.clear();
    bool ok = true;
    for (int row = 0; row < m_legs->rowCount(); ++row) {
        const int leg = cell(m_legs, row, 0).toInt();
        const int member = cell(m_legs, row, 1).toInt();
        if (leg <= 0 || member <= 0)
            continue;
        if (m_dm.MemberInfo(member).id == 0) {
            ok = false;
            // With report, the first unknown member stops the read with a message and the cell
            // selected, leaving the legs partly filled. Without report, the row is skipped and
            // false is returned at the end.
            if (report) {
                warningBox(core::GetText(core::text::UnknownMemberNumber), this);
                m_legs->setCurrentCell(row, 1);
                return false;
            }
            continue;
        }
        m_data.legs.append({leg, member});
        // Legs and reactions are appended together, so index i of both lists belongs to the same
        // swimmer; open relies on this.
        m_data.legReactions.append(cell(m_legs, row, 2));
    }
    return ok;
}

void RelayResultDialog::takeComposition()
{
    // A nonzero ageTotal means the composition is known; a change of swimmer clears it.
    if (m_data.ageTotal != 0)
        return;
    readLegs(false);
    QList<int> members;
    for (const auto &[leg, member] : std::as_const(m_data.legs))
        members << member;
    auto team = meets::RelayLegComposition(m_dm, m_meet->text().toInt(), members);
    // When the composition cannot be computed, ageTotal stays 0 and the label is left unchanged.
    if (!team)
        return;
    m_data.sex = team->sex;
    m_data.minAge = team->minAge;
    m_data.maxAge = team->maxAge;
    m_data.ageTotal = team->ageTotal;
    showComposition();
}

void RelayResultDialog::showComposition()
{
    // A new relay shows no composition until one has been computed.
    const bool known = m_data.id > 0 || m_data.ageTotal > 0;
    m_composition->setText(known ? core::Format(core::GetText(core::text::RelayAgeSum), db::AgeRangeText(m_data.minAge, m_data.maxAge),
                                                QString::number(m_data.ageTotal), swim::SexName(m_data.sex))
                                 : QString());
}

void RelayResultDialog::accept()
{
    // Takes a date still being typed before any field is read.
    m_date->commitText();
    if (!validateMain())
        return;
    // Each failed check keeps the dialog open, with focus or the current cell on the field at
    // fault.
    if (!readLegs(true))
        return;
    m_data.meetId = m_meet->text().toInt();
    m_data.clubId = m_club->currentData().toInt();
    m_data.styleId = m_style->currentData().toInt();
    m_data.team = m_team->value();
    m_data.rank = m_rank->value();
    m_data.round = m_round->currentData().toInt();
    m_data.status = m_status->currentData().toInt();
    m_data.date = m_date->value();
    m_data.splits = readSplits();
    // OK on the splits page takes the time from the split at the full distance; elsewhere the
    // split follows the time (when the relay is stored).
    m_data.time = m_pages->currentIndex() == m_splitPage ? meets::TotalFromSplit(m_data.splits, fullDistance(), m_time->value())
                                                         : m_time->value();
    // The records stay empty unless the page was loaded and is editable, so lists that were never
    // opened are not written.
    m_data.records.reset();
    if (m_recordsPage->hasChanges())
        m_data.records = m_recordsPage->entries();
    // The checker is passed only when the record lists may be changed.
    auto id = meets::SaveRelayResult(m_dm, m_data, m_recordsPage->readOnly() ? nullptr : m_checker);
    if (!id) {
        warningBox(id.error().message, this);
        return;
    }
    // The stored id, which is new for a new relay, stays in m_data after the dialog closes.
    m_data.id = *id;
    TOxaForm::accept();
}

} // namespace zirmel::ui
