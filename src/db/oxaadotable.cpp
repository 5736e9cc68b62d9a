// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadotable.h"

#include "db/detail/rowstore.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"

namespace zirmel::db {

using core::Error;

namespace {

// The table name is pasted into SQL text, so only names made of letters, digits and underscores
// are accepted. An empty name is refused.
bool isIdentifier(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

} // namespace

TOxaADOTable::TOxaADOTable(TOxaADOConnection *connection, const QString &tableName)
    : m_connection(connection)
{
    if (!tableName.isEmpty())
        setTableName(tableName);
}

void TOxaADOTable::setConnection(TOxaADOConnection *connection)
{
    close();
    m_connection = connection;
}

void TOxaADOTable::setTableName(const QString &name)
{
    close();
    m_tableName = name;
    // Each named order the schema lists for the table becomes an index. A table the schema does
    // not know adds none.
    if (const TableDef *t = schemaTable(name))
        for (const NamedOrder &o : t->orders)
            AddIndex(o.name, o.fields);
}

core::Status TOxaADOTable::loadRows(QList<FieldDef> &fields, std::vector<QList<QVariant>> &rows)
{
    if (!m_connection || !m_connection->isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    if (!isIdentifier(m_tableName))
        return Error(Error::Assertion, QStringLiteral("Ungültiger Tabellenname: %1").arg(m_tableName));
    auto cols = m_connection->tableColumns(m_tableName);
    if (!cols)
        return cols.error();
    // An empty column list means the table does not exist.
    if (cols->isEmpty())
        return Error(Error::NotFound, QStringLiteral("The table %1 does not exist.").arg(m_tableName));
    auto q = m_connection->NewQuery(QStringLiteral("select * from %1").arg(m_tableName));
    if (auto st = q->open(); !st)
        return st;
    fields = q->fields();
    m_keyColumns.clear();
    for (const TOxaADOConnection::Column &c : std::as_const(*cols)) {
        if (!c.primaryKey)
            continue;
        // Key columns are matched to result fields by name without regard to case. m_keyColumns
        // follows the order tableColumns gives, which is also the order of the key conditions
        // built later.
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(c.name, Qt::CaseInsensitive) == 0) {
                fields[i].isKey = true;
                m_keyColumns.append(i);
            }
    }
    const int n = q->fieldCount();
    for (; !q->eof(); q->next()) {
        QList<QVariant> row;
        // Room is reserved for the calculated fields of m_calcDefs as well as the n data fields.
        row.reserve(n + m_calcDefs.size());
        for (int i = 0; i < n; ++i)
            row.append(q->value(i));
        rows.push_back(std::move(row));
    }
    return {};
}

core::Status TOxaADOTable::storeRow(detail::RowData *old, QList<QVariant> &values)
{
    if (!m_connection)
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    const int dataFields = dataFieldCount();
    // A row with no previous state is inserted with every data field, each under a parameter named
    // "P" plus the field name, e.g. :PNAME for NAME.
    if (!old) {
        QStringList names;
        TOxaParams params;
        for (int i = 0; i < dataFields; ++i) {
            names << field(i).name;
            params.append({u'P' + field(i).name, values.at(i)});
        }
        auto r = m_connection->ExecSQL(TOxaADOConnection::insertText(m_tableName, names.join(u',')), params);
        return r ? core::Status() : core::Status(r.error());
    }
    QStringList changed;
    TOxaParams params;
    for (int i = 0; i < dataFields; ++i) {
        const QVariant &before = old->values.at(i);
        const QVariant &now = values.at(i);
        // A field counts as unchanged only when the values compare equal and are null on both
        // sides or on neither.
        if (before == now && before.isNull() == now.isNull())
            continue;
        changed << field(i).name;
        params.append({u'P' + field(i).name, now});
    }
    // When nothing changed, nothing is written, even for a table without a key.
    if (changed.isEmpty())
        return {};
    if (m_keyColumns.isEmpty())
        return Error(Error::Failed, QStringLiteral("The table %1 has no key; its rows cannot be changed here.").arg(m_tableName));
    QStringList where;
    // Keys are matched by their old values under "K" names, so a row whose key changed is still
    // found. ID changed from 5 to 7 gives the condition "ID = :KID" bound to 5, while 7 travels as
    // :PID.
    for (int k : std::as_const(m_keyColumns)) {
        where << QStringLiteral("%1 = :K%1").arg(field(k).name);
        params.append({u'K' + field(k).name, old->values.at(k)});
    }
    auto r = m_connection->ExecSQL(TOxaADOConnection::updateText(m_tableName, changed.join(u','), where.join(QStringLiteral(" and "))),
                                   params);
    if (!r)
        return r.error();
    // Zero changed rows means no row with the old key values exists any more.
    if (*r == 0)
        return Error(Error::NotFound, QStringLiteral("The row was not found in %1: it was changed or deleted meanwhile.").arg(m_tableName));
    return {};
}

core::Status TOxaADOTable::storeDelete(detail::RowData *row)
{
    if (!m_connection)
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    if (m_keyColumns.isEmpty())
        return Error(Error::Failed, QStringLiteral("The table %1 has no key; its rows cannot be deleted here.").arg(m_tableName));
    QStringList where;
    TOxaParams params;
    // The row is located by the values of its key fields, joined with "and" for a key of several
    // fields.
    for (int k : std::as_const(m_keyColumns)) {
        where << QStringLiteral("%1 = :K%1").arg(field(k).name);
        params.append({u'K' + field(k).name, row->values.at(k)});
    }
    auto r = m_connection->ExecSQL(QStringLiteral("delete from %1 where %2").arg(m_tableName, where.join(QStringLiteral(" and "))), params);
    return r ? core::Status() : core::Status(r.error());
}

core::Status TOxaADOTable::initNewRow(DataRow &record)
{
    // Without an AutoIncFieldInfo or a connection, no value is set.
    if (AutoIncFieldInfo.isEmpty() || !m_connection)
        return {};
    // Example: "ID;CNT" puts the next value of counter CNT into field ID, while "ID" alone uses
    // counter GEN_ID.
    const QString fieldName = AutoIncFieldInfo.section(u';', 0, 0).trimmed();
    QString counter = AutoIncFieldInfo.section(u';', 1, 1).trimmed();
    if (counter.isEmpty())
        counter = QStringLiteral("GEN_") + fieldName;
    auto id = m_connection->NextId(counter);
    if (!id)
        return id.error();
    record.setValue(fieldName, *id);
    return {};
}

QString TOxaADOTable::emptyStackMessage() const
{
    return QStringLiteral("PopContext not allowed on empty stack!");
}

void TOxaADOTable::RefreshKeep()
{
    if (!isOpen())
        return;
    (void)checkBrowseMode();
    // The key values of the current row are taken before the reload, because the reload replaces
    // the rows they are read from.
    QVariantList keys;
    QStringList keyNames;
    for (int k : std::as_const(m_keyColumns)) {
        keyNames << field(k).name;
        keys << value(k);
    }
    const bool hadRow = !isEmpty();
    QList<FieldDef> defs;
    std::vector<QList<QVariant>> rows;
    // Rows are read into fresh containers, so a failed read returns before the store is touched.
    if (!loadRows(defs, rows))
        return;
    disableControls();
    fillStore(std::move(defs), std::move(rows));
    setOpenFromStore();
    // Returning to the row needs both a previous row and a key. Otherwise the position left by
    // setOpenFromStore stands.
    if (hadRow && !keyNames.isEmpty())
        locate(keyNames, keys);
    enableControls();
}

} // namespace zirmel::db
