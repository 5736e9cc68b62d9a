// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/dataset.h"

#include <QString>

namespace zirmel::db {

class TOxaADOConnection;

// One table of the database, opened whole: its rows in memory in the order of the current
// index (the table's named orders of the schema, and any added with AddIndex), filtered by a
// filter text and/or callback. Posts and deletes go to the database at once, by key.
class TOxaADOTable : public DataSet
{
    Q_OBJECT
public:
    explicit TOxaADOTable(TOxaADOConnection *connection = nullptr, const QString &tableName = QString());

    void setConnection(TOxaADOConnection *connection);
    TOxaADOConnection *connection() const { return m_connection; }
    QString tableName() const { return m_tableName; }
    // Takes the table's named orders from the schema; the dataset must be closed.
    void setTableName(const QString &name);

    // "FIELD" or "FIELD;COUNTER": a new row's key comes from NextId of the counter, or of
    // "GEN_" + FIELD when no counter is named.
    QString AutoIncFieldInfo;

    // Reads the table again and returns to the current row when it still exists; errors while
    // reading are ignored (the dataset keeps its rows).
    void RefreshKeep();

protected:
    core::Status loadRows(QList<FieldDef> &fields, std::vector<QList<QVariant>> &rows) override;
    core::Status storeRow(detail::RowData *old, QList<QVariant> &values) override;
    core::Status storeDelete(detail::RowData *row) override;
    core::Status initNewRow(DataRow &record) override;
    QString emptyStackMessage() const override;

private:
    TOxaADOConnection *m_connection = nullptr;
    QString m_tableName;
    QList<int> m_keyColumns;
};

} // namespace zirmel::db
