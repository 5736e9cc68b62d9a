// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dataset.h"

#include "db/collation.h"
#include "db/detail/rowstore.h"
#include "db/oxaadodataset.h"

#include <algorithm>

namespace zirmel::db {

using core::Error;
using detail::RowData;
using detail::RowStore;

namespace {

// A lasting empty list, so fields() can return a reference while no store is attached.
const QList<FieldDef> noFields;

// Names are split at ';', empty parts are skipped, and each part is trimmed. For example,
// "CLUBSID; NAME" gives two column indexes. Any unknown name makes the whole result empty and is
// reported in *missing, so callers treat an empty list as failure.
QList<int> columnsOf(const DataSet &ds, const QString &names, QString *missing)
{
    QList<int> cols;
    const QStringList parts = names.split(u';', Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        const int i = ds.fieldIndex(p.trimmed());
        if (i < 0) {
            if (missing)
                *missing = p.trimmed();
            return {};
        }
        cols.append(i);
    }
    return cols;
}

bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The search value in the field's type; false when a text does not read as the field's number.
bool searchValue(const QVariant &v, FieldType type, QVariant *out)
{
    // A null search value stays null and matches only null field values in locate.
    if (v.isNull()) {
        *out = QVariant();
        return true;
    }
    switch (type) {
    case FieldType::Integer: case FieldType::SmallInt: case FieldType::Byte:
    case FieldType::Float: case FieldType::DateTime:
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            if (!ok)
                return false;
            *out = normaliseValue(d, type);
            return true;
        }
        break;
    default:
        break;
    }
    *out = normaliseValue(v, type);
    return true;
}

} // namespace

// ---------------------------------------------------------------- DataRow

QVariant DataRow::value(const QString &name) const
{
    const int i = m_dataset->fieldIndex(name);
    // In release builds an unknown name gives an invalid QVariant; the assertion fires only when
    // the dataset has fields at all.
    Q_ASSERT_X(i >= 0 || m_dataset->fieldCount() == 0, "TOxaRecord::value",
               qPrintable(QStringLiteral("no field %1").arg(name)));
    return i >= 0 ? m_values[i] : QVariant();
}

void DataRow::setValue(int field, const QVariant &value)
{
    // An index outside the fields is ignored. Stored values are normalised to the field's type.
    if (field >= 0 && field < m_dataset->fieldCount())
        m_values[field] = normaliseValue(value, m_dataset->field(field).type);
}

void DataRow::setValue(const QString &name, const QVariant &value)
{
    const int i = m_dataset->fieldIndex(name);
    // The name is recorded for the post's error; setValue(-1) then writes nothing.
    if (i < 0)
        m_dataset->unknownFieldWritten(name);
    setValue(i, value);
}

// ---------------------------------------------------------------- set-up

DataSet::DataSet() = default;

DataSet::~DataSet()
{
    // Detaching removes this dataset from the store's cursor list, so no other dataset notifies it
    // after it is gone.
    attachStore(nullptr);
}

// A store can be shared by several datasets. Each one lists itself in cursors, so a post or delete
// through one cursor can rebuild the views of the others.
void DataSet::attachStore(const std::shared_ptr<RowStore> &store)
{
    if (m_store) {
        auto &c = m_store->cursors;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    m_store = store;
    if (m_store)
        m_store->cursors.push_back(this);
}

const QList<FieldDef> &DataSet::fields() const
{
    return m_store ? m_store->fields : noFields;
}

int DataSet::dataFieldCount() const
{
    return m_store ? m_store->dataFieldCount : 0;
}

// An exact name match is tried first, then the upper-cased name. Without a store every name gives
// -1.
int DataSet::fieldIndex(const QString &name) const
{
    if (!m_store)
        return -1;
    const auto exact = m_store->exactIndex.constFind(name);
    if (exact != m_store->exactIndex.constEnd())
        return exact.value();
    return m_store->fieldIndex.value(name.toUpper(), -1);
}

// Only records the definition. Calculated and lookup fields become columns at the next fillStore,
// placed after the data fields in the order they were added.
core::Status DataSet::AddCalcField(const QString &name, FieldType type, int size)
{
    if (type == FieldType::Variant)
        return Error(Error::Assertion, QStringLiteral("Unbekannter Typ für Calculated Field!"));
    CalcDef d;
    d.field = FieldDef{name, type, size, FieldKind::Calculated, false};
    m_calcDefs.append(d);
    return {};
}

core::Status DataSet::AddLookupField(const QString &name, FieldType type, const QString &keyFields,
                                         DataSet *lookupDataset, const QString &lookupKeys,
                                         const QString &resultField, int size)
{
    if (type == FieldType::Variant)
        return Error(Error::Assertion, QStringLiteral("Unbekannter Typ für Calculated Field!"));
    CalcDef d;
    d.field = FieldDef{name, type, size, FieldKind::Lookup, false};
    d.keyFields = keyFields;
    d.lookupDataset = lookupDataset;
    d.lookupKeys = lookupKeys;
    d.resultField = resultField;
    m_calcDefs.append(d);
    return {};
}

// Copies the definitions and the callbacks only. Store, state, filter text, index name and range
// stay with each dataset.
void DataSet::copySetupFrom(const DataSet &other)
{
    m_indexDefs = other.m_indexDefs;
    m_calcDefs = other.m_calcDefs;
    onCalcFields = other.onCalcFields;
    onNewRecord = other.onNewRecord;
    beforePost = other.beforePost;
}

void DataSet::fillStore(QList<FieldDef> defs, std::vector<QList<QVariant>> rows)
{
    auto store = std::make_shared<RowStore>();
    // Calculated fields sit after the data fields. For example, 5 data fields plus 2 calculated
    // ones give columns 5 and 6 for them.
    const int dataFields = int(defs.size());
    for (const CalcDef &c : std::as_const(m_calcDefs))
        defs.append(c.field);
    store->setFields(std::move(defs), dataFields);
    store->keepsChangeLog = keepsChangeLog();
    const int total = int(store->fields.size());
    store->rows.reserve(rows.size());
    // The store is attached before rows are added because calculate reads dataFieldCount and
    // fieldIndex from the attached store.
    attachStore(store);
    for (auto &values : rows) {
        // Each row is widened with null slots for the calculated fields before calculate fills
        // them.
        values.resize(total);
        RowData *r = store->addRow(std::move(values));
        if (total > dataFields)
            calculate(r->values.data());
    }
}

// Lookup fields are filled first, each through its dataset's lookup, with an unknown key field
// giving a null key. onCalcFields then sees the whole row and is the only source of plain
// calculated fields.
void DataSet::calculate(QVariant *values)
{
    const int dataFields = dataFieldCount();
    for (int i = 0; i < m_calcDefs.size(); ++i) {
        const CalcDef &c = m_calcDefs.at(i);
        if (c.field.kind != FieldKind::Lookup || !c.lookupDataset)
            continue;
        QVariantList keys;
        for (const QString &k : c.keyFields.split(u';', Qt::SkipEmptyParts)) {
            const int col = fieldIndex(k.trimmed());
            keys.append(col >= 0 ? values[col] : QVariant());
        }
        values[dataFields + i] = normaliseValue(c.lookupDataset->lookup(c.lookupKeys, keys, c.resultField), c.field.type);
    }
    if (onCalcFields) {
        DataRow rec(*this, values);
        onCalcFields(rec);
    }
}

// Recomputes every stored row, including rows the filter hides. The view is not rebuilt, so order
// and filter are not applied again; the reset signals only repaint.
void DataSet::recalculateAll()
{
    if (!m_store)
        return;
    for (auto &r : m_store->rows)
        calculate(r->values.data());
    beginReset();
    endReset();
}

// ---------------------------------------------------------------- open / close

core::Status DataSet::open()
{
    // Opening an open dataset does nothing. A failing loadRows leaves it closed with no signals.
    if (isOpen())
        return {};
    QList<FieldDef> defs;
    std::vector<QList<QVariant>> rows;
    if (auto st = loadRows(defs, rows); !st)
        return st;
    beginReset();
    fillStore(std::move(defs), std::move(rows));
    setOpenFromStore();
    endReset();
    return {};
}

void DataSet::setOpenFromStore()
{
    m_state = Browse;
    // An index or filter that no longer compiles is dropped, and the open still succeeds, with
    // load order or no filter.
    if (!compileIndex()) {
        m_indexName.clear();
        m_indexFields.clear();
    }
    if (!compileFilter())
        m_filterExpr = FilterExpression();
    rebuildView(0);
    scrolled();
}

// The index name, filter text and filtered flag are kept, so a reopen applies them again. The
// range is cleared.
void DataSet::close()
{
    if (!isOpen())
        return;
    beginReset();
    m_state = Inactive;
    m_buffer.clear();
    m_editRow = nullptr;
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    attachStore(nullptr);
    m_hasRange = false;
    m_rangeStart.clear();
    m_rangeEnd.clear();
    afterClose();
    endReset();
}

// ---------------------------------------------------------------- view

int DataSet::compareValues(const QVariant &a, const QVariant &b)
{
    // Nulls sort before everything else. Two texts use the name collation, two ints compare
    // exactly, and other numbers compare as doubles. Mixed kinds compare as text, so int 2 against
    // text "10" gives 1.
    const bool an = a.isNull();
    const bool bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return compareNames(a.toString(), b.toString());
    if (isNumberType(ta) && isNumberType(tb)) {
        if (ta == QMetaType::Int && tb == QMetaType::Int) {
            const int x = a.toInt();
            const int y = b.toInt();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return compareNames(a.toString(), b.toString());
}

// Compares field by field in index order. Descending reverses every comparison, which also puts
// nulls last. Equal rows give false, so stable_sort keeps their load order.
bool DataSet::rowLess(const RowData *a, const RowData *b) const
{
    for (int col : m_indexFields) {
        const int c = compareValues(a->values.at(col), b->values.at(col));
        if (c != 0)
            return m_indexDescending ? c > 0 : c < 0;
    }
    return false;
}

int DataSet::compareToRange(const RowData *row, const QVariantList &bound) const
{
    // A bound shorter than the index compares only its leading fields. With index CLUBSID;NAME and
    // bounds {5} and {5}, every row with CLUBSID 5 passes.
    const qsizetype n = std::min(bound.size(), m_indexFields.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int col = m_indexFields.at(i);
        const int c = compareValues(row->values.at(col), normaliseValue(bound.at(i), field(col).type));
        if (c != 0)
            return c;
    }
    return 0;
}

bool DataSet::rowPasses(const RowData *row) const
{
    // A range counts only while an index is set; both bounds are inclusive.
    if (m_hasRange && !m_indexFields.isEmpty()) {
        if (compareToRange(row, m_rangeStart) < 0 || compareToRange(row, m_rangeEnd) > 0)
            return false;
    }
    if (m_filtered) {
        if (!m_filterExpr.matches(row->values.constData()))
            return false;
        if (onFilterRecord) {
            // The filter callback gets a DataRow over the stored values; it runs only for rows the
            // filter expression already let through.
            DataRow rec(*this, const_cast<QVariant *>(row->values.constData()));
            if (!onFilterRecord(rec))
                return false;
        }
    }
    return true;
}

void DataSet::beginReset()
{
    // Only the outermost begin/end pair signals. While controls are disabled, aboutToReset is
    // skipped, and the reset is announced in full by enableControls.
    if (m_resetNesting++ == 0 && m_disabled == 0)
        emit aboutToReset();
}

void DataSet::endReset()
{
    if (--m_resetNesting > 0)
        return;
    if (m_disabled == 0)
        emit resetDone();
    else
        m_pendingReset = true;
}

// A keepId of 0, or one whose row is no longer in the view, puts the cursor on the first row. BOF
// is set at the first row, and EOF only for an empty view.
void DataSet::rebuildView(quint64 keepId)
{
    beginReset();
    m_view.clear();
    if (m_store) {
        m_view.reserve(m_store->rows.size());
        const bool filtering = m_filtered || m_hasRange;
        for (const auto &r : m_store->rows)
            if (!filtering || rowPasses(r.get()))
                m_view.push_back(r.get());
        if (!m_indexFields.isEmpty())
            std::stable_sort(m_view.begin(), m_view.end(),
                             [this](const RowData *a, const RowData *b) { return rowLess(a, b); });
    }
    int pos = m_view.empty() ? -1 : 0;
    if (keepId != 0) {
        for (size_t i = 0; i < m_view.size(); ++i)
            if (m_view[i]->id == keepId) {
                pos = int(i);
                break;
            }
    }
    m_pos = pos;
    m_bof = pos <= 0;
    m_eof = m_view.empty();
    endReset();
}

// Called on the other cursors of a shared store after a post or delete; keeps the current row by
// its id.
void DataSet::storeChanged()
{
    if (!isOpen())
        return;
    const quint64 keep = bookmark();
    rebuildView(keep);
}

void DataSet::refilter()
{
    if (isOpen())
        rebuildView(bookmark());
}

void DataSet::scrolled()
{
    // While controls are disabled, the scroll notice is saved and sent once by enableControls.
    if (m_disabled > 0) {
        m_pendingScroll = true;
        return;
    }
    emit currentChanged();
    if (afterScroll)
        afterScroll(*this);
}

// ---------------------------------------------------------------- navigation

RowData *DataSet::currentRow() const
{
    return m_pos >= 0 && m_pos < int(m_view.size()) ? m_view[m_pos] : nullptr;
}

void DataSet::setPosition(int pos)
{
    // Any explicit move clears both BOF and EOF.
    m_pos = pos;
    m_bof = false;
    m_eof = false;
    scrolled();
}

void DataSet::first()
{
    // checkBrowseMode posts a pending edit first. If that post fails, the cursor does not move.
    if (checkBrowseMode().ok() && isOpen()) {
        m_pos = m_view.empty() ? -1 : 0;
        m_bof = true;
        m_eof = m_view.empty();
        scrolled();
    }
}

void DataSet::last()
{
    if (checkBrowseMode().ok() && isOpen()) {
        m_pos = int(m_view.size()) - 1;
        m_eof = true;
        m_bof = m_view.empty();
        scrolled();
    }
}

void DataSet::next()
{
    if (!checkBrowseMode().ok() || !isOpen())
        return;
    // At the last row, only EOF is set, with no move and no signal, so a loop over first(), !eof()
    // and next() ends after the last row.
    if (m_pos + 1 < int(m_view.size()))
        setPosition(m_pos + 1);
    else
        m_eof = true;
}

void DataSet::prior()
{
    if (!checkBrowseMode().ok() || !isOpen())
        return;
    if (m_pos > 0)
        setPosition(m_pos - 1);
    else
        m_bof = true;
}

void DataSet::setRecNo(int n)
{
    // n counts from 1; out-of-range numbers are ignored.
    if (!checkBrowseMode().ok() || !isOpen() || n < 1 || n > int(m_view.size()))
        return;
    setPosition(n - 1);
}

// A bookmark is the row's id in the store, so it survives reordering and refiltering; 0 means
// there is no current row.
quint64 DataSet::bookmark() const
{
    const RowData *r = currentRow();
    return r ? r->id : 0;
}

bool DataSet::gotoBookmark(quint64 bookmark)
{
    // A row hidden by the filter or range is not found, and the cursor stays.
    if (bookmark == 0 || !checkBrowseMode().ok())
        return false;
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->id == bookmark) {
            setPosition(int(i));
            return true;
        }
    return false;
}

bool DataSet::locate(const QStringList &fieldNames, const QVariantList &values, int options)
{
    if (!isOpen() || fieldNames.size() != values.size() || !checkBrowseMode().ok())
        return false;
    struct Cond
    {
        int col;
        QVariant value;
        QString folded;
        bool text;
    };
    QList<Cond> conds;
    for (qsizetype i = 0; i < fieldNames.size(); ++i) {
        const int col = fieldIndex(fieldNames.at(i));
        if (col < 0)
            return false;
        const FieldDef &f = field(col);
        // Only String and Memo fields take part in case-insensitive and partial-key matching;
        // other fields always compare by value.
        Cond c{col, QVariant(), QString(), f.type == FieldType::String || f.type == FieldType::Memo};
        if (!searchValue(values.at(i), f.type, &c.value))
            return false;
        // The search text is folded once. With both options, "mul" finds "Müller", because
        // foldName drops accents as well as case.
        if (c.text && (options & (LocateCaseInsensitive | LocatePartialKey)))
            c.folded = (options & LocateCaseInsensitive) ? foldName(c.value.toString()) : c.value.toString();
        conds.append(c);
    }
    for (size_t r = 0; r < m_view.size(); ++r) {
        const QList<QVariant> &vals = m_view[r]->values;
        bool ok = true;
        for (const Cond &c : std::as_const(conds)) {
            const QVariant &v = vals.at(c.col);
            // Null matches only null on either side.
            if (c.value.isNull() || v.isNull()) {
                ok = c.value.isNull() && v.isNull();
            } else if (c.text && (options & (LocateCaseInsensitive | LocatePartialKey))) {
                const QString s = (options & LocateCaseInsensitive) ? foldName(v.toString()) : v.toString();
                ok = (options & LocatePartialKey) ? s.startsWith(c.folded) : s == c.folded;
            } else if (c.text) {
                // Without options, text must match exactly, including case and accents.
                ok = v.toString() == c.value.toString();
            } else {
                ok = compareValues(v, c.value) == 0;
            }
            if (!ok)
                break;
        }
        // The first match in the current view order wins; rows hidden by filter or range are never
        // found.
        if (ok) {
            setPosition(int(r));
            return true;
        }
    }
    return false;
}

QVariant DataSet::lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultField) const
{
    // An unknown result field or an unmatched key gives an invalid QVariant.
    const int result = fieldIndex(resultField);
    QList<QVariant> row;
    if (result < 0 || !lookupRow(keyFields, keyValues, &row))
        return QVariant();
    return row.at(result);
}

bool DataSet::lookupRow(const QString &keyFields, const QVariantList &keyValues, QList<QVariant> *values) const
{
    // Searches every stored row, ignoring the view's filter and range.
    if (!m_store)
        return false;
    QString missing;
    const QList<int> cols = columnsOf(*this, keyFields, &missing);
    if (cols.isEmpty() || cols.size() != keyValues.size())
        return false;
    // Any post or delete raises the store version, so the cached key hashes are dropped and
    // rebuilt on the next lookup.
    if (m_store->lookupVersion != m_store->version) {
        m_store->lookupCache.clear();
        m_store->numberLookupCache.clear();
        m_store->lookupVersion = m_store->version;
    }
    // The cache is keyed by the upper-cased field text, so "clubsid" and "CLUBSID" share one hash.
    const QString cacheKey = keyFields.toUpper();
    const RowData *row = nullptr;
    const FieldType single = cols.size() == 1 ? field(cols.first()).type : FieldType::Variant;
    // A single integer key uses a hash of qint64 values; a null key, or one that does not convert,
    // never matches. When several rows share a key, the first stored row wins.
    if (single == FieldType::Integer || single == FieldType::SmallInt || single == FieldType::Byte) {
        auto it = m_store->numberLookupCache.find(cacheKey);
        if (it == m_store->numberLookupCache.end()) {
            QHash<qint64, const RowData *> hash;
            hash.reserve(qsizetype(m_store->rows.size()));
            const int col = cols.first();
            for (const auto &r : m_store->rows) {
                const QVariant &v = r->values.at(col);
                if (!v.isNull() && !hash.contains(v.toLongLong()))
                    hash.insert(v.toLongLong(), r.get());
            }
            it = m_store->numberLookupCache.insert(cacheKey, hash);
        }
        const QVariant &key = keyValues.first();
        bool ok = !key.isNull();
        const qint64 n = ok ? key.toLongLong(&ok) : 0;
        if (ok)
            row = it->value(n, nullptr);
    } else {
        auto it = m_store->lookupCache.find(cacheKey);
        if (it == m_store->lookupCache.end()) {
            QHash<QString, const RowData *> hash;
            hash.reserve(qsizetype(m_store->rows.size()));
            for (const auto &r : m_store->rows) {
                const QString k = detail::keyText(r->values.constData(), cols);
                if (!hash.contains(k))
                    hash.insert(k, r.get());
            }
            it = m_store->lookupCache.insert(cacheKey, hash);
        }
        // The probe row is as wide as the dataset so keyText reads the key values at their real
        // column indexes. Each key is normalised to its field's type first, so text "5" finds the
        // integer 5.
        QList<QVariant> probe(fieldCount());
        for (qsizetype i = 0; i < cols.size(); ++i)
            probe[cols.at(i)] = normaliseValue(keyValues.at(i), field(cols.at(i)).type);
        row = it->value(detail::keyText(probe.constData(), cols), nullptr);
    }
    if (!row)
        return false;
    *values = row->values;
    return true;
}

// ---------------------------------------------------------------- values

QVariant DataSet::value(int i) const
{
    if (i < 0 || i >= fieldCount())
        return QVariant();
    // During edit or insert, values come from the edit buffer, not from the stored row.
    if (m_state == Edit || m_state == Insert)
        return m_buffer.at(i);
    const RowData *r = currentRow();
    return r ? r->values.at(i) : QVariant();
}

QVariant DataSet::value(const QString &name) const
{
    const int i = fieldIndex(name);
    Q_ASSERT_X(i >= 0 || fieldCount() == 0, "TOxaDataSet::value", qPrintable(QStringLiteral("no field %1").arg(name)));
    return value(i);
}

void DataSet::setValue(int i, const QVariant &v)
{
    if (i < 0 || i >= fieldCount())
        return;
    // Writing in browse mode starts an edit implicitly. With no current row, or on a closed
    // dataset, the value is dropped.
    if (m_state == Browse)
        edit();
    if (m_state != Edit && m_state != Insert)
        return;
    m_buffer[i] = normaliseValue(v, field(i).type);
}

void DataSet::setValue(const QString &name, const QVariant &v)
{
    const int i = fieldIndex(name);
    if (i < 0) {
        // The edit the caller meant has begun, so that its post reports the name.
        if (m_state == Browse)
            edit();
        unknownFieldWritten(name);
    }
    setValue(i, v);
}

// Only the first unknown name is kept until the next edit, insert or cancel; post then refuses
// with that name.
void DataSet::unknownFieldWritten(const QString &name) const
{
    Q_ASSERT_X(false, "TOxaDataSet::setValue", qPrintable(QStringLiteral("no field %1").arg(name)));
    if (m_unknownField.isEmpty())
        m_unknownField = name;
}

DataRow DataSet::currentRecord()
{
    // In edit or insert the record is the buffer. Otherwise it is the current row, or a shared
    // empty value array when there is none.
    if (m_state == Edit || m_state == Insert)
        return DataRow(*this, m_buffer.data());
    static QVariant empty[1];
    RowData *r = currentRow();
    return r ? DataRow(*this, r->values.data()) : DataRow(*this, empty);
}

QVariant DataSet::valueAt(int row, int i) const
{
    if (row < 0 || row >= int(m_view.size()) || i < 0 || i >= fieldCount())
        return QVariant();
    // Only an edited row shows its buffer here; an inserted row is not in the view until it is
    // posted.
    if (row == m_pos && m_state == Edit)
        return m_buffer.at(i);
    return m_view[row]->values.at(i);
}

// ---------------------------------------------------------------- editing

void DataSet::edit()
{
    if (m_state != Browse)
        return;
    RowData *r = currentRow();
    if (!r)
        return;
    // The store row stays untouched until post copies the buffer back.
    m_buffer = r->values;
    m_editRow = r;
    m_state = Edit;
    m_unknownField.clear();
}

core::Status DataSet::insert()
{
    if (!isOpen())
        return Error(Error::Assertion, QStringLiteral("Dataset nicht geöffnet!"));
    // A pending edit is posted first; if it fails, no insert begins.
    if (auto st = checkBrowseMode(); !st)
        return st;
    m_buffer = QList<QVariant>(fieldCount());
    m_editRow = nullptr;
    // The new row goes before the current row, or at the end for append or when there is no
    // current row.
    m_insertBefore = m_insertAppend ? nullptr : currentRow();
    m_state = Insert;
    m_unknownField.clear();
    DataRow rec(*this, m_buffer.data());
    // initNewRow and then onNewRecord fill defaults; either failing cancels the insert.
    if (auto st = initNewRow(rec); !st) {
        cancel();
        return st;
    }
    if (onNewRecord) {
        if (auto st = onNewRecord(rec); !st) {
            cancel();
            return st;
        }
    }
    return {};
}

core::Status DataSet::append()
{
    // The flag holds only for this one insert call.
    m_insertAppend = true;
    auto st = insert();
    m_insertAppend = false;
    return st;
}

void DataSet::cancel()
{
    if (m_state != Edit && m_state != Insert)
        return;
    m_state = Browse;
    m_buffer.clear();
    m_editRow = nullptr;
    m_insertBefore = nullptr;
    m_unknownField.clear();
}

// Navigation, order, filter and range changes call this, so a pending edit is posted implicitly
// before they act.
core::Status DataSet::checkBrowseMode()
{
    if (m_state == Edit || m_state == Insert)
        return post();
    return {};
}

core::Status DataSet::post()
{
    if (m_state != Edit && m_state != Insert)
        return {};
    // Calculated fields are brought up to date before beforePost and storeRow see the buffer.
    calculate(m_buffer.data());
    if (beforePost) {
        DataRow rec(*this, m_buffer.data());
        if (auto st = beforePost(rec); !st)
            return st;
    }
    if (!m_unknownField.isEmpty()) {
        Error e(Error::Assertion, QStringLiteral("Feld '%1' nicht gefunden.").arg(m_unknownField));
        e.field = m_unknownField;
        e.record = objectName();
        return e;
    }
    const bool inserting = m_state == Insert;
    RowData *row = m_editRow;
    // storeRow runs before the in-memory row changes. On failure the buffer and state stay, so the
    // caller can fix the edit and post again, or cancel.
    if (auto st = storeRow(inserting ? nullptr : row, m_buffer); !st)
        return st;
    RowStore &s = *m_store;
    const int dataFields = s.dataFieldCount;
    if (inserting) {
        auto fresh = std::make_unique<RowData>();
        fresh->values = std::move(m_buffer);
        // Ids come from the store's counter and are never reused, which keeps bookmarks unique.
        fresh->id = s.nextId++;
        if (s.keepsChangeLog)
            fresh->status = RowData::Inserted;
        row = fresh.get();
        const qsizetype at = m_insertBefore ? s.indexOf(m_insertBefore) : -1;
        if (at >= 0)
            s.rows.insert(s.rows.begin() + at, std::move(fresh));
        else
            s.rows.push_back(std::move(fresh));
    } else {
        // An already Modified or Inserted row keeps its status and its first original values.
        if (s.keepsChangeLog && row->status == RowData::Unchanged) {
            bool changed = false;
            // Only data fields count. A change between null and a value counts even where the
            // QVariants compare equal.
            for (int i = 0; i < dataFields && !changed; ++i)
                changed = row->values.at(i) != m_buffer.at(i) || row->values.at(i).isNull() != m_buffer.at(i).isNull();
            if (changed) {
                row->original = row->values.mid(0, dataFields);
                row->status = RowData::Modified;
            }
        }
        row->values = std::move(m_buffer);
    }
    m_buffer.clear();
    m_editRow = nullptr;
    m_insertBefore = nullptr;
    m_state = Browse;
    // The new version invalidates the lookup caches.
    ++s.version;
    afterPost(row, inserting);
    return {};
}

void DataSet::afterPost(RowData *row, bool wasInsert)
{
    // The row keeps its place when the order and the filter still put it there: a row change,
    // not a new view (item models then repaint one row).
    const auto it = std::find(m_view.begin(), m_view.end(), row);
    // Whether the posted row still belongs in the view under the current filter and range.
    const bool passes = !(m_filtered || m_hasRange) || rowPasses(row);
    if (!wasInsert && it != m_view.end() && passes) {
        const size_t i = size_t(it - m_view.begin());
        const bool inOrder = m_indexFields.isEmpty()
            || ((i == 0 || !rowLess(row, m_view[i - 1])) && (i + 1 == m_view.size() || !rowLess(m_view[i + 1], row)));
        if (inOrder) {
            m_pos = int(i);
            if (m_disabled == 0)
                emit rowChanged(int(i));
            // The loop runs over a copy of the cursor list, so a handler that attaches or detaches
            // a dataset does not disturb it.
            for (DataSet *c : std::vector<DataSet *>(m_store->cursors))
                if (c != this)
                    c->storeChanged();
            scrolled();
            return;
        }
    }
    beginReset();
    if (it != m_view.end())
        m_view.erase(it);
    int pos;
    if (passes) {
        std::vector<RowData *>::iterator at;
        if (!m_indexFields.isEmpty()) {
            // upper_bound places a row after others with equal keys.
            at = std::upper_bound(m_view.begin(), m_view.end(), row,
                                  [this](const RowData *a, const RowData *b) { return rowLess(a, b); });
        } else if (wasInsert) {
            // Where the row went in the load order: before the row that follows it there.
            const qsizetype si = m_store->indexOf(row);
            at = m_view.end();
            if (si >= 0 && size_t(si + 1) < m_store->rows.size()) {
                const RowData *following = m_store->rows[size_t(si + 1)].get();
                at = std::find(m_view.begin(), m_view.end(), following);
            }
        } else {
            // A non-inserted row with no index that was not in the view goes back at the cursor's
            // position.
            at = m_view.begin() + std::min<size_t>(size_t(std::max(m_pos, 0)), m_view.size());
        }
        at = m_view.insert(at, row);
        pos = int(at - m_view.begin());
    } else {
        // A row that no longer passes leaves the view; the cursor stays at its index, or moves to
        // the last row.
        pos = std::min(m_pos, int(m_view.size()) - 1);
    }
    m_pos = pos;
    m_bof = false;
    m_eof = m_view.empty();
    endReset();
    for (DataSet *c : std::vector<DataSet *>(m_store->cursors))
        if (c != this)
            c->storeChanged();
    scrolled();
}

core::Status DataSet::deleteRecord()
{
    // Deleting an unposted new row only discards it.
    if (m_state == Insert) {
        cancel();
        return {};
    }
    // A pending edit is discarded, not posted, before the delete.
    cancel();
    RowData *row = currentRow();
    if (!row)
        return {};
    // storeDelete runs first; on failure the view and store stay unchanged.
    if (auto st = storeDelete(row); !st)
        return st;
    beginReset();
    m_view.erase(m_view.begin() + m_pos);
    if (m_pos >= int(m_view.size()))
        m_pos = int(m_view.size()) - 1;
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    RowStore &s = *m_store;
    const qsizetype si = s.indexOf(row);
    if (si >= 0) {
        std::unique_ptr<RowData> owned = std::move(s.rows[size_t(si)]);
        s.rows.erase(s.rows.begin() + si);
        // With a change log, deleted rows are kept with their original values, except rows
        // inserted since loading, which simply vanish.
        if (s.keepsChangeLog && owned->status != RowData::Inserted) {
            if (owned->original.isEmpty())
                owned->original = owned->values.mid(0, s.dataFieldCount);
            s.deleted.push_back(std::move(owned));
        }
    }
    ++s.version;
    endReset();
    for (DataSet *c : std::vector<DataSet *>(s.cursors))
        if (c != this)
            c->storeChanged();
    scrolled();
    return {};
}

// ---------------------------------------------------------------- orders, filters, ranges

void DataSet::AddIndex(const QString &name, const QString &fieldText, bool descending)
{
    // A name already present (case ignored) is redefined. The active order changes only at the
    // next open or setIndexName.
    for (IndexDef &d : m_indexDefs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d.fieldText = fieldText;
            d.descending = descending;
            return;
        }
    m_indexDefs.append(IndexDef{name, fieldText, descending});
}

bool DataSet::hasIndex(const QString &name) const
{
    for (const IndexDef &d : m_indexDefs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

core::Status DataSet::compileIndex()
{
    m_indexFields.clear();
    m_indexDescending = false;
    // An empty index name means load order.
    if (m_indexName.isEmpty() || !m_store)
        return {};
    for (const IndexDef &d : std::as_const(m_indexDefs)) {
        if (d.name.compare(m_indexName, Qt::CaseInsensitive) != 0)
            continue;
        QString missing;
        const QList<int> cols = columnsOf(*this, d.fieldText, &missing);
        if (cols.isEmpty())
            return Error(Error::Assertion, QStringLiteral("Index %1: Feld %2 nicht gefunden!").arg(d.name, missing));
        m_indexFields = cols;
        m_indexDescending = d.descending;
        return {};
    }
    return Error(Error::Assertion, QStringLiteral("Index %1 nicht gefunden!").arg(m_indexName));
}

core::Status DataSet::setIndexName(const QString &name)
{
    if (auto st = checkBrowseMode(); !st)
        return st;
    const QString before = m_indexName;
    m_indexName = name;
    // On a closed dataset the name is only stored, to compile at open.
    if (!isOpen())
        return {};
    // A failing index restores the previous name and order.
    if (auto st = compileIndex(); !st) {
        m_indexName = before;
        (void)compileIndex();
        return st;
    }
    rebuildView(bookmark());
    scrolled();
    return {};
}

core::Status DataSet::compileFilter()
{
    m_filterExpr = FilterExpression();
    if (m_filterText.trimmed().isEmpty() || !m_store)
        return {};
    // Field names in the filter text resolve through fieldIndex, so they follow its
    // exact-then-upper-case rule.
    auto e = FilterExpression::compile(m_filterText, [this](const QString &n) { return fieldIndex(n); });
    if (!e)
        return e.error();
    m_filterExpr = std::move(*e);
    return {};
}

core::Status DataSet::setFilterText(const QString &text)
{
    if (auto st = checkBrowseMode(); !st)
        return st;
    const QString before = m_filterText;
    m_filterText = text;
    if (!isOpen())
        return {};
    if (auto st = compileFilter(); !st) {
        m_filterText = before;
        (void)compileFilter();
        return st;
    }
    // A new filter text rebuilds the view only while filtering is on.
    if (m_filtered) {
        rebuildView(bookmark());
        scrolled();
    }
    return {};
}

void DataSet::setFiltered(bool on)
{
    // A failing post of a pending edit leaves the filter state unchanged, with no error given.
    if (!checkBrowseMode().ok() || m_filtered == on)
        return;
    m_filtered = on;
    if (isOpen()) {
        rebuildView(bookmark());
        scrolled();
    }
}

core::Status DataSet::SetRange(const QVariantList &start, const QVariantList &end)
{
    if (auto st = checkBrowseMode(); !st)
        return st;
    if (m_indexFields.isEmpty())
        return Error(Error::Assertion, QStringLiteral("SetRange ohne Index nicht möglich!"));
    m_hasRange = true;
    m_rangeStart = start;
    m_rangeEnd = end;
    // Setting a range always puts the cursor on the first row in range.
    rebuildView(0);
    scrolled();
    return {};
}

void DataSet::cancelRange()
{
    if (!m_hasRange)
        return;
    m_hasRange = false;
    m_rangeStart.clear();
    m_rangeEnd.clear();
    if (isOpen()) {
        rebuildView(bookmark());
        scrolled();
    }
}

// ---------------------------------------------------------------- contexts

core::Status DataSet::PushContext(bool suspendDisplay)
{
    if (auto st = checkBrowseMode(); !st)
        return st;
    if (suspendDisplay)
        disableControls();
    // Saves order, filter, range and current row. A suspended context disables controls until its
    // PopContext.
    m_contexts.append(Context{m_indexName, m_filtered, m_filterText, bookmark(), suspendDisplay, m_hasRange,
                              m_rangeStart, m_rangeEnd});
    return {};
}

core::Status DataSet::PopContext()
{
    if (m_contexts.isEmpty())
        return Error(Error::Assertion, emptyStackMessage());
    // The restore goes ahead even when posting the pending edit fails. The first error met is
    // returned.
    core::Status result = checkBrowseMode();
    const Context c = m_contexts.takeLast();
    m_indexName = c.indexName;
    m_filtered = c.filtered;
    m_filterText = c.filterText;
    m_hasRange = c.hasRange;
    m_rangeStart = c.rangeStart;
    m_rangeEnd = c.rangeEnd;
    if (isOpen()) {
        if (auto st = compileIndex(); !st && result.ok())
            result = st;
        if (auto st = compileFilter(); !st && result.ok())
            result = st;
        rebuildView(bookmark());
        // A row deleted meanwhile is skipped: the cursor stays where the order change put it.
        gotoBookmark(c.bookmark);
        scrolled();
    }
    if (c.suspended)
        enableControls();
    return result;
}

core::Status DataSet::ForEach(const std::function<core::Status(DataSet &)> &callback)
{
    if (auto st = PushContext(true); !st)
        return st;
    core::Status result;
    // Edits the callback makes are posted after each row. The first failure stops the loop and
    // cancels any edit still open.
    for (first(); !eof(); next()) {
        result = callback(*this);
        if (!result)
            break;
        if (auto st = checkBrowseMode(); !st) {
            result = st;
            break;
        }
    }
    if (!result)
        cancel();
    auto popped = PopContext();
    // A callback or post error takes precedence over an error from PopContext.
    return result.ok() ? popped : result;
}

core::Status DataSet::SetFilteredKeep(bool on, bool *stayed)
{
    if (auto st = checkBrowseMode(); !st)
        return st;
    const quint64 keep = bookmark();
    m_filtered = on;
    bool found = true;
    if (isOpen()) {
        rebuildView(keep);
        // stayed is false when the current row is hidden or there was none; the cursor then moves
        // to the first row.
        found = keep != 0 && bookmark() == keep;
        if (!found) {
            m_pos = m_view.empty() ? -1 : 0;
            m_bof = true;
        }
        scrolled();
    }
    if (stayed)
        *stayed = found;
    return {};
}

core::Status DataSet::SetIndexKeep(const QString &name)
{
    // setIndexName already keeps the current row through its bookmark.
    return setIndexName(name);
}

// ---------------------------------------------------------------- display updates

void DataSet::disableControls()
{
    ++m_disabled;
}

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored. Only the last enable sends the deferred
    // reset, then the deferred scroll.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_pendingReset) {
        m_pendingReset = false;
        emit aboutToReset();
        emit resetDone();
    }
    if (m_pendingScroll) {
        m_pendingScroll = false;
        scrolled();
    }
}

// ---------------------------------------------------------------- copying

core::Status CopyFieldsToParams(const DataRow &source, TOxaADODataset &target, const QString &exclusions)
{
    QStringList excluded;
    // Exclusions are comma-separated, trimmed, and matched without regard to case.
    for (const QString &e : exclusions.split(u',', Qt::SkipEmptyParts))
        excluded << e.trimmed().toUpper();
    const DataSet &ds = source.dataset();
    // Only data fields are copied; each goes to the parameter named 'P' plus the field name.
    for (int i = 0; i < ds.dataFieldCount(); ++i) {
        const FieldDef &f = ds.field(i);
        if (excluded.contains(f.name.toUpper()))
            continue;
        if (f.type == FieldType::Variant)
            return Error(Error::Assertion, QStringLiteral("Unbekannter Datentyp!"));
        // The first missing parameter stops the copy; parameters already set keep their values.
        if (!target.setParam(u'P' + f.name, source.value(i)))
            return Error(Error::Failed, QStringLiteral("Parameter P%1 not found in: %2").arg(f.name, target.sql()));
    }
    return {};
}

} // namespace zirmel::db
