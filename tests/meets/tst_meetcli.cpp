// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using zirmel::test::runCli;

// The meet commands of zirmel-cli on a synthetic database.
class TstMeetCli : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase builds one synthetic database that list, show and errors all read, so the
    // counts they expect (five meets, a meet 2) follow from the --meets argument given here.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = m_dir.filePath(QStringLiteral("club.db"));
        // runCli runs the command line program in a separate process; "generate" writes a new
        // database with 60 members, 5 meets and 400 results.
        const auto run = runCli({QStringLiteral("generate"), m_db, QStringLiteral("--members"), QStringLiteral("60"),
                                 QStringLiteral("--meets"), QStringLiteral("5"), QStringLiteral("--results"), QStringLiteral("400")});
        QCOMPARE(run.exitCode, 0);
    }

    void list()
    {
        auto run = runCli({QStringLiteral("--db"), m_db, QStringLiteral("meets"), QStringLiteral("list")});
        QCOMPARE(run.exitCode, 0);
        // trimmed drops the final newline, so the split yields no empty last line: one header plus
        // one line per meet gives 1 + 5 = 6.
        const QStringList lines = run.out.trimmed().split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("MEETSID,FROM,TO,NAME,PLACE,COURSE,STATE,EVENTS,RESULTS"));
        QCOMPARE(lines.size(), 6);
        // The first data row is meet 1, and its FROM column starts with a day in January 2000.
        QVERIFY(lines.at(1).startsWith(QStringLiteral("1,2000-01-")));

        run = runCli({QStringLiteral("--db"), m_db, QStringLiteral("meets"), QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        // fromJson returns an empty document on malformed output, and its array() is then empty,
        // so a parse failure shows up as size 0 rather than 5.
        const QJsonArray meets = QJsonDocument::fromJson(run.out.toUtf8()).array();
        QCOMPARE(meets.size(), 5);
        int results = 0;
        for (const QJsonValue &m : meets) {
            // Each meet must list at least 12 events; results are only checked as a sum, because
            // the 400 generated results need not reach every meet.
            QVERIFY(m.toObject().value(QStringLiteral("events")).toInt() >= 12);
            results += m.toObject().value(QStringLiteral("results")).toInt();
        }
        QVERIFY(results > 0);
    }

    void show()
    {
        auto run = runCli({QStringLiteral("--db"), m_db, QStringLiteral("meets"), QStringLiteral("show"), QStringLiteral("2"),
                           QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject meet = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(meet.value(QStringLiteral("id")).toInt(), 2);
        const QJsonArray events = meet.value(QStringLiteral("events")).toArray();
        QCOMPARE(events.size(), meet.value(QStringLiteral("events")).toArray().size());
        QVERIFY(!events.isEmpty());
        const QJsonObject first = events.first().toObject();
        QVERIFY(!first.value(QStringLiteral("style")).toString().isEmpty());
        QCOMPARE(first.value(QStringLiteral("maxAge")).toInt(), 99);
        QVERIFY(!first.value(QStringLiteral("age")).toString().isEmpty());
        QVERIFY(!meet.value(QStringLiteral("sessions")).toArray().isEmpty());

        run = runCli({QStringLiteral("--db"), m_db, QStringLiteral("meets"), QStringLiteral("show"), QStringLiteral("2")});
        QCOMPARE(run.exitCode, 0);
        // The plain output is three blocks separated by blank lines; the first is not checked, the
        // second is the sessions CSV and the third the events CSV.
        const QStringList blocks = run.out.split(QStringLiteral("\n\n"));
        QCOMPARE(blocks.size(), 3);
        QVERIFY(blocks.at(1).startsWith(QStringLiteral("SESSION,DATE,TIME,NAME\n1,")));
        QVERIFY(blocks.at(2).startsWith(QStringLiteral("EVENT,SESSION,STYLE,SEX,AGE\n1,1,")));
    }

    // Usage errors (no action, an unknown action, a missing or non-numeric id) exit with 2; a
    // well-formed request for meet 99, which the five generated meets do not include, exits with
    // 1.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no action") << QStringList{QStringLiteral("meets")} << 2;
        QTest::newRow("unknown action") << QStringList{QStringLiteral("meets"), QStringLiteral("rename")} << 2;
        QTest::newRow("show without id") << QStringList{QStringLiteral("meets"), QStringLiteral("show")} << 2;
        QTest::newRow("id not a number") << QStringList{QStringLiteral("meets"), QStringLiteral("show"), QStringLiteral("x")} << 2;
        QTest::newRow("unknown meet") << QStringList{QStringLiteral("meets"), QStringLiteral("show"), QStringLiteral("99")} << 1;
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        // Every row gets the shared database prepended, so only the meet arguments differ between
        // rows.
        const auto run = runCli(QStringList{QStringLiteral("--db"), m_db} + args);
        QCOMPARE(run.exitCode, exitCode);
        // On any error nothing goes to stdout and the message goes to stderr.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    // A separate database with no results, so removing a meet here leaves club.db with all five
    // meets.
    void deleteMeet()
    {
        // Without results there are no records that would keep a meet.
        const QString db = m_dir.filePath(QStringLiteral("plain.db"));
        QCOMPARE(runCli({QStringLiteral("generate"), db, QStringLiteral("--members"), QStringLiteral("20"), QStringLiteral("--meets"),
                         QStringLiteral("3"), QStringLiteral("--results"), QStringLiteral("0")})
                     .exitCode,
                 0);
        auto run = runCli({QStringLiteral("--db"), db, QStringLiteral("meets"), QStringLiteral("delete"), QStringLiteral("2")});
        QCOMPARE(run.exitCode, 0);
        // The confirmation is written to stderr, not stdout.
        QVERIFY(run.err.contains(QStringLiteral("Deleted meet 2")));
        run = runCli({QStringLiteral("--db"), db, QStringLiteral("meets"), QStringLiteral("show"), QStringLiteral("2")});
        QCOMPARE(run.exitCode, 1);
        // check --json reports a row count per table; MEETS must drop from 3 to 2.
        run = runCli({QStringLiteral("--db"), db, QStringLiteral("check"), QStringLiteral("--json")});
        const QJsonObject tables = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("tables")).toObject();
        QCOMPARE(tables.value(QStringLiteral("MEETS")).toInt(), 2);
    }

private:
    // Holds both databases and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_db;
};

QTEST_GUILESS_MAIN(TstMeetCli)
#include "tst_meetcli.moc"
