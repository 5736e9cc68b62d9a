// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadodataset.h"

#include "db/oxaadoconnection.h"

#include <sqlite3.h>

namespace zirmel::db {

using core::Error;

// Walks the text once and copies it to the result. Quoted texts, bracketed or backquoted names and
// comments are copied unchanged. Each ":name" outside them becomes "?" and its name is appended to
// names, once per occurrence. Example: "select * from T where A = :PID and B = ':x' or C = :pid"
// gives "select * from T where A = ? and B = ':x' or C = ?" and names ["PID", "pid"].
QString translateNamedParameters(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    // A doubled quote inside a quoted text stands for itself.
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing mark, j stops at n. qMin keeps the slice inside the text, the rest
            // is copied as is, and i = n + 1 ends the loop.
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        // A parameter needs a letter or underscore after the colon, and a colon right after
        // another colon is passed over. So a cast such as "x::int" stays as written: the first
        // colon is followed by a colon, and the second is preceded by one.
        if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')
            && !(i > 0 && sql.at(i - 1) == u':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

TOxaADODataset::TOxaADODataset(TOxaADOConnection &connection, const QString &sql)
    : m_connection(&connection)
{
    // Registering lets the connection call detach on this dataset when it closes.
    m_connection->registerDataset(this);
    setSql(sql);
}

TOxaADODataset::~TOxaADODataset()
{
    close();
    finalize();
    m_connection->unregisterDataset(this);
}

void TOxaADODataset::setSql(const QString &sql)
{
    // The prepared statement belongs to the old text, so it is dropped before the text changes.
    // The next open or execSQL prepares the new one, and every parameter value starts as null.
    close();
    finalize();
    m_sql = sql;
    QStringList occurrences;
    m_engineSql = translateNamedParameters(sql, &occurrences);
    m_paramNames.clear();
    m_paramIndex.clear();
    m_positions.clear();
    m_paramValues.clear();
    // Names are compared in upper case. For ":PID ... :pid" the first spelling "PID" is kept in
    // m_paramNames and one value slot is made. m_positions becomes [0, 0], so both "?" marks bind
    // that one value.
    for (const QString &name : std::as_const(occurrences)) {
        const QString key = name.toUpper();
        auto it = m_paramIndex.constFind(key);
        if (it == m_paramIndex.constEnd()) {
            it = m_paramIndex.insert(key, int(m_paramNames.size()));
            m_paramNames.append(name);
            m_paramValues.append(QVariant());
        }
        m_positions.append(it.value());
    }
}

QStringList TOxaADODataset::paramNames() const
{
    return m_paramNames;
}

bool TOxaADODataset::hasParam(const QString &name) const
{
    return m_paramIndex.contains(name.toUpper());
}

bool TOxaADODataset::setParam(const QString &name, const QVariant &value)
{
    const auto it = m_paramIndex.constFind(name.toUpper());
    if (it == m_paramIndex.constEnd())
        return false;
    m_paramValues[it.value()] = bindableValue(value);
    return true;
}

void TOxaADODataset::setParams(const TOxaParams &params)
{
    for (const auto &[name, value] : params)
        setParam(name, value);
}

QVariant TOxaADODataset::param(const QString &name) const
{
    const auto it = m_paramIndex.constFind(name.toUpper());
    return it == m_paramIndex.constEnd() ? QVariant() : m_paramValues.at(it.value());
}

// Statements run on the connection's SQLite handle directly: rows are read once, straight into
// their values, where Qt's driver copies each row into a cache of its own first.
core::Status TOxaADODataset::prepare()
{
    // The statement is compiled once and reused for every later run until setSql, detach or the
    // destructor finalizes it.
    if (m_prepared)
        return {};
    if (!m_connection->isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    auto *db = static_cast<sqlite3 *>(m_connection->handle());
    if (!db)
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    const QByteArray text = m_engineSql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    // The length is given in UTF-8 bytes. SQLite compiles only the first statement of the text.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        // The engine's message is read from the handle before finalizing. Finalizing a statement
        // that is still null does nothing.
        Error e = TOxaADOConnection::engineError(db, m_sql);
        sqlite3_finalize(stmt);
        return e;
    }
    if (!stmt)
        return Error(Error::Failed, QStringLiteral("The statement is empty: %1").arg(m_sql));
    m_stmt = stmt;
    m_prepared = true;
    return {};
}

void TOxaADODataset::finalize()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_prepared = false;
}

static int bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    // Null values bind as SQL NULL. Integer and boolean types bind as 64-bit integers (true
    // becomes 1), floating types as doubles and byte arrays as blobs. Every other type binds as
    // its toString text.
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString t = v.toString();
        // SQLite wants the length in bytes, and t.size() counts UTF-16 code units of two bytes
        // each, so "abc" passes 6.
        return sqlite3_bind_text16(stmt, index, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

core::Status TOxaADODataset::bindAndExec()
{
    if (auto st = prepare(); !st)
        return st;
    // A statement that has already stepped must be reset before new values can be bound to it.
    sqlite3_reset(m_stmt);
    // SQLite numbers the "?" marks from 1. With m_positions [0, 0], marks 1 and 2 both take
    // m_paramValues[0]. A failing bind returns before any step.
    for (qsizetype i = 0; i < m_positions.size(); ++i)
        if (bindValue(m_stmt, int(i + 1), m_paramValues.at(m_positions.at(i))) != SQLITE_OK)
            return TOxaADOConnection::engineError(sqlite3_db_handle(m_stmt), m_sql);
    return step();
}

core::Status TOxaADODataset::step()
{
    // m_hasRow is left true only when the step lands on a row. On an error, the message is taken
    // before the reset, and the reset lets the statement run again.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return {};
    }
    m_hasRow = false;
    if (rc == SQLITE_DONE)
        return {};
    Error e = TOxaADOConnection::engineError(sqlite3_db_handle(m_stmt), m_sql);
    sqlite3_reset(m_stmt);
    return e;
}

void TOxaADODataset::describeFields()
{
    m_fields.clear();
    m_fieldIndex.clear();
    m_exactIndex.clear();
    // When two columns share a name, insert overwrites, so the later column wins in whichever
    // index the names collide. Example: columns "A" and "a" give exact "A" -> 0 and "a" -> 1, but
    // upper-case "A" -> 1.
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i) {
        FieldDef f;
        f.name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        if (const char *decl = sqlite3_column_decltype(m_stmt, i)) {
            int size = 0;
            f.type = fieldTypeFromDeclared(QString::fromUtf8(decl), &size);
            f.size = size;
        } else {
            f.type = FieldType::Variant;
        }
        m_fieldIndex.insert(f.name.toUpper(), i);
        m_exactIndex.insert(f.name, i);
        m_fields.append(f);
    }
}

void TOxaADODataset::readRow()
{
    const int n = int(m_fields.size());
    m_row.resize(n);
    for (int i = 0; i < n; ++i) {
        QVariant v;
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            v = qlonglong(sqlite3_column_int64(m_stmt, i));
            break;
        case SQLITE_FLOAT:
            v = sqlite3_column_double(m_stmt, i);
            break;
        case SQLITE_TEXT:
            // The file holds UTF-8: Qt's decoder is faster than SQLite's conversion to UTF-16.
            v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
            break;
        case SQLITE_BLOB:
            v = QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
            break;
        default:
            break;
        }
        m_row[i] = normaliseValue(v, m_fields.at(i).type);
    }
}

core::Status TOxaADODataset::open()
{
    close();
    if (auto st = bindAndExec(); !st)
        return st;
    // A statement without result columns has already been executed by this point. It is reset and
    // reported as returning no rows.
    if (sqlite3_column_count(m_stmt) == 0) {
        sqlite3_reset(m_stmt);
        return Error(Error::Failed, QStringLiteral("The statement returns no rows: %1").arg(m_sql));
    }
    describeFields();
    m_open = true;
    // With no row, eof is set at once and the statement is reset so that it does not stay active
    // between runs.
    m_eof = !m_hasRow;
    if (m_hasRow)
        readRow();
    else
        sqlite3_reset(m_stmt);
    return {};
}

void TOxaADODataset::close()
{
    // The fields and their indexes stay from the last open. Only the row and the cursor state are
    // cleared, so value() reads null afterwards.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_hasRow = false;
    m_open = false;
    m_eof = true;
    m_row.clear();
}

void TOxaADODataset::next()
{
    if (!m_open || m_eof)
        return;
    // A failing step (a locked or damaged file) ends the rows; the statement keeps no error.
    if (step() && m_hasRow) {
        readRow();
        return;
    }
    m_eof = true;
    m_row.clear();
    sqlite3_reset(m_stmt);
}

int TOxaADODataset::fieldIndex(const QString &name) const
{
    // A name spelled exactly as the engine gives it wins. Otherwise the upper-case index matches
    // without regard to case, and -1 means there is no such column.
    const auto exact = m_exactIndex.constFind(name);
    if (exact != m_exactIndex.constEnd())
        return exact.value();
    return m_fieldIndex.value(name.toUpper(), -1);
}

QVariant TOxaADODataset::value(int i) const
{
    return i >= 0 && i < m_row.size() ? m_row.at(i) : QVariant();
}

QVariant TOxaADODataset::value(const QString &name) const
{
    const int i = fieldIndex(name);
    // The assertion lets any name pass while no fields are described, as before the first open.
    Q_ASSERT_X(i >= 0 || m_fields.isEmpty(), "TOxaADODataset::value",
               qPrintable(QStringLiteral("no column %1 in: %2").arg(name, m_sql)));
    return value(i);
}

core::Result<int> TOxaADODataset::execSQL()
{
    close();
    if (auto st = bindAndExec(); !st)
        return st.error();
    // A statement with rows (a PRAGMA, a select run for its effect) runs to its end.
    while (m_hasRow)
        if (auto st = step(); !st)
            return st.error();
    // sqlite3_changes counts the rows changed by the connection's last insert, update or delete. A
    // statement with result columns reports 0.
    const int changed = sqlite3_column_count(m_stmt) == 0 ? sqlite3_changes(sqlite3_db_handle(m_stmt)) : 0;
    sqlite3_reset(m_stmt);
    return changed;
}

void TOxaADODataset::detach()
{
    // Unlike setSql, this keeps the text and the parameter values, so prepare compiles the same
    // text again once the connection is open.
    close();
    finalize();
}

} // namespace zirmel::db
