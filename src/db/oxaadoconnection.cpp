// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadoconnection.h"

#include "core/oxacontainers.h"
#include "db/collation.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <limits>


namespace zirmel::db {

using core::Error;

namespace {

// Numbers the connections of this process; each TOxaADOConnection takes the next value for its own
// Qt Sql connection name.
QAtomicInt connectionCounter;

const char sqliteMagic[] = "SQLite format 3";   // followed by a NUL: 16 bytes

// How long a statement waits for another program that holds the file's write lock (a
// reorganisation compacting it, an import) before it is refused as locked.
constexpr int busyTimeoutMs = 10000;

// The database files this process has open, by canonical path. Closing any descriptor of a file
// drops every POSIX lock the process holds on it, SQLite's included, and another program could
// then take the file from under an open connection: a file open here is never opened through a
// second descriptor (it is known to be a database anyway).
QHash<QString, int> &openFiles()
{
    // A function-local static, built on first use. The value counts the connections in this
    // process that hold the file open, and Close erases the entry when the count reaches zero.
    static QHash<QString, int> files;
    return files;
}

// Checks the file's first bytes, so that nothing but a SQLite database is ever opened (and no
// other file is turned into one).
core::Status checkDatabaseFile(const QString &path, bool forWriting)
{
    // The checks run in order: existence, regular file, already open here, readable, SQLite
    // header, and write protection last.
    QFileInfo info(path);
    if (!info.exists())
        return Error(Error::NotFound, QStringLiteral("The database file does not exist: %1").arg(path));
    // A directory or other non-regular path is refused before any attempt to read it.
    if (!info.isFile())
        return Error(Error::BadInput, QStringLiteral("Not a database file: %1").arg(path));
    const Error writeProtected(Error::Failed, QStringLiteral("The database file is write-protected: %1").arg(path));
    // Only decided here: for a file not yet open, the write-protection error comes after the
    // header check, so a non-database file is reported as such even when it is also
    // write-protected.
    const bool refuse = forWriting && !info.isWritable();
    // A file already open in this process is not read through a second descriptor, so its header
    // counts as checked; only write protection is tested.
    if (openFiles().contains(info.canonicalFilePath()))
        return refuse ? core::Status(writeProtected) : core::Status();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Error(Error::Failed, QStringLiteral("The database file cannot be read: %1 (%2)").arg(path, f.errorString()));
    // A file shorter than 16 bytes cannot hold the header and is refused as not a database.
    const QByteArray head = f.read(16);
    if (head.size() < 16 || !head.startsWith(QByteArray::fromRawData(sqliteMagic, sizeof sqliteMagic)))
        return Error(Error::BadInput, QStringLiteral("The file is not a Zirmel database (not a SQLite database file): %1").arg(path));
    if (refuse)
        return writeProtected;
    return {};
}

} // namespace

// fetchAndAddRelaxed returns the value before the increment, so the first connection is named
// "zirmel-db-1" and the second "zirmel-db-2". The name keys this object's entry in Qt's connection
// registry.
TOxaADOConnection::TOxaADOConnection()
    : m_connectionName(QStringLiteral("zirmel-db-%1").arg(connectionCounter.fetchAndAddRelaxed(1) + 1))
{
}

TOxaADOConnection::~TOxaADOConnection()
{
    // Close rolls back open savepoints, detaches the datasets and gives back the file's openFiles
    // count.
    Close();
}

Error TOxaADOConnection::engineError(const QSqlError &error, const QString &sql)
{
    // Prefers the engine's own text; the general Qt text is used only when the driver gave none.
    QString msg = error.databaseText();
    if (msg.isEmpty())
        msg = error.text();
    // Lock messages get a sentence in front; openPath tests for that prefix to leave them
    // unwrapped.
    if (msg.contains(u"database is locked") || msg.contains(u"database table is locked"))
        msg = QStringLiteral("The database is locked by another program (%1).").arg(msg);
    Error e(Error::Failed, msg);
    // The failing statement travels in record, so the caller can show it with the message.
    e.record = sql;
    return e;
}

Error TOxaADOConnection::engineError(sqlite3 *handle, const QString &sql)
{
    // A null handle gives the message "no database".
    QString msg = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : "no database");
    if (msg.contains(u"database is locked") || msg.contains(u"database table is locked"))
        msg = QStringLiteral("The database is locked by another program (%1).").arg(msg);
    Error e(Error::Failed, msg);
    e.record = sql;
    return e;
}

QSqlDatabase TOxaADOConnection::database() const
{
    // false: looks up the registered connection without trying to open it.
    return QSqlDatabase::database(m_connectionName, false);
}

bool TOxaADOConnection::isOpen() const
{
    // contains is tested first, so no connection is looked up after Close removed the name.
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

void *TOxaADOConnection::handle() const
{
    if (!isOpen())
        return nullptr;
    // The driver hands its handle over as a QVariant. Its type name must be "sqlite3*" before the
    // pointer is read out of it; any other driver or an invalid value gives nullptr.
    const QVariant h = database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(h.constData());
    return nullptr;
}

core::Status TOxaADOConnection::OpenFile(const QString &path, OpenMode mode)
{
    // true: the file must exist and pass checkDatabaseFile.
    return openPath(path, true, mode);
}

core::Status TOxaADOConnection::CreateFile(const QString &path)
{
    // Tested here because openPath with mustExist false skips checkDatabaseFile, and SQLite would
    // otherwise open an existing file of any kind.
    if (QFileInfo::exists(path))
        return Error(Error::BadInput, QStringLiteral("The file exists already: %1").arg(path));
    return openPath(path, false, OpenMode::ReadWrite);
}

core::Status TOxaADOConnection::openPath(const QString &path, bool mustExist, OpenMode mode)
{
    // Closing first releases the previous file's openFiles count and removes the old registration,
    // so the name is registered afresh below.
    Close();
    const bool readOnly = mode == OpenMode::ReadOnly;
    if (mustExist) {
        // forWriting is !readOnly, so write protection is refused only for ReadWrite.
        if (auto st = checkDatabaseFile(path, !readOnly); !st)
            return st;
    }
    // Set before opening, so fileName() names the path even when the open fails.
    m_path = path;
    m_readOnly = readOnly;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        // With busyTimeoutMs at 10000 this reads "QSQLITE_BUSY_TIMEOUT=10000"; ReadOnly appends
        // ";QSQLITE_OPEN_READONLY".
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open()) {
            Error e = engineError(db.lastError());
            e.message = QStringLiteral("The database cannot be opened: %1 (%2)").arg(path, e.message);
            // This copy is dropped before removeDatabase, as Qt requires: no QSqlDatabase may
            // still refer to a connection when it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            return e;
        }
    }
    // Taken after the open, when the file exists even for CreateFile. The count lets one
    // connection close without removing the entry another connection on the same file still needs.
    m_openKey = QFileInfo(path).canonicalFilePath();
    ++openFiles()[m_openKey];
    auto *h = static_cast<sqlite3 *>(handle());
    // On failure, Close also gives back the openFiles count taken just above.
    if (!h || !registerNameCollation(h)) {
        Close();
        return Error(Error::Failed, QStringLiteral("The database engine refused the name collation."));
    }
    // sqlite3_db_readonly returns 1 when SQLite opened the main database read-only despite the
    // write mode; this is tested only for existing files opened for writing.
    if (mustExist && !readOnly && sqlite3_db_readonly(h, "main") == 1) {
        Close();
        return Error(Error::Failed, QStringLiteral("The database file is write-protected: %1").arg(path));
    }
    // Reading the catalogue proves that the file is a readable database and not locked; none of
    // these statements writes to the file.
    // A page cache of 32 MiB keeps the result indexes of a large club in memory.
    for (const char *pragma : {"PRAGMA foreign_keys = OFF", "PRAGMA synchronous = NORMAL", "PRAGMA cache_size = -32768",
                               "select count(*) from sqlite_master"}) {
        // A fresh query per statement, finished after each, so no statement stays active on the
        // connection.
        QSqlQuery q(database());
        if (!q.exec(QString::fromLatin1(pragma))) {
            Error e = engineError(q.lastError());
            // The query is dropped before Close, so it no longer refers to the connection being
            // removed.
            q = QSqlQuery();
            Close();
            // Lock errors keep the message engineError gave them; all others are wrapped with the
            // path.
            if (!e.message.startsWith(u"The database is locked"))
                e.message = QStringLiteral("The file cannot be read as a database: %1 (%2)").arg(path, e.message);
            return e;
        }
        q.finish();
    }
    return {};
}

core::Status TOxaADOConnection::EnableWal()
{
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return engineError(q.lastError(), q.lastQuery());
    return {};
}

void TOxaADOConnection::Close()
{
    // Each rollbackSavepoint lowers the depth by one and ends the outer BEGIN IMMEDIATE at zero,
    // so the loop leaves no transaction open.
    while (m_savepointDepth > 0)
        rollbackSavepoint();
    // std::as_const keeps the range loop from detaching the implicitly shared QSet.
    for (TOxaADODataset *d : std::as_const(m_datasets))
        d->detach();
    // The cached statements are destroyed while the connection still exists.
    m_statementCache.clear();
    m_columnCache.clear();
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    // Only a connection that counted itself in openFiles gives its count back. Erasing at zero
    // lets a later open check the file's header again.
    if (!m_openKey.isEmpty()) {
        auto it = openFiles().find(m_openKey);
        if (it != openFiles().end() && --it.value() <= 0)
            openFiles().erase(it);
        m_openKey.clear();
    }
}

void TOxaADOConnection::resetCaches()
{
    m_statementCache.clear();
    m_columnCache.clear();
}

TOxaADODataset &TOxaADOConnection::cached(const QString &sql)
{
    // Statements are cached by their exact text, so repeated SQL reuses one dataset.
    auto it = m_statementCache.find(sql);
    if (it != m_statementCache.end())
        return *it->second;
    // A handful of statements run again and again (counters, globals); the rest come once.
    if (m_statementCache.size() >= 128)
        m_statementCache.clear();
    // After the clear above, references returned by earlier calls last only until the cache is
    // next cleared.
    auto [pos, inserted] = m_statementCache.emplace(sql, std::make_unique<TOxaADODataset>(*this, sql));
    return *pos->second;
}

std::unique_ptr<TOxaADODataset> TOxaADOConnection::NewQuery(const QString &sql)
{
    return std::make_unique<TOxaADODataset>(*this, sql);
}

QString TOxaADOConnection::insertText(const QString &table, const QString &fields)
{
    // Names are split on commas as given. For table BSGLOBAL and fields "DATA,NAME" the text is
    // "insert into BSGLOBAL (DATA,NAME) values (:PDATA,:PNAME)", the form SetGlobal uses.
    const QStringList names = fields.split(u',');
    QStringList params;
    params.reserve(names.size());
    for (const QString &f : names)
        params << u":P" + f;
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, fields, params.join(u','));
}

QString TOxaADOConnection::updateText(const QString &table, const QString &fields, const QString &condition)
{
    const QStringList names = fields.split(u',');
    QStringList sets;
    sets.reserve(names.size());
    for (const QString &f : names)
        sets << f + QStringLiteral(" = :P") + f;
    // The set part ends in a space, so a where part can follow. For BSGLOBAL, "DATA" and "NAME =
    // :PNAME" this gives "update BSGLOBAL set DATA = :PDATA where NAME = :PNAME".
    QString sql = QStringLiteral("update %1 set %2 ").arg(table, sets.join(QStringLiteral(", ")));
    if (!condition.isEmpty())
        sql += QStringLiteral("where ") + condition;
    return sql;
}

std::unique_ptr<TOxaADODataset> TOxaADOConnection::NewInsert(const QString &table, const QString &fields)
{
    return NewQuery(insertText(table, fields));
}

std::unique_ptr<TOxaADODataset> TOxaADOConnection::NewUpdate(const QString &table, const QString &fields,
                                                              const QString &condition)
{
    return NewQuery(updateText(table, fields, condition));
}

core::Result<int> TOxaADOConnection::ExecSQL(const QString &sql, const TOxaParams &params)
{
    // The cached dataset is shared by every call with the same text, so the params are set anew
    // before each run.
    TOxaADODataset &q = cached(sql);
    q.setParams(params);
    return q.execSQL();
}

core::Result<QVariant> TOxaADOConnection::SelectValue(const QString &sql, const QString &field,
                                                      const QVariant &defaultValue, const TOxaParams &params)
{
    TOxaADODataset &q = cached(sql);
    q.setParams(params);
    if (auto st = q.open(); !st)
        return st.error();
    // The result keeps the default unless the first row has a non-null value in a field inside
    // 0..fieldCount-1. An unknown field name or a missing row keeps the default.
    QVariant result = defaultValue;
    if (!q.eof()) {
        const int i = field.isEmpty() ? 0 : q.fieldIndex(field);
        if (i >= 0 && i < q.fieldCount() && !q.value(i).isNull())
            result = q.value(i);
    }
    // Closing readies the cached statement for its next use.
    q.close();
    return result;
}

core::Result<QString> TOxaADOConnection::SelectList(const QString &sql, const QString &field, QChar separator,
                                                    const TOxaParams &params)
{
    TOxaADODataset &q = cached(sql);
    q.setParams(params);
    if (auto st = q.open(); !st)
        return st.error();
    const int i = field.isEmpty() ? 0 : q.fieldIndex(field);
    QString out;
    // No separator comes before the first value: rows "a", "b", "c" with ',' give "a,b,c", and no
    // rows give an empty string.
    bool first = true;
    for (; !q.eof(); q.next()) {
        if (!first)
            out += separator;
        first = false;
        out += q.value(i).toString();
    }
    q.close();
    return out;
}

core::Status TOxaADOConnection::SelectIntoStrings(const QString &sql, core::TOxaStringList &strings,
                                                  const QString &textField, const QString &idField,
                                                  const TOxaParams &params)
{
    TOxaADODataset &q = cached(sql);
    q.setParams(params);
    if (auto st = q.open(); !st)
        return st;
    const int ti = textField.isEmpty() ? 0 : q.fieldIndex(textField);
    // Without an id field ii is -1, and every entry is added with the number 0.
    const int ii = idField.isEmpty() ? -1 : q.fieldIndex(idField);
    for (; !q.eof(); q.next())
        strings.addWithNumber(q.value(ti).toString(), ii >= 0 ? q.value(ii).toInt() : 0);
    q.close();
    return {};
}

core::Result<QList<int>> TOxaADOConnection::SelectIntegers(const QString &sql, const TOxaParams &params)
{
    TOxaADODataset &q = cached(sql);
    q.setParams(params);
    if (auto st = q.open(); !st)
        return st.error();
    QList<int> out;
    // Null values are skipped, so the list can be shorter than the row count.
    for (; !q.eof(); q.next())
        if (!q.value(0).isNull())
            out.append(q.value(0).toInt());
    q.close();
    return out;
}

core::Result<QString> TOxaADOConnection::GetGlobal(const QString &name)
{
    // A missing row and a null DATA both yield the default QString(), read as an empty string.
    auto v = SelectValue(QStringLiteral("select DATA from BSGLOBAL where NAME = :PNAME"), QStringLiteral("DATA"),
                         QString(), {{QStringLiteral("PNAME"), name}});
    if (!v)
        return v.error();
    return v->toString();
}

core::Status TOxaADOConnection::SetGlobal(const QString &name, const QString &value)
{
    // An empty value deletes the row instead of storing "", so GetGlobal's empty result covers
    // both cases.
    if (value.isEmpty()) {
        auto r = ExecSQL(QStringLiteral("delete from BSGLOBAL where NAME = :PNAME"), {{QStringLiteral("PNAME"), name}});
        return r ? core::Status() : core::Status(r.error());
    }
    const TOxaParams params{{QStringLiteral("PNAME"), name}, {QStringLiteral("PDATA"), value}};
    // Update first. When no row changed (*r == 0) the name is new and is inserted with the same
    // params.
    auto r = ExecSQL(updateText(QStringLiteral("BSGLOBAL"), QStringLiteral("DATA"), QStringLiteral("NAME = :PNAME")), params);
    if (!r)
        return r.error();
    if (*r == 0) {
        auto ins = ExecSQL(insertText(QStringLiteral("BSGLOBAL"), QStringLiteral("DATA,NAME")), params);
        if (!ins)
            return ins.error();
    }
    return {};
}

core::Result<int> TOxaADOConnection::NextId(const QString &counter)
{
    // Read and write happen inside one savepoint. On the outer level of a writing connection,
    // BEGIN IMMEDIATE holds the write lock between the select and the update. Any early return
    // lets tx's destructor roll back.
    Transaction tx(*this);
    if (!tx.started())
        return tx.started().error();
    const TOxaParams p{{QStringLiteral("PNAME"), counter}};
    auto last = SelectValue(QStringLiteral("select LASTUID from UIDTABLE where NAME = :PNAME"), QString(), QVariant(), p);
    if (!last)
        return last.error();
    // A missing counter gets a row with LASTUID 1, and 1 is returned.
    qint64 next = 1;
    if (last->isValid()) {
        // A negative stored value counts as 0, so the next key is 1; a counter at 41 gives 42.
        next = std::max<qint64>(last->toLongLong(), 0) + 1;
        // With LASTUID at 2147483647, next is 2147483648 in the qint64, and the call is refused
        // before anything is written.
        if (next > std::numeric_limits<int>::max())
            return Error(Error::Failed, QStringLiteral("The key counter %1 has reached the largest key; no new key can be given.")
                                            .arg(counter));
        auto changed = ExecSQL(QStringLiteral("update UIDTABLE set LASTUID = :PVALUE where NAME = :PNAME"),
                               {{QStringLiteral("PNAME"), counter}, {QStringLiteral("PVALUE"), next}});
        if (!changed)
            return changed.error();
    } else {
        auto ins = ExecSQL(QStringLiteral("insert into UIDTABLE (NAME, LASTUID) values (:PNAME, 1)"), p);
        if (!ins)
            return ins.error();
    }
    if (auto st = tx.commit(); !st)
        return st.error();
    return int(next);
}

core::Status TOxaADOConnection::SetCounter(const QString &counter, int value)
{
    // Refused before any transaction begins.
    if (value < 0)
        return Error(Error::Failed, QStringLiteral("A key counter cannot be set below 0 (%1: %2).").arg(counter).arg(value));
    Transaction tx(*this);
    if (!tx.started())
        return tx.started();
    const TOxaParams p{{QStringLiteral("PNAME"), counter}, {QStringLiteral("PVALUE"), value}};
    auto changed = ExecSQL(QStringLiteral("update UIDTABLE set LASTUID = :PVALUE where NAME = :PNAME"), p);
    if (!changed)
        return changed.error();
    // No row changed means the counter has no row yet, so it is inserted.
    if (*changed == 0) {
        auto ins = ExecSQL(QStringLiteral("insert into UIDTABLE (LASTUID, NAME) values (:PVALUE, :PNAME)"), p);
        if (!ins)
            return ins.error();
    }
    // On a failed commit, commit itself rolls the level back.
    return tx.commit();
}

core::Status TOxaADOConnection::RaiseCounter(const QString &counter, int value)
{
    auto last = SelectValue(QStringLiteral("select LASTUID from UIDTABLE where NAME = :PNAME"), QString(), QVariant(),
                            {{QStringLiteral("PNAME"), counter}});
    if (!last)
        return last.error();
    // A missing counter always goes on to SetCounter, which refuses a negative value.
    if (last->isValid() && last->toLongLong() >= value)
        return {};
    return SetCounter(counter, value);
}

const QString &TOxaADOConnection::savepointSql(int kind, int depth)
{
    // The texts of the first levels are made once: counters take a savepoint per key.
    static const char *const forms[3] = {"SAVEPOINT zsp%1", "RELEASE SAVEPOINT zsp%1", "ROLLBACK TO SAVEPOINT zsp%1"};
    // kind indexes forms: 0 begin, 1 release, 2 rollback-to. The list grows up to depth, so each
    // text is built once. With an empty list and depth 1, it appends "SAVEPOINT zsp0" and
    // "SAVEPOINT zsp1" and returns the latter.
    QStringList &texts = m_savepointTexts[kind];
    while (texts.size() <= depth)
        texts.append(QString::fromLatin1(forms[kind]).arg(texts.size()));
    return texts.at(depth);
}

core::Status TOxaADOConnection::beginSavepoint()
{
    // Read-only connections and inner levels skip BEGIN IMMEDIATE; there, the SAVEPOINT statement
    // itself opens or nests the transaction.
    const bool outer = !m_readOnly && m_savepointDepth == 0;
    if (outer) {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return engineError(q.lastError(), q.lastQuery());
    }
    // The new level is named depth+1, so the first savepoint is zsp1.
    auto r = cached(savepointSql(0, m_savepointDepth + 1)).execSQL();
    if (!r) {
        // When the savepoint fails after BEGIN IMMEDIATE, that transaction is rolled back, so no
        // write lock remains.
        if (outer)
            (void)endOuter(false);
        return r.error();
    }
    // Stays true through inner levels until the outer level ends.
    m_immediateOuter = m_immediateOuter || outer;
    ++m_savepointDepth;
    return {};
}

core::Status TOxaADOConnection::endOuter(bool commit)
{
    // Cleared first, so the flag is off even when COMMIT fails.
    m_immediateOuter = false;
    QSqlQuery q(database());
    if (q.exec(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
        return {};
    Error e = engineError(q.lastError(), q.lastQuery());
    // A failed COMMIT is followed by ROLLBACK so no transaction stays open; the commit error is
    // returned.
    if (commit)
        (void)QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
    return e;
}

core::Status TOxaADOConnection::releaseSavepoint()
{
    if (m_savepointDepth <= 0)
        return Error(Error::Assertion, QStringLiteral("Kein offener Savepoint!"));
    // At depth 3 this runs "RELEASE SAVEPOINT zsp3". On failure the depth stays, so the caller can
    // still roll the level back.
    auto r = cached(savepointSql(1, m_savepointDepth)).execSQL();
    if (!r)
        return r.error();
    --m_savepointDepth;
    // Releasing the last level commits the BEGIN IMMEDIATE.
    if (m_savepointDepth == 0 && m_immediateOuter)
        return endOuter(true);
    return {};
}

void TOxaADOConnection::rollbackSavepoint()
{
    // A rollback with no savepoint open does nothing.
    if (m_savepointDepth <= 0)
        return;
    // ROLLBACK TO undoes the level's changes but keeps the savepoint, and the RELEASE after it
    // removes it, so the names stay in step with the depth. On a closed connection only the
    // counters are lowered.
    if (isOpen()) {
        (void)cached(savepointSql(2, m_savepointDepth)).execSQL();
        (void)cached(savepointSql(1, m_savepointDepth)).execSQL();
    }
    --m_savepointDepth;
    if (m_savepointDepth == 0 && m_immediateOuter && isOpen())
        (void)endOuter(false);
    // Clears the flag once the depth reaches zero, also on a closed connection where endOuter was
    // skipped.
    m_immediateOuter = m_immediateOuter && m_savepointDepth > 0;
    // A rollback may undo structure changes.
    m_columnCache.clear();
}

core::Result<QList<TOxaADOConnection::Column>> TOxaADOConnection::tableColumns(const QString &table)
{
    // Upper-cased, so "members" and "MEMBERS" share one cache entry.
    const QString key = table.toUpper();
    if (auto it = m_columnCache.constFind(key); it != m_columnCache.constEnd())
        return it.value();
    // PRAGMA table_info takes no parameter for the table; the name must be a plain identifier.
    for (QChar c : table)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return Error(Error::BadInput, QStringLiteral("Invalid table name: %1").arg(table));
    QSqlQuery q(database());
    // In table_info's result, column 1 is the name, column 2 the declared type and column 5 the
    // key position, which is above 0 only for key columns.
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return engineError(q.lastError(), q.lastQuery());
    QList<Column> cols;
    while (q.next())
        cols.append(Column{q.value(1).toString(), q.value(2).toString(), q.value(5).toInt() > 0});
    q.finish();
    // An empty result, as for a table that does not exist, is not cached, so a table created later
    // is found.
    if (!cols.isEmpty())
        m_columnCache.insert(key, cols);
    return cols;
}

bool TOxaADOConnection::tableExists(const QString &table)
{
    // Compared upper-cased, ignoring case like tableColumns. An engine error reads as false.
    auto v = SelectValue(QStringLiteral("select count(*) from sqlite_master where type = 'table' and upper(name) = upper(:PNAME)"),
                         QString(), 0, {{QStringLiteral("PNAME"), table}});
    return v && v->toInt() > 0;
}

core::Status TOxaADOConnection::CompactFile(const QString &path)
{
    // VACUUM rewrites the file inside one write transaction of its own: another program's
    // writer waits for the lock (or is refused as locked), readers keep their snapshot, and a
    // failure leaves the file as it was. Copying the file and renaming the copy over it would
    // drop whatever another connection committed in between.
    TOxaADOConnection c;
    // A connection of its own, opened for writing; its destructor closes it on every return.
    if (auto st = c.OpenFile(path); !st)
        return st;
    // The quick check runs first. Any line other than "ok" counts as damage, and the first such
    // line goes into the message.
    auto problems = c.CheckIntegrity(false);
    if (!problems)
        return problems.error();
    if (!problems->isEmpty())
        return Error(Error::Failed, QStringLiteral("The database file is damaged and was not compacted: %1")
                                        .arg(problems->first()));
    if (auto r = c.ExecSQL(QStringLiteral("VACUUM")); !r)
        return r.error();
    // Moves the rewritten pages from the journal into the file, so that it shrinks now.
    QSqlQuery q(c.database());
    (void)q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // The checkpoint's result is not checked; the VACUUM has already succeeded.
    return {};
}

core::Result<QStringList> TOxaADOConnection::CheckIntegrity(bool full)
{
    QSqlQuery q(database());
    // A sound file gives the single row "ok", which is filtered out, leaving an empty list.
    if (!q.exec(full ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check")))
        return engineError(q.lastError(), q.lastQuery());
    QStringList problems;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != u"ok")
            problems << line;
    }
    return problems;
}

bool TOxaADOConnection::EngineAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

Transaction::Transaction(TOxaADOConnection &connection)
    : m_connection(connection)
{
    // The begin's status is kept for started(). Only a successful begin makes the transaction
    // active, so commit after a failed begin returns Assertion.
    m_started = m_connection.beginSavepoint();
    m_active = m_started.ok();
}

Transaction::~Transaction()
{
    // A transaction neither committed nor rolled back is rolled back on scope exit; after commit
    // this does nothing.
    rollback();
}

core::Status Transaction::commit()
{
    if (!m_active)
        return Error(Error::Assertion, QStringLiteral("Transaktion nicht aktiv!"));
    // Made inactive before the release, so the destructor never rolls back a second time.
    m_active = false;
    auto st = m_connection.releaseSavepoint();
    // A failed release leaves the level open; it is rolled back here so the depth matches again.
    if (!st)
        m_connection.rollbackSavepoint();
    return st;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Inactive first, so a repeated rollback or the destructor does nothing.
    m_active = false;
    m_connection.rollbackSavepoint();
}

} // namespace zirmel::db
