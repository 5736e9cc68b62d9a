// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/tfrecordbrowse.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "results/recordgenerator.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxastatusdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;

// Both hooks are empty until other code assigns them. chooseResult gets the list id and the relay
// flag and returns a result id, and only an id above 0 is added. editResult gets a record row's
// link id and returns 1 when that result was saved, which refills the page.
std::function<int(QWidget *, int, bool)> TFRecordBrowse::chooseResult;
std::function<int(QWidget *, int, bool)> TFRecordBrowse::editResult;

namespace {

// The first date a date field shows as empty ("not set").
const QDate emptyDate(1900, 1, 1);

QPushButton *button(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    // Auto-default is off, so pressing Enter in a field of this dialog does not click one of these
    // buttons.
    b->setAutoDefault(false);
    return b;
}

QTableWidget *grid(const QString &name, const QStringList &titles)
{
    // The grid gets one column per title, with whole-row single selection and no editing in the
    // cells.
    auto *g = new QTableWidget(0, int(titles.size()));
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void setCell(QTableWidget *g, int row, int column, const QString &text, bool right = false)
{
    auto *item = new QTableWidgetItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

QListWidget *checkList(const QString &name)
{
    auto *l = new QListWidget;
    l->setObjectName(name);
    return l;
}

void addCheckItem(QListWidget *list, const QString &text, int id, bool checked)
{
    auto *item = new QListWidgetItem(text, list);
    // The id is kept in Qt::UserRole, where checkedIds and setChecked read it back.
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The ids come back in the list's row order, not in the order the items were checked. A list with
// nothing checked gives an empty list.
QList<int> checkedIds(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Each item is checked exactly when its id is in ids, so all other items are unchecked. Ids that
// match no item are ignored.
void setChecked(QListWidget *list, const QList<int> &ids)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ids.contains(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TFRecordBrowse::TFRecordBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm), m_book(dm)
{
    setObjectName(QStringLiteral("FRecordBrowse"));
    setWindowTitle(QStringLiteral("Rekordlisten definieren und bearbeiten"));
    // The relay flag is set before buildControls because buildRecordPage reads it to pick
    // object-name suffixes, the first column title and the swimmers label.
    m_pages[1].relay = true;
    buildControls();
    // With a closed data module the controls exist, but no list is read or selected.
    if (!m_dm.isOpen())
        return;
    // A window of record lists always has a list to show.
    auto count = m_book.ListCount();
    // A list is added only when the count was read and is 0. A failed count read adds nothing and
    // reports nothing.
    if (count && *count == 0) {
        auto added = m_book.AddList(results::RecordListData());
        if (!added)
            report(added.error());
    }
    // fillListGrid may already select a row. The explicit selection of row 0 after it covers the
    // case where it did not.
    fillListGrid();
    if (m_lists->rowCount() > 0)
        m_lists->selectRow(0);
}

TFRecordBrowse::~TFRecordBrowse() = default;

void TFRecordBrowse::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("PgcRecords"));
    layout->addWidget(m_tabs, 1);
    m_tabs->addTab(buildDefinitionPage(), QStringLiteral("Definition"));
    m_tabs->addTab(buildRecordPage(m_pages[0]), QStringLiteral("Rekorde Einzel"));
    m_tabs->addTab(buildRecordPage(m_pages[1]), QStringLiteral("Rekorde Staffeln"));
    m_tabs->addTab(buildComposePage(), QStringLiteral("Rekorde zusammenstellen"));
    // PageDefinition, PageIndividual, PageRelays and PageCompose must equal the order of the
    // addTab calls above, or these names and pageChanged's checks land on the wrong tabs.
    m_tabs->widget(PageDefinition)->setObjectName(QStringLiteral("TabDefinition"));
    m_tabs->widget(PageIndividual)->setObjectName(QStringLiteral("TabIndividual"));
    m_tabs->widget(PageRelays)->setObjectName(QStringLiteral("TabRelays"));
    m_tabs->widget(PageCompose)->setObjectName(QStringLiteral("TabCompose"));
    // The connection is made after the tabs are added, so the currentChanged emitted when the
    // first tab is added does not call pageChanged during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFRecordBrowse::pageChanged);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *close = button(QStringLiteral("BtnClose"), QStringLiteral("Schliessen"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Closing runs through accept and therefore through done(), which writes pending list and
    // record changes.
    connect(close, &QPushButton::clicked, this, &TFRecordBrowse::accept);
    resize(860, 600);
}

QWidget *TFRecordBrowse::buildDefinitionPage()
{
    auto *pageWidget = new QWidget;
    auto *layout = new QHBoxLayout(pageWidget);
    m_lists = grid(QStringLiteral("GrdLists"), {QStringLiteral("Nr."), QStringLiteral("Abk."), QStringLiteral("Bezeichnung")});
    layout->addWidget(m_lists, 1);
    // The handler ignores row changes made while m_loading is set, such as those from
    // fillListGrid. It also ignores row -1, which appears when the grid is emptied.
    connect(m_lists, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_loading || row < 0)
            return;
        // Column 0 holds the list's RECORDLISTSID in Qt::UserRole, as fillListGrid stores it.
        m_listId = m_lists->item(row, 0)->data(Qt::UserRole).toInt();
        loadListFields();
    });

    auto *right = new QVBoxLayout;
    layout->addLayout(right);
    auto *form = new QFormLayout;
    right->addLayout(form);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("EName"));
    m_name->setMaxLength(100);
    form->addRow(label(QStringLiteral("LblName"), QStringLiteral("&Bezeichnung:"), m_name), m_name);
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("ECode"));
    m_code->setMaxLength(10);
    form->addRow(label(QStringLiteral("LblCode"), QStringLiteral("A&bk.:"), m_code), m_code);
    m_club = new QComboBox;
    m_club->setObjectName(QStringLiteral("CbxClub"));
    form->addRow(label(QStringLiteral("LblClub"), QStringLiteral("&Verein:"), m_club), m_club);
    m_minAge = new QSpinBox;
    m_minAge->setObjectName(QStringLiteral("EMinAge"));
    m_maxAge = new QSpinBox;
    m_maxAge->setObjectName(QStringLiteral("EMaxAge"));
    for (QSpinBox *s : {m_minAge, m_maxAge})
        s->setRange(0, 999);
    form->addRow(label(QStringLiteral("LblMinAge"), QStringLiteral("Alter &von:"), m_minAge), m_minAge);
    form->addRow(label(QStringLiteral("LblMaxAge"), QStringLiteral("Alter b&is:"), m_maxAge), m_maxAge);
    m_sortCode = new QSpinBox;
    m_sortCode->setObjectName(QStringLiteral("ESortCode"));
    m_sortCode->setRange(0, 9999);
    form->addRow(label(QStringLiteral("LblSortCode"), QStringLiteral("&Reihenfolge (1-n):"), m_sortCode), m_sortCode);
    auto *buttons = new QHBoxLayout;
    QPushButton *add = button(QStringLiteral("BtnNewList"), QStringLiteral("Neu"));
    m_deleteList = button(QStringLiteral("BtnDeleteList"), QStringLiteral("Löschen"));
    buttons->addWidget(add);
    buttons->addWidget(m_deleteList);
    right->addLayout(buttons);
    right->addStretch(1);

    // The empty first entry carries 0 and stands for "no club"; the club handler below writes it
    // as a null CLUBSID.
    m_club->addItem(QString(), 0);
    if (m_dm.isOpen()) {
        core::TOxaStringList clubs;
        m_dm.ClubsIntoStrings(clubs);
        QList<std::pair<QString, int>> sorted;
        for (int i = 0; i < clubs.count(); ++i)
            sorted.append({clubs.at(i), clubs.numberAt(i)});
        // The clubs are sorted by name with the locale's rules, and each id stays paired with its
        // name.
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
            return QString::localeAwareCompare(a.first, b.first) < 0;
        });
        for (const auto &[name, id] : sorted)
            m_club->addItem(name, id);
    }

    // The text fields write only when editing finishes, while the spin boxes write on every value
    // change. writeListField skips the write while m_loading is set, so loadListFields does not
    // write values back.
    connect(m_name, &QLineEdit::editingFinished, this, [this] { writeListField(QStringLiteral("NAME"), m_name->text()); });
    connect(m_code, &QLineEdit::editingFinished, this, [this] { writeListField(QStringLiteral("CODE"), m_code->text()); });
    connect(m_club, &QComboBox::currentIndexChanged, this, [this] {
        const int club = m_club->currentData().toInt();
        // Club id 0 (no club) becomes a null QVariant, so the field is cleared rather than set to
        // 0.
        writeListField(QStringLiteral("CLUBSID"), club > 0 ? QVariant(club) : QVariant());
    });
    connect(m_minAge, &QSpinBox::valueChanged, this, [this](int v) { writeListField(QStringLiteral("MINAGE"), v); });
    connect(m_maxAge, &QSpinBox::valueChanged, this, [this](int v) { writeListField(QStringLiteral("MAXAGE"), v); });
    connect(m_sortCode, &QSpinBox::valueChanged, this, [this](int v) { writeListField(QStringLiteral("SORTCODE"), v); });
    connect(add, &QPushButton::clicked, this, [this] {
        auto id = newList();
        if (!id)
            report(id.error());
    });
    connect(m_deleteList, &QPushButton::clicked, this, [this] {
        auto done = deleteCurrentList(true);
        if (!done)
            report(done.error());
    });
    return pageWidget;
}

QWidget *TFRecordBrowse::buildRecordPage(RecordPage &p)
{
    const QString suffix = p.relay ? QStringLiteral("Relay") : QStringLiteral("Individual");
    auto *pageWidget = new QWidget;
    auto *layout = new QVBoxLayout(pageWidget);
    auto *filters = new QHBoxLayout;
    layout->addLayout(filters);
    p.sex = new RadioGroup(QString());
    p.sex->setObjectName(QStringLiteral("RgpSex") + suffix);
    // Index 2, "Alle Rekorde", becomes -1 in fillRecords, which means no sex filter.
    p.sex->setItems({QStringLiteral("nur Herren"), QStringLiteral("nur Damen"), QStringLiteral("Alle Rekorde")});
    p.sex->setItemIndex(2);
    filters->addWidget(p.sex);
    auto *right = new QVBoxLayout;
    filters->addLayout(right);
    p.pool = new QComboBox;
    p.pool->setObjectName(QStringLiteral("CbxPool") + suffix);
    const QStringList pools = swim::PoolChoices(false, true);
    for (int i = 0; i < pools.size(); ++i)
        p.pool->addItem(pools.at(i), i - 1);
    right->addWidget(p.pool);
    p.current = new QCheckBox(QStringLiteral("nur aktuelle"));
    p.current->setObjectName(QStringLiteral("ChkCurrent") + suffix);
    p.current->setChecked(true);
    right->addWidget(p.current);
    right->addStretch(1);
    filters->addStretch(1);

    p.grid = grid(QStringLiteral("GrdRecords") + suffix,
                  {p.relay ? QStringLiteral("Mannschaft") : QStringLiteral("Name"), QStringLiteral("Schwimmart"),
                   QStringLiteral("Bahn"), QStringLiteral("Zeit"), QStringLiteral("Ort"), QStringLiteral("Datum")});
    layout->addWidget(p.grid, 1);
    if (p.relay) {
        p.swimmers = new QLabel;
        p.swimmers->setObjectName(QStringLiteral("LblSwimmers"));
        p.swimmers->setWordWrap(true);
        layout->addWidget(p.swimmers);
    }

    auto *details = new QFormLayout;
    layout->addLayout(details);
    p.approved = new QDateEdit;
    p.approved->setObjectName(QStringLiteral("EApproved") + suffix);
    p.approved->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    p.approved->setCalendarPopup(true);
    // When the date sits at its minimum, emptyDate, QDateEdit shows the special value text " ".
    // That is how an unset approval date appears blank.
    p.approved->setMinimumDate(emptyDate);
    p.approved->setSpecialValueText(QStringLiteral(" "));
    details->addRow(label(QStringLiteral("LblApproved") + suffix, QStringLiteral("Datum Kontrolle / Bestätigung:"), p.approved),
                    p.approved);
    p.comment = new QPlainTextEdit;
    p.comment->setObjectName(QStringLiteral("EComment") + suffix);
    p.comment->setMaximumHeight(70);
    details->addRow(label(QStringLiteral("LblComment") + suffix, QStringLiteral("Kommentar:"), p.comment), p.comment);

    auto *buttons = new QHBoxLayout;
    p.add = button(QStringLiteral("BtnAdd") + suffix, QStringLiteral("Hinzufügen"));
    p.remove = button(QStringLiteral("BtnDelete") + suffix, QStringLiteral("Löschen"));
    p.details = button(QStringLiteral("BtnDetails") + suffix, QStringLiteral("Details"));
    buttons->addWidget(p.add);
    buttons->addWidget(p.remove);
    buttons->addWidget(p.details);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // The single-shot 150 ms timer restarts with each row change. Moving quickly through the grid
    // therefore loads the details of the last row only, 150 ms after the movement stops.
    p.timer = new QTimer(this);
    p.timer->setSingleShot(true);
    p.timer->setInterval(150);
    // The flag is copied, and each handler looks the page up again with page(relay) rather than
    // holding a reference to p.
    const bool relay = p.relay;
    connect(p.timer, &QTimer::timeout, this, [this, relay] { report(showRecordDetails(relay)); });
    connect(p.grid, &QTableWidget::currentCellChanged, this, [this, relay] {
        // Selections made while m_loading is set do not start the timer. The code making them
        // calls showRecordDetails itself.
        if (!m_loading)
            page(relay).timer->start();
    });
    connect(p.sex, &RadioGroup::itemIndexChanged, this, [this, relay] { report(fillRecords(relay)); });
    connect(p.pool, &QComboBox::currentIndexChanged, this, [this, relay] { report(fillRecords(relay)); });
    connect(p.current, &QCheckBox::toggled, this, [this, relay] { report(fillRecords(relay)); });
    // Edits to the date or the comment are written at once by recordDetailEdited. It ignores them
    // while the fields are being filled or when no record is shown.
    connect(p.approved, &QDateEdit::dateChanged, this, [this, relay] { recordDetailEdited(relay); });
    connect(p.comment, &QPlainTextEdit::textChanged, this, [this, relay] { recordDetailEdited(relay); });
    connect(p.add, &QPushButton::clicked, this, [this, relay] {
        // Nothing happens without the hook or without a selected list.
        if (!chooseResult || m_listId <= 0)
            return;
        const int id = chooseResult(this, m_listId, relay);
        if (id > 0)
            report(addRecord(relay, id));
    });
    connect(p.remove, &QPushButton::clicked, this, [this, relay] { report(deleteCurrentRecord(relay)); });
    connect(p.details, &QPushButton::clicked, this, [this, relay] {
        const int row = page(relay).grid->currentRow();
        if (!editResult || row < 0 || row >= page(relay).rows.size())
            return;
        // The hook receives the row's link id, not the record id. Only an answer of 1 refills the
        // page.
        if (editResult(this, page(relay).rows.at(row).linkId, relay) == 1)
            report(fillRecords(relay));
    });
    // The button's state comes from whether chooseResult is set when the page is built.
    p.add->setEnabled(bool(chooseResult));
    return pageWidget;
}

QWidget *TFRecordBrowse::buildComposePage()
{
    auto *pageWidget = new QWidget;
    auto *layout = new QGridLayout(pageWidget);
    m_composePools = checkList(QStringLiteral("LbxComposePools"));
    for (int pool = 0; pool < swim::PoolCodeCount; ++pool)
        addCheckItem(m_composePools, swim::PoolShortText(pool), pool, pool <= swim::Pool50m);
    m_composeSexes = checkList(QStringLiteral("LbxComposeSexes"));
    // Only sex codes 0 and 1 are offered, and both start checked.
    for (int sex = 0; sex < 2; ++sex)
        addCheckItem(m_composeSexes, swim::SexName(sex), sex, true);
    m_composeStyles = checkList(QStringLiteral("LbxComposeStyles"));
    if (m_dm.isOpen()) {
        // A style starts checked when presetRecordStyles contains its id.
        const QList<int> preset = results::presetRecordStyles();
        for (const swim::StyleRow &row : m_dm.styles().sortedRows())
            addCheckItem(m_composeStyles, swim::NameDisplay(row), row.style.id, preset.contains(row.style.id));
    }
    layout->addWidget(label(QStringLiteral("LblComposePools"), QStringLiteral("Bahnen:"), m_composePools), 0, 0);
    layout->addWidget(m_composePools, 1, 0);
    layout->addWidget(label(QStringLiteral("LblComposeSexes"), QStringLiteral("Geschlecht:"), m_composeSexes), 2, 0);
    layout->addWidget(m_composeSexes, 3, 0);
    layout->addWidget(label(QStringLiteral("LblComposeStyles"), QStringLiteral("Schwimmarten:"), m_composeStyles), 0, 1);
    // The styles list spans rows 1 to 3 of column 1, next to both the pools and the sexes.
    layout->addWidget(m_composeStyles, 1, 1, 3, 1);

    auto *form = new QFormLayout;
    layout->addLayout(form, 0, 2, 4, 1);
    m_composeMode = new QComboBox;
    m_composeMode->setObjectName(QStringLiteral("CbxComposeMode"));
    m_composeMode->addItems({QStringLiteral("nur aktuellste Rekorde"), QStringLiteral("alle Rekorde (Rekordhistory)")});
    // Index 1, the record history, is the default; generate reads index 1 as history = true.
    m_composeMode->setCurrentIndex(1);
    form->addRow(label(QStringLiteral("LblComposeMode"), QStringLiteral("Rekorde markieren:"), m_composeMode), m_composeMode);
    m_composeDelete = new QCheckBox(QStringLiteral("Bestehende Rekordeinträge vorher löschen"));
    m_composeDelete->setObjectName(QStringLiteral("ChkComposeDelete"));
    form->addRow(m_composeDelete);
    m_composeComment = new QLineEdit;
    m_composeComment->setObjectName(QStringLiteral("EComposeComment"));
    form->addRow(label(QStringLiteral("LblComposeComment"), QStringLiteral("Kommentar:"), m_composeComment), m_composeComment);
    m_composeDate = new QDateTimeEdit(QDateTime::currentDateTime());
    m_composeDate->setObjectName(QStringLiteral("EComposeDate"));
    m_composeDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    m_composeDate->setCalendarPopup(true);
    form->addRow(label(QStringLiteral("LblComposeDate"), QStringLiteral("Datum Kontrolle:"), m_composeDate), m_composeDate);
    QPushButton *start = button(QStringLiteral("BtnCompose"), QStringLiteral("Erstellen"));
    form->addRow(start);
    connect(start, &QPushButton::clicked, this, [this] {
        auto n = generate();
        // A cancellation, such as one from the progress dialog, is not shown. Every other failure
        // is shown in a message box.
        if (!n && n.error().code != core::Error::Cancelled)
            report(n.error());
    });
    return pageWidget;
}

void TFRecordBrowse::report(const core::Status &status)
{
    // Success and Error::Cancelled are silent; any other error opens a warning box with its
    // message.
    if (!status && status.error().code != core::Error::Cancelled)
        warningBox(status.error().message, this);
}

// ---------------------------------------------------------------- lists

void TFRecordBrowse::fillListGrid()
{
    // The grid is filled from the record-lists data set by row position, so the grid shows the
    // data set's own row order.
    db::TOxaADOClientDataSet &ds = m_dm.CDSetRecordlists();
    // m_loading blocks the grid's currentCellChanged handler while rows are replaced, so fields
    // are not loaded for half-built rows.
    m_loading = true;
    m_lists->setRowCount(0);
    int select = -1;
    if (ds.isOpen()) {
        const int id = ds.fieldIndex(QStringLiteral("RECORDLISTSID"));
        const int sort = ds.fieldIndex(QStringLiteral("SORTCODE"));
        const int code = ds.fieldIndex(QStringLiteral("CODE"));
        const int name = ds.fieldIndex(QStringLiteral("NAME"));
        m_lists->setRowCount(ds.recordCount());
        for (int row = 0; row < ds.recordCount(); ++row) {
            // Column 0 shows SORTCODE right-aligned and keeps RECORDLISTSID in Qt::UserRole for
            // the selection handlers.
            setCell(m_lists, row, 0, ds.valueAt(row, sort).toString(), true);
            m_lists->item(row, 0)->setData(Qt::UserRole, ds.valueAt(row, id));
            setCell(m_lists, row, 1, ds.valueAt(row, code).toString());
            setCell(m_lists, row, 2, ds.valueAt(row, name).toString());
            // The row of the list that was current before the refill is remembered so it can be
            // selected again.
            if (ds.valueAt(row, id).toInt() == m_listId)
                select = row;
        }
    }
    m_loading = false;
    // Delete is offered only with two or more lists, matching the same limit in deleteCurrentList,
    // so one list always remains.
    m_deleteList->setEnabled(m_lists->rowCount() > 1);
    if (select >= 0) {
        // When the current list is still present, it is selected silently and its fields are not
        // reloaded.
        m_loading = true;
        m_lists->selectRow(select);
        m_loading = false;
    } else if (m_lists->rowCount() > 0) {
        // This selection is not silent. If it changes the current cell, the handler takes row 0's
        // list id and loads its fields; for example, after a deletion set m_listId to 0.
        m_lists->selectRow(0);
    } else {
        // With no rows the list id becomes 0. writeListField, addRecord and generate then do
        // nothing.
        m_listId = 0;
    }
}

// Returns false and changes nothing when no row has that id. On a match it sets m_listId and loads
// the fields itself, so the result does not depend on whether selectRow changes the current cell.
bool TFRecordBrowse::selectList(int listId)
{
    for (int row = 0; row < m_lists->rowCount(); ++row)
        if (m_lists->item(row, 0)->data(Qt::UserRole).toInt() == listId) {
            m_lists->selectRow(row);
            m_listId = listId;
            loadListFields();
            return true;
        }
    return false;
}

void TFRecordBrowse::loadListFields()
{
    db::TOxaADOClientDataSet &ds = m_dm.CDSetRecordlists();
    m_loading = true;
    // When the list can't be located, the controls keep their previous values.
    if (ds.isOpen() && ds.locate(QStringLiteral("RECORDLISTSID"), m_listId)) {
        m_name->setText(ds.asString(QStringLiteral("NAME")));
        m_code->setText(ds.asString(QStringLiteral("CODE")));
        const int club = m_club->findData(ds.asInteger(QStringLiteral("CLUBSID")));
        // A club id missing from the combo box, null included, falls back to the empty "no club"
        // entry.
        m_club->setCurrentIndex(club < 0 ? 0 : club);
        m_minAge->setValue(ds.asInteger(QStringLiteral("MINAGE")));
        // A null MAXAGE is shown as 99.
        m_maxAge->setValue(ds.isNull(QStringLiteral("MAXAGE")) ? 99 : ds.asInteger(QStringLiteral("MAXAGE")));
        m_sortCode->setValue(ds.asInteger(QStringLiteral("SORTCODE")));
    }
    // The flag is cleared only after all controls are set, because their change signals would
    // otherwise write each value straight back.
    m_loading = false;
}

void TFRecordBrowse::writeListField(const QString &field, const QVariant &value)
{
    db::TOxaADOClientDataSet &ds = m_dm.CDSetRecordlists();
    // Writes are skipped while fields are loading, without a current list, or when the list's row
    // can't be located in an open data set.
    if (m_loading || m_listId <= 0 || !ds.isOpen() || !ds.locate(QStringLiteral("RECORDLISTSID"), m_listId))
        return;
    // An unchanged value is not posted. editingFinished then causes no write and no grid refill.
    if (ds.value(field) == value)
        return;
    ds.setValue(field, value);
    // A failed post is cancelled, so the data set leaves edit mode; the grid is not refilled after
    // a failure.
    if (auto st = ds.post(); !st) {
        ds.cancel();
        report(st);
        return;
    }
    // The refill shows the new name, code or sort number in the grid and reselects the current
    // list silently.
    fillListGrid();
}

// A closed data set gives success. Otherwise checkBrowseMode must succeed before ApplyUpdates
// runs, and that happens only when changes are pending.
core::Status TFRecordBrowse::writeLists()
{
    db::TOxaADOClientDataSet &ds = m_dm.CDSetRecordlists();
    if (!ds.isOpen())
        return {};
    if (auto st = ds.checkBrowseMode(); !st)
        return st;
    return ds.hasPendingChanges() ? ds.ApplyUpdates(0) : core::Status();
}

// m_listId is set before the refill so fillListGrid selects the new row silently. loadListFields
// then shows its fields.
core::Result<int> TFRecordBrowse::newList()
{
    auto id = m_book.AddList(results::RecordListData());
    if (!id)
        return id.error();
    m_listId = *id;
    fillListGrid();
    loadListFields();
    return *id;
}

core::Result<bool> TFRecordBrowse::deleteCurrentList(bool ask)
{
    // Without a current list, or with only one list, it returns false, not an error; a declined
    // question also gives false.
    if (m_listId <= 0 || m_lists->rowCount() <= 1)
        return false;
    if (ask && !yesNoQuestion(core::GetText(core::text::DeleteRecordList), this))
        return false;
    if (auto st = m_book.DeleteList(m_listId); !st)
        return st.error();
    // With the id at 0, fillListGrid finds no match and selects row 0, whose handler takes the new
    // current list. loadListFields then loads that list.
    m_listId = 0;
    fillListGrid();
    loadListFields();
    return true;
}

void TFRecordBrowse::pageChanged(int index)
{
    // Leaving the Definition tab writes the list changes to the database, so the record pages read
    // saved list data.
    if (m_lastPage == PageDefinition && index != PageDefinition)
        report(writeLists());
    m_lastPage = index;
    refreshVisiblePage();
}

void TFRecordBrowse::refreshVisiblePage()
{
    const int index = m_tabs->currentIndex();
    // The record tabs are refilled each time they are shown, so they follow the list chosen on the
    // Definition tab.
    if (index == PageIndividual || index == PageRelays)
        report(fillRecords(index == PageRelays));
}

// ---------------------------------------------------------------- entries

core::Status TFRecordBrowse::fillRecords(bool relay)
{
    RecordPage &p = page(relay);
    // The current record's id is kept so the same record can be selected again after the refill.
    const int keep = currentRecordId(relay);
    const int sexIndex = p.sex->itemIndex();
    // Index 0 or 1 is the sex code; index 2 ("Alle Rekorde") becomes -1.
    const int sex = sexIndex == 0 || sexIndex == 1 ? sexIndex : -1;
    auto rows = m_book.ReadRecords(m_listId, relay, sex, p.pool->currentData().toInt(), p.current->isChecked());
    if (!rows)
        return rows.error();
    p.rows = *rows;
    m_loading = true;
    p.grid->setRowCount(int(p.rows.size()));
    // The first row is the default and is replaced when the kept record is among the new rows;
    // with no rows nothing is selected.
    int select = p.rows.isEmpty() ? -1 : 0;
    for (int row = 0; row < p.rows.size(); ++row) {
        const results::RecordRow &r = p.rows.at(row);
        setCell(p.grid, row, 0, r.name);
        setCell(p.grid, row, 1, r.styleText);
        setCell(p.grid, row, 2, swim::PoolShortText(r.pool));
        setCell(p.grid, row, 3, swim::FormatSwimTime(r.time, true).trimmed(), true);
        setCell(p.grid, row, 4, r.placeText);
        setCell(p.grid, row, 5, r.date.isSet() ? core::FormatDate(false, r.date.date()) : QString());
        if (r.recordId == keep)
            select = row;
    }
    // The selection happens while m_loading is set, so the timer does not start. The details are
    // loaded directly at the end.
    if (select >= 0)
        p.grid->selectRow(select);
    m_loading = false;
    p.remove->setEnabled(!p.rows.isEmpty());
    p.details->setEnabled(!p.rows.isEmpty() && bool(editResult));
    return showRecordDetails(relay);
}

int TFRecordBrowse::currentRecordId(bool relay) const
{
    const RecordPage &p = m_pages[relay ? 1 : 0];
    const int row = p.grid->currentRow();
    // Returns 0 when there is no current row or when the row lies beyond the stored rows.
    return row >= 0 && row < p.rows.size() ? p.rows.at(row).recordId : 0;
}

bool TFRecordBrowse::selectRecord(bool relay, int recordId)
{
    RecordPage &p = page(relay);
    for (int row = 0; row < p.rows.size(); ++row)
        if (p.rows.at(row).recordId == recordId) {
            // This selection is not guarded by m_loading, so it can start the details timer.
            // Callers also load the details themselves.
            p.grid->selectRow(row);
            return true;
        }
    return false;
}

core::Status TFRecordBrowse::showRecordDetails(bool relay)
{
    RecordPage &p = page(relay);
    // Stopping the timer keeps a pending delayed load from running again after this one.
    p.timer->stop();
    const int id = currentRecordId(relay);
    // shownRecord stays 0 until the record is loaded, so the clearing below, and any failure,
    // never writes into a record.
    p.shownRecord = 0;
    m_loading = true;
    p.approved->setDate(emptyDate);
    p.comment->clear();
    if (p.swimmers)
        p.swimmers->clear();
    m_loading = false;
    p.approved->setEnabled(id > 0);
    p.comment->setEnabled(id > 0);
    if (id <= 0)
        return {};
    const db::TOxaParams params{{QStringLiteral("PID"), id}};
    // The record data set is narrowed to the one record whose id is bound to :PID; relays use the
    // relay-records data set.
    core::Status st = relay ? m_dm.SetRRecordsCondition(QStringLiteral("RRECORDSID = :PID"), params)
                            : m_dm.SetRecordsCondition(QStringLiteral("RECORDSID = :PID"), params);
    if (!st)
        return st;
    db::TOxaADOClientDataSet &ds = relay ? m_dm.CDSetRRecords() : m_dm.CDSetRecords();
    // When the record is not found, the fields stay blank and shownRecord stays 0, so edits are
    // not saved.
    if (ds.isEmpty())
        return {};
    m_loading = true;
    const core::DateValue approved = ds.asDateTime(QStringLiteral("APPROVED"));
    p.approved->setDate(approved.isSet() ? approved.date() : emptyDate);
    p.comment->setPlainText(ds.asString(QStringLiteral("COMMENT")));
    if (p.swimmers)
        p.swimmers->setText(p.rows.at(p.grid->currentRow()).swimmers);
    m_loading = false;
    // Only now do date and comment edits go to this record.
    p.shownRecord = id;
    return {};
}

void TFRecordBrowse::recordDetailEdited(bool relay)
{
    RecordPage &p = page(relay);
    if (m_loading || p.shownRecord <= 0)
        return;
    db::TOxaADOClientDataSet &ds = relay ? m_dm.CDSetRRecords() : m_dm.CDSetRecords();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    const QDate date = p.approved->date();
    // A date after emptyDate is stored as its day count; the blank date, emptyDate itself, is
    // stored as 0.0.
    ds.setValue(QStringLiteral("APPROVED"), date > emptyDate ? core::DateValue::fromDate(date).days() : 0.0);
    ds.setValue(QStringLiteral("COMMENT"), p.comment->toPlainText());
    // The write goes to the data set's current row, the record loaded by showRecordDetails; a
    // failed post is cancelled and reported.
    if (auto st = ds.post(); !st) {
        ds.cancel();
        report(st);
    }
}

core::Status TFRecordBrowse::addRecord(bool relay, int linkId)
{
    // Without a list or without a result id, nothing is added and success is returned.
    if (m_listId <= 0 || linkId <= 0)
        return {};
    auto id = m_book.AddRecord(m_listId, linkId, relay);
    if (!id)
        return id.error();
    auto row = m_book.ReadRecord(*id, relay);
    if (!row)
        return row.error();
    RecordPage &p = page(relay);
    // A row read back without a record id is not shown, even though the record was created.
    if (row->recordId > 0) {
        p.rows.append(*row);
        results::RecordBook::SortRows(p.rows);
    }
    // Shown with the rows already there, whatever the filters say, until the grid is filled again.
    QList<results::RecordRow> rows = p.rows;
    m_loading = true;
    p.grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        setCell(p.grid, r, 0, rows.at(r).name);
        setCell(p.grid, r, 1, rows.at(r).styleText);
        setCell(p.grid, r, 2, swim::PoolShortText(rows.at(r).pool));
        setCell(p.grid, r, 3, swim::FormatSwimTime(rows.at(r).time, true).trimmed(), true);
        setCell(p.grid, r, 4, rows.at(r).placeText);
        setCell(p.grid, r, 5, rows.at(r).date.isSet() ? core::FormatDate(false, rows.at(r).date.date()) : QString());
    }
    m_loading = false;
    // The new record is selected by the id AddRecord returned.
    selectRecord(relay, *id);
    p.remove->setEnabled(true);
    p.details->setEnabled(bool(editResult));
    return showRecordDetails(relay);
}

core::Status TFRecordBrowse::deleteCurrentRecord(bool relay)
{
    RecordPage &p = page(relay);
    const int row = p.grid->currentRow();
    // Rows without a link id, and positions outside the stored rows, are left alone.
    if (row < 0 || row >= p.rows.size() || p.rows.at(row).linkId <= 0)
        return {};
    if (auto st = m_book.DeleteRecord(p.rows.at(row).recordId, relay); !st)
        return st;
    // The row is removed locally instead of re-reading, so the other rows and the filters stay as
    // they are.
    p.rows.removeAt(row);
    m_loading = true;
    // removeRow runs while m_loading is set, so the timer does not start. showRecordDetails then
    // loads whichever row is now current.
    p.grid->removeRow(row);
    m_loading = false;
    p.remove->setEnabled(!p.rows.isEmpty());
    p.details->setEnabled(!p.rows.isEmpty() && bool(editResult));
    return showRecordDetails(relay);
}

// ---------------------------------------------------------------- building

void TFRecordBrowse::setComposeChoices(const QList<int> &pools, const QList<int> &sexes, const QList<int> &styleIds,
                                       bool history)
{
    // Each list is checked exactly for the given ids; history true selects mode index 1, the
    // record history.
    setChecked(m_composePools, pools);
    setChecked(m_composeSexes, sexes);
    setChecked(m_composeStyles, styleIds);
    m_composeMode->setCurrentIndex(history ? 1 : 0);
}

core::Result<int> TFRecordBrowse::generate()
{
    results::GenerateOptions o;
    o.listId = m_listId;
    o.pools = checkedIds(m_composePools);
    o.sexes = checkedIds(m_composeSexes);
    o.styleIds = checkedIds(m_composeStyles);
    // Returns 0 without generating when no list is selected or any of the pools, sexes and styles
    // is empty.
    if (o.listId <= 0 || o.pools.isEmpty() || o.sexes.isEmpty() || o.styleIds.isEmpty())
        return 0;
    o.history = m_composeMode->currentIndex() == 1;
    o.deleteExisting = m_composeDelete->isChecked();
    o.comment = m_composeComment->text();
    o.approved = core::DateValue::fromDateTime(m_composeDate->dateTime());
    // The list's club and ages are read from the database: pending edits go first.
    if (auto st = writeLists(); !st)
        return st.error();
    int inserted = 0;
    // The dialog runs the lambda with a progress object. inserted is captured by reference and set
    // only on success.
    const core::Status st = TOxaStatusDlg::run(this, windowTitle(), [&](core::Progress &progress) -> core::Status {
        auto summary = results::GenerateRecords(m_dm, o, progress);
        if (!summary)
            return summary.error();
        inserted = summary->inserted;
        return {};
    });
    if (!st)
        return st.error();
    // Both record pages are refilled so the generated records show. The first failing refill is
    // returned, and the count is lost with it.
    for (bool relay : {false, true})
        if (auto f = fillRecords(relay); !f)
            return f.error();
    // The count of inserted records, for example 0 when every record already existed.
    return inserted;
}

void TFRecordBrowse::done(int result)
{
    // The lists are written first, then each open record data set. Each error is reported, and
    // none of them stops the close.
    report(writeLists());
    for (db::TOxaADOClientDataSet *ds : {&m_dm.CDSetRecords(), &m_dm.CDSetRRecords()}) {
        if (!ds->isOpen())
            continue;
        core::Status st = ds->checkBrowseMode();
        // Updates are applied only when checkBrowseMode succeeded and changes are pending.
        if (st && ds->hasPendingChanges())
            st = ds->ApplyUpdates(0);
        report(st);
    }
    // The record marks are dropped only after the lists and records are written, just before the
    // base class closes the dialog.
    m_dm.recordMarks().drop();
    TOxaForm::done(result);
}

} // namespace zirmel::ui
