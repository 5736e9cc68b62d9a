// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QTest>

using zirmel::test::runCli;

// The command line as others call it: options, exit codes, where the output goes.
class TstCli : public QObject
{
    Q_OBJECT
private slots:
    void calls_data();
    void calls();
};

void TstCli::calls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");   // start of stdout
    QTest::addColumn<QString>("err");   // part of stderr
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Zirmel 2026.1\n")
                             << QString();
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Usage: zirmel-cli")
                          << QString();
    QTest::newRow("no command") << QStringList{} << 2 << QString() << QStringLiteral("no command given");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << QString()
                                     << QStringLiteral("unknown command: frobnicate");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frob")} << 2 << QString()
                                    << QStringLiteral("unknown option: --frob");
    QTest::newRow("command help") << QStringList{QStringLiteral("text"), QStringLiteral("--help")} << 0
                                  << QStringLiteral("Usage: zirmel-cli [--lang de|us] text") << QString();
    QTest::newRow("text") << QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("text"),
                                         QStringLiteral("S"), QStringLiteral("3"), QStringLiteral("2")}
                          << 0 << QStringLiteral("Damen\n") << QString();
    QTest::newRow("text in English") << QStringList{QStringLiteral("--lang=us"), QStringLiteral("text"),
                                                    QStringLiteral("G"), QStringLiteral("149"), QStringLiteral("4")}
                                     << 0 << QStringLiteral("English (US)\n") << QString();
    QTest::newRow("bad language") << QStringList{QStringLiteral("--lang"), QStringLiteral("xx"),
                                                 QStringLiteral("text"), QStringLiteral("G"), QStringLiteral("1")}
                                  << 2 << QString() << QStringLiteral("unknown language: xx");
    QTest::newRow("text without entry") << QStringList{QStringLiteral("text"), QStringLiteral("G")} << 2 << QString()
                                        << QStringLiteral("missing argument");
}

void TstCli::calls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const auto run = runCli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    if (exitCode != 0)
        QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
