// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/tablefile.h"

#include <QBuffer>
#include <QTest>

#include <cmath>
#include <limits>

using namespace zirmel;
using namespace zirmel::db;

namespace {

// Builds a FieldDef from a Latin-1 name and type; columns are not keys unless asked, so only ID
// columns set the third argument.
FieldDef column(const char *name, FieldType type, bool key = false)
{
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.isKey = key;
    return f;
}

// Reads a whole table file; the rows' values as text ("null", "i:5", "f:1.5", "t:text",
// "b:true", "x:hex"), or the error's message and place.
struct ReadResult
{
    QList<QStringList> rows;
    // Starts true so a file that reads to its end with no rows still counts as a success with an
    // empty row list.
    bool ok = true;
    // Only meaningful when ok is false; damaged() compares its message, code, file, record and
    // field.
    core::Error error;
};

// The bytes are taken by value so the QBuffer can point at this local copy; the name T.xbin is
// what damaged() expects to find as the error's file.
ReadResult readAll(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TableFileReader reader(buffer, QStringLiteral("T.xbin"));
    ReadResult r;
    // A header failure returns before any row is read, which is why header-level cases in
    // damaged_data expect an empty record.
    if (auto st = reader.begin(); !st) {
        r.ok = false;
        r.error = st.error();
        return r;
    }
    for (;;) {
        // next() yields either an error or a flag; rows read before an error stay in r.rows, but
        // callers only look at the error then.
        auto more = reader.next();
        if (!more) {
            r.ok = false;
            r.error = more.error();
            return r;
        }
        // A false flag means the reader has no further row, and the loop's only normal exit is
        // here.
        if (!*more)
            return r;
        QStringList row;
        for (int i = 0; i < reader.columns().size(); ++i) {
            const TableValue &v = reader.value(i);
            switch (v.tag) {
            case TableFile::TagNull: row << QStringLiteral("null"); break;
            case TableFile::TagInteger: row << QStringLiteral("i:%1").arg(v.integer); break;
            case TableFile::TagFloat:
                // Negative zero is told apart with signbit and written as f:-0, so a writer that
                // drops the sign shows as a mismatch; 'g' with 17 digits is enough to tell any two
                // doubles apart, and 45000.75 prints as f:45000.75.
                row << (v.real == 0 && std::signbit(v.real) ? QStringLiteral("f:-0") : QStringLiteral("f:%1").arg(v.real, 0, 'g', 17));
                break;
            case TableFile::TagText: row << QStringLiteral("t:") + QString::fromUtf8(v.bytes); break;
            case TableFile::TagFalse: row << QStringLiteral("b:false"); break;
            case TableFile::TagTrue: row << QStringLiteral("b:true"); break;
            // Byte values are shown as lowercase hex, so the bytes 00 and ff become x:00ff.
            case TableFile::TagBytes: row << QStringLiteral("x:") + QString::fromLatin1(v.bytes.toHex()); break;
            }
        }
        r.rows << row;
    }
}

// The header of a version-3 file with the given columns, as the writer makes it.
QByteArray header(const QList<FieldDef> &columns)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TableFileWriter w(buffer);
    (void)w.begin(columns);
    (void)w.finish();
    // The statuses of begin and finish are discarded, so the result is whatever reached the
    // buffer, minus its last two bytes.
    return bytes.left(bytes.size() - 2);    // without the end mark and the row count 0
}

} // namespace

// The table files of datasets and backups: what is written reads back value for value, and
// every kind of damage is refused with the row and column where it matters.
class TstTableFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void writerRefusesWhatReadersWould();
    void damaged_data();
    void damaged();
    void manyRowsInChunks();
};

// Each column type is tried with its extremes: both qint64 limits, a character outside the Basic
// Multilingual Plane, a NUL inside text, the bytes 00 and ff, negative zero and NaN.
void TstTableFile::roundTrip()
{
    const QList<FieldDef> columns = {column("ID", FieldType::Integer, true), column("FLAG", FieldType::Boolean),
                                     column("DAY", FieldType::DateTime), column("NAME", FieldType::String),
                                     column("ANY", FieldType::Variant)};
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TableFileWriter w(buffer);
        QVERIFY(w.begin(columns));
        w.addInteger(std::numeric_limits<qint64>::min());
        w.addBoolean(true);
        w.addFloat(45000.75);
        w.addText(QStringLiteral("Zürich \U0001F3CA"));
        // The explicit length is needed because the literal starts with a NUL.
        w.addBytes("\x00\xff", 2);
        QVERIFY(w.endRow());
        w.addInteger(std::numeric_limits<qint64>::max());
        w.addInteger(0);       // a boolean the database holds as a number
        w.addNull();
        // The QByteArray keeps its length of 3, so the NUL between a and b reaches the file and
        // reads back inside the text.
        w.addText(QByteArray("a\0b", 3).constData(), 3);
        w.addFloat(-0.0);
        QVERIFY(w.endRow());
        // The third row goes through addVariant, which picks the tag from each QVariant's type;
        // -1, false, NaN and the string read back as i:-1, b:false, f:nan and t:t.
        w.addVariant(QVariant(-1));
        w.addVariant(QVariant(false));
        w.addVariant(QVariant(std::nan("")));
        w.addVariant(QVariant());
        w.addVariant(QVariant(QStringLiteral("t")));
        QVERIFY(w.endRow());
        QVERIFY(w.finish());
        // Three endRow calls succeeded, so the count is 3.
        QCOMPARE(w.rowCount(), quint64(3));
    }
    const ReadResult r = readAll(bytes);
    QVERIFY2(r.ok, qPrintable(r.error.describe()));
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(r.rows.at(0), (QStringList{QStringLiteral("i:-9223372036854775808"), QStringLiteral("b:true"),
                                        QStringLiteral("f:45000.75"), QStringLiteral("t:Zürich \U0001F3CA"),
                                        QStringLiteral("x:00ff")}));
    QCOMPARE(r.rows.at(1).at(0), QStringLiteral("i:9223372036854775807"));
    QCOMPARE(r.rows.at(1).at(1), QStringLiteral("i:0"));
    QCOMPARE(r.rows.at(1).at(2), QStringLiteral("null"));
    QCOMPARE(r.rows.at(1).at(3), QStringLiteral("t:") + QString::fromUtf8("a\0b", 3));
    QCOMPARE(r.rows.at(1).at(4), QStringLiteral("f:-0"));
    // A dataset's null (an invalid value) stays null.
    QCOMPARE(r.rows.at(2), (QStringList{QStringLiteral("i:-1"), QStringLiteral("b:false"), QStringLiteral("f:nan"),
                                        QStringLiteral("null"), QStringLiteral("t:t")}));
}

// The writer checks each row against the column types at endRow, the same rule the reader applies,
// so a bad file cannot be produced in the first place.
void TstTableFile::writerRefusesWhatReadersWould()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TableFileWriter w(buffer, QStringLiteral("T.xbin"));
    QVERIFY(w.begin({column("ID", FieldType::Integer), column("NAME", FieldType::String)}));
    w.addInteger(1);
    w.addInteger(2);    // a number in a text column
    // An integer tag in the String column NAME fails the row, and the message names the column.
    QVERIFY(!w.endRow());
    QVERIFY(w.status().error().message.contains(QStringLiteral("column NAME")));
    // The failure sticks: finish reports it again rather than closing the file.
    QVERIFY(!w.finish());

    QByteArray other;
    QBuffer otherBuffer(&other);
    otherBuffer.open(QIODevice::WriteOnly);
    // A row with fewer values than columns is refused too; this writer has no file name, which the
    // check does not need.
    TableFileWriter short_(otherBuffer);
    QVERIFY(short_.begin({column("ID", FieldType::Integer), column("NAME", FieldType::String)}));
    short_.addInteger(1);
    QVERIFY(!short_.endRow());
}

// Each case gives the bytes, a part of the expected message, and the exact record and field; an
// empty string there means the error names no row or column.
void TstTableFile::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("field");

    // Headers come from the real writer, so each case differs only in the bytes after a valid
    // header.
    const QByteArray oneInt = header({column("ID", FieldType::Integer, true)});
    const QByteArray idAndName = header({column("ID", FieldType::Integer, true), column("NAME", FieldType::String)});
    QTest::newRow("empty") << QByteArray() << "Not a table file" << "" << "";
    QTest::newRow("another file") << QByteArray("PK\x03\x04 and more bytes") << "Not a table file" << "" << "";
    QTest::newRow("version 2") << QByteArray::fromHex("5a52445300000002000000000000000000000000") << "Not a table file" << "" << "";
    // A cut inside the header is reported as damaged, while cuts after the header say cut off.
    QTest::newRow("cut in the header") << oneInt.left(14) << "damaged" << "" << "";
    QTest::newRow("no rows, no end") << oneInt << "cut off" << "" << "";
    QTest::newRow("one row, no end") << oneInt + QByteArray::fromHex("010102") << "cut off" << "row 1" << "";
    QTest::newRow("cut in a value") << idAndName + QByteArray::fromHex("0101020305616263") << "cut off" << "row 1" << "";
    QTest::newRow("text in an integer column") << oneInt + QByteArray::fromHex("0103016100") << "Wrong value type"
                                               << "row 1" << "ID";
    QTest::newRow("integer in a text column") << idAndName + QByteArray::fromHex("01010201020001") << "Wrong value type"
                                              << "row 1" << "NAME";
    QTest::newRow("unknown tag") << oneInt + QByteArray::fromHex("010702") << "damaged" << "row 1" << "";
    QTest::newRow("unknown row mark") << oneInt + QByteArray::fromHex("02") << "damaged" << "" << "";
    // When the trailer's count disagrees, the record names the last row actually read.
    QTest::newRow("wrong row count") << oneInt + QByteArray::fromHex("010102" "0002") << "wrong row count" << "row 1" << "";
    QTest::newRow("bytes after the end") << oneInt + QByteArray::fromHex("010102" "0001" "00") << "bytes after the end" << "row 1"
                                         << "";
    QTest::newRow("overlong number") << oneInt + QByteArray::fromHex("0101ffffffffffffffffff7f0001") << "damaged" << "row 1" << "";
    // A length beyond the remaining bytes, or beyond what any file could hold, is reported as cut
    // off in row 1 in both cases.
    QTest::newRow("text longer than the file") << idAndName + QByteArray::fromHex("010102" "03ffffff7f" "61")
                                               << "cut off" << "row 1" << "";
    QTest::newRow("text longer than any file") << idAndName + QByteArray::fromHex("010102" "03ffffffffff01" "61")
                                               << "cut off" << "row 1" << "";
    // Names differing only in case count as the same column, and the field names the second one,
    // id.
    QTest::newRow("column twice") << header({column("ID", FieldType::Integer), column("id", FieldType::Integer)})
                                  << "names the column id twice" << "" << "id";
    QTest::newRow("unknown column type") << QByteArray::fromHex("5a52445300000003" "00000001" "0158" "09" "00" "00")
                                         << "Unknown column type" << "" << "";
    QTest::newRow("column count beyond the limit") << QByteArray::fromHex("5a52445300000003" "00001001") << "too many columns"
                                                   << "" << "";
    // Zero columns: each row still costs its mark, so a huge count cannot run away.
    QTest::newRow("no columns, many rows claimed") << QByteArray::fromHex("5a52445300000003" "00000000" "0101" "00"
                                                                          "8080808080808001")
                                                   << "wrong row count" << "row 2" << "";
}

// Every failure must carry the BadInput code and the file name passed in readAll, and record and
// field are compared exactly, not just searched for.
void TstTableFile::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, record);
    QFETCH(QString, field);
    const ReadResult r = readAll(bytes);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.message.contains(message), qPrintable(r.error.message));
    QCOMPARE(r.error.code, core::Error::BadInput);
    QCOMPARE(r.error.file, QStringLiteral("T.xbin"));
    QCOMPARE(r.error.record, record);
    QCOMPARE(r.error.field, field);
}

// The Memo column takes text through addText just like String.
void TstTableFile::manyRowsInChunks()
{
    // More rows than one buffer holds, with texts across the buffer's edges.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TableFileWriter w(buffer);
        QVERIFY(w.begin({column("ID", FieldType::Integer, true), column("NOTE", FieldType::Memo)}));
        for (int i = 0; i < 50000; ++i) {
            w.addInteger(i);
            // Text lengths cycle through 0 to 96 and letters through a to z; for i = 49999 the
            // length is 49999 % 97 = 44 and the letter is a + 49999 % 26 = b, so the last row
            // holds 44 b's.
            w.addText(QString(i % 97, QChar(u'a' + i % 26)));
            QVERIFY(w.endRow());
        }
        QVERIFY(w.finish());
    }
    // The size check makes sure the premise holds: if the file came out smaller, the test would no
    // longer cover what it means to exercise.
    QVERIFY(bytes.size() > 3 * 256 * 1024);
    const ReadResult r = readAll(bytes);
    QVERIFY2(r.ok, qPrintable(r.error.describe()));
    QCOMPARE(r.rows.size(), 50000);
    QCOMPARE(r.rows.at(49999).at(0), QStringLiteral("i:49999"));
    QCOMPARE(r.rows.at(49999).at(1), QStringLiteral("t:") + QString(49999 % 97, QChar(u'a' + 49999 % 26)));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since only QBuffer and QTest are
// used.
QTEST_GUILESS_MAIN(TstTableFile)
#include "tst_tablefile.moc"
