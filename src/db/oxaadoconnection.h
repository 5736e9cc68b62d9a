// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/oxaadodataset.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <unordered_map>

class QSqlError;
struct sqlite3;

namespace zirmel::core {
class TOxaStringList;
}

namespace zirmel::db {

// The one connection to a club database file (SQLite through Qt Sql). Statements are the
// program's own texts; values go in as bound parameters (TOxaParams). Every operation reports
// engine errors as an Error carrying the engine's message.
class TOxaADOConnection
{
public:
    TOxaADOConnection();
    ~TOxaADOConnection();
    TOxaADOConnection(const TOxaADOConnection &) = delete;
    TOxaADOConnection &operator=(const TOxaADOConnection &) = delete;

    // Reading only: nothing can be written through the connection, and a write-protected file
    // opens. Writing: a write-protected file is refused.
    enum class OpenMode { ReadWrite, ReadOnly };

    // Opens an existing database file, closing the one open before. Refused with a message and
    // the file left as it is: a missing file, a file that is not a SQLite database, a
    // write-protected file (when writing), a file that another program keeps locked. Opening
    // changes nothing in the file; EnableWal() switches the journal once the structure is known
    // to be ours.
    core::Status OpenFile(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // Creates a new, empty database file (refused when the path exists) and opens it.
    core::Status CreateFile(const QString &path);
    void Close();
    bool isOpen() const;
    bool isReadOnly() const { return m_readOnly; }
    // The open (or last opened) file.
    QString fileName() const { return m_path; }
    QSqlDatabase database() const;
    // The sqlite3* of the open connection.
    void *handle() const;
    core::Status EnableWal();

    // The DATA of BSGLOBAL row name; empty when there is none.
    core::Result<QString> GetGlobal(const QString &name);
    // An empty value deletes the row.
    core::Status SetGlobal(const QString &name, const QString &value);

    // A new statement on this connection; the caller owns it.
    std::unique_ptr<TOxaADODataset> NewQuery(const QString &sql);
    // "insert into T (A,B) values (:PA,:PB)" for fields "A,B".
    std::unique_ptr<TOxaADODataset> NewInsert(const QString &table, const QString &fields);
    // "update T set A = :PA, B = :PB where COND"; without condition no where part.
    std::unique_ptr<TOxaADODataset> NewUpdate(const QString &table, const QString &fields, const QString &condition);
    static QString insertText(const QString &table, const QString &fields);
    static QString updateText(const QString &table, const QString &fields, const QString &condition);

    // Runs a statement without result; the number of rows changed.
    core::Result<int> ExecSQL(const QString &sql, const TOxaParams &params = {});
    // The named field (the first when name is empty) of the first row; the default when there
    // is no row, no such field or the value is null.
    core::Result<QVariant> SelectValue(const QString &sql, const QString &field = QString(),
                                       const QVariant &defaultValue = QVariant(), const TOxaParams &params = {});
    // The values of the named field (the first when empty) of all rows joined with separator.
    core::Result<QString> SelectList(const QString &sql, const QString &field = QString(),
                                     QChar separator = u',', const TOxaParams &params = {});
    // One line per row: the text field (or the first field), with the id field's value attached
    // when an id field is named.
    core::Status SelectIntoStrings(const QString &sql, core::TOxaStringList &strings, const QString &textField = QString(),
                                   const QString &idField = QString(), const TOxaParams &params = {});
    // All values of the first column as integers (null rows skipped).
    core::Result<QList<int>> SelectIntegers(const QString &sql, const TOxaParams &params = {});

    // The next value of a key counter ("GEN_MEMBERSID"); a missing counter starts at 1. A counter
    // at the largest key (2147483647) is refused rather than wrapped to negative keys.
    core::Result<int> NextId(const QString &counter);
    // Sets a counter to a key value (0 and above).
    core::Status SetCounter(const QString &counter, int value);
    // Raises a counter to value when it is lower; never lowers it.
    core::Status RaiseCounter(const QString &counter, int value);

    // Compacts a database file in place through SQLite's own locking: a program writing to the
    // file at the same time waits for it or is refused, and loses nothing. The file is checked
    // first; a damaged file is not compacted. On failure the file is unchanged.
    static core::Status CompactFile(const QString &path);

    // SQLite's check of the open file: "PRAGMA quick_check", or with full "PRAGMA
    // integrity_check" (also compares indexes with their tables). The problems found, empty when
    // the file is sound.
    core::Result<QStringList> CheckIntegrity(bool full);
    // True when the SQLite driver of Qt Sql is there.
    static bool EngineAvailable();

    // Nested transactions as SAVEPOINTs; Transaction is the usual way to use them. On a
    // connection for writing the outermost one takes the file's write lock at once (waiting for
    // another program that holds it): what it reads cannot change before it writes, where a
    // transaction that began by reading would be refused as locked.
    core::Status beginSavepoint();
    core::Status releaseSavepoint();
    void rollbackSavepoint();
    int savepointDepth() const { return m_savepointDepth; }

    // The columns of a table as the database declares them (cached until a structure change).
    struct Column
    {
        QString name;
        QString declaredType;
        bool primaryKey = false;
    };
    core::Result<QList<Column>> tableColumns(const QString &table);
    bool tableExists(const QString &table);
    // Forget cached statements and table descriptions (after a structure change).
    void resetCaches();

    static core::Error engineError(const QSqlError &error, const QString &sql = QString());
    // The last error of an SQLite handle, in the same form.
    static core::Error engineError(sqlite3 *handle, const QString &sql);

    // Bookkeeping of the statements made on this connection, released when it closes.
    void registerDataset(TOxaADODataset *dataset) { m_datasets.insert(dataset); }
    void unregisterDataset(TOxaADODataset *dataset) { m_datasets.remove(dataset); }

private:
    core::Status openPath(const QString &path, bool mustExist, OpenMode mode);
    core::Status endOuter(bool commit);
    TOxaADODataset &cached(const QString &sql);
    const QString &savepointSql(int kind, int depth);

    QString m_connectionName;
    QString m_path;
    QString m_openKey;              // canonical path while open (see openFiles in the .cpp)
    QSet<TOxaADODataset *> m_datasets;
    std::unordered_map<QString, std::unique_ptr<TOxaADODataset>> m_statementCache;
    QHash<QString, QList<Column>> m_columnCache;
    int m_savepointDepth = 0;
    bool m_immediateOuter = false;   // the outermost savepoint sits in a BEGIN IMMEDIATE
    bool m_readOnly = false;
    QStringList m_savepointTexts[3];
};

// A SAVEPOINT that rolls back unless committed; nests.
class Transaction
{
public:
    explicit Transaction(TOxaADOConnection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // The state of the begin; a transaction that did not begin cannot commit.
    const core::Status &started() const { return m_started; }
    core::Status commit();
    void rollback();

private:
    TOxaADOConnection &m_connection;
    core::Status m_started;
    bool m_active = false;
};

} // namespace zirmel::db
