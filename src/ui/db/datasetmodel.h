// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/dataset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

namespace zirmel::ui {

// A table model over a dataset of the club database (a cached dataset or a table): one row per
// row of the dataset's view, in its order and filter, one column per chosen field. The grids of
// the windows show datasets through it; it follows the dataset's changes and writes edits
// through the dataset (edit, set, post).
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(db::DataSet *dataset = nullptr, QObject *parent = nullptr);

    void setDataSet(db::DataSet *dataset);
    db::DataSet *dataSet() const { return m_dataset; }

    // The fields shown, with their column titles (empty title: the field name). No columns set:
    // every field of the dataset.
    struct Column
    {
        QString field;
        QString title;
    };
    void setColumns(const QList<Column> &columns);
    // Whether data fields can be edited in the grid (calculated fields never can).
    void setEditable(bool editable) { m_editable = editable; }

    // The dataset row that is current, as a model row (-1 when none); and moving to one.
    int currentRow() const;
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The text a cell shows for a stored value of a field.
    static QString displayText(const QVariant &value, int fieldType);

signals:
    // A write through setData failed; the message is the dataset's.
    void editFailed(const QString &message);

private:
    void aboutToReset();
    void resetDone();
    void rowChanged(int row);
    void resolveColumns();

    QPointer<db::DataSet> m_dataset;
    QList<Column> m_wanted;
    QList<int> m_fields;        // dataset field index per column
    QList<QString> m_titles;
    int m_rows = 0;
    bool m_resetting = false;
    bool m_editable = false;
};

} // namespace zirmel::ui
