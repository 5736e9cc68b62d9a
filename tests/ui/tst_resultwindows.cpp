// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/guisupport.h"
#include "support/testsupport.h"

#include "db/dmoclub.h"
#include "meets/resultbrowse.h"
#include "swim/swimcodes.h"
#include "ui/meets/relayresultdialog.h"
#include "ui/meets/resulteditdialog.h"
#include "ui/meets/tfmeetresultbrowse.h"
#include "ui/meets/tferesultbrowse.h"
#include "ui/meets/dateedit.h"
#include "ui/members/tfmember.h"
#include "ui/swim/timeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using test::ModalAnswerer;
using test::pressButton;
using swim::ParseSwimTime;

namespace {

// Free100 is also the STYLESID 2 that addResults writes. Meet is the 2026 meet, and meet 1 is the
// 2025 one.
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
    void recordPage();
    void loadingAsksFrom200_data();
    void loadingAsksFrom200();
    void deleteProtectsRecords();
    void mixedRelays();
    void chooseTime();
    void relayWindowOk();
    void meetWindowEditsAndLegs();
    void meetWindowDeleteProtectsRecords();
    void relayWindowPagesAndRecords();
    void meetWindowOrdersAndMemberPanel();

private:
    int count(const QString &sql);
    void addResults(int n);

    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
    int m_copy = 0;
};

// The German texts are loaded because the checks compare the windows' German messages.
// XDG_CONFIG_HOME points into the temporary directory, so any settings the windows write stay
// there. Anna's result 100 (meet 1, 1:10.00) is the one record, in list VR. Her result 101 at meet
// 10 has none. Relay 200 has both swimmers and relay 201 Anna alone.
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
    // m_copy numbers the copies, so each test opens a new file and never one left over by an
    // earlier test.
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("copy%1.db").arg(++m_copy)));
    QVERIFY(m_dm);
}

void TstResultWindows::cleanup()
{
    // m_dm is null when the QVERIFY in init failed.
    if (m_dm)
        (void)m_dm->Close();
    m_dm.reset();
}

int TstResultWindows::count(const QString &sql)
{
    // Gives -1 when the query yields no value, so that a missing row fails a comparison with a
    // real count.
    auto v = m_dm->connection().SelectValue(sql, QString(), -1);
    return v ? v->toInt() : -1;
}

// Ben's results are deleted first, so he has exactly n afterwards. Their ids run from 1000, so n =
// 200 gives 1000 to 1199, all at meet 1 in style 2 with time 7000.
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
    // Id 0 with a meet id opens a new result at that meet, and the true flag locks the meet field.
    ui::ResultEditDialog w(*m_dm);
    QVERIFY(w.EditResult(0, Meet, true));
    QVERIFY(w.meetEdit()->isReadOnly());
    w.memberEdit()->setText(QStringLiteral("1"));
    w.styleChoice()->setCurrentIndex(w.styleChoice()->findData(Free100));
    w.timeEdit()->setValue(ParseSwimTime(u"1:05.30"));
    w.clubChoice()->setCurrentIndex(w.clubChoice()->findData(2));
    // 2026-05-01 lies before the meet's day of 2026-06-01. The check further down shows that the
    // meet's day is stored instead.
    w.dateEdit()->setValue(core::DateValue::fromDate(QDate(2026, 5, 1)));
    w.accept();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const int id = w.resultId();
    // The style is 100 m free, so the 100 m split must equal the total time typed on the main
    // page.
    QCOMPARE(count(QStringLiteral("select SPLITTIME from SPLITS where RESULTSID = %1 and DISTANCE = 100").arg(id)),
             ParseSwimTime(u"1:05.30"));
    QCOMPARE(count(QStringLiteral("select CLUBSID from MEMBERSMEETS where MEMBERSID = 1 and MEETSID = 10")), 2);
    // "Gestartet für:" moves the swimmer's other result at the meet too.
    meets::ResultSearch atMeet;
    atMeet.meetId = Meet;
    atMeet.memberId = 1;
    // Anna has the new result and 101 at meet 10, so both rows must carry the club chosen in the
    // dialog.
    const auto rows = meets::ReadResults(*m_dm, atMeet, false, meets::ResultOrder::Style);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    for (const meets::BrowseRow &r : *rows)
        QCOMPARE(r.clubCode, QStringLiteral("SCB"));
    // Before the meet's day: the meet's day.
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = %1").arg(id))->toDouble(),
             test::ResultFixture::day(QDate(2026, 6, 1)));

    ui::ResultEditDialog again(*m_dm);
    // Id 0 for the meet with the false flag reopens the stored result. Page 1 is the splits page,
    // with its single 100 m row.
    QVERIFY(again.EditResult(id, 0, false));
    again.pages()->setCurrentIndex(1);
    QTableWidget *splits = again.splitTable();
    QCOMPARE(splits->rowCount(), 1);
    splits->item(0, 1)->setText(QStringLiteral("1:05.10"));
    again.accept();
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = %1").arg(id)), ParseSwimTime(u"1:05.10"));

    // Moved to another meet: both meets' states follow (the old one has no more results).
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from RESULTS where MEETSID = 10 and RESULTSID <> %1").arg(id)));
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from RELAYS")));
    ui::ResultEditDialog moved(*m_dm);
    QVERIFY(moved.EditResult(id, 0, false));
    moved.meetEdit()->setText(QStringLiteral("1"));
    moved.accept();
    QCOMPARE(count(QStringLiteral("select MEETSID from RESULTS where RESULTSID = %1").arg(id)), 1);
    QCOMPARE(count(QStringLiteral("select MEETSTATE from MEETS where MEETSID = 10")), int(swim::MeetEmpty));
    QCOMPARE(count(QStringLiteral("select MEETSTATE from MEETS where MEETSID = 1")), int(swim::MeetWithResults));
}

void TstResultWindows::unknownMemberKeepsTheWindow()
{
    ui::ResultEditDialog w(*m_dm);
    QVERIFY(w.EditResult(0, Meet, true));
    // No member 77 exists in the fixture, so OK must fail.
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
    // After the message the window stays open without being accepted, and meet 10 keeps only
    // result 101.
    QVERIFY(w.result() != QDialog::Accepted);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10")), 1);
}

// Ticking a list on the page "Rekorde" enters the result there on OK; unticking takes it out.
void TstResultWindows::recordPage()
{
    {
        ui::ResultEditDialog w(*m_dm);
        // Result 101 has no record yet. Page 2 lists the two lists VR and KR, and KR starts
        // unticked.
        QVERIFY(w.EditResult(101, 0, false));
        w.pages()->setCurrentIndex(2);
        QListWidget *lists = w.recordList();
        QCOMPARE(lists->count(), 2);
        QListWidgetItem *kr = lists->findItems(QStringLiteral("Liste KR"), Qt::MatchExactly).value(0);
        QVERIFY(kr);
        QCOMPARE(kr->checkState(), Qt::Unchecked);
        kr->setCheckState(Qt::Checked);
        // KR is made current before the comment is typed; the check below finds that comment in
        // the RECORDS row of result 101.
        lists->setCurrentItem(kr);
        w.findChild<QLineEdit *>(QStringLiteral("EdtComment"))->setText(QStringLiteral("Kreisrekord"));
        w.accept();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS where RESULTSID = 101 and RECORDLISTSID = 2")), 1);
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select COMMENT from RECORDS where RESULTSID = 101"))->toString(),
             QStringLiteral("Kreisrekord"));
    {
        // Read-only records (the record window's details): nothing changes there.
        ui::ResultEditDialog w(*m_dm);
        // The fourth argument opens the result read only. Its list entries lose the user-checkable
        // flag, and OK leaves RECORDS as it is.
        QVERIFY(w.EditResult(101, 0, false, true));
        w.pages()->setCurrentIndex(2);
        QVERIFY(!(w.recordList()->item(0)->flags() & Qt::ItemIsUserCheckable));
        w.accept();
    }
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS where RESULTSID = 101")), 1);
    {
        ui::ResultEditDialog w(*m_dm);
        QVERIFY(w.EditResult(101, 0, false));
        w.pages()->setCurrentIndex(2);
        w.recordList()->findItems(QStringLiteral("Liste KR"), Qt::MatchExactly).value(0)->setCheckState(Qt::Unchecked);
        w.accept();
    }
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS where RESULTSID = 101")), 0);
    // Taking 101 out of KR leaves Anna's VR record for result 100 in place.
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS where RESULTSID = 100")), 1);
}

void TstResultWindows::loadingAsksFrom200_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("asks");
    // 200 is the first count that asks. The answer No then loads nothing, so the table stays
    // empty; 199 rows load without a question.
    QTest::newRow("199") << 199 << false;
    QTest::newRow("200") << 200 << true;
}

void TstResultWindows::loadingAsksFrom200()
{
    QFETCH(int, rows);
    QFETCH(bool, asks);
    // addResults gives Ben exactly that many rows, and the window is filtered on member 2.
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
    // A 25 m split for 101 shows further down that deleting a result also deletes its splits.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into SPLITS values (101, 25, 1500)")));
    ui::TFEResultBrowse w(*m_dm);
    w.Browse();
    w.memberEdit()->setText(QStringLiteral("1"));
    QVERIFY(w.load());
    QCOMPARE(w.table()->rowCount(), 2);
    // Selects the row whose column 0 carries the id under Qt::UserRole. It returns true only when
    // the window then reports that id as current, so a failed selection stops the test.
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
        // Presses Yes or No as set by yes, and falls back to Ok for boxes without those buttons.
        return pressButton(m, yes ? QMessageBox::Yes : QMessageBox::No) || pressButton(m, QMessageBox::Ok);
    });
    // The record: C/107 declined, nothing deleted; then accepted: the row with its record entry.
    QVERIFY(selectResult(100));
    // The first delete is declined, so result 100 stays. The second, with yes set, removes it
    // together with its record, the only RECORDS row.
    w.deleteResult();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.first().startsWith(QStringLiteral("Dieses Resultat steht in einer Rekordliste.")));
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where RESULTSID = 100")), 1);
    yes = true;
    QVERIFY(selectResult(100));
    w.deleteResult();
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where RESULTSID = 100")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS")), 0);
    // A plain result goes with its splits, without a question (the Delete key of the grid).
    QVERIFY(selectResult(101));
    // texts reaching two shows that one more box came up for the Delete key and was answered; 101
    // then goes with its split and the grid empties.
    QTest::keyClick(w.table(), Qt::Key_Delete);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS where RESULTSID = 101")), 0);
    QCOMPARE(w.table()->rowCount(), 0);
}

void TstResultWindows::mixedRelays()
{
    ui::TFRResultBrowse w(*m_dm);
    w.Browse();
    // Only relay 200 has swimmers of both sexes, so the Mixed filter leaves one row.
    w.sexChoice()->setCurrentIndex(w.sexChoice()->findText(QStringLiteral("Mixed")));
    QVERIFY(w.load());
    QCOMPARE(w.rows().size(), 1);
    QCOMPARE(w.rows().first().id, 200);
    QCOMPARE(w.rows().first().sex, int(swim::Mixed));
    // The swimmers' names follow once the cursor has rested on the row; a row left before that
    // shows none of its own.
    w.table()->setCurrentCell(0, 0);
    // Moving the cursor starts the timer and leaves the label empty until it fires; QTRY_COMPARE
    // waits for that.
    QVERIFY(w.swimmersTimer().isActive());
    QCOMPARE(w.swimmersLabel()->text(), QString());
    QTRY_COMPARE(w.swimmersLabel()->text(), QStringLiteral("1. Arm Anna, 2. Berg Ben"));
    // Index 0 is the first filter entry; changing it clears the label and stops the pending timer.
    w.sexChoice()->setCurrentIndex(0);     // a changed filter closes the rows
    QCOMPARE(w.swimmersLabel()->text(), QString());
    QVERIFY(!w.swimmersTimer().isActive());
}

void TstResultWindows::chooseTime()
{
    ui::TFEResultBrowse w(*m_dm);
    swim::SwimTime chosen = -1;
    {
        // Answers only the browse window itself, which ChooseTime shows modally. Space on BtnEdit
        // takes the current row, and other modals are left unanswered.
        ModalAnswerer answer([&](QWidget *m) {
            if (m != &w)
                return false;
            QTest::keyClick(w.button(QStringLiteral("BtnEdit")), Qt::Key_Space);
            return true;
        });
        // Anna (member 1) has a single 100 m free result, 100 at 1:10.00, so that is the time
        // returned.
        chosen = w.ChooseTime(1, Free100);
    }
    QCOMPARE(chosen, ParseSwimTime(u"1:10.00"));
    QVERIFY(w.memberEdit()->isReadOnly() == false);
}

// A 4 x 50 m relay: the split at 200 m follows the time; the composition follows the legs.
void TstResultWindows::relayWindowOk()
{
    ui::RelayResultDialog w(*m_dm);
    QVERIFY(w.EditRelay(0, Meet, true));
    // Style 36 is the 4 x 50 m medley, so the only split is at 200 m.
    w.styleChoice()->setCurrentIndex(w.styleChoice()->findData(36));
    w.clubChoice()->setCurrentIndex(w.clubChoice()->findData(1));
    w.timeEdit()->setValue(ParseSwimTime(u"2:05.00"));
    // Each leg is one table row: leg number in column 0 and member id in column 1. The legs are
    // Anna on 1 and Ben on 2.
    for (auto [leg, member] : {std::pair{1, 1}, std::pair{2, 2}}) {
        const int row = w.legTable()->rowCount();
        w.legTable()->insertRow(row);
        w.legTable()->setItem(row, 0, new QTableWidgetItem(QString::number(leg)));
        w.legTable()->setItem(row, 1, new QTableWidgetItem(QString::number(member)));
    }
    w.accept();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const int id = w.relayId();
    QCOMPARE(count(QStringLiteral("select SPLITTIME from RSPLITS where RELAYSID = %1 and DISTANCE = 200").arg(id)),
             ParseSwimTime(u"2:05.00"));
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYSPOS where RELAYSID = %1").arg(id)), 2);
    // Anna and Ben have different sexes in the fixture, so the relay is stored as Mixed, and the
    // ages of its swimmers give a positive AGETOTAL.
    QCOMPARE(count(QStringLiteral("select SEX from RELAYS where RELAYSID = %1").arg(id)), int(swim::Mixed));
    QVERIFY(count(QStringLiteral("select AGETOTAL from RELAYS where RELAYSID = %1").arg(id)) > 0);
}

// Opening puts the days into the meet's; edits are written when another row is chosen; legs 1-4
// are stored, emptied legs deleted, and a changed swimmer clears the age total.
void TstResultWindows::meetWindowEditsAndLegs()
{
    auto &c = m_dm->connection();
    // Result 101 is moved 5 days before the meet, which open must undo. Result 102 adds Ben with
    // time 0, and both relays get AGETOTAL 50 so that a change clearing it can be seen.
    QVERIFY(c.ExecSQL(QStringLiteral("update RESULTS set EVENTDATE = EVENTDATE - 5 where RESULTSID = 101")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME, EVENTDATE) "
                                     "values (102, 2, 10, 2, 0, :PD)"), {{QStringLiteral("PD"), test::ResultFixture::day(QDate(2026, 6, 1))}}));
    QVERIFY(c.ExecSQL(QStringLiteral("update RELAYS set AGETOTAL = 50")));
    ui::TFMeetResultBrowse w(*m_dm);
    QVERIFY(w.open(Meet));
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = 101"))->toDouble(),
             test::ResultFixture::day(QDate(2026, 6, 1)));
    QCOMPARE(w.resultTable()->rowCount(), 2);
    // The entry of Ben gets a time; written when the other row is chosen.
    int benRow = -1;
    for (int r = 0; r < 2; ++r)
        if (w.resultTable()->item(r, 0)->text().startsWith(QStringLiteral("Berg")))
            benRow = r;
    QVERIFY(benRow >= 0);
    // selectRow on another row is what writes the edits of the row left, so the checks read the
    // database after switching back.
    w.selectRow(benRow);
    w.timeEdit()->setValue(ParseSwimTime(u"1:12.00"));
    w.rankEdit()->setValue(3);
    w.selectRow(1 - benRow);
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = 102")), ParseSwimTime(u"1:12.00"));
    QCOMPARE(count(QStringLiteral("select RANK from RESULTS where RESULTSID = 102")), 3);

    w.pages()->setCurrentIndex(1);
    QCOMPARE(w.relayTable()->rowCount(), 2);
    // Column 4 shows the sex, so the Mixed row is relay 200.
    int mixedRow = w.relayTable()->item(0, 4)->text() == swim::SexName(swim::Mixed) ? 0 : 1;
    w.selectRow(mixedRow);
    QCOMPARE(w.legMember(1)->text(), QStringLiteral("1"));
    QCOMPARE(w.legMember(2)->text(), QStringLiteral("2"));
    // Emptying leg 2 must delete its row, and filling leg 4 with Ben must insert one with the
    // reaction text kept as typed. Only relay 200's swimmers changed, so only its AGETOTAL drops
    // to 0 and relay 201 keeps 50.
    w.legMember(2)->clear();
    w.legMember(4)->setText(QStringLiteral("2"));
    w.legReaction(4)->setText(QStringLiteral("+012"));
    w.relayTimeEdit()->setValue(ParseSwimTime(u"1:59.00"));
    w.selectRow(1 - mixedRow);
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYSPOS where RELAYSID = 200 and NUMB = 2")), 0);
    QCOMPARE(count(QStringLiteral("select MEMBERSID from RELAYSPOS where RELAYSID = 200 and NUMB = 4")), 2);
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select REACTIONTIME from RELAYSPOS where RELAYSID = 200 and NUMB = 4"))->toString(),
             QStringLiteral("+012"));
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RELAYS where RELAYSID = 200")), ParseSwimTime(u"1:59.00"));
    QCOMPARE(count(QStringLiteral("select AGETOTAL from RELAYS where RELAYSID = 200")), 0);
    QCOMPARE(count(QStringLiteral("select AGETOTAL from RELAYS where RELAYSID = 201")), 50);
    // Closing sets the meet's state from what it now holds.
    w.done(0);
    QCOMPARE(count(QStringLiteral("select MEETSTATE from MEETS where MEETSID = 10")), int(swim::MeetWithResults));
}

void TstResultWindows::meetWindowDeleteProtectsRecords()
{
    // The record puts result 101, the only result at meet 10, in list 2. This window refuses to
    // delete it, where the browse window asks.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID, APPROVED) "
                                                      "values (5, 101, 2, 40000)")));
    ui::TFMeetResultBrowse w(*m_dm);
    QVERIFY(w.open(Meet));
    QCOMPARE(w.resultTable()->rowCount(), 1);
    QStringList texts;
    {
        ModalAnswerer answer([&](QWidget *m) {
            if (auto *box = qobject_cast<QMessageBox *>(m))
                texts << box->text();
            // Ok answers the refusal and Yes any question, so a missing refusal would show up as a
            // deleted result.
            return pressButton(m, QMessageBox::Ok) || pressButton(m, QMessageBox::Yes);
        });
        w.deleteRow();
    }
    QCOMPARE(texts, QStringList{QStringLiteral("Dieses Resultat ist ein Rekord und kann nicht gelöscht werden.")});
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where RESULTSID = 101")), 1);
    // A relay without records goes with its legs.
    w.pages()->setCurrentIndex(1);
    w.selectRow(0);
    // Deleting the selected relay takes one RELAYS row, and no RELAYSPOS row may be left without
    // its relay.
    const int before = count(QStringLiteral("select count(*) from RELAYS"));
    w.deleteRow();
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYS")), before - 1);
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYSPOS where RELAYSID not in (select RELAYSID from RELAYS)")), 0);
}

// The relay window: the main page is left only with a club; the splits page mirrors the time both
// ways; the swimmers are drawn by name and give the composition; the record page stores the lists
// ticked, and is read only from the record window.
void TstResultWindows::relayWindowPagesAndRecords()
{
    // The lambda returns the new relay id, or a distinct negative number for the first step that
    // failed, which QVERIFY2 then prints.
    const int id = [&] {
        ui::RelayResultDialog w(*m_dm);
        w.EditRelay(0, Meet, true);
        w.styleChoice()->setCurrentIndex(w.styleChoice()->findData(36));   // 4 x 50 m medley
        w.pages()->setCurrentIndex(1);
        // No club has been chosen yet, so asking for page 1 must leave the window on page 0.
        if (w.pages()->currentIndex() != 0)
            return -1;
        w.clubChoice()->setCurrentIndex(w.clubChoice()->findData(1));
        w.timeEdit()->setValue(ParseSwimTime(u"2:05.00"));
        w.pages()->setCurrentIndex(1);
        for (auto [leg, member] : {std::pair{1, 1}, std::pair{2, 2}}) {
            const int row = w.legTable()->rowCount();
            w.legTable()->insertRow(row);
            w.legTable()->setItem(row, 0, new QTableWidgetItem(QString::number(leg)));
            w.legTable()->setItem(row, 1, new QTableWidgetItem(QString::number(member)));
        }
        // The delegate of column 1 shows a member id as the name, so id 2 must read "Berg Ben".
        auto *names = qobject_cast<QStyledItemDelegate *>(w.legTable()->itemDelegateForColumn(1));
        if (!names || names->displayText(QStringLiteral("2"), QLocale()) != QStringLiteral("Berg Ben"))
            return -2;
        w.pages()->setCurrentIndex(2);
        if (!w.compositionLabel()->text().endsWith(swim::SexName(swim::Mixed)))
            return -3;
        QTableWidget *splits = w.splitTable();
        // The medley gives a single 200 m split, filled from the time on the main page.
        if (splits->rowCount() != 1 || splits->item(0, 0)->text() != QStringLiteral("200")
            || splits->item(0, 1)->text() != QStringLiteral("2:05.00"))
            return -4;
        w.pages()->setCurrentIndex(3);
        QListWidgetItem *kr = w.recordList()->findItems(QStringLiteral("Liste KR"), Qt::MatchExactly).value(0);
        if (!kr || kr->checkState() != Qt::Unchecked)
            return -5;
        kr->setCheckState(Qt::Checked);
        w.pages()->setCurrentIndex(2);
        // The split is edited last and OK is pressed on the splits page, so the time stored must
        // follow the split: 2:04.00 for both.
        splits->item(0, 1)->setText(QStringLiteral("2:04.00"));
        w.accept();
        return w.result() == QDialog::Accepted ? w.relayId() : -6;
    }();
    QVERIFY2(id > 0, qPrintable(QString::number(id)));
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RELAYS where RELAYSID = %1").arg(id)), ParseSwimTime(u"2:04.00"));
    QCOMPARE(count(QStringLiteral("select SPLITTIME from RSPLITS where RELAYSID = %1 and DISTANCE = 200").arg(id)),
             ParseSwimTime(u"2:04.00"));
    // KR is list 2, the one ticked above.
    QCOMPARE(count(QStringLiteral("select RECORDLISTSID from RRECORDS where RELAYSID = %1").arg(id)), 2);
    {
        // From the record window: the lists show, nothing changes.
        ui::RelayResultDialog w(*m_dm);
        // The fourth argument opens the relay read only: the record lists show but cannot be
        // ticked, while the time can still change through the splits page.
        QVERIFY(w.EditRelay(id, 0, false, true));
        w.pages()->setCurrentIndex(3);
        QCOMPARE(w.recordList()->count(), 2);
        for (int i = 0; i < w.recordList()->count(); ++i)
            QVERIFY(!(w.recordList()->item(i)->flags() & Qt::ItemIsUserCheckable));
        // Back on the main page the time is the split's again; OK there keeps it.
        w.pages()->setCurrentIndex(2);
        w.splitTable()->item(0, 1)->setText(QStringLiteral("2:03.00"));
        w.pages()->setCurrentIndex(0);
        QCOMPARE(w.timeEdit()->value(), ParseSwimTime(u"2:03.00"));
        w.accept();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RELAYS where RELAYSID = %1").arg(id)), ParseSwimTime(u"2:03.00"));
    // Opening read only leaves the one KR entry as it was.
    QCOMPARE(count(QStringLiteral("select count(*) from RRECORDS where RELAYSID = %1").arg(id)), 1);
    {
        ui::RelayResultDialog w(*m_dm);
        // ShowRelay only shows the relay: OK and adding a leg are both disabled.
        QVERIFY(w.ShowRelay(id));
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("BtnOK"))->isEnabled());
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("BtnLegNew"))->isEnabled());
    }
}

// The meet window sorts by year of birth and by place as by the other column titles; closing it
// refreshes the member panel that lists the meet's persons.
void TstResultWindows::meetWindowOrdersAndMemberPanel()
{
    // Ben gets result 102 at meet 10, and Cleo (member 3) exists with no results. With the panel
    // limited to the meet she is not listed at first.
    auto &c = m_dm->connection();
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) "
                                     "values (102, 2, 10, 2, 7000)")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, ACTIVE) "
                                     "values (3, 'Cron', 'Cleo', 1, 1)")));
    ui::TFMember panel(*m_dm);
    // The panel asks this callback for its meet, so meet 10 is used without any meet window open.
    panel.currentMeet = [] { return Meet; };
    panel.findChild<QCheckBox *>(QStringLiteral("ChkOnlyMeet"))->setChecked(true);
    const QString before = panel.memberIds();
    QVERIFY(!before.split(u';').contains(QStringLiteral("3")));

    ui::TFMeetResultBrowse w(*m_dm);
    QVERIFY(w.open(Meet));
    auto firstNames = [&] {
        QStringList names;
        for (int r = 0; r < w.resultTable()->rowCount(); ++r)
            names << w.resultTable()->item(r, 0)->text() + u'/' + w.resultTable()->item(r, 1)->text();
        return names;
    };
    QCOMPARE(w.resultTable()->horizontalHeaderItem(1)->text(), QStringLiteral("Jahrgang"));
    // Emitting sectionClicked acts as a click on the title. Year of birth puts Ben (1990) before
    // Anna (2000), and the name column turns the order back.
    emit w.resultTable()->horizontalHeader()->sectionClicked(1);
    QCOMPARE(firstNames(), (QStringList{QStringLiteral("Berg Ben/1990"), QStringLiteral("Arm Anna/2000")}));
    emit w.resultTable()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(firstNames(), (QStringList{QStringLiteral("Arm Anna/2000"), QStringLiteral("Berg Ben/1990")}));
    w.pages()->setCurrentIndex(1);
    // The place column is the last one. Both relays are at meet 10, so after sorting the first row
    // must show that meet's PLACE.
    const int placeColumn = w.relayTable()->columnCount() - 1;
    QCOMPARE(w.relayTable()->horizontalHeaderItem(placeColumn)->text(), QStringLiteral("Ort"));
    emit w.relayTable()->horizontalHeader()->sectionClicked(placeColumn);
    QCOMPARE(w.relayTable()->rowCount(), 2);
    QCOMPARE(w.relayTable()->item(0, placeColumn)->text(),
             m_dm->connection().SelectValue(QStringLiteral("select PLACE from MEETS where MEETSID = 10"))->toString());

    // A result for Cleo from the single window: the panel lists her once the window closes.
    w.editRelay = [](int, int) { return 0; };
    w.pages()->setCurrentIndex(0);
    w.editResult = [&](int, int) {
        return c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) "
                                        "values (103, 3, 10, 1, 4000)")) ? 1 : 0;
    };
    w.newRow();
    QCOMPARE(w.resultTable()->rowCount(), 3);
    QCOMPARE(panel.memberIds(), before);
    w.done(0);
    QVERIFY(panel.memberIds().split(u';').contains(QStringLiteral("3")));
}

QTEST_MAIN(TstResultWindows)
#include "tst_resultwindows.moc"
