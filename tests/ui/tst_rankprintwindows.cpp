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
#include "ui/results/tfrecordprintlist.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "reports/recordreport.h"
#include "reports/reportrunner.h"
#include "results/resultfixture.h"
#include "support/testsupport.h"
#include "swim/swimcodes.h"
#include "ui/core/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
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

QStringList column(const QTableWidget *grid, int c)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return texts;
}

} // namespace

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

private:
    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
};

void TstRankPrintWindows::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Aarau"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(1990, 6, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1991, 6, 1), 0, 1);
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Carl"), QDate(1992, 6, 1), 0, 1);
    const QDate today = QDate::currentDate();
    f.meet(1, today.addDays(-20), swim::Pool25m, 0, 2002, QStringLiteral("Eins"));
    f.meet(2, today.addDays(-10), swim::Pool50m, 0, 2002, QStringLiteral("Zwei"));
    f.result(1, 1, 1, Free100, "1:05.00");
    f.result(2, 1, 2, Free100, "1:08.00");
    f.result(3, 1, 1, Free50, "30.00");
    f.result(4, 2, 1, Free100, "58.00");
    f.result(5, 3, 2, Free100, "58.00");
    f.result(6, 3, 1, Free100, "59.00");
    f.relay(1, 1, 1, Free4x100, 0, "4:00.00", {1, 2, 3, 2});
    f.recordList(1, QStringLiteral("VR"));
    f.record(1, 1, 4);
    f.record(2, 1, 1);
    QVERIFY(f.finish());
}

void TstRankPrintWindows::init()
{
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("club.db")));
    QVERIFY(m_dm);
    m_dm->upperCaseNames = false;
}

void TstRankPrintWindows::cleanup()
{
    (void)m_dm->Close();
    m_dm.reset();
    core::releaseGlobalSettings();
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

void TstRankPrintWindows::personalBestViewSortsAndPages()
{
    ui::PersonalBestView view(*m_dm, 1);
    view.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    QTableWidget *grid = view.grid();
    // Style order: 50 free, then 100 free short and long course.
    QCOMPARE(column(grid, 1), (QStringList{QStringLiteral("30.00"), QStringLiteral("1:05.00"), QStringLiteral("1:08.00")}));
    QCOMPARE(column(grid, 6), (QStringList{QString(), QStringLiteral("VR"), QString()}));
    // A click on the date title: latest first.
    emit grid->horizontalHeader()->sectionClicked(3);
    QCOMPARE(column(grid, 1).first(), QStringLiteral("1:08.00"));
    // Page Down: the next member by name (Berg), Page Up back; at the first member it stays.
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.memberId(), 2);
    QCOMPARE(column(grid, 1), (QStringList{QStringLiteral("58.00")}));
    QTest::keyClick(&view, Qt::Key_PageUp);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.memberId(), 1);
    // Absolute only: the 1:08.00 in the 50 m pool is Anna's best ever there too.
    view.absoluteBox()->setChecked(true);
    QCOMPARE(grid->rowCount(), 3);
}

void TstRankPrintWindows::classicViewTakesEveryPool()
{
    ui::PersonalBestView view(*m_dm, 1);
    view.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    view.poolChoice()->setCurrentIndex(view.poolChoice()->findData(int(swim::Pool50m)));
    QCOMPARE(view.grid()->rowCount(), 1);
    view.classicBox()->setChecked(true);
    QCOMPARE(view.poolChoice()->currentData().toInt(), -1);
    QVERIFY(!view.poolChoice()->isEnabled());
    QTableWidget *classic = view.classicGrid();
    QCOMPARE(classic->rowCount(), 2);
    QCOMPARE(classic->item(1, swim::Pool25m)->text(), QStringLiteral("1:05.00"));
    QCOMPARE(classic->item(1, swim::Pool50m)->text(), QStringLiteral("1:08.00"));
}

void TstRankPrintWindows::rankingWindowListsEveryRow()
{
    ui::RankingWindow window(*m_dm);
    window.setStyle(Free100);
    window.setPeriod(QDate::currentDate().addDays(-30), QDate::currentDate());
    QVERIFY(window.show());
    QTableWidget *grid = window.grid();
    // One per swimmer: Ben and Carl share the first rank.
    QCOMPARE(column(grid, 0), (QStringList{QStringLiteral("1."), QStringLiteral("1."), QStringLiteral("3.")}));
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
    QCOMPARE(window.lists()->count(), 1);
    // Nothing checked in the lists and courses: nothing to print.
    QCOMPARE(window.kind(), -1);
    window.lists()->item(0)->setCheckState(Qt::Checked);
    window.courses()->item(0)->setCheckState(Qt::Checked);
    QVERIFY(window.together()->isEnabled());
    QCOMPARE(window.kind(), int(reports::TRecordReport::MenThenWomen));
    window.together()->setChecked(true);
    QCOMPARE(window.kind(), int(reports::TRecordReport::SideBySide));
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
    QVERIFY2(text.contains(QStringLiteral("Berg Ben")) && text.contains(QStringLiteral("Arm Anna")), qPrintable(text));

    ui::TFRecordPrintHistory history(*m_dm);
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
    test::writeFile(defs.filePath(QStringLiteral("a.rdf")),
                    "[Header]\ncbxTitle=Alpha\n[Rankings]\nSTYLES: 100 FR\nEXECUTE: \"men.htm\" \"Men\"\n");
    test::writeFile(defs.filePath(QStringLiteral("b.rdf")), "[Header]\ncbxTitle=Beta\n[Rankings]\nSTYLES: 100 FR\nLOOP: 3\n");
    ui::RankingBatchWindow window(*m_dm, defs.path());
    QCOMPARE(window.fileChoice()->count(), 2);
    QCOMPARE(window.titleField()->text(), QStringLiteral("Alpha"));
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    QVERIFY(window.prepareBatch());
    QTemporaryDir out;
    {
        reports::ReportRunner runner(window);
        QVERIFY(runner.toHtml(out.path(), true));
    }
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
}

void TstRankPrintWindows::rankingPrintWindowKeepsClubs()
{
    {
        ui::RankingPrintWindow window(*m_dm);
        QCOMPARE(window.clubs()->count(), 1);
        window.clubs()->item(0)->setCheckState(Qt::Checked);
        window.SaveSettings();
    }
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("RankingPrintWindow"), QStringLiteral("CLUBIDS")), QStringLiteral("1"));
    // What the settings hold reaches the ranking only as integers: a text that is none is dropped.
    core::globalSettings()->writeString(QStringLiteral("RankingPrintWindow"), QStringLiteral("CLUBIDS"), QStringLiteral("1) or (1=1"));
    {
        ui::RankingPrintWindow window(*m_dm);
        window.LoadSettings();
        QCOMPARE(window.clubs()->item(0)->checkState(), Qt::Unchecked);
        window.applyChoices();
        QCOMPARE(window.ranking().dataSet().clubs(), QString());
    }
    core::globalSettings()->writeString(QStringLiteral("RankingPrintWindow"), QStringLiteral("CLUBIDS"), QStringLiteral("1"));
    ui::RankingPrintWindow window(*m_dm);
    window.LoadSettings();
    QCOMPARE(window.clubs()->item(0)->checkState(), Qt::Checked);
    for (int i = 0; i < window.styles()->count(); ++i)
        if (window.styles()->item(i)->data(Qt::UserRole).toInt() == Free100)
            window.styles()->item(i)->setCheckState(Qt::Checked);
    window.fromEdit()->setDate(QDate::currentDate().addDays(-30));
    window.dateFormat()->setCurrentIndex(1);
    window.applyChoices();
    QCOMPARE(window.ranking().dataSet().clubs(), QStringLiteral("1"));
    QCOMPARE(window.ranking().styles().size(), 1);
    auto lines = window.ranking().Collect(window.ranking().styles().first());
    QVERIFY(lines);
    QCOMPARE(lines->size(), 3);
}

void TstRankPrintWindows::personalBestPrintWindow()
{
    const QDate today = QDate::currentDate();
    ui::PersonalBestPrintWindow one(*m_dm, 1);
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
    QVERIFY(test::pdfText(pdf, 1).contains(QStringLiteral("1:05.00")));

    ui::PersonalBestPrintWindow list(*m_dm, 0);
    list.fromEdit()->setDate(today.addDays(-15));
    list.onlyWithTimesBox()->setChecked(true);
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
    QCOMPARE(window.grid()->item(0, 3)->text(), QStringLiteral("4:00.00"));
    QCOMPARE(window.countLabel()->text(), core::Format(core::GetText(u'G', 145), 1));
    // The sum of the ages by birth year (about 4 x 33) lies outside 0-100.
    window.ageMode()->setItemIndex(2);
    window.maxAge()->setValue(100);
    QVERIFY(window.show());
    QCOMPARE(window.grid()->rowCount(), 0);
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
    window.groups()->setText(QStringLiteral("x"));
    reports::ReportRunner runner(window);
    QVERIFY(!runner.toPdf(pdf));
}

QTEST_MAIN(TstRankPrintWindows)
#include "tst_rankprintwindows.moc"
