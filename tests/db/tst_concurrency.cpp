// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadoconnection.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using zirmel::test::runCli;

// Two programs on one database file at once, as separate processes: the reorganisation
// (which compacts the file) and a member import. Whatever the timing, the import's rows are
// there afterwards, or the import was refused with a message; never "added" and then gone.
class TstConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_base = m_dir.filePath(QStringLiteral("base.db"));
        const auto run = runCli({QStringLiteral("generate"), m_base, QStringLiteral("--members"), QStringLiteral("1500"),
                                 QStringLiteral("--meets"), QStringLiteral("60"), QStringLiteral("--results"),
                                 QStringLiteral("40000"), QStringLiteral("--seed"), QStringLiteral("5")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        m_csv = m_dir.filePath(QStringLiteral("new.csv"));
        test::writeFile(m_csv, "LASTNAME,FIRSTNAME,BIRTHDATE,SEX\n"
                               "Zwischenzeit,Alma,2011-03-04,F\nZwischenzeit,Bruno,2010-07-08,M\nZwischenzeit,Cleo,2012-01-02,F\n");
        // How long a reorganisation of this file takes here: the import starts across that span.
        const QString probe = copyOfBase(QStringLiteral("probe.db"));
        QElapsedTimer t;
        t.start();
        QCOMPARE(runCli({QStringLiteral("--db"), probe, QStringLiteral("reorg")}).exitCode, 0);
        m_reorgMs = int(t.elapsed());
        qInfo("reorganisation of the test file: %d ms", m_reorgMs);
    }

    void reorganisationAgainstImport()
    {
        int imported = 0;
        int refused = 0;
        for (int i = 0; i < 20; ++i) {
            const QString path = copyOfBase(QStringLiteral("run%1.db").arg(i));
            QProcess reorg;
            reorg.start(cli(), {QStringLiteral("--db"), path, QStringLiteral("reorg")});
            QVERIFY(reorg.waitForStarted());
            // From at once to a little after the reorganisation's usual end.
            QTest::qWait(i * (m_reorgMs + 200) / 19);
            QProcess import;
            import.start(cli(), {QStringLiteral("--db"), path, QStringLiteral("members"), QStringLiteral("import"), m_csv});
            QVERIFY(import.waitForStarted());
            // A process that ended meanwhile is no longer waited for.
            for (QProcess *p : {&import, &reorg})
                QVERIFY(p->state() == QProcess::NotRunning || p->waitForFinished(120000));
            QCOMPARE(import.exitStatus(), QProcess::NormalExit);
            QCOMPARE(reorg.exitStatus(), QProcess::NormalExit);
            const QString importErr = QString::fromUtf8(import.readAllStandardError());
            QVERIFY2(reorg.exitCode() == 0 || reorg.exitCode() == 1, qPrintable(QString::fromUtf8(reorg.readAllStandardError())));

            const int rows = newMembers(path);
            if (import.exitCode() == 0) {
                QVERIFY2(importErr.contains(QStringLiteral("3 members added")), qPrintable(importErr));
                QVERIFY2(rows == 3, qPrintable(QStringLiteral("run %1: import reported success, %2 rows").arg(i).arg(rows)));
                ++imported;
            } else {
                QCOMPARE(import.exitCode(), 1);
                QVERIFY(!importErr.trimmed().isEmpty());
                QCOMPARE(rows, 0);
                ++refused;
            }
            QCOMPARE(runCli({QStringLiteral("--db"), path, QStringLiteral("check")}).exitCode, 0);
            QFile::remove(path);
        }
        qInfo("imports: %d stored, %d refused", imported, refused);
    }

private:
    static QString cli() { return test::binaryDir() + QStringLiteral("/bin/zirmel-cli"); }

    QString copyOfBase(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!QFile::copy(m_base, path))
            return QString();
        return path;
    }

    static int newMembers(const QString &path)
    {
        db::TOxaADOConnection c;
        if (!c.OpenFile(path))
            return -1;
        auto v = c.SelectValue(QStringLiteral("select count(*) from MEMBERS where LASTNAME = 'Zwischenzeit'"), QString(), -1);
        return v ? v->toInt() : -1;
    }

    QTemporaryDir m_dir;
    QString m_base;
    QString m_csv;
    int m_reorgMs = 0;
};

QTEST_GUILESS_MAIN(TstConcurrency)
#include "tst_concurrency.moc"
