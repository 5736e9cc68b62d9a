// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeet.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/language.h"
#include "core/inifilebase.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/cupclasses.h"
#include "meets/meetcascade.h"
#include "meets/meetrules.h"
#include "swim/swimcodes.h"
#include "ui/core/tfmain.h"
#include "ui/core/toxaform.h"
#include "ui/core/uiservices.h"
#include "ui/db/datasetmodel.h"
#include "ui/meets/tfmeetmaindata.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace zirmel::ui {

namespace {

// Runs the meet panel: a grid over the data module's TblMeets through MeetListModel, with the
// order and course boxes above it and detail labels below. setOrder switches the table's index; in
// deadline order it also turns on row colours and jumps to the first meet whose deadline is today
// or later. setCourseFilter installs a row filter on the data module and re-reads the table.
// Changes of the current meet run through currentChanged, which refreshes details, grid row and
// commands, and restarts the single-shot refresh timer only when the meet ID differs. syncGrid and
// gridRowChanged copy the cursor and the grid selection into each other, guarded by m_syncing.
const QString section = QStringLiteral("TFMeet");
const QString lastMeetKey = QStringLiteral("LastMeetID");
const QString idField = QStringLiteral("MEETSID");

// Holds the registered panel as a function-local static. The constructor registers only while it
// is null, and the destructor clears it only when it points to itself.
TFMeet *&theInstance()
{
    static TFMeet *panel = nullptr;
    return panel;
}

const char *const orderIndexes[] = {"MEETDATE", "PRIMARYKEY", "MEETPLACE", "DEADLINE"};

// Any mark other than these two gives an invalid QColor, which callers turn into no colour (an
// empty QVariant or an empty style sheet).
QColor deadlineColour(meets::DeadlineMark mark)
{
    switch (mark) {
    case meets::DeadlineMark::Overdue:
        return QColor(Qt::red);
    case meets::DeadlineMark::Due:
        return QColor(0, 128, 0);
    default:
        return QColor();
    }
}

// Other states give an invalid colour, so the view's default text colour applies.
QColor stateColour(int state)
{
    switch (state) {
    case swim::MeetWithEvents:
        return QColor(128, 0, 0);
    case swim::MeetWithEntries:
        return QColor(0, 128, 0);
    case swim::MeetWithResults:
        return QColor(Qt::blue);
    default:
        return QColor();
    }
}

// Detail labels can be selected with the mouse, so the meet's name, place or deadline can be
// copied.
QLabel *detailLabel(const QString &name)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// The meet list: the state as a bold coloured letter, and the deadline colours in deadline order.
class MeetListModel : public DataSetModel
{
public:
    // Starts without a data set; buildControls attaches TblMeets with setDataSet.
    explicit MeetListModel(QObject *parent) : DataSetModel(nullptr, parent) {}

    // Set by setOrder and true only in deadline order; setOrder repaints the grid after changing
    // it.
    bool deadlineColours = false;

    // Column 0 does not go to the base model: it is built from MEETSTATE as a bold, centred letter
    // in the state colour, and every other role of that column is empty. A missing data set or a
    // row at or past rowCount gives an empty value.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        const db::DataSet *ds = dataSet();
        if (!ds || !index.isValid() || index.row() >= rowCount())
            return QVariant();
        if (index.column() == 0) {
            const int state = ds->valueAt(index.row(), ds->fieldIndex(QStringLiteral("MEETSTATE"))).toInt();
            switch (role) {
            case Qt::DisplayRole:
                return meets::MeetStateLetter(state);
            case Qt::ForegroundRole:
                return stateColour(state);
            case Qt::FontRole: {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            case Qt::TextAlignmentRole:
                return int(Qt::AlignCenter);
            default:
                return QVariant();
            }
        }
        if (role == Qt::ForegroundRole && deadlineColours) {
            // Deadline order: every column of the row shows the deadline's colour.
            const core::DateValue deadline(ds->valueAt(index.row(), ds->fieldIndex(QStringLiteral("DEADLINE"))).toDouble());
            // Overdue gives red text and Due dark green; any other mark returns an empty value
            // rather than the base model's colour.
            const QColor c = deadlineColour(meets::DeadlineMarkOf(deadline, QDate::currentDate()));
            return c.isValid() ? QVariant(c) : QVariant();
        }
        return DataSetModel::data(index, role);
    }

    // The column titles as the translation sets them.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        // Titles stored by setHeaderData win only for horizontal display text; unset sections and
        // other roles fall through to the base model.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_titles.contains(section))
            return m_titles.value(section);
        return DataSetModel::headerData(section, orientation, role);
    }
    // Vertical headers and roles other than EditRole and DisplayRole are refused with false.
    // Emitting headerDataChanged makes the view repaint that one section.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override
    {
        if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole))
            return false;
        m_titles.insert(section, value.toString());
        emit headerDataChanged(orientation, section, section);
        return true;
    }

private:
    // Section number to title, filled only by setHeaderData.
    QHash<int, QString> m_titles;
};

TFMeet::TFMeet(db::TDmoClub &dm, TFMain *main, QWidget *parent) : QWidget(parent), m_dm(dm), m_main(main)
{
    // A second panel logs a critical message and is not registered, so instance() keeps returning
    // the first one.
    if (theInstance())
        qCritical("Nur ein TFMeet Objekt erlaubt!");
    else
        theInstance() = this;
    setObjectName(QStringLiteral("FMeet"));
    setWindowTitle(QStringLiteral("Veranstaltungen"));
    buildControls();

    // Each start restarts the 250 ms wait. Stepping quickly through several meets therefore calls
    // onMeetChanged once, for the last of them.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(250);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        if (onMeetChanged)
            onMeetChanged();
    });

    // The filter and the notification outlive no panel: the filter holds its own copy of the
    // course, the notification a guarded pointer.
    applyCourseFilter();
    QPointer<TFMeet> self(this);
    // The destructor resets this callback to null, so the data module does not keep a callback to
    // a panel that is gone.
    m_dm.onMeetScrolled = [self] {
        if (self)
            self->currentChanged();
    };
    db::TOxaADOTable &meets = m_dm.TblMeets();
    // A reset of the table refreshes details and commands. A cursor move only moves the grid; the
    // detail refresh for a scrolled meet comes through onMeetScrolled.
    connect(&meets, &db::DataSet::resetDone, this, &TFMeet::currentChanged);
    connect(&meets, &db::DataSet::currentChanged, this, &TFMeet::syncGrid);
    // setOrder needs m_order, m_model and m_grid, so it must run after buildControls.
    // currentChanged then fills the details for the current row.
    setOrder(OrderDate);
    currentChanged();
}

TFMeet::~TFMeet()
{
    // Only the registered panel clears the slot, so destroying a refused second panel leaves the
    // first one registered.
    if (theInstance() == this)
        theInstance() = nullptr;
    m_dm.onMeetScrolled = nullptr;
}

TFMeet *TFMeet::instance()
{
    return theInstance();
}

void TFMeet::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *choices = new QGridLayout;
    auto *orderLabel = new QLabel(QStringLiteral("So&rtierung:"));
    orderLabel->setObjectName(QStringLiteral("LblOrder"));
    m_order = new QComboBox;
    m_order->setObjectName(QStringLiteral("CbOrder"));
    // Tag 1 marks the boxes that loadTaggedControls and saveTaggedControls keep in the section
    // TFMeet.
    m_order->setProperty("tag", 1);
    m_order->addItems({QStringLiteral("Datum"), QStringLiteral("Nummer"), QStringLiteral("Ort"), QStringLiteral("Meldeschluss")});
    orderLabel->setBuddy(m_order);
    auto *poolLabel = new QLabel(QStringLiteral("&Bahn:"));
    poolLabel->setObjectName(QStringLiteral("LblPool"));
    m_pool = new QComboBox;
    m_pool->setObjectName(QStringLiteral("CBPool"));
    m_pool->setProperty("tag", 1);
    // applyCourseFilter reads item 0 as all meets and item k as pool code k - 1, so the order of
    // these choices must follow the pool codes.
    m_pool->addItems(m_dm.CourseChoices(false, true));
    poolLabel->setBuddy(m_pool);
    choices->addWidget(orderLabel, 0, 0);
    choices->addWidget(m_order, 0, 1);
    choices->addWidget(poolLabel, 1, 0);
    choices->addWidget(m_pool, 1, 1);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);
    // activated fires only on a user's choice, not on setCurrentIndex. setOrder and
    // setCourseFilter can therefore set these boxes without calling themselves again.
    connect(m_order, &QComboBox::activated, this, [this](int index) { setOrder(index); });
    connect(m_pool, &QComboBox::activated, this, [this](int index) { setCourseFilter(index); });

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("GrdMeets"));
    m_model = new MeetListModel(this);
    m_model->setDataSet(&m_dm.TblMeets());
    // Column 0 is the state letter drawn by MeetListModel; columns 1 to 3 show the table's display
    // fields.
    m_model->setColumns({{QStringLiteral("MEETSTATE"), QStringLiteral(" ")},
                         {QStringLiteral("DateDisplay"), QStringLiteral("Datum")},
                         {QStringLiteral("PlaceDisplay"), QStringLiteral("Ort")},
                         {QStringLiteral("PoolDisplay"), QStringLiteral("Bahn")}});
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // Column 0 is two wide letters wide, enough for the state mark; column 2, the place, takes the
    // remaining width.
    m_grid->horizontalHeader()->resizeSection(0, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("MM")));
    m_grid->setWordWrap(false);
    // The filter turns Return and Enter in the grid into the full meet dialog, see eventFilter.
    m_grid->installEventFilter(this);
    // A row change made by the user moves the table cursor; a model reset puts the grid back on
    // the table's current row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFMeet::gridRowChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFMeet::syncGrid);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { editMeet(true); });
    layout->addWidget(m_grid, 1);

    auto *details = new QGridLayout;
    m_name = detailLabel(QStringLiteral("LblMeetName"));
    m_name->setWordWrap(true);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_poolName = detailLabel(QStringLiteral("LblMeetPoolName"));
    m_place = detailLabel(QStringLiteral("LblMeetPlace"));
    m_deadline = detailLabel(QStringLiteral("LblMeetDeadline"));
    auto *deadlineCaption = new QLabel(QStringLiteral("Meldeschluss:"));
    deadlineCaption->setObjectName(QStringLiteral("LblDeadlineCaption"));
    details->addWidget(m_name, 0, 0, 1, 2);
    details->addWidget(m_poolName, 1, 0, 1, 2);
    details->addWidget(m_place, 2, 0, 1, 2);
    details->addWidget(deadlineCaption, 3, 0);
    details->addWidget(m_deadline, 3, 1);
    details->setColumnStretch(1, 1);
    layout->addLayout(details);
    setMinimumWidth(200);
}

void TFMeet::loadSettings(const core::IniFileBase &ini)
{
    loadTaggedControls(this, ini, section, 1);
    // loadTaggedControls restores only the boxes' indexes; these calls apply them to the index and
    // the filter. max(0, …) turns the -1 of an empty box into all meets.
    setOrder(m_order->currentIndex());
    setCourseFilter(std::max(0, m_pool->currentIndex()));
    db::TOxaADOTable &meets = m_dm.TblMeets();
    // -1 when the key is missing. The saved meet is searched for only when its ID is positive;
    // when it is not found, the first meet becomes current.
    const int last = ini.readInteger(section, lastMeetKey, -1);
    if (meets.isOpen() && !(last > 0 && meets.locate(idField, last)))
        meets.first();
    currentChanged();
}

void TFMeet::saveSettings(core::IniFileBase &ini) const
{
    core::IniFileBase::Batch batch(ini);
    saveTaggedControls(this, ini, section, 1);
    const int current = currentMeetId();
    // With no current meet (ID 0), the last meet that was current is written instead, so saving
    // after the tables closed keeps the choice. The value stays -1 if no meet was ever current.
    ini.writeInteger(section, lastMeetKey, current > 0 ? current : m_lastMeetId);
}

void TFMeet::setOrder(int order)
{
    // For example, a stale settings index of 7, or -1 from an empty box, falls back to date order.
    if (order < OrderDate || order > OrderDeadline)
        order = OrderDate;
    if (m_order->currentIndex() != order)
        m_order->setCurrentIndex(order);
    db::TOxaADOTable &meets = m_dm.TblMeets();
    m_model->deadlineColours = order == OrderDeadline;
    // A failed index switch is only reported on the status line; the colouring and the deadline
    // jump still happen.
    if (meets.isOpen())
        if (core::Status st = meets.setIndexName(QString::fromLatin1(orderIndexes[order])); !st)
            core::ShowStatusError(st.error().message);
    if (order == OrderDeadline)
        moveToNextDeadline();
    // The model emits no data change when the colouring is switched, so the viewport is repainted
    // by hand.
    m_grid->viewport()->update();
}

int TFMeet::order() const
{
    return m_order->currentIndex();
}

// Picks the first row whose DEADLINE day number is today's or later. Called in deadline order,
// this is the nearest coming deadline. setRecNo counts from 1, so row 0 is record 1. When every
// deadline is past, the first meet becomes current.
void TFMeet::moveToNextDeadline()
{
    db::TOxaADOTable &meets = m_dm.TblMeets();
    if (!meets.isOpen() || meets.isEmpty())
        return;
    const double today = core::DateValue::today().days();
    const int field = meets.fieldIndex(QStringLiteral("DEADLINE"));
    for (int row = 0; row < meets.recordCount(); ++row)
        if (meets.valueAt(row, field).toDouble() >= today) {
            meets.setRecNo(row + 1);
            return;
        }
    meets.first();
}

void TFMeet::setCourseFilter(int entry)
{
    if (entry < 0 || entry >= m_pool->count())
        entry = 0;
    if (m_pool->currentIndex() != entry)
        m_pool->setCurrentIndex(entry);
    // The new filter is installed before the re-read, so RefreshKeep reads with it. currentChanged
    // follows because the re-read may change the current meet.
    applyCourseFilter();
    m_dm.TblMeets().RefreshKeep();
    currentChanged();
}

int TFMeet::courseFilter() const
{
    return std::max(0, m_pool->currentIndex());
}

void TFMeet::applyCourseFilter()
{
    const int entry = courseFilter();
    // The lambda captures entry by value, so a later change of the box takes effect only through
    // another applyCourseFilter. For example, entry 2 keeps the rows with POOL 1, and entry 0
    // keeps every row.
    m_dm.setMeetFilter([entry](const db::DataRow &r) {
        return entry == 0 || r.asInteger(QStringLiteral("POOL")) == entry - 1;
    });
}

// 0 while the data module is closed. Callers treat only a positive ID as a current meet.
int TFMeet::currentMeetId() const
{
    return m_dm.isOpen() ? m_dm.currentMeetId() : 0;
}

void TFMeet::fillContext(core::CommandContext &context) const
{
    const int id = currentMeetId();
    context.hasCurrentMeet = id > 0;
    // MEETTYPE is read only when a meet is current, because && stops at the first false operand; 0
    // means an ordinary meet.
    context.currentMeetIsOrdinary = id > 0 && m_dm.TblMeets().asInteger(QStringLiteral("MEETTYPE")) == 0;
}

void TFMeet::updateDetails()
{
    const db::TOxaADOTable &meets = m_dm.TblMeets();
    // With no current meet every label is emptied and the deadline becomes an unset DateValue,
    // which shows no date.
    const bool has = currentMeetId() > 0;
    m_name->setText(has ? meets.asString(QStringLiteral("NAME")) : QString());
    m_poolName->setText(has ? meets.asString(QStringLiteral("POOLNAME")) : QString());
    m_place->setText(has ? meets.asString(QStringLiteral("PLACE")) : QString());
    const core::DateValue deadline = has ? meets.asDateTime(QStringLiteral("DEADLINE")) : core::DateValue();
    m_deadline->setText(deadline.isSet() ? core::FormatDate(false, deadline.date()) : QString());
    const QColor c = deadlineColour(meets::DeadlineMarkOf(deadline, QDate::currentDate()));
    // The colour is set through a style sheet; an invalid colour clears the sheet, so the palette
    // colour returns.
    m_deadline->setStyleSheet(c.isValid() ? QStringLiteral("color: %1;").arg(c.name()) : QString());
}

void TFMeet::currentChanged()
{
    const int id = currentMeetId();
    // Only positive IDs are kept, so saveSettings still has the last meet after the tables were
    // closed.
    if (id > 0)
        m_lastMeetId = id;
    updateDetails();
    syncGrid();
    // m_main is a QPointer, so the commands are updated only while the main window exists.
    if (m_main)
        m_main->updateCommandStates();
    // A re-read or a posted row with the same meet current is no change for the member panel.
    if (id != m_shownMeetId) {
        m_shownMeetId = id;
        m_refresh.start();
    }
}

void TFMeet::closeDisplay()
{
    // Stopping the timer drops a pending member refresh. The -1 differs from the 0 of closed
    // tables and from any positive ID, so the next currentChanged with such an ID restarts the
    // refresh.
    m_refresh.stop();
    m_shownMeetId = -1;
    for (QLabel *l : {m_name, m_poolName, m_place, m_deadline})
        l->clear();
}

// Puts the grid on column 1 of the model's current row and scrolls it into view. m_syncing keeps
// the resulting currentRowChanged from running gridRowChanged, which would set the row back on the
// model.
void TFMeet::syncGrid()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const int row = m_model->currentRow();
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex index = m_model->index(row, 1);
        // The index is set only when the row differs, so table notifications for the same row
        // leave the grid's current cell alone.
        if (m_grid->currentIndex().row() != row)
            m_grid->setCurrentIndex(index);
        m_grid->scrollTo(index);
    }
    m_syncing = false;
}

// This is the opposite direction to syncGrid: a row the user picks becomes the model's current
// row. The guard makes syncGrid, reached through the table's currentChanged, return at once.
void TFMeet::gridRowChanged()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const int row = m_grid->currentIndex().row();
    if (row >= 0)
        m_model->setCurrentRow(row);
    m_syncing = false;
}

QString TFMeet::cellText(int row, int column) const
{
    // Reads through the model's data, so these return what the grid shows, including the state
    // letters and the deadline colours.
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

QColor TFMeet::cellColour(int row, int column) const
{
    return m_model->data(m_model->index(row, column), Qt::ForegroundRole).value<QColor>();
}

bool TFMeet::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the grid open the full meet dialog and are consumed, so the grid never
    // sees them; every other event goes on as usual.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            editMeet(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFMeet::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_main)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenu1"));
    // A "-" entry becomes a separator, other entries are the main window's actions by name, and
    // names without an action are skipped. Without a main window no menu opens.
    for (const QString &name : core::meetPanelMenu()) {
        if (name == u"-")
            menu.addSeparator();
        else if (QAction *a = m_main->action(name))
            menu.addAction(a);
    }
    menu.exec(event->globalPos());
}

TFMeetMainData::Options TFMeet::dialogOptions(bool full, bool numberEditable) const
{
    TFMeetMainData::Options options;
    options.full = full;
    options.numberEditable = numberEditable;
    // With configured settings, their isSUI decides whether the meet type is shown. Without them,
    // the data module's feature country is compared to SUI, ignoring case.
    options.showMeetType = m_settings ? m_settings->isSUI() : m_dm.featureCountry.compare(u"SUI", Qt::CaseInsensitive) == 0;
    const core::TOxaIniFile *ini = core::globalSettings();
    // Cup classes appear only when the global settings enable SMCDBAU in the section Spezial; the
    // class list is loaded only when configured settings supply a definition directory.
    options.showCupClass = ini && ini->readBool(core::settingsection::Spezial, QStringLiteral("SMCDBAU"), false);
    if (options.showCupClass && m_settings)
        options.cupClasses = meets::CupClassChoices(m_settings->definitionDirectory());
    return options;
}

bool TFMeet::newMeet(bool full, db::TOxaADOTable *table)
{
    db::TOxaADOTable &meets = table ? *table : m_dm.TblMeets();
    if (!m_dm.isOpen())
        return false;
    // append starts a new row on the chosen table, and the dialog then works on that row. When
    // append fails, the status line shows why and no dialog opens.
    if (core::Status st = meets.append(); !st) {
        core::ShowStatusError(core::GetText(core::text::NewRecordCannotBeCreated) + QStringLiteral(" ") + st.error().message);
        return false;
    }
    // A new meet's number is always editable.
    TFMeetMainData dialog(m_dm, meets, dialogOptions(full, true), window());
    dialog.openEvents = openEvents;
    const bool saved = dialog.run() == QDialog::Accepted;
    // When the dialog worked on another table, the meet list window's table is re-read so that it
    // shows the meet, but only while that table is in browse state.
    if (&meets != &m_dm.TblMeetsShow() && m_dm.TblMeetsShow().state() == db::DataSet::Browse)
        m_dm.TblMeetsShow().RefreshKeep();
    currentChanged();
    return saved;
}

bool TFMeet::editMeet(bool full, db::TOxaADOTable *table)
{
    db::TOxaADOTable &meets = table ? *table : m_dm.TblMeets();
    if (!m_dm.isOpen() || !meets.isOpen() || meets.isEmpty())
        return false;
    // The current row goes into edit state before the dialog opens.
    meets.edit();
    // The number is editable only in the full dialog on the panel's own table. The meet list
    // window passes TblMeetsShow and false, so its dialog never allows it.
    TFMeetMainData dialog(m_dm, meets, dialogOptions(full, full && &meets == &m_dm.TblMeets()), window());
    dialog.openEvents = openEvents;
    const bool saved = dialog.run() == QDialog::Accepted;
    currentChanged();
    return saved;
}

bool TFMeet::deleteMeet(db::TOxaADOTable *table)
{
    db::TOxaADOTable &meets = table ? *table : m_dm.TblMeets();
    if (!m_dm.isOpen() || !meets.isOpen() || meets.isEmpty())
        return false;
    const int id = meets.asInteger(idField);
    // A failed query shows its message and stops, and a meet that holds records is never deleted;
    // both checks come before the question.
    auto records = meets::MeetHoldsRecords(m_dm.connection(), id);
    if (!records) {
        warningBox(records.error().message, window());
        return false;
    }
    if (*records) {
        warningBox(core::GetText(core::text::MeetHoldsRecords), window());
        return false;
    }
    // The question names the meet and its place, date and pool; answering No returns without
    // changes.
    if (!yesNoQuestion(core::Format(core::GetText(core::text::ReallyDeleteEntry), meets.asString(QStringLiteral("NAME")),
                                    meets.asString(QStringLiteral("PlaceDatePoolDisplay"))),
                       window()))
        return false;
    core::Status st;
    {
        // The braces end the busy cursor before the error message and the refresh.
        BusyCursor busy;
        st = meets::DeleteMeet(m_dm, id);
    }
    if (!st)
        core::ShowStatusError(core::GetText(core::text::RecordCannotBeDeleted) + QStringLiteral(" ") + st.error().message);
    // currentChanged runs after both a successful and a failed delete.
    currentChanged();
    return st.ok();
}

} // namespace zirmel::ui
