// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/guisupport.h"
#include "support/testsupport.h"

#include "db/dmoclub.h"
#include "swim/swimcodes.h"
#include "ui/meets/resulteditdialog.h"
#include "ui/meets/tferesultbrowse.h"
#include "ui/meets/toxadateedit.h"
#include "ui/swim/toxatimeedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using test::ModalAnswerer;
using test::pressButton;
using swim::ParseSwimTime;

namespace {

constexpr int Free100 = 2;
constexpr int Meet = 10;

} // namespace

// The result windows driven as a user would; the checks look at the database.
class TstResultWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void okFromEitherPage();
    void unknownMemberKeepsTheWindow();
    void loadingAsksFrom200_data();
    void loadingAsksFrom200();
    void deleteProtectsRecords();
    void mixedRelays();
    void chooseTime();

private:
    int count(const QString &sql);
    void addResults(int n);

    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
    int m_copy = 0;
};

void TstResultWindows::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Schwimmclub B"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2000, 3, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1990, 1, 1), 0, 1);
    f.meet(Meet, QDate(2026, 6, 1), swim::Pool25m);
    f.meet(1, QDate(2025, 3, 1), swim::Pool25m);
    f.result(100, 1, 1, Free100, "1:10.00");
    f.result(101, 1, Meet, 1, "31.00");
    f.recordList(1, QStringLiteral("VR"));
    f.recordList(2, QStringLiteral("KR"));
    f.record(1, 1, 100);
    f.relay(200, Meet, 1, 36, 2, "2:00.00", {1, 2});
    f.relay(201, Meet, 1, 36, 1, "2:10.00", {1});
    QVERIFY(f.finish());
}

void TstResultWindows::init()
{
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("copy%1.db").arg(++m_copy)));
    QVERIFY(m_dm);
}

void TstResultWindows::cleanup()
{
    if (m_dm)
        (void)m_dm->Close();
    m_dm.reset();
}

int TstResultWindows::count(const QString &sql)
{
    auto v = m_dm->connection().SelectValue(sql, QString(), -1);
    return v ? v->toInt() : -1;
}

void TstResultWindows::addResults(int n)
{
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from RESULTS where MEMBERSID = 2")));
    for (int i = 0; i < n; ++i)
        QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) "
                                                          "values (:PID, 2, 1, 2, 7000)"), {{QStringLiteral("PID"), 1000 + i}}));
}

// OK on the main page: the split at 100 m follows the time; OK on the splits page: the time
// follows the split. The club chosen applies to the swimmer's results at the meet.
void TstResultWindows::okFromEitherPage()
{
    ui::ResultEditDialog w(*m_dm);
    QVERIFY(w.EditResult(0, Meet, true));
    QVERIFY(w.meetEdit()->isReadOnly());
    w.memberEdit()->setText(QStringLiteral("1"));
    w.styleChoice()->setCurrentIndex(w.styleChoice()->findData(Free100));
    w.timeEdit()->setValue(ParseSwimTime(u"1:05.30"));
    w.clubChoice()->setCurrentIndex(w.clubChoice()->findData(2));
    w.dateEdit()->setValue(core::DateValue::fromDate(QDate(2026, 5, 1)));
    w.accept();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const int id = w.resultId();
    QCOMPARE(count(QStringLiteral("select SPLITTIME from SPLITS where RESULTSID = %1 and DISTANCE = 100").arg(id)),
             ParseSwimTime(u"1:05.30"));
    QCOMPARE(count(QStringLiteral("select CLUBSID from MEMBERSMEETS where MEMBERSID = 1 and MEETSID = 10")), 2);
    // Before the meet's day: the meet's day.
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = %1").arg(id))->toDouble(),
             test::ResultFixture::day(QDate(2026, 6, 1)));

    ui::ResultEditDialog again(*m_dm);
    QVERIFY(again.EditResult(id, 0, false));
    again.pages()->setCurrentIndex(1);
    QTableWidget *splits = again.splitTable();
    QCOMPARE(splits->rowCount(), 1);
    splits->item(0, 1)->setText(QStringLiteral("1:05.10"));
    again.accept();
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = %1").arg(id)), ParseSwimTime(u"1:05.10"));
}

void TstResultWindows::unknownMemberKeepsTheWindow()
{
    ui::ResultEditDialog w(*m_dm);
    QVERIFY(w.EditResult(0, Meet, true));
    w.memberEdit()->setText(QStringLiteral("77"));
    w.timeEdit()->setValue(ParseSwimTime(u"1:05.30"));
    QStringList texts;
    {
        ModalAnswerer answer([&](QWidget *m) {
            if (auto *box = qobject_cast<QMessageBox *>(m))
                texts << box->text();
            return pressButton(m, QMessageBox::Ok);
        });
        w.accept();
    }
    QCOMPARE(texts, QStringList{QStringLiteral("Unbekannte Mitgliedsnummer.")});
    QVERIFY(w.result() != QDialog::Accepted);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10")), 1);
}

void TstResultWindows::loadingAsksFrom200_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("asks");
    QTest::newRow("199") << 199 << false;
    QTest::newRow("200") << 200 << true;
}

void TstResultWindows::loadingAsksFrom200()
{
    QFETCH(int, rows);
    QFETCH(bool, asks);
    addResults(rows);
    ui::TFEResultBrowse w(*m_dm);
    w.Browse();
    w.memberEdit()->setText(QStringLiteral("2"));
    QStringList texts;
    bool loaded = false;
    {
        ModalAnswerer answer([&](QWidget *m) {
            if (auto *box = qobject_cast<QMessageBox *>(m))
                texts << box->text();
            return pressButton(m, QMessageBox::No);
        });
        loaded = w.load();
    }
    QCOMPARE(texts.size(), asks ? 1 : 0);
    if (asks)
        QVERIFY2(texts.first().contains(QStringLiteral("200 oder mehr")), qPrintable(texts.first()));
    QCOMPARE(loaded, !asks);
    QCOMPARE(w.table()->rowCount(), asks ? 0 : rows);
}

void TstResultWindows::deleteProtectsRecords()
{
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into SPLITS values (101, 25, 1500)")));
    ui::TFEResultBrowse w(*m_dm);
    w.Browse();
    w.memberEdit()->setText(QStringLiteral("1"));
    QVERIFY(w.load());
    QCOMPARE(w.table()->rowCount(), 2);
    auto selectResult = [&](int id) {
        for (int r = 0; r < w.table()->rowCount(); ++r)
            if (w.table()->item(r, 0)->data(Qt::UserRole).toInt() == id)
                w.table()->selectRow(r);
        return w.currentId() == id;
    };
    QStringList texts;
    bool yes = false;
    ModalAnswerer answer([&](QWidget *m) {
        if (auto *box = qobject_cast<QMessageBox *>(m))
            texts << box->text();
        return pressButton(m, yes ? QMessageBox::Yes : QMessageBox::No) || pressButton(m, QMessageBox::Ok);
    });
    // The record: C/107 declined, nothing deleted; then accepted: the row with its record entry.
    QVERIFY(selectResult(100));
    w.deleteResult();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.first().startsWith(QStringLiteral("Dieses Resultat steht in einer Rekordliste.")));
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where RESULTSID = 100")), 1);
    yes = true;
    QVERIFY(selectResult(100));
    w.deleteResult();
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where RESULTSID = 100")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS")), 0);
    // A plain result goes with its splits, without a question.
    QVERIFY(selectResult(101));
    w.deleteResult();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS where RESULTSID = 101")), 0);
    QCOMPARE(w.table()->rowCount(), 0);
}

void TstResultWindows::mixedRelays()
{
    ui::TFRResultBrowse w(*m_dm);
    w.Browse();
    w.sexChoice()->setCurrentIndex(w.sexChoice()->findText(QStringLiteral("Mixed")));
    QVERIFY(w.load());
    QCOMPARE(w.rows().size(), 1);
    QCOMPARE(w.rows().first().id, 200);
    QCOMPARE(w.rows().first().sex, int(swim::Mixed));
}

void TstResultWindows::chooseTime()
{
    ui::TFEResultBrowse w(*m_dm);
    swim::SwimTime chosen = -1;
    {
        ModalAnswerer answer([&](QWidget *m) {
            if (m != &w)
                return false;
            QTest::keyClick(w.button(QStringLiteral("BtnEdit")), Qt::Key_Space);
            return true;
        });
        chosen = w.ChooseTime(1, Free100);
    }
    QCOMPARE(chosen, ParseSwimTime(u"1:10.00"));
    QVERIFY(w.memberEdit()->isReadOnly() == false);
}

QTEST_MAIN(TstResultWindows)
#include "tst_resultwindows.moc"
