// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dbtestutil.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "meets/meetrules.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/applicationshell.h"
#include "ui/core/formtranslator.h"
#include "ui/core/tfmain.h"
#include "ui/meets/tfeventbrowse.h"
#include "ui/meets/tfeventedit.h"
#include "ui/meets/tfmeet.h"
#include "ui/meets/tfmeetbrowse.h"
#include "ui/meets/tfmeetmaindata.h"
#include "ui/meets/tfmeetselect.h"
#include "ui/meets/tfsessionbrowse.h"
#include "ui/meets/dateedit.h"
#include "ui/members/tfmember.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::ui;
using test::ModalAnswerer;
using test::pressButton;
using test::execOk;
using test::selectInt;

namespace {

// Converts a date to the day count stored in the date columns, used both to fill them and to
// compare against them.
double day(const QDate &d)
{
    return core::DateValue::fromDate(d).days();
}

// Stands in for the member panel: what the meet panel drives.
} // namespace

// The meet windows driven as a user would: the panel in the main window, the meet dialog, the
// sessions and events windows, the meet choice and the meet list.
class TstMeetWindows : public QObject
{
    Q_OBJECT

private slots:
    // Language 1 is loaded for the whole run; the German captions compared in the tests come from
    // it.
    void initTestCase()
    {
        QVERIFY(core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin")).isLoaded());
    }

    void init()
    {

        // Removing and recreating the directory gives every test a new database and new settings
        // files.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_error.clear();
        // Reset here because firstMeetOnAnEmptyDatabase points it at another file.
        m_path = m_dir.filePath(QStringLiteral("zirmel.db"));
        QVERIFY(db::CreateClubDatabase(m_path).ok());
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_path).ok());
        // Dates are set relative to today, so the deadline colours and the opening positions hold
        // on whatever day the tests run.
        const QDate today = QDate::currentDate();
        // 1: 25 m, deadline passed 3 days ago; 2: 50 m team meet, deadline in 5 days; 3: 25 m,
        // deadline in 20 days, with an event and a result.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEETS (MEETSID, NAME, PLACE, POOLNAME, MINDATE, MAXDATE, POOL, MEETTYPE, MEETSTATE, DEADLINE) values "
            "(1, 'Frühjahrsmeeting', 'Bern', 'Weyerli', :PA, :PA2, 0, 0, 0, :PDA), "
            "(2, 'Nachwuchs-Cup', 'Thun', 'Hallenbad', :PB, :PB, 1, 1, 1, :PDB), "
            "(3, 'Herbstmeeting', 'Biel', 'Palais', :PC, :PC, 0, 0, 3, :PDC)"),
            {{QStringLiteral("PA"), day(today.addDays(10))}, {QStringLiteral("PA2"), day(today.addDays(12))},
             {QStringLiteral("PB"), day(today.addDays(20))}, {QStringLiteral("PC"), day(today.addDays(40))},
             {QStringLiteral("PDA"), day(today.addDays(-3))}, {QStringLiteral("PDB"), day(today.addDays(5))},
             {QStringLiteral("PDC"), day(today.addDays(20))}}));
        // Meet 3's one event; teamTypeAsksFirst and the structure copy start from it.
        QVERIFY(execOk(c, QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, NUMB, STYLESID, SEX, MAXAGE, FEE) values (1, 3, 1, 3, 0, 99, 8)")));
        // Counters are set to the highest inserted ids, so the next meet made gets 4, as
        // newMeetThroughTheDialog expects.
        QVERIFY(c.SetCounter(QStringLiteral("GEN_MEETSID"), 3).ok());
        QVERIFY(c.SetCounter(QStringLiteral("GEN_EVENTSID"), 1).ok());
    }

    void cleanup()
    {
        // Panel first, then the main window it was made with, then the data module both were built
        // from.
        m_panel.reset();
        m_main.reset();
        m_dm.reset();
    }

    void shellDocksThePanel()
    {
        {
            // Anna swam at the autumn meet, Jürg judges the team meet.
            db::TOxaADOConnection c;
            QVERIFY(c.OpenFile(m_path).ok());
            // Member 1 has a result at meet 3 and member 2 judges meet 2; member 3 belongs to no
            // meet.
            QVERIFY(execOk(c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, ACTIVE) values "
                                             "(1, 'Meier', 'Anna', 1, 1), (2, 'Müller', 'Jürg', 0, 1), (3, 'Naber', 'Max', 0, 1)")));
            QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEETSID, EVENTNUMB, MEMBERSID, STYLESID) values (1, 3, 1, 1, 3)")));
            QVERIFY(execOk(c, QStringLiteral("insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 2, 2, 1)")));
        }
        // The settings hold language 1, a meet panel width of 310, meet 3 as the last meet, order
        // 1 and course filter 0; the checks below find each again.
        test::writeFile(m_dir.filePath(QStringLiteral("zirmel.INI")),
                        "[Config]\nlbxLanguage=1\n[TFMain]\nPnlMeetWidth=310\n[TFMeet]\nLastMeetID=3\nCbOrder=1\nCBPool=0\n");
        StartOptions o;
        o.settingsFile = m_dir.filePath(QStringLiteral("zirmel.INI"));
        o.dataDir = m_dir.path();
        o.languageDir = test::binaryDir() + QStringLiteral("/bin");
        o.platformLocale = QStringLiteral("de_DE");
        o.bannerMs = 0;
        ApplicationShell shell(o);
        QCOMPARE(shell.start(), -1);
        TFMain *main = shell.mainWindow();
        auto *panel = qobject_cast<TFMeet *>(main->meetPanel());
        QVERIFY(panel);
        QCOMPARE(TFMeet::instance(), panel);
        // The panel takes the placeholder's place and the width the shell keeps.
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QCOMPARE(main->meetPanelWidth(), 310);
        // CbOrder=1 in the settings gives the number order.
        QCOMPARE(panel->orderBox()->currentIndex(), int(TFMeet::OrderNumber));
        // LastMeetID=3 puts the panel on meet 3, whose name shows in the label.
        QCOMPARE(panel->currentMeetId(), 3);
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("LblMeetName"))->text(), QStringLiteral("Herbstmeeting"));
        QVERIFY(main->action(QStringLiteral("ActMeetMainData"))->isEnabled());
        QVERIFY(main->action(QStringLiteral("ActEventBrowse"))->isEnabled());

        // The current meet follows the panel's row; a team meet has no events window.
        // With "only the persons of the current meet" the member panel lists those of the
        // panel's meet, and follows the row once it has rested 250 ms.
        auto *members = qobject_cast<TFMember *>(main->memberPanel());
        QVERIFY(members);
        members->findChild<QCheckBox *>(QStringLiteral("ChkOnlyMeet"))->setChecked(true);
        // Only meet 3's result row exists, naming member 1, so the list is "1".
        QCOMPARE(members->memberIds(), QStringLiteral("1"));
        QVERIFY(main->action(QStringLiteral("ActMemberEdit"))->isEnabled());
        // Moving through the meets keeps the focus in the meet panel.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        panel->grid()->setFocus();
        // Row 1 in number order is meet 2, the team meet, whose judge is member 2.
        panel->grid()->setCurrentIndex(panel->grid()->model()->index(1, 1));
        QCOMPARE(shell.dataModule().currentMeetId(), 2);
        QVERIFY(main->action(QStringLiteral("ActMeetMainData"))->isEnabled());
        QVERIFY(!main->action(QStringLiteral("ActEventBrowse"))->isEnabled());
        // Right after the move the member list still shows meet 3's member; within the 1000 ms
        // wait it switches to "2".
        QCOMPARE(members->memberIds(), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(members->memberIds(), QStringLiteral("2"), 1000);
        QCOMPARE(QApplication::focusWidget(), panel->grid());
        // The member panel's current row follows its new list.
        QCOMPARE(members->currentMemberId(), 2);
        members->findChild<QCheckBox *>(QStringLiteral("ChkOnlyMeet"))->setChecked(false);
        // Unchecked, all three members are listed.
        QCOMPARE(members->memberIds(), QStringLiteral("1;2;3"));

        // The shell opened the database with the meet rules: saving mends a deadline after the
        // first day.
        db::TOxaADOTable &meets = shell.dataModule().TblMeets();
        meets.edit();
        // Three days after the first day is stored as the first day itself once posted.
        meets.setValue(QStringLiteral("DEADLINE"), meets.asDateTime(QStringLiteral("MINDATE")).days() + 3);
        QVERIFY(meets.post().ok());
        QCOMPARE(meets.asDateTime(QStringLiteral("DEADLINE")), meets.asDateTime(QStringLiteral("MINDATE")));

        // Closing keeps the order, the course and the meet.
        panel->setCourseFilter(2);
        // Course filter 2 is then stored as CBPool=2, and the current meet 2 as LastMeetID.
        main->close();
        const core::TOxaIniFile *ini = core::globalSettings();
        QCOMPARE(ini->readInteger(QStringLiteral("TFMeet"), QStringLiteral("LastMeetID"), -1), 2);
        QCOMPARE(ini->readInteger(QStringLiteral("TFMeet"), QStringLiteral("CBPool"), -1), 2);
        QCOMPARE(ini->readInteger(QStringLiteral("TFMeet"), QStringLiteral("CbOrder"), -1), 1);
    }

    void english()
    {
        core::TLanguage &language = core::TLanguage::instance();
        // Language 3 gives the English texts compared below; it is applied to the panel by hand
        // through TranslateForm.
        QVERIFY(language.LoadLanguage(3, false));
        openPanel(QStringLiteral("SUI"));
        TranslateForm(m_panel.get(), language);
        QCOMPARE(m_panel->orderBox()->itemText(3), QStringLiteral("Entry deadline"));
        QCOMPARE(m_panel->grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
        // The dialog works on the current meet row in edit state, so the row is found and put into
        // edit first.
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        m_dm->TblMeets().edit();
        TFMeetMainData::Options options;
        options.showMeetType = true;
        TFMeetMainData dialog(*m_dm, m_dm->TblMeets(), options);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Meet"));
        QCOMPARE(dialog.pages()->tabText(1), QStringLiteral("Entry fees"));
        // The choices keep their codes under the translated texts.
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("CBMeetType"));
        QCOMPARE(type->itemData(2).toInt(), 2);
        // Without an editable number its hint is gone after the translation.
        QCOMPARE(dialog.numberField()->toolTip(), QString());
        dialog.reject();
        // Language 1 is restored for the tests that follow.
        QVERIFY(language.LoadLanguage(1, false));
    }

    // The dialog shows the table the reorganisation would store for the meet, and saves it.
    void pointTableFallback_data()
    {
        // stored is IPSYEAR before opening, lastDay sets meet 1's first and last day, shown is the
        // table the dialog picks and then saves: a known table stays, a null or unknown value
        // falls back to the year of the last day when a table of that year exists, and otherwise
        // to 2001.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("lastDay");
        QTest::addColumn<int>("shown");
        QTest::newRow("known table") << QVariant(1001) << QDate(2004, 5, 1) << 1001;
        QTest::newRow("none, year of a table") << QVariant() << QDate(2004, 5, 1) << 2004;
        QTest::newRow("unknown, year of a table") << QVariant(1234) << QDate(2004, 5, 1) << 2004;
        QTest::newRow("none, year without one") << QVariant() << QDate(2015, 5, 1) << 2001;
    }
    void pointTableFallback()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, lastDay);
        QFETCH(int, shown);
        {
            db::TOxaADOConnection c;
            QVERIFY(c.OpenFile(m_path).ok());
            // MINDATE and MAXDATE take the same day.
            QVERIFY(execOk(c, QStringLiteral("update MEETS set IPSYEAR = :PT, MINDATE = :PD, MAXDATE = :PD where MEETSID = 1"),
                           {{QStringLiteral("PT"), stored}, {QStringLiteral("PD"), day(lastDay)}}));
        }
        openPanel();
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        m_dm->TblMeets().edit();
        TFMeetMainData dialog(*m_dm, m_dm->TblMeets(), TFMeetMainData::Options());
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("CBIpsYear"))->currentData().toInt(), shown);
        QVERIFY(dialog.save());
        // Saving writes the shown table, so the fallback replaces a null or unknown value in the
        // database.
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select IPSYEAR from MEETS where MEETSID = 1")), shown);
    }

    void meetFeeWithACommaUnderLocaleC()
    {
        // Where LANG=C the windows are made in the C locale: the comma is still the decimal one.
        const QLocale before;
        // The C locale takes '.' as its decimal separator, not the comma typed below; the guard
        // puts the former default back even when a check returns early.
        QLocale::setDefault(QLocale::c());
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        openPanel();
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        m_dm->TblMeets().edit();
        TFMeetMainData dialog(*m_dm, m_dm->TblMeets(), TFMeetMainData::Options());
        for (const char *name : {"EFeeClub", "EFeePerson"}) {
            auto *fee = dialog.findChild<QDoubleSpinBox *>(QString::fromLatin1(name));
            QVERIFY(fee);
            // selectAll makes the typed text replace the current value.
            fee->findChild<QLineEdit *>()->selectAll();
            QTest::keyClicks(fee->findChild<QLineEdit *>(), QStringLiteral("120,50"));
        }
        QVERIFY(dialog.save());
        // A sum of 241.0 means each field read 120.50.
        QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select FEECLUB + FEEPERSON from MEETS where MEETSID = 1"))->toDouble(),
                 241.0);
    }

    void ordersColoursAndCourses()
    {
        openPanel();
        TFMeet &panel = *m_panel;
        // State marks: blank, "I" dark red, "R" blue.
        panel.setOrder(TFMeet::OrderNumber);
        // In number order rows 0 to 2 are meets 1 to 3 with states 0, 1 and 3: blank, "I" and "R".
        QCOMPARE(panel.cellText(0, 0), QString());
        QCOMPARE(panel.cellText(1, 0), QStringLiteral("I"));
        QCOMPARE(panel.cellColour(1, 0), QColor(128, 0, 0));
        QCOMPARE(panel.cellText(2, 0), QStringLiteral("R"));
        QCOMPARE(panel.cellColour(2, 0), QColor(Qt::blue));
        // Number order gives the deadline column no colour.
        QVERIFY(!panel.cellColour(0, 2).isValid());

        // Deadline order: overdue red, due green, later plain; the list opens at the first
        // deadline from today on.
        panel.setOrder(TFMeet::OrderDeadline);
        // The first deadline from today on is meet 2's, five days ahead; meet 1's lies three days
        // back.
        QCOMPARE(m_dm->currentMeetId(), 2);
        // Rows now run by deadline: meet 1 overdue, meet 2 in five days, meet 3 in twenty.
        QCOMPARE(panel.cellColour(0, 2), QColor(Qt::red));
        QCOMPARE(panel.cellColour(1, 2), QColor(0, 128, 0));
        QVERIFY(!panel.cellColour(2, 2).isValid());
        // The detail label takes the green of the current meet as a style sheet colour.
        QVERIFY(panel.deadlineLabel()->styleSheet().contains(QColor(0, 128, 0).name()));

        // The course filter: only 25 m meets; the current meet was a 50 m one.
        panel.setCourseFilter(1);
        // Filter 1 keeps the two meets stored with POOL 0 and moves off meet 2, stored with POOL
        // 1.
        QCOMPARE(m_dm->TblMeets().recordCount(), 2);
        QVERIFY(m_dm->currentMeetId() != 2);
        panel.setCourseFilter(0);
        QCOMPARE(m_dm->TblMeets().recordCount(), 3);

        // The detail labels clear when the data module closes its tables.
        panel.closeDisplay();
        QCOMPARE(panel.deadlineLabel()->text(), QString());
    }

    void newMeetThroughTheDialog()
    {
        openPanel();
        const QDate first(2025, 5, 18);
        bool defaultsShown = false;
        // Held in a unique_ptr so it can be ended before the Cancel answerer below takes over.
        auto answer = std::make_unique<ModalAnswerer>([&](QWidget *w) {
            auto *dialog = qobject_cast<TFMeetMainData *>(w);
            if (!dialog)
                return false;
            dialog->findChild<QLineEdit *>(QStringLiteral("EName"))->setText(QStringLiteral("Sommermeeting"));
            dialog->findChild<QLineEdit *>(QStringLiteral("EPlace"))->setText(QStringLiteral("Luzern"));
            auto *minDate = dialog->findChild<DateEdit *>(QStringLiteral("EMinDate"));
            // The text is committed to the field's value and valueEdited is sent by hand, as
            // typing would; the periods below are derived from it.
            minDate->setText(QStringLiteral("18.05.2025"));
            minDate->commitText();
            emit minDate->valueEdited();
            // Showing "Weiteres" fills the periods from the first day.
            dialog->pages()->setCurrentIndex(2);
            // For a first day of 18.05.2025 the defaults are 1.10.2024 to 18.05.2025.
            defaultsShown = dialog->findChild<DateEdit *>(QStringLiteral("ELimitMinDate"))->value().date() == QDate(2024, 10, 1)
                            && dialog->findChild<DateEdit *>(QStringLiteral("ELimitMaxDate"))->value().date() == first;
            // A new meet's number is not editable in the dialog.
            defaultsShown = defaultsShown && !dialog->numberIsEditable();
            dialog->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
            return true;
        });
        // newMeet blocks in the dialog while the answerer fills it in and confirms it.
        QVERIFY(m_panel->newMeet(true));
        answer.reset();
        QVERIFY(defaultsShown);
        const int id = m_panel->currentMeetId();
        // 4: the counter set to 3 in init, plus one.
        QCOMPARE(id, 4);
        db::TOxaADOConnection &c = m_dm->connection();
        const db::TOxaParams p{{QStringLiteral("PM"), id}};
        QCOMPARE(c.SelectValue(QStringLiteral("select NAME || '/' || PLACE from MEETS where MEETSID = :PM"), QString(), QVariant(), p)
                     .value().toString(), QStringLiteral("Sommermeeting/Luzern"));
        // MAXDATE and AGEDATE take the first day, ETIMEDATE the period start 1.10.2024, and the
        // two corrections sum to 200.
        QCOMPARE(selectInt(c, QStringLiteral("select MAXDATE from MEETS where MEETSID = :PM"), p), int(day(first)));
        QCOMPARE(selectInt(c, QStringLiteral("select AGEDATE from MEETS where MEETSID = :PM"), p), int(day(first)));
        QCOMPARE(selectInt(c, QStringLiteral("select ETIMEDATE from MEETS where MEETSID = :PM"), p), int(day(QDate(2024, 10, 1))));
        QCOMPARE(selectInt(c, QStringLiteral("select ETIMECORRECTION + LIMITCORRECTION from MEETS where MEETSID = :PM"), p), 200);
        // The new meet is also found in TblMeetsShow.
        QVERIFY(m_dm->TblMeetsShow().locate(QStringLiteral("MEETSID"), id));

        // Cancel leaves nothing behind.
        ModalAnswerer cancel([](QWidget *w) { return pressButton(w, QMessageBox::Cancel); });
        // Cancel answers the dialog; newMeet reports false and the count stays 4.
        QVERIFY(!m_panel->newMeet(true));
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEETS")), 4);
    }

    // A club's first meet: the database comes from the command line and holds no meet yet.
    void firstMeetOnAnEmptyDatabase()
    {
        m_path = m_dir.filePath(QStringLiteral("first.db"));
        QProcess init;
        // The command-line tool creates the database; a minute is allowed for it.
        init.start(test::binaryDir() + QStringLiteral("/bin/zirmel-cli"), {QStringLiteral("init"), m_path});
        QVERIFY(init.waitForFinished(60000));
        QCOMPARE(init.exitCode(), 0);
        openPanel();
        QCOMPARE(m_dm->TblMeets().recordCount(), 0);

        // Escape leaves an untouched dialog at once.
        QStringList states;
        {
            ModalAnswerer escape([&](QWidget *w) {
                auto *dialog = qobject_cast<TFMeetMainData *>(w);
                if (!dialog)
                    return false;
                // Each bool is printed as 1 or 0: dialog, name field and Cancel button are all
                // enabled.
                states << QStringLiteral("%1 %2 %3").arg(dialog->isEnabled())
                              .arg(dialog->findChild<QLineEdit *>(QStringLiteral("EName"))->isEnabled())
                              .arg(dialog->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->isEnabled());
                QTest::keyClick(dialog, Qt::Key_Escape);
                return true;
            });
            // Escape on an untouched dialog closes it without any question, and no meet is made.
            QVERIFY(!m_panel->newMeet(true));
        }
        QCOMPARE(states, QStringList{QStringLiteral("1 1 1")});
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEETS")), 0);

        // "Abbrechen" after typing asks first; keeping the changes goes on editing, then OK saves.
        QStringList seen;
        {
            ModalAnswerer answer([&](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    seen << box->text();
                    // No to Z/1 keeps the changes and the dialog open, as the recorded "open"
                    // shows.
                    return pressButton(w, QMessageBox::No);
                }
                auto *dialog = qobject_cast<TFMeetMainData *>(w);
                if (!dialog)
                    return false;
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("EName"));
                QTest::keyClicks(name, QStringLiteral("Klubmeeting"));
                dialog->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
                seen << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
                dialog->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
                return true;
            });
            QVERIFY(m_panel->newMeet(true));
        }
        // One question, then the dialog still open; OK then saved the typed name.
        QCOMPARE(seen, (QStringList{core::GetText(u'Z', 1), QStringLiteral("open")}));
        QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select NAME from MEETS"), QString(), QVariant()).value().toString(),
                 QStringLiteral("Klubmeeting"));
        // The panel moves to the one meet now stored.
        QCOMPARE(m_panel->currentMeetId(), selectInt(m_dm->connection(), QStringLiteral("select MEETSID from MEETS")));
    }

    void editingRefusals()
    {
        openPanel();
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        QStringList errors;
        QList<bool> seen;
        QStringList questions;
        ModalAnswerer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                questions << box->text();
                return pressButton(w, QMessageBox::Yes);
            }
            auto *dialog = qobject_cast<TFMeetMainData *>(w);
            if (!dialog)
                return false;
            // A double click makes the number editable; a number in use stays on the dialog's
            // own error line, named by its caption, with the dialog open.
            seen << dialog->numberIsEditable();
            // A double click on the number's line edit makes the number editable.
            QTest::mouseDClick(dialog->numberField()->findChild<QLineEdit *>(), Qt::LeftButton);
            seen << dialog->numberIsEditable();
            // 3 belongs to another meet, so saving fails with C/54 on the dialog's error line,
            // after the field's caption, and the focus goes to the number.
            dialog->numberField()->setValue(3);
            seen << dialog->save();
            errors << dialog->errorLine()->text().trimmed();
            seen << dialog->numberField()->hasFocus();
            // Back to the meet's own number, so only the fee is wrong next.
            dialog->numberField()->setValue(1);
            // A fee that is no amount: the error line, the fee page.
            dialog->findChild<QLineEdit *>(QStringLiteral("EFeeIndividual"))->setText(QStringLiteral("zehn"));
            // A fee that is no amount fails with G/45, switches to page 1 and focuses the fee
            // field.
            seen << dialog->save();
            errors << dialog->errorLine()->text().trimmed();
            seen << (dialog->pages()->currentIndex() == 1);
            seen << dialog->findChild<QLineEdit *>(QStringLiteral("EFeeIndividual"))->hasFocus();
            // Cancel after changes asks Z/1; Yes drops the changes and closes the dialog.
            dialog->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
            return true;
        });
        // editMeet returns false for the cancelled dialog.
        QVERIFY(!m_panel->editMeet(true));
        QCOMPARE(seen, (QList<bool>{false, true, false, true, false, true, true}));
        QCOMPARE(errors, (QStringList{QStringLiteral("Veranstaltung - Nr.: ") + core::GetText(u'C', 54),
                                      QStringLiteral("Einzelstart: ") + core::GetText(u'G', 45)}));
        // The main window's line stayed as it was; the changes were only dropped after a yes.
        QCOMPARE(m_error, QString());
        QCOMPARE(questions, QStringList{core::GetText(u'Z', 1)});
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEETS where MEETSID = 1")), 1);
        // The meets table is back in browse state, not left in edit.
        QCOMPARE(m_dm->TblMeets().state(), db::DataSet::Browse);
    }

    // "31.2.2026" typed into the first day, then OK: the dialog stays, names the field and puts
    // the cursor there; a second OK keeps the former date.
    void refusedDateKeepsTheDialogOpen()
    {
        openPanel();
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        // The first day stored before the dialog, compared at the end.
        const int before = selectInt(m_dm->connection(), QStringLiteral("select MINDATE from MEETS where MEETSID = 1"));
        QStringList seen;
        ModalAnswerer answer([&](QWidget *w) {
            auto *dialog = qobject_cast<TFMeetMainData *>(w);
            if (!dialog)
                return false;
            auto *minDate = dialog->findChild<DateEdit *>(QStringLiteral("EMinDate"));
            minDate->setFocus();
            minDate->selectAll();
            QTest::keyClicks(minDate, QStringLiteral("31.2.2026"));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("BtnOk"));
            QTest::mouseClick(ok, Qt::LeftButton);
            // The focus is printed as 1 when the date field holds it.
            seen << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
                 << dialog->errorLine()->text().trimmed() << QString::number(minDate->hasFocus());
            // The second OK closes the dialog and editMeet returns true, while MINDATE stays as it
            // was.
            QTest::mouseClick(ok, Qt::LeftButton);
            seen << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            return true;
        });
        QVERIFY(m_panel->editMeet(true));
        QCOMPARE(seen, (QStringList{QStringLiteral("open"), QStringLiteral("Datum: ") + core::GetText(u'G', 45),
                                    QStringLiteral("1"), QStringLiteral("closed")}));
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select MINDATE from MEETS where MEETSID = 1")), before);
    }

    void teamTypeAsksFirst()
    {
        // SUI as feature country; meet 3 is a 25 m meet with one event.
        openPanel(QStringLiteral("SUI"));
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 3));
        int questions = 0;
        bool answerYes = false;
        ModalAnswerer answer([&](QWidget *w) {
            if (qobject_cast<QMessageBox *>(w)) {
                ++questions;
                return pressButton(w, answerYes ? QMessageBox::Yes : QMessageBox::No);
            }
            auto *dialog = qobject_cast<TFMeetMainData *>(w);
            if (!dialog)
                return false;
            auto *type = dialog->findChild<QComboBox *>(QStringLiteral("CBMeetType"));
            // Index 3 of the meet type box; OK asks a question, No keeps the dialog open, and the
            // second OK, answered Yes, saves.
            type->setCurrentIndex(3);
            dialog->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
            if (dialog->isVisible()) {
                // No: the dialog stays open; yes then saves.
                answerYes = true;
                dialog->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
            }
            return true;
        });
        QVERIFY(m_panel->editMeet(true));
        QCOMPARE(questions, 2);
        // After the type change meet 3 holds 56 events instead of its one.
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from EVENTS where MEETSID = 3")), 56);
    }

    void editingAfterTheEventsWindow()
    {
        // The events window loads the meet's sessions and events; a type change saved after it
        // must leave the loaded events as the database holds them.
        openPanel(QStringLiteral("SUI"));
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 3));
        int windows = 0;
        // The events window is replaced by a hook that counts calls and loads sessions and events
        // into the data module.
        m_panel->openEvents = [&] {
            ++windows;
            QVERIFY(m_dm->LoadSessionsEvents().ok());
        };
        {
            ModalAnswerer answer([&](QWidget *w) {
                if (qobject_cast<QMessageBox *>(w))
                    return pressButton(w, QMessageBox::Yes);
                auto *dialog = qobject_cast<TFMeetMainData *>(w);
                if (!dialog)
                    return false;
                dialog->showEventsWindow();
                dialog->findChild<QComboBox *>(QStringLiteral("CBMeetType"))->setCurrentIndex(3);
                dialog->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
                return true;
            });
            QVERIFY(m_panel->editMeet(true));
        }
        QCOMPARE(windows, 1);
        // The loaded events agree with the database: 56 after the type change.
        QCOMPARE(m_dm->CDSetEvents().recordCount(),
                 selectInt(m_dm->connection(), QStringLiteral("select count(*) from EVENTS where MEETSID = 3")));
        QCOMPARE(m_dm->CDSetEvents().recordCount(), 56);

        // A meet saved onto another course than the panel shows has left the panel's list: the
        // dialog closes instead of opening the events window of another meet.
        m_panel->setCourseFilter(1);
        // Filter 1 lists the two POOL 0 meets; meet 1 is then moved to POOL 1.
        QCOMPARE(m_dm->TblMeets().recordCount(), 2);
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        ModalAnswerer toLongCourse([&](QWidget *w) {
            auto *dialog = qobject_cast<TFMeetMainData *>(w);
            if (!dialog)
                return false;
            auto *pool = dialog->findChild<QComboBox *>(QStringLiteral("CBPool"));
            pool->setCurrentIndex(pool->findData(1));
            // Asking for the events window saves the course change, yet the hook is not called
            // again, since the meet has left the list.
            dialog->showEventsWindow();
            return true;
        });
        QVERIFY(m_panel->editMeet(true));
        QCOMPARE(windows, 1);
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select POOL from MEETS where MEETSID = 1")), 1);
        QCOMPARE(m_dm->TblMeets().state(), db::DataSet::Browse);
        // The panel has moved off meet 1.
        QVERIFY(m_dm->currentMeetId() != 1);
    }

    void sessionsAndEvents()
    {
        openPanel();
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        QVERIFY(m_dm->LoadSessionsEvents().ok());
        // Meet 1 runs from today+10 to today+12, so first+5 lies outside it and first+1 inside.
        const QDate first = m_dm->TblMeets().asDateTime(QStringLiteral("MINDATE")).date();
        {
            TFSessionBrowse sessions(*m_dm);
            sessions.show();
            // A meet without sessions gets one at once.
            QCOMPARE(m_dm->CDSetSessions().recordCount(), 1);
            QCOMPARE(m_dm->CDSetSessions().asInteger(QStringLiteral("NUMB")), 1);
            QCOMPARE(sessions.dateField()->value().date(), first);
            // A day outside the meet is refused.
            sessions.dateField()->setText(core::FormatDate(false, first.addDays(5)));
            // storeFields returns false for the refused day.
            QVERIFY(!sessions.storeFields());
            // The refusal goes to the status line as C/219.
            QCOMPARE(m_error, core::GetText(u'C', 219));
            sessions.dateField()->setText(core::FormatDate(false, first.addDays(1)));
            sessions.nameField()->setText(QStringLiteral("Samstag"));
            // "9:30" is stored as a fraction of a day, 9.5/24, as checked after the window is
            // gone.
            sessions.timeField()->setText(QStringLiteral("9:30"));
            QVERIFY(sessions.storeFields());
            QVERIFY(sessions.addSession().ok());
            // The added session gets the next number, 2, and the date first+1.
            QCOMPARE(m_dm->CDSetSessions().asInteger(QStringLiteral("NUMB")), 2);
            QCOMPARE(m_dm->CDSetSessions().asDateTime(QStringLiteral("STARTDATE")).date(), first.addDays(1));
            sessions.button(QStringLiteral("BtnClose"))->click();
        }
        db::TOxaADOConnection &c = m_dm->connection();
        // Session 1 carries the name and session 2 none, shown through coalesce as empty.
        QCOMPARE(c.SelectList(QStringLiteral("select NUMB || ':' || coalesce(NAME, '') from SESSIONS where MEETSID = 1 order by NUMB")).value(),
                 QStringLiteral("1:Samstag,2:"));
        QCOMPARE(c.SelectValue(QStringLiteral("select STARTTIME from SESSIONS where MEETSID = 1 and NUMB = 1")).value().toDouble(),
                 9.5 / 24);

        // An event through the editor: it starts from the current one; OK writes the events.
        ModalAnswerer answer([](QWidget *w) {
            auto *editor = qobject_cast<TFEventEdit *>(w);
            if (!editor)
                return false;
            editor->numberField()->setValue(5);
            editor->sessionBox()->setCurrentIndex(editor->sessionBox()->findData(2));
            editor->styleBox()->setCurrentIndex(editor->styleBox()->findData(24));
            // setCurrentIndex does not send activated, so it is sent by hand; the editor then
            // reacts to the style as after a user's pick.
            emit editor->styleBox()->activated(editor->styleBox()->currentIndex());
            editor->ageCalcBox()->setCurrentIndex(1);
            editor->feeField()->setValue(20);
            editor->findChild<QPushButton *>(QStringLiteral("BtnOk"))->click();
            return true;
        });
        {
            TFEventEdit editor(*m_dm);
            // newEvent runs the editor modally and returns its result code.
            QCOMPARE(editor.newEvent(), int(QDialog::Accepted));
            QVERIFY(editor.windowTitle().endsWith(QStringLiteral(" - ") + core::GetText(u'G', 3)));
        }
        // MAXAGE 99 was not set in the editor; the rest are the values chosen above.
        QCOMPARE(c.SelectValue(QStringLiteral("select NUMB || '/' || SESSIONNUMB || '/' || STYLESID || '/' || AGECALCTYPE || '/' || MAXAGE "
                                              "from EVENTS where MEETSID = 1")).value().toString(),
                 QStringLiteral("5/2/24/1/99"));

        // Deleting session 2 takes its number from the event.
        {
            TFSessionBrowse sessions(*m_dm);
            // Session 2 is made current so deleteSession removes it.
            QVERIFY(m_dm->CDSetSessions().locate(QStringLiteral("NUMB"), 2));
            QVERIFY(sessions.deleteSession().ok());
            sessions.done(QDialog::Accepted);
        }
        // The changes reach the database only with ApplyAndCloseSessionsEvents; the event's
        // SESSIONNUMB is then 0.
        QVERIFY(m_dm->ApplyAndCloseSessionsEvents().ok());
        QCOMPARE(selectInt(c, QStringLiteral("select SESSIONNUMB from EVENTS where MEETSID = 1")), 0);
    }

    void eventsWindowRefreshesTheState()
    {
        openPanel();
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        int windows = 0;
        ModalAnswerer answer([&](QWidget *w) {
            auto *events = qobject_cast<TFEventBrowse *>(w);
            if (!events)
                return false;
            ++windows;
            // A copy of meet 3's structure, chosen without the meet choice.
            events->chooseMeet = [](int) { return 3; };
            // The meet choice was answered above with meet 3, so meet 3's structure is copied to
            // meet 1.
            events->copyStructure();
            events->button(QStringLiteral("BtnClose"))->click();
            return true;
        });
        QVERIFY(TFEventBrowse::showFor(*m_dm, m_main.get()));
        QCOMPARE(windows, 1);
        // Meet 3's one event was copied to meet 1.
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from EVENTS where MEETSID = 1")), 1);
        QCOMPARE(m_dm->TblMeets().asInteger(QStringLiteral("MEETSTATE")), 1);
        // The copy raises meet 1's state to 1, shown as "I" in its row.
        QCOMPARE(m_panel->cellText(0, 0), QStringLiteral("I"));

        // A team meet: the warning C/191 and no window.
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 2));
        // Any box is answered OK; showFor returns false and the recorded text is C/191.
        ModalAnswerer warn([](QWidget *w) { return pressButton(w, QMessageBox::Ok); });
        QVERIFY(!TFEventBrowse::showFor(*m_dm, m_main.get()));
        QCOMPARE(warn.texts(), QStringList{core::GetText(u'C', 191)});
    }

    void deleteFromThePanel()
    {
        openPanel();
        // Two result rows for meet 3 that differ in TOTALTIME, 6100 and 0; with meet 3's event,
        // the message counts one result, one entry and one event.
        QVERIFY(execOk(m_dm->connection(), QStringLiteral("insert into RESULTS (RESULTSID, MEETSID, EVENTNUMB, MEMBERSID, STYLESID, TOTALTIME) "
                                                          "values (1, 3, 1, 1, 3, 6100), (2, 3, 1, 2, 3, 0)")));
        QVERIFY(m_dm->TblMeets().locate(QStringLiteral("MEETSID"), 3));
        {
            // The question names what goes with the meet, and Enter keeps it.
            bool defaultNo = false;
            ModalAnswerer no([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                defaultNo = box && box->defaultButton() == box->button(QMessageBox::No);
                // Return presses the default button.
                QTest::keyClick(w, Qt::Key_Return);
                return true;
            });
            // The default No keeps the meet, and deleteMeet returns false.
            QVERIFY(!m_panel->deleteMeet());
            QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEETS")), 3);
            const QString text = no.texts().value(0);
            QVERIFY2(text.contains(QStringLiteral("Herbstmeeting")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Damit werden auch gelöscht:\n   Resultate: 1\n   Meldungen: 1\n   Wettkämpfe: 1")),
                     qPrintable(text));
            QVERIFY(defaultNo);
        }
        ModalAnswerer yes([](QWidget *w) { return pressButton(w, QMessageBox::Yes); });
        // Yes deletes the meet with its events and leaves the panel on one of the two remaining
        // meets.
        QVERIFY(m_panel->deleteMeet());
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from EVENTS")), 0);
        QCOMPARE(m_dm->TblMeets().recordCount(), 2);
        QVERIFY(m_panel->currentMeetId() > 0);
    }

    void meetChoiceAndList()
    {
        {
            // A meet of last year: the list still opens at the next one, and shows its year whole.
            db::TOxaADOConnection c;
            QVERIFY(c.OpenFile(m_path).ok());
            // Meet 4 lies 400 days back, before every other meet.
            const QDate past = QDate::currentDate().addDays(-400);
            QVERIFY(execOk(c, QStringLiteral("insert into MEETS (MEETSID, NAME, PLACE, MINDATE, MAXDATE, POOL) values "
                                             "(4, 'Altjahr', 'Aarau', :PD, :PD, 0)"),
                           {{QStringLiteral("PD"), day(past)}}));
        }
        // Short dates with a two-digit year; the list still shows four-digit years.
        core::ApplyDateFormats(QStringLiteral("d.m.yy"), QStringLiteral("d. mmmm yyyy"));
        openPanel();
        {
            TFMeetSelect select(*m_dm, 2);
            QCOMPARE(select.meetLabel()->toolTip(), QStringLiteral("Nachwuchs-Cup"));
            QVERIFY(select.meetLabel()->text().startsWith(QStringLiteral("Thun, ")));
            // 9 names no meet: accept refuses with C/73 and the dialog result stays Rejected.
            select.setMeetId(9);
            select.accept();
            QCOMPARE(m_error, core::GetText(u'C', 73));
            QCOMPARE(select.result(), int(QDialog::Rejected));
            // Replaces the meet list with a fixed pick of meet 3.
            select.pickFromList = [](int) { return std::optional<int>(3); };
            select.lookup();
            QCOMPARE(select.meetId(), 3);
        }
        TFMeetBrowse list(*m_dm, m_panel.get());
        QCOMPARE(m_dm->TblMeetsShow().asInteger(QStringLiteral("MEETSID")), 1);
        // The list opens on meet 1, the next one, in row 1 behind the past meet 4 in row 0.
        QCOMPARE(list.grid()->currentIndex().row(), 1);
        const QDate first = QDate::currentDate().addDays(10);
        // Column 1 of meet 1 ends with the year of its last day, today+12.
        QVERIFY2(list.grid()->model()->index(1, 1).data().toString().endsWith(QString::number(first.addDays(2).year())),
                 qPrintable(list.grid()->model()->index(1, 1).data().toString()));
        QCOMPARE(list.grid()->model()->index(0, 1).data().toString(),
                 core::FormatDateWith(QStringLiteral("d.m.yyyy"), QDate::currentDate().addDays(-400)));
        QCOMPARE(list.statusText(), core::GetText(u'C', 14) + core::GetText(u'C', 53, 1));
        // today+15 falls between meet 1's days and meet 2's first day, today+20, and lands on meet
        // 2.
        QVERIFY(list.locateDateText(core::FormatDate(false, QDate::currentDate().addDays(15))));
        QCOMPARE(m_dm->TblMeetsShow().asInteger(QStringLiteral("MEETSID")), 2);
        // Text that is no date finds nothing.
        QVERIFY(!list.locateDateText(QStringLiteral("kein Datum")));
        list.sortList();
        // sortList switches to number order, and the status text moves from its C/53 variant 1 to
        // variant 2.
        QVERIFY(list.numberOrder());
        QCOMPARE(list.statusText(), core::GetText(u'C', 14) + core::GetText(u'C', 53, 2));
        QVERIFY(list.button(QStringLiteral("BtnEdit"))->isEnabled());
    }

private:
    // Opens the data module on m_path with the given feature country, then the main window and the
    // panel; error messages sent to the status line go to m_error.
    void openPanel(const QString &featureCountry = QString())
    {
        m_dm = std::make_unique<db::TDmoClub>();
        m_dm->featureCountry = featureCountry;
        QVERIFY(meets::OpenDataModule(*m_dm, m_path).ok());
        m_main = std::make_unique<TFMain>();
        m_panel.reset(new TFMeet(*m_dm, m_main.get()));
        // The error line, as the main window's status line would show it.
        core::setStatusReceiver([this](const QString &text, core::StatusKind kind) {
            // Only error messages are kept; other kinds leave m_error as it was.
            if (kind == core::StatusKind::Error)
                m_error = text;
        });
    }

    QTemporaryDir m_dir;
    QString m_path;
    // Last error text sent to the status line; init clears it.
    QString m_error;
    std::unique_ptr<db::TDmoClub> m_dm;
    std::unique_ptr<TFMain> m_main;
    std::unique_ptr<TFMeet> m_panel;
};

QTEST_MAIN(TstMeetWindows)
#include "tst_meetwindows.moc"
