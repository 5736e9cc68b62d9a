// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/fielddef.h"
#include "db/filterexpression.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zirmel::db {

class DataSet;
class TOxaADODataset;

// One row as callbacks see it: the values of all fields of a dataset's row or edit buffer.
class DataRow
{
public:
    DataRow(const DataSet &dataset, QVariant *values) : m_dataset(&dataset), m_values(values) {}

    const DataSet &dataset() const { return *m_dataset; }
    QVariant value(int field) const { return m_values[field]; }
    // A name the dataset does not have is a programming error (see DataSet::value).
    QVariant value(const QString &name) const;
    // Sets a value, normalised to the field's type. A name the dataset does not have stops debug
    // builds; in release builds the row cannot be posted (see DataSet::setValue).
    void setValue(int field, const QVariant &value);
    void setValue(const QString &name, const QVariant &value);
    bool isNull(const QString &name) const { return value(name).isNull(); }
    int asInteger(const QString &name) const { return value(name).toInt(); }
    QString asString(const QString &name) const { return value(name).toString(); }
    double asFloat(const QString &name) const { return value(name).toDouble(); }
    bool asBoolean(const QString &name) const { return value(name).toBool(); }
    core::DateValue asDateTime(const QString &name) const { return core::DateValue(value(name).toDouble()); }
    const QVariant *values() const { return m_values; }

private:
    const DataSet *m_dataset;
    QVariant *m_values;
};

// Options of locate.
enum LocateOption { LocateExact = 0, LocateCaseInsensitive = 1, LocatePartialKey = 2 };

namespace detail {
struct RowData;
struct RowStore;
}

// What the table and the cached dataset share: rows held in memory, a cursor over them in the
// order of the current index, filtered and restricted to a range, edited through a buffer and
// posted; calculated and lookup fields; saved contexts. How rows come in and how posts and
// deletes reach the database is up to the subclass.
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };

    ~DataSet() override;

    // ---- opening and fields
    core::Status open();
    void close();
    bool isOpen() const { return m_state != Inactive; }
    bool active() const { return isOpen(); }
    State state() const { return m_state; }

    const QList<FieldDef> &fields() const;
    int fieldCount() const { return int(fields().size()); }
    int dataFieldCount() const;
    // -1 when the dataset has no such field (names compare without regard to case).
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    const FieldDef &field(int i) const { return fields().at(i); }

    // Calculated fields and lookups, registered before opening. A lookup takes the value of
    // resultField from the row of lookupDataset whose lookupKeys equal this row's keyFields
    // (";"-separated lists). The calculation callback fills the calculated fields of a row when
    // the rows are loaded and when a row is posted.
    core::Status AddCalcField(const QString &name, FieldType type, int size = 0);
    core::Status AddLookupField(const QString &name, FieldType type, const QString &keyFields, DataSet *lookupDataset,
                                const QString &lookupKeys, const QString &resultField, int size = 0);
    std::function<void(DataRow &)> onCalcFields;
    // Fills the defaults of a new row (after a key from AutoIncFieldInfo, where there is one).
    std::function<core::Status(DataRow &)> onNewRecord;
    // Checks a row before it is posted; an error keeps the row in edit mode.
    std::function<core::Status(DataRow &)> beforePost;
    // After the cursor moved or a row was posted; not called while display updates are suspended.
    std::function<void(DataSet &)> afterScroll;
    // Recomputes the calculated and lookup fields of every row (after the data they show changed).
    void recalculateAll();

    // ---- the cursor
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    // 1-based position of the current row in the view; 0 when there is none.
    int recNo() const { return m_pos + 1; }
    void setRecNo(int n);
    // A bookmark of the current row (0 when there is none); stays valid until the row is deleted.
    quint64 bookmark() const;
    bool gotoBookmark(quint64 bookmark);
    // Puts the cursor on the first row (in view order) whose fields equal the values.
    bool locate(const QStringList &fieldNames, const QVariantList &values, int options = LocateExact);
    bool locate(const QString &fieldName, const QVariant &value, int options = LocateExact)
    {
        return locate(QStringList{fieldName}, QVariantList{value}, options);
    }
    // The value of resultField in the first row whose keyFields equal the values, without moving
    // the cursor; an invalid QVariant when there is none. Fast for repeated calls (hashed).
    QVariant lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultField) const;
    // All values of that row (every field, by column); false when there is none.
    bool lookupRow(const QString &keyFields, const QVariantList &keyValues, QList<QVariant> *values) const;

    // ---- values of the current row (or of the edit buffer while editing)
    QVariant value(int field) const;
    // A name the open dataset does not have is a programming error: it stops debug builds and
    // reads as null in release builds.
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }
    int asInteger(const QString &name) const { return value(name).toInt(); }
    QString asString(const QString &name) const { return value(name).toString(); }
    double asFloat(const QString &name) const { return value(name).toDouble(); }
    bool asBoolean(const QString &name) const { return value(name).toBool(); }
    core::DateValue asDateTime(const QString &name) const { return core::DateValue(value(name).toDouble()); }
    // Puts the row into edit mode when it is not in edit or insert mode yet. A name the dataset
    // does not have is a programming error: it stops debug builds; in release builds the edit
    // cannot be posted (post fails with an Error of kind Assertion naming the field) until it is
    // cancelled.
    void setValue(int field, const QVariant &value);
    void setValue(const QString &name, const QVariant &value);
    DataRow currentRecord();
    // Row i of the view (0-based), read-only, without moving the cursor (for item models).
    QVariant valueAt(int row, int field) const;

    // ---- editing
    void edit();
    // A new row before the current one / at the end; posted rows stay in the order's place.
    core::Status insert();
    core::Status append();
    core::Status post();
    void cancel();
    core::Status deleteRecord();
    // Post when editing; the usual way to leave edit mode.
    core::Status checkBrowseMode();

    // ---- orders, filters, ranges
    // An in-memory order: fields separated by ";"; descending applies to all fields.
    void AddIndex(const QString &name, const QString &fields, bool descending = false);
    bool hasIndex(const QString &name) const;
    QString indexName() const { return m_indexName; }
    // Switches the order; an empty name is the load order. The current row stays current.
    core::Status setIndexName(const QString &name);
    QString filterText() const { return m_filterText; }
    core::Status setFilterText(const QString &text);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool on);
    std::function<bool(const DataRow &)> onFilterRecord;
    // Re-applies filter, range and order (after the filter callback's inputs changed).
    void refilter();
    // Rows whose leading index fields lie between start and end (inclusive); needs an index.
    core::Status SetRange(const QVariantList &start, const QVariantList &end);
    void cancelRange();
    bool hasRange() const { return m_hasRange; }

    // ---- contexts and loops
    core::Status PushContext(bool suspendDisplay = false);
    core::Status PopContext();
    int contextDepth() const { return int(m_contexts.size()); }
    // Calls the callback for every row from the first, between PushContext (display suspended)
    // and PopContext; stops at the first error.
    core::Status ForEach(const std::function<core::Status(DataSet &)> &callback);
    core::Status SetFilteredKeep(bool on, bool *stayed = nullptr);
    core::Status SetIndexKeep(const QString &name);
    bool IsEmptyOrClosed() const { return !isOpen() || m_view.empty(); }

    // ---- display updates
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    // The whole view is about to change / has changed (open, close, order, filter, rows added
    // or removed). Item models reset between the two.
    void aboutToReset();
    void resetDone();
    // One row of the view changed its values in place.
    void rowChanged(int row);
    // The cursor moved.
    void currentChanged();

protected:
    DataSet();

    // Loads the rows: fills the data field definitions and the rows' data values.
    virtual core::Status loadRows(QList<FieldDef> &fields, std::vector<QList<QVariant>> &rows) = 0;
    // Stores a posted row (the values hold all fields; old is the row before, null for a new row).
    virtual core::Status storeRow(detail::RowData *old, QList<QVariant> &values) = 0;
    virtual core::Status storeDelete(detail::RowData *row) = 0;
    // A new row's key: the table dataset fills it from its counter.
    virtual core::Status initNewRow(DataRow &record) { (void)record; return {}; }
    virtual QString emptyStackMessage() const = 0;
    virtual void afterClose() {}
    // Whether posts and deletes are logged for a later write-back (the cached dataset).
    virtual bool keepsChangeLog() const { return false; }

    // For the subclasses: the shared rows; sharing them makes a clone.
    std::shared_ptr<detail::RowStore> store() const { return m_store; }
    void attachStore(const std::shared_ptr<detail::RowStore> &store);
    void setOpenFromStore();
    // Calculated and lookup fields of one row.
    void calculate(QVariant *values);
    // Index definitions and calculated field definitions, for clones.
    void copySetupFrom(const DataSet &other);
    // Called by the store when the rows changed from another cursor.
    void storeChanged();
    // Fills the store from loaded rows (calculating every row).
    void fillStore(QList<FieldDef> fields, std::vector<QList<QVariant>> rows);
    core::Status compileFilter();
    static int compareValues(const QVariant &a, const QVariant &b);

    struct IndexDef
    {
        QString name;
        QString fieldText;
        bool descending = false;
    };
    struct CalcDef
    {
        FieldDef field;
        QString keyFields;
        DataSet *lookupDataset = nullptr;
        QString lookupKeys;
        QString resultField;
    };
    QList<IndexDef> m_indexDefs;
    QList<CalcDef> m_calcDefs;

private:
    friend struct detail::RowStore;
    friend class DataRow;
    struct Context
    {
        QString indexName;
        bool filtered = false;
        QString filterText;
        quint64 bookmark = 0;
        bool suspended = false;
        bool hasRange = false;
        QVariantList rangeStart;
        QVariantList rangeEnd;
    };

    detail::RowData *currentRow() const;
    bool rowPasses(const detail::RowData *row) const;
    bool rowLess(const detail::RowData *a, const detail::RowData *b) const;
    int compareToRange(const detail::RowData *row, const QVariantList &bound) const;
    core::Status compileIndex();
    // Rebuilds the view and puts the cursor on the row with bookmark keep when it is still in
    // the view (else on the first row).
    void rebuildView(quint64 keep);
    void beginReset();
    void endReset();
    void scrolled();
    void setPosition(int pos);
    void afterPost(detail::RowData *row, bool wasInsert);
    // A misspelt column name given for writing (see setValue).
    void unknownFieldWritten(const QString &name) const;

    std::shared_ptr<detail::RowStore> m_store;
    std::vector<detail::RowData *> m_view;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = Inactive;
    QList<QVariant> m_buffer;
    detail::RowData *m_editRow = nullptr;
    bool m_insertAppend = false;
    detail::RowData *m_insertBefore = nullptr;

    QString m_indexName;
    QList<int> m_indexFields;
    bool m_indexDescending = false;
    bool m_filtered = false;
    QString m_filterText;
    FilterExpression m_filterExpr;
    bool m_hasRange = false;
    QVariantList m_rangeStart;
    QVariantList m_rangeEnd;
    QList<Context> m_contexts;
    int m_disabled = 0;
    bool m_pendingReset = false;
    bool m_pendingScroll = false;
    int m_resetNesting = 0;
    // The first unknown name written in the current edit; the edit cannot be posted.
    mutable QString m_unknownField;
};

// Sets the parameter "P" + field of target for every data field of the record that is not in
// the comma-separated exclusion list (the restore and the imports copy rows this way).
core::Status CopyFieldsToParams(const DataRow &source, TOxaADODataset &target, const QString &exclusions = QString());

} // namespace zirmel::db
