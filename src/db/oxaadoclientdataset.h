// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "db/dataset.h"

#include <QString>

#include <memory>

class QIODevice;

namespace zirmel::db {

class TOxaADOConnection;
class TOxaADODataset;

// The rows of a parameterised query, copied into memory, edited there and written back by key
// with ApplyUpdates. The inner query is rebuilt whenever the SQL, the key fields or the
// connection change; rows already loaded stay until the dataset is closed and opened again.
class TOxaADOClientDataSet : public DataSet
{
    Q_OBJECT
public:
    explicit TOxaADOClientDataSet(TOxaADOConnection *connection = nullptr, const QString &selectSql = QString(),
                                  const QString &primaryKeyFields = QString());
    ~TOxaADOClientDataSet() override;

    QString SelectSQL() const { return m_selectSql; }
    void setSelectSQL(const QString &sql);
    // Comma-separated key fields; ApplyUpdates finds rows by them alone.
    QString PrimaryKeyFields() const { return m_keyFields; }
    void setPrimaryKeyFields(const QString &fields);
    TOxaADOConnection *connection() const { return m_connection; }
    void setConnection(TOxaADOConnection *connection);
    // The table ApplyUpdates writes to: the first table after "from" in SelectSQL unless set.
    QString updateTable() const;
    void setUpdateTable(const QString &table) { m_updateTable = table; }

    // The inner query's parameters (":PID" and others), set before opening; false for an
    // unknown name or when there is no inner query.
    bool setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    TOxaADODataset *innerQuery() const { return m_inner.get(); }

    // Opens with a running row count on progress (G/99 every 10 rows), cleared at the end.
    core::Status openWithProgress(core::Progress &progress);

    // Writes the change log in one transaction, each change found by the key fields only.
    // A failing row calls OnUpdateError, rolls everything back and keeps the log.
    core::Status ApplyUpdates(int maxErrors = 0);
    // The two halves of ApplyUpdates, for a caller whose own transaction may still roll back
    // after the write: WriteUpdates keeps the log, MergeChangeLog (after that caller's commit)
    // marks the rows as written.
    core::Status WriteUpdates();
    void MergeChangeLog();
    std::function<void(const core::Error &)> OnUpdateError;
    bool hasPendingChanges() const;
    int changeCount() const;
    // Drops the change log and brings the rows back as they were loaded.
    void cancelUpdates();

    // A second cursor on the same rows with its own order; the caller owns it.
    std::unique_ptr<TOxaADOClientDataSet> CloneWithIndex(const QString &indexName);
    // An empty, open dataset with the data fields (name, type, size) of source; no connection.
    static std::unique_ptr<TOxaADOClientDataSet> createEmptyCopy(const DataSet &source);

    // The rows in a table file (see tablefile.h): field names and types, all data values.
    core::Status saveToFile(const QString &path) const;
    // Opens on rows saved with saveToFile, bypassing the inner query. They count as unchanged.
    core::Status loadFromFile(const QString &path);
    // The same from a device; name says where the rows come from in messages.
    core::Status loadFrom(QIODevice &device, const QString &name);

protected:
    core::Status loadRows(QList<FieldDef> &fields, std::vector<QList<QVariant>> &rows) override;
    core::Status storeRow(detail::RowData *old, QList<QVariant> &values) override;
    core::Status storeDelete(detail::RowData *row) override;
    QString emptyStackMessage() const override;
    void afterClose() override;
    bool keepsChangeLog() const override { return true; }

private:
    void rebuildInner();
    core::Status openRows(QList<FieldDef> fields, std::vector<QList<QVariant>> rows);

    TOxaADOConnection *m_connection = nullptr;
    QString m_selectSql;
    QString m_keyFields;
    QString m_updateTable;
    std::unique_ptr<TOxaADODataset> m_inner;
    core::Progress *m_progress = nullptr;
};

} // namespace zirmel::db
