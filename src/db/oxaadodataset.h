// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/fielddef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

struct sqlite3_stmt;

namespace zirmel::db {

class TOxaADOConnection;

// Named values for a statement's parameters: {{"PID", 5}, {"PNAME", name}}. Names are given
// without the colon and matched without regard to case.
using TOxaParams = QList<std::pair<QString, QVariant>>;

// A statement with named parameters written ":PNAME" and a forward-only cursor over its rows.
// Values always travel as bound parameters; the text itself is the program's own. Field values
// come normalised to their declared type (see fielddef.h). Made by TOxaADOConnection::NewQuery.
class TOxaADODataset
{
public:
    TOxaADODataset(TOxaADOConnection &connection, const QString &sql);
    ~TOxaADODataset();
    TOxaADODataset(const TOxaADODataset &) = delete;
    TOxaADODataset &operator=(const TOxaADODataset &) = delete;

    TOxaADOConnection &connection() const { return *m_connection; }
    const QString &sql() const { return m_sql; }
    // Closes the cursor and forgets the prepared statement and the parameter values.
    void setSql(const QString &sql);

    // Parameter names in order of first appearance, without the colon, as written.
    QStringList paramNames() const;
    bool hasParam(const QString &name) const;
    // False (and nothing set) when the statement has no such parameter.
    bool setParam(const QString &name, const QVariant &value);
    bool setParamDate(const QString &name, core::DateValue date) { return setParam(name, date.days()); }
    bool setParamNull(const QString &name) { return setParam(name, QVariant()); }
    void setParams(const TOxaParams &params);
    // The parameter at index in paramNames(), for a statement bound row after row.
    void setParamAt(int index, const QVariant &value) { m_paramValues[index] = bindableValue(value); }
    QVariant param(const QString &name) const;

    // Runs a select and stands on its first row (eof() when there is none).
    core::Status open();
    void close();
    bool isOpen() const { return m_open; }
    bool eof() const { return m_eof; }
    void next();

    int fieldCount() const { return int(m_fields.size()); }
    const QList<FieldDef> &fields() const { return m_fields; }
    const FieldDef &field(int i) const { return m_fields.at(i); }
    // -1 when the row has no such field (names compare without regard to case).
    int fieldIndex(const QString &name) const;

    QVariant value(int i) const;
    // A name the statement's rows do not have is a programming error: it stops debug builds and
    // reads as null in release builds.
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }
    int asInteger(const QString &name) const { return value(name).toInt(); }
    qint64 asLargeInt(const QString &name) const { return value(name).toLongLong(); }
    QString asString(const QString &name) const { return value(name).toString(); }
    double asFloat(const QString &name) const { return value(name).toDouble(); }
    bool asBoolean(const QString &name) const { return value(name).toBool(); }
    core::DateValue asDateTime(const QString &name) const { return core::DateValue(value(name).toDouble()); }

    // Runs a statement without result rows; the number of rows it changed.
    core::Result<int> execSQL();

    // Called by the connection when it closes: the statement is released.
    void detach();

private:
    core::Status prepare();
    void finalize();
    core::Status bindAndExec();
    // One step of the statement: m_hasRow tells whether it stands on a row.
    core::Status step();
    void readRow();
    void describeFields();

    TOxaADOConnection *m_connection;
    QString m_sql;
    QString m_engineSql;                    // the text with "?" in place of the named parameters
    QStringList m_paramNames;               // distinct, as written
    QHash<QString, int> m_paramIndex;       // upper-case name -> index into m_paramValues
    QList<int> m_positions;                 // per "?" in order: index into m_paramValues
    QList<QVariant> m_paramValues;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_prepared = false;
    bool m_hasRow = false;
    bool m_open = false;
    bool m_eof = true;
    QList<FieldDef> m_fields;
    QHash<QString, int> m_fieldIndex;       // upper-case name -> column
    QHash<QString, int> m_exactIndex;       // name as the engine gives it -> column
    QList<QVariant> m_row;
};

// Splits an SQL text into the engine's form with "?" and the parameter names in order. Colons
// inside quoted texts, quoted or bracketed names and comments are not parameters.
QString translateNamedParameters(const QString &sql, QStringList *names);

} // namespace zirmel::db
