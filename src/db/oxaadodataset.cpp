// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadodataset.h"

#include "db/oxaadoconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace zirmel::db {

using core::Error;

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
    m_connection->registerDataset(this);
    setSql(sql);
}

TOxaADODataset::~TOxaADODataset()
{
    close();
    m_query.reset();
    m_connection->unregisterDataset(this);
}

void TOxaADODataset::setSql(const QString &sql)
{
    close();
    m_query.reset();
    m_prepared = false;
    m_sql = sql;
    QStringList occurrences;
    m_engineSql = translateNamedParameters(sql, &occurrences);
    m_paramNames.clear();
    m_paramIndex.clear();
    m_positions.clear();
    m_paramValues.clear();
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

core::Status TOxaADODataset::prepare()
{
    if (m_prepared)
        return {};
    if (!m_connection->isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    m_query = std::make_unique<QSqlQuery>(m_connection->database());
    m_query->setForwardOnly(true);
    if (!m_query->prepare(m_engineSql)) {
        Error e = TOxaADOConnection::engineError(m_query->lastError(), m_sql);
        m_query.reset();
        return e;
    }
    m_prepared = true;
    return {};
}

core::Status TOxaADODataset::bindAndExec()
{
    if (auto st = prepare(); !st)
        return st;
    for (qsizetype i = 0; i < m_positions.size(); ++i)
        m_query->bindValue(int(i), m_paramValues.at(m_positions.at(i)));
    if (!m_query->exec())
        return TOxaADOConnection::engineError(m_query->lastError(), m_sql);
    return {};
}

void TOxaADODataset::describeFields()
{
    m_fields.clear();
    m_fieldIndex.clear();
    m_exactIndex.clear();
    const QSqlRecord rec = m_query->record();
    sqlite3_stmt *stmt = nullptr;
    const QVariant handle = m_query->result() ? m_query->result()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
    for (int i = 0; i < rec.count(); ++i) {
        FieldDef f;
        f.name = rec.fieldName(i);
        const char *decl = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        if (decl) {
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
    for (int i = 0; i < n; ++i)
        m_row[i] = normaliseValue(m_query->value(i), m_fields.at(i).type);
}

core::Status TOxaADODataset::open()
{
    close();
    if (auto st = bindAndExec(); !st)
        return st;
    if (!m_query->isSelect()) {
        m_query->finish();
        return Error(Error::Failed, QStringLiteral("The statement returns no rows: %1").arg(m_sql));
    }
    describeFields();
    m_open = true;
    next();
    return {};
}

void TOxaADODataset::close()
{
    if (m_query)
        m_query->finish();
    m_open = false;
    m_eof = true;
    m_row.clear();
}

void TOxaADODataset::next()
{
    if (!m_open)
        return;
    if (m_query->next()) {
        m_eof = false;
        readRow();
    } else {
        m_eof = true;
        m_row.clear();
        m_query->finish();
    }
}

int TOxaADODataset::fieldIndex(const QString &name) const
{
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
    Q_ASSERT_X(i >= 0 || m_fields.isEmpty(), "TOxaADODataset::value",
               qPrintable(QStringLiteral("no column %1 in: %2").arg(name, m_sql)));
    return value(i);
}

core::Result<int> TOxaADODataset::execSQL()
{
    close();
    if (auto st = bindAndExec(); !st)
        return st.error();
    const int changed = m_query->numRowsAffected();
    m_query->finish();
    return changed < 0 ? 0 : changed;
}

void TOxaADODataset::detach()
{
    close();
    m_query.reset();
    m_prepared = false;
}

} // namespace zirmel::db
