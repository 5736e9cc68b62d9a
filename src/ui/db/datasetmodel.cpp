// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/db/datasetmodel.h"

#include "core/dateformat.h"
#include "core/datevalue.h"
#include "db/fielddef.h"
#include "db/dataset.h"

#include <cmath>

namespace zirmel::ui {

using db::FieldKind;
using db::FieldType;

// Goes through setDataSet, so the connections, the columns and the row count are set up the same
// way as for a later change of dataset.
DataSetModel::DataSetModel(db::DataSet *dataset, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataSet(dataset);
}

void DataSetModel::setDataSet(db::DataSet *dataset)
{
    // The reset covers the whole switch, so views drop every index of the old dataset before
    // m_dataset changes.
    beginResetModel();
    // A null signal and a null slot remove every connection from the old dataset to this model,
    // including the three made below.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (m_dataset) {
        connect(m_dataset, &db::DataSet::aboutToReset, this, &DataSetModel::aboutToReset);
        connect(m_dataset, &db::DataSet::resetDone, this, &DataSetModel::resetDone);
        connect(m_dataset, &db::DataSet::rowChanged, this, &DataSetModel::rowChanged);
    }
    resolveColumns();
    m_rows = m_dataset ? m_dataset->recordCount() : 0;
    // Clears a reset that the old dataset began with aboutToReset but never finished; otherwise
    // rowChanged would keep ignoring every row.
    m_resetting = false;
    endResetModel();
}

void DataSetModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_wanted = columns;
    resolveColumns();
    endResetModel();
}

// Maps each column to a dataset field index. The indexes belong to the current dataset, so this
// runs again after every reset and every change of columns or dataset.
void DataSetModel::resolveColumns()
{
    m_fields.clear();
    m_titles.clear();
    if (!m_dataset)
        return;
    // With no columns chosen, every field is shown in dataset order under its own name; a dataset
    // with three fields gives m_fields {0, 1, 2}.
    if (m_wanted.isEmpty()) {
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            m_fields.append(i);
            m_titles.append(m_dataset->field(i).name);
        }
        return;
    }
    for (const Column &c : std::as_const(m_wanted)) {
        // A field the dataset does not have (yet: it may be closed) shows as an empty column.
        m_fields.append(m_dataset->fieldIndex(c.field));
        // Column{"Name", ""} gets the title "Name".
        m_titles.append(c.title.isEmpty() ? c.field : c.title);
    }
}

void DataSetModel::aboutToReset()
{
    // A second aboutToReset before resetDone must not begin another reset, because Qt needs each
    // beginResetModel matched by exactly one endResetModel.
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void DataSetModel::resetDone()
{
    // A resetDone with no aboutToReset before it still needs a begin, so that the endResetModel
    // below is paired.
    if (!m_resetting)
        beginResetModel();
    resolveColumns();
    m_rows = m_dataset ? m_dataset->recordCount() : 0;
    m_resetting = false;
    endResetModel();
}

void DataSetModel::rowChanged(int row)
{
    // Changes during a reset, and rows past the count the view was last given, are ignored because
    // their indexes are not valid.
    if (m_resetting || row < 0 || row >= m_rows || m_fields.isEmpty())
        return;
    // Marks the whole row: with four columns, row 2 gives (2,0) to (2,3).
    emit dataChanged(index(row, 0), index(row, int(m_fields.size()) - 1));
}

int DataSetModel::currentRow() const
{
    // recNo counts from 1 and model rows count from 0, so recNo 1 is row 0; a closed dataset gives
    // -1.
    return m_dataset && m_dataset->isOpen() ? m_dataset->recNo() - 1 : -1;
}

void DataSetModel::setCurrentRow(int row)
{
    if (m_dataset && row >= 0 && row < m_rows)
        m_dataset->setRecNo(row + 1);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

// Boolean cells get no text because their check box (CheckStateRole) shows the value. A DateTime
// with a fractional part, such as x.5, shows its time after the date; a whole number shows the
// date alone.
QString DataSetModel::displayText(const QVariant &value, int fieldType)
{
    if (value.isNull())
        return QString();
    switch (FieldType(fieldType)) {
    case FieldType::Boolean:
        return QString();
    case FieldType::DateTime: {
        const core::DateValue d(value.toDouble());
        if (!d.isSet())
            return QString();
        QString text = core::FormatDate(false, d.date());
        if (value.toDouble() != std::trunc(value.toDouble()))
            text += u' ' + d.time().toString(QStringLiteral("hh:mm"));
        return text;
    }
    case FieldType::Float:
        // Fixed two decimals: 3.14159 shows as "3.14".
        return QString::number(value.toDouble(), 'f', 2);
    default:
        return value.toString();
    }
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!m_dataset || !index.isValid() || index.row() >= m_rows || index.column() >= m_fields.size())
        return QVariant();
    const int field = m_fields.at(index.column());
    // A column whose field the dataset lacks has a negative index and shows as an empty cell.
    if (field < 0 || field >= m_dataset->fieldCount())
        return QVariant();
    const db::FieldDef &def = m_dataset->field(field);
    const QVariant value = m_dataset->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(value, int(def.type));
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        if (def.type == FieldType::Boolean)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        switch (def.type) {
        case FieldType::Integer: case FieldType::SmallInt: case FieldType::Byte: case FieldType::Float:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_titles.size() ? QVariant(m_titles.at(section)) : QVariant();
    // The vertical header numbers rows from 1, so section 0 shows 1.
    return section + 1;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || !m_dataset || index.column() >= m_fields.size())
        return f;
    const int field = m_fields.at(index.column());
    // Only fields of kind Data can be edited, and only while the model is editable. Calculated
    // fields and missing fields stay read-only.
    if (m_editable && field >= 0 && field < m_dataset->fieldCount() && m_dataset->field(field).kind == FieldKind::Data) {
        f |= Qt::ItemIsEditable;
        if (m_dataset->field(field).type == FieldType::Boolean)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Going through flags() also ensures that m_dataset is set and that the column is in range for
    // m_fields.at below.
    if (!(flags(index) & Qt::ItemIsEditable) || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    const int field = m_fields.at(index.column());
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    // setValue takes no row, so the record is moved first. As a side effect, the dataset's current
    // row becomes the edited row.
    m_dataset->setRecNo(index.row() + 1);
    m_dataset->setValue(field, v);
    // A failed post is cancelled so the change does not stay pending; returning false leaves the
    // view with the old value.
    if (auto st = m_dataset->post(); !st) {
        m_dataset->cancel();
        emit editFailed(st.error().message);
        return false;
    }
    return true;
}

} // namespace zirmel::ui
