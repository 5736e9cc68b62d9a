// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadoclientdataset.h"

#include "core/language.h"
#include "db/detail/rowstore.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"

#include <QDataStream>

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace zirmel::db {

using core::Error;
using detail::RowData;

namespace {

constexpr quint32 fileMagic = 0x5a524453;   // "ZRDS"
// Version 2 writes each value with a tag of its own (no nested values, see writeValue).
constexpr quint32 fileVersion = 2;

// A value in a table file: a tag byte, then the value. Only the kinds a column can hold are
// written, so that reading never recurses into lists or maps of values, whatever the file says.
enum ValueTag : quint8 { TagNull = 0, TagInteger = 1, TagFloat = 2, TagText = 3, TagBoolean = 4, TagBytes = 5 };

void writeValue(QDataStream &out, const QVariant &v)
{
    if (v.isNull()) {
        out << quint8(TagNull);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out << quint8(TagBoolean) << v.toBool();
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        out << quint8(TagInteger) << qint64(v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out << quint8(TagFloat) << v.toDouble();
        return;
    case QMetaType::QByteArray:
        out << quint8(TagBytes) << v.toByteArray();
        return;
    default:
        out << quint8(TagText) << v.toString();
        return;
    }
}

bool readValue(QDataStream &in, QVariant &v)
{
    quint8 tag = 0;
    in >> tag;
    switch (tag) {
    case TagNull:
        v = QVariant();
        return true;
    case TagInteger: {
        qint64 n = 0;
        in >> n;
        v = n;
        return true;
    }
    case TagFloat: {
        double d = 0;
        in >> d;
        v = d;
        return true;
    }
    case TagText: {
        QString t;
        in >> t;
        v = t;
        return true;
    }
    case TagBoolean: {
        bool b = false;
        in >> b;
        v = b;
        return true;
    }
    case TagBytes: {
        QByteArray b;
        in >> b;
        v = b;
        return true;
    }
    default:
        return false;
    }
}

QString formatCount(const QString &text, qint64 n)
{
    QString t = text;
    if (t.contains(u"%d"))
        return t.replace(QStringLiteral("%d"), QString::number(n));
    return t.isEmpty() ? QString::number(n) : t + u' ' + QString::number(n);
}

} // namespace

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
    if (sql == m_selectSql && m_inner)
        return;
    m_selectSql = sql;
    rebuildInner();
}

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
    return m_inner && m_inner->setParam(name, value);
}

QVariant TOxaADOClientDataSet::param(const QString &name) const
{
    return m_inner ? m_inner->param(name) : QVariant();
}

core::Status TOxaADOClientDataSet::openWithProgress(core::Progress &progress)
{
    m_progress = &progress;
    auto st = open();
    m_progress = nullptr;
    progress.setText(QString());
    return st;
}

core::Status TOxaADOClientDataSet::loadRows(QList<FieldDef> &fields, std::vector<QList<QVariant>> &rows)
{
    if (!m_inner)
        return Error(Error::Failed, QStringLiteral("The dataset has no query (no connection or no SQL)."));
    if (auto st = m_inner->open(); !st)
        return st;
    fields = m_inner->fields();
    const QStringList keys = m_keyFields.split(u',', Qt::SkipEmptyParts);
    for (FieldDef &f : fields)
        for (const QString &k : keys)
            if (f.name.compare(k.trimmed(), Qt::CaseInsensitive) == 0)
                f.isKey = true;
    const int n = m_inner->fieldCount();
    const int total = n + int(m_calcDefs.size());
    const QString countText = m_progress ? core::GetText(u'G', 99) : QString();
    for (; !m_inner->eof(); m_inner->next()) {
        QList<QVariant> row;
        row.reserve(total);
        for (int i = 0; i < n; ++i)
            row.append(m_inner->value(i));
        rows.push_back(std::move(row));
        if (m_progress && rows.size() % 10 == 0)
            m_progress->setText(formatCount(countText, qint64(rows.size())));
    }
    m_inner->close();
    return {};
}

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

void TOxaADOClientDataSet::afterClose()
{
    (void)setIndexName(QString());
}

bool TOxaADOClientDataSet::hasPendingChanges() const
{
    return store() && store()->hasChanges();
}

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
    ++s->version;
    for (TOxaDataSet *c : std::vector<TOxaDataSet *>(s->cursors))
        static_cast<TOxaADOClientDataSet *>(c)->storeChanged();
}

core::Status TOxaADOClientDataSet::ApplyUpdates(int maxErrors)
{
    (void)maxErrors;    // no error is tolerated: the first one undoes the whole write
    if (auto st = WriteUpdates(); !st)
        return st;
    MergeChangeLog();
    return {};
}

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
    if (keyCols.isEmpty())
        return Error(Error::Failed, QStringLiteral("The dataset has no key fields; changes cannot be written: %1").arg(m_selectSql));

    auto fail = [&](Error e) {
        if (OnUpdateError)
            OnUpdateError(e);
        return e;
    };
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

    TOxaTransaction tx(*m_connection);
    if (!tx.started())
        return fail(tx.started().error());
    for (const auto &r : s->deleted) {
        TOxaParams params;
        const QString where = keyCondition(*r, params);
        auto n = m_connection->ExecSQL(QStringLiteral("delete from %1 where %2").arg(table, where), params);
        if (!n)
            return fail(n.error());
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
                if (before == now && before.isNull() == now.isNull())
                    continue;
                changed << s->fields.at(i).name;
                params.append({u'P' + s->fields.at(i).name, now});
            }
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

std::unique_ptr<TOxaADOClientDataSet> TOxaADOClientDataSet::createEmptyCopy(const TOxaDataSet &source)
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
    close();
    disableControls();
    fillStore(std::move(fields), std::move(rows));
    setOpenFromStore();
    enableControls();
    return {};
}

core::Status TOxaADOClientDataSet::saveToFile(const QString &path) const
{
    if (!isOpen())
        return Error(Error::Failed, QStringLiteral("The dataset is not open."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error(Error::Failed, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    const auto s = store();
    out << fileMagic << fileVersion << quint32(s->dataFieldCount);
    for (int i = 0; i < s->dataFieldCount; ++i) {
        const FieldDef &f = s->fields.at(i);
        out << f.name << qint32(f.type) << qint32(f.size) << f.isKey;
    }
    out << quint64(s->rows.size());
    for (const auto &r : s->rows)
        for (int i = 0; i < s->dataFieldCount; ++i)
            writeValue(out, r->values.at(i));
    if (out.status() != QDataStream::Ok || !file.commit())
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

core::Status TOxaADOClientDataSet::loadFrom(QIODevice &device, const QString &name)
{
    auto damaged = [&name] { return Error(Error::BadInput, QStringLiteral("The table file is damaged: %1").arg(name)).at(name); };
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, fieldCount = 0;
    in >> magic >> version >> fieldCount;
    if (magic != fileMagic || version != fileVersion || fieldCount > 4096)
        return Error(Error::BadInput, QStringLiteral("Not a table file of this program: %1").arg(name)).at(name);
    QList<FieldDef> defs;
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldDef f;
        qint32 type = 0, size = 0;
        in >> f.name >> type >> size >> f.isKey;
        if (in.status() != QDataStream::Ok)
            return damaged();
        if (type < int(FieldType::Integer) || type > int(FieldType::Variant))
            return Error(Error::BadInput, QStringLiteral("Unbekannter Datentyp!")).at(name);
        f.type = FieldType(type);
        f.size = size;
        defs.append(f);
    }
    quint64 rowCount = 0;
    in >> rowCount;
    if (in.status() != QDataStream::Ok)
        return damaged();
    // Every value takes at least its tag byte: a row count the rest of the file cannot hold is
    // refused before any row is made.
    const quint64 rest = quint64(std::max<qint64>(device.bytesAvailable(), 0));
    if (fieldCount == 0 ? rowCount != 0 : rowCount > rest / fieldCount)
        return damaged();
    std::vector<QList<QVariant>> rows;
    for (quint64 r = 0; r < rowCount; ++r) {
        QList<QVariant> row;
        row.reserve(defs.size() + m_calcDefs.size());
        for (quint32 i = 0; i < fieldCount; ++i) {
            QVariant v;
            if (!readValue(in, v) || in.status() != QDataStream::Ok)
                return damaged();
            row.append(normaliseValue(v, defs.at(i).type));
        }
        rows.push_back(std::move(row));
    }
    if (!in.atEnd())
        return damaged();
    return openRows(std::move(defs), std::move(rows));
}

} // namespace zirmel::db
