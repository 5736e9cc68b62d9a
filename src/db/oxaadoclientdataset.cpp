// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadoclientdataset.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/detail/rowstore.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "db/tablefile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace zirmel::db {

using core::Error;
using detail::RowData;

namespace {

// A "%d" in the text is replaced by the count; otherwise the count follows after a blank.
// Examples: "Read %d", 30 gives "Read 30"; "Read", 30 gives "Read 30"; an empty text gives "30".
QString formatCount(const QString &text, qint64 n)
{
    QString t = text;
    if (t.contains(u"%d"))
        return t.replace(QStringLiteral("%d"), QString::number(n));
    return t.isEmpty() ? QString::number(n) : t + u' ' + QString::number(n);
}

} // namespace

// The inner query is built at once; without a connection or with an empty SQL text it stays unset
// and loadRows then fails.
TOxaADOClientDataSet::TOxaADOClientDataSet(TOxaADOConnection *connection, const QString &selectSql,
                                           const QString &primaryKeyFields)
    : m_connection(connection), m_selectSql(selectSql), m_keyFields(primaryKeyFields)
{
    rebuildInner();
}

TOxaADOClientDataSet::~TOxaADOClientDataSet()
{
    close();
}

void TOxaADOClientDataSet::rebuildInner()
{
    // Parameter values set before survive a change of the key fields or the connection.
    QList<std::pair<QString, QVariant>> keep;
    // The old query's parameter names and values are read before it is reset, then set on the new
    // query.
    if (m_inner)
        for (const QString &p : m_inner->paramNames())
            keep.append({p, m_inner->param(p)});
    m_inner.reset();
    if (m_connection && !m_selectSql.isEmpty()) {
        m_inner = m_connection->NewQuery(m_selectSql);
        for (const auto &[name, value] : keep)
            m_inner->setParam(name, value);
    }
}

void TOxaADOClientDataSet::setSelectSQL(const QString &sql)
{
    // Setting the same SQL again keeps the existing query and its parameters; the query is rebuilt
    // when none exists yet.
    if (sql == m_selectSql && m_inner)
        return;
    m_selectSql = sql;
    rebuildInner();
}

// Rebuilds the inner query too; parameter values carry over through rebuildInner.
void TOxaADOClientDataSet::setPrimaryKeyFields(const QString &fields)
{
    m_keyFields = fields;
    rebuildInner();
}

void TOxaADOClientDataSet::setConnection(TOxaADOConnection *connection)
{
    m_connection = connection;
    rebuildInner();
}

// An explicitly set update table wins; otherwise the first identifier after "from", matched
// without regard to case, is used. Example: "select * from MEMBERS m join CLUBS c ..." gives
// "MEMBERS". Empty when the SQL has no "from".
QString TOxaADOClientDataSet::updateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(m_selectSql);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool TOxaADOClientDataSet::setParam(const QString &name, const QVariant &value)
{
    // False when there is no inner query to take the parameter.
    return m_inner && m_inner->setParam(name, value);
}

QVariant TOxaADOClientDataSet::param(const QString &name) const
{
    return m_inner ? m_inner->param(name) : QVariant();
}

// The progress is reachable by loadRows only during this open() and is detached afterwards; its
// text is cleared whether the open succeeded or not.
core::Status TOxaADOClientDataSet::openWithProgress(core::Progress &progress)
{
    m_progress = &progress;
    auto st = open();
    m_progress = nullptr;
    progress.setText(QString());
    return st;
}

// Each row reserves room for the calculated fields as well, though only the n query values are
// copied here.
core::Status TOxaADOClientDataSet::loadRows(QList<FieldDef> &fields, std::vector<QList<QVariant>> &rows)
{
    if (!m_inner)
        return Error(Error::Failed, QStringLiteral("The dataset has no query (no connection or no SQL)."));
    if (auto st = m_inner->open(); !st)
        return st;
    fields = m_inner->fields();
    // Empty parts such as in "A,,B" are skipped, and each key name is trimmed before the
    // case-insensitive match, so " MEMBERSID, CLUBID" marks both columns.
    const QStringList keys = m_keyFields.split(u',', Qt::SkipEmptyParts);
    for (FieldDef &f : fields)
        for (const QString &k : keys)
            if (f.name.compare(k.trimmed(), Qt::CaseInsensitive) == 0)
                f.isKey = true;
    const int n = m_inner->fieldCount();
    const int total = n + int(m_calcDefs.size());
    const QString countText = m_progress ? core::GetText(core::text::RecordsProcessed) : QString();
    for (; !m_inner->eof(); m_inner->next()) {
        QList<QVariant> row;
        row.reserve(total);
        for (int i = 0; i < n; ++i)
            row.append(m_inner->value(i));
        rows.push_back(std::move(row));
        // The counter text is updated on every tenth row only.
        if (m_progress && rows.size() % 10 == 0)
            m_progress->setText(formatCount(countText, qint64(rows.size())));
    }
    m_inner->close();
    return {};
}

// No database write happens per row; rows keep their status and original values in the store until
// WriteUpdates sends them.
core::Status TOxaADOClientDataSet::storeRow(RowData *, QList<QVariant> &)
{
    return {};
}

core::Status TOxaADOClientDataSet::storeDelete(RowData *)
{
    return {};
}

QString TOxaADOClientDataSet::emptyStackMessage() const
{
    return QStringLiteral("PopContext auf leerem Stack nicht möglich !");
}

// A closed dataset keeps no index; the status is ignored.
void TOxaADOClientDataSet::afterClose()
{
    (void)setIndexName(QString());
}

bool TOxaADOClientDataSet::hasPendingChanges() const
{
    return store() && store()->hasChanges();
}

// Counts deleted rows plus every row whose status is not Unchanged. Example: 2 deleted, 1 modified
// and 1 inserted row give 4.
int TOxaADOClientDataSet::changeCount() const
{
    if (!store())
        return 0;
    int n = int(store()->deleted.size());
    for (const auto &r : store()->rows)
        if (r->status != RowData::Unchanged)
            ++n;
    return n;
}

// Inserted rows are dropped, modified rows get their original values back with calculated fields
// computed again, and deleted rows return at the end of the list, so their former position is not
// kept.
void TOxaADOClientDataSet::cancelUpdates()
{
    auto s = store();
    if (!s || !s->hasChanges())
        return;
    (void)checkBrowseMode();
    std::vector<std::unique_ptr<RowData>> kept;
    for (auto &r : s->rows) {
        if (r->status == RowData::Inserted)
            continue;
        if (r->status == RowData::Modified) {
            for (int i = 0; i < s->dataFieldCount; ++i)
                r->values[i] = r->original.at(i);
            r->original.clear();
            r->status = RowData::Unchanged;
            calculate(r->values.data());
        }
        kept.push_back(std::move(r));
    }
    for (auto &r : s->deleted) {
        for (int i = 0; i < s->dataFieldCount; ++i)
            r->values[i] = r->original.at(i);
        r->original.clear();
        r->status = RowData::Unchanged;
        kept.push_back(std::move(r));
    }
    s->rows = std::move(kept);
    s->deleted.clear();
    // The version is raised and every cursor sharing the store is told, iterating over a copy of
    // the cursor list.
    ++s->version;
    for (DataSet *c : std::vector<DataSet *>(s->cursors))
        static_cast<TOxaADOClientDataSet *>(c)->storeChanged();
}

// The change log is merged only after a successful write; on failure the changes stay pending so
// they can be written again or cancelled.
core::Status TOxaADOClientDataSet::ApplyUpdates(int maxErrors)
{
    (void)maxErrors;    // no error is tolerated: the first one undoes the whole write
    if (auto st = WriteUpdates(); !st)
        return st;
    MergeChangeLog();
    return {};
}

// Deletes go first, then updates and inserts in row order, all inside one transaction.
core::Status TOxaADOClientDataSet::WriteUpdates()
{
    if (auto st = checkBrowseMode(); !st)
        return st;
    auto s = store();
    if (!s || !s->hasChanges())
        return {};
    if (!m_connection || !m_connection->isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    const QString table = updateTable();
    auto cols = m_connection->tableColumns(table);
    if (!cols)
        return cols.error();
    if (cols->isEmpty())
        return Error(Error::Failed, QStringLiteral("No table to write the changes to: %1").arg(m_selectSql));
    // Only the columns the table has are written (a query may bring joined or computed ones).
    QList<int> writable;
    QList<int> keyCols;
    // A field is writable only when the table has a column of that name, compared without regard
    // to case; a key flag on a field the table lacks is ignored.
    for (int i = 0; i < s->dataFieldCount; ++i) {
        const FieldDef &f = s->fields.at(i);
        for (const TOxaADOConnection::Column &c : std::as_const(*cols))
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                writable.append(i);
                if (f.isKey)
                    keyCols.append(i);
                break;
            }
    }
    // Without a key column no row could be found again for update or delete.
    if (keyCols.isEmpty())
        return Error(Error::Failed, QStringLiteral("The dataset has no key fields; changes cannot be written: %1").arg(m_selectSql));

    // Every failure is handed to OnUpdateError, when set, before it is returned.
    auto fail = [&](Error e) {
        if (OnUpdateError)
            OnUpdateError(e);
        return e;
    };
    // Key values come from stored(); a null key becomes "is null" because "= null" matches nothing
    // in SQL. Key parameters are prefixed "K" and new values "P", so a changed key column binds
    // both.
    auto keyCondition = [&](const RowData &r, TOxaParams &params) {
        QStringList where;
        for (int k : std::as_const(keyCols)) {
            const QString n = s->fields.at(k).name;
            const QVariant v = r.stored().at(k);
            if (v.isNull()) {
                where << n + QStringLiteral(" is null");
            } else {
                where << QStringLiteral("%1 = :K%1").arg(n);
                params.append({u'K' + n, v});
            }
        }
        return where.join(QStringLiteral(" and "));
    };

    Transaction tx(*m_connection);
    if (!tx.started())
        return fail(tx.started().error());
    for (const auto &r : s->deleted) {
        TOxaParams params;
        const QString where = keyCondition(*r, params);
        auto n = m_connection->ExecSQL(QStringLiteral("delete from %1 where %2").arg(table, where), params);
        if (!n)
            return fail(n.error());
        // Zero affected rows means the record is gone or its key no longer matches, and the whole
        // write fails.
        if (*n == 0)
            return fail(Error(Error::NotFound, QStringLiteral("Record not found or changed by another user (%1).").arg(table)));
    }
    for (const auto &r : s->rows) {
        if (r->status == RowData::Modified) {
            QStringList changed;
            TOxaParams params;
            for (int i : std::as_const(writable)) {
                const QVariant &before = r->original.at(i);
                const QVariant &now = r->values.at(i);
                // Nullness is compared as well as the values, so a change from null to a value
                // that compares equal still counts.
                if (before == now && before.isNull() == now.isNull())
                    continue;
                changed << s->fields.at(i).name;
                params.append({u'P' + s->fields.at(i).name, now});
            }
            // A row whose writable columns are all unchanged sends no statement.
            if (changed.isEmpty())
                continue;
            const QString where = keyCondition(*r, params);
            auto n = m_connection->ExecSQL(TOxaADOConnection::updateText(table, changed.join(u','), where), params);
            if (!n)
                return fail(n.error());
            if (*n == 0)
                return fail(Error(Error::NotFound, QStringLiteral("Record not found or changed by another user (%1).").arg(table)));
        } else if (r->status == RowData::Inserted) {
            QStringList names;
            TOxaParams params;
            for (int i : std::as_const(writable)) {
                // Null values are left out of the insert, so the table's column defaults apply; a
                // row of only nulls is skipped.
                if (r->values.at(i).isNull())
                    continue;
                names << s->fields.at(i).name;
                params.append({u'P' + s->fields.at(i).name, r->values.at(i)});
            }
            if (names.isEmpty())
                continue;
            auto n = m_connection->ExecSQL(TOxaADOConnection::insertText(table, names.join(u',')), params);
            if (!n)
                return fail(n.error());
        }
    }
    if (auto st = tx.commit(); !st)
        return fail(st.error());
    return {};
}

// Drops the deleted rows and marks all rows unchanged without raising the store version.
void TOxaADOClientDataSet::MergeChangeLog()
{
    auto s = store();
    if (!s)
        return;
    s->deleted.clear();
    for (auto &r : s->rows) {
        r->status = RowData::Unchanged;
        r->original.clear();
    }
}

// An open clone shares this dataset's store, so it sees the same rows and pending changes under
// its own index; a closed clone only takes the setup and the index name.
std::unique_ptr<TOxaADOClientDataSet> TOxaADOClientDataSet::CloneWithIndex(const QString &indexName)
{
    auto clone = std::make_unique<TOxaADOClientDataSet>(m_connection, m_selectSql, m_keyFields);
    clone->copySetupFrom(*this);
    clone->m_updateTable = m_updateTable;
    if (isOpen()) {
        clone->attachStore(store());
        (void)clone->setIndexName(indexName);
        clone->setOpenFromStore();
    } else {
        (void)clone->setIndexName(indexName);
    }
    return clone;
}

// Only data fields are copied, each made a plain data field with its key flag kept; the copy has
// no connection or SQL and opens with no rows.
std::unique_ptr<TOxaADOClientDataSet> TOxaADOClientDataSet::createEmptyCopy(const DataSet &source)
{
    auto copy = std::make_unique<TOxaADOClientDataSet>();
    QList<FieldDef> defs;
    for (int i = 0; i < source.dataFieldCount(); ++i) {
        FieldDef f = source.field(i);
        defs.append(FieldDef{f.name, f.type, f.size, FieldKind::Data, f.isKey});
    }
    (void)copy->openRows(std::move(defs), {});
    return copy;
}

core::Status TOxaADOClientDataSet::openRows(QList<FieldDef> fields, std::vector<QList<QVariant>> rows)
{
    // Controls are disabled while the store is filled and enabled again before returning.
    close();
    disableControls();
    fillStore(std::move(fields), std::move(rows));
    setOpenFromStore();
    enableControls();
    return {};
}

// QSaveFile replaces the target only on commit, so a failed write leaves any old file as it was.
// Only data fields are written, not calculated ones.
core::Status TOxaADOClientDataSet::saveToFile(const QString &path) const
{
    if (!isOpen())
        return Error(Error::Failed, QStringLiteral("The dataset is not open."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error(Error::Failed, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    const auto s = store();
    QList<FieldDef> columns;
    for (int i = 0; i < s->dataFieldCount; ++i)
        columns.append(s->fields.at(i));
    TableFileWriter writer(file, path);
    (void)writer.begin(columns);
    for (const auto &r : s->rows) {
        for (int i = 0; i < s->dataFieldCount; ++i)
            writer.addVariant(r->values.at(i));
        (void)writer.endRow();
    }
    if (auto st = writer.finish(); !st)
        return st;
    if (!file.commit())
        return Error(Error::Failed, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return {};
}

core::Status TOxaADOClientDataSet::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::NotFound, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return loadFrom(file, path);
}

// Every column becomes a data field and each value is converted to its column's type. A read error
// returns before openRows, so the dataset keeps its former state.
core::Status TOxaADOClientDataSet::loadFrom(QIODevice &device, const QString &name)
{
    TableFileReader reader(device, name);
    if (auto st = reader.begin(); !st)
        return st;
    QList<FieldDef> defs = reader.columns();
    for (FieldDef &f : defs)
        f.kind = FieldKind::Data;
    std::vector<QList<QVariant>> rows;
    for (;;) {
        auto more = reader.next();
        if (!more)
            return more.error();
        // A successful next() that yields false marks the end of the rows.
        if (!*more)
            break;
        QList<QVariant> row;
        row.reserve(defs.size() + m_calcDefs.size());
        for (int i = 0; i < defs.size(); ++i)
            row.append(reader.value(i).toVariant(defs.at(i).type));
        rows.push_back(std::move(row));
    }
    return openRows(std::move(defs), std::move(rows));
}

} // namespace zirmel::db
