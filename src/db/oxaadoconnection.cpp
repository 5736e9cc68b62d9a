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

#include <cstdio>

#include <unistd.h>

namespace zirmel::db {

using core::Error;

namespace {

QAtomicInt connectionCounter;

const char sqliteMagic[] = "SQLite format 3";   // followed by a NUL: 16 bytes

// Checks the file's first bytes, so that nothing but a SQLite database is ever opened (and no
// other file is turned into one).
core::Status checkDatabaseFile(const QString &path)
{
    QFileInfo info(path);
    if (!info.exists())
        return Error(Error::NotFound, QStringLiteral("The database file does not exist: %1").arg(path));
    if (!info.isFile())
        return Error(Error::BadInput, QStringLiteral("Not a database file: %1").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Error(Error::Failed, QStringLiteral("The database file cannot be read: %1 (%2)").arg(path, f.errorString()));
    const QByteArray head = f.read(16);
    if (head.size() < 16 || !head.startsWith(QByteArray::fromRawData(sqliteMagic, sizeof sqliteMagic)))
        return Error(Error::BadInput, QStringLiteral("The file is not a Zirmel database (not a SQLite database file): %1").arg(path));
    if (!info.isWritable())
        return Error(Error::Failed, QStringLiteral("The database file is write-protected: %1").arg(path));
    return {};
}

} // namespace

TOxaADOConnection::TOxaADOConnection()
    : m_connectionName(QStringLiteral("zirmel-db-%1").arg(connectionCounter.fetchAndAddRelaxed(1) + 1))
{
}

TOxaADOConnection::~TOxaADOConnection()
{
    Close();
}

Error TOxaADOConnection::engineError(const QSqlError &error, const QString &sql)
{
    QString msg = error.databaseText();
    if (msg.isEmpty())
        msg = error.text();
    if (msg.contains(u"database is locked") || msg.contains(u"database table is locked"))
        msg = QStringLiteral("The database is locked by another program (%1).").arg(msg);
    Error e(Error::Failed, msg);
    e.record = sql;
    return e;
}

QSqlDatabase TOxaADOConnection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool TOxaADOConnection::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

void *TOxaADOConnection::handle() const
{
    if (!isOpen())
        return nullptr;
    const QVariant h = database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(h.constData());
    return nullptr;
}

core::Status TOxaADOConnection::OpenFile(const QString &path)
{
    return openPath(path, true);
}

core::Status TOxaADOConnection::CreateFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return Error(Error::BadInput, QStringLiteral("The file exists already: %1").arg(path));
    return openPath(path, false);
}

core::Status TOxaADOConnection::openPath(const QString &path, bool mustExist)
{
    Close();
    if (mustExist) {
        if (auto st = checkDatabaseFile(path); !st)
            return st;
    }
    m_path = path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
        if (!db.open()) {
            Error e = engineError(db.lastError());
            e.message = QStringLiteral("The database cannot be opened: %1 (%2)").arg(path, e.message);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            return e;
        }
    }
    auto *h = static_cast<sqlite3 *>(handle());
    if (!h || !registerNameCollation(h)) {
        Close();
        return Error(Error::Failed, QStringLiteral("The database engine refused the name collation."));
    }
    if (mustExist && sqlite3_db_readonly(h, "main") == 1) {
        Close();
        return Error(Error::Failed, QStringLiteral("The database file is write-protected: %1").arg(path));
    }
    // Reading the catalogue proves that the file is a readable database and not locked; none of
    // these statements writes to the file.
    // A page cache of 32 MiB keeps the result indexes of a large club in memory.
    for (const char *pragma : {"PRAGMA foreign_keys = OFF", "PRAGMA synchronous = NORMAL", "PRAGMA cache_size = -32768",
                               "select count(*) from sqlite_master"}) {
        QSqlQuery q(database());
        if (!q.exec(QString::fromLatin1(pragma))) {
            Error e = engineError(q.lastError());
            q = QSqlQuery();
            Close();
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
    while (m_savepointDepth > 0)
        rollbackSavepoint();
    for (TOxaADODataset *d : std::as_const(m_datasets))
        d->detach();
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
}

void TOxaADOConnection::resetCaches()
{
    m_statementCache.clear();
    m_columnCache.clear();
}

TOxaADODataset &TOxaADOConnection::cached(const QString &sql)
{
    auto it = m_statementCache.find(sql);
    if (it != m_statementCache.end())
        return *it->second;
    // A handful of statements run again and again (counters, globals); the rest come once.
    if (m_statementCache.size() >= 128)
        m_statementCache.clear();
    auto [pos, inserted] = m_statementCache.emplace(sql, std::make_unique<TOxaADODataset>(*this, sql));
    return *pos->second;
}

std::unique_ptr<TOxaADODataset> TOxaADOConnection::NewQuery(const QString &sql)
{
    return std::make_unique<TOxaADODataset>(*this, sql);
}

QString TOxaADOConnection::insertText(const QString &table, const QString &fields)
{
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
    QVariant result = defaultValue;
    if (!q.eof()) {
        const int i = field.isEmpty() ? 0 : q.fieldIndex(field);
        if (i >= 0 && i < q.fieldCount() && !q.value(i).isNull())
            result = q.value(i);
    }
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
    for (; !q.eof(); q.next())
        if (!q.value(0).isNull())
            out.append(q.value(0).toInt());
    q.close();
    return out;
}

core::Result<QString> TOxaADOConnection::GetGlobal(const QString &name)
{
    auto v = SelectValue(QStringLiteral("select DATA from BSGLOBAL where NAME = :PNAME"), QStringLiteral("DATA"),
                         QString(), {{QStringLiteral("PNAME"), name}});
    if (!v)
        return v.error();
    return v->toString();
}

core::Status TOxaADOConnection::SetGlobal(const QString &name, const QString &value)
{
    if (value.isEmpty()) {
        auto r = ExecSQL(QStringLiteral("delete from BSGLOBAL where NAME = :PNAME"), {{QStringLiteral("PNAME"), name}});
        return r ? core::Status() : core::Status(r.error());
    }
    const TOxaParams params{{QStringLiteral("PNAME"), name}, {QStringLiteral("PDATA"), value}};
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
    TOxaTransaction tx(*this);
    if (!tx.started())
        return tx.started().error();
    const TOxaParams p{{QStringLiteral("PNAME"), counter}};
    auto changed = ExecSQL(QStringLiteral("update UIDTABLE set LASTUID = LASTUID + 1 where NAME = :PNAME"), p);
    if (!changed)
        return changed.error();
    if (*changed == 0) {
        auto ins = ExecSQL(QStringLiteral("insert into UIDTABLE (NAME, LASTUID) values (:PNAME, 1)"), p);
        if (!ins)
            return ins.error();
    }
    auto v = SelectValue(QStringLiteral("select LASTUID from UIDTABLE where NAME = :PNAME"), QString(), QVariant(), p);
    if (!v)
        return v.error();
    if (auto st = tx.commit(); !st)
        return st.error();
    return v->toInt();
}

core::Status TOxaADOConnection::SetCounter(const QString &counter, int value)
{
    TOxaTransaction tx(*this);
    if (!tx.started())
        return tx.started();
    const TOxaParams p{{QStringLiteral("PNAME"), counter}, {QStringLiteral("PVALUE"), value}};
    auto changed = ExecSQL(QStringLiteral("update UIDTABLE set LASTUID = :PVALUE where NAME = :PNAME"), p);
    if (!changed)
        return changed.error();
    if (*changed == 0) {
        auto ins = ExecSQL(QStringLiteral("insert into UIDTABLE (LASTUID, NAME) values (:PVALUE, :PNAME)"), p);
        if (!ins)
            return ins.error();
    }
    return tx.commit();
}

core::Status TOxaADOConnection::beginSavepoint()
{
    auto r = cached(QStringLiteral("SAVEPOINT zsp%1").arg(m_savepointDepth + 1)).execSQL();
    if (!r)
        return r.error();
    ++m_savepointDepth;
    return {};
}

core::Status TOxaADOConnection::releaseSavepoint()
{
    if (m_savepointDepth <= 0)
        return Error(Error::Assertion, QStringLiteral("Kein offener Savepoint!"));
    auto r = cached(QStringLiteral("RELEASE SAVEPOINT zsp%1").arg(m_savepointDepth)).execSQL();
    if (!r)
        return r.error();
    --m_savepointDepth;
    return {};
}

void TOxaADOConnection::rollbackSavepoint()
{
    if (m_savepointDepth <= 0)
        return;
    if (isOpen()) {
        (void)cached(QStringLiteral("ROLLBACK TO SAVEPOINT zsp%1").arg(m_savepointDepth)).execSQL();
        (void)cached(QStringLiteral("RELEASE SAVEPOINT zsp%1").arg(m_savepointDepth)).execSQL();
    }
    --m_savepointDepth;
    // A rollback may undo structure changes.
    m_columnCache.clear();
}

core::Result<QList<TOxaADOConnection::Column>> TOxaADOConnection::tableColumns(const QString &table)
{
    const QString key = table.toUpper();
    if (auto it = m_columnCache.constFind(key); it != m_columnCache.constEnd())
        return it.value();
    // PRAGMA table_info takes no parameter for the table; the name must be a plain identifier.
    for (QChar c : table)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return Error(Error::BadInput, QStringLiteral("Invalid table name: %1").arg(table));
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return engineError(q.lastError(), q.lastQuery());
    QList<Column> cols;
    while (q.next())
        cols.append(Column{q.value(1).toString(), q.value(2).toString(), q.value(5).toInt() > 0});
    q.finish();
    if (!cols.isEmpty())
        m_columnCache.insert(key, cols);
    return cols;
}

bool TOxaADOConnection::tableExists(const QString &table)
{
    auto v = SelectValue(QStringLiteral("select count(*) from sqlite_master where type = 'table' and upper(name) = upper(:PNAME)"),
                         QString(), 0, {{QStringLiteral("PNAME"), table}});
    return v && v->toInt() > 0;
}

core::Status TOxaADOConnection::CompactFile(const QString &path)
{
    if (auto st = checkDatabaseFile(path); !st)
        return st;
    const QFileInfo info(path);
    const QString temp = info.absolutePath() + QStringLiteral("/$$$") + info.fileName();
    const QStringList leftovers{temp, temp + QStringLiteral("-wal"), temp + QStringLiteral("-shm"), temp + QStringLiteral("-journal")};
    for (const QString &f : leftovers)
        if (QFileInfo::exists(f) && !QFile::remove(f))
            return Error(Error::Failed, QStringLiteral("Cannot delete the old temporary file %1").arg(f));

    auto failWith = [&](Error e) {
        QFile::remove(temp);
        return e;
    };
    {
        TOxaADOConnection source;
        if (auto st = source.OpenFile(path); !st)
            return st;
        auto r = source.ExecSQL(QStringLiteral("VACUUM INTO :PFILE"), {{QStringLiteral("PFILE"), temp}});
        if (!r)
            return failWith(r.error());
    }
    {
        TOxaADOConnection copy;
        if (auto st = copy.OpenFile(temp); !st)
            return failWith(st.error());
        auto check = copy.SelectValue(QStringLiteral("PRAGMA integrity_check"));
        if (!check)
            return failWith(check.error());
        if (check->toString() != u"ok")
            return failWith(Error(Error::Failed, QStringLiteral("The compacted copy is damaged: %1").arg(check->toString())));
    }
    // A journal left beside the original would be replayed into the new file.
    if (QFileInfo(path + QStringLiteral("-wal")).size() > 0)
        return failWith(Error(Error::Failed, QStringLiteral("The database is still in use: %1").arg(path)));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    {
        QFile f(temp);
        if (f.open(QIODevice::ReadWrite)) {
            // Flush the copy to disk before it takes the original's place.
            f.flush();
            ::fsync(f.handle());
        }
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        return failWith(Error(Error::Failed, QStringLiteral("Cannot replace %1 by its compacted copy").arg(path)));
    return {};
}

bool TOxaADOConnection::EngineAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

TOxaTransaction::TOxaTransaction(TOxaADOConnection &connection)
    : m_connection(connection)
{
    m_started = m_connection.beginSavepoint();
    m_active = m_started.ok();
}

TOxaTransaction::~TOxaTransaction()
{
    rollback();
}

core::Status TOxaTransaction::commit()
{
    if (!m_active)
        return Error(Error::Assertion, QStringLiteral("Transaktion nicht aktiv!"));
    m_active = false;
    auto st = m_connection.releaseSavepoint();
    if (!st)
        m_connection.rollbackSavepoint();
    return st;
}

void TOxaTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection.rollbackSavepoint();
}

} // namespace zirmel::db
