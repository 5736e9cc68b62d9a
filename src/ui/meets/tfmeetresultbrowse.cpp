// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeetresultbrowse.h"

#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/meetstate.h"
#include "meets/resultedit.h"
#include "results/recordnewchecker.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/meets/relayresultdialog.h"
#include "ui/meets/resulteditdialog.h"
#include "ui/members/memberwindows.h"
#include "ui/reports/labelledrow.h"
#include "ui/results/tfrecordnewchecker.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace zirmel::ui {

namespace {

// Builds a read-only grid with one column per title, where clicking selects whole rows and only
// one row can be selected; the last column stretches to fill the width.
QTableWidget *grid(const QString &name, const QStringList &titles)
{
    auto *t = new QTableWidget(0, int(titles.size()));
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(titles);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Offers rounds 0 to 3 with the round number as item data, so showCurrent can select a row's round
// with findData and applyEdits can read it back from currentData.
QComboBox *roundChoice(const QString &name)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    for (int r = 0; r <= 3; ++r)
        c->addItem(swim::EventRoundName(r), r);
    return c;
}

// The individual grid's column order is Name, Jahrgang, Disziplin, Zeit, Rang, so the time sits at
// 3 and the rank at 4. The relay grid has its time at 2 and its rank at 3, and applyEdits writes
// those two indices directly.
constexpr int resultTimeColumn = 3;     // then the rank

// A time that is not a real swim time shows as an empty cell; the formatted text has its
// surrounding spaces trimmed.
QString timeText(swim::SwimTime t)
{
    return swim::IsRealTime(t) ? swim::FormatSwimTime(t).trimmed() : QString();
}

} // namespace

// One record checker is made here and shared by the inline edits and both dialogs. It collects
// new-record candidates until done() checks them.
TFMeetResultBrowse::TFMeetResultBrowse(db::TDmoClub &dm, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_checker(std::make_unique<results::RecordNewChecker>(dm))
{
    setObjectName(QStringLiteral("TFMeetResultBrowse"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl"));

    auto *individual = new QWidget;
    auto *il = new QVBoxLayout(individual);
    m_results = grid(QStringLiteral("GridResults"), {QStringLiteral("Name"), QStringLiteral("Jahrgang"), QStringLiteral("Disziplin"),
                                                     QStringLiteral("Zeit"), QStringLiteral("Rang"), QStringLiteral("Meldezeit")});
    il->addWidget(m_results, 1);
    auto *iform = new QFormLayout;
    m_name = new QLabel;
    m_time = new TimeEdit(false);
    m_time->setObjectName(QStringLiteral("EdtTime"));
    m_rank = new QSpinBox;
    m_rank->setObjectName(QStringLiteral("EdtRank"));
    m_rank->setRange(0, 9999);
    m_round = roundChoice(QStringLiteral("CBRound"));
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("CBStatus"));
    for (const swim::CodeChoice &c : swim::ResultStatusChoices(false))
        m_status->addItem(c.text, c.code);
    iform->addRow(m_name);
    addLabelledRow(iform, QStringLiteral("LblTime"), QStringLiteral("Endzeit:"), m_time);
    addLabelledRow(iform, QStringLiteral("LblRank"), QStringLiteral("Rang:"), m_rank);
    addLabelledRow(iform, QStringLiteral("LblRound"), QStringLiteral("Lauf:"), m_round);
    addLabelledRow(iform, QStringLiteral("LblStatus"), QStringLiteral("Status:"), m_status);
    il->addLayout(iform);
    m_pages->addTab(individual, QStringLiteral("Resultate Einzel"));

    auto *relays = new QWidget;
    auto *rl = new QVBoxLayout(relays);
    m_relays = grid(QStringLiteral("GridRelays"), {QStringLiteral("Mannschaft"), QStringLiteral("Disziplin"), QStringLiteral("Zeit"),
                                                   QStringLiteral("Rang"), QStringLiteral("Geschlecht"), QStringLiteral("Ort")});
    rl->addWidget(m_relays, 1);
    auto *rform = new QFormLayout;
    m_rTime = new TimeEdit(false);
    m_rTime->setObjectName(QStringLiteral("EdtRTime"));
    m_rRank = new QSpinBox;
    m_rRank->setObjectName(QStringLiteral("EdtRRank"));
    m_rRank->setRange(0, 9999);
    m_rRound = roundChoice(QStringLiteral("CBRRound"));
    addLabelledRow(rform, QStringLiteral("LblRTime"), QStringLiteral("Endzeit:"), m_rTime);
    addLabelledRow(rform, QStringLiteral("LblRRank"), QStringLiteral("Rang:"), m_rRank);
    addLabelledRow(rform, QStringLiteral("LblRRound"), QStringLiteral("Lauf:"), m_rRound);
    rl->addLayout(rform);
    auto *legs = new QGridLayout;
    legs->addWidget(namedLabel(QStringLiteral("LblLegs"), QStringLiteral("Staffelschwimmer:")), 0, 0);
    legs->addWidget(namedLabel(QStringLiteral("LblLegTimes"), QStringLiteral("Ablösezeiten")), 1, 0);
    for (int leg = 1; leg <= 4; ++leg) {
        auto *member = new QLineEdit;
        member->setObjectName(QStringLiteral("EdtLeg%1").arg(leg));
        auto *reaction = new QLineEdit;
        reaction->setObjectName(QStringLiteral("EdtLegReaction%1").arg(leg));
        reaction->setMaxLength(4);
        legs->addWidget(member, 0, leg);
        legs->addWidget(reaction, 1, leg);
        m_legMembers << member;
        m_legReactions << reaction;
    }
    rl->addLayout(legs);
    m_pages->addTab(relays, QStringLiteral("Resultate Staffeln"));
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    // Each button is built from one entry that pairs its object name, caption and slot. The
    // caption is read as UTF-8 because "Löschen" contains a non-ASCII letter.
    const struct
    {
        const char *name;
        const char *text;
        void (TFMeetResultBrowse::*slot)();
    } defs[] = {{"BtnNew", "Neu", &TFMeetResultBrowse::newRow},
                {"BtnDetails", "Details", &TFMeetResultBrowse::details},
                {"BtnDelete", "Löschen", &TFMeetResultBrowse::deleteRow}};
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromUtf8(d.text));
        b->setObjectName(QString::fromLatin1(d.name));
        connect(b, &QPushButton::clicked, this, d.slot);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Schliessen"));
    close->setObjectName(QStringLiteral("BtnClose"));
    // Closing goes through done(0), so pending edits are written and queued records are checked
    // before the form closes.
    connect(close, &QPushButton::clicked, this, [this] { done(0); });
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The edits of the row left are written before the next row shows.
    for (QTableWidget *t : {m_results, m_relays})
        connect(t, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int) {
            // fill and showCurrent move the current cell from code while m_updating is set.
            // Without this guard, applyEdits would write the row that m_shownResult or
            // m_shownRelay still points to in the middle of a refill.
            if (m_updating)
                return;
            Q_UNUSED(previousRow);
            // applyEdits writes the row that was shown before, because m_shownResult and
            // m_shownRelay still hold it. showCurrent then moves those indices to the new row.
            applyEdits();
            showCurrent();
        });
    // Changing tabs writes nothing, because the shown indices of both pages stay as they are.
    // applyEdits handles both pages at the next row change, sort or close.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (!m_updating)
            showCurrent();
    });
    // Clicking a header sorts only its own page. The page flag picks which order table
    // sortByColumn uses.
    connect(m_results->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortByColumn(false, c); });
    connect(m_relays->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortByColumn(true, c); });
    connect(m_results, &QTableWidget::cellDoubleClicked, this, [this] { details(); });
    connect(m_relays, &QTableWidget::cellDoubleClicked, this, [this] { details(); });
    // editResult and editRelay return 1 only when the dialog opened and was accepted. They return
    // 0 when EditResult or EditRelay refuses the id or the user cancels, and callers reload only
    // on 1.
    editResult = [this](int resultId, int meetId) {
        ResultEditDialog dialog(m_dm, this);
        dialog.setChecker(m_checker.get());
        if (!dialog.EditResult(resultId, meetId, true))
            return 0;
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
    editRelay = [this](int relayId, int meetId) {
        RelayResultDialog dialog(m_dm, this);
        dialog.setChecker(m_checker.get());
        if (!dialog.EditRelay(relayId, meetId, true))
            return 0;
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
}

TFMeetResultBrowse::~TFMeetResultBrowse() = default;

// Meet id 0 in the returned info means the meet was not found. The title is set before the dates
// are clamped, so a clamp error returns false with the title already changed and without loading
// any rows.
bool TFMeetResultBrowse::open(int meetId)
{
    const db::TMeetInfo meet = m_dm.MeetInfo(meetId);
    if (meet.id == 0) {
        warningBox(core::GetText(core::text::UnknownMeetNumber), this);
        return false;
    }
    m_meetId = meetId;
    setWindowTitle(core::Format(core::GetText(core::text::MeetResultsTitle), meet.placeText, meet.dateText, meet.courseText));
    if (auto n = meets::ClampMeetResultDates(m_dm, meetId); !n) {
        warningBox(n.error().message, this);
        return false;
    }
    reload();
    return true;
}

// Both lists are read in style order and then re-sorted by each page's chosen order. If either
// read fails, the warning shows and the old rows and grids stay unchanged.
void TFMeetResultBrowse::reload()
{
    meets::ResultSearch s;
    s.meetId = m_meetId;
    s.timedOnly = false;
    auto individual = meets::ReadResults(m_dm, s, false, meets::ResultOrder::Style);
    auto relays = meets::ReadResults(m_dm, s, true, meets::ResultOrder::Style);
    if (!individual || !relays) {
        warningBox(!individual ? individual.error().message : relays.error().message, this);
        return;
    }
    m_resultRows = *individual;
    m_relayRows = *relays;
    meets::SortMeetRows(m_resultRows, false, m_resultOrder);
    meets::SortMeetRows(m_relayRows, true, m_relayOrder);
    m_updating = true;
    fill(m_results, m_resultRows, false);
    fill(m_relays, m_relayRows, true);
    m_updating = false;
    // Both shown indices are reset before showCurrent, which sets only the current page's index.
    // The other page's edits are therefore not written until that page has been shown once after
    // this reload.
    m_shownResult = m_shownRelay = -1;
    showCurrent();
}

// The current row index is kept across the refill and clamped to the new size. For example, row 7
// of 10 becomes row 6 when only 7 rows remain, and a current of -1 becomes row 0.
void TFMeetResultBrowse::fill(QTableWidget *table, const QList<meets::BrowseRow> &rows, bool relays)
{
    const int current = table->currentRow();
    table->setRowCount(0);
    for (const meets::BrowseRow &r : rows) {
        const int i = table->rowCount();
        table->insertRow(i);
        // Rank 0 and birth year 0 both show as empty cells.
        const QString rank = r.rank > 0 ? QString::number(r.rank) : QString();
        const QStringList cells = relays ? QStringList{r.name, m_dm.StyleName(r.styleId, false), timeText(r.time), rank,
                                                       swim::SexName(r.sex), r.place}
                                         : QStringList{r.name, r.birthYear > 0 ? QString::number(r.birthYear) : QString(),
                                                       m_dm.StyleName(r.styleId, false), timeText(r.time), rank,
                                                       swim::FormatEntryTime(r.entryTime)};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    if (table->rowCount() > 0)
        table->setCurrentCell(qBound(0, current, table->rowCount() - 1), 0);
}

// Each header column maps by index to a sort order. Pending edits are written first because reload
// would discard them; if writing fails, the order stays as it was.
void TFMeetResultBrowse::sortByColumn(bool relays, int column)
{
    using O = meets::MeetResultOrder;
    // The entry-time column sorts by style, whose order is the entry time within the style;
    // the sex column has no order.
    static const std::optional<O> resultOrders[] = {O::Name, O::Yob, O::Style, O::Time, O::Rank, O::Style};
    // The relay grid's sex column is column 4, and its nullopt entry makes a click there do
    // nothing.
    static const std::optional<O> relayOrders[] = {O::Name, O::Style, O::Time, O::Rank, std::nullopt, O::Place};
    const auto &orders = relays ? relayOrders : resultOrders;
    if (column < 0 || column >= int(std::size(orders)) || !orders[column] || !applyEdits())
        return;
    (relays ? m_relayOrder : m_resultOrder) = *orders[column];
    reload();
}

bool TFMeetResultBrowse::relayPage() const
{
    // The relay tab is the second one added, at index 1.
    return m_pages->currentIndex() == 1;
}

// Sets the current row on the visible page. The currentCellChanged handler then writes the edits
// of the row that was left.
void TFMeetResultBrowse::selectRow(int row)
{
    (relayPage() ? m_relays : m_results)->setCurrentCell(row, 0);
}

// Returns a pointer into m_resultRows or m_relayRows, or null when the row index is out of range.
// The pointer stays valid only until reload replaces those lists.
const meets::BrowseRow *TFMeetResultBrowse::currentRow(bool relays) const
{
    const int row = (relays ? m_relays : m_results)->currentRow();
    const QList<meets::BrowseRow> &rows = relays ? m_relayRows : m_resultRows;
    return row >= 0 && row < rows.size() ? &rows[row] : nullptr;
}

// Only the current page's fields are enabled, and only when a row is selected. Details and Delete
// need a row; they are found by the object names given in the constructor.
void TFMeetResultBrowse::showCurrent()
{
    m_updating = true;
    const bool relays = relayPage();
    const meets::BrowseRow *r = currentRow(relays);
    for (QWidget *w : std::initializer_list<QWidget *>{m_time, m_rank, m_round, m_status})
        w->setEnabled(!relays && r);
    for (QWidget *w : std::initializer_list<QWidget *>{m_rTime, m_rRank, m_rRound})
        w->setEnabled(relays && r);
    for (int i = 0; i < 4; ++i) {
        m_legMembers[i]->setEnabled(relays && r);
        m_legReactions[i]->setEnabled(relays && r);
    }
    for (const char *name : {"BtnDetails", "BtnDelete"})
        findChild<QPushButton *>(QString::fromLatin1(name))->setEnabled(r != nullptr);
    if (!relays) {
        m_shownResult = m_results->currentRow();
        m_name->setText(r ? r->name + QStringLiteral(", ") + m_dm.StyleName(r->styleId, false) : QString());
        m_time->setValue(r ? r->time : 0);
        m_rank->setValue(r ? r->rank : 0);
        // findData returns -1 for a round or status that is not in the list, and qMax turns that
        // into the first item.
        m_round->setCurrentIndex(qMax(0, m_round->findData(r ? r->round : 0)));
        m_status->setCurrentIndex(qMax(0, m_status->findData(r ? r->status : 0)));
    } else {
        m_shownRelay = m_relays->currentRow();
        m_rTime->setValue(r ? r->time : 0);
        m_rRank->setValue(r ? r->rank : 0);
        m_rRound->setCurrentIndex(qMax(0, m_rRound->findData(r ? r->round : 0)));
        // The legs are cleared first, so an empty page or a failed read shows four empty legs.
        // m_shownLegs is also the baseline that applyEdits hands to StoreRelayLegs.
        m_shownLegs = {};
        if (r)
            if (auto legs = meets::ReadRelayLegs(m_dm, r->id))
                m_shownLegs = *legs;
        for (int i = 0; i < 4; ++i) {
            const meets::RelayLegEdit &leg = m_shownLegs[size_t(i)];
            m_legMembers[i]->setText(leg.memberId > 0 ? QString::number(leg.memberId) : QString());
            m_legReactions[i]->setText(leg.reaction);
        }
    }
    m_updating = false;
}

// Only values that differ from the cached row are written. After a write, the cached row and its
// grid cells are updated in place, so no reload is needed. The first failure returns false, and
// the relay part is never reached if the individual write fails.
bool TFMeetResultBrowse::applyEdits()
{
    if (m_shownResult >= 0 && m_shownResult < m_resultRows.size()) {
        meets::BrowseRow &r = m_resultRows[m_shownResult];
        const swim::SwimTime time = m_time->value();
        const int rank = m_rank->value(), round = m_round->currentData().toInt(), status = m_status->currentData().toInt();
        if (time != r.time || rank != r.rank || round != r.round || status != r.status) {
            if (auto st = meets::UpdateResultRow(m_dm, r.id, time, rank, round, status, m_checker.get()); !st) {
                warningBox(st.error().message, this);
                return false;
            }
            r.time = time;
            r.rank = rank;
            r.round = round;
            r.status = status;
            m_results->item(m_shownResult, resultTimeColumn)->setText(timeText(time));
            m_results->item(m_shownResult, resultTimeColumn + 1)->setText(rank > 0 ? QString::number(rank) : QString());
        }
    }
    if (m_shownRelay >= 0 && m_shownRelay < m_relayRows.size()) {
        meets::BrowseRow &r = m_relayRows[m_shownRelay];
        const swim::SwimTime time = m_rTime->value();
        const int rank = m_rRank->value(), round = m_rRound->currentData().toInt();
        if (time != r.time || rank != r.rank || round != r.round) {
            if (auto st = meets::UpdateRelayRow(m_dm, r.id, time, rank, round, m_checker.get()); !st) {
                warningBox(st.error().message, this);
                return false;
            }
            r.time = time;
            r.rank = rank;
            r.round = round;
            m_relays->item(m_shownRelay, 2)->setText(timeText(time));
            m_relays->item(m_shownRelay, 3)->setText(rank > 0 ? QString::number(rank) : QString());
        }
        // A member field that is empty or not a number gives toInt() 0, which leaves the leg
        // without a swimmer. Any positive number must name an existing member.
        meets::RelayLegs legs = m_shownLegs;
        for (int i = 0; i < 4; ++i) {
            const int member = m_legMembers[i]->text().trimmed().toInt();
            if (member > 0 && m_dm.MemberInfo(member).id == 0) {
                warningBox(core::GetText(core::text::UnknownMemberNumber), this);
                m_legMembers[i]->setFocus();
                return false;
            }
            legs[size_t(i)].memberId = member;
            legs[size_t(i)].reaction = m_legReactions[i]->text().trimmed();
        }
        // StoreRelayLegs gets both the legs as shown and as edited. It is called whenever a relay
        // row is shown, even when nothing changed.
        if (auto st = meets::StoreRelayLegs(m_dm, r.id, m_shownLegs, legs); !st) {
            warningBox(st.error().message, this);
            return false;
        }
        // The stored legs become the new baseline. The third field is true exactly when the leg
        // has a member.
        for (int i = 0; i < 4; ++i)
            m_shownLegs[size_t(i)] = {legs[size_t(i)].memberId, legs[size_t(i)].reaction, legs[size_t(i)].memberId > 0};
    }
    return true;
}

// Pending edits are written first; if that fails, no dialog opens. Id 0 asks the dialog of the
// current page for a new result.
void TFMeetResultBrowse::newRow()
{
    if (!applyEdits())
        return;
    if ((relayPage() ? editRelay(0, m_meetId) : editResult(0, m_meetId)) == 1)
        reload();
}

// Works like a double click on a row. It opens the current page's dialog for the selected row and
// reloads if the dialog was accepted.
void TFMeetResultBrowse::details()
{
    const bool relays = relayPage();
    const meets::BrowseRow *r = currentRow(relays);
    if (!r || !applyEdits())
        return;
    if ((relays ? editRelay(r->id, m_meetId) : editResult(r->id, m_meetId)) == 1)
        reload();
}

// A result that is in a record list is refused with an information box. Only when that check
// succeeds and returns false is the row deleted and the grids reloaded.
void TFMeetResultBrowse::deleteRow()
{
    const bool relays = relayPage();
    const meets::BrowseRow *r = currentRow(relays);
    if (!r || !applyEdits())
        return;
    auto record = meets::ResultInRecordList(m_dm, r->id, relays);
    if (!record) {
        warningBox(record.error().message, this);
        return;
    }
    if (*record) {
        infoBox(core::GetText(core::text::RecordResultCannotBeDeleted), this);
        return;
    }
    if (auto st = meets::DeleteResultRow(m_dm, r->id, relays, false); !st) {
        warningBox(st.error().message, this);
        return;
    }
    reload();
}

// A failed write only shows its warning; closing still goes ahead.
void TFMeetResultBrowse::done(int result)
{
    applyEdits();
    // The meet's state and the member panel (when it lists the meet's persons) follow the results.
    if (m_meetId > 0) {
        (void)meets::RefreshMeetState(m_dm, m_meetId);
        memberPanelMeetChanged();
    }
    // After queued records have been checked, a new checker replaces the old one whether or not
    // proposals were shown, so the same queue is never offered twice.
    if (m_checker->queuedCount() > 0) {
        if (m_checker->CheckQueued()) {
            TFRecordNewChecker dialog(*m_checker, this);
            dialog.ShowProposals();
        }
        m_checker = std::make_unique<results::RecordNewChecker>(m_dm);
    }
    TOxaForm::done(result);
}

} // namespace zirmel::ui
