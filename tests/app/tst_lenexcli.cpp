// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using zirmel::test::fixture;
using zirmel::test::readFile;
using zirmel::test::runCli;
using zirmel::test::writeFile;

// zirmel-cli lenex check and rewrite.
class TstLenexCli : public QObject
{
    Q_OBJECT
private slots:
    // Runs check on the early-dialect fixture without --json, so the answer comes in the CSV form,
    // and the whole of stdout is compared: any extra line, a new counter or a change in the order
    // of the eight count lines fails this case.
    void checkCsv();
    void checkJson();
    void checkLenex3();
    void checkCsvProblems();
    void realFiles_data();
    void realFiles();
    void checkFailures_data();
    void checkFailures();
    void rewrite();
    void usage_data();
    void usage();
};

void TstLenexCli::checkCsv()
{
    const auto run = runCli({QStringLiteral("lenex"), QStringLiteral("check"), fixture(QStringLiteral("lenex/meet.lef"))});
    QCOMPARE(run.exitCode, 0);
    // Each competition fills NAME, then its first date in VALUE and its last date in EXTRA; the
    // second competition has neither date, so its line ends in two bare commas. The first name
    // holds an ampersand and an umlaut yet stays unquoted, since only commas and quotes force
    // quoting.
    QCOMPARE(run.out, QStringLiteral("KIND,NAME,VALUE,EXTRA\n"
                                     "version,,01.03.0007,\n"
                                     "dialect,,early,\n"
                                     "competition,Herbstpokal Müllheim & Umgebung,2023-11-04,2023-11-05\n"
                                     "competition,Nachwuchstag,,\n"
                                     "count,clubs,1,\ncount,persons,2,\ncount,relays,1,\ncount,events,3,\n"
                                     "count,entries,1,\ncount,results,3,\ncount,splits,3,\ncount,records,0,\n"));
}

// Same fixture as checkCsv, read through --json: the facts of the CSV lines come back as keys,
// with the dates under first_date and last_date and the counters gathered in one object.
void TstLenexCli::checkJson()
{
    const auto run = runCli({QStringLiteral("lenex"), QStringLiteral("check"), fixture(QStringLiteral("lenex/meet.lef")),
                             QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(o.value(u"version").toString(), QStringLiteral("01.03.0007"));
    QCOMPARE(o.value(u"dialect").toString(), QStringLiteral("early"));
    const QJsonArray competitions = o.value(u"competitions").toArray();
    QCOMPARE(competitions.size(), 2);
    QCOMPARE(competitions.at(0).toObject().value(u"first_date").toString(), QStringLiteral("2023-11-04"));
    QCOMPARE(competitions.at(0).toObject().value(u"last_date").toString(), QStringLiteral("2023-11-05"));
    QCOMPARE(competitions.at(1).toObject().value(u"name").toString(), QStringLiteral("Nachwuchstag"));
    const QJsonObject counts = o.value(u"counts").toObject();
    // Exactly eight counters, one for each count line of the CSV form, so a new counter has to be
    // added to both cases.
    QCOMPARE(counts.size(), 8);
    QCOMPARE(counts.value(u"splits").toInt(), 3);
    QCOMPARE(counts.value(u"persons").toInt(), 2);
    // errors and warnings are separate arrays; a clean early-dialect file leaves both empty.
    QVERIFY(o.value(u"errors").toArray().isEmpty());
    QVERIFY(o.value(u"warnings").toArray().isEmpty());
}

// For the Lenex 3 fixture, dialect and version both read "3.0", and the counts object is compared
// as a whole, so every key name and every value must match.
void TstLenexCli::checkLenex3()
{
    const auto run = runCli({QStringLiteral("lenex"), QStringLiteral("check"),
                             fixture(QStringLiteral("lenex/meet3.lef")), QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(o.value(u"dialect").toString(), QStringLiteral("3.0"));
    QCOMPARE(o.value(u"version").toString(), QStringLiteral("3.0"));
    const QJsonArray competitions = o.value(u"competitions").toArray();
    QCOMPARE(competitions.size(), 1);
    QCOMPARE(competitions.at(0).toObject().value(u"first_date").toString(), QStringLiteral("2025-11-08"));
    QCOMPARE(o.value(u"counts").toObject(),
             (QJsonObject{{"clubs", 2}, {"persons", 3}, {"relays", 1}, {"events", 4}, {"entries", 3}, {"results", 5},
                          {"splits", 5}, {"records", 1}}));
    QVERIFY(o.value(u"errors").toArray().isEmpty());
    // What the document has no place for is named, each with its kind and place.
    const QJsonArray problems = o.value(u"problems").toArray();
    // This file has no errors, so every entry of problems is a warning and both arrays have the
    // same length; checkFailures shows that problems holds errors too, told apart by severity.
    QCOMPARE(problems.size(), o.value(u"warnings").toArray().size());
    QCOMPARE(problems.size(), 20);
    const QJsonObject last = problems.last().toObject();
    QCOMPARE(last.value(u"kind").toString(), QStringLiteral("not-kept"));
    QCOMPARE(last.value(u"severity").toString(), QStringLiteral("warning"));
    QCOMPARE(last.value(u"line").toInt(), 152);
    QCOMPARE(last.value(u"column").toInt(), 3);
    QCOMPARE(last.value(u"element").toString(), QStringLiteral("LENEX/TIMESTANDARDLISTS"));
    QVERIFY(last.value(u"offset").toDouble() > 0);
    // An element can also be named by its tag and an attribute value instead of a path, as the
    // first problem does with the FEE type.
    QCOMPARE(problems.first().toObject().value(u"element").toString(), QStringLiteral("FEE type=LATEENTRY.INDIVIDUAL"));
}

// --lang us selects the English messages matched below. Only the tail of stdout is checked, from
// the last count line on: each problem is a line of severity, kind and message. The message holds
// commas and quotes, so it is wrapped in quotes with its inner quotes doubled.
void TstLenexCli::checkCsvProblems()
{
    // In CSV the problem's kind stands in NAME, its message with the place in VALUE.
    const auto run = runCli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("lenex"),
                             QStringLiteral("check"), fixture(QStringLiteral("lenex/gaps3.lef"))});
    QCOMPARE(run.exitCode, 0);
    // QVERIFY2 prints the whole output when the tail does not match.
    QVERIFY2(run.out.endsWith(QStringLiteral("count,records,2,\n"
                                             "warning,invalid-daytime,\"Line 22, column 9: Invalid time of day \"\"9:3\"\" !\",\n"
                                             "warning,not-kept,\"Line 36, column 17: Not kept: attribute heatid of ENTRY (1 "
                                             "times) !\",\n")),
             qPrintable(run.out));
}

void TstLenexCli::realFiles_data()
{
    // Counted in the files themselves: CLUBs of the meets, their ATHLETEs and RELAYs, the EVENTs
    // of all sessions, the ENTRY and RESULT elements of athletes and relays, the SPLITs of those
    // results.
    QTest::addColumn<QString>("name");
    // The eight values follow the order of the names array in realFiles. A zero means the file
    // holds nothing of that kind; the record list, for example, counts only records.
    QTest::addColumn<QList<int>>("counts");   // clubs, persons, relays, events, entries, results, splits, records
    QTest::newRow("canada trials") << "lenex3_canada-trials-2024_results.lxf"
                                   << QList<int>{150, 865, 0, 142, 0, 3088, 11305, 0};
    QTest::newRow("canada records") << "lenex3_canada-recordlists.lxf" << QList<int>{0, 0, 0, 0, 0, 0, 0, 1372};
    QTest::newRow("dresden entries") << "lenex3_dresden-stollen-2025_entries.lef"
                                     << QList<int>{66, 673, 25, 36, 3920, 0, 0, 0};
    QTest::newRow("marienberg 2025") << "lenex3_marienberg-iesc-2025_entries-results.lef"
                                     << QList<int>{24, 444, 45, 70, 2338, 2338, 1434, 0};
    QTest::newRow("marienberg 2023") << "lenex3_marienberg-iesc-2023_results.lef"
                                     << QList<int>{27, 366, 31, 70, 0, 1957, 1251, 0};
    QTest::newRow("erlangen") << "lenex3_erlangen-2025_results.lxf" << QList<int>{26, 609, 3, 44, 0, 3599, 4574, 0};
    QTest::newRow("swiss masters") << "lenex3_swiss-masters-2009_results.lxf"
                                   << QList<int>{44, 136, 7, 35, 0, 537, 1015, 0};
    QTest::newRow("dmsj relays") << "lenex3_dmsj-2025-hsv-mitte_relays.lxf"
                                 << QList<int>{10, 408, 60, 63, 320, 320, 873, 0};
}

// The real exchange files are kept outside the fixtures; realDataFile gives an empty path when a
// file is absent, and the row is then skipped instead of failing.
void TstLenexCli::realFiles()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, counts);
    const QString path = zirmel::test::realDataFile(name);
    if (path.isEmpty())
        QSKIP("real exchange files are not on this machine");
    // Each real file must read as dialect 3.0 with no errors; the only warnings allowed are of
    // kind not-kept.
    const auto run = runCli({QStringLiteral("lenex"), QStringLiteral("check"), path, QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(o.value(u"dialect").toString(), QStringLiteral("3.0"));
    QVERIFY(o.value(u"errors").toArray().isEmpty());
    // The only warnings name what the document has no place for.
    for (const QJsonValue &p : o.value(u"problems").toArray())
        QCOMPARE(p.toObject().value(u"kind").toString(), QStringLiteral("not-kept"));
    const QJsonObject got = o.value(u"counts").toObject();
    const char *const names[] = {"clubs", "persons", "relays", "events", "entries", "results", "splits", "records"};
    // Each counter is compared as "name value" text, so a failure message names the counter that
    // is off. toInt(-1) turns a missing key into -1, which could otherwise pass as a correct zero.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(QStringLiteral("%1 %2").arg(QLatin1String(names[i])).arg(got.value(QLatin1String(names[i])).toInt(-1)),
                 QStringLiteral("%1 %2").arg(QLatin1String(names[i])).arg(counts.at(i)));
}

void TstLenexCli::checkFailures_data()
{
    // Each error is written as "kind line:column" and only error-severity problems are listed. A
    // file that cannot be opened has no place in it, so it reports 0:0.
    QTest::addColumn<QByteArray>("content");   // empty: no file at all
    QTest::addColumn<QStringList>("errors");    // "kind line:column"
    QTest::newRow("missing") << QByteArray() << QStringList{"cannot-open 0:0"};
    QTest::newRow("not lenex") << QByteArray("<MEET/>") << QStringList{"not-lenex 1:1"};
    // The stray end tag follows 7 + 9 + 10 + 10 = 36 characters of <LENEX> and the VERSION
    // element, so it starts at column 37.
    QTest::newRow("parse error") << QByteArray("<LENEX><VERSION>01.03.0007</VERSION></CLUB></LENEX>")
                                 << QStringList{"unexpected-end-tag 1:37"};
    // The place is that of the second EVENT with the same id: the tags before it take 103
    // characters of the single line (the first EVENT alone takes 15), so it starts at column 104.
    QTest::newRow("duplicate event")
        << QByteArray("<LENEX><VERSION>01.03.0007</VERSION><COMPETITIONS><COMPETITION><PERIODS><PERIOD><EVENTS>"
                      "<EVENT id=\"1\"/><EVENT id=\"1\"/></EVENTS></PERIOD></PERIODS></COMPETITION></COMPETITIONS>"
                      "</LENEX>")
        << QStringList{"duplicate-event 1:104"};
    QTest::newRow("broken lenex 3") << QByteArray("<?xml version=\"1.0\"?>\n<LENEX version=\"3.0\">\n<MEETS>\n</MEET>\n")
                                    << QStringList{"broken-xml 4:3"};
}

// Each row gets a fresh temporary folder. A file that cannot be checked exits with 1; the
// error-severity problems are collected in output order and compared as a list, their number must
// equal the errors array, and stderr must name the file's path.
void TstLenexCli::checkFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, errors);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("x.lef"));
    // With empty content nothing is written, which leaves the file absent and gives cannot-open.
    if (!content.isEmpty())
        writeFile(file, content);
    const auto run = runCli({QStringLiteral("lenex"), QStringLiteral("check"), file, QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 1);
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QStringList got;
    for (const QJsonValue &v : o.value(u"problems").toArray()) {
        const QJsonObject p = v.toObject();
        if (p.value(u"severity").toString() == u"error")
            got << QStringLiteral("%1 %2:%3").arg(p.value(u"kind").toString()).arg(p.value(u"line").toInt())
                       .arg(p.value(u"column").toInt());
    }
    QCOMPARE(got, errors);
    QCOMPARE(o.value(u"errors").toArray().size(), errors.size());
    QVERIFY(run.err.contains(file));
}

// Rewriting the early fixture to .lef must reproduce it byte for byte, so any change in how the
// writer lays out elements breaks this line.
void TstLenexCli::rewrite()
{
    QTemporaryDir tmp;
    const QString lef = tmp.filePath(QStringLiteral("again.lef"));
    auto run = runCli({QStringLiteral("lenex"), QStringLiteral("rewrite"), fixture(QStringLiteral("lenex/meet.lef")), lef});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(lef), readFile(fixture(QStringLiteral("lenex/meet.lef"))));

    // The extension chooses the output format. The path .lef to .knf and back to .lef must give
    // the same bytes as the first rewrite, so nothing the .lef holds may be lost in the .knf form.
    const QString knf = tmp.filePath(QStringLiteral("again.knf"));
    run = runCli({QStringLiteral("lenex"), QStringLiteral("rewrite"), lef, knf});
    QCOMPARE(run.exitCode, 0);
    const QString back = tmp.filePath(QStringLiteral("back.lef"));
    run = runCli({QStringLiteral("lenex"), QStringLiteral("rewrite"), knf, back});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(back), readFile(lef));

    // A missing input exits with 1 and a message on stderr, not with the usage code 2.
    run = runCli({QStringLiteral("lenex"), QStringLiteral("rewrite"), tmp.filePath(QStringLiteral("none.lef")), back});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(u"Can not open file !"));

    // What does not reach the output is named on stderr, each kind of value once.
    run = runCli({QStringLiteral("lenex"), QStringLiteral("rewrite"), fixture(QStringLiteral("lenex/meet3.lef")), back});
    QCOMPARE(run.exitCode, 0);
    // Twenty warnings on stderr, the same number the check of this fixture lists in checkLenex3.
    QCOMPARE(run.err.count(QStringLiteral(": warning: ")), 20);
    QVERIFY(run.err.contains(u"Line 152, column 3: "));
    QVERIFY(run.err.contains(u"TIMESTANDARDLISTS"));
}

void TstLenexCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no verb") << QStringList{"lenex"};
    QTest::newRow("unknown verb") << QStringList{"lenex", "frob"};
    QTest::newRow("check without file") << QStringList{"lenex", "check"};
    QTest::newRow("rewrite to txt") << QStringList{"lenex", "rewrite", "a.lef", "b.txt"};
    QTest::newRow("unknown option") << QStringList{"lenex", "check", "a.lef", "--frob"};
}

// Each row is a faulty command line; none of the named files exists. The expected exit code is 2
// rather than the 1 of cannot-open, so the arguments are refused before any file is opened, with
// nothing on stdout and an explanation on stderr.
void TstLenexCli::usage()
{
    QFETCH(QStringList, args);
    const auto run = runCli(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(TstLenexCli)
#include "tst_lenexcli.moc"
