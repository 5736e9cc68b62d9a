// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/ipsrankingwindow.h"

#include "core/datevalue.h"
#include "core/oxainifile.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "support/days.h"
#include "support/testsupport.h"
#include "swim/age.h"
#include "swim/oxapointsips.h"
#include "swim/swimcodes.h"
#include "ui/core/controls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace zirmel;
using zirmel::ui::IpsRankingWindow;
using zirmel::test::day;

namespace {

// Club 1 "SCA", club 2 "SCB". Meets of 2004: 1 short course and 2 long course under IPS 2002.
// Meets of 2010: 3 short course under IPS 2002, 4 under a table id nobody registered, 5 under the
// DSV table.
bool writeFixture(const QString &path)
{
    // Fills a freshly created club database with two clubs, five members, five meets and ten
    // results. It returns false as soon as any statement fails.
    db::TOxaADOConnection c;
    if (!c.OpenFile(path))
        return false;
    // Only the success flag of each statement is kept.
    auto exec = [&c](const QString &sql, const db::TOxaParams &params = {}) { return c.ExecSQL(sql, params).ok(); };
    // Every insert is chained with &&, so after the first failure the remaining statements are
    // skipped and ok stays false.
    bool ok = exec(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCA', 'Schwimmclub A')"))
              && exec(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (2, 'SCB', 'Schwimmclub B')"));
    // Anna and Bea have sex 1 and the three men sex 0. Each member is born on 1 June of the given
    // year.
    const struct { int id; const char *last; const char *first; int year; int sex; } members[] = {
        {1, "Arm", "Anna", 1980, 1}, {2, "Berg", "Bea", 1992, 1}, {3, "Cron", "Carl", 1980, 0},
        {4, "Dorn", "Dan", 1992, 0}, {5, "Eck", "Eric", 1985, 0},
    };
    for (const auto &m : members)
        ok = ok && exec(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, SEX, ACTIVE) "
                                       "values (:PID, :PLAST, :PFIRST, :PBIRTH, :PSEX, 1)"),
                        {{QStringLiteral("PID"), m.id}, {QStringLiteral("PLAST"), QString::fromLatin1(m.last)},
                         {QStringLiteral("PFIRST"), QString::fromLatin1(m.first)},
                         {QStringLiteral("PBIRTH"), day(m.year, 6, 1)}, {QStringLiteral("PSEX"), m.sex}});
    // pool 0 is short course and 1 long course, going by the fixture comment and Pool25m in the
    // tests. table is the IPSYEAR stored with each meet.
    const struct { int id; int year; int pool; int table; } meets[] = {
        {1, 2004, 0, 2002}, {2, 2004, 1, 2002}, {3, 2010, 0, 2002}, {4, 2010, 0, 1999}, {5, 2010, 0, 1001},
    };
    // Each meet lasts one day, 5 May plus its id: meet 3 is on 3 May 2010.
    for (const auto &m : meets)
        ok = ok && exec(QStringLiteral("insert into MEETS (MEETSID, NAME, MINDATE, MAXDATE, POOL, IPSYEAR) "
                                       "values (:PID, 'Meet', :PDAY, :PDAY, :PPOOL, :PTABLE)"),
                        {{QStringLiteral("PID"), m.id}, {QStringLiteral("PDAY"), day(m.year, 5, m.id)},
                         {QStringLiteral("PPOOL"), m.pool}, {QStringLiteral("PTABLE"), m.table}});
    // member, meet, club there, style, time
    const struct { int member; int meet; int club; int style; const char *time; } results[] = {
        {3, 1, 1, 1, "21.35"}, {3, 1, 1, 2, "47.05"}, {3, 2, 1, 1, "23.90"}, {1, 1, 1, 1, "24.50"},
        {2, 1, 2, 1, "28.50"}, {4, 1, 2, 1, "24.00"}, {4, 2, 2, 2, "55.00"},
        {3, 3, 1, 1, "21.40"}, {4, 4, 2, 1, "21.45"}, {5, 5, 1, 1, "21.60"},
    };
    // Result ids are counted up from 1 in table order.
    int id = 0;
    // Member and meet pairs already entered, so each pair gets a single MEMBERSMEETS row even when
    // the member has several results there.
    QSet<std::pair<int, int>> atMeet;
    for (const auto &r : results) {
        // Must agree with the meets table: meets 1 and 2 are in 2004, the rest in 2010.
        const int meetYear = r.meet <= 2 ? 2004 : 2010;
        ok = ok && exec(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTDATE, TOTALTIME) "
                                       "values (:PID, :PMEMBER, :PMEET, :PSTYLE, :PDAY, :PTIME)"),
                        {{QStringLiteral("PID"), ++id}, {QStringLiteral("PMEMBER"), r.member},
                         {QStringLiteral("PMEET"), r.meet}, {QStringLiteral("PSTYLE"), r.style},
                         {QStringLiteral("PDAY"), day(meetYear, 5, r.meet)},
                         {QStringLiteral("PTIME"), swim::ParseSwimTime(QString::fromLatin1(r.time))}});
        if (!atMeet.contains({r.member, r.meet})) {
            atMeet.insert({r.member, r.meet});
            // The club a member swam for at the meet is taken from that member's first result
            // there.
            ok = ok && exec(QStringLiteral("insert into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (:PA, :PB, :PC)"),
                            {{QStringLiteral("PA"), r.member}, {QStringLiteral("PB"), r.meet},
                             {QStringLiteral("PC"), r.club}});
        }
    }
    return ok;
}

// Member ids in the list's order, so tests can compare rankings directly.
QList<int> membersOf(const swim::TPointRankingList &list)
{
    QList<int> ids;
    for (const auto &e : list.entries())
        ids << e.memberId;
    return ids;
}

// Points under the IPS 2002 table for the 50 m freestyle entry given as style record 1, for the
// given sex and course. Tests use it to compute expected points.
int ipsPoints(const char *time, int sex, int pool)
{
    swim::TOxaPointTableInfo info{2002, QString(), QString(), swim::createIpsTable};
    auto table = info.instantiate();
    // The course has to be set before Points is called, since the same time scores differently per
    // course.
    table->SetCourse(pool);
    return table->Points(swim::StyleRecord(1, 0, swim::DistanceCode(50), swim::Freestyle), sex,
                         swim::ParseSwimTime(QString::fromLatin1(time)), 99);
}

} // namespace

// IPS point rankings over the fixture database, with lists per sex, per club and per age group,
// and the window's remembered settings.
class TstRankingIps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void separateListsKeepEachSwimmersBest();
    void clubsAreThoseSwumFor();
    void ageGroupsAndLength();
    void slowerResultUnderAnotherTableStillEnters();
    void remembersChoices();

private:
    // Limits the ranking to the 2004 meets.
    void period2004(IpsRankingWindow &w);

    // Holds the database, created once, and the settings file, which is created for each test.
    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
};

// The database and its fixture are written once and only read by the tests.
void TstRankingIps::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    const QString path = m_dir.filePath(QStringLiteral("zirmel.db"));
    QVERIFY(db::CreateClubDatabase(path));
    QVERIFY(writeFixture(path));
}

void TstRankingIps::init()
{
    // Every test gets fresh settings, which cleanup deletes again, so choices saved by one test do
    // not reach the next.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    // A new data module per test, opened on the shared database.
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(m_dir.filePath(QStringLiteral("zirmel.db"))));
}

void TstRankingIps::cleanup()
{
    (void)m_dm->Close();
    m_dm.reset();
    core::releaseGlobalSettings();
    // The settings file is deleted after each test.
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

void TstRankingIps::period2004(IpsRankingWindow &w)
{
    // The whole of 2004 is covered, so only meets 1 and 2 count.
    w.findChild<QDateEdit *>(QStringLiteral("EDateFrom"))->setDate(QDate(2004, 1, 1));
    w.findChild<QDateEdit *>(QStringLiteral("EDateTo"))->setDate(QDate(2004, 12, 31));
}

void TstRankingIps::separateListsKeepEachSwimmersBest()
{
    IpsRankingWindow w(*m_dm);
    period2004(w);
    w.setCheckedStyles({1, 2});
    // Separate sexes give two lists: men first (sexCondition 0), then women.
    w.findChild<ui::RadioGroup *>(QStringLiteral("RgpSex"))->setItemIndex(swim::PointRankingSettings::Separate);
    QVERIFY(w.run());
    const auto &lists = w.ranking()->lists();
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.at(0).sexCondition(), 0);
    // Carl's 1000 points come before Dan's 24.00.
    QCOMPARE(membersOf(lists.at(0)), QList<int>({3, 4}));
    QCOMPARE(membersOf(lists.at(1)), QList<int>({1, 2}));
    // Carl's 1000 points stand; his as good 100 m and his slower long-course swim do not replace it.
    const swim::TPointRankingRec &carl = lists.at(0).entries().at(0);
    // 21.35 for the 50 m short course scores exactly 1000 points, and the entry keeps style 1 and
    // that time.
    QCOMPARE(carl.points, 1000);
    QCOMPARE(carl.styleId, 1);
    QCOMPARE(carl.time, swim::ParseSwimTime(u"21.35"));
    // Anna's top score equals the IPS 2002 short-course value for 24.50, women.
    QCOMPARE(lists.at(1).entries().at(0).points, ipsPoints("24.50", 1, swim::Pool25m));

    // One top-level node per list, with the ranked swimmers below it.
    QTreeWidget *tree = w.resultTree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    // Whole age range, no sex separation in the text.
    QCOMPARE(tree->topLevelItem(0)->text(0), swim::AgeGroupText(0, 99, false, 0, swim::Mixed));
    const QTreeWidgetItem *first = tree->topLevelItem(0)->child(0);
    QCOMPARE(first->text(0), QStringLiteral("1."));
    QCOMPARE(first->text(1), m_dm->MemberInfo(3).displayName);
    QCOMPARE(first->text(2), QStringLiteral("1980"));
    QCOMPARE(first->text(3), m_dm->StyleName(1, false));
    QCOMPARE(first->text(4), QStringLiteral("21.35"));
    QCOMPARE(first->text(5), QStringLiteral("1000 Pkt."));
    // The second women's entry is ranked "2.".
    QCOMPARE(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("2."));
}

void TstRankingIps::clubsAreThoseSwumFor()
{
    IpsRankingWindow w(*m_dm);
    period2004(w);
    w.setCheckedStyles({1, 2});
    // Only club 2: Dan and Bea, who swam for SCB at meet 1, though no club is stored with the
    // members themselves.
    w.setCheckedClubs({2});
    QVERIFY(w.run());
    QCOMPARE(w.ranking()->lists().size(), 1);
    // Dan's 24.00 ranks above Bea's 28.50 in the single list.
    QCOMPARE(membersOf(w.ranking()->lists().at(0)), QList<int>({4, 2}));
    // The head line names the chosen club by its code.
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LblHead"))->text(), QStringLiteral("Punkte-Rangliste  (Vereine: SCB)"));
}

void TstRankingIps::ageGroupsAndLength()
{
    IpsRankingWindow w(*m_dm);
    period2004(w);
    w.setCheckedStyles({1});
    // Two age groups give two lists.
    w.findChild<QLineEdit *>(QStringLiteral("EAgeGroups"))->setText(QStringLiteral("0-15; 16-99"));
    // Length 1 keeps only the best swimmer of each group.
    w.findChild<QSpinBox *>(QStringLiteral("ELength"))->setValue(1);
    QVERIFY(w.run());
    const auto &lists = w.ranking()->lists();
    QCOMPARE(lists.size(), 2);
    // Ages against the end of the period: Dan and Bea are 12, Carl and Anna 24.
    QCOMPARE(membersOf(lists.at(0)), QList<int>({4}));
    QCOMPARE(membersOf(lists.at(1)), QList<int>({3}));
    QCOMPARE(w.resultTree()->topLevelItem(0)->childCount(), 1);
}

// The 2010 meets each carry a different table id.
void TstRankingIps::slowerResultUnderAnotherTableStillEnters()
{
    IpsRankingWindow w(*m_dm);
    w.findChild<QDateEdit *>(QStringLiteral("EDateFrom"))->setDate(QDate(2010, 1, 1));
    w.findChild<QDateEdit *>(QStringLiteral("EDateTo"))->setDate(QDate(2010, 12, 31));
    w.setCheckedStyles({1});
    w.findChild<QSpinBox *>(QStringLiteral("ELength"))->setValue(1);
    QVERIFY(w.run());
    // 21.40 under IPS comes first and fills the list; 21.45 under an unknown table scores nothing;
    // 21.60 under the DSV table scores more than the first and takes the place.
    const swim::TPointRankingList &list = w.ranking()->lists().at(0);
    // The entry that keeps the place scores more than Carl's 21.40 under IPS 2002, so it is not
    // Carl's result.
    QVERIFY(ipsPoints("21.40", 0, swim::Pool25m) < list.entries().at(0).points);
    // Eric's 21.60 from meet 5 is the only entry left.
    QCOMPARE(membersOf(list), QList<int>({5}));
}

// Choices made in one window must come back in the next, even when the first is cancelled.
void TstRankingIps::remembersChoices()
{
    {
        IpsRankingWindow w(*m_dm);
        // The styles are given out of order; they are later compared as a set.
        w.setCheckedStyles({2, 1});
        w.setCheckedClubs({1});
        w.findChild<QLineEdit *>(QStringLiteral("EAgeGroups"))->setText(QStringLiteral("10-12"));
        // Pool entry 2 is read back later as Pool50m.
        w.findChild<QComboBox *>(QStringLiteral("CbxPool"))->setCurrentIndex(2);
        // Rejecting the window still saves its choices, as the settings read below show.
        w.reject();
    }
    core::TOxaIniFile *ini = core::globalSettings();
    // The chosen club ids are saved under TFRankingIps as "1".
    QCOMPARE(ini->readString(QStringLiteral("TFRankingIps"), QStringLiteral("CLUBIDS")), QStringLiteral("1"));
    // A new window loads its settings from the saved file.
    IpsRankingWindow again(*m_dm);
    const swim::PointRankingSettings s = again.settings();
    QCOMPARE(s.clubIds, QList<int>({1}));
    // The styles are compared without order, because only the set of chosen styles has to survive.
    QCOMPARE(QSet<int>(s.styleIds.begin(), s.styleIds.end()), QSet<int>({1, 2}));
    QCOMPARE(s.ageGroups, QStringLiteral("10-12"));
    QCOMPARE(s.pool, int(swim::Pool50m));
}

QTEST_MAIN(TstRankingIps)
#include "tst_rankingips.moc"
