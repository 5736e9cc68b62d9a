// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/fielddef.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QIODevice;

namespace zirmel::db {

// Table files: the rows of one table with its columns' names and types, as the cached datasets
// save them and as backups carry them, written and read front to back without holding the table
// in memory.
//
// Layout (version 3): the magic "ZRDS" and the version as big-endian 32-bit numbers, the column
// count (big-endian 32 bits), then per column its name (length and UTF-8), its type, its width
// and whether it is part of the key. The rows follow, each a byte 1 and one value per column; a
// byte 0 ends them, followed by the number of rows, and nothing may come after it. A value is a
// tag byte and its data: null; an integer (zigzag varint); a float (8 bytes, little-endian IEEE);
// a text (length and UTF-8); false; true; bytes (length and data). Lengths and counts are
// unsigned varints. Every value must suit its column's type (see TableFile::accepts), so a
// reader never meets a value it does not know how to hold.
namespace TableFile {

inline constexpr quint32 Magic = 0x5a524453;   // "ZRDS"
inline constexpr quint32 Version = 3;
inline constexpr quint32 MaxColumns = 4096;
inline constexpr int MaxNameLength = 1024;
// The longest single text or byte value a file may hold; longer values are refused by both
// ends, so that a damaged length cannot make the reader wait for gigabytes.
inline constexpr qint64 MaxValueBytes = 64 * 1024 * 1024;

enum Tag : quint8 { TagNull = 0, TagInteger = 1, TagFloat = 2, TagText = 3, TagFalse = 4, TagTrue = 5, TagBytes = 6 };

// Whether a value of this tag may stand in a column of this type. Null suits every column;
// integer columns take integers; booleans take true, false and the integers the database stores
// for them; floats and dates take floats; texts take texts; a column without a declared type
// takes anything.
bool accepts(FieldType type, Tag tag);

} // namespace TableFile

// Writes a table file onto a device (a file, a zip entry ...), buffered. Columns first, then the
// values row by row; finish() ends the file. The first failure sticks: later calls do nothing
// and finish() returns it.
class TableFileWriter
{
public:
    explicit TableFileWriter(QIODevice &device, QString name = QString());
    ~TableFileWriter();
    TableFileWriter(const TableFileWriter &) = delete;
    TableFileWriter &operator=(const TableFileWriter &) = delete;

    core::Status begin(const QList<FieldDef> &columns);

    // One value of the current row, in column order.
    void addNull();
    void addInteger(qint64 value);
    void addFloat(double value);
    void addText(const char *utf8, qint64 length);
    void addText(const QString &text);
    void addBoolean(bool value);
    void addBytes(const char *data, qint64 length);
    // A normalised dataset value (see normaliseValue), written as its column's type asks.
    void addVariant(const QVariant &value);
    // Ends the current row; fails when it does not hold one value per column.
    core::Status endRow();
    // Writes the end mark and the row count and flushes the buffer to the device.
    core::Status finish();

    quint64 rowCount() const { return m_rows; }
    const core::Status &status() const { return m_status; }

private:
    void put(TableFile::Tag tag);
    void putVarint(quint64 value);
    bool nextColumnTakes(TableFile::Tag tag);
    void flushIfFull();
    core::Status flush();
    void fail(const QString &message);

    QIODevice &m_device;
    QString m_name;
    QList<FieldDef> m_columns;
    QByteArray m_buffer;
    int m_column = 0;
    quint64 m_rows = 0;
    bool m_begun = false;
    core::Status m_status;
};

// One value as read from a table file. Texts and bytes stay in the reader's buffer of that
// column until the next row is read.
struct TableValue
{
    TableFile::Tag tag = TableFile::TagNull;
    qint64 integer = 0;
    double real = 0.0;
    QByteArray bytes;       // the UTF-8 of a text, or the bytes

    bool isNull() const { return tag == TableFile::TagNull; }
    // As a dataset holds it for a column of type (see normaliseValue).
    QVariant toVariant(FieldType type) const;
};

// Reads a table file front to back. Every problem is an Error of kind BadInput whose message
// names the file, and where it matters the row (record "row N", counted from 1) and the column
// (field); after a failure nothing more is read.
class TableFileReader
{
public:
    // name stands for the file in messages.
    TableFileReader(QIODevice &device, QString name);
    ~TableFileReader();
    TableFileReader(const TableFileReader &) = delete;
    TableFileReader &operator=(const TableFileReader &) = delete;

    // Reads the columns.
    core::Status begin();
    const QList<FieldDef> &columns() const { return m_columns; }

    // Reads the next row: true with its values, false at the end (after which the row count
    // and the end of the file have been checked), or an error.
    core::Result<bool> next();
    const TableValue &value(int column) const { return m_values.at(column); }
    // Rows read so far (the current row's number).
    quint64 rowNumber() const { return m_rows; }

private:
    bool need(qint64 bytes);
    bool readVarint(quint64 &value);
    bool readByte(quint8 &value);
    core::Error damaged(const QString &detail = QString()) const;
    core::Error wrongType(int column, TableFile::Tag tag) const;

    QIODevice &m_device;
    QString m_name;
    QList<FieldDef> m_columns;
    QList<TableValue> m_values;
    QByteArray m_buffer;
    qint64 m_pos = 0;
    qint64 m_end = 0;
    quint64 m_rows = 0;
    bool m_atEnd = false;
    bool m_failed = false;
};

} // namespace zirmel::db
