// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/tablefile.h"

#include <QIODevice>

#include <cstring>

namespace zirmel::db {

using core::Error;
using namespace TableFile;

namespace {

// Once the writer's buffer reaches this many bytes it goes to the device. The check runs after a
// value is appended, so one long text or byte value can push the buffer far past this size.
constexpr qint64 FlushSize = 256 * 1024;
// The least the reader asks the device for when it tops up its buffer, so that small values do not
// each cost a read.
constexpr qint64 ReadChunk = 256 * 1024;
// Written before the first value of each row. In that place the reader treats any byte other than
// this and EndMark as damage.
constexpr quint8 RowMark = 1;
// Written by finish() after the last row and followed by the row count.
constexpr quint8 EndMark = 0;

// Most significant byte first: Version 3 becomes the bytes 00 00 00 03.
void putBigEndian32(QByteArray &out, quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

// Interleaves the signs so that small magnitudes give short varints: 0, -1, 1 and -2 map to 0, 1,
// 2 and 3. The arithmetic shift v >> 63 is all ones for a negative value and zero otherwise. For
// -1, 0xFF…FE xor 0xFF…FF gives 1.
quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}

// Undoes zigzag; the low bit carries the sign. For 3, 3 >> 1 is 1 and -(3 & 1) is all ones, so 1
// xor all ones gives -2.
qint64 unzigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

// Words for error messages; false and true both read as "a boolean".
QString tagName(Tag tag)
{
    switch (tag) {
    case TagNull: return QStringLiteral("null");
    case TagInteger: return QStringLiteral("an integer");
    case TagFloat: return QStringLiteral("a float");
    case TagText: return QStringLiteral("a text");
    case TagFalse:
    case TagTrue: return QStringLiteral("a boolean");
    case TagBytes: return QStringLiteral("bytes");
    }
    return QStringLiteral("an unknown value");
}

} // namespace

bool TableFile::accepts(FieldType type, Tag tag)
{
    // Null is checked before the type, so every column, key columns included, takes a null.
    if (tag == TagNull)
        return true;
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Byte:
        return tag == TagInteger;
    case FieldType::Boolean:
        return tag == TagFalse || tag == TagTrue || tag == TagInteger;
    case FieldType::Float:
    case FieldType::DateTime:
        return tag == TagFloat;
    case FieldType::String:
    case FieldType::Memo:
        return tag == TagText;
    case FieldType::Variant:
        // Every defined tag is at most TagBytes, so this takes any value the format knows.
        return tag <= TagBytes;
    }
    return false;
}

// ---------------------------------------------------------------------------------- writer

TableFileWriter::TableFileWriter(QIODevice &device, QString name) : m_device(device), m_name(std::move(name))
{
    // Reserving a little beyond FlushSize lets the small values that carry the buffer past the
    // limit append without reallocating before flushIfFull empties it.
    m_buffer.reserve(FlushSize + 1024);
}

TableFileWriter::~TableFileWriter() = default;

// Only the first failure is kept, tagged with the file name; later failures leave it in place, so
// the message names the earliest problem.
void TableFileWriter::fail(const QString &message)
{
    if (m_status)
        m_status = Error(Error::Failed, message).at(m_name);
}

core::Status TableFileWriter::begin(const QList<FieldDef> &columns)
{
    // A failed writer stays failed: it returns the kept error and appends nothing.
    if (!m_status)
        return m_status;
    if (m_begun) {
        fail(QStringLiteral("The table file was begun twice."));
        return m_status;
    }
    if (quint32(columns.size()) > MaxColumns) {
        fail(QStringLiteral("A table file holds at most %1 columns.").arg(MaxColumns));
        return m_status;
    }
    // m_begun is set before the names are checked. A bad name still fails the writer, and flush()
    // and finish() do nothing once the status has failed, so the half-built header never reaches
    // the device.
    m_begun = true;
    m_columns = columns;
    putBigEndian32(m_buffer, Magic);
    putBigEndian32(m_buffer, Version);
    putBigEndian32(m_buffer, quint32(columns.size()));
    for (const FieldDef &f : columns) {
        const QByteArray name = f.name.toUtf8();
        // The limit counts UTF-8 bytes, not characters, which is what the reader checks too.
        if (name.isEmpty() || name.size() > MaxNameLength) {
            fail(QStringLiteral("A column name is empty or too long: %1").arg(f.name));
            return m_status;
        }
        // Each column is written as a varint name length, the name, one type byte, a varint width
        // and a key byte of 0 or 1.
        putVarint(quint64(name.size()));
        m_buffer.append(name);
        m_buffer.append(char(quint8(f.type)));
        // A negative width is stored as 0, since varints are unsigned.
        putVarint(quint64(qMax(f.size, 0)));
        m_buffer.append(char(f.isKey ? 1 : 0));
    }
    return m_status;
}

void TableFileWriter::put(Tag tag)
{
    m_buffer.append(char(tag));
}

// Seven bits go in each byte, lowest first, and the high bit is set on every byte but the last;
// 300 becomes 0xAC 0x02. A 64-bit value needs at most ten bytes, the size of b.
void TableFileWriter::putVarint(quint64 value)
{
    char b[10];
    int n = 0;
    while (value >= 0x80) {
        b[n++] = char((value & 0x7f) | 0x80);
        value >>= 7;
    }
    b[n++] = char(value);
    m_buffer.append(b, n);
}

// Every add passes through here. It refuses values beyond the last column or before begin(), and
// values whose tag the column does not accept. On success it writes the row mark for a row's first
// value and moves on to the next column.
bool TableFileWriter::nextColumnTakes(Tag tag)
{
    if (!m_status)
        return false;
    if (!m_begun || m_column >= m_columns.size()) {
        fail(QStringLiteral("Row %1 has more values than the table has columns.").arg(m_rows + 1));
        return false;
    }
    const FieldDef &f = m_columns.at(m_column);
    if (!accepts(f.type, tag)) {
        fail(QStringLiteral("Row %1, column %2: %3 does not suit a %4 column.")
                 .arg(m_rows + 1)
                 .arg(f.name, tagName(tag), fieldTypeName(f.type)));
        return false;
    }
    // The mark goes out with the first accepted value; tables without columns get their mark in
    // endRow() instead.
    if (m_column == 0)
        m_buffer.append(char(RowMark));
    ++m_column;
    return true;
}

void TableFileWriter::addNull()
{
    if (nextColumnTakes(TagNull))
        put(TagNull);
}

void TableFileWriter::addInteger(qint64 value)
{
    if (!nextColumnTakes(TagInteger))
        return;
    put(TagInteger);
    putVarint(zigzag(value));
}

void TableFileWriter::addFloat(double value)
{
    if (!nextColumnTakes(TagFloat))
        return;
    put(TagFloat);
    // The double's bit pattern is copied and written low byte first, so the file is little-endian
    // whatever the host's byte order.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = char(bits >> (8 * i));
    m_buffer.append(b, 8);
}

void TableFileWriter::addText(const char *utf8, qint64 length)
{
    // The length is checked before the column is claimed; an oversized value fails the whole
    // writer.
    if (length > MaxValueBytes) {
        fail(QStringLiteral("Row %1: a text of %2 bytes is longer than a table file holds.").arg(m_rows + 1).arg(length));
        return;
    }
    if (!nextColumnTakes(TagText))
        return;
    put(TagText);
    putVarint(quint64(length));
    m_buffer.append(utf8, length);
    // Only text and byte values flush on their own, since only they can be large; other values
    // wait for endRow().
    flushIfFull();
}

void TableFileWriter::addText(const QString &text)
{
    // The length passed on is the UTF-8 byte count, which is what the limit and the varint
    // describe.
    const QByteArray utf8 = text.toUtf8();
    addText(utf8.constData(), utf8.size());
}

void TableFileWriter::addBoolean(bool value)
{
    // A boolean has no data bytes: the tag itself carries the value.
    const Tag tag = value ? TagTrue : TagFalse;
    if (nextColumnTakes(tag))
        put(tag);
}

void TableFileWriter::addBytes(const char *data, qint64 length)
{
    if (length > MaxValueBytes) {
        fail(QStringLiteral("Row %1: a value of %2 bytes is longer than a table file holds.").arg(m_rows + 1).arg(length));
        return;
    }
    if (!nextColumnTakes(TagBytes))
        return;
    put(TagBytes);
    putVarint(quint64(length));
    m_buffer.append(data, length);
    flushIfFull();
}

// A declared column type chooses the writer and the value is converted to it: the integer 5 in a
// String column is written as the text "5". Only Variant columns go by the value's own type, and
// there any type not listed, such as a date, is written as its text.
void TableFileWriter::addVariant(const QVariant &value)
{
    if (!m_status)
        return;
    // Null values go to addNull. So do values past the last column or before begin(), so that
    // nextColumnTakes reports those errors with its usual message.
    if (value.isNull() || !m_begun || m_column >= m_columns.size()) {
        addNull();
        return;
    }
    switch (m_columns.at(m_column).type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Byte:
        addInteger(value.toLongLong());
        return;
    case FieldType::Boolean:
        // Boolean columns always receive a true or false tag from here, although the reader also
        // accepts integers in them.
        addBoolean(value.toBool());
        return;
    case FieldType::Float:
    case FieldType::DateTime:
        addFloat(value.toDouble());
        return;
    case FieldType::String:
    case FieldType::Memo:
        addText(value.toString());
        return;
    case FieldType::Variant:
        break;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        addBoolean(value.toBool());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        addInteger(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        addFloat(value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        addBytes(b.constData(), b.size());
        return;
    }
    default:
        addText(value.toString());
        return;
    }
}

core::Status TableFileWriter::endRow()
{
    if (!m_status)
        return m_status;
    // A row must hold exactly one value per column. Extra values have already failed in
    // nextColumnTakes, so this test catches rows left short.
    if (!m_begun || m_column != m_columns.size()) {
        fail(QStringLiteral("Row %1 has %2 values for %3 columns.").arg(m_rows + 1).arg(m_column).arg(m_columns.size()));
        return m_status;
    }
    // A table without columns still marks its rows.
    if (m_columns.isEmpty())
        m_buffer.append(char(RowMark));
    // The column restarts and the row count advances only for a complete row, so m_rows is the
    // count finish() records.
    m_column = 0;
    ++m_rows;
    flushIfFull();
    return m_status;
}

void TableFileWriter::flushIfFull()
{
    if (m_buffer.size() >= FlushSize)
        (void)flush();
}

core::Status TableFileWriter::flush()
{
    if (!m_status || m_buffer.isEmpty())
        return m_status;
    // A short write counts as a failure. The buffer is emptied either way, and because the failed
    // status sticks, nothing more is written.
    if (m_device.write(m_buffer) != m_buffer.size())
        fail(QStringLiteral("Cannot write the table file: %1").arg(m_device.errorString()));
    m_buffer.resize(0);
    return m_status;
}

core::Status TableFileWriter::finish()
{
    if (!m_status)
        return m_status;
    // A row still open, or a file never begun, cannot be ended.
    if (!m_begun || m_column != 0) {
        fail(QStringLiteral("The table file ends inside a row."));
        return m_status;
    }
    // The reader compares this count with the rows it read; after three endRow() calls the file
    // ends with the bytes 00 03.
    m_buffer.append(char(EndMark));
    putVarint(m_rows);
    return flush();
}

// ---------------------------------------------------------------------------------- values

QVariant TableValue::toVariant(FieldType type) const
{
    // Null returns at once. Every other tag becomes a QVariant of its natural type (text decoded
    // from UTF-8, bytes kept as they are), which normaliseValue then turns into the column's type.
    QVariant v;
    switch (tag) {
    case TagNull: return QVariant();
    case TagInteger: v = integer; break;
    case TagFloat: v = real; break;
    case TagText: v = QString::fromUtf8(bytes); break;
    case TagFalse: v = false; break;
    case TagTrue: v = true; break;
    case TagBytes: v = bytes; break;
    }
    return normaliseValue(v, type);
}

// ---------------------------------------------------------------------------------- reader

TableFileReader::TableFileReader(QIODevice &device, QString name) : m_device(device), m_name(std::move(name)) {}

TableFileReader::~TableFileReader() = default;

// m_rows already counts the row being read, so a problem inside row 4 names "row 4". Problems in
// the header, where m_rows is 0, name no row.
Error TableFileReader::damaged(const QString &detail) const
{
    Error e(Error::BadInput, detail.isEmpty() ? QStringLiteral("The table file is damaged: %1").arg(m_name)
                                              : QStringLiteral("The table file is damaged (%1): %2").arg(detail, m_name));
    e.at(m_name);
    if (m_rows > 0)
        e.record = QStringLiteral("row %1").arg(m_rows);
    return e;
}

// Names the row, the column and both types, so a file whose values do not fit its declared columns
// points to the exact cell.
Error TableFileReader::wrongType(int column, Tag tag) const
{
    const FieldDef &f = m_columns.at(column);
    Error e(Error::BadInput, QStringLiteral("Wrong value type in the table file %1: %2 in the %3 column %4")
                                 .arg(m_name, tagName(tag), fieldTypeName(f.type), f.name));
    e.at(m_name);
    e.record = QStringLiteral("row %1").arg(m_rows);
    e.field = f.name;
    return e;
}

// Makes sure that at least the requested number of unread bytes lie between m_pos and m_end,
// reading from the device as needed. Returns false when the device ends or fails first. A request
// above MaxValueBytes plus 16 is refused without reading anything.
bool TableFileReader::need(qint64 bytes)
{
    if (m_end - m_pos >= bytes)
        return true;
    if (bytes > MaxValueBytes + 16)
        return false;
    // Keep what is unread at the front and top the buffer up, in chunks, so that a length
    // claimed by a damaged file costs only the bytes that really come.
    if (m_pos > 0) {
        const qint64 rest = m_end - m_pos;
        if (rest > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(rest));
        m_end = rest;
        m_pos = 0;
    }
    while (m_end < bytes) {
        // It asks for every missing byte, but never for less than ReadChunk. Needing 10 bytes with
        // 3 unread therefore reads up to 256 KiB in one call.
        const qint64 want = qMax(bytes - m_end, ReadChunk);
        if (m_buffer.size() < m_end + want)
            m_buffer.resize(m_end + want);
        const qint64 n = m_device.read(m_buffer.data() + m_end, want);
        // Zero bytes (end of data) and an error both mean the bytes are not there; bytes read
        // before that stay in the buffer.
        if (n <= 0)
            return false;
        m_end += n;
    }
    return true;
}

bool TableFileReader::readByte(quint8 &value)
{
    if (!need(1))
        return false;
    value = quint8(m_buffer.at(m_pos++));
    return true;
}

// The inverse of putVarint. At shift 63 only one bit of the value is left, so a byte above 1 would
// overflow 64 bits and is refused; a value therefore takes at most ten bytes.
bool TableFileReader::readVarint(quint64 &value)
{
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        quint8 b = 0;
        if (!readByte(b))
            return false;
        if (shift == 63 && b > 1)
            return false;
        value |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Checks the magic and the version, then reads and validates each column definition. Any failure
// sets m_failed, so next() refuses to go on.
core::Status TableFileReader::begin()
{
    auto notOurs = [this] {
        m_failed = true;
        return Error(Error::BadInput, QStringLiteral("Not a table file of this program: %1").arg(m_name)).at(m_name);
    };
    // Reads at absolute offsets from the buffer's front, which works because nothing has been
    // consumed yet and need() has just ensured the bytes.
    auto be32 = [this](qint64 at) {
        const auto *p = reinterpret_cast<const uchar *>(m_buffer.constData() + at);
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    };
    if (!need(4) || be32(0) != Magic)
        return notOurs();
    // A file that stops between the magic and the version passes this test and is reported as cut
    // off just below, not as foreign.
    if (need(8) && be32(4) != Version)
        return notOurs();
    if (!need(12)) {
        m_failed = true;
        return damaged(QStringLiteral("cut off"));
    }
    const quint32 count = be32(8);
    // The twelve header bytes are consumed at once; the column definitions start here.
    m_pos = 12;
    if (count > MaxColumns) {
        m_failed = true;
        return damaged(QStringLiteral("too many columns"));
    }
    for (quint32 i = 0; i < count; ++i) {
        quint64 length = 0;
        // A name must be 1 to MaxNameLength bytes long and fully present in the file; anything
        // else counts as damage.
        if (!readVarint(length) || length == 0 || length > quint64(MaxNameLength) || !need(qint64(length))) {
            m_failed = true;
            return damaged();
        }
        FieldDef f;
        f.name = QString::fromUtf8(m_buffer.constData() + m_pos, qsizetype(length));
        m_pos += qint64(length);
        quint8 type = 0, key = 0;
        quint64 size = 0;
        // The width must fit in an int and the key byte must be 0 or 1, which is what the writer
        // produces.
        if (!readByte(type) || !readVarint(size) || !readByte(key) || size > 0x7fffffff || key > 1) {
            m_failed = true;
            return damaged();
        }
        if (type > quint8(FieldType::Variant)) {
            m_failed = true;
            return Error(Error::BadInput, QStringLiteral("Unknown column type in the table file %1: column %2").arg(m_name, f.name))
                .at(m_name);
        }
        // Names are compared without regard to case, so a file naming both "Name" and "NAME" is
        // refused.
        for (const FieldDef &other : std::as_const(m_columns))
            if (other.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                m_failed = true;
                Error e(Error::BadInput, QStringLiteral("The table file %1 names the column %2 twice").arg(m_name, f.name));
                e.at(m_name);
                e.field = f.name;
                return e;
            }
        f.type = FieldType(type);
        f.size = int(size);
        f.isKey = key != 0;
        m_columns.append(f);
    }
    // One TableValue per column, reused for every row.
    m_values.resize(m_columns.size());
    return {};
}

core::Result<bool> TableFileReader::next()
{
    // After a failure, every call returns a damage error again; after the end, every call returns
    // false.
    if (m_failed || m_atEnd)
        return m_failed ? core::Result<bool>(damaged()) : core::Result<bool>(false);
    auto failWith = [this](Error e) {
        m_failed = true;
        return core::Result<bool>(std::move(e));
    };
    quint8 mark = 0;
    if (!readByte(mark))
        return failWith(damaged(QStringLiteral("cut off")));
    if (mark == EndMark) {
        quint64 count = 0;
        // The count must equal the rows actually read, so dropped or extra rows are caught.
        if (!readVarint(count) || count != m_rows)
            return failWith(damaged(QStringLiteral("wrong row count")));
        // Any byte after the count makes the file damaged, since the layout allows nothing there.
        if (need(1))
            return failWith(damaged(QStringLiteral("bytes after the end")));
        m_atEnd = true;
        return false;
    }
    if (mark != RowMark)
        return failWith(damaged());
    // The row number advances before the row's values are read, so errors inside the row carry its
    // number.
    ++m_rows;
    for (int i = 0; i < m_columns.size(); ++i) {
        TableValue &v = m_values[i];
        quint8 tag = 0;
        if (!readByte(tag))
            return failWith(damaged(QStringLiteral("cut off")));
        // Tags above TagBytes are unknown and count as damage, not as a wrong type.
        if (tag > TagBytes)
            return failWith(damaged());
        v.tag = Tag(tag);
        if (!accepts(m_columns.at(i).type, v.tag))
            return failWith(wrongType(i, v.tag));
        // Only the field that matches the tag is set. The others keep what earlier rows left
        // there, so callers must go by the tag.
        switch (v.tag) {
        case TagNull:
        case TagFalse:
        case TagTrue:
            break;
        case TagInteger: {
            quint64 raw = 0;
            if (!readVarint(raw))
                return failWith(damaged());
            v.integer = unzigzag(raw);
            break;
        }
        case TagFloat: {
            if (!need(8))
                return failWith(damaged(QStringLiteral("cut off")));
            quint64 bits = 0;
            for (int b = 0; b < 8; ++b)
                bits |= quint64(quint8(m_buffer.at(m_pos + b))) << (8 * b);
            m_pos += 8;
            std::memcpy(&v.real, &bits, sizeof bits);
            break;
        }
        case TagText:
        case TagBytes: {
            quint64 length = 0;
            // Lengths beyond MaxValueBytes are refused before need() is asked for them.
            if (!readVarint(length) || length > quint64(MaxValueBytes) || !need(qint64(length)))
                return failWith(damaged(QStringLiteral("cut off")));
            // The bytes are copied out of the read buffer into the column's own value, which the
            // next row overwrites.
            v.bytes.resize(qsizetype(length));
            if (length > 0)
                std::memcpy(v.bytes.data(), m_buffer.constData() + m_pos, size_t(length));
            m_pos += qint64(length);
            break;
        }
        }
    }
    return true;
}

} // namespace zirmel::db
