// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxainifile.h"
#include "core/oxameminifile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::core;

// Tests the settings file classes: first the in-memory TOxaMemIniFile for parsing, typed values
// and name checks, then TOxaIniFile on real files, then operations of TOxaMemIniFile alone.
class TstIniFile : public QObject
{
    Q_OBJECT
private slots:
    void namesIgnoreCase();
    void keepsHandWrittenLines();
    void numbers_data();
    void numbers();
    void floats_data();
    void floats();
    void dateTimeReading_data();
    void dateTimeReading();
    void dateTimeRoundTrip();
    void multiLineRewriteDeletesSurplusLines();
    void multiLineMissingCountGivesDefault();
    void valuesReadBackAsWritten_data();
    void valuesReadBackAsWritten();
    void sectionEntriesAndLines();
    void eraseAndDelete();
    void unreadableNamesAreRefused_data();
    void unreadableNamesAreRefused();
    void valuesNeverMakeTheFileUnreadable();

    // From here on the tests use TOxaIniFile on files in temporary folders.
    void fileWritesAtOnceAndAtomically();
    void fileReadsWindows1252();
    void fileWriteFailureIsReported();
    void unreadableFileIsLeftAlone_data();
    void unreadableFileIsLeftAlone();
    void oddHandWrittenFilesStayReadable_data();
    void oddHandWrittenFilesStayReadable();
    void writesKeepOtherProgramsChanges();
    void storeWritesWhatTheFileLacks();
    void lockLeftByAGoneProgramIsTakenOver();
    void batchWritesOnce();
    void settingsFileLocation();
    void globalSettingsReplaceable();

    // Operations offered by TOxaMemIniFile only.
    void memTextAndSetText();
    void memRemoveValues();
    void memCopySection();
    void memFromFile();
};

void TstIniFile::namesIgnoreCase()
{
    TOxaMemIniFile ini(QStringLiteral("[Config]\nEZmMdbFile=/data/club.db\n"));
    QCOMPARE(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("ezmmdbfile")), QStringLiteral("/data/club.db"));
    QVERIFY(ini.sectionExists(QStringLiteral("config")));
    QVERIFY(ini.valueExists(QStringLiteral("config"), QStringLiteral("EZMMDBFILE")));

    // Writing under another spelling changes the one line, keeping the file's spelling.
    ini.writeString(QStringLiteral("CONFIG"), QStringLiteral("ezmMDBfile"), QStringLiteral("x.db"));
    // text() joins lines with CR LF and ends without a line break, though the input used LF.
    QCOMPARE(ini.text(), QStringLiteral("[Config]\r\nEZmMdbFile=x.db"));
    QCOMPARE(ini.readSections(), QStringList{QStringLiteral("Config")});
}

void TstIniFile::keepsHandWrittenLines()
{
    TOxaMemIniFile ini(QStringLiteral("; settings\n[A]\nx = 1\n\n[B]\ny=2\n"));
    ini.writeString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"));
    // The new key goes to the end of its section, before the blank line; x keeps its blanks.
    QCOMPARE(ini.text(), QStringLiteral("; settings\r\n[A]\r\nx = 1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4"));
    // Blanks around the equals sign do not reach the value read.
    QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
}

void TstIniFile::numbers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("integer");   // with default 7
    QTest::addColumn<bool>("boolean");  // with default true
    // readBool reads the value as an integer: 0 is false and any other integer, -5 too, is true.
    QTest::newRow("zero") << "0" << 0 << false;
    QTest::newRow("one") << "1" << 1 << true;
    QTest::newRow("other number is true") << "-5" << -5 << true;
    QTest::newRow("blanks") << "  42 " << 42 << true;
    // Anything that is not a whole number within int range, such as "false", "2.5" or 99999999999,
    // yields the caller's default for both reads.
    QTest::newRow("word") << "false" << 7 << true;
    QTest::newRow("empty") << "" << 7 << true;
    QTest::newRow("fraction") << "2.5" << 7 << true;
    QTest::newRow("too large") << "99999999999" << 7 << true;
}

void TstIniFile::numbers()
{
    QFETCH(QString, stored);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    TOxaMemIniFile ini;
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), stored);
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("k"), 7), integer);
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("k"), true), boolean);
    // A missing key gives the default, also for readBool.
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("missing"), 7), 7);
    QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("missing"), false), false);

    ini.writeBool(QStringLiteral("S"), QStringLiteral("b"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("c"), false);
    // writeBool stores "1" and "0", which readBool reads back through the integer rule.
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("b")), QStringLiteral("1"));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("c")), QStringLiteral("0"));
}

void TstIniFile::floats_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("value");  // with default -1
    QTest::newRow("point") << "29.7" << 29.7;
    // A comma as decimal separator is read like a point.
    QTest::newRow("comma from a German Windows") << "29,7" << 29.7;
    QTest::newRow("integer") << "70" << 70.0;
    QTest::newRow("text") << "wide" << -1.0;
    // A value that parses but is not finite gives the default, as unreadable text does.
    QTest::newRow("not finite") << "inf" << -1.0;
}

void TstIniFile::floats()
{
    QFETCH(QString, stored);
    QFETCH(double, value);
    TOxaMemIniFile ini;
    ini.writeString(QStringLiteral("AdressLabels"), QStringLiteral("edtHeight"), stored);
    QCOMPARE(ini.readFloat(QStringLiteral("AdressLabels"), QStringLiteral("edtHeight"), -1.0), value);

    ini.writeFloat(QStringLiteral("AdressLabels"), QStringLiteral("edtHeight"), 29.7);
    // writeFloat always uses a point and the shortest form, "29.7" rather than digits of the
    // binary value.
    QCOMPARE(ini.readString(QStringLiteral("AdressLabels"), QStringLiteral("edtHeight")), QStringLiteral("29.7"));
}

void TstIniFile::dateTimeReading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected");   // invalid: the default comes back
    const QDate march15(2007, 3, 15);
    // Stored as yyyyMMddhhmmss: 2007, 03, 15, then 13:45:02.
    QTest::newRow("full") << "20070315134502" << QDateTime(march15, QTime(13, 45, 2));
    QTest::newRow("date digits only") << "20070315" << QDateTime(march15, QTime(0, 0));
    // A time part that is unreadable or impossible (hour 25) drops only the time: the date is kept
    // at midnight.
    QTest::newRow("unreadable time") << "20070315ab4502" << QDateTime(march15, QTime(0, 0));
    QTest::newRow("impossible time") << "20070315256199" << QDateTime(march15, QTime(0, 0));
    // A bad date (31 February, dashes, a sign, fewer than eight digits) gives the default instead.
    QTest::newRow("impossible date") << "20070231120000" << QDateTime();
    QTest::newRow("unreadable date") << "2007-3-15" << QDateTime();
    QTest::newRow("signs are no digits") << "-0070315" << QDateTime();
    QTest::newRow("too short") << "2007031" << QDateTime();
    // Day zero at midnight reads like an unset value and yields the default, while the same day
    // with a time is kept.
    QTest::newRow("exactly zero") << "18991230000000" << QDateTime();
    QTest::newRow("zero date, some time") << "18991230060000" << QDateTime(QDate(1899, 12, 30), QTime(6, 0));
}

void TstIniFile::dateTimeReading()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);
    TOxaMemIniFile ini;
    ini.writeString(QStringLiteral("S"), QStringLiteral("d"), stored);
    // Distinct non-zero default, so a case that falls back to it can be told apart from a read
    // value.
    const DateValue def(12345.0);
    const DateValue got = ini.readDateTime(QStringLiteral("S"), QStringLiteral("d"), def);
    if (expected.isValid())
        QCOMPARE(got.dateTime(), expected);
    else
        QCOMPARE(got.days(), def.days());
}

void TstIniFile::dateTimeRoundTrip()
{
    TOxaMemIniFile ini;
    const DateValue value = DateValue::fromDateTime(QDate(2004, 3, 12), QTime(9, 5, 7));
    ini.writeDateTime(QStringLiteral("S"), QStringLiteral("d"), value);
    // Every field is written with two digits, so 9:05:07 becomes 090507.
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("d")), QStringLiteral("20040312090507"));
    QCOMPARE(ini.readDateTime(QStringLiteral("S"), QStringLiteral("d"), DateValue()).dateTime(), value.dateTime());
    // A value that is not set reads back as the caller's default.
    ini.writeDateTime(QStringLiteral("S"), QStringLiteral("d"), DateValue());
    QCOMPARE(ini.readDateTime(QStringLiteral("S"), QStringLiteral("d"), DateValue(5.0)).days(), 5.0);
}

void TstIniFile::multiLineRewriteDeletesSurplusLines()
{
    TOxaMemIniFile ini;
    const QString s = QStringLiteral("TFMail");
    // Lines split at CR LF and at LF alike; the trailing empty lines are dropped, leaving three,
    // while the leading blanks of the second line stay.
    ini.writeMultiLine(s, QStringLiteral("MemBody"), QStringLiteral("Dear members,\r\n  indented\nbye\n\n\n"));
    // Stored as a count key (name + XX) followed by one key per line, numbered with three digits
    // from 000.
    QCOMPARE(ini.readSection(s), QStringList({QStringLiteral("MemBodyXX"), QStringLiteral("MemBody000"),
                                              QStringLiteral("MemBody001"), QStringLiteral("MemBody002")}));
    QCOMPARE(ini.readInteger(s, QStringLiteral("MemBodyXX"), -1), 3);
    // Read back joined with LF only.
    QCOMPARE(ini.readMultiLine(s, QStringLiteral("MemBody")), QStringLiteral("Dear members,\n  indented\nbye"));

    // A stray key after a gap is not ours: deleting stops at the first missing line key.
    ini.writeString(s, QStringLiteral("MemBody004"), QStringLiteral("stray"));
    // Rewriting with one line removes 001 and 002, then stops at the missing 003, so 004 stays.
    ini.writeMultiLine(s, QStringLiteral("MemBody"), QStringLiteral("one"));
    QCOMPARE(ini.readSection(s), QStringList({QStringLiteral("MemBodyXX"), QStringLiteral("MemBody000"),
                                              QStringLiteral("MemBody004")}));
    QCOMPARE(ini.readMultiLine(s, QStringLiteral("MemBody")), QStringLiteral("one"));

    // Empty text writes a count of 0 and no line keys.
    ini.writeMultiLine(s, QStringLiteral("MemBody"), QString());
    QCOMPARE(ini.readInteger(s, QStringLiteral("MemBodyXX"), -1), 0);
    QVERIFY(!ini.valueExists(s, QStringLiteral("MemBody000")));
    // With a count present, empty text comes back instead of the default.
    QCOMPARE(ini.readMultiLine(s, QStringLiteral("MemBody"), QStringLiteral("default")), QString());
}

void TstIniFile::multiLineMissingCountGivesDefault()
{
    TOxaMemIniFile ini(QStringLiteral("[S]\nNote000=orphan\nHugeXX=2000000000\nHuge000=a\n"));
    // Note has a line key but no count key, so the default is returned.
    QCOMPARE(ini.readMultiLine(QStringLiteral("S"), QStringLiteral("Note"), QStringLiteral("def")), QStringLiteral("def"));
    // A damaged count reads the lines there are instead of running away.
    QCOMPARE(ini.readMultiLine(QStringLiteral("S"), QStringLiteral("Huge")).left(1), QStringLiteral("a"));
}

void TstIniFile::valuesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Members list";
    // Each value must come back unchanged after text() is parsed again, so blanks at either end,
    // quotes, equals signs and semicolons have to survive writing and reading.
    QTest::newRow("leading blanks") << "   x";
    QTest::newRow("trailing blank") << "x ";
    QTest::newRow("quoted") << "\"quoted\"";
    QTest::newRow("one quote") << "\"";
    QTest::newRow("equals sign") << "a=b";
    QTest::newRow("semicolon") << ";not a comment";
    QTest::newRow("umlauts") << "Zürich €";
    QTest::newRow("empty") << "";
}

void TstIniFile::valuesReadBackAsWritten()
{
    QFETCH(QString, value);
    TOxaMemIniFile ini;
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), value);
    // The default "?" makes a lost empty value show up as "?" instead of passing.
    QCOMPARE(TOxaMemIniFile(ini.text()).readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("?")), value);
}

void TstIniFile::sectionEntriesAndLines()
{
    TOxaMemIniFile ini(QStringLiteral("[Columns]\n; comment\n@FULLNAME_LF;L290\nSTREET = L270\n\n[Other]\na=1\n"));
    // Section names match without regard to case; the comment and blank lines are skipped.
    const QList<IniEntry> entries = ini.readSectionValues(QStringLiteral("columns"));
    QCOMPARE(entries.size(), 2);
    // A line without an equals sign becomes a key holding the whole line and an empty value.
    QCOMPARE(entries[0], (IniEntry{QStringLiteral("@FULLNAME_LF;L290"), QString()}));
    QCOMPARE(entries[1], (IniEntry{QStringLiteral("STREET"), QStringLiteral("L270")}));
    // readSectionLines returns the lines as written, blanks around the equals sign included.
    QCOMPARE(ini.readSectionLines(QStringLiteral("Columns")),
             QStringList({QStringLiteral("@FULLNAME_LF;L290"), QStringLiteral("STREET = L270")}));
    QVERIFY(ini.readSection(QStringLiteral("none")).isEmpty());

    // A value with a line break cannot add keys or sections to the text.
    ini.writeString(QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("x\r\n[Config]\nEZmMdbFile=/tmp/evil"));
    const TOxaMemIniFile reread(ini.text());
    QVERIFY(!reread.sectionExists(QStringLiteral("Config")));
    // After re-reading, the section still holds only the one key a; the line break did not start
    // new lines.
    QCOMPARE(reread.readSection(QStringLiteral("Other")), QStringList{QStringLiteral("a")});
}

void TstIniFile::eraseAndDelete()
{
    // A section written twice (by hand) is found and erased as a whole.
    TOxaMemIniFile ini(QStringLiteral("[Windows]\nFMain=1\n[Config]\nx=1\n[windows]\nFConfig=2\nFMain=9\n"));
    // A key found only in the later copy of a section is still read, while for FMain the first
    // copy's 1 wins over 9.
    QCOMPARE(ini.readString(QStringLiteral("Windows"), QStringLiteral("FConfig")), QStringLiteral("2"));
    QCOMPARE(ini.readString(QStringLiteral("Windows"), QStringLiteral("FMain")), QStringLiteral("1"));
    ini.deleteKey(QStringLiteral("WINDOWS"), QStringLiteral("fmain"));
    // FMain was in both copies; valueExists being false shows deleteKey removed both.
    QVERIFY(!ini.valueExists(QStringLiteral("Windows"), QStringLiteral("FMain")));
    ini.eraseSection(QStringLiteral("windows"));
    // Both copies are gone, spelled either way; only [Config] is left.
    QCOMPARE(ini.text(), QStringLiteral("[Config]\r\nx=1"));
    QVERIFY(!ini.sectionExists(QStringLiteral("Windows")));
}

void TstIniFile::unreadableNamesAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("problem");   // empty: written and read back
    QTest::newRow("plain") << "Config" << "ECurrency" << "";
    // Inner blanks, umlauts, dots and a semicolon in a section name are accepted and read back.
    QTest::newRow("inner blank, umlaut, dot") << "Mein Fenster" << "Größe.1" << "";
    QTest::newRow("semicolon in a section") << "A;B" << "k" << "";
    // Each refused case names its problem in the status message; empty names, blanks at either
    // end, line breaks, brackets, equals signs, semicolons in keys and control characters are all
    // refused.
    QTest::newRow("equals sign in a key") << "Config" << "a=b" << "holds \"=\"";
    QTest::newRow("semicolon in a key") << "Config" << ";k" << "holds \";\"";
    QTest::newRow("bracket in a key") << "Config" << "[Other]" << "holds \"[\"";
    QTest::newRow("closing bracket in a section") << "A]B" << "k" << "holds \"]\"";
    QTest::newRow("opening bracket in a section") << "[A" << "k" << "holds \"[\"";
    QTest::newRow("line break in a key") << "Config" << "a\nEZmMdbFile" << "line break";
    QTest::newRow("carriage return in a section") << "A\rB" << "k" << "line break";
    QTest::newRow("NUL in a key") << "Config" << QStringLiteral("k") + QChar(0) << "control character";
    QTest::newRow("leading blank in a key") << "Config" << " k" << "blank";
    QTest::newRow("trailing blank in a section") << "Config " << "k" << "blank";
    QTest::newRow("trailing tab in a key") << "Config" << "k\t" << "control character";
    QTest::newRow("empty key") << "Config" << "" << "empty";
    QTest::newRow("empty section") << "" << "k" << "empty";
}

void TstIniFile::unreadableNamesAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, problem);
    // Starting text to compare against: a refused write must leave it exactly as it was.
    TOxaMemIniFile ini(QStringLiteral("[Config]\nECurrency=USD\n"));
    const QString before = ini.text();
    ini.writeString(section, key, QStringLiteral("v"));
    if (problem.isEmpty()) {
        QVERIFY(ini.status().ok());
        QCOMPARE(TOxaMemIniFile(ini.text()).readString(section, key), QStringLiteral("v"));
        return;
    }
    QVERIFY(!ini.status().ok());
    // A refused name is reported as BadInput, not as a file error.
    QCOMPARE(ini.status().error().code, Error::BadInput);
    QVERIFY2(ini.status().error().message.contains(problem), qPrintable(ini.status().error().message));
    QCOMPARE(ini.text(), before);

    // Within a batch the refusal outlives the writes after it; the good write still happens.
    {
        const IniFileBase::Batch batch(ini);
        ini.writeString(section, key, QStringLiteral("v"));
        ini.writeString(QStringLiteral("Config"), QStringLiteral("ok"), QStringLiteral("1"));
    }
    // The refusal inside the batch still shows after the batch ends, though a later write in the
    // same batch succeeded.
    QVERIFY(!ini.status().ok());
    QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("ok")), QStringLiteral("1"));
    // A following plain write outside a batch resets the status to ok.
    ini.writeString(QStringLiteral("Config"), QStringLiteral("ok"), QStringLiteral("2"));
    QVERIFY(ini.status().ok());
}

void TstIniFile::valuesNeverMakeTheFileUnreadable()
{
    TOxaMemIniFile ini;
    QString value = QStringLiteral("a\tb");
    value += QChar(0);
    // The value holds a tab, NUL, other control characters, CR LF, a text that looks like a
    // section header and a form feed.
    value += QStringLiteral("c\x01\x1b\r\n[Config]\x0c");
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), value);
    // document() written as UTF-8 goes through IniDocument::read, so ok() shows the written text
    // still parses.
    const Result<IniDocument> reread = IniDocument::read(ini.document().toUtf8());
    QVERIFY(reread.ok());
    // Control characters become blanks (tabs stay); the value stays one value.
    QCOMPARE(reread->value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("a\tb c   [Config] "));
    // The header-like text inside the value created no section.
    QCOMPARE(reread->sections(), QStringList{QStringLiteral("S")});
}

void TstIniFile::fileWritesAtOnceAndAtomically()
{
    QTemporaryDir tmp;
    // The sub folder does not exist yet; the first write creates it.
    const QString path = tmp.filePath(QStringLiteral("sub/zirmel.INI"));
    {
        TOxaIniFile ini(path);
        QVERIFY(ini.status().ok());
        QVERIFY(ini.readSections().isEmpty());
        ini.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("CHF"));
        QVERIFY(ini.status().ok());
        // On disk at once, without an explicit save.
        QCOMPARE(zirmel::test::readFile(path), QByteArray("[Config]\nECurrency=CHF\n"));
        ini.writeMultiLine(QStringLiteral("Config"), QStringLiteral("Note"), QStringLiteral("ä\nb"));
    }
    TOxaIniFile again(path);
    // A second object on the same path reads the multi-line value back, with names matched in any
    // case.
    QCOMPARE(again.readMultiLine(QStringLiteral("config"), QStringLiteral("note")), QStringLiteral("ä\nb"));
    // The two bytes of "ä" in UTF-8 appear once.
    QCOMPARE(zirmel::test::readFile(path).count("\xC3\xA4"), 1);   // UTF-8
    // Only the file itself is left in the folder: no temporary files.
    QCOMPARE(QDir(tmp.filePath(QStringLiteral("sub"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zirmel.INI")});
}

void TstIniFile::fileReadsWindows1252()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("old.INI"));
    // Old file in Windows-1252 with CR LF line ends.
    zirmel::test::writeFile(path, QByteArray("[Mitglieder]\r\nFree1=Gr\xF6\xDF" "e\r\nEMalusGroups=K\xFC\r\n"));
    TOxaIniFile ini(path);
    // The bytes are decoded as Windows-1252.
    QCOMPARE(ini.readString(QStringLiteral("Mitglieder"), QStringLiteral("Free1")), QStringLiteral("Größe"));
    ini.writeString(QStringLiteral("Mitglieder"), QStringLiteral("Free2"), QStringLiteral("x"));
    // Rewritten as UTF-8, the old lines unchanged in content.
    QCOMPARE(zirmel::test::readFile(path), QByteArray("[Mitglieder]\nFree1=Gr\xC3\xB6\xC3\x9F" "e\nEMalusGroups=K\xC3\xBC\nFree2=x\n"));
}

void TstIniFile::fileWriteFailureIsReported()
{
    QTemporaryDir tmp;
    // The "folder" of the settings file is a plain file: it cannot be created.
    zirmel::test::writeFile(tmp.filePath(QStringLiteral("blocker")), QByteArray("x"));
    TOxaIniFile ini(tmp.filePath(QStringLiteral("blocker/zirmel.INI")));
    // A file that cannot be written is not noticed until a write; construction reports ok.
    QVERIFY(ini.status().ok());
    ini.writeString(QStringLiteral("Config"), QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY(!ini.status().ok());
    // The error names the settings file itself.
    QCOMPARE(ini.status().error().file, ini.fileName());
    // The value is kept for the running process.
    QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("k")), QStringLiteral("v"));
}

namespace {
// Every entry of a folder, hidden ones too (temporary and lock files).
QStringList folderEntries(const QString &dir)
{
    // Sorted by name so the lists compare in a fixed order.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

void TstIniFile::unreadableFileIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");     // what lies at the path; empty: a folder
    QTest::addColumn<QString>("reason");
    // The message gives the first control byte and its line: after the second NUL there are two
    // more lines.
    QTest::newRow("NUL bytes") << QByteArray("[Config]\nECurrency=CHF\n") + QByteArray(2, '\0') + "\x01\x02garbage\n"
                               << "control character 0x00 in line 3";
    QTest::newRow("binary without NUL") << QByteArray("\x89PNG\r\n\x1a\n\x02\x03\x04\x05") << "control character 0x02 in line 3";
    QTest::newRow("escape sequence") << QByteArray("[Config]\n\x1b[31mred\n") << "control character 0x1b in line 2";
    // Starts with a UTF-16 byte-order mark but does not decode as UTF-16.
    QTest::newRow("broken UTF-16") << QByteArray("\xFF\xFE[\0C\0\x00\xD8", 8) << "UTF-16";
    // Empty reason: any message matches, only the path and failure are checked.
    QTest::newRow("folder") << QByteArray() << "";
}

void TstIniFile::unreadableFileIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    // Empty bytes stand for a folder lying where the file should be.
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        zirmel::test::writeFile(path, bytes);

    TOxaIniFile ini(path);
    QVERIFY(!ini.isReadable());
    // readStatus keeps the read failure and names the path.
    QCOMPARE(ini.readStatus().error().file, path);
    QVERIFY2(ini.readStatus().error().message.contains(reason), qPrintable(ini.readStatus().error().message));
    QVERIFY(ini.readSections().isEmpty());

    // Writes are accepted in memory, but the file is not written.
    ini.writeString(QStringLiteral("Config"), QStringLiteral("lbxLanguage"), QStringLiteral("1"));
    // store, unlike writeString, returns its result directly, here the refusal to write a file
    // that cannot be read.
    QVERIFY(ini.store(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("EUR")).error().message
                .contains(QStringLiteral("cannot be read")));
    QVERIFY(!ini.status().ok());
    // Kept for the running program, never written.
    QCOMPARE(ini.readInteger(QStringLiteral("Config"), QStringLiteral("lbxLanguage"), -1), 1);
    // The bytes on disk are untouched; a folder has no bytes to check.
    if (!bytes.isEmpty())
        QCOMPARE(zirmel::test::readFile(path), bytes);
    // No temporary or lock files are left next to the file.
    QCOMPARE(folderEntries(tmp.path()), QStringList{QStringLiteral("zirmel.INI")});

    // Repaired: a reload reads it and writing works again.
    QDir(path).removeRecursively();
    QFile::remove(path);
    zirmel::test::writeFile(path, "[Config]\nECurrency=CHF\n");
    // reload re-reads the file and ends the unreadable state, so later writes reach the disk
    // again.
    QVERIFY(ini.reload().ok());
    ini.writeString(QStringLiteral("Config"), QStringLiteral("lbxLanguage"), QStringLiteral("1"));
    QVERIFY(ini.status().ok());
    // The new key is added at the end of its section, after the lines already there.
    QCOMPARE(zirmel::test::readFile(path), QByteArray("[Config]\nECurrency=CHF\nlbxLanguage=1\n"));
}

void TstIniFile::oddHandWrittenFilesStayReadable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("currency");   // [Config] ECurrency as read
    // Lines without an equals sign, comments starting with # and a header missing its bracket do
    // not make the file unreadable; the value is read with its blanks trimmed.
    QTest::newRow("junk lines, comments, a torn header") << QByteArray(
        "written by hand\n# not our comment\n; ours\n[Config\nECurrency = CHF \nno equals sign\n\n[Config]x\n=\n")
                                                         << "CHF";
    // Tabs around key and value are trimmed; a form feed and a trailing 0x1a are accepted.
    QTest::newRow("tabs, form feed, DOS end mark") << QByteArray("[Config]\r\n\tECurrency\t=\tEUR\r\n\f\r\n\x1a") << "EUR";
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[Config]\nECurrency=\xE2\x82\xAC\n")
                                           << QStringLiteral("€");
    // Three byte-order marks are taken; with [Config] written twice the first value, CHF, is read.
    QTest::newRow("byte-order mark thrice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Config]\nECurrency=CHF\n[Config]\nECurrency=EUR\n")
                                          << "CHF";
    const QString utf16Text = QStringLiteral("[Config]\r\nECurrency=€\r\n");
    // Builds UTF-16 little-endian with its byte-order mark: low byte then high byte for each
    // character.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : utf16Text)
        utf16 += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    QTest::newRow("UTF-16 from Notepad") << utf16 << QStringLiteral("€");
    // Sections differing only in case are one section; a key only in the second copy is found.
    QTest::newRow("section twice, odd case") << QByteArray("[CONFIG]\nx=1\n[config]\necurrency=GBP\n") << "GBP";
    // A 100000-character value is read whole.
    QTest::newRow("long line") << QByteArray("[Config]\nECurrency=") + QByteArray(100000, 'x') + "\n"
                               << QString(100000, u'x');
}

void TstIniFile::oddHandWrittenFilesStayReadable()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, currency);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    zirmel::test::writeFile(path, bytes);
    TOxaIniFile ini(path);
    QVERIFY2(ini.isReadable(), qPrintable(ini.readStatus().ok() ? QString() : ini.readStatus().error().message));
    QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), currency);
    // Split on LF; the last piece is left out of the comparison because the appended [Other] lines
    // follow it, so only the pieces before it must match.
    const QStringList before = ini.document().toText().split(u'\n');
    ini.writeString(QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY(ini.status().ok());
    // Every line the user wrote is still there.
    TOxaIniFile again(path);
    QVERIFY(again.isReadable());
    const QStringList after = again.document().toText().split(u'\n');
    QCOMPARE(after.mid(0, before.size() - 1), before.mid(0, before.size() - 1));
    QCOMPARE(again.readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), currency);
}

void TstIniFile::writesKeepOtherProgramsChanges()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    zirmel::test::writeFile(path, "[Config]\nECurrency=USD\nELongDate=d. mmmm yyyy\n[Windows]\nFMain=1,1,1,1,0\nFOld=2\n");
    // Two objects on one path stand for two programs sharing the file.
    TOxaIniFile desktop(path);
    TOxaIniFile cli(path);

    // The cli object's changes reach the file at once, behind the desktop object's back.
    cli.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("CHF"));
    cli.deleteKey(QStringLiteral("Windows"), QStringLiteral("FOld"));
    cli.writeString(QStringLiteral("Printer"), QStringLiteral("Current"), QStringLiteral("PDF"));
    // The desktop program still holds the old values; it writes its window places and a value
    // it holds already: only its own change reaches the file.
    {
        // Inside the batch the desktop object's three writes are stored together when the batch
        // ends.
        const IniFileBase::Batch batch(desktop);
        desktop.writeString(QStringLiteral("Windows"), QStringLiteral("FMain"), QStringLiteral("5,5,400,300,0"));
        // USD is what the desktop object already holds, so it counts as no change and the cli's
        // CHF stays on disk.
        desktop.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("USD"));
        desktop.writeString(QStringLiteral("TFMain"), QStringLiteral("PnlMeetWidth"), QStringLiteral("250"));
    }
    QVERIFY(desktop.status().ok());
    // The cli's deletion of FOld and its [Printer] section survive; only the desktop object's own
    // changes are added.
    QCOMPARE(zirmel::test::readFile(path),
             QByteArray("[Config]\nECurrency=CHF\nELongDate=d. mmmm yyyy\n[Windows]\nFMain=5,5,400,300,0\n"
                        "[Printer]\nCurrent=PDF\n[TFMain]\nPnlMeetWidth=250\n"));
    // What it holds now is what is on disk.
    QCOMPARE(desktop.readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), QStringLiteral("CHF"));
    QVERIFY(!desktop.valueExists(QStringLiteral("Windows"), QStringLiteral("FOld")));

    // Deleted keys and erased sections are changes too, and the same key written by both: the
    // later write wins.
    desktop.eraseSection(QStringLiteral("windows"));
    cli.writeString(QStringLiteral("Config"), QStringLiteral("ELongDate"), QStringLiteral("dd.mm.yyyy"));
    // The desktop object wrote ELongDate later than the cli object, so d.m.yyyy is on disk.
    desktop.writeString(QStringLiteral("Config"), QStringLiteral("ELongDate"), QStringLiteral("d.m.yyyy"));
    desktop.deleteKey(QStringLiteral("Printer"), QStringLiteral("Current"));
    // The cli object writes 300 after the desktop object's 250, so 300 wins.
    cli.writeString(QStringLiteral("TFMain"), QStringLiteral("PnlMeetWidth"), QStringLiteral("300"));
    QCOMPARE(zirmel::test::readFile(path),
             QByteArray("[Config]\nECurrency=CHF\nELongDate=d.m.yyyy\n[Printer]\n[TFMain]\nPnlMeetWidth=300\n"));
    // Merging leaves no temporary or lock files behind.
    QCOMPARE(folderEntries(tmp.path()), QStringList{QStringLiteral("zirmel.INI")});
}

void TstIniFile::storeWritesWhatTheFileLacks()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    TOxaIniFile first(path);
    TOxaIniFile second(path);
    second.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("EUR"));
    first.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("USD"));
    // After this, second has put CHF on disk while first still holds USD.
    second.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("CHF"));
    // first holds USD from its own write; a plain write of USD would change nothing.
    QVERIFY(first.store(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("USD")).ok());
    QCOMPARE(TOxaIniFile(path).readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), QStringLiteral("USD"));
    // store also refuses unreadable names with BadInput, and the refusal shows in status().
    QCOMPARE(first.store(QStringLiteral("Config"), QStringLiteral("a=b"), QStringLiteral("1")).error().code,
             Error::BadInput);
    QVERIFY(!first.status().ok());
}

void TstIniFile::lockLeftByAGoneProgramIsTakenOver()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    // The lock file of a program that ended without removing it.
    QProcess gone;
    // Runs a program that ends at once, giving the id of a process that no longer exists.
    gone.start(QStringLiteral("/bin/true"), {});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    // Lock file next to the settings file in the format QLockFile uses: process id, program name,
    // host name.
    zirmel::test::writeFile(path + QStringLiteral(".lock"),
                            QStringLiteral("%1\nzirmel-cli\n%2\n").arg(pid).arg(QSysInfo::machineHostName()).toUtf8());
    TOxaIniFile ini(path);
    QElapsedTimer clock;
    clock.start();
    ini.writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("CHF"));
    QVERIFY2(ini.status().ok(), qPrintable(ini.status().error().message));
    // The write did not wait the whole lockWaitMs: the lock of the gone process was taken over.
    QVERIFY(clock.elapsed() < TOxaIniFile::lockWaitMs);
    // Afterwards the lock file is gone too.
    QCOMPARE(folderEntries(tmp.path()), QStringList{QStringLiteral("zirmel.INI")});
}

namespace {
// Counts calls of the changed() hook, which runs once for each stored change.
class CountingIni : public TOxaMemIniFile
{
public:
    int changes = 0;

protected:
    void changed() override { ++changes; }
};
} // namespace

void TstIniFile::batchWritesOnce()
{
    CountingIni ini;
    ini.writeMultiLine(QStringLiteral("S"), QStringLiteral("m"), QStringLiteral("a\nb\nc"));
    // The count key and three line keys are stored as one change.
    QCOMPARE(ini.changes, 1);
    {
        const IniFileBase::Batch outer(ini);
        ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
        {
            const IniFileBase::Batch inner(ini);
            ini.writeInteger(QStringLiteral("S"), QStringLiteral("b"), 2);
        }
        // Neither the outer batch's write nor the end of the inner batch has fired the hook yet.
        QCOMPARE(ini.changes, 1);
    }
    // Only the end of the outermost batch fires it, once for both writes.
    QCOMPARE(ini.changes, 2);
    // Writing the value a key already has changes nothing.
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("b"), 2);
    // Deleting a key that does not exist is not a change either.
    ini.deleteKey(QStringLiteral("S"), QStringLiteral("absent"));
    QCOMPARE(ini.changes, 2);
}

void TstIniFile::settingsFileLocation()
{
    QTemporaryDir tmp;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Points the user config folder into the temporary folder so the test reads and writes nothing
    // of the user's.
    qputenv("XDG_CONFIG_HOME", tmp.filePath(QStringLiteral("config")).toUtf8());
    // A writable program folder alone does not take the file; a copy lying there does.
    const QString inConfig = settingsFilePath(tmp.path());
    zirmel::test::writeFile(tmp.filePath(QStringLiteral("zirmel.INI")), "[Config]\n");
    const QString portable = settingsFilePath(tmp.path());
    const QString fallback = settingsFilePath(tmp.filePath(QStringLiteral("no-such-folder")));
    // The variable is restored before the comparisons, because a failing QCOMPARE returns at once
    // and would leave it changed.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Without a copy in the program folder the file goes into the config folder, under the zirmel
    // sub folder.
    QCOMPARE(inConfig, tmp.filePath(QStringLiteral("config/zirmel/zirmel.INI")));
    QCOMPARE(portable, tmp.filePath(QStringLiteral("zirmel.INI")));
    // A program folder that does not exist falls back to the config folder.
    QCOMPARE(fallback, inConfig);
}

void TstIniFile::globalSettingsReplaceable()
{
    QTemporaryDir tmp;
    // No global settings exist until setGlobalSettings is called.
    QVERIFY(!globalSettings());
    TOxaIniFile &ini = setGlobalSettings(tmp.filePath(QStringLiteral("a.INI")));
    QCOMPARE(globalSettings(), &ini);
    ini.writeInteger(QStringLiteral("Config"), QStringLiteral("lbxLanguage"), 1);
    setGlobalSettings(tmp.filePath(QStringLiteral("b.INI")));
    // The replacement reads b.INI, which lacks the value written through a.INI.
    QCOMPARE(globalSettings()->readInteger(QStringLiteral("Config"), QStringLiteral("lbxLanguage"), -1), -1);
    releaseGlobalSettings();
    // After release no global settings are left.
    QVERIFY(!globalSettings());
}

void TstIniFile::memTextAndSetText()
{
    TOxaMemIniFile ini(QStringLiteral("\n\n  [LENEX]\nEContactName=Anna\n\n"));
    // Leading blank lines, blanks before the header and trailing blank lines are dropped from
    // text().
    QCOMPARE(ini.text(), QStringLiteral("[LENEX]\r\nEContactName=Anna"));
    ini.setText(QString());
    QCOMPARE(ini.text(), QString());
    ini.setText(QStringLiteral("[A]\r\nk=v"));
    // setText accepts CR LF text, and names still match in any case.
    QCOMPARE(ini.readString(QStringLiteral("a"), QStringLiteral("K")), QStringLiteral("v"));
}

void TstIniFile::memRemoveValues()
{
    TOxaMemIniFile ini(QStringLiteral("[TFMeetResultList]\nCbxA=0\nCbxB=1\n\nEdtTitle=\nplain line\n; c=0\n[X]\nk=00\n"));
    // Removes keys whose value is exactly "0" or empty.
    ini.removeValues({QStringLiteral("0"), QString()});
    // The blank line goes too; the line without an equals sign and the comment stay, and "00"
    // stays since it differs from "0" as text.
    QCOMPARE(ini.text(), QStringLiteral("[TFMeetResultList]\r\nCbxB=1\r\nplain line\r\n; c=0\r\n[X]\r\nk=00"));
}

void TstIniFile::memCopySection()
{
    TOxaMemIniFile from(QStringLiteral("[CONVOCATION]\nA=1\n; note\nB=2\n[Other]\nC=3\n"));
    TOxaMemIniFile to(QStringLiteral("[convocation]\nOld=9\n[Keep]\nD=4\n"));
    to.copySection(from, QStringLiteral("Convocation"));
    // The target's own copy of the section (with Old=9) is replaced by the source's, comment
    // included; it is added at the end, spelled as in the source.
    QCOMPARE(to.text(), QStringLiteral("[Keep]\r\nD=4\r\n[CONVOCATION]\r\nA=1\r\n; note\r\nB=2"));
    // Copying onto itself keeps the section.
    to.copySection(to, QStringLiteral("Keep"));
    // Copying a section from the object onto itself leaves its keys in place.
    QCOMPARE(to.readString(QStringLiteral("Keep"), QStringLiteral("D")), QStringLiteral("4"));
}

void TstIniFile::memFromFile()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scbuZororiv.ini"));
    // Written in Windows-1252 like the old settings file.
    zirmel::test::writeFile(path, QByteArray("[0]\nMaxClasses=2\nTitle=Kl\xE4sse\n"));
    const Result<TOxaMemIniFile> ini = TOxaMemIniFile::fromFile(path);
    QVERIFY(ini.ok());
    QCOMPARE(ini->readString(QStringLiteral("0"), QStringLiteral("Title")), QStringLiteral("Klässe"));
    // A missing file is an error here, while TOxaIniFile on a missing file reports ok.
    QVERIFY(!TOxaMemIniFile::fromFile(tmp.filePath(QStringLiteral("missing.ini"))).ok());
}

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
