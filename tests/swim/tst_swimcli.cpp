// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QTest>

using zirmel::test::runCli;

// The swim commands of zirmel-cli: output, exit codes, messages naming the wrong value.
class TstSwimCli : public QObject
{
    Q_OBJECT
private slots:
    void calls_data();
    void calls();
    void tables();
};

// Each row gives a command line, the exit code, the exact stdout and a piece that stderr must
// contain. Judging by the rows, exit code 0 is success. Exit code 2 covers unknown names, values
// that do not parse and options that exclude each other. Exit code 1 covers input that is read
// correctly but has no result, such as a table with no time for the points or a time that cannot
// be converted.
void TstSwimCli::calls_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");   // part of stderr
    // The prefix ends in a blank so each row can append its own options. Doubled blanks are
    // harmless because calls() splits with SkipEmptyParts.
    const QString ips = QStringLiteral("points --table 2002 --course SCM --sex M --style 50_FREE ");
    // A single tenths digit gives 623100, while "1:02.34" gives 623040. The last three digits hold
    // 100 in place of a hundredth, which is the marker that tst_swimtime formats as "*".
    QTest::newRow("parse") << "time parse 1:02.3" << 0 << "623100\n" << "";
    QTest::newRow("parse json") << "time parse 1:02.34 --json" << 0 << "{\"value\":623040}\n" << "";
    QTest::newRow("format") << "time format 623040" << 0 << "1:02.34\n" << "";
    QTest::newRow("format short") << "time format 52030" << 0 << "05.23\n" << "";
    // A value of 0 is no time, not an error: it prints an empty line and exits with 0.
    QTest::newRow("format no time") << "time format 0" << 0 << "\n" << "";
    // "format" takes only the raw integer, so a typed time is rejected and its text is named on
    // stderr.
    QTest::newRow("format not a number") << "time format 1:02" << 2 << "" << "1:02";
    QTest::newRow("time bad verb") << "time frob 1" << 2 << "" << "frob";
    QTest::newRow("ips 1000") << ips + "--time 21.35" << 0 << "1000\n" << "";
    QTest::newRow("ips time for 1000") << ips + "--points 1000" << 0 << "21.35\n" << "";
    QTest::newRow("ips women") << "points --table 2002 --course SCM --sex F --style 4x100_FREE --time 3:36.00" << 0
                               << "1000\n" << "";
    QTest::newRow("dsv") << "points --table 1001 --course LCM --sex M --style 100_BREAST --time 1:00.36" << 0
                         << "1000\n" << "";
    QTest::newRow("wa base") << "points --table 20241 --course LCM --sex M --style 50_FREE --time 20.91" << 0
                             << "1000\n" << "";
    QTest::newRow("wa second slower") << "points --table 20241 --course LCM --sex M --style 50_FREE --time 21.91" << 0
                                      << "869\n" << "";
    QTest::newRow("wa wrong course") << "points --table 20241 --course SCM --sex M --style 50_FREE --time 21.91" << 2
                                     << "" << "SCM";
    QTest::newRow("unknown table") << "points --table 77 --course SCM --sex M --style 50_FREE --time 30.00" << 2 << ""
                                   << "unknown point table: 77";
    QTest::newRow("unknown course") << "points --table 2002 --course XCM --sex M --style 50_FREE --time 30.00" << 2
                                    << "" << "unknown course: XCM";
    // calls() turns "_" into a blank before running, so the message quotes the style as "50
    // CRAWL".
    QTest::newRow("unknown style") << "points --table 2002 --course SCM --sex M --style 50_CRAWL --time 30.00" << 2
                                   << "" << "unknown style: 50 CRAWL";
    QTest::newRow("unknown sex") << "points --table 2002 --course SCM --sex Q --style 50_FREE --time 30.00" << 2 << ""
                                 << "unknown sex: Q";
    QTest::newRow("bad time") << ips + "--time fast" << 2 << "" << "fast";
    QTest::newRow("time and points") << ips + "--time 30.00 --points 5" << 2 << "" << "either";
    // Table 1001 parses but has no entry for this style, so the exit code is 1 rather than 2.
    QTest::newRow("no time for points") << "points --table 1001 --course LCM --sex M --style 50_FREE --points 900"
                                        << 1 << "" << "no time";
    // The expected stdout is empty here, so only the exit code and a clean stderr are checked, not
    // the converted time.
    QTest::newRow("convert") << "convert --course-from SCM --course-to LCM --sex M --style 50_FREE --time 21.35" << 0
                             << "" << "";
    QTest::newRow("convert off table") << "convert --course-from SCM --course-to LCM --sex M --style 50_FREE --time 9.00"
                                       << 1 << "" << "cannot be converted";
    QTest::newRow("convert unknown course") << "convert --course-from SCM --course-to XX --sex M --style 50_FREE --time 30.00"
                                            << 2 << "" << "unknown course: XX";
}

void TstSwimCli::calls()
{
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // "_" stands for the blank inside a style argument.
    QStringList args = line.split(u' ', Qt::SkipEmptyParts);
    // The replacement applies to every argument, not only to the style, so no argument in these
    // rows can carry a real underscore.
    for (QString &a : args)
        a.replace(u'_', u' ');
    const auto run = runCli(args);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    // An empty expected stdout means "not checked", not "must be empty". Failing calls are held to
    // an empty stdout further down.
    if (!out.isEmpty())
        QCOMPARE(run.out, out);
    // Any string contains the empty string, so rows with "" accept any stderr.
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    if (exitCode != 0)
        QVERIFY(run.out.isEmpty());
}

// Each line of the listing is the table number, a tab and the name. Only the first line is pinned
// in place; the other two entries only have to appear somewhere in the list.
void TstSwimCli::tables()
{
    const auto run = runCli({QStringLiteral("points"), QStringLiteral("tables")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("2001\tInternational Point Score 2001"));
    QVERIFY(lines.contains(QStringLiteral("1001\tDSV Performance Table 2001")));
    QVERIFY(lines.contains(QStringLiteral("20241\tWorld Aquatics Points 2024 LCM")));
}

QTEST_GUILESS_MAIN(TstSwimCli)
#include "tst_swimcli.moc"
