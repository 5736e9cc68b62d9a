// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/tfrecordbrowse.h"

#include "results/resultfixture.h"

#include "core/datevalue.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "swim/swimcodes.h"
#include "ui/core/controls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using ui::TFRecordBrowse;

namespace {

// Style codes as the fixture stores them.
constexpr int Free100 = 2;
constexpr int Free4x100 = 24;

} // namespace

// Each slot starts from a fresh copy of a database that has clubs, members, results and one relay
// but no record list.
class TstRecordBrowse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aDatabaseWithoutListsGetsOne();
    void listFieldsAreWrittenOnClose();
    void newAndDeleteList();
    void composeFillsTheRecordPages();
    void entriesByHand();

private:
    // Runs a query that returns one value. -2 comes back when no value is returned, so a failed
    // query never matches an expected count.
    int scalar(const QString &sql);

    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
};

void TstRecordBrowse::initTestCase()
{
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Aarau"));
    // A second club lets the club choice move to id 2.
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Basel"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(1990, 6, 1), 1, 1);
    f.member(2, QStringLiteral("Cron"), QStringLiteral("Carl"), QDate(1990, 6, 1), 0, 1);
    // Members 3 to 5 are the other three relay swimmers.
    for (int m = 3; m <= 5; ++m)
        f.member(m, QStringLiteral("Mann%1").arg(m), QStringLiteral("Max"), QDate(1990, 6, 1), 0, 1);
    f.meet(1, QDate(2008, 5, 1), swim::Pool25m);
    f.meet(2, QDate(2009, 5, 1), swim::Pool50m);
    f.result(1, 1, 1, Free100, "1:05.00", 1);
    f.result(2, 2, 1, Free100, "58.00", 1);
    f.result(3, 2, 2, Free100, "59.00", 1);
    // Carl swims the relay with the three "Mann" members; the relay page later names all four.
    f.relay(1, 1, 1, Free4x100, 0, "3:55.00", {2, 3, 4, 5});
    QVERIFY(f.finish());
}

void TstRecordBrowse::init()
{
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("club.db")));
    QVERIFY(m_dm);
    m_dm->upperCaseNames = false;
}

void TstRecordBrowse::cleanup()
{
    (void)m_dm->Close();
    m_dm.reset();
    core::releaseGlobalSettings();
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

int TstRecordBrowse::scalar(const QString &sql)
{
    return m_dm->connection().SelectValue(sql, QString(), -1).valueOr(-2).toInt();
}

void TstRecordBrowse::aDatabaseWithoutListsGetsOne()
{
    TFRecordBrowse w(*m_dm);
    // Opening the window on a database without record lists creates one, with a maximum age of 99.
    QCOMPARE(scalar(QStringLiteral("select count(*) from RECORDLISTS")), 1);
    QCOMPARE(w.listGrid()->rowCount(), 1);
    QVERIFY(w.currentListId() > 0);
    QCOMPARE(scalar(QStringLiteral("select MAXAGE from RECORDLISTS")), 99);
    // The last list is never deleted.
    auto deleted = w.deleteCurrentList(false);
    QVERIFY(deleted);
    QVERIFY(!*deleted);
}

void TstRecordBrowse::listFieldsAreWrittenOnClose()
{
    {
        TFRecordBrowse w(*m_dm);
        w.show();
        auto *name = w.findChild<QLineEdit *>(QStringLiteral("EName"));
        name->setText(QStringLiteral("Vereinsrekorde"));
        // setText does not emit editingFinished, so the signal is sent by hand; the list grid
        // shows the new code and name at once.
        emit name->editingFinished();
        auto *code = w.findChild<QLineEdit *>(QStringLiteral("ECode"));
        code->setText(QStringLiteral("VR"));
        emit code->editingFinished();
        auto *club = w.findChild<QComboBox *>(QStringLiteral("CbxClub"));
        club->setCurrentIndex(club->findData(2));
        // The values are written to RECORDLISTS when the window is accepted, and a window opened
        // afterwards shows them again.
        w.findChild<QSpinBox *>(QStringLiteral("EMinAge"))->setValue(10);
        w.findChild<QSpinBox *>(QStringLiteral("EMaxAge"))->setValue(14);
        QCOMPARE(w.listGrid()->item(0, 1)->text(), QStringLiteral("VR"));
        QCOMPARE(w.listGrid()->item(0, 2)->text(), QStringLiteral("Vereinsrekorde"));
        w.accept();
    }
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select NAME from RECORDLISTS")).valueOr(QString()).toString(),
             QStringLiteral("Vereinsrekorde"));
    QCOMPARE(scalar(QStringLiteral("select CLUBSID from RECORDLISTS")), 2);
    QCOMPARE(scalar(QStringLiteral("select MINAGE from RECORDLISTS")), 10);
    QCOMPARE(scalar(QStringLiteral("select MAXAGE from RECORDLISTS")), 14);
    // Opened again, the fields show the stored list.
    TFRecordBrowse again(*m_dm);
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("ECode"))->text(), QStringLiteral("VR"));
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("CbxClub"))->currentData().toInt(), 2);
}

void TstRecordBrowse::newAndDeleteList()
{
    TFRecordBrowse w(*m_dm);
    const int first = w.currentListId();
    // newList returns the new id and selects the list; its sort code follows the first list's.
    auto second = w.newList();
    QVERIFY(second);
    QCOMPARE(w.currentListId(), *second);
    QCOMPARE(w.listGrid()->rowCount(), 2);
    QCOMPARE(w.findChild<QSpinBox *>(QStringLiteral("ESortCode"))->value(), 2);
    QVERIFY(w.addRecord(false, 2));
    // Deleting a list takes its records with it, so the count is 0 and the first list becomes
    // current again.
    auto deleted = w.deleteCurrentList(false);
    QVERIFY(deleted && *deleted);
    QCOMPARE(w.listGrid()->rowCount(), 1);
    QCOMPARE(w.currentListId(), first);
    QCOMPARE(scalar(QStringLiteral("select count(*) from RECORDS")), 0);
}

void TstRecordBrowse::composeFillsTheRecordPages()
{
    TFRecordBrowse w(*m_dm);
    w.show();
    w.setComposeChoices({0, 1, 2, 3, 4}, {0, 1}, {Free100, Free4x100}, true);
    // On failure, the error message is shown.
    auto added = w.generate();
    QVERIFY2(added, added ? "" : qPrintable(added.error().message));
    // Anna, Carl short course and long course, and the relay.
    QCOMPARE(*added, 4);
    // Three records are individual and one is a relay.
    QCOMPARE(w.records(false).size(), 3);
    QCOMPARE(w.records(true).size(), 1);
    // Men first: Carl's two, then Anna.
    QTableWidget *grid = w.recordGrid(false);
    // Men come before women: Carl's short course row, then his long course row, then Anna.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Cron Carl"));
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("58.00"));
    QCOMPARE(grid->item(1, 2)->text(), swim::PoolShortText(swim::Pool50m));
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Arm Anna"));
    // "nur Damen"
    w.pages()->setCurrentIndex(TFRecordBrowse::PageIndividual);
    // Radio item 1 shows only women's records, so the grid shrinks to Anna, whose record links
    // result 1.
    w.findChild<ui::RadioGroup *>(QStringLiteral("RgpSexIndividual"))->setItemIndex(1);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(w.records(false).first().linkId, 1);
    // The relay page names the swimmers of the selected relay.
    w.pages()->setCurrentIndex(TFRecordBrowse::PageRelays);
    QVERIFY(w.showRecordDetails(true));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LblSwimmers"))->text(),
             QStringLiteral("Cron Carl, Mann3 Max, Mann4 Max, Mann5 Max"));
}

void TstRecordBrowse::entriesByHand()
{
    {
        TFRecordBrowse w(*m_dm);
        w.show();
        w.pages()->setCurrentIndex(TFRecordBrowse::PageIndividual);
        // A record added by hand starts with today as its approval date.
        QVERIFY(w.addRecord(false, 3));
        QCOMPARE(w.recordGrid(false)->rowCount(), 1);
        const int id = w.currentRecordId(false);
        QVERIFY(id > 0);
        QVERIFY(w.showRecordDetails(false));
        auto *approved = w.findChild<QDateEdit *>(QStringLiteral("EApprovedIndividual"));
        QCOMPARE(approved->date(), QDate::currentDate());
        w.findChild<QPlainTextEdit *>(QStringLiteral("ECommentIndividual"))->setPlainText(QStringLiteral("geprüft"));
        approved->setDate(QDate(2020, 1, 2));
        w.accept();
    }
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select COMMENT from RECORDS")).valueOr(QString()).toString(),
             QStringLiteral("geprüft"));
    // APPROVED is stored as the day number from DateValue, not as a date text.
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select APPROVED from RECORDS")).valueOr(0).toDouble(),
             core::DateValue::fromDate(QDate(2020, 1, 2)).days());
    TFRecordBrowse w(*m_dm);
    w.pages()->setCurrentIndex(TFRecordBrowse::PageIndividual);
    QCOMPARE(w.recordGrid(false)->rowCount(), 1);
    QVERIFY(w.deleteCurrentRecord(false));
    QCOMPARE(w.recordGrid(false)->rowCount(), 0);
    QCOMPARE(scalar(QStringLiteral("select count(*) from RECORDS")), 0);
    // Deleting the record leaves all three results in place.
    QCOMPARE(scalar(QStringLiteral("select count(*) from RESULTS")), 3);
    // Deleting with no row left does nothing.
    QVERIFY(w.deleteCurrentRecord(false));
}

QTEST_MAIN(TstRecordBrowse)
#include "tst_recordbrowse.moc"
