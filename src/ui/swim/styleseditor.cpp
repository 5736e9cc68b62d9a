// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/styleseditor.h"

#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/stylemaintenance.h"
#include "swim/style.h"
#include "swim/swimcodes.h"
#include "ui/common/formfields.h"
#include "ui/core/uiservices.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

using fields::label;

namespace {

// Key column of the styles table, used both to read ids into the grid and to locate records for
// editing and deleting.
const QString idField = QStringLiteral("STYLESID");

// ColumnCount stays last so it gives the number of grid columns and the size of the per-row text
// array in reloadGrid.
enum Column { ColId, ColDisplay, ColRelay, ColDistance, ColStroke, ColName, ColFsn, ColumnCount };

// Ids 1 to LastSystemStyleId are system styles; 0, negative ids and higher ids are not. Id 0 also
// stands for "no row" in currentStyleId.
bool isSystemStyle(int id)
{
    return id >= 1 && id <= swim::LastSystemStyleId;
}

// findData gives -1 when no item holds value, which clears the combo box; loadFields passes -1 on
// purpose when no style is selected.
void selectData(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

} // namespace

// An open but empty styles table is filled with the default styles first; a failure is reported
// but the window still opens. reloadGrid(0) then selects the first row unless a style has id 0.
StylesEditor::StylesEditor(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FStylesEdit"));
    setWindowTitle(QStringLiteral("Schwimmarten bearbeiten"));
    buildControls();
    db::TOxaADOTable &table = m_dm.TblStyles();
    if (table.isOpen() && table.isEmpty())
        if (core::Status st = resetToDefaults(); !st)
            showFailure(core::text::NewRecordCannotBeCreated, st);
    reloadGrid(0);
}

void StylesEditor::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    // Read-only grid with single-row selection; changes go only through the fields below it and
    // are written straight to the table.
    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QStringLiteral("GrdStyles"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Schwimmart"), QStringLiteral("Staffel"),
                                       QStringLiteral("Distanz"), QStringLiteral("Lage"), QStringLiteral("Name"),
                                       QStringLiteral("FSN")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(ColDisplay, QHeaderView::Stretch);
    layout->addWidget(m_grid, 1);
    // Moving to another row reloads the fields. reloadGrid blocks this signal while refilling and
    // calls loadFields itself.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { loadFields(); });

    auto *fields = new QFormLayout;
    layout->addLayout(fields);
    m_id = new QSpinBox;
    m_id->setObjectName(QStringLiteral("EStyleId"));
    // Style ids can be typed from 1 to 32767; changeId still passes the typed value through
    // swim::UserStyleId.
    m_id->setRange(1, 32767);
    m_relay = new QComboBox;
    m_relay->setObjectName(QStringLiteral("CbxRelay"));
    for (int code = 0; code < swim::RelayCodeCount; ++code)
        m_relay->addItem(swim::RelayName(code), code);
    m_distance = new QComboBox;
    m_distance->setObjectName(QStringLiteral("CbxDistance"));
    QList<int> distances;
    for (int code = 0; code < swim::DistanceCodeCount; ++code)
        distances << code;
    // Distances are listed by length in metres rather than by code order, while each item's data
    // stays the distance code stored in the table.
    std::sort(distances.begin(), distances.end(),
              [](int a, int b) { return swim::DistanceMetres(a) < swim::DistanceMetres(b); });
    for (int code : std::as_const(distances))
        m_distance->addItem(swim::DistanceText(code), code);
    m_stroke = new QComboBox;
    m_stroke->setObjectName(QStringLiteral("CbxStroke"));
    for (int code = 0; code < swim::StrokeCodeCount; ++code)
        m_stroke->addItem(swim::StrokeName(code), code);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("EName"));
    m_name->setMaxLength(30);
    m_fsn = new QSpinBox;
    m_fsn->setObjectName(QStringLiteral("EFsnId"));
    // 0 shows as blank through the special value text; setFsnId stores 0 as a null FSNID.
    m_fsn->setRange(0, 32767);
    m_fsn->setSpecialValueText(QStringLiteral(" "));
    m_fsn->setToolTip(QStringLiteral("Disziplinennummer des SSCHV"));
    m_nameLabel = label(QStringLiteral("LblName"), QStringLiteral("&Name:"), m_name);
    fields->addRow(label(QStringLiteral("LblStyleId"), QStringLiteral("N&r.:"), m_id), m_id);
    fields->addRow(label(QStringLiteral("LblRelay"), QStringLiteral("&Staffel:"), m_relay), m_relay);
    fields->addRow(label(QStringLiteral("LblDistance"), QStringLiteral("&Distanz:"), m_distance), m_distance);
    fields->addRow(label(QStringLiteral("LblStroke"), QStringLiteral("&Lage:"), m_stroke), m_stroke);
    fields->addRow(m_nameLabel, m_name);
    fields->addRow(label(QStringLiteral("LblFsnId"), QStringLiteral("&FSN-Nr.:"), m_fsn), m_fsn);
    // Codes are written on activated, which fires only on user choice, so loadFields setting the
    // boxes cannot trigger a write.
    connect(m_id, &QSpinBox::editingFinished, this, &StylesEditor::onIdEdited);
    for (QComboBox *box : {m_relay, m_distance, m_stroke})
        connect(box, &QComboBox::activated, this, &StylesEditor::onCodesChosen);
    connect(m_name, &QLineEdit::editingFinished, this, &StylesEditor::onNameEdited);
    connect(m_fsn, &QSpinBox::editingFinished, this, &StylesEditor::onFsnEdited);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Neu"));
    add->setObjectName(QStringLiteral("BtnNew"));
    m_delete = new QPushButton(QStringLiteral("Löschen"));
    m_delete->setObjectName(QStringLiteral("BtnDelete"));
    auto *defaults = new QPushButton(QStringLiteral("Standardschwimmarten"));
    defaults->setObjectName(QStringLiteral("BtnDefaults"));
    auto *close = new QPushButton(QStringLiteral("Schliessen"));
    close->setObjectName(QStringLiteral("BtnClose"));
    // Without auto-default, Enter in a field finishes editing instead of pressing one of these
    // buttons.
    for (QPushButton *b : {add, m_delete, defaults, close})
        b->setAutoDefault(false);
    buttons->addWidget(add);
    buttons->addWidget(m_delete);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &StylesEditor::onNew);
    connect(m_delete, &QPushButton::clicked, this, &StylesEditor::onDelete);
    connect(defaults, &QPushButton::clicked, this, &StylesEditor::onDefaults);
    connect(close, &QPushButton::clicked, this, &StylesEditor::accept);
    resize(560, 520);
}

// Refills the grid from the styles table and reselects the row whose id is keepId, or row 0 when
// no id matches. Signals are blocked so the refill does not trigger loadFields once per row; it is
// called once at the end.
void StylesEditor::reloadGrid(int keepId)
{
    const db::TOxaADOTable &t = m_dm.TblStyles();
    const QSignalBlocker block(m_grid);
    m_grid->setRowCount(0);
    // A closed table leaves the grid empty and the fields cleared and disabled.
    if (!t.isOpen()) {
        loadFields();
        return;
    }
    const int id = t.fieldIndex(idField);
    const int display = t.fieldIndex(QStringLiteral("NameDisplay"));
    const int relay = t.fieldIndex(QStringLiteral("RELAYCOUNT"));
    const int distance = t.fieldIndex(QStringLiteral("DISTANCE"));
    const int stroke = t.fieldIndex(QStringLiteral("STROKE"));
    const int name = t.fieldIndex(QStringLiteral("NAME"));
    const int fsn = t.fieldIndex(QStringLiteral("FSNID"));
    m_grid->setRowCount(t.recordCount());
    int keepRow = 0;
    for (int row = 0; row < t.recordCount(); ++row) {
        const int styleId = t.valueAt(row, id).toInt();
        if (styleId == keepId)
            keepRow = row;
        const int relayCode = t.valueAt(row, relay).toInt();
        const int fsnId = t.valueAt(row, fsn).toInt();
        // One text per column; the relay count is passed to StrokeName as a flag for relays, and
        // an FSN id of 0 or less shows as blank.
        const QString texts[ColumnCount] = {
            QString::number(styleId),
            t.valueAt(row, display).toString(),
            swim::RelayName(relayCode),
            swim::DistanceText(t.valueAt(row, distance).toInt()),
            swim::StrokeName(t.valueAt(row, stroke).toInt(), relayCode > 0),
            t.valueAt(row, name).toString(),
            fsnId > 0 ? QString::number(fsnId) : QString(),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // Every cell carries the style id, so currentStyleId and selectStyle can read it from
            // column 0 whatever column is current.
            item->setData(Qt::UserRole, styleId);
            if (c == ColId || c == ColFsn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, c, item);
        }
    }
    for (int c : {ColId, ColRelay, ColDistance, ColStroke, ColName, ColFsn})
        m_grid->resizeColumnToContents(c);
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(keepRow, ColDisplay);
    loadFields();
}

// With no current row the item is null and the result is 0, which the handlers treat as "nothing
// selected".
int StylesEditor::currentStyleId() const
{
    const QTableWidgetItem *item = m_grid->item(m_grid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Makes the row with the given id current, which reloads the fields through currentCellChanged;
// false when no row has that id.
bool StylesEditor::selectStyle(int id)
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->item(row, 0)->data(Qt::UserRole).toInt() == id) {
            m_grid->setCurrentCell(row, ColDisplay);
            return true;
        }
    return false;
}

// m_loading is set while the fields are filled so the edit handlers ignore the resulting signals.
// User styles allow changing id, codes and deleting; system styles allow only name and FSN; with
// no style all fields are disabled and cleared.
void StylesEditor::loadFields()
{
    m_loading = true;
    const int id = currentStyleId();
    const swim::StyleRow *row = m_dm.styles().row(id);
    const bool user = row && !isSystemStyle(id);
    for (QWidget *w : std::initializer_list<QWidget *>{m_id, m_relay, m_distance, m_stroke})
        w->setEnabled(user);
    m_name->setEnabled(row != nullptr);
    m_fsn->setEnabled(row != nullptr);
    m_delete->setEnabled(user);
    m_id->setValue(row ? id : 1);
    selectData(m_relay, row ? row->style.relayCount : -1);
    selectData(m_distance, row ? row->style.distance : -1);
    selectData(m_stroke, row ? row->style.stroke : -1);
    m_name->setText(row ? row->name : QString());
    m_fsn->setValue(row ? row->fsnId : 0);
    // The name field and its label show only for the FreeNamed stroke, the only kind whose name is
    // stored.
    const bool named = row && row->style.stroke == swim::FreeNamed;
    m_name->setVisible(named);
    m_nameLabel->setVisible(named);
    m_loading = false;
}

// Finds the record by id, puts it in edit mode, applies change and posts. A failed post is
// cancelled so no pending change stays on the table; success reloads the grid keeping the same
// style selected.
core::Status StylesEditor::editRow(int id, const std::function<void()> &change)
{
    db::TOxaADOTable &t = m_dm.TblStyles();
    if (!t.locate(idField, id))
        return core::Error(core::Error::NotFound, core::GetText(core::text::RecordCannotBeEdited));
    t.edit();
    change();
    if (core::Status st = t.post(); !st) {
        t.cancel();
        return st;
    }
    reloadGrid(id);
    return {};
}

// New user style gets UserStyleId of the highest id plus 1, relay 0, 100 m and the FreeNamed
// stroke, so its name field is visible; onNew then focuses that field.
core::Result<int> StylesEditor::addStyle()
{
    db::TOxaADOTable &t = m_dm.TblStyles();
    if (!t.isOpen())
        return core::Error(core::Error::Failed, core::GetText(core::text::NewRecordCannotBeCreated));
    const int id = swim::UserStyleId(m_dm.styles().highestId() + 1);
    if (core::Status st = t.append(); !st)
        return st.error();
    t.setValue(idField, id);
    t.setValue(QStringLiteral("RELAYCOUNT"), 0);
    t.setValue(QStringLiteral("DISTANCE"), swim::DistanceCode(100));
    t.setValue(QStringLiteral("STROKE"), int(swim::FreeNamed));
    if (core::Status st = t.post(); !st) {
        t.cancel();
        return st.error();
    }
    reloadGrid(id);
    return id;
}

// System styles, unknown ids and styles still in use are refused. A failed usage check returns its
// own error; after deleting, the grid reloads on the first row.
core::Status StylesEditor::deleteStyle(int id)
{
    if (isSystemStyle(id) || !m_dm.styles().row(id))
        return core::Error(core::Error::Failed, core::GetText(core::text::RecordCannotBeDeleted));
    auto used = db::StyleInUse(m_dm.connection(), id);
    if (!used)
        return used.error();
    if (*used)
        return core::Error(core::Error::Failed, core::GetText(core::text::RecordCannotBeDeleted));
    db::TOxaADOTable &t = m_dm.TblStyles();
    if (!t.locate(idField, id))
        return core::Error(core::Error::NotFound, core::GetText(core::text::RecordCannotBeDeleted));
    if (core::Status st = t.deleteRecord(); !st)
        return st;
    reloadGrid(0);
    return {};
}

// Remembers the selected id before resetting so the same style stays selected when it still
// exists. Refresh and cache drop run even when the reset fails.
core::Status StylesEditor::resetToDefaults()
{
    const int keep = currentStyleId();
    core::Status st = db::ResetToDefaultStyles(m_dm.connection());
    // Re-read in any case: a failed run rolled back, the table shows what the file holds.
    m_dm.TblStyles().RefreshKeep();
    m_dm.dropCaches();
    reloadGrid(keep);
    return st;
}

// Relay, distance and stroke codes can be changed only for user styles; the three values are
// written in one post.
core::Status StylesEditor::setCodes(int id, int relayCode, int distanceCode, int stroke)
{
    if (isSystemStyle(id))
        return core::Error(core::Error::Failed, core::GetText(core::text::RecordCannotBeEdited));
    db::TOxaADOTable &t = m_dm.TblStyles();
    return editRow(id, [&] {
        t.setValue(QStringLiteral("RELAYCOUNT"), relayCode);
        t.setValue(QStringLiteral("DISTANCE"), distanceCode);
        t.setValue(QStringLiteral("STROKE"), stroke);
    });
}

// A system style can be named only when it already has the FreeNamed stroke. A stored name makes
// the stroke FreeNamed and clears FSNID; the name is cut to 30 characters, like the field's own
// limit. An unknown id fails in editRow with NotFound.
core::Status StylesEditor::setName(int id, const QString &name)
{
    const swim::StyleRow *row = m_dm.styles().row(id);
    if (row && isSystemStyle(id) && row->style.stroke != swim::FreeNamed)
        return core::Error(core::Error::Failed, core::GetText(core::text::RecordCannotBeEdited));
    db::TOxaADOTable &t = m_dm.TblStyles();
    return editRow(id, [&] {
        t.setValue(QStringLiteral("NAME"), name.left(30));
        t.setValue(QStringLiteral("STROKE"), int(swim::FreeNamed));
        t.setValue(QStringLiteral("FSNID"), QVariant());
    });
}

// An FSN id of 0 or below is stored as null.
core::Status StylesEditor::setFsnId(int id, int fsnId)
{
    db::TOxaADOTable &t = m_dm.TblStyles();
    return editRow(id, [&] { t.setValue(QStringLiteral("FSNID"), fsnId > 0 ? QVariant(fsnId) : QVariant()); });
}

// Renumbering goes through db::RenumberStyle rather than the table; the table is then re-read,
// caches dropped and the grid reselected on the new id. When UserStyleId maps the typed value to
// the current id, nothing is changed.
core::Result<int> StylesEditor::changeId(int id, int typedId)
{
    if (isSystemStyle(id))
        return core::Error(core::Error::Failed, core::GetText(core::text::RecordCannotBeEdited));
    const int newId = swim::UserStyleId(typedId);
    if (newId == id)
        return id;
    if (core::Status st = db::RenumberStyle(m_dm.connection(), id, newId); !st)
        return st.error();
    m_dm.TblStyles().RefreshKeep();
    m_dm.dropCaches();
    reloadGrid(newId);
    return newId;
}

// The status message is appended on a new line only when it is not empty and differs from the main
// text, so the same message is not shown twice.
void StylesEditor::showFailure(core::TextId textId, const core::Status &status)
{
    QString text = core::GetText(textId);
    if (!status.ok() && !status.error().message.isEmpty() && status.error().message != text)
        text += u'\n' + status.error().message;
    warningBox(text, this);
}

void StylesEditor::onNew()
{
    auto id = addStyle();
    if (!id) {
        showFailure(core::text::NewRecordCannotBeCreated, id.error());
        return;
    }
    m_name->setFocus();
}

void StylesEditor::onDelete()
{
    const int id = currentStyleId();
    const swim::StyleRow *row = m_dm.styles().row(id);
    if (!row)
        return;
    if (!yesNoQuestion(core::Format(core::GetText(core::text::ReallyDeleteEntry), QString::number(id), swim::NameDisplay(*row)), this))
        return;
    if (core::Status st = deleteStyle(id); !st)
        showFailure(core::text::RecordCannotBeDeleted, st);
}

void StylesEditor::onDefaults()
{
    if (!yesNoQuestion(core::GetText(core::text::StylesWillBeReplaced), this))
        return;
    if (core::Status st = resetToDefaults(); !st)
        showFailure(core::text::RecordCannotBeEdited, st);
}

// On failure loadFields puts the stored codes back into the boxes, so they never show values that
// were not saved.
void StylesEditor::onCodesChosen()
{
    if (m_loading)
        return;
    const int id = currentStyleId();
    if (core::Status st = setCodes(id, m_relay->currentData().toInt(), m_distance->currentData().toInt(),
                                   m_stroke->currentData().toInt());
        !st) {
        showFailure(core::text::RecordCannotBeEdited, st);
        loadFields();
    }
}

// editingFinished also fires when the field only loses focus; an unchanged name is skipped so no
// needless write happens.
void StylesEditor::onNameEdited()
{
    const int id = currentStyleId();
    const swim::StyleRow *row = m_dm.styles().row(id);
    if (m_loading || !row || row->name == m_name->text())
        return;
    if (core::Status st = setName(id, m_name->text()); !st) {
        showFailure(core::text::RecordCannotBeEdited, st);
        loadFields();
    }
}

// Same guard as for the name: an unchanged FSN id is not written.
void StylesEditor::onFsnEdited()
{
    const int id = currentStyleId();
    const swim::StyleRow *row = m_dm.styles().row(id);
    if (m_loading || !row || row->fsnId == m_fsn->value())
        return;
    if (core::Status st = setFsnId(id, m_fsn->value()); !st) {
        showFailure(core::text::RecordCannotBeEdited, st);
        loadFields();
    }
}

// Id 0 means no style selected; an unchanged id is skipped. After a failed renumbering the field
// shows the stored id again.
void StylesEditor::onIdEdited()
{
    const int id = currentStyleId();
    if (m_loading || id == 0 || id == m_id->value())
        return;
    auto changed = changeId(id, m_id->value());
    if (!changed) {
        showFailure(core::text::RecordCannotBeEdited, changed.error());
        loadFields();
    }
}

} // namespace zirmel::ui
