// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tferesultbrowse.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/resultedit.h"
#include "results/recordnewchecker.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/meets/relayresultdialog.h"
#include "ui/meets/resulteditdialog.h"
#include "ui/reports/labelledrow.h"
#include "ui/results/tfrecordnewchecker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

// Key under the "TFEResultBrowse" section holding the name of the last sort order. Only the
// individual browser reads or writes it.
const QString LastIndex = QStringLiteral("LastIndex");

struct Column
{
    const char *title;
    std::optional<meets::ResultOrder> order;
};

} // namespace

// The relays flag selects the style list, the sex filter, the member label, the swimmers line and
// whether the sort order is persisted. Each window owns a RecordNewChecker that its edit dialogs
// queue into and that done() runs.
ResultBrowseWindow::ResultBrowseWindow(db::TDmoClub &dm, bool relays, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_relays(relays), m_checker(std::make_unique<results::RecordNewChecker>(dm))
{
    setWindowTitle(relays ? QStringLiteral("Resultate Staffeln anzeigen") : QStringLiteral("Resultate Einzel anzeigen"));
    auto *layout = new QVBoxLayout(this);
    auto *filters = new QFormLayout;
    m_member = new QLineEdit;
    m_member->setObjectName(QStringLiteral("EdtMember"));
    m_meet = new QLineEdit;
    m_meet->setObjectName(QStringLiteral("EdtMeet"));
    m_style = new QComboBox;
    m_style->setObjectName(QStringLiteral("CBStyle"));
    const core::TOxaStringList styles = dm.StyleChoices(!relays, relays, true);
    for (int i = 0; i < styles.count(); ++i)
        m_style->addItem(styles.at(i), styles.numberAt(i));
    m_pool = new QComboBox;
    m_pool->setObjectName(QStringLiteral("CBPool"));
    const QStringList pools = swim::PoolChoices(false, true);
    // The pool data is the index minus one, so the first entry carries -1 and the rest 0, 1, 2 and
    // so on. Example: the third entry sends pool 1 to search().
    for (int i = 0; i < pools.size(); ++i)
        m_pool->addItem(pools[i], i - 1);
    m_sex = new QComboBox;
    m_sex->setObjectName(QStringLiteral("CBSex"));
    // "Alle" carries -1. search() sends -1 for individual results whatever this box shows.
    m_sex->addItem(QStringLiteral("Alle"), -1);
    m_sex->addItem(QStringLiteral("Herren"), int(swim::Men));
    m_sex->addItem(QStringLiteral("Damen"), int(swim::Women));
    m_sex->addItem(QStringLiteral("Mixed"), int(swim::Mixed));
    addLabelledRow(filters, QStringLiteral("LblMember"), relays ? QStringLiteral("nur mit Mitglied Nr:") : QStringLiteral("Mitgliednummer:"), m_member);
    addLabelledRow(filters, QStringLiteral("LblMeet"), QStringLiteral("Veranstaltung:"), m_meet);
    addLabelledRow(filters, QStringLiteral("LblStyle"), QStringLiteral("Disziplin:"), m_style);
    addLabelledRow(filters, QStringLiteral("LblPool"), QStringLiteral("Bahn:"), m_pool);
    // Individual results keep the box hidden but still connected to clearRows.
    if (relays)
        addLabelledRow(filters, QStringLiteral("LblSex"), QStringLiteral("Geschlecht:"), m_sex);
    else
        m_sex->hide();
    layout->addLayout(filters);
    // Changing a filter closes the loaded rows.
    connect(m_member, &QLineEdit::textEdited, this, [this] { clearRows(); });
    connect(m_meet, &QLineEdit::textEdited, this, [this] { clearRows(); });
    for (QComboBox *c : {m_style, m_pool, m_sex})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { clearRows(); });

    // The seven columns must stay in the same order as the orders table in the header handler and
    // the cell list in fillTable().
    m_table = new QTableWidget(0, 7);
    m_table->setObjectName(QStringLiteral("Grid"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Verein"), QStringLiteral("Disziplin"),
                                        QStringLiteral("Zeit"), QStringLiteral("Rang"), QStringLiteral("Datum"),
                                        QStringLiteral("Ort")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);
    // The key handling for the grid lives in eventFilter().
    m_table->installEventFilter(this);
    m_swimmers = new QLabel;
    m_swimmers->setObjectName(QStringLiteral("LblSwimmers"));
    m_swimmers->setVisible(relays);
    layout->addWidget(m_swimmers);
    // The names need a member lookup per leg: they follow once the cursor rests on a row.
    m_swimmersTimer.setSingleShot(true);
    m_swimmersTimer.setInterval(250);
    connect(&m_swimmersTimer, &QTimer::timeout, this, &ResultBrowseWindow::showSwimmers);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Individual results have no swimmers line.
        if (!m_relays)
            return;
        m_swimmers->clear();
        if (row >= 0)
            m_swimmersTimer.start();
        else
            m_swimmersTimer.stop();
    });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The header column maps to a sort order; "Verein" maps to Code, which sortBy() ignores
        // for relays.
        static const meets::ResultOrder orders[] = {meets::ResultOrder::Name, meets::ResultOrder::Code, meets::ResultOrder::Style,
                                                    meets::ResultOrder::Time, meets::ResultOrder::Rank, meets::ResultOrder::Date,
                                                    meets::ResultOrder::Place};
        if (section >= 0 && section < int(std::size(orders)))
            sortBy(orders[section]);
    });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] {
        // In free mode a double-click edits. In both choosing modes it closes with 1, which
        // ChooseResult and ChooseTime treat as taking the row.
        if (m_mode == Mode::Free)
            editResult();
        else
            done(1);
    });

    auto *buttons = new QHBoxLayout;
    // Buttons are created from this table and later found by object name through button().
    // setMode() and fillTable() use the results unchecked, so every name used there must be here.
    const struct
    {
        const char *name;
        const char *text;
    } defs[] = {{"BtnLoad", "Laden"}, {"BtnNew", "Neu"}, {"BtnEdit", "Bearbeiten"}, {"BtnDelete", "Löschen"},
                {"BtnChoose", "Auswählen"}, {"BtnClose", "Schliessen"}};
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromUtf8(d.text));
        b->setObjectName(QString::fromLatin1(d.name));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(button(QStringLiteral("BtnLoad")), &QPushButton::clicked, this, [this] { load(); });
    connect(button(QStringLiteral("BtnNew")), &QPushButton::clicked, this, &ResultBrowseWindow::newResult);
    connect(button(QStringLiteral("BtnEdit")), &QPushButton::clicked, this, [this] {
        // In ChooseTime the edit button takes the row instead of opening it.
        if (m_mode == Mode::ChooseTime)
            done(1);
        else
            editResult();
    });
    connect(button(QStringLiteral("BtnDelete")), &QPushButton::clicked, this, &ResultBrowseWindow::deleteResult);
    connect(button(QStringLiteral("BtnChoose")), &QPushButton::clicked, this, [this] { done(1); });
    connect(button(QStringLiteral("BtnClose")), &QPushButton::clicked, this, [this] { done(0); });

    // Only the individual browser restores the saved order, defaulting to "DATE". A name that
    // ResultOrderFromName rejects leaves m_order at its initial value.
    if (!relays) {
        const core::TOxaIniFile *ini = core::globalSettings();
        meets::ResultOrder order = meets::ResultOrder::Date;
        if (ini && meets::ResultOrderFromName(ini->readString(QStringLiteral("TFEResultBrowse"), LastIndex, QStringLiteral("DATE")), &order))
            m_order = order;
    }
    // Both dialogs get this window's checker, so saves are queued for done(). The hook returns 1
    // after OK and 0 after a failed load or cancel. The meet is never locked here.
    editWindow = [this](int id, int meetId, bool recordsReadOnly) {
        if (m_relays) {
            RelayResultDialog dialog(m_dm, this);
            dialog.setChecker(m_checker.get());
            if (!dialog.EditRelay(id, meetId, false, recordsReadOnly))
                return 0;
            return dialog.exec() == QDialog::Accepted ? 1 : 0;
        }
        ResultEditDialog dialog(m_dm, this);
        dialog.setChecker(m_checker.get());
        if (!dialog.EditResult(id, meetId, false, recordsReadOnly))
            return 0;
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
    setMode(Mode::Free);
}

ResultBrowseWindow::~ResultBrowseWindow() = default;

// Builds "leg. name" entries joined by ", " from the loaded row. A current row outside m_rows
// gives an empty line.
void ResultBrowseWindow::showSwimmers()
{
    const int row = m_table->currentRow();
    QStringList names;
    if (row >= 0 && row < m_rows.size())
        for (const auto &[leg, member] : m_rows.at(row).swimmers)
            names << QStringLiteral("%1. %2").arg(leg).arg(m_dm.MemberInfo(member).displayName);
    m_swimmers->setText(names.join(QStringLiteral(", ")));
}

QPushButton *ResultBrowseWindow::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

// ChooseTime locks member, meet, style, Load and New because ChooseTime has set those filters.
// fillTable() is rerun so Delete and Edit follow the new mode.
void ResultBrowseWindow::setMode(Mode mode)
{
    m_mode = mode;
    const bool choosing = mode != Mode::Free;
    button(QStringLiteral("BtnChoose"))->setVisible(choosing);
    button(QStringLiteral("BtnNew"))->setEnabled(mode != Mode::ChooseTime);
    m_member->setReadOnly(mode == Mode::ChooseTime);
    m_style->setEnabled(mode != Mode::ChooseTime);
    m_meet->setReadOnly(mode == Mode::ChooseTime);
    button(QStringLiteral("BtnLoad"))->setEnabled(mode != Mode::ChooseTime);
    fillTable();
}

void ResultBrowseWindow::Browse()
{
    m_listId = 0;
    setMode(Mode::Free);
}

// m_listId stays set during exec() so deleteResult() can refuse results already in that list. An
// id is returned only when the window closed with 1 and rows were loaded. The window always
// returns to free mode.
int ResultBrowseWindow::ChooseResult(int listId)
{
    m_listId = listId;
    setMode(Mode::ChooseResult);
    const int result = exec();
    const int id = result == 1 && m_loaded ? currentId() : 0;
    setMode(Mode::Free);
    return id;
}

// The filters are set before the mode locks them, and the rows are sorted by date. exec() runs
// only if load() succeeds, so a declined G/85 question or a load error returns 0 without showing
// the window.
swim::SwimTime ResultBrowseWindow::ChooseTime(int memberId, int styleId)
{
    m_listId = 0;
    m_member->setText(QString::number(memberId));
    m_meet->clear();
    m_style->setCurrentIndex(qMax(0, m_style->findData(styleId)));
    m_pool->setCurrentIndex(0);
    setMode(Mode::ChooseTime);
    m_order = meets::ResultOrder::Date;
    swim::SwimTime time = 0;
    if (load()) {
        const int result = exec();
        const int row = m_table->currentRow();
        if (result == 1 && row >= 0 && row < m_rows.size())
            time = m_rows.at(row).time;
    }
    setMode(Mode::Free);
    return time;
}

void ResultBrowseWindow::clearRows()
{
    m_loaded = false;
    m_rows.clear();
    fillTable();
}

// An empty member or meet field means no filter (id 0). A non-empty one must name a known record.
// Example: "abc" gives 0 and is refused. ok stays false and focus moves to the first bad field.
meets::ResultSearch ResultBrowseWindow::search(bool *ok)
{
    *ok = false;
    meets::ResultSearch s;
    s.memberId = m_member->text().trimmed().toInt();
    if (!m_member->text().trimmed().isEmpty() && (s.memberId <= 0 || m_dm.MemberInfo(s.memberId).id == 0)) {
        warningBox(core::GetText(core::text::UnknownMemberNumber), this);
        m_member->setFocus();
        return s;
    }
    s.meetId = m_meet->text().trimmed().toInt();
    if (!m_meet->text().trimmed().isEmpty() && (s.meetId <= 0 || m_dm.MeetInfo(s.meetId).id == 0)) {
        warningBox(core::GetText(core::text::UnknownMeetNumber), this);
        m_meet->setFocus();
        return s;
    }
    s.styleId = m_style->currentData().toInt();
    s.pool = m_pool->currentData().toInt();
    s.sex = m_relays ? m_sex->currentData().toInt() : -1;
    *ok = true;
    return s;
}

// Counts before reading. At or above the threshold the user must confirm. Declining leaves the old
// rows and returns false.
bool ResultBrowseWindow::load()
{
    bool ok = false;
    const meets::ResultSearch s = search(&ok);
    if (!ok)
        return false;
    auto n = meets::CountResults(m_dm, s, m_relays);
    if (!n) {
        warningBox(n.error().message, this);
        return false;
    }
    const int askFrom = m_relays ? meets::RelayRowsAskFrom : meets::ResultRowsAskFrom;
    // G/85: "Es werden %d oder mehr Datensätze geladen. ..."
    if (*n >= askFrom && !yesNoQuestion(core::Format(core::GetText(u'G', 85), askFrom), this)) {
        m_member->setFocus();
        return false;
    }
    pushCursor();
    auto rows = meets::ReadResults(m_dm, s, m_relays, m_order);
    popCursor();
    if (!rows) {
        warningBox(rows.error().message, this);
        return false;
    }
    m_rows = *rows;
    m_loaded = true;
    fillTable();
    return true;
}

void ResultBrowseWindow::sortBy(meets::ResultOrder order)
{
    // Relays are never sorted by club code. A new order is stored only for individual results, and
    // reloading happens only when rows are loaded; otherwise it applies to the next load().
    if (m_relays && order == meets::ResultOrder::Code)
        return;
    m_order = order;
    if (!m_relays)
        if (core::TOxaIniFile *ini = core::globalSettings())
            ini->writeString(QStringLiteral("TFEResultBrowse"), LastIndex, meets::ResultOrderName(order));
    if (m_loaded)
        load();
}

// The current id is taken before clearing so the same result is reselected after a reload, with
// the first row as fallback. Every cell carries the result id in UserRole; currentId() reads it
// from column 0.
void ResultBrowseWindow::fillTable()
{
    const int current = currentId();
    m_table->setRowCount(0);
    for (const meets::BrowseRow &r : std::as_const(m_rows)) {
        const int i = m_table->rowCount();
        m_table->insertRow(i);
        const QStringList cells{r.name, r.clubCode, m_dm.StyleName(r.styleId, false),
                                swim::IsRealTime(r.time) ? swim::FormatSwimTime(r.time).trimmed() : QString(),
                                r.rank > 0 ? QString::number(r.rank) : QString(),
                                r.date.isSet() ? r.date.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(), r.place};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, r.id);
            m_table->setItem(i, c, item);
        }
        if (r.id == current)
            m_table->selectRow(i);
    }
    if (m_table->currentRow() < 0 && m_table->rowCount() > 0)
        m_table->selectRow(0);
    const bool hasRows = !m_rows.isEmpty();
    button(QStringLiteral("BtnDelete"))->setEnabled(hasRows && m_mode != Mode::ChooseTime);
    button(QStringLiteral("BtnEdit"))->setEnabled(hasRows);
}

// 0 when no row is current or column 0 has no item.
int ResultBrowseWindow::currentId() const
{
    const int row = m_table->currentRow();
    return row >= 0 && m_table->item(row, 0) ? m_table->item(row, 0)->data(Qt::UserRole).toInt() : 0;
}

void ResultBrowseWindow::newResult()
{
    // A new result starts at the meet typed in the filter, or meet 0 when that is empty. The list
    // is reloaded only if it was loaded.
    if (m_mode == Mode::ChooseTime || !editWindow)
        return;
    if (editWindow(0, m_meet->text().toInt(), false) == 1 && m_loaded)
        load();
}

void ResultBrowseWindow::editResult()
{
    const int id = currentId();
    if (id <= 0 || !editWindow)
        return;
    // While choosing, the records of an edited result are read-only and it is not checked for new
    // records.
    if (editWindow(id, 0, m_mode != Mode::Free) == 1)
        load();
}

void ResultBrowseWindow::deleteResult()
{
    const int id = currentId();
    if (id <= 0 || m_mode == Mode::ChooseTime)
        return;
    // When choosing for a record list, a result already in that list is refused by counting its
    // RECORDS or RRECORDS rows.
    if (m_listId > 0) {
        auto inList = m_dm.connection().SelectValue(
            m_relays ? QStringLiteral("select count(*) from RRECORDS where RELAYSID = :PID and RECORDLISTSID = :PLIST")
                     : QStringLiteral("select count(*) from RECORDS where RESULTSID = :PID and RECORDLISTSID = :PLIST"),
            QString(), 0, {{QStringLiteral("PID"), id}, {QStringLiteral("PLIST"), m_listId}});
        if (inList && inList->toInt() > 0) {
            infoBox(core::GetText(core::text::RecordResultCannotBeDeleted), this);
            return;
        }
    }
    auto record = meets::ResultInRecordList(m_dm, id, m_relays);
    if (!record) {
        warningBox(record.error().message, this);
        return;
    }
    // A result in any record list needs confirmation through C/107 before it is deleted.
    if (*record && !yesNoQuestion(core::GetText(u'C', 107), this))
        return;
    if (auto st = meets::DeleteResultRow(m_dm, id, m_relays, true); !st) {
        warningBox(st.error().message, this);
        return;
    }
    load();
}

bool ResultBrowseWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter edits, or in ChooseTime takes the row. Escape closes only in ChooseTime;
    // otherwise it moves focus to the member filter. Insert adds and Delete deletes. Handled keys
    // are consumed and others pass on.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_mode == Mode::ChooseTime)
                done(1);
            else
                editResult();
            return true;
        case Qt::Key_Escape:
            if (m_mode == Mode::ChooseTime)
                done(0);
            else
                m_member->setFocus();
            return true;
        case Qt::Key_Insert:
            newResult();
            return true;
        case Qt::Key_Delete:
            deleteResult();
            return true;
        default:
            break;
        }
    }
    return TOxaForm::eventFilter(watched, event);
}

void ResultBrowseWindow::done(int result)
{
    // Results saved here are checked for new records when the browser closes.
    if (m_checker->queuedCount() > 0) {
        // Proposals are shown only when the check succeeds. The checker is replaced either way, so
        // a reused window never checks the same queue twice. The edit dialogs that held the old
        // pointer are already gone.
        if (auto st = m_checker->CheckQueued(); st) {
            TFRecordNewChecker dialog(*m_checker, this);
            dialog.ShowProposals();
        }
        m_checker = std::make_unique<results::RecordNewChecker>(m_dm);
    }
    TOxaForm::done(result);
}

TFEResultBrowse::TFEResultBrowse(db::TDmoClub &dm, QWidget *parent) : ResultBrowseWindow(dm, false, parent)
{
    setObjectName(QStringLiteral("TFEResultBrowse"));
}

TFRResultBrowse::TFRResultBrowse(db::TDmoClub &dm, QWidget *parent) : ResultBrowseWindow(dm, true, parent)
{
    setObjectName(QStringLiteral("TFRResultBrowse"));
}

} // namespace zirmel::ui
