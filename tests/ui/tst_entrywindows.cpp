// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/guisupport.h"
#include "support/testsupport.h"

#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrytexts.h"
#include "meets/relayentries.h"
#include "swim/swimcodes.h"
#include "core/oxainifile.h"
#include "ui/meets/tfmeeteentry.h"
#include "ui/meets/tfmeetlimitslist.h"
#include "ui/meets/tfmeetrentrybrowse.h"
#include "ui/meets/tmeetinvalidentrylist.h"
#include "ui/swim/timeedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zirmel;
using test::ModalAnswerer;
using test::pressButton;
using swim::ParseSwimTime;

// The entry windows driven as a user would: ticking, the questions they ask, the relay legs.
class TstEntryWindows : public QObject
{
    Q_OBJECT
private slots:
    // Builds the shared master database once, and each test then works on a copy of it. German
    // texts are loaded because the expected strings, such as "50m Freistil", are compared in
    // German. XDG_CONFIG_HOME points into the temporary directory, so anything written to the
    // config location lands there.
    void initTestCase();
    // Opens a fresh copy named copyN.db for each test. Changes one test makes, such as saved
    // entries or deleted rows, never reach the next test, and the counter keeps every file name
    // distinct.
    void init();
    // Closes the data module's connection before the module is destroyed. The guard skips this
    // when init failed and left no module.
    void cleanup();
    void tickUntickAndMembers();
    void orphanEntryQuestion();
    void relayLegsAndEventCheck();
    void invalidEntryList();
    void limitsListRemembersOptions();

private:
    // Holds the master database, the per-test copies and the config directory. All of them
    // disappear with the object.
    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
    // Counts the copies made so far. Each init numbers its file with the incremented value.
    int m_copy = 0;
};

void TstEntryWindows::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2010, 3, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1990, 1, 1), 0, 1);
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Cleo"), QDate(1992, 1, 1), 1, 1);
    f.meet(10, QDate(2026, 6, 1), swim::Pool25m, swim::AgeByYear, 2002, QStringLiteral("Sommermeeting"));
    // Both corrections start at 100. tickUntickAndMembers later expects the entry-time correction
    // to read 95 after the meet edit.
    f.exec(QStringLiteral("update MEETS set ETIMECORRECTION = 100, LIMITCORRECTION = 100 where MEETSID = 10"));
    // Adds three events to session 1 of meet 10. Event 1 uses style 2 and event 2 style 1, which
    // the German texts name "50m Freistil". The relay dialog starts on event 3.
    f.exec(QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, SESSIONNUMB, NUMB, EVENTTYP, STYLESID, SEX, MINAGE, MAXAGE) "
                          "values (1, 10, 1, 1, 0, 2, 2, 0, 99), (2, 10, 1, 2, 0, 1, 2, 0, 99), (3, 10, 1, 3, 0, 36, 0, 0, 99)"));
    // An earlier meet in the same pool length, holding the two results whose times the tests
    // expect as bests. 1:08.50 is proposed for the first entry row, and 31.20 shows on the
    // freestyle relay leg.
    f.meet(1, QDate(2026, 3, 1), swim::Pool25m);
    f.result(100, 1, 1, 2, "1:08.50");
    f.result(101, 1, 1, 1, "31.20");
    // Anna's timed entry in event 2 and her record in event 1 are set up per test.
    QVERIFY(f.finish());
}

void TstEntryWindows::init()
{
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("copy%1.db").arg(++m_copy)));
    QVERIFY(m_dm);
}

void TstEntryWindows::cleanup()
{
    if (m_dm)
        (void)m_dm->Close();
    m_dm.reset();
}

void TstEntryWindows::tickUntickAndMembers()
{
    auto &c = m_dm->connection();
    ui::TFMeetEEntry w(*m_dm);
    // Opens meet 10 for member 1 (Anna). Her entry grid holds two rows: row 0 for event 1 and row
    // 1 for event 2.
    QVERIFY(w.open(10, 1));
    QCOMPARE(w.entries()->rows().size(), 2);
    // Ticking proposes the entry-period best; the fourth button waits for the results browser.
    w.tick(0)->click();
    QCOMPARE(w.timeField(0)->value(), ParseSwimTime(u"1:08.50"));
    QCOMPARE(w.timeField(0)->entryTimePool(), 1);
    QCOMPARE(w.percentLabel(0)->text(), QStringLiteral("100%"));
    QVERIFY(!w.rowButton(0, 3)->isEnabled());
    w.rowButton(0, 1)->click();     // one percent slower
    // The expected value comes from ApplyTimePercent itself, so the check follows that function's
    // rounding rather than a typed-in time.
    QCOMPARE(w.timeField(0)->value(), swim::ApplyTimePercent(ParseSwimTime(u"1:08.50"), 99));
    // The menu: its third item is the 25 m best.
    w.chooseMenuItem = [](const QList<meets::EntryTimeMenuItem> &items, QWidget *) { return items.size() > 2 ? 2 : -1; };
    // After the 1% slowdown, choosing the 25 m best restores 1:08.50.
    w.rowButton(0, 2)->click();
    QCOMPARE(w.timeField(0)->value(), ParseSwimTime(u"1:08.50"));
    // A double click on the best of the 50 m pool (none: "-") changes nothing; on the 25 m best
    // it copies time and letter.
    w.timeField(0)->setValue(ParseSwimTime(u"1:20.00"), 2);
    w.copyLabelTime(0, w.timeLabel(0, 1));
    QCOMPARE(w.timeField(0)->value(), ParseSwimTime(u"1:20.00"));
    QTest::mouseDClick(w.timeLabel(0, 0), Qt::LeftButton);
    QCOMPARE(w.timeField(0)->value(), ParseSwimTime(u"1:08.50"));
    QCOMPARE(w.timeField(0)->entryTimePool(), 1);
    w.tick(1)->click();
    // Row 0 got a proposed time and row 1 was ticked with none; saving writes one entry row per
    // ticked event.
    QVERIFY(w.save());
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where MEETSID = 10 and EVENTTYP = 0"))->toInt(), 2);

    // Event 2's entry gets a time, event 1's becomes a record.
    QVERIFY(c.ExecSQL(QStringLiteral("update RESULTS set TOTALTIME = 320000 where MEETSID = 10")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CODE) values (1, 'Club', 'C')")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) "
                                     "select 1, RESULTSID, 1 from RESULTS where MEETSID = 10 and STYLESID = 2")));
    // Reopens to reload the rows with the changed data.
    QVERIFY(w.open(10, 1));
    QStringList texts;
    bool answerYes = false;
    {
        // Collects every message box text and answers Yes or No according to answerYes, falling
        // back to Ok for a box without those buttons. Any widget that is not a message box is
        // declined with false.
        ModalAnswerer answer([&](QWidget *m) {
            if (!qobject_cast<QMessageBox *>(m))
                return false;
            texts << static_cast<QMessageBox *>(m)->text();
            return pressButton(m, answerYes ? QMessageBox::Yes : QMessageBox::No) || pressButton(m, QMessageBox::Ok);
        });
        w.tick(0)->click();     // the record: C/78, stays ticked
        QVERIFY(w.tick(0)->isChecked());
        // With answerYes still false, the question about the timed entry is answered No, so the
        // tick stays.
        w.tick(1)->click();     // the time: C/77 declined
        QVERIFY(w.tick(1)->isChecked());
        // The second untick of row 1 answers Yes. The tick goes and the time field is cleared to
        // 0.
        answerYes = true;
        w.tick(1)->click();
        QVERIFY(!w.tick(1)->isChecked());
        QCOMPARE(w.timeField(1)->value(), 0);
    }
    // Only the first two questions are compared. The third, the accepted repeat, would sit at
    // index 2.
    QCOMPARE(texts.value(0), meets::entrytexts::resultIsRecord());
    QCOMPARE(texts.value(1), core::Format(meets::entrytexts::deleteTimedEntry(), QStringLiteral("50m Freistil")));
    // Page Down saves and moves to the next member by name.
    QTest::keyClick(&w, Qt::Key_PageDown);
    QCOMPARE(w.memberId(), 2);
    // The save on Page Down dropped the unticked timed entry. Only the record's entry remains, so
    // the count goes from 2 to 1.
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where MEETSID = 10 and EVENTTYP = 0"))->toInt(), 1);
    // By name, Arm (1) comes before Berg (2), so Page Up from Ben returns to Anna.
    QTest::keyClick(&w, Qt::Key_PageUp);
    QCOMPARE(w.memberId(), 1);
    // A double click on the entry-time period opens the meet's data and reloads.
    int edits = 0;
    // Stands in for the meet dialog by changing the correction directly. The reload then shows up
    // as entryTimeCorrection moving from 100 to 95.
    w.onEditMeet = [&] {
        ++edits;
        QVERIFY(c.ExecSQL(QStringLiteral("update MEETS set ETIMECORRECTION = 95 where MEETSID = 10")));
    };
    QTest::mouseDClick(w.findChild<QLabel *>(QStringLiteral("LblETimeCorrection")), Qt::LeftButton);
    QCOMPARE(edits, 1);
    QCOMPARE(w.entries()->meet().entryTimeCorrection, 95);
}

void TstEntryWindows::orphanEntryQuestion()
{
    // Anna entered in the men's relay style: fits no row.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral(
        "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, TOTALTIME) values (500, 1, 10, 9, 5, 0, 0)")));
    ui::TFMeetEEntry w(*m_dm);
    QStringList buttons;
    {
        // Records every button caption, then clicks the one whose caption equals deleteChoice().
        // It returns false when no such button exists.
        ModalAnswerer answer([&](QWidget *m) {
            auto *box = qobject_cast<QMessageBox *>(m);
            if (!box)
                return false;
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == meets::entrytexts::deleteChoice()) {
                    b->click();
                    return true;
                }
            return false;
        });
        // The question about the orphan entry comes up while open runs, so the answerer must
        // already exist at this point.
        QVERIFY(w.open(10, 1));
    }
    QVERIFY(buttons.contains(core::GetText(u'G', 79)));
    // Choosing delete removed the orphan row 500 from the database.
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select count(*) from RESULTS where RESULTSID = 500"))->toInt(), 0);
}

void TstEntryWindows::relayLegsAndEventCheck()
{
    // Loads meet 10's events, which the relay dialogs are built on.
    auto meet = meets::MeetEvents::Load(*m_dm, 10);
    QVERIFY(meet);
    ui::RelayEntryDialog d(*m_dm, *meet);
    QVERIFY(d.open(0));
    QCOMPARE(d.eventChoice()->currentData().toInt(), 3);
    // Leg 4 is enabled and leg 5 is not, so the dialog offers four legs for the preselected event.
    QVERIFY(d.legMember(4)->isEnabled());
    QVERIFY(!d.legMember(5)->isEnabled());
    // Fills legs 1 to 3 with members 2, 3 and 1: Ben, Cleo and Anna.
    const QStringList legs{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")};
    for (int i = 0; i < legs.size(); ++i) {
        d.legMember(i + 1)->setText(legs[i]);
        // setText alone does not emit editingFinished in Qt, so the signal is emitted by hand, as
        // leaving the field would emit it.
        emit d.legMember(i + 1)->editingFinished();
    }
    // legs() is zero-based, so index 2 is leg 3, Anna's, with her name given as "Arm Anna".
    QCOMPARE(d.entry().legs()[2].name, QStringLiteral("Arm Anna"));
    // Anna's leg is 50 m butterfly: no result, no best.
    QCOMPARE(d.legBest(3, 0)->text(), QStringLiteral("-"));
    {
        // On the freestyle leg she has her 31.20: shown, proposed, and copied by a double click.
        ui::RelayEntryDialog other(*m_dm, *meet);
        QVERIFY(other.open(0));
        other.legMember(4)->setText(QStringLiteral("1"));
        emit other.legMember(4)->editingFinished();
        QCOMPARE(other.legBest(4, 0)->text(), QStringLiteral("31.20"));
        QCOMPARE(other.legTime(4)->value(), ParseSwimTime(u"31.20"));
        other.legTime(4)->setValue(ParseSwimTime(u"35.00"), 0);
        // valueEdited is emitted by hand, as the user's typing would emit it. Leg 4, at index 3,
        // then carries 35.00.
        emit other.legTime(4)->valueEdited();
        QCOMPARE(other.entry().legs()[3].entryTime.value().time, ParseSwimTime(u"35.00"));
        // The double click brings back the shown best, 31.20, together with pool 1.
        QTest::mouseDClick(other.legBest(4, 0), Qt::LeftButton);
        QCOMPARE(other.legTime(4)->value(), ParseSwimTime(u"31.20"));
        QCOMPARE(other.legTime(4)->entryTimePool(), 1);
    }
    // An unknown member is refused with C/16.
    QStringList texts;
    bool save = false;
    // This answerer stays alive to the end of the test. It covers the unknown-member notice,
    // answered by the Ok fallback, and both fit questions, answered Cancel or Ok according to
    // save.
    ModalAnswerer answer([&](QWidget *m) {
        if (!qobject_cast<QMessageBox *>(m))
            return false;
        texts << static_cast<QMessageBox *>(m)->text();
        return pressButton(m, save ? QMessageBox::Ok : QMessageBox::Cancel) || pressButton(m, QMessageBox::Ok);
    });
    // No member 77 exists in the fixture, so the field is emptied after the notice.
    d.legMember(4)->setText(QStringLiteral("77"));
    emit d.legMember(4)->editingFinished();
    QCOMPARE(texts.value(0), meets::entrytexts::unknownMember());
    QCOMPARE(d.legMember(4)->text(), QString());
    // A man and two women in the men's relay: C/232; Cancel keeps the window and writes nothing.
    d.accept();
    QCOMPARE(texts.value(1), meets::entrytexts::relayDoesNotFit() + u'\n' + core::GetText(u'G', 119));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select count(*) from RELAYS"))->toInt(), 0);
    save = true;
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // 16 and 36 match 2026 minus the birth years of Anna (2010) and Ben (1990), the youngest and
    // the oldest leg.
    QCOMPARE(m_dm->connection().SelectList(QStringLiteral("select SEX || ':' || MINAGE || ':' || MAXAGE from RELAYS")).value(),
             QStringLiteral("2:16:36"));

    // The browse lists it; the record is not deleted.
    ui::TFMeetREntryBrowse browse(*m_dm);
    // The browse of meet 10 shows the single saved relay, with Anna's name in column 7.
    QVERIFY(browse.open(10));
    QCOMPARE(browse.table()->rowCount(), 1);
    QVERIFY(browse.table()->item(0, 7)->text().contains(QStringLiteral("Arm Anna")));
}

void TstEntryWindows::invalidEntryList()
{
    auto &c = m_dm->connection();
    // Adds two entries to meet 10: 600, Anna in event 1, and 601, Ben in style 9 as event 4, both
    // with entry time 0.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, ENTRYTIME, "
                                     "TOTALTIME) values (600, 1, 10, 2, 1, 0, 0, 0), (601, 2, 10, 9, 4, 0, 0, 0)")));
    ui::TMeetInvalidEntryList list;
    QStringList shown;
    // Captures the lines instead of showing them, so nothing opens during the test.
    list.showList = [&](const QStringList &lines) { shown = lines; };
    QVERIFY(list.check(*m_dm, 10));
    QCOMPARE(list.summaryLabel()->text(), meets::entrytexts::entries() + QStringLiteral(": 1") + meets::entrytexts::individualStarts());
    QCOMPARE(list.listLabel()->text(), meets::entrytexts::invalidEntries() + u'1');
    QVERIFY(list.listButton()->isEnabled());
    list.listButton()->click();
    // Only Ben's entry is listed as invalid. Its zero entry time shows as "NT".
    QCOMPARE(shown, QStringList{QStringLiteral("Berg Ben,   50m Rücken  NT")});
}


void TstEntryWindows::limitsListRemembersOptions()
{
    // Points the global settings at a file in the temporary directory. The scope guard releases
    // them even when a QVERIFY returns early.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("limits.INI")));
    const auto release = qScopeGuard([] { core::releaseGlobalSettings(); });
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into FILTERS (FILTERSID, NAME, MEMBERS) values (50, 'Staffel', '2, 3')")));
    // The filter was inserted by SQL, so the table is closed and reopened to read the new row.
    m_dm->TblFilters().close();
    QVERIFY(m_dm->TblFilters().open());
    {
        ui::TFMeetLimitsList w(*m_dm);
        QVERIFY(w.open(10));
        QCOMPARE(w.filterChoice()->currentIndex(), 0);      // the active members
        QVERIFY(!w.withUnlimited()->isChecked());
        QVERIFY(!w.onlyWithLimit()->isChecked());
        w.filterChoice()->setCurrentIndex(w.filterChoice()->findText(QStringLiteral("Staffel")));
        w.withUnlimited()->setChecked(true);
        // Saved explicitly before the window is destroyed; the next window reads these values
        // back.
        w.SaveSettings();
    }
    {
        ui::TFMeetLimitsList w(*m_dm);
        QVERIFY(w.open(10));
        QCOMPARE(w.filterChoice()->currentText(), QStringLiteral("Staffel"));
        QVERIFY(w.withUnlimited()->isChecked());
        QVERIFY(!w.onlyWithLimit()->isChecked());
    }
    // A filter deleted since falls back to the active members.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from FILTERS where FILTERSID = 50")));
    // Reopened after the direct delete, so the table no longer lists "Staffel". The remembered
    // unlimited option is still restored.
    m_dm->TblFilters().close();
    QVERIFY(m_dm->TblFilters().open());
    ui::TFMeetLimitsList w(*m_dm);
    QVERIFY(w.open(10));
    QCOMPARE(w.filterChoice()->currentIndex(), 0);
    QVERIFY(w.withUnlimited()->isChecked());
}

QTEST_MAIN(TstEntryWindows)
#include "tst_entrywindows.moc"
