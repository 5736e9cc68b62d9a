// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/fielddef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace zirmel::db {
class DataSet;
}

namespace zirmel::db::detail {

// One row in memory with its place in the change log.
struct RowData
{
    enum Status : quint8 { Unchanged, Modified, Inserted };

    QList<QVariant> values;     // every field: data fields first, then calculated and lookups
    QList<QVariant> original;   // the data values as stored, kept from the first change on
    Status status = Unchanged;
    quint64 id = 0;             // bookmark

    // The data values as the database holds them (for finding the row by its key).
    const QList<QVariant> &stored() const { return original.isEmpty() ? values : original; }
};

// The rows of a dataset, shared by its clones (CloneWithIndex).
struct RowStore
{
    QList<FieldDef> fields;
    QHash<QString, int> fieldIndex;     // upper-case name -> column
    QHash<QString, int> exactIndex;     // name as declared -> column (no case folding needed)
    int dataFieldCount = 0;
    std::vector<std::unique_ptr<RowData>> rows;     // in load order, new rows where inserted
    std::vector<std::unique_ptr<RowData>> deleted;  // deleted rows that the database still holds
    bool keepsChangeLog = false;
    quint64 nextId = 1;
    quint64 version = 0;
    std::vector<DataSet *> cursors;

    // Lookup hashes by key field list, rebuilt when the rows changed; one number key (the usual
    // case: an id) is hashed as a number.
    mutable QHash<QString, QHash<QString, const RowData *>> lookupCache;
    mutable QHash<QString, QHash<qint64, const RowData *>> numberLookupCache;
    mutable quint64 lookupVersion = ~quint64(0);

    void setFields(QList<FieldDef> defs, int dataFields)
    {
        fields = std::move(defs);
        dataFieldCount = dataFields;
        fieldIndex.clear();
        exactIndex.clear();
        for (int i = 0; i < fields.size(); ++i) {
            fieldIndex.insert(fields.at(i).name.toUpper(), i);
            exactIndex.insert(fields.at(i).name, i);
        }
    }
    RowData *addRow(QList<QVariant> values)
    {
        auto row = std::make_unique<RowData>();
        row->values = std::move(values);
        row->id = nextId++;
        RowData *p = row.get();
        rows.push_back(std::move(row));
        return p;
    }
    qsizetype indexOf(const RowData *row) const
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].get() == row)
                return qsizetype(i);
        return -1;
    }
    bool hasChanges() const
    {
        if (!deleted.empty())
            return true;
        for (const auto &r : rows)
            if (r->status != RowData::Unchanged)
                return true;
        return false;
    }
};

// The key text of values for hashing: equal values give equal texts whatever their Qt type.
inline QString keyText(const QVariant *values, const QList<int> &columns)
{
    QString k;
    for (int c : columns) {
        const QVariant &v = values[c];
        if (v.isNull())
            k += u'\x1e';
        else if (v.typeId() == QMetaType::Double)
            k += QString::number(v.toDouble(), 'g', 17);
        else
            k += v.toString();
        k += u'\x1f';
    }
    return k;
}

} // namespace zirmel::db::detail
