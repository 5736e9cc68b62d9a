// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dbtestutil.h"

#include "core/language.h"
#include "db/dependents.h"
#include "support/testsupport.h"

#include <QTest>

using namespace zirmel;

// What the questions before deleting a meet, member or club count.
class TstDependents : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and rebuilds the same fixture, so tests do not see each other's
    // changes.
    void init();
    void counts_data();
    void counts();
    void question();
    void englishNames();

private:
    // Holds zirmel.db for the whole test object; init deletes and recreates the file in it each
    // time.
    QTemporaryDir m_dir;
    db::TOxaADOConnection m_c;
};

void TstDependents::init()
{
    // German texts are loaded so the descriptions compare against German labels.
    QVERIFY(test::loadGermanTexts());
    // The connection is closed before the file is removed, so it no longer has the file open when
    // a fresh database is opened.
    m_c.Close();
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.db")));
    QVERIFY(test::openFreshDatabase(m_c, m_dir));
    // Meet 1: Anna swam two races with times and was disqualified in one, one entry waits;
    // a relay of club 1 with Anna; meet 2 is empty. Club 2 has only members.
    for (const char *sql : {
             "insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern'), (2, 'AAR', 'Aare'), (3, 'LEER', 'Leer')",
             "insert into MEMBERS (MEMBERSID, LASTNAME, CLUBSID1) values (1, 'Meier', 1), (2, 'Müller', 2), (3, 'Aebi', 2)",
             "insert into REGISTRATIONS (MEMBERSID, CLUBSID) values (2, 2)",
             "insert into MEETS (MEETSID, NAME) values (1, 'Frühling'), (2, 'Herbst')",
             "insert into EVENTS (EVENTSID, MEETSID, NUMB) values (1, 1, 1), (2, 1, 2)",
             "insert into RESULTS (RESULTSID, MEETSID, MEMBERSID, TOTALTIME, RESULTTYP) values "
             "(1, 1, 1, 6512, 0), (2, 1, 1, 13020, 0), (3, 1, 1, 0, 2), (4, 1, 1, 0, 0)",
             // An entry written without a status.
             "insert into RESULTS (RESULTSID, MEETSID, MEMBERSID, ENTRYTIME) values (5, 1, 1, 7000)",
             "insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (2, 50, 6300), (2, 100, 13020), (1, 25, 3100)",
             "insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TOTALTIME) values (1, 1, 1, 25000)",
             "insert into RSPLITS (RELAYSID, DISTANCE, SPLITTIME) values (1, 50, 6200), (1, 100, 12500)",
             "insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 1)",
             "insert into JUDGES (JUDGESID, MEETSID, MEMBERSID) values (1, 1, 2)",
             "insert into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (1, 1, 1)",
         })
        QVERIFY(test::execOk(m_c, QString::fromUtf8(sql)));
}

void TstDependents::counts_data()
{
    QTest::addColumn<QString>("of");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("described");
    QTest::addColumn<int>("total");
    // Meet 1 adds up to 3+2+1+5+2+1 = 14. Of its five RESULTS rows, three count as results (rows 1
    // to 3, including the disqualified row 3), and two count as entries (row 4, timeless with type
    // 0, and row 5, with no status). Splits counts the 3 SPLITS rows plus the 2 RSPLITS rows.
    QTest::newRow("meet") << "meet" << 1
                          << "Resultate: 3, Meldungen: 2, Staffeln: 1, Zwischenzeiten: 5, Wettkämpfe: 2, Kampfrichtereinsätze: 1"
                          << 14;
    QTest::newRow("empty meet") << "meet" << 2 << "" << 0;
    // Anna's 3+2+3+1 = 9 counts only her own SPLITS rows, not the relay's RSPLITS.
    QTest::newRow("swimmer") << "member" << 1 << "Resultate: 3, Meldungen: 2, Zwischenzeiten: 3, Staffelstarts: 1" << 9;
    QTest::newRow("judge") << "member" << 2 << "Kampfrichtereinsätze: 1" << 1;
    QTest::newRow("nobody") << "member" << 3 << "" << 0;
    // Club 1 is kept by its relay and its MEMBERSMEETS row. Club 2 has two members whose CLUBSID1
    // is 2, plus one registration.
    QTest::newRow("club in use") << "club keepers" << 1 << "Staffeln: 1, Vereine an Veranstaltungen: 1" << 2;
    QTest::newRow("club members") << "club" << 2 << "Mitglieder: 2, Lizenzen: 1" << 3;
    QTest::newRow("club free") << "club keepers" << 2 << "" << 0;
    QTest::newRow("empty club") << "club" << 3 << "" << 0;
}

void TstDependents::counts()
{
    QFETCH(QString, of);
    QFETCH(int, id);
    QFETCH(QString, described);
    QFETCH(int, total);
    // The of column picks the counting function; any other value falls through to ClubDependents.
    const core::Result<db::Dependents> d = of == u"meet"           ? db::MeetDependents(m_c, id)
                                           : of == u"member"       ? db::MemberDependents(m_c, id)
                                           : of == u"club keepers" ? db::ClubKeepers(m_c, id)
                                                                   : db::ClubDependents(m_c, id);
    QVERIFY(d.ok());
    // Only non-zero counts appear, joined by ", ", and no dependents give an empty string.
    QCOMPARE(db::DescribeDependents(*d), described);
    QCOMPARE(db::DependentTotal(*d), total);
}

void TstDependents::question()
{
    const auto meet = db::MeetDependents(m_c, 2);
    QVERIFY(meet.ok());
    // With nothing to delete alongside, the question comes back unchanged.
    QCOMPARE(db::DeletionQuestion(QStringLiteral("Löschen?"), *meet), QStringLiteral("Löschen?"));
    const auto member = db::MemberDependents(m_c, 2);
    const auto club = db::ClubDependents(m_c, 2);
    QVERIFY(member.ok() && club.ok());
    // Each non-empty group adds a heading and one line per non-zero count, indented by three
    // spaces.
    QCOMPARE(db::DeletionQuestion(QStringLiteral("Löschen?"), *member, *club),
             QStringLiteral("Löschen?\n\nDamit werden auch gelöscht:\n   Kampfrichtereinsätze: 1\n\n"
                            "Den Verein verlieren:\n   Mitglieder: 2\n   Lizenzen: 1"));
}

void TstDependents::englishNames()
{
    // Creating the fallback language switches the texts used by DescribeDependents and GetText.
    // The next test's init loads German again.
    core::TLanguage &english = core::TLanguage::create(core::TLanguage::FallbackLanguage, -1, -1,
                                                       test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(english.isLoaded());
    QCOMPARE(english.ScreenLanguage, core::TLanguage::FallbackLanguage);
    const auto d = db::MeetDependents(m_c, 1);
    QVERIFY(d.ok());
    // Same counts as the German meet row, now with English labels.
    QCOMPARE(db::DescribeDependents(*d), QStringLiteral("Results: 3, Entries: 2, Relays: 1, Splits: 5, Events: 2, Judge duties: 1"));
    QCOMPARE(core::GetText(u'Z', 1), QStringLiteral("Discard changes?"));
}

QTEST_GUILESS_MAIN(TstDependents)
#include "tst_dependents.moc"
