// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/memberimport.h"
#include "db/schema.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;

// The member list import from a spreadsheet's CSV file: a broken or damaged file is refused
// with its line and field, and the database stays exactly as it was.
class TstMemberImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Each _data function fills the rows that the test function of the same name reads with
    // QFETCH, one run per row.
    void parseCsv_data();
    void parseCsv();
    void faultsChangeNothing_data();
    void faultsChangeNothing();
    void windows1252FileImports();
    void utf8FileImportsAtTheLimits();

private:
    // Every row of every table (counters included), as one hash.
    QByteArray databaseHash();

    // The directory lives as long as the test object, so every test function shares it and each
    // init replaces the same database file in it.
    QTemporaryDir m_dir;
    // Owned data module over the open database; cleanup releases it so the file is closed before
    // the next init deletes it.
    std::unique_ptr<TDmoClub> m_dm;
};

// Each test function gets a database built from scratch. The seeded rows are club 1 with code SCB,
// role 1, group A1 counting one member, and member 5. The import cases use them as an existing
// club, role and group, and as a member number already taken.
void TstMemberImport::init()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("import.db"));
    // The previous test's file is still in the shared directory; removing it first makes the
    // schema get created anew instead of over that test's rows.
    QFile::remove(path);
    QVERIFY(CreateClubDatabase(path));
    m_dm = std::make_unique<TDmoClub>();
    QVERIFY(m_dm->Open(path));
    TOxaADOConnection &c = m_dm->connection();
    QVERIFY(execOk(c, QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern')")));
    QVERIFY(execOk(c, QStringLiteral("insert into ROLES (ROLESID, CODE, NAME, SORTCODE) values (1, 'PR', 'Präsident', 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, MEMBERCOUNT) values ('A1', 'A1', 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, GROUPS, CLUBSID1, ACTIVE, SEX) "
                                     "values (5, 'Vorhanden', 'Vera', 'A1', 1, 1, 1)")));
    // The counters are set to the highest seeded numbers, 5 for members and 1 for clubs. The UTF-8
    // test later checks that importing member number 2147483646 raises the member counter to that
    // value.
    QVERIFY(c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 5));
    QVERIFY(c.SetCounter(QStringLiteral("GEN_CLUBSID"), 1));
}

void TstMemberImport::cleanup()
{
    m_dm.reset();
}

// For each table named by schemaTableNames, hashes the table name, then each row in rowid order,
// value by value, with a newline after each row. The hex digest is taken before and after a
// failing import, so any row added, removed or changed, counter rows included, gives a different
// result.
QByteArray TstMemberImport::databaseHash()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSqlQuery q(m_dm->connection().database());
    for (const QString &table : schemaTableNames()) {
        // A table that cannot be read gives back a short text instead of a digest.
        if (!q.exec(QStringLiteral("select * from %1 order by rowid").arg(table)))
            return QByteArray("cannot read ") + table.toUtf8();
        hash.addData(table.toUtf8());
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                hash.addData(QByteArray(q.value(i).toString().toUtf8() + (q.value(i).isNull() ? "\x01" : "\x02")));
            hash.addData(QByteArrayView("\n"));
        }
    }
    return hash.result().toHex();
}

// Line numbers count from 1 and include every physical line, while the fault field counts from 0;
// rows read before a fault are still returned.
void TstMemberImport::parseCsv_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rows");     // rows as "line:field|field", separated by " / "
    QTest::addColumn<QString>("fault");    // "line:field" or empty

    // A CR LF pair, a lone CR and a lone LF each end a line, and the last line needs no line end.
    QTest::newRow("line ends") << QStringLiteral("a,b\r\nc,d\re,f\ng,h") << "1:a|b / 2:c|d / 3:e|f / 4:g|h" << "";
    QTest::newRow("empty lines are no rows") << QStringLiteral("\n\na\r\n\r\nb\n") << "3:a / 5:b" << "";
    QTest::newRow("quoted breaks, quotes, separators")
        << QStringLiteral("\"a\r\nb\",\"c\"\"d\",\"e,f\"\n\"\",x\n") << "1:a\nb|c\"d|e,f / 3:|x" << "";
    // Blanks and tabs between a closing quote and the separator or line end are dropped.
    QTest::newRow("spaces after a closing quote") << QStringLiteral("\"a\" ,\"b\"\t\nc") << "1:a|b / 2:c" << "";
    // A quote that does not open the field is kept as text.
    QTest::newRow("quote inside a field is text") << QStringLiteral("Zo\"e,b") << "1:Zo\"e|b" << "";
    QTest::newRow("empty fields") << QStringLiteral(",,\n") << "1:||" << "";
    QTest::newRow("never closed") << QStringLiteral("a,b\nc,\"d\ne,f\n") << "1:a|b" << "2:1";
    QTest::newRow("closed rows later") << QStringLiteral("a,b\n\"c,d\ne,\"f\",g\n") << "1:a|b" << "2:0";
    // Text straight after a closing quote is a fault, and the row it sits in is not returned.
    QTest::newRow("text after the quote") << QStringLiteral("\"a\"b,c") << "" << "1:0";
    QTest::newRow("only a quote") << QStringLiteral("\"") << "" << "1:0";
}

// Each parsed row is rendered as its line number, a colon and its fields joined by "|", the format
// of the rows column. The fault position is compared only when the fault text is set, so an empty
// expected fault means none.
void TstMemberImport::parseCsv()
{
    QFETCH(QString, text);
    QFETCH(QString, rows);
    QFETCH(QString, fault);
    const CsvText csv = ParseCsv(text, u',');
    QStringList got;
    for (const CsvRow &r : csv.rows)
        got << QString::number(r.line) + u':' + r.fields.join(u'|');
    QCOMPARE(got.join(QStringLiteral(" / ")), rows);
    QCOMPARE(csv.fault.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(csv.faultLine).arg(csv.faultField), fault);
}

// Each case is a file that ImportMembersCsv must refuse. line is the 1-based line in the file, and
// field is the header name of the column. Where no name applies it is "field N", counted from 1,
// and it is empty for a decoding fault. message is a piece that the error text must contain.
void TstMemberImport::faultsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");   // a piece of it

    const QByteArray head("LASTNAME,FIRSTNAME,BIRTHDATE,SEX\nAlpha,Anna,2001-01-01,F\n");
    const QByteArray tail("Gamma,Gina,2003-03-03,F\nDelta,Dan,2004-04-04,M\n");

    // Broken quotes would take the following rows into one field.
    QTest::newRow("quote never closed") << QByteArray(head + "\"Beta,Bert,2002-02-02,M\n" + tail) << 3 << "LASTNAME" << "never closed";
    QTest::newRow("quote closed rows later")
        << QByteArray(head + "\"Beta,Bert,2002-02-02,M\nGamma,\"Gina\",2003-03-03,F\n") << 3 << "LASTNAME" << "runs to line 4";
    QTest::newRow("text after a closing quote") << QByteArray(head + "Beta,\"Be\"rt,2002-02-02,M\n") << 3 << "FIRSTNAME"
                                                << "follows the closing quote";
    // A fault inside the header has no column name to report, so the field is given by position.
    QTest::newRow("quote in the header") << QByteArray("LASTNAME,\"FIRSTNAME\nA,B\n") << 1 << "field 2" << "never closed";

    // A damaged UTF-8 file is not read as Windows-1252.
    QTest::newRow("stray byte after UTF-8") << QByteArray("LASTNAME,FIRSTNAME\nM\xc3\xbcller,Anna\nM\xfcller,J\xc3\xbcrg\n")
                                            << 3 << "" << "0xFC (byte 2 of the line)";
    QTest::newRow("stray byte before UTF-8") << QByteArray("LASTNAME,FIRSTNAME\nM\xfcller,Anna\nM\xc3\xbcller,Max\n") << 2
                                             << "" << "0xFC";
    QTest::newRow("byte-order mark and a stray byte") << QByteArray("\xef\xbb\xbfLASTNAME,FIRSTNAME\nA,B\r\nC,\xe9\n") << 3
                                                      << "" << "0xE9 (byte 3";
    // The file ends in the middle of a multi-byte sequence, which is reported as a fault on the
    // last line.
    QTest::newRow("cut sequence") << QByteArray("LASTNAME,FIRSTNAME\nM\xc3\xbcller,A\nB,C\xc3") << 3 << "" << "0xC3";

    // Values that do not fit their column.
    QTest::newRow("last name 61 characters") << QByteArray(head + QByteArray(61, 'x') + ",Bert,,M\n") << 3 << "LASTNAME"
                                             << "61 characters; the field holds at most 60";
    // A 10 MB value must be refused like a 61-character one. The test also requires the
    // description to stay under 300 characters, so the value itself must not be copied into the
    // message.
    QTest::newRow("last name 10 MB") << QByteArray(head + QByteArray(10 * 1024 * 1024, 'x') + ",Bert,,M\n") << 3 << "LASTNAME"
                                     << "at most 60";
    // Length counts characters, not bytes: 31 umlauts are 62 UTF-8 bytes but fail as 31 against a
    // limit of 30.
    QTest::newRow("first name 31 umlauts") << QByteArray(head + "Beta," + QString(31, u'ü').toUtf8() + ",,M\n") << 3 << "FIRSTNAME"
                                           << "at most 30";
    // 50 + 1 + 50 gives 101 characters, one over the limit; the value is quoted because it
    // contains a comma.
    QTest::newRow("groups wider than 100") << QByteArray("LASTNAME,FIRSTNAME,GROUPS\nA,B,\"" + QByteArray(50, 'G') + "," +
                                                             QByteArray(50, 'H') + "\"\n")
                                           << 2 << "GROUPS" << "at most 100";
    QTest::newRow("group code of 9") << QByteArray("LASTNAME,FIRSTNAME,GROUPS\nA,B,A1\nC,D,ABCDEFGHI\n") << 3 << "GROUPS"
                                     << "at most 8";
    QTest::newRow("club code of 256") << QByteArray("LASTNAME,FIRSTNAME,CLUB\nA,B,NEU\nC,D," + QByteArray(256, 'C') + "\n") << 3
                                      << "CLUB" << "at most 255";
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, the number of the seeded club, so
    // it has to be refused rather than truncated.
    QTest::newRow("number beyond 32 bits") << QByteArray("LASTNAME,FIRSTNAME,CLUBSID1\nA,B,4294967297\n") << 2
                                           << "CLUBSID1" << "Not a number from";

    // Rows that are not whole, or hold more than a field should.
    QTest::newRow("NUL byte") << QByteArray(head + QByteArray("Beta,Be\0rt,,M\n", 14)) << 3 << "FIRSTNAME" << "NUL";
    QTest::newRow("too few fields") << QByteArray(head + "Beta,Bert\n" + tail) << 3 << "BIRTHDATE" << "2 fields where the header has 4";
    // The fifth field has no header column, so it is named by position.
    QTest::newRow("too many fields") << QByteArray(head + "Beta,Bert,,M,x\n") << 3 << "field 5" << "more fields than the header";

    // Numbers of other rows.
    QTest::newRow("club number of no club") << QByteArray("LASTNAME,FIRSTNAME,CLUBSID1\nA,B,1\nC,D,2\n") << 3 << "CLUBSID1"
                                            << "no club with the number 2";
    // Role numbers are checked against ROLES, where only role 1 exists.
    QTest::newRow("role number of no role") << QByteArray("LASTNAME,FIRSTNAME,ROLESID2\nA,B,1\nC,D,7\n") << 3 << "ROLESID2"
                                            << "no role with the number 7";
    // 2147483647 is the largest 32-bit int, and the accepted range stops one below it.
    QTest::newRow("member number 2147483647") << QByteArray("MEMBERSID,LASTNAME,FIRSTNAME\n6,A,B\n2147483647,C,D\n") << 3
                                              << "MEMBERSID" << "from 1 to 2147483646";
    QTest::newRow("member number 0") << QByteArray("MEMBERSID,LASTNAME,FIRSTNAME\n0,C,D\n") << 2 << "MEMBERSID"
                                     << "from 1 to 2147483646";
    // -4294967295 is -(2^32 - 1); cut to 32 bits it would be 1, so it must be refused as out of
    // range rather than wrapped.
    QTest::newRow("member number below 32 bits") << QByteArray("MEMBERSID,LASTNAME,FIRSTNAME\n-4294967295,C,D\n") << 2
                                                 << "MEMBERSID" << "from 1 to 2147483646";
    QTest::newRow("member number taken") << QByteArray("MEMBERSID,LASTNAME,FIRSTNAME\n,A,B\n5,C,D\n") << 3 << "MEMBERSID"
                                         << "taken";

    // A late fault takes back what earlier rows created.
    QTest::newRow("clubs and groups created before the fault")
        << QByteArray("LASTNAME,FIRSTNAME,CLUB,GROUPS,BIRTHDATE\nA,B,NEU,N1,\nC,D,ZWEI,\"A1,N2\",30.2.2001\n") << 3
        << "BIRTHDATE" << "Not a date";
}

// Runs one bad file through ImportMembersCsv. The error must be BadInput and carry the given file
// name, line, field and message piece. The database hash after the call must equal the one before.
void TstMemberImport::faultsChangeNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, line);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const QByteArray before = databaseHash();
    const auto r = ImportMembersCsv(*m_dm, csv, QStringLiteral("bad.csv"));
    QVERIFY(!r);
    const core::Error &e = r.error();
    QCOMPARE(e.code, core::Error::BadInput);
    QCOMPARE(e.file, QStringLiteral("bad.csv"));
    QCOMPARE(e.line, line);
    QCOMPARE(e.field, field);
    QVERIFY2(e.message.contains(message), qPrintable(e.message));
    // Even a huge value gives a message one can read.
    QVERIFY2(e.describe().size() < 300, qPrintable(e.describe().left(400)));
    // Equal hashes show that everything written for earlier lines was undone, new clubs, groups
    // and counter changes included.
    QCOMPARE(databaseHash(), before);
}

// The file holds no UTF-8, so it is read as Windows-1252, and its header separates with
// semicolons; each value asserted below depends on both being recognised.
void TstMemberImport::windows1252FileImports()
{
    // Semicolons, CR LF, umlauts, a euro sign and a Windows quote: nothing in it is UTF-8.
    const QByteArray csv("LASTNAME;FIRSTNAME;FREE1;CLUB\r\nM\xfcller;J\xfcrg;\x80 5 \x93Sonder\x94;scb\r\n"
                         "\xc4" "bi;Z\xf6" "e;;neu\r\n");
    const auto r = ImportMembersCsv(*m_dm, csv, QStringLiteral("win.csv"));
    QVERIFY2(r, qPrintable(r ? QString() : r.error().describe()));
    // Two members arrive but only one club is created: "scb" matches the seeded SCB, so only "neu"
    // is new.
    QCOMPARE(r->members, 2);
    QCOMPARE(r->clubs, 1);
    TOxaADOConnection &c = m_dm->connection();
    // The query requires CLUBSID1 = 1, showing that the lower-case club code was matched to the
    // existing club.
    QCOMPARE(*c.SelectValue(QStringLiteral("select FREE1 from MEMBERS where LASTNAME = 'Müller' and FIRSTNAME = 'Jürg' "
                                           "and CLUBSID1 = 1")),
             QVariant(QStringLiteral("€ 5 “Sonder”")));
    // The new club is stored with the code NEU although the file wrote neu.
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEMBERS m join CLUBS c on c.CLUBSID = m.CLUBSID1 "
                                         "where m.LASTNAME = 'Äbi' and m.FIRSTNAME = 'Zöe' and c.CODE = 'NEU'")),
             1);
}

// The last name is 59 umlauts plus a quote, 60 characters, and the first name is 30; both sit at
// their limits. The new group code ABCDEFGH uses the full 8 letters.
void TstMemberImport::utf8FileImportsAtTheLimits()
{
    // A byte-order mark, quoted fields with a doubled quote and a line break, values as wide as
    // their columns, the highest member number a file may give, numbers of a club and a role,
    // and empty cells a spreadsheet added after the last column.
    const QString lastName = QString(59, u'ä') + u'"';
    // The header ends in two unnamed columns. The second data row has only 7 of the 9 fields,
    // missing just those two, and is still accepted. Its CLUBSID1 of 0 is accepted too, although
    // no club 0 exists.
    const QByteArray csv = "\xef\xbb\xbfMEMBERSID,LASTNAME,FIRSTNAME,STREET,CLUBSID1,ROLESID1,GROUPS,,\n"
                           "2147483646,\"" + QString(59, u'ä').toUtf8() + "\"\"\"," + QByteArray(30, 'f') +
                           ",\"Gasse 1\nHinterhaus\",1,1,A1;ABCDEFGH,,\n"
                           "7,Zwei,Z,,0,,\r\n";
    const auto r = ImportMembersCsv(*m_dm, csv, QStringLiteral("utf8.csv"));
    QVERIFY2(r, qPrintable(r ? QString() : r.error().describe()));
    // groups is 1 because only ABCDEFGH is new; A1 already exists.
    QCOMPARE(r->members, 2);
    QCOMPARE(r->groups, 1);
    TOxaADOConnection &c = m_dm->connection();
    // The doubled quote in the file comes back as a single quote at the end of the name.
    QCOMPARE(*c.SelectValue(QStringLiteral("select LASTNAME from MEMBERS where MEMBERSID = 2147483646")), QVariant(lastName));
    QCOMPARE(*c.SelectValue(QStringLiteral("select STREET from MEMBERS where MEMBERSID = 2147483646")),
             QVariant(QStringLiteral("Gasse 1\nHinterhaus")));
    // The counter follows the highest imported number, up from the seeded 5.
    QCOMPARE(selectInt(c, QStringLiteral("select LASTUID from UIDTABLE where NAME = 'GEN_MEMBERSID'")), 2147483646);
    // A1 goes from its seeded count of 1 to 2.
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), 2);
}

QTEST_GUILESS_MAIN(TstMemberImport)
#include "tst_memberimport.moc"
