// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/personalbestview.h"
#include "ui/results/agegroupfirstwindow.h"
#include "ui/results/honourlistwindow.h"
#include "ui/results/personalbestprintwindow.h"
#include "ui/results/rankingbatchwindow.h"
#include "ui/results/rankingprintwindow.h"
#include "ui/results/rankingwindow.h"
#include "ui/results/relayrankingwindow.h"
#include "ui/results/resultdetails.h"
#include "ui/results/tfrecordprintlist.h"
#include "ui/results/timetablewindow.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "reports/personalbestreport.h"
#include "reports/recordreport.h"
#include "reports/reportrunner.h"
#include "results/resultfixture.h"
#include "support/testsupport.h"
#include "swim/swimcodes.h"
#include "ui/core/controls.h"
#include "ui/members/tfrfilterselect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;

namespace {

constexpr int Free50 = 1;
constexpr int Free100 = 2;
constexpr int Free4x100 = 24;

// Builds one string per row in top-to-bottom order. A missing cell gives an empty string, so the
// list length always equals rowCount and each index matches its row. For example, a row without a
// record code shows up as QString() in column 6.
QStringList column(const QTableWidget *grid, int c)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return texts;
}

} // namespace

// Qt Test calls initTestCase once to build the master database. It then calls init and cleanup
// around every slot, so each slot starts from a fresh copy of that database and an empty settings
// file, and what one slot saves or edits never reaches another.
class TstRankPrintWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void personalBestViewSortsAndPages();
    void classicViewTakesEveryPool();
    void rankingWindowListsEveryRow();
    void recordPrintListChoices();
    void recordPrintsRun();
    void batchWindowChecksFirst();
    void honourListWindow();
    void rankingPrintWindowKeepsClubs();
    void personalBestPrintWindow();
    void relayRankingWindow();
    void ageGroupFirstWindow();
    void timeTableWindow();
    void personalBestGroupsAndMemberPages();
    void personalBestViewDetailsAndPrint();
    void rankingWindowDetailsAndSettings();

private:
    // Holds the master and the working database, the settings file and every PDF written here; all
    // of it goes when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_master;
    // The working copy opened in init and closed and released in cleanup.
    std::unique_ptr<db::TDmoClub> m_dm;
};

void TstRankPrintWindows::initTestCase()
{
    // The count labels are compared against the German text G/145, so those texts must be loaded
    // before any window is built.
    QVERIFY(test::loadGermanTexts());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Aarau"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(1990, 6, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1991, 6, 1), 0, 1);
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Carl"), QDate(1992, 6, 1), 0, 1);
    // All dates count back from today, so a 30-day period takes in both meets: meet 1, 20 days
    // back, in the 25 m pool, and meet 2, 10 days back, in the 50 m pool.
    const QDate today = QDate::currentDate();
    f.meet(1, today.addDays(-20), swim::Pool25m, 0, 2002, QStringLiteral("Eins"));
    f.meet(2, today.addDays(-10), swim::Pool50m, 0, 2002, QStringLiteral("Zwei"));
    // The arguments are result id, member, meet, style and time, as the later checks bear out.
    // Anna swims 100 free in both pools, Ben only in meet 1, and Carl in both meets. Ben's and
    // Carl's 58.00 tie for the fastest time.
    f.result(1, 1, 1, Free100, "1:05.00");
    f.result(2, 1, 2, Free100, "1:08.00");
    f.result(3, 1, 1, Free50, "30.00");
    f.result(4, 2, 1, Free100, "58.00");
    f.result(5, 3, 2, Free100, "58.00");
    f.result(6, 3, 1, Free100, "59.00");
    // The team lists member 2 twice; the relay checks look for "Berg" and for an age sum that lies
    // above 100.
    f.relay(1, 1, 1, Free4x100, 0, "4:00.00", {1, 2, 3, 2});
    // Record 1 points at result 4 (Ben) and record 2 at result 1 (Anna's 1:05.00), both in list
    // "VR".
    f.recordList(1, QStringLiteral("VR"));
    f.record(1, 1, 4);
    f.record(2, 1, 1);
    QVERIFY(f.finish());
}

void TstRankPrintWindows::init()
{
    // Each slot gets its own settings file, so windows that load settings in their constructor
    // start from defaults.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("club.db")));
    QVERIFY(m_dm);
    // Names stay mixed case, which the checks for texts such as "Arm Anna" depend on.
    m_dm->upperCaseNames = false;
}

void TstRankPrintWindows::cleanup()
{
    (void)m_dm->Close();
    m_dm.reset();
    // Two slots install lambdas that capture their locals by reference. Clearing the hook keeps a
    // later test from calling into a frame that no longer exists.
    ui::resultDetails() = nullptr;
    core::releaseGlobalSettings();
    // The settings file is deleted as well as released, so nothing saved here is loaded in the
    // next slot.
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

void TstRankPrintWindows::personalBestViewSortsAndPages()
{
    // Opens on Anna (member 1), with the period set to the last 30 days.
    ui::PersonalBestView view(*m_dm, 1);
    view.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    QTableWidget *grid = view.grid();
    // Style order: 50 free, then 100 free short and long course.
    QCOMPARE(column(grid, 1), (QStringList{QStringLiteral("30.00"), QStringLiteral("1:05.00"), QStringLiteral("1:08.00")}));
    // Only the 1:05.00 row carries the code "VR", because record 2 links that result.
    QCOMPARE(column(grid, 6), (QStringList{QString(), QStringLiteral("VR"), QString()}));
    // A click on the date title: latest first.
    emit grid->horizontalHeader()->sectionClicked(3);
    // The 50 m swim was 10 days ago and the 25 m swims 20 days ago, so the 1:08.00 now comes
    // first.
    QCOMPARE(column(grid, 1).first(), QStringLiteral("1:08.00"));
    // Page Down: the next member by name (Berg), Page Up back; at the first member it stays.
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.memberId(), 2);
    QCOMPARE(column(grid, 1), (QStringList{QStringLiteral("58.00")}));
    // The first Page Up goes back to Anna. The second finds no earlier member and leaves her in
    // place.
    QTest::keyClick(&view, Qt::Key_PageUp);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.memberId(), 1);
    // Absolute only: the 1:08.00 in the 50 m pool is Anna's best ever there too.
    view.absoluteBox()->setChecked(true);
    // All three of Anna's rows are still shown.
    QCOMPARE(grid->rowCount(), 3);
}

void TstRankPrintWindows::classicViewTakesEveryPool()
{
    ui::PersonalBestView view(*m_dm, 1);
    view.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    // With the choice narrowed to the 50 m pool, Anna has a single row, the 1:08.00.
    view.poolChoice()->setCurrentIndex(view.poolChoice()->findData(int(swim::Pool50m)));
    QCOMPARE(view.grid()->rowCount(), 1);
    // Turning on the classic view resets the pool choice to -1 and disables it. The classic grid
    // therefore spans every pool, whatever pool was chosen before.
    view.classicBox()->setChecked(true);
    QCOMPARE(view.poolChoice()->currentData().toInt(), -1);
    QVERIFY(!view.poolChoice()->isEnabled());
    QTableWidget *classic = view.classicGrid();
    // The columns are addressed by the pool code itself. Row 1 is 100 free, so Anna's two bests
    // sit side by side in the 25 m and 50 m columns.
    QCOMPARE(classic->rowCount(), 2);
    QCOMPARE(classic->item(1, swim::Pool25m)->text(), QStringLiteral("1:05.00"));
    QCOMPARE(classic->item(1, swim::Pool50m)->text(), QStringLiteral("1:08.00"));
}

void TstRankPrintWindows::rankingWindowListsEveryRow()
{
    ui::RankingWindow window(*m_dm);
    window.setStyle(Free100);
    window.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    // show() returns a status that converts to bool; the grid is filled only after it.
    QVERIFY(window.show());
    QTableWidget *grid = window.grid();
    // One per swimmer: Ben and Carl share the first rank.
    QCOMPARE(column(grid, 0), (QStringList{QStringLiteral("1."), QStringLiteral("1."), QStringLiteral("3.")}));
    // The label is built from text G/145 with the row count, so it has to match that format
    // exactly.
    QCOMPARE(window.countLabel()->text(), core::Format(core::GetText(u'G', 145), 3));
    QVERIFY(window.countLabel()->text().contains(u'3'));
    // Sorting by the name column keeps every row.
    grid->sortItems(1);
    QCOMPARE(column(grid, 1).first(), QStringLiteral("Arm Anna"));
    QCOMPARE(grid->rowCount(), 3);
}

void TstRankPrintWindows::recordPrintListChoices()
{
    ui::TFRecordPrintList window(*m_dm);
    // The fixture created exactly one record list.
    QCOMPARE(window.lists()->count(), 1);
    // Nothing checked in the lists and courses: nothing to print.
    QCOMPARE(window.kind(), -1);
    window.lists()->item(0)->setCheckState(Qt::Checked);
    window.courses()->item(0)->setCheckState(Qt::Checked);
    // Once a list and a course are checked with both sexes selected, the side-by-side option
    // becomes available.
    QVERIFY(window.together()->isEnabled());
    QCOMPARE(window.kind(), int(reports::TRecordReport::MenThenWomen));
    window.together()->setChecked(true);
    QCOMPARE(window.kind(), int(reports::TRecordReport::SideBySide));
    // With only the remaining sex selected, side by side means nothing, so the option is disabled
    // and the kind falls back to WomenOnly.
    window.sexes()->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!window.together()->isEnabled());
    QCOMPARE(window.kind(), int(reports::TRecordReport::WomenOnly));
}

void TstRankPrintWindows::recordPrintsRun()
{
    ui::TFRecordPrintList list(*m_dm);
    list.lists()->item(0)->setCheckState(Qt::Checked);
    list.courses()->item(0)->setCheckState(Qt::Checked);
    list.together()->setChecked(true);
    const QString pdf = m_dir.filePath(QStringLiteral("records.pdf"));
    {
        reports::ReportRunner runner(list);
        QVERIFY(runner.toPdf(pdf));
    }
    const QString text = test::pdfText(pdf, 1);
    // Both record holders appear: Ben through record 1 and Anna through record 2.
    QVERIFY2(text.contains(QStringLiteral("Berg Ben")) && text.contains(QStringLiteral("Arm Anna")), qPrintable(text));

    ui::TFRecordPrintHistory history(*m_dm);
    // The history counts lists whose records fall within the period. With the last 30 days one
    // list is printed; with a year that has no results none is, and the run still succeeds.
    history.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    {
        reports::ReportRunner runner(history);
        QVERIFY(runner.toPdf(pdf));
    }
    QCOMPARE(history.listsPrinted(), 1);
    history.fromEdit()->setDate(QDate(1990, 1, 1));
    history.toEdit()->setDate(QDate(1990, 12, 31));
    {
        reports::ReportRunner runner(history);
        QVERIFY(runner.toPdf(pdf));
    }
    QCOMPARE(history.listsPrinted(), 0);
}

void TstRankPrintWindows::batchWindowChecksFirst()
{
    QTemporaryDir defs;
    // Each definition file has a header title and a ranking section. In the first file, EXECUTE
    // names the output file "men.htm" and its title.
    test::writeFile(defs.filePath(QStringLiteral("a.rdf")),
                    "[Header]\ncbxTitle=Alpha\n[Rankings]\nSTYLES: 100 FR\nEXECUTE: \"men.htm\" \"Men\"\n");
    // The second file's fifth line is "LOOP: 3", the line the failed preparation later reports.
    test::writeFile(defs.filePath(QStringLiteral("b.rdf")), "[Header]\ncbxTitle=Beta\n[Rankings]\nSTYLES: 100 FR\nLOOP: 3\n");
    ui::RankingBatchWindow window(*m_dm, defs.path());
    // Both files are listed in name order, and the title field shows the cbxTitle of the first
    // one, "Alpha".
    QCOMPARE(window.fileChoice()->count(), 2);
    QCOMPARE(window.titleField()->text(), QStringLiteral("Alpha"));
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    // prepareBatch must succeed before a runner can take the window.
    QVERIFY(window.prepareBatch());
    QTemporaryDir out;
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toHtml(out.path(), true));
    }
    // HTML output writes the file named by EXECUTE and also an index.html.
    QVERIFY(QFile::exists(QDir(out.path()).filePath(QStringLiteral("men.htm"))));
    QVERIFY(QFile::exists(QDir(out.path()).filePath(QStringLiteral("index.html"))));
    window.fileChoice()->setCurrentIndex(1);
    const core::Status st = window.prepareBatch();
    QVERIFY(!st);
    QCOMPARE(st.error().line, 5);
    QVERIFY(!window.batch());
}

void TstRankPrintWindows::honourListWindow()
{
    ui::HonourListWindow window(*m_dm);
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    // With records turned on, the record list code "VR" appears in the print.
    window.recordsBox()->setChecked(true);
    const QString pdf = m_dir.filePath(QStringLiteral("honour.pdf"));
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toPdf(pdf));
    }
    // Every member swam for the first time in the period: all three have news.
    QCOMPARE(window.membersPrinted(), 3);
    const QString text = test::pdfText(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("Cron Carl")) && text.contains(QStringLiteral("VR")), qPrintable(text));

    // A filter of Carl alone, kept for the next opening.
    window.filterSelect()->setReference(QStringLiteral("-1@@0@3"));
    // Saving and then loading into a second window checks that the filter reference survives as
    // exactly the same string.
    window.SaveSettings();
    ui::HonourListWindow again(*m_dm);
    again.LoadSettings();
    QCOMPARE(again.filterSelect()->reference(), QStringLiteral("-1@@0@3"));
    // The date is set again on the new window; only the filter's effect on the member count is
    // checked.
    again.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    {
        reports::ReportRunner runner(again);
        QVERIFY(runner.toPdf(pdf));
    }
    // Only one member is printed, and Anna is missing from the output.
    QCOMPARE(again.membersPrinted(), 1);
    QVERIFY(!test::pdfText(pdf, 1).contains(QStringLiteral("Arm Anna")));
}

void TstRankPrintWindows::rankingPrintWindowKeepsClubs()
{
    {
        // The window sits in its own block, so its settings are saved and the window is destroyed
        // before the stored value is read.
        ui::RankingPrintWindow window(*m_dm);
        QCOMPARE(window.clubs()->count(), 1);
        window.clubs()->item(0)->setCheckState(Qt::Checked);
        window.SaveSettings();
    }
    // The checked clubs are stored as a text of club ids under the key CLUBIDS.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("RankingPrintWindow"), QStringLiteral("CLUBIDS")), QStringLiteral("1"));
    // What the settings hold reaches the ranking only as integers: a text that is none is dropped.
    core::globalSettings()->writeString(QStringLiteral("RankingPrintWindow"), QStringLiteral("CLUBIDS"), QStringLiteral("1) or (1=1"));
    {
        ui::RankingPrintWindow window(*m_dm);
        window.LoadSettings();
        // The stored text is not a plain list of ids, so no club is checked, and the data set's
        // club filter stays empty after applyChoices.
        QCOMPARE(window.clubs()->item(0)->checkState(), Qt::Unchecked);
        window.applyChoices();
        QCOMPARE(window.ranking().dataSet().clubs(), QString());
    }
    // With a valid id stored again, loading checks club 1.
    core::globalSettings()->writeString(QStringLiteral("RankingPrintWindow"), QStringLiteral("CLUBIDS"), QStringLiteral("1"));
    ui::RankingPrintWindow window(*m_dm);
    window.LoadSettings();
    QCOMPARE(window.clubs()->item(0)->checkState(), Qt::Checked);
    // The style items carry their style code in Qt::UserRole; only 100 free is checked.
    for (int i = 0; i < window.styles()->count(); ++i)
        if (window.styles()->item(i)->data(Qt::UserRole).toInt() == Free100)
            window.styles()->item(i)->setCheckState(Qt::Checked);
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    window.dateFormat()->setCurrentIndex(1);
    window.applyChoices();
    // The club id reaches the data set as "1", and only one style is chosen.
    QCOMPARE(window.ranking().dataSet().clubs(), QStringLiteral("1"));
    QCOMPARE(window.ranking().styles().size(), 1);
    auto lines = window.ranking().Collect(window.ranking().styles().first());
    QVERIFY(lines);
    // All three members belong to club 1, so the ranking for 100 free has all three lines.
    QCOMPARE(lines->size(), 3);
}

void TstRankPrintWindows::personalBestPrintWindow()
{
    const QDate today = QDate::currentDate();
    ui::PersonalBestPrintWindow one(*m_dm, 1);
    // A window built for member 1 prints only that member.
    QCOMPARE(one.members(), QList<int>{1});
    one.fromEdit()->setDate(today.addDays(-30));
    one.compareEdit()->setDate(today.addDays(-400));
    one.statisticsBox()->setChecked(true);
    // The comparison date is held at the day before the period.
    QCOMPARE(one.compareEdit()->date(), today.addDays(-31));
    const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
    {
        reports::ReportRunner runner(one);
        QVERIFY(runner.toPdf(pdf));
    }
    QCOMPARE(one.membersPrinted(), 1);
    // Anna's 1:05.00 from meet 1 lies inside the 30-day period.
    QVERIFY(test::pdfText(pdf, 1).contains(QStringLiteral("1:05.00")));

    // Member 0 stands for all members, so three are listed before printing.
    ui::PersonalBestPrintWindow list(*m_dm, 0);
    // A 15-day period takes in meet 2 only, because meet 1 was 20 days back.
    list.fromEdit()->setDate(today.addDays(-15));
    list.onlyWithTimesBox()->setChecked(true);
    // The "only with times" option does not shorten the member list; it only takes effect when the
    // sheets are printed.
    QCOMPARE(list.members().size(), 3);
    {
        reports::ReportRunner runner(list);
        QVERIFY(runner.toPdf(pdf));
    }
    // Ben swam only in the first meet, before the period.
    QCOMPARE(list.membersPrinted(), 2);
}

void TstRankPrintWindows::relayRankingWindow()
{
    ui::RelayRankingWindow window(*m_dm);
    window.setStyle(Free4x100);
    window.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    QVERIFY(window.show());
    QCOMPARE(window.grid()->rowCount(), 1);
    // Column 3 holds the team's time.
    QCOMPARE(window.grid()->item(0, 3)->text(), QStringLiteral("4:00.00"));
    QCOMPARE(window.countLabel()->text(), core::Format(core::GetText(u'G', 145), 1));
    // The sum of the ages by birth year (about 4 x 33) lies outside 0-100.
    const QString pdf = m_dir.filePath(QStringLiteral("relays.pdf"));
    {
        reports::ReportRunner runner(window.report());
        QVERIFY(runner.toPdf(pdf));
    }
    // The report prints the same single team that the grid shows.
    QCOMPARE(window.report().teamsPrinted(), 1);
    const QString text = test::pdfText(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("4:00.00")) && text.contains(QStringLiteral("Berg")), qPrintable(text));

    // With the third age mode and a maximum of 100, the team's age sum is above the limit, so the
    // grid is empty and the print has no team.
    window.ageMode()->setItemIndex(2);
    window.maxAge()->setValue(100);
    QVERIFY(window.show());
    QCOMPARE(window.grid()->rowCount(), 0);
    // The print takes the same filters.
    {
        reports::ReportRunner runner(window.report());
        QVERIFY(runner.toPdf(pdf));
    }
    QCOMPARE(window.report().teamsPrinted(), 0);
}

void TstRankPrintWindows::ageGroupFirstWindow()
{
    ui::AgeGroupFirstWindow window(*m_dm);
    for (int i = 0; i < window.styles()->count(); ++i)
        if (window.styles()->item(i)->data(Qt::UserRole).toInt() == Free100)
            window.styles()->item(i)->setCheckState(Qt::Checked);
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    // The members are in their thirties: one group around them.
    const int age = QDate::currentDate().year() - 1991;
    window.groups()->setText(QStringLiteral("%1-%2").arg(age - 2).arg(age + 2));
    const QString pdf = m_dir.filePath(QStringLiteral("agegroups.pdf"));
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toPdf(pdf));
    }
    const QString text = test::pdfText(pdf, 1);
    // The fastest man (58.00, Ben or Carl) and the only woman.
    QVERIFY2(text.contains(QStringLiteral("58.00")) && text.contains(QStringLiteral("1:05.00")), qPrintable(text));
    // A group text that gives no age range makes the PDF run fail.
    window.groups()->setText(QStringLiteral("x"));
    reports::ReportRunner runner(window);
    QVERIFY(!runner.toPdf(pdf));
}

void TstRankPrintWindows::timeTableWindow()
{
    QTemporaryDir defs;
    {
        // With no definition file in the folder, the run fails, and its message names the ".ztb"
        // files it looks for.
        ui::TimeTableWindow empty(*m_dm, defs.path());
        reports::ReportRunner runner(empty);
        const core::Status st = runner.toPdf(m_dir.filePath(QStringLiteral("none.pdf")));
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(QStringLiteral(".ztb")), qPrintable(st.error().message));
    }
    // b.ztb is written first, but the list is in name order, so index 1 is b.ztb. The saved choice
    // is then restored by file name.
    test::writeFile(defs.filePath(QStringLiteral("b.ztb")), "[Header]\nTimeColCount=2\n[Columns]\n1=50 FR\n2=100 FR\n");
    test::writeFile(defs.filePath(QStringLiteral("a.ztb")), "[Header]\nTimeColCount=1\n[Columns]\n1=200 FR\n");
    {
        ui::TimeTableWindow window(*m_dm, defs.path());
        QCOMPARE(window.fileChoice()->count(), 2);
        window.fileChoice()->setCurrentIndex(1);
        // This reference narrows the table to Anna alone, as the line count below shows.
        window.filterSelect()->setReference(QStringLiteral("-1@@0@1"));
        window.SaveSettings();
    }
    ui::TimeTableWindow window(*m_dm, defs.path());
    window.LoadSettings();
    QCOMPARE(window.fileChoice()->currentText(), QStringLiteral("b.ztb"));
    QCOMPARE(window.filterSelect()->reference(), QStringLiteral("-1@@0@1"));
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    const QString pdf = m_dir.filePath(QStringLiteral("table.pdf"));
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toPdf(pdf));
    }
    // Anna: one line for the 25 m pool (30.00, 1:05.00), one for the 50 m pool (1:08.00).
    QCOMPARE(window.linesPrinted(), 2);
    const QString text = test::pdfText(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("30.00")) && text.contains(QStringLiteral("1:08.00")), qPrintable(text));
    // Restricted to the 50 m pool, Anna keeps only the 1:08.00 line.
    window.poolChoice()->setCurrentIndex(window.poolChoice()->findData(int(swim::Pool50m)));
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toPdf(pdf));
    }
    QCOMPARE(window.linesPrinted(), 1);
}

void TstRankPrintWindows::personalBestGroupsAndMemberPages()
{
    const QDate today = QDate::currentDate();
    // An empty group name yields a single group that holds all three members.
    auto ungrouped = reports::ReadMemberGroups(*m_dm, QString());
    QVERIFY(ungrouped);
    QCOMPARE(ungrouped->size(), 1);
    QCOMPARE(ungrouped->first().members.size(), 3);

    // Anna goes into the first group, and Ben and Carl into the second.
    const QList<reports::MemberGroup> groups{{QStringLiteral("Gruppe Eins"), {1}}, {QStringLiteral("Gruppe Zwei"), {2, 3}}};
    reports::PersonalBestReport report(*m_dm, groups);
    report.bests().setPeriod(today.addDays(-30), today);
    const QString pdf = m_dir.filePath(QStringLiteral("groups.pdf"));
    {
        reports::ReportRunner runner(report);
        QVERIFY(runner.toPdf(pdf));
    }
    QCOMPARE(report.membersPrinted(), 3);
    const QString text = test::pdfText(pdf, 1);
    const qsizetype one = text.indexOf(QStringLiteral("Gruppe Eins"));
    const qsizetype two = text.indexOf(QStringLiteral("Gruppe Zwei"));
    // Each heading once, before its members.
    QVERIFY2(one >= 0 && two > one && text.indexOf(QStringLiteral("Gruppe Zwei"), two + 1) < 0, qPrintable(text));
    // Anna comes after the first heading and Ben after the second.
    QVERIFY(text.indexOf(QStringLiteral("Arm Anna")) > one && text.indexOf(QStringLiteral("Berg Ben")) > two);

    // HTML in several files: one page per member, each under its group's heading, and the index.
    QTemporaryDir out;
    {
        reports::ReportRunner runner(report);
        QVERIFY(runner.toHtml(out.path(), true));
    }
    const QDir dir(out.path());
    for (int member : {1, 2, 3})
        QVERIFY2(QFile::exists(dir.filePath(QStringLiteral("member_%1.htm").arg(member))), qPrintable(dir.entryList().join(u',')));
    QFile page(dir.filePath(QStringLiteral("member_3.htm")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Member 3's page shows only Carl, under his own group's heading.
    QVERIFY(html.contains(QStringLiteral("Gruppe Zwei")) && html.contains(QStringLiteral("Cron Carl")) && !html.contains(QStringLiteral("Berg Ben")));
    QFile index(dir.filePath(QStringLiteral("index.html")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(index.readAll()).contains(QStringLiteral("member_2.htm")));

    // The window sends a filter's sheets, one per page, to several files.
    ui::PersonalBestPrintWindow window(*m_dm, 0);
    window.fromEdit()->setDate(today.addDays(-30));
    // With one sheet per page, the HTML run writes a member_N.htm for each member, just as the
    // report did.
    window.pagePerMemberBox()->setChecked(true);
    QTemporaryDir windowOut;
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toHtml(windowOut.path(), true));
    }
    QCOMPARE(window.membersPrinted(), 3);
    QVERIFY(QFile::exists(QDir(windowOut.path()).filePath(QStringLiteral("member_1.htm"))));
}

void TstRankPrintWindows::personalBestViewDetailsAndPrint()
{
    QList<int> opened;
    // Records every result id that details are opened for, in place of the real dialog; it returns
    // 0.
    ui::resultDetails() = [&opened](QWidget *, int resultId) {
        opened << resultId;
        return 0;
    };
    // Opens on the member it is given, not the first by name.
    ui::PersonalBestView view(*m_dm, 3);
    QCOMPARE(view.memberId(), 3);
    view.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    // Carl has two rows: 58.00 in the 25 m pool and 59.00 in the 50 m pool.
    QCOMPARE(view.grid()->rowCount(), 2);
    view.grid()->setCurrentCell(1, 0);
    // The test does not fix the order of the rows, so it reads the id behind row 1 and accepts
    // either of Carl's results.
    const int expected = view.rows().at(1).resultId;
    QVERIFY(expected == 5 || expected == 6);
    // Return and the details button both open the current row, so the same id is recorded twice.
    QTest::keyClick(&view, Qt::Key_Return);
    view.findChild<QPushButton *>(QStringLiteral("BtnDetails"))->click();
    QCOMPARE(opened, (QList<int>{expected, expected}));
    // The classic grid: the cell's result.
    view.classicBox()->setChecked(true);
    view.classicGrid()->setCurrentCell(0, swim::Pool50m);
    // The 50 m cell of the first classic row is Carl's result 5. The 25 yd column has no result,
    // which gives 0.
    QCOMPARE(view.currentResultId(), 5);
    view.classicGrid()->setCurrentCell(0, swim::Pool25y);
    QCOMPARE(view.currentResultId(), 0);

    // Print: the sheet of the member with the view's period.
    int printedMember = -1;
    QDate printedFrom;
    // The zero-delay timer fires inside the modal print window's event loop. It reads the member
    // and the start date, then rejects the window so print() returns.
    QTimer::singleShot(0, this, [&] {
        auto *window = qobject_cast<ui::PersonalBestPrintWindow *>(QApplication::activeModalWidget());
        if (!window)
            return;
        printedMember = window->members().value(0);
        printedFrom = window->fromEdit()->date();
        window->reject();
    });
    view.print();
    QCOMPARE(printedMember, 3);
    QCOMPARE(printedFrom, QDate::currentDate().addDays(-30));
}

void TstRankPrintWindows::rankingWindowDetailsAndSettings()
{
    QList<int> opened;
    // This hook returns 1 instead of 0; afterwards the grid is checked to still hold its row.
    ui::resultDetails() = [&opened](QWidget *, int resultId) {
        opened << resultId;
        return 1;
    };
    {
        ui::RankingWindow window(*m_dm);
        window.setStyle(Free100);
        window.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
        // Sex choice 1 leaves only Anna, whose 100 free ranks by result 1.
        window.sexChoice()->setItemIndex(1);
        QVERIFY(window.show());
        QCOMPARE(window.grid()->rowCount(), 1);
        window.grid()->setCurrentCell(0, 1);
        QCOMPARE(window.currentResultId(), 1);
        window.details();
        QCOMPARE(opened, QList<int>{1});
        // A saved result reads the list again.
        QCOMPARE(window.grid()->rowCount(), 1);
        window.minAge()->setValue(5);
        // The settings are saved while this window still exists. The window built next reads them
        // in its constructor without any LoadSettings call.
        window.saveSettings();
    }
    ui::RankingWindow window(*m_dm);
    QCOMPARE(window.styleChoice()->currentData().toInt(), Free100);
    QCOMPARE(window.sexChoice()->itemIndex(), 1);
    QCOMPARE(window.minAge()->value(), 5);
}

QTEST_MAIN(TstRankPrintWindows)
#include "tst_rankprintwindows.moc"
