// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/common/toxafbrowsedataset.h"

#include "core/tokens.h"
#include "db/collation.h"
#include "db/dataset.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

// The dataset's columns, with a narrow check-mark column in front while picking many rows.
class BrowseGridModel : public DataSetModel
{
public:
    // Created without a dataset, which setDataSet supplies later. The owning window is kept so the
    // model can ask it which keys are selected and which field holds the key.
    explicit BrowseGridModel(TOxaFBrowseDataSet *owner) : DataSetModel(nullptr, owner), m_owner(owner) {}

    // Turning the check column on or off changes the column count, so it is wrapped in a model
    // reset. The reset also makes the window run fitColumns and syncGridToDataSet. Passing the
    // current value does nothing.
    void setCheckColumn(bool on)
    {
        if (on == m_check)
            return;
        beginResetModel();
        m_check = on;
        endResetModel();
    }
    bool checkColumn() const { return m_check; }
    // Offset between view columns and dataset columns: 1 while the check column is shown, 0
    // otherwise.
    int shift() const { return m_check ? 1 : 0; }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Only the root has columns, as in a flat table model.
        return parent.isValid() ? 0 : DataSetModel::columnCount(parent) + shift();
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return QVariant();
        // In check mode, column 0 shows a check mark for rows whose key is in the owner's
        // selection, centred, and answers no other role. Every other cell is mapped one column
        // left by inner and answered by the dataset model.
        if (m_check && index.column() == 0) {
            if (role == Qt::DisplayRole)
                return m_owner->isSelected(keyAt(index.row())) ? QStringLiteral("\u2714") : QString();
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            return QVariant();
        }
        return DataSetModel::data(inner(index), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && m_check) {
            if (section == 0)
                return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
            // With the check column shown, header section 1 is the dataset's section 0.
            return DataSetModel::headerData(section - 1, orientation, role);
        }
        return DataSetModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (m_check && index.isValid() && index.column() == 0)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return DataSetModel::flags(inner(index));
    }
    // The key text of a row of the view.
    QString keyAt(int row) const
    {
        const db::DataSet *ds = dataSet();
        if (!ds || !ds->isOpen() || row < 0 || row >= ds->recordCount())
            return QString();
        // The key field is looked up by name on every call, so a new key field on the owner takes
        // effect at the next repaint.
        const int field = ds->fieldIndex(m_owner->keyField());
        return field < 0 ? QString() : ds->valueAt(row, field).toString();
    }
    void rowRepaint(int row)
    {
        // Repaints every column of one row; rows outside the model are ignored.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

private:
    // Maps a view index to the dataset model: in check mode view column c becomes c - 1, e.g. view
    // column 3 is dataset column 2. Column 0 would map to -1, but data and flags return before
    // calling inner for it.
    QModelIndex inner(const QModelIndex &index) const
    {
        if (!index.isValid() || !m_check)
            return index;
        return DataSetModel::index(index.row(), index.column() - 1);
    }

    TOxaFBrowseDataSet *m_owner;
    bool m_check = false;
};

namespace {

QPushButton *makeButton(const char *name, const QString &text, const QString &hint)
{
    auto *b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // No button becomes the dialog's default when focused, so Enter does not press the last
    // focused button; the grid's key handler deals with Enter.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TOxaFBrowseDataSet::TOxaFBrowseDataSet(QWidget *parent) : TOxaForm(parent)
{
    setObjectName(QStringLiteral("OxaFBrowseDataSet"));
    buildControls();
}

TOxaFBrowseDataSet::~TOxaFBrowseDataSet() = default;

void TOxaFBrowseDataSet::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    m_btnNew = makeButton("BtnNew", QStringLiteral("Neu"), QStringLiteral("Neuer Eintrag (Ctrl+N)"));
    m_btnEdit = makeButton("BtnEdit", QStringLiteral("Bearbeiten"), QStringLiteral("Eintrag bearbeiten (Ctrl+E)"));
    m_btnDelete = makeButton("BtnDelete", QStringLiteral("Löschen"), QStringLiteral("Eintrag löschen (Ctrl+D)"));
    m_btnPrint = makeButton("BtnPrint", QStringLiteral("Drucken"), QStringLiteral("Liste drucken (Ctrl+P)"));
    m_btnSort = makeButton("BtnSort", QStringLiteral("Sortieren"), QStringLiteral("Sortierung wechseln (Ctrl+S)"));
    m_btnSearch = makeButton("BtnSearch", QStringLiteral("Suchen"), QStringLiteral("Eintrag suchen"));
    m_btnTakeOver = makeButton("BtnTakeOver", QStringLiteral("Übernehmen"), QStringLiteral("Auswahl übernehmen (Ctrl+V)"));
    m_btnClose = makeButton("BtnClose", QStringLiteral("Schliessen"), QString());
    for (QPushButton *b : {m_btnNew, m_btnEdit, m_btnDelete, m_btnPrint, m_btnSort, m_btnSearch})
        buttons->addWidget(b);
    // The action buttons sit on the left, take-over and close on the right.
    buttons->addStretch(1);
    buttons->addWidget(m_btnTakeOver);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);

    m_searchPanel = new QLabel;
    m_searchPanel->setObjectName(QStringLiteral("PnlSearch"));
    m_searchPanel->setFrameShape(QFrame::StyledPanel);
    // The empty search panel still keeps one text line of height, so the grid does not move when
    // typing starts.
    m_searchPanel->setMinimumHeight(m_searchPanel->fontMetrics().height() + 6);
    layout->addWidget(m_searchPanel);

    m_model = new BrowseGridModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GrdBrowse"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid's own selection only marks the current row. The pick-many selection lives in
    // m_selection and is shown by the check column.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Connected before the reset handler for syncGridToDataSet, and Qt runs slots in connection
    // order, so the widths are fitted before the current row is scrolled into view.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TOxaFBrowseDataSet::fitColumns);
    // Key presses on the grid go through eventFilter to handleKey.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("LblStatus"));
    layout->addWidget(m_status);

    connect(m_btnNew, &QPushButton::clicked, this, &TOxaFBrowseDataSet::newRow);
    connect(m_btnEdit, &QPushButton::clicked, this, &TOxaFBrowseDataSet::editRow);
    connect(m_btnDelete, &QPushButton::clicked, this, &TOxaFBrowseDataSet::deleteRow);
    connect(m_btnPrint, &QPushButton::clicked, this, &TOxaFBrowseDataSet::printList);
    connect(m_btnSort, &QPushButton::clicked, this, &TOxaFBrowseDataSet::sortList);
    connect(m_btnSearch, &QPushButton::clicked, this, &TOxaFBrowseDataSet::searchList);
    connect(m_btnTakeOver, &QPushButton::clicked, this, &TOxaFBrowseDataSet::takeOver);
    connect(m_btnClose, &QPushButton::clicked, this, &TOxaFBrowseDataSet::reject);
    // A single click changes the pick-many selection only in PickMany; in the other modes it just
    // moves the grid cursor.
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (m_mode == PickMany)
            clickRow(index.row(), false);
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_mode == PickMany)
            clickRow(index.row(), true);
        else
            activateCurrent();
    });
    // Cursor moves in the grid set the dataset's current record (gridCurrentChanged), and dataset
    // moves set the grid cursor (syncGridToDataSet). m_syncing stops each from triggering the
    // other again.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { gridCurrentChanged(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncGridToDataSet(); });
    resize(640, 480);
    // No handlers are set yet, so all six action buttons start disabled; the show event or an
    // explicit call enables them once handlers exist.
    updateButtons();
}

void TOxaFBrowseDataSet::setDataSet(db::DataSet *dataset)
{
    // The old dataset's connections to this window are dropped, so a replaced dataset no longer
    // moves the grid. m_dataset is a QPointer, so a destroyed dataset reads as null here.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_model->setDataSet(dataset);
    if (dataset) {
        connect(dataset, &db::DataSet::currentChanged, this, [this] { syncGridToDataSet(); });
        // A changed record repaints only its own row.
        connect(dataset, &db::DataSet::rowChanged, this, [this](int row) { m_model->rowRepaint(row); });
    }
    syncGridToDataSet();
    updateButtons();
}

void TOxaFBrowseDataSet::setColumns(const QList<DataSetModel::Column> &columns)
{
    m_model->setColumns(columns);
}

void TOxaFBrowseDataSet::setSearchField(const QString &field)
{
    m_searchField = field;
    clearSearch();
}

DataSetModel *TOxaFBrowseDataSet::model() const
{
    return m_model;
}

QPushButton *TOxaFBrowseDataSet::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void TOxaFBrowseDataSet::updateButtons()
{
    // Each action button is enabled exactly when its handler is set.
    m_btnNew->setEnabled(bool(onNew));
    m_btnEdit->setEnabled(bool(onEdit));
    m_btnDelete->setEnabled(bool(onDelete));
    m_btnPrint->setEnabled(bool(onPrint));
    m_btnSort->setEnabled(bool(onSort));
    m_btnSearch->setEnabled(bool(onSearch));
    // Take-over is visible and enabled only in PickOne and PickMany.
    m_btnTakeOver->setVisible(m_mode != Browse);
    m_btnTakeOver->setEnabled(m_mode != Browse);
}

void TOxaFBrowseDataSet::setMode(Mode mode)
{
    m_mode = mode;
    // The check column exists only in PickMany and is made as wide as "WW". m_result is cleared,
    // so an earlier pick's result does not carry over.
    m_model->setCheckColumn(mode == PickMany);
    if (mode == PickMany)
        m_grid->setColumnWidth(0, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    m_result.clear();
    updateButtons();
}

void TOxaFBrowseDataSet::setSelection(const QString &keys)
{
    m_selection.clear();
    // Tokens are counted from 1. A key given more than once is kept once, in the order of its
    // first appearance.
    const int n = core::TokenCount(keys, core::commonSeparators);
    for (int i = 1; i <= n; ++i) {
        const QString key = core::GetToken(keys, core::commonSeparators, i);
        if (!m_selection.contains(key))
            m_selection << key;
    }
    // Only column 0, where check marks show, is repainted; an empty model gets no signal.
    if (m_model->rowCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0));
}

// Shared path for browse and pickOne: set the mode, clear the search text, then block in the
// dialog's event loop until it closes.
int TOxaFBrowseDataSet::runModal(Mode mode)
{
    setMode(mode);
    clearSearch();
    return exec();
}

void TOxaFBrowseDataSet::browse()
{
    runModal(Browse);
}

std::optional<QString> TOxaFBrowseDataSet::pickOne()
{
    if (runModal(PickOne) != QDialog::Accepted)
        return std::nullopt;
    return m_result;
}

std::optional<QString> TOxaFBrowseDataSet::pickMany(const QString &initial)
{
    // The selection is set after setMode has turned on the check column; then the dialog runs as
    // in runModal.
    setMode(PickMany);
    setSelection(initial);
    clearSearch();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The result counts only when the dialog was accepted; takeOver filled m_result just before
    // accept.
    return m_result;
}

QString TOxaFBrowseDataSet::currentKey() const
{
    if (!m_dataset || !m_dataset->isOpen() || m_dataset->isEmpty())
        return QString();
    // The key comes from the dataset's current record, not the grid cursor; syncing keeps the two
    // on the same row.
    return m_dataset->value(m_keyField).toString();
}

bool TOxaFBrowseDataSet::emptyList() const
{
    return !m_dataset || !m_dataset->isOpen() || m_dataset->isEmpty();
}

void TOxaFBrowseDataSet::newRow()
{
    if (onNew)
        onNew();
}

void TOxaFBrowseDataSet::editRow()
{
    if (onEdit && !emptyList())
        onEdit();
}

void TOxaFBrowseDataSet::deleteRow()
{
    if (onDelete && !emptyList())
        onDelete();
}

void TOxaFBrowseDataSet::printList()
{
    if (onPrint)
        onPrint();
}

void TOxaFBrowseDataSet::sortList()
{
    if (onSort)
        onSort();
    // Sorting changes the row order, so any typed search prefix is dropped.
    clearSearch();
}

void TOxaFBrowseDataSet::searchList()
{
    if (onSearch)
        onSearch();
}

void TOxaFBrowseDataSet::takeOver()
{
    switch (m_mode) {
    case Browse:
        return;
    case PickOne:
        // PickOne on an empty list returns without closing.
        if (emptyList())
            return;
        m_result = currentKey();
        break;
    case PickMany:
        // An empty selection still closes with OK and yields an empty string.
        m_result = selectionText();
        break;
    }
    accept();
}

void TOxaFBrowseDataSet::toggleCurrent()
{
    if (m_mode != PickMany || emptyList())
        return;
    const QString key = currentKey();
    // recNo counts from 1 and model rows from 0: record 5 is row 4.
    const int row = m_dataset->recNo() - 1;
    if (m_selection.contains(key))
        m_selection.removeAll(key);
    else
        m_selection << key;
    m_model->rowRepaint(row);
    // Moving on lets repeated spaces tick rows one after another. The dataset's currentChanged
    // then brings the grid cursor along.
    m_dataset->next();
}

void TOxaFBrowseDataSet::clickRow(int row, bool doubleClick)
{
    if (m_mode != PickMany || emptyList() || row < 0 || row >= m_dataset->recordCount())
        return;
    // The clicked row first becomes the dataset's current record, so currentKey reads that row's
    // key.
    m_dataset->setRecNo(row + 1);
    const QString key = currentKey();
    const bool selected = m_selection.contains(key);
    // A click toggles the row, while a double click only adds it and never removes it.
    if (selected && !doubleClick)
        m_selection.removeAll(key);
    else if (!selected)
        m_selection << key;
    m_model->rowRepaint(row);
}

void TOxaFBrowseDataSet::activateCurrent()
{
    switch (m_mode) {
    case Browse:
        // In Browse, Enter or a double click edits, and editRow does nothing without onEdit or on
        // an empty list.
        editRow();
        break;
    case PickOne:
        takeOver();
        break;
    case PickMany:
        toggleCurrent();
        break;
    }
}

void TOxaFBrowseDataSet::addSearchChar(QChar c)
{
    // The panel shows the text in upper case. Without a search field, the text is only shown and
    // no row is looked up.
    m_searchText += c.toUpper();
    m_searchPanel->setText(m_searchText);
    if (!m_searchField.isEmpty())
        locatePrefix(m_searchField, m_searchText);
}

void TOxaFBrowseDataSet::clearSearch()
{
    m_searchText.clear();
    if (m_searchPanel)
        m_searchPanel->clear();
}

bool TOxaFBrowseDataSet::locatePrefix(const QString &field, const QString &text)
{
    if (emptyList())
        return false;
    const int col = m_dataset->fieldIndex(field);
    if (col < 0)
        return false;
    // Both the text and each value are passed through db::foldName before comparing. Rows are
    // scanned in view order and the first match wins: with rows MEIER and MEYER, "ME" finds MEIER
    // and "MEY" finds MEYER.
    const QString folded = db::foldName(text);
    for (int row = 0; row < m_dataset->recordCount(); ++row) {
        const QVariant v = m_dataset->valueAt(row, col);
        // Null values never match.
        if (!v.isNull() && db::foldName(v.toString()).startsWith(folded)) {
            m_dataset->setRecNo(row + 1);
            return true;
        }
    }
    // On no match the current row stays and the typed text remains in the panel.
    return false;
}

void TOxaFBrowseDataSet::setStatusText(const QString &text)
{
    m_status->setText(text);
}

QString TOxaFBrowseDataSet::statusText() const
{
    return m_status->text();
}

void TOxaFBrowseDataSet::syncGridToDataSet()
{
    // Re-entry guard for the mutual syncing, and nothing is done without a grid.
    if (m_syncing || !m_grid)
        return;
    const int row = m_model->currentRow();
    // A row outside the model leaves the grid cursor where it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    const QModelIndex current = m_grid->currentIndex();
    // Keeps the column of the grid cursor when there is one; otherwise uses the first data column,
    // 1 with the check column and 0 without. qMin keeps the column inside the model, e.g. after
    // the check column is removed.
    const int column = current.isValid() ? current.column() : m_model->checkColumn() ? 1 : 0;
    const QModelIndex target = m_model->index(row, qMin(column, m_model->columnCount() - 1));
    // Selects the whole row. The currentRowChanged this emits is ignored by gridCurrentChanged
    // while m_syncing is set.
    m_grid->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(target);
    m_syncing = false;
}

void TOxaFBrowseDataSet::gridCurrentChanged()
{
    if (m_syncing || !m_dataset || !m_dataset->isOpen())
        return;
    const int row = m_grid->currentIndex().row();
    // Nothing to do when the grid already shows the dataset's current record.
    if (row < 0 || row == m_dataset->recNo() - 1)
        return;
    m_syncing = true;
    // setRecNo emits currentChanged, and syncGridToDataSet returns at once because m_syncing is
    // set.
    m_dataset->setRecNo(row + 1);
    m_syncing = false;
}

void TOxaFBrowseDataSet::fitColumns()
{
    // Columns as wide as their contents, so that similar names can be told apart; a very long
    // text does not push the other columns out of sight. Before the window is shown its grid
    // has no width of its own yet: the window's width counts then.
    const int room = m_grid->isVisible() ? m_grid->viewport()->width() : width();
    // Columns are capped at half the available width, but never below 200: a 600-pixel grid caps
    // them at 300, a 300-pixel grid at 200.
    const int widest = std::max(200, room / 2);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_grid->resizeColumnToContents(c);
        if (m_grid->columnWidth(c) > widest)
            m_grid->setColumnWidth(c, widest);
    }
}

void TOxaFBrowseDataSet::showEvent(QShowEvent *event)
{
    // On showing, widths are refitted for the real grid, buttons reflect handlers set after
    // construction, the cursor moves to the current record, and the grid takes focus so typing
    // reaches handleKey.
    TOxaForm::showEvent(event);
    fitColumns();
    updateButtons();
    syncGridToDataSet();
    m_grid->setFocus();
}

bool TOxaFBrowseDataSet::eventFilter(QObject *watched, QEvent *event)
{
    // handleKey returning true consumes the key; false lets the grid handle it, e.g. arrow keys.
    if (watched == m_grid && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event));
    return TOxaForm::eventFilter(watched, event);
}

bool TOxaFBrowseDataSet::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is masked out, so number-pad Enter and digits count as unmodified.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (key) {
        // These shortcuts are consumed even when their handler is missing. Each clears the search
        // text first except Ctrl+S, whose sortList clears it afterwards.
        case Qt::Key_N: clearSearch(); newRow(); return true;
        case Qt::Key_E: clearSearch(); editRow(); return true;
        case Qt::Key_D: clearSearch(); deleteRow(); return true;
        case Qt::Key_P: clearSearch(); printList(); return true;
        case Qt::Key_S: sortList(); return true;
        case Qt::Key_V: clearSearch(); takeOver(); return true;
        default: break;
        }
    }
    // Shift is allowed so that capital letters typed with Shift reach the search.
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            clearSearch();
            activateCurrent();
            return true;
        }
        // In other modes space is not a search character, since its code 32 is below 64 and not a
        // digit; it falls through and clears the search text.
        if (key == Qt::Key_Space && m_mode == PickMany) {
            clearSearch();
            toggleCurrent();
            return true;
        }
        const QString text = event->text();
        if (m_searchAllowed && text.size() == 1) {
            const QChar c = text.at(0);
            // Accepts digits, "." and any character from code 64 up, such as "@", letters and "_".
            // A "-" (code 45) is not added.
            if (c.isDigit() || c == u'.' || c.unicode() >= 64) {
                addSearchChar(c);
                return true;
            }
        }
    }
    // Any other key except a bare modifier clears the search text, so pressing Shift before a
    // capital letter keeps it. The key still goes to the grid.
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
        clearSearch();
    return false;
}

} // namespace zirmel::ui
