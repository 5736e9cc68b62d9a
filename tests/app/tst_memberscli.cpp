// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

using zirmel::test::runCli;
using zirmel::test::writeFile;

// The member commands of zirmel-cli: a club's member list comes in from a spreadsheet and goes
// out again by filter.
class TstMembersCli : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs init before every test function. The database file is removed first because m_dir
    // lives for the whole test object, so each case starts from an empty club database.
    void init();
    void importThenListGivesTheSamePeople();
    void badRowsImportNothing_data();
    void badRowsImportNothing();
    void semicolonsAndWindows1252();
    void listByFilter();
    void listKeepsFormulasFromSpreadsheets();

private:
    QString db() const { return m_dir.filePath(QStringLiteral("club.db")); }
    QStringList list(const QStringList &extra = {});

    // One folder for all cases; files from earlier cases stay in it, and init only replaces the
    // database.
    QTemporaryDir m_dir;
};

void TstMembersCli::init()
{
    QFile::remove(db());
    const auto r = runCli({QStringLiteral("init"), db()});
    QCOMPARE(r.exitCode, 0);
}

QStringList TstMembersCli::list(const QStringList &extra)
{
    const auto r = runCli(QStringList{QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("list")} + extra);
    if (r.exitCode != 0)
        qWarning("%s", qPrintable(r.err));
    return r.out.split(u'\n', Qt::SkipEmptyParts);
}

void TstMembersCli::importThenListGivesTheSamePeople()
{
    // 3000 made-up people with umlauts, apostrophes, quotes and empty birth dates.
    QRandomGenerator rng(7);
    // Some last names hold a comma or double quotes to exercise quoting; the row index appended in
    // the loop keeps every last name unique.
    const QStringList last = {QStringLiteral("Müller"), QStringLiteral("O'Neill"), QStringLiteral("Meier, Jr."),
                              QStringLiteral("Zoë \"Zo\" Ång"), QStringLiteral("Aebi"), QStringLiteral("Naber")};
    const QStringList first = {QStringLiteral("Anna"), QStringLiteral("Jürg"), QStringLiteral("Léa"), QStringLiteral("Max")};
    // The empty strings give members without a club or without a group; "A1;B2" puts two groups
    // into one field.
    const QStringList clubs = {QStringLiteral("SCB"), QStringLiteral("AAR"), QString()};
    const QStringList groups = {QStringLiteral("A1"), QStringLiteral("A1;B2"), QString(), QStringLiteral("ÄB1")};
    QStringList expected;
    QString csv = QStringLiteral("LASTNAME,FIRSTNAME,BIRTHDATE,SEX,CLUB,GROUPS,ACTIVE\n");
    // CSV quoting: a field with a comma or a quote is wrapped in quotes and its quotes are
    // doubled, so a"b becomes "a""b"; other fields pass unchanged.
    auto quote = [](const QString &f) {
        return f.contains(u',') || f.contains(u'"') ? u'"' + QString(f).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : f;
    };
    for (int i = 0; i < 3000; ++i) {
        const QString l = last.at(rng.bounded(int(last.size()))) + QString::number(i);
        const QString f = first.at(rng.bounded(int(first.size())));
        // One birth date in ten is left empty; the others fall within 25000 days from the start of
        // 1950.
        const QDate birth = rng.bounded(10) == 0 ? QDate() : QDate(1950, 1, 1).addDays(rng.bounded(25000));
        const bool woman = rng.bounded(2) == 1;
        const QString club = clubs.at(rng.bounded(int(clubs.size())));
        const QString group = groups.at(rng.bounded(int(groups.size())));
        const bool active = rng.bounded(5) != 0;
        // Every other date in the Swiss way.
        const QString birthText = !birth.isValid() ? QString()
                                  : i % 2 ? birth.toString(QStringLiteral("d.M.yyyy"))
                                          : birth.toString(Qt::ISODate);
        // SEX is written as F or 0 and expected back as F or M, so the import reads 0 as male.
        csv += QStringList{quote(l), quote(f), birthText, woman ? QStringLiteral("F") : QStringLiteral("0"), club, group,
                           active ? QStringLiteral("1") : QStringLiteral("0")}
                   .join(u',') + u'\n';
        // The expected row uses the listing's forms, joined with '|': an ISO date whatever form
        // the file used, M or F, and the groups as written.
        expected << QStringList{l, f, birth.isValid() ? birth.toString(Qt::ISODate) : QString(),
                                woman ? QStringLiteral("F") : QStringLiteral("M"), club, group,
                                active ? QStringLiteral("1") : QStringLiteral("0")}
                        .join(u'|');
    }
    const QString file = m_dir.filePath(QStringLiteral("members.csv"));
    writeFile(file, csv.toUtf8());
    const auto r = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), file});
    QCOMPARE(r.exitCode, 0);
    // The import reports its summary on stderr, not stdout.
    QVERIFY2(r.err.contains(QStringLiteral("3000 members added")), qPrintable(r.err));

    const auto out = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("list"),
                             QStringLiteral("--json")});
    QCOMPARE(out.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(out.out.toUtf8()).array();
    QCOMPARE(rows.size(), 3000);
    QStringList got;
    QSet<int> ids;
    for (const QJsonValue &v : rows) {
        const QJsonObject o = v.toObject();
        // MEMBERSID is collected into a set: 3000 distinct values prove every member got a number
        // of its own.
        ids.insert(o.value(QStringLiteral("MEMBERSID")).toInt());
        got << QStringList{o.value(QStringLiteral("LASTNAME")).toString(), o.value(QStringLiteral("FIRSTNAME")).toString(),
                           o.value(QStringLiteral("BIRTHDATE")).toString(), o.value(QStringLiteral("SEX")).toString(),
                           o.value(QStringLiteral("CLUB")).toString(), o.value(QStringLiteral("GROUPS")).toString(),
                           o.value(QStringLiteral("ACTIVE")).toBool() ? QStringLiteral("1") : QStringLiteral("0")}
                   .join(u'|');
    }
    QCOMPARE(ids.size(), 3000);
    // Both sides are sorted because the order of the listing is not part of the check.
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    // The CSV form has the header and one line per person (quoted where needed).
    const QStringList csvLines = list();
    QCOMPARE(csvLines.first(), QStringLiteral("MEMBERSID,LASTNAME,FIRSTNAME,BIRTHDATE,SEX,CLUB,GROUPS,ACTIVE"));
    // Header plus 3000 lines: no field holds a line break, so even quoted fields keep each member
    // on one line.
    QCOMPARE(csvLines.size(), 3001);
}

void TstMembersCli::badRowsImportNothing_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("where");
    QTest::newRow("bad date") << QByteArray("LASTNAME,FIRSTNAME,BIRTHDATE\nA,B,2001-01-01\nC,D,31.02.2001\n") << "3: BIRTHDATE";
    // Semicolons as separators are recognised here too; X is not a sex code.
    QTest::newRow("bad sex") << QByteArray("LASTNAME;FIRSTNAME;SEX\nA;B;M\nC;D;X\n") << "3: SEX";
    QTest::newRow("quoted line break counts") << QByteArray("LASTNAME,FIRSTNAME,ACTIVE\n\"A\nB\",C,1\nD,E,vielleicht\n")
                                              << "4: ACTIVE";
    // Unknown and missing columns are reported on the header line, before any member is read.
    QTest::newRow("unknown column") << QByteArray("LASTNAME,FIRSTNAME,SHOESIZE\nA,B,42\n") << "1: SHOESIZE";
    QTest::newRow("no first name column") << QByteArray("LASTNAME\nA\n") << "1: FIRSTNAME";
    // a-1 is refused as a group code, while codes such as A1, B2 and ÄB1 are accepted in
    // importThenListGivesTheSamePeople.
    QTest::newRow("bad group code") << QByteArray("LASTNAME,FIRSTNAME,GROUPS\nA,B,a-1\n") << "2: GROUPS";
    QTest::newRow("quote never closed") << QByteArray("LASTNAME,FIRSTNAME,SEX\nA,B,M\n\"Beta,Bert,M\nGamma,Gina,F\n")
                                        << "3: LASTNAME: The quote that opens the field is never closed.";
    QTest::newRow("stray byte in UTF-8") << QByteArray("LASTNAME,FIRSTNAME\nM\xc3\xbcller,A\nM\xfcller,B\n")
                                         << "3: The byte 0xFC (byte 2 of the line) is not UTF-8";
}

// Any bad row makes the import exit with 1 and leaves the database as init made it: the list holds
// only its header, and check still reports no clubs and no groups.
void TstMembersCli::badRowsImportNothing()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, where);
    const QString file = m_dir.filePath(QStringLiteral("bad.csv"));
    writeFile(file, csv);
    const auto r = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), file});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("bad.csv:") + where), qPrintable(r.err));
    QCOMPARE(list().size(), 1);     // the header only
    const auto check = runCli({QStringLiteral("--db"), db(), QStringLiteral("check")});
    QVERIFY(check.out.contains(QStringLiteral("CLUBS,0")));
    QVERIFY(check.out.contains(QStringLiteral("GROUPS,0")));
}

void TstMembersCli::semicolonsAndWindows1252()
{
    const QString file = m_dir.filePath(QStringLiteral("win.csv"));
    // "Müller" in Windows-1252, semicolons, a club that is created, a number given by the file.
    writeFile(file, QByteArray("MEMBERSID;LASTNAME;FIRSTNAME;CLUB;SEX\r\n70;M\xfcller;J\xfcrg;scb;1\r\n"));
    const auto r = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), file});
    QCOMPARE(r.exitCode, 0);
    // The summary counts the club that the import created.
    QVERIFY(r.err.contains(QStringLiteral("1 clubs")));
    const QStringList lines = list();
    // The listing columns are MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, SEX, CLUB, GROUPS and
    // ACTIVE: the club is stored in upper case, absent columns stay empty, and ACTIVE is 1 when
    // the file has no such column.
    QCOMPARE(lines.value(1), QStringLiteral("70,Müller,Jürg,,F,SCB,,1"));
    // The counter went past the given number; a second import of the same number is refused.
    const auto again = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), file});
    // The refusal names the column whose value is already taken.
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains(QStringLiteral("MEMBERSID")));

    // Rows without a number after a row with one: the counter passes the numbers in use.
    const QString mixed = m_dir.filePath(QStringLiteral("mixed.csv"));
    // Worked numbers: after 70, Meier gets 71, Muster keeps the 72 the file gives it, and Kunz
    // gets 73 because 72 is already in use, then Lanz 74.
    writeFile(mixed, QByteArray("MEMBERSID,LASTNAME,FIRSTNAME\n,Meier,A\n72,Muster,B\n,Kunz,C\n,Lanz,D\n"));
    const auto m = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), mixed});
    QCOMPARE(m.exitCode, 0);
    QStringList ids;
    for (const QString &line : list().mid(1))
        ids << line.section(u',', 0, 1);
    ids.sort();
    QCOMPARE(ids, (QStringList{QStringLiteral("70,Müller"), QStringLiteral("71,Meier"), QStringLiteral("72,Muster"),
                               QStringLiteral("73,Kunz"), QStringLiteral("74,Lanz")}));
}

void TstMembersCli::listByFilter()
{
    const QString file = m_dir.filePath(QStringLiteral("m.csv"));
    writeFile(file, QByteArray("LASTNAME,FIRSTNAME,SEX,ACTIVE\nAebi,A,F,1\nBenz,B,M,1\nCaro,C,F,0\n"));
    QCOMPARE(runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), file}).exitCode, 0);
    // Header plus the three imported members.
    QCOMPARE(list().size(), 4);
    // The "All" filter of a new database selects the active members.
    const QStringList active = list({QStringLiteral("--filter"), QStringLiteral("All")});
    // Header plus the two active members; the inactive one is left out.
    QCOMPARE(active.size(), 3);
    QVERIFY(active.value(1).contains(QStringLiteral("Aebi")));
    const auto missing = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("list"),
                                 QStringLiteral("--filter"), QStringLiteral("Nope")});
    // An unknown filter is a failure of the run (1); an unknown subcommand below is a usage error
    // (2).
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("There is no filter named \"Nope\".")), qPrintable(missing.err));
    QCOMPARE(runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("frobnicate")}).exitCode, 2);
}

void TstMembersCli::listKeepsFormulasFromSpreadsheets()
{
    // Names that a spreadsheet would run as formulas come out as text in CSV and raw in JSON.
    const QString file = m_dir.filePath(QStringLiteral("f.csv"));
    // Last names beginning with =, +, - or @, plus a plain negative number. The first one holds
    // commas and quotes and is quoted in the file.
    writeFile(file, QByteArray("MEMBERSID,LASTNAME,FIRSTNAME\n1,\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",A\n"
                               "2,+cmd|' /C calc'!A0,B\n3,-2+3,C\n4,@SUM(1),D\n5,-5,E\n"));
    QCOMPARE(runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("import"), file}).exitCode, 0);
    QStringList lines = list().mid(1);
    lines.sort();
    // In the CSV listing each formula-like name gets a leading apostrophe, the one with commas and
    // quotes is still quoted, and -5 is left as it is. SEX is M when the file has no such column.
    QCOMPARE(lines, (QStringList{QStringLiteral("1,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",A,,M,,,1"),
                                 QStringLiteral("2,'+cmd|' /C calc'!A0,B,,M,,,1"), QStringLiteral("3,'-2+3,C,,M,,,1"),
                                 QStringLiteral("4,'@SUM(1),D,,M,,,1"), QStringLiteral("5,-5,E,,M,,,1")}));
    const auto json = runCli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("list"),
                              QStringLiteral("--json")});
    // The JSON form keeps the names as stored, with only JSON string escaping.
    QVERIFY(json.out.contains(QStringLiteral("\"LASTNAME\":\"=HYPERLINK(\\\"http://x\\\",\\\"y\\\")\"")));
    QVERIFY(json.out.contains(QStringLiteral("\"LASTNAME\":\"+cmd|' /C calc'!A0\"")));
}

QTEST_GUILESS_MAIN(TstMembersCli)
#include "tst_memberscli.moc"
