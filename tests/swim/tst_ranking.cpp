// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/pointrankinglist.h"

#include <QTest>

using namespace zirmel::swim;

namespace {

// Builds a record with only the fields these tests read. The defaults are sex 0 and birth year
// 1990. resultId lets a test tell which of a swimmer's offers survived.
TPointRankingRec rec(int member, int points, int sex = 0, int birthYear = 1990, int resultId = 0)
{
    TPointRankingRec r;
    r.memberId = member;
    r.points = points;
    r.sex = sex;
    r.birthYear = birthYear;
    r.resultId = resultId;
    return r;
}

// Collects member ids in list order, so one comparison checks both who is listed and their ranking
// order.
QList<int> members(const TPointRankingList &list)
{
    QList<int> ids;
    for (const TPointRankingRec &r : list.entries())
        ids << r.memberId;
    return ids;
}

} // namespace

class TstRanking : public QObject
{
    Q_OBJECT
private slots:
    void listKeepsBestPerSwimmer();
    void fullListAndEarlyStop();
    void settings_data();
    void settings();
    void listsPerGroupAndSex();
};

void TstRanking::listKeepsBestPerSwimmer()
{
    // With ages 0 to 99 and condition 2, swimmer 2 of sex 1 is admitted as well as sex 0. The
    // capacity of 3 is never reached here, so no entry drops out.
    TPointRankingList list(0, 99, 2, 3);
    QVERIFY(list.Offer(rec(1, 500), 20));
    QVERIFY(list.Offer(rec(2, 700, 1), 20));
    QVERIFY(!list.Offer(rec(1, 400, 0, 1990, 7), 20));   // lower points of a listed swimmer
    QVERIFY(list.Offer(rec(1, 800, 0, 1990, 8), 20));    // higher points replace them
    QCOMPARE(members(list), (QList<int>{1, 2}));
    // Result 8 with 800 points now heads the list, ahead of swimmer 2's 700. So replacing an entry
    // also re-sorts the list.
    QCOMPARE(list.entries().first().resultId, 8);
    QVERIFY(!list.Offer(rec(3, 0), 20));                 // no points, no place
    QCOMPARE(list.entries().size(), 2);
}

void TstRanking::fullListAndEarlyStop()
{
    // With bounds 10 and 12, the second Offer argument acts as the age. 13 is refused, and 11 and
    // 12 are accepted.
    TPointRankingList list(10, 12, 0, 2);
    QVERIFY(!list.Offer(rec(1, 600), 13));   // too old
    QVERIFY(!list.Offer(rec(1, 600, 1), 11)); // wrong sex
    QVERIFY(list.Offer(rec(1, 600), 11));
    QVERIFY(list.Offer(rec(2, 500), 12));
    // Two accepted entries fill a list of capacity 2, which is when the cut-off against the last
    // entry starts to apply.
    QVERIFY(list.isFull());
    QVERIFY(!list.Offer(rec(3, 499), 12));   // below the last entry of a full list
    QVERIFY(list.Offer(rec(3, 550), 12));    // drops the last entry
    QCOMPARE(members(list), (QList<int>{1, 3}));
    QVERIFY(list.Offer(rec(3, 650), 12));    // a listed swimmer of a full list moves up, nobody drops
    QCOMPARE(members(list), (QList<int>{3, 1}));

    // With length 1, each of the two sex lists is full after a single entry.
    PointRankingSettings s;
    s.to = QDate(2004, 12, 31);
    s.sexMode = PointRankingSettings::Separate;
    s.length = 1;
    PointRanking ranking(s);
    // With nothing listed, even 0 points cannot end the search.
    QVERIFY(!ranking.canStop(0));
    ranking.Offer(rec(1, 600, 0));
    QVERIFY(!ranking.canStop(100));          // the women's list is still empty
    ranking.Offer(rec(2, 300, 1));
    // The women's last entry is 300, so canStop is true for 299 but not for 300. An offer equal to
    // the last entry can still matter.
    QVERIFY(ranking.canStop(299));
    QVERIFY(!ranking.canStop(300));
}

void TstRanking::settings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groups");
    // An empty text falls back to the single group 0 to 99.
    QTest::newRow("empty") << QString() << QStringLiteral("0-99");
    // Commas, semicolons and blanks all work as group separators.
    QTest::newRow("list") << QStringLiteral("10-12, 13-14;15-99") << QStringLiteral("10-12 13-14 15-99");
    // A single age becomes a one-year group. The reversed range 11-10 collapses to 11-11.
    QTest::newRow("blanks and single") << QStringLiteral(" 9  11-10 ") << QStringLiteral("9-9 11-11");
}

void TstRanking::settings()
{
    QFETCH(QString, text);
    QFETCH(QString, groups);
    PointRankingSettings s;
    s.ageGroups = text;
    QStringList parts;
    for (const auto &g : s.ageGroupList())
        parts << QStringLiteral("%1-%2").arg(g.first).arg(g.second);
    QCOMPARE(parts.join(u' '), groups);
}

void TstRanking::listsPerGroupAndSex()
{
    PointRankingSettings s;
    s.to = QDate(2004, 6, 1);
    s.ageGroups = QStringLiteral("10-12 13-99");
    s.sexMode = PointRankingSettings::Separate;
    PointRanking ranking(s);
    // Two age groups times two sexes give four lists. Index 1 has sex condition 1 and index 2
    // starts the second group at 13, so the lists run by group first, then by sex.
    QCOMPARE(ranking.lists().size(), 4);
    QCOMPARE(ranking.lists().at(1).sexCondition(), 1);
    QCOMPARE(ranking.lists().at(2).minAge(), 13);
    // 2004 - 1993 = 11 places this swimmer in 10-12, in list 1 because of sex 1.
    ranking.Offer(rec(1, 700, 1, 1993));     // 11 in 2004
    ranking.Offer(rec(2, 650, 0, 1980));     // 24
    ranking.Offer(rec(3, 640, 0, 0));        // birth unknown: 99
    QCOMPARE(members(ranking.lists().at(1)), QList<int>{1});
    QCOMPARE(members(ranking.lists().at(2)), (QList<int>{2, 3}));
    // List 0 (10-12, sex 0) stays empty, since its only age match has sex 1.
    QVERIFY(ranking.lists().at(0).entries().isEmpty());

    // Together keeps one list per age group, which gives two here.
    s.sexMode = PointRankingSettings::Together;
    QCOMPARE(PointRanking(s).lists().size(), 2);
    s.sexMode = PointRankingSettings::WomenOnly;
    QCOMPARE(PointRanking(s).lists().first().sexCondition(), 1);
}

QTEST_GUILESS_MAIN(TstRanking)
#include "tst_ranking.moc"
