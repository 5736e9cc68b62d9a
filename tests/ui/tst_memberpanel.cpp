// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/configsettings.h"
#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/clubs/tfclubbrowse.h"
#include "ui/clubs/tfclubedit.h"
#include "ui/clubs/choiceselectframe.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"
#include "ui/core/statuslinedisplay.h"
#include "ui/members/memberwindows.h"
#include "ui/members/tfmember.h"
#include "ui/members/tfmemberedit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace zirmel;
using namespace zirmel::ui;
using test::ModalAnswerer;
using test::pressButton;

// The member panel in the main window of a started program, driven as a user would.
class TstMemberPanel : public QObject
{
    Q_OBJECT
private slots:
    // Rebuilds everything each test uses: an emptied data folder, a settings file, a seeded club
    // database and a running program shell whose main window holds the member panel.
    void init();
    // Dropping the shell ends the running program, so the next test's init starts another one on
    // fresh files.
    void cleanup();
    void lettersAndChoices();
    void groupsAndClubs();
    void orders();
    void quickSearch();
    void newMemberWithValidationError();
    void editedMemberMirrorsInList();
    void stateFromTheList();
    void deleteAsksFirst();
    void deleteNamesResults();
    void clubDeletion();
    void commandStatesFollowTheList();
    void clubDialogChecks();
    void editWhileAnotherProgramReorganises();

private:
    // The panel is reached through the class-wide TFMember::instance(); init checks that it is the
    // same object the main window holds.
    TFMember *panel() const { return TFMember::instance(); }
    // Listed member ids joined by ';' in list order, for example "1;2;4"; an empty list gives an
    // empty string, as the meet option check relies on.
    QString ids() const { return panel()->memberIds(); }
    // Reads a single integer through the shell's own connection; -2 marks a failed query, so a
    // failure cannot pass for a count of 0 or 1.
    int selectInt(const QString &sql) const;
    // The main window's status line, trimmed, where the club dialog reports its checks.
    QString errorLine() const { return m_shell->mainWindow()->statusLine()->currentText().trimmed(); }

    // One temporary folder serves every test of this object; init empties and refills it each
    // time.
    QTemporaryDir m_dir;
    std::unique_ptr<ApplicationShell> m_shell;
};

void TstMemberPanel::init()
{
    // Removing the folder clears the previous test's database and settings; mkpath recreates it,
    // since removeRecursively also removes the folder itself.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    // ChkConfDelMember=1 turns the delete question on, which deleteAsksFirst needs. Free2 gives
    // the second free field the caption that stateFromTheList expects to see shown.
    test::writeFile(m_dir.filePath(QStringLiteral("zirmel.INI")), "[Config]\nlbxLanguage=1\nChkConfDelMember=1\n[Mitglieder]\nFree2=Schlüssel\n");
    const QString path = m_dir.filePath(QStringLiteral("zirmel.db"));
    // This connection only builds and seeds the file. It is closed before the shell opens the same
    // file.
    db::TOxaADOConnection c;
    QVERIFY(db::CreateClubDatabase(c, path));
    // Club codes are chosen so that ordering by code puts Aare (2) before SC Bern (1).
    QVERIFY(c.ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern'), (2, 'AAR', 'Aare')")));
    // MEMBERCOUNT matches the seeded members: A1 is held by member 1 only, and B2 by members 1 and
    // 2. The insert and delete tests check that these counts move.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, MEMBERCOUNT) values ('A1', 'Anfänger', 1, 1), "
                                     "('B2', 'Fortgeschrittene', 2, 2)")));
    // The birth date is stored as a DateValue day count and bound as :PB for three of the four
    // members.
    const double birth = core::DateValue::fromDate(QDate(1990, 5, 1)).days();
    // Members 1, 2 and 4 are active. Member 3 (Aebi) is the only inactive one and has no birth
    // date. Meier and Müller both start with M and Naber with N, which gives the letter buttons
    // something to split.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, ACTIVE, CLUBSID1, GROUPS, "
                                     "PLACE, ZIP, BIRTHDATE, BIRTHDAYINYEAR, EMAIL) values "
                                     "(1, 'Meier', 'Anna', 1, 1, 1, 'A1,B2', 'Bern', '3000', :PB, 122, 'anna@example.org'), "
                                     "(2, 'Müller', 'Jürg', 0, 1, 2, 'B2', 'Aarau', '5000', :PB, 122, ''), "
                                     "(3, 'Aebi', 'Zoë', 1, 0, 1, '', 'Thun', '3600', 0, 399, ''), "
                                     "(4, 'Naber', 'Max', 0, 1, 1, '', 'Biel', '2500', :PB, 122, '')"),
                      {{QStringLiteral("PB"), birth}}));
    // The id counters stand at the highest seeded ids, so the first new member gets id 5.
    QVERIFY(c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 4));
    QVERIFY(c.SetCounter(QStringLiteral("GEN_CLUBSID"), 2));
    // Closed so that only the shell's connection holds the file from here on.
    c.Close();
    StartOptions o;
    o.settingsFile = m_dir.filePath(QStringLiteral("zirmel.INI"));
    o.dataDir = m_dir.path();
    // The language files are looked up in the build's bin folder. The platform locale is German,
    // matching the German texts every comparison uses.
    o.languageDir = test::binaryDir() + QStringLiteral("/bin");
    o.platformLocale = QStringLiteral("de_DE");
    // No banner time, so start does not pause before the main window is usable.
    o.bannerMs = 0;
    m_shell = std::make_unique<ApplicationShell>(o);
    QCOMPARE(m_shell->start(), -1);
    // Every expected caption and message below is German, so the test stops here if those texts
    // did not load.
    QVERIFY(test::germanTextsLoaded());
    QVERIFY(panel());
    QCOMPARE(m_shell->mainWindow()->memberPanel(), panel());
}

void TstMemberPanel::cleanup()
{
    m_shell.reset();
}

int TstMemberPanel::selectInt(const QString &sql) const
{
    // The -1 passed as the third argument belongs to SelectValue's call; the -2 below covers the
    // case where the result reports an error.
    auto v = m_shell->dataModule().connection().SelectValue(sql, QString(), -1);
    return v ? v->toInt() : -2;
}

// The default list holds active members of both sexes in name order: Meier (1), Müller (2), Naber
// (4).
void TstMemberPanel::lettersAndChoices()
{
    // Active persons of both sexes, by name.
    QCOMPARE(ids(), QStringLiteral("1;2;4"));
    QCOMPARE(panel()->countLabel()->text(), QStringLiteral("3 Mitglieder"));
    // The M button keeps only last names starting with M: Meier and Müller.
    QTest::mouseClick(panel()->letterButton(u'M'), Qt::LeftButton);
    QCOMPARE(ids(), QStringLiteral("1;2"));
    QVERIFY(panel()->letterButton(u'M')->isChecked());
    // The letters work one at a time: choosing N unchecks M and leaves only Naber.
    QTest::mouseClick(panel()->letterButton(u'N'), Qt::LeftButton);
    QCOMPARE(ids(), QStringLiteral("4"));
    QVERIFY(!panel()->letterButton(u'M')->isChecked());
    // A second click releases the letter.
    QTest::mouseClick(panel()->letterButton(u'N'), Qt::LeftButton);
    QCOMPARE(ids(), QStringLiteral("1;2;4"));
    QVERIFY(panel()->letter().isNull());
    // Sex index 1 leaves Anna, the only active member with SEX 1.
    panel()->sexChoice()->setCurrentIndex(1);
    QCOMPARE(ids(), QStringLiteral("1"));
    // Active index 2 adds the inactive Zoë Aebi, and name order puts her before Meier: "3;1". The
    // sex choice still applies.
    panel()->activeChoice()->setCurrentIndex(2);
    QCOMPARE(ids(), QStringLiteral("3;1"));
    // Active index 1 keeps only the inactive, so Aebi alone remains.
    panel()->activeChoice()->setCurrentIndex(1);
    QCOMPARE(ids(), QStringLiteral("3"));
    // Reset restores the default list and sets the sex choice back to index 2, both sexes.
    panel()->ResetFilter();
    QCOMPARE(ids(), QStringLiteral("1;2;4"));
    QCOMPARE(panel()->sexChoice()->currentIndex(), 2);
    // Without a current meet the meet option lists nobody.
    panel()->onlyMeetOption()->setChecked(true);
    QCOMPARE(ids(), QString());
}

// The group field uppercases what is typed, and the list only follows it once Return is pressed.
void TstMemberPanel::groupsAndClubs()
{
    QTest::keyClicks(panel()->groupFilter(), QStringLiteral("b2"));
    QCOMPARE(panel()->groupFilter()->text(), QStringLiteral("B2"));
    QCOMPARE(ids(), QStringLiteral("1;2;4"));       // typing alone does not refresh
    QTest::keyClick(panel()->groupFilter(), Qt::Key_Return);
    // Members whose GROUPS contain B2 are 1 ('A1,B2') and 2 ('B2').
    QCOMPARE(ids(), QStringLiteral("1;2"));
    // setIds only stores the choice. Emitting changed stands in for the choice dialog's signal
    // that makes the panel refilter, so only Müller of Aare remains.
    panel()->clubFilter()->setIds(QStringLiteral("2"));
    emit panel()->clubFilter()->changed();
    QCOMPARE(ids(), QStringLiteral("2"));
    QCOMPARE(panel()->clubFilter()->labelText(), QStringLiteral("nur Aare"));
    // The filter inputs are kept in the settings.
    panel()->SaveSettings();
    panel()->ResetFilter();
    QCOMPARE(ids(), QStringLiteral("1;2;4"));
    panel()->LoadSettings();
    QCOMPARE(panel()->groupFilter()->text(), QStringLiteral("B2"));
    QCOMPARE(ids(), QStringLiteral("2"));
}

void TstMemberPanel::orders()
{
    // Header clicks pick the order: section 0 is NUMBER, 1 is NAME, 2 is PLACE and 4 sorts by club
    // code.
    QHeaderView *header = panel()->grid()->horizontalHeader();
    // sectionClicked is the header's signal; emitting it directly reaches the panel's slot without
    // mouse geometry.
    header->sectionClicked(0);
    QCOMPARE(panel()->order(), QStringLiteral("NUMBER"));
    QCOMPARE(ids(), QStringLiteral("1;2;4"));
    // After a new order the first row becomes current.
    QCOMPARE(panel()->currentMemberId(), 1);
    header->sectionClicked(2);
    QCOMPARE(panel()->order(), QStringLiteral("PLACE"));
    // In place order Aarau (2) comes before Bern (1) and Biel (4).
    QCOMPARE(ids(), QStringLiteral("2;1;4"));
    header->sectionClicked(4);
    QCOMPARE(ids().section(u';', 0, 0), QStringLiteral("2"));     // AAR first
    header->sectionClicked(1);
    QCOMPARE(panel()->order(), QStringLiteral("NAME"));
    // The grid's cursor follows the list.
    panel()->Next();
    QCOMPARE(panel()->grid()->currentIndex().row(), 1);
    // Two more Next calls try to go past row 2; the cursor stays on Naber (4), and Prior then
    // lands on Müller (2).
    panel()->Next();
    panel()->Next();
    QCOMPARE(panel()->currentMemberId(), 4);       // the last row stays
    panel()->Prior();
    QCOMPARE(panel()->currentMemberId(), 2);
}

void TstMemberPanel::quickSearch()
{
    QString prompt;
    QString start;
    // The lambda returns false for anything but an input dialog. For the dialog it records the
    // prompt and the prefilled text, then searches for "na".
    ModalAnswerer answer([&](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        if (!box)
            return false;
        prompt = box->labelText();
        start = box->textValue();
        box->setTextValue(QStringLiteral("na"));
        box->accept();
        return true;
    });
    // Without focus the key press would not reach the grid and no search would open.
    panel()->grid()->setFocus();
    // Typing N opens the search with "n" already filled in. Searching "na" then jumps to Naber, id
    // 4.
    QTest::keyClick(panel()->grid(), Qt::Key_N);
    QCOMPARE(start, QStringLiteral("n"));
    QCOMPARE(prompt, QStringLiteral("Suchen nach Name, Vorname:"));
    QCOMPARE(panel()->currentMemberId(), 4);
}

void TstMemberPanel::newMemberWithValidationError()
{
    // The checks report on the dialog's own error line, after the field's caption, and the
    // field gets the focus; the main window's line, under the dialog, stays as it was.
    QStringList errors;
    // Counts how often the edit dialog came up. Every attempt below happens in one showing, so it
    // must end at 1.
    int round = 0;
    bool birthDateFocused = false;
    ModalAnswerer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<TFMemberEdit *>(w);
        if (!dialog)
            return false;
        // Reads the dialog's own error line, as opposed to errorLine(), which reads the main
        // window's.
        auto line = [dialog] { return dialog->errorLine()->text().trimmed(); };
        qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("LASTNAME")))->setText(QStringLiteral("Zwahlen"));
        qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("FIRSTNAME")))->setText(QStringLiteral("Eva"));
        auto *groups = qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("GROUPS")));
        // "A1, XX" names an unknown code at position 2, which gives the first expected message.
        groups->setText(QStringLiteral("A1, XX"));
        dialog->accept();
        // Three entries are recorded: the dialog's error text, the main window's line (expected to
        // stay empty) and whether the dialog is still open.
        errors << line() << errorLine();
        ++round;
        errors << (dialog->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
        auto *birthDate = qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("BIRTHDATE")));
        // 31 February is no date. The groups are corrected so that the birth date is the next
        // check to fail.
        birthDate->setText(QStringLiteral("31.02.2001"));
        groups->setText(QStringLiteral("A1"));
        dialog->accept();
        errors << line();
        // A failed check must leave the focus on the field it names, with the dialog's error line
        // shown.
        birthDateFocused = birthDate->hasFocus() && dialog->errorLine()->isVisible();
        // 29.02.2000 is a leap day and is valid, so this accept saves and closes the dialog.
        birthDate->setText(QStringLiteral("29.02.2000"));
        dialog->accept();
        return true;
    });
    // Triggering the insert action shows the dialog modally; the answerer above fills it in while
    // it is open.
    m_shell->mainWindow()->action(QStringLiteral("ActMemberInsert"))->trigger();
    QCOMPARE(round, 1);
    // An unknown group keeps the dialog open.
    QCOMPARE(errors, (QStringList{QStringLiteral("Gruppen: Unbekannter Gruppencode an Stelle 2."), QString(), QStringLiteral("open"),
                                  QStringLiteral("Geburtsdatum: Ungültige oder fehlende Eingabe.")}));
    QVERIFY(birthDateFocused);
    // The new member takes id 5 from the counter that init set to 4, and it becomes current.
    QCOMPARE(panel()->currentMemberId(), 5);
    QCOMPARE(ids(), QStringLiteral("1;2;4;5"));
    // 60 is 31 days of January plus 29 of February. The seed rows likewise carry 122 for 1 May:
    // 31+29+31+30+1.
    QCOMPARE(selectInt(QStringLiteral("select BIRTHDAYINYEAR from MEMBERS where MEMBERSID = 5")), 60);
    // The new member is in A1, so its count rises from 1 to 2.
    QCOMPARE(selectInt(QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), 2);
    QCOMPARE(panel()->countLabel()->text(), QStringLiteral("4 Mitglieder"));
}

void TstMemberPanel::editedMemberMirrorsInList()
{
    // Müller Jürg becomes the current row that the edit dialog opens on.
    QVERIFY(panel()->makeCurrent(2));
    ModalAnswerer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<TFMemberEdit *>(w);
        if (!dialog)
            return false;
        qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("FIRSTNAME")))->setText(QStringLiteral("Jörg"));
        qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("PLACE")))->setText(QStringLiteral("Olten"));
        dialog->accept();
        return true;
    });
    // Return on the grid opens the edit dialog for the current member.
    QTest::keyClick(panel()->grid(), Qt::Key_Return);
    QCOMPARE(panel()->currentMemberId(), 2);
    // The list's current row shows the saved names as "last first" and the new place, without the
    // list being reloaded.
    QCOMPARE(panel()->currentFullName(), QStringLiteral("Müller Jörg"));
    QCOMPARE(panel()->currentPlace(), QStringLiteral("Olten"));
    // The data module's member info reflects the edit as well.
    QCOMPARE(m_shell->dataModule().MemberInfo(2).firstName, QStringLiteral("Jörg"));
    // Cancel leaves everything as it was.
    ModalAnswerer cancel([&](QWidget *w) {
        auto *dialog = qobject_cast<TFMemberEdit *>(w);
        if (!dialog)
            return false;
        qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("FIRSTNAME")))->setText(QStringLiteral("X"));
        dialog->reject();
        return true;
    });
    panel()->EditMember();
    QCOMPARE(panel()->currentFullName(), QStringLiteral("Müller Jörg"));
}

void TstMemberPanel::stateFromTheList()
{
    // A German address: the Kanton/Staat list holds the German states; picking one from the
    // open list, by mouse or by keyboard, puts its code into the field.
    QStringList picked;
    QStringList captions;
    QStringList freeShown;
    ModalAnswerer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<TFMemberEdit *>(w);
        if (!dialog)
            return false;
        // Nation DE makes the STATE list offer the German states.
        qobject_cast<QComboBox *>(dialog->field(QStringLiteral("ADDRESSNATION")))->setEditText(QStringLiteral("DE"));
        auto *state = qobject_cast<QComboBox *>(dialog->field(QStringLiteral("STATE")));
        // STATE gets the focus, and pending events run so the field is ready before its list is
        // opened.
        state->setFocus();
        QApplication::processEvents();
        // Clears the field, opens the list, selects the item whose data is NI, then confirms it by
        // a mouse click or by Return. Each call records what the field then holds.
        auto pick = [&](bool mouse) {
            state->setEditText(QString());
            state->showPopup();
            QAbstractItemView *view = state->view();
            const QModelIndex index = view->model()->index(state->findData(QStringLiteral("NI")), 0);
            view->setCurrentIndex(index);
            // scrollTo brings the row into the viewport so that visualRect gives a point the click
            // can hit.
            view->scrollTo(index);
            if (mouse)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            else
                QTest::keyClick(view, Qt::Key_Return);
            QApplication::processEvents();
            picked << state->currentText();
        };
        // The list item reads "NI - Niedersachsen", while a pick puts only the code NI into the
        // field, as the expected list shows.
        picked << state->itemText(state->findData(QStringLiteral("NI")));
        auto *caption = dialog->findChild<QLabel *>(QStringLiteral("LblSTATE"));
        captions << caption->text().remove(u'&');
        pick(true);
        pick(false);
        // A Swiss address names its regions Kanton.
        auto *postal = qobject_cast<QComboBox *>(dialog->field(QStringLiteral("ADDRESSNATION")));
        postal->setEditText(QStringLiteral("CH"));
        // Setting the text alone is not enough here. A focus-out event sent to the nation's line
        // edit makes the dialog react as when a user leaves the field, and the caption turns to
        // Kanton.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(postal->lineEdit(), &leave);
        captions << caption->text().remove(u'&');
        // Set back to DE before saving, and the stored STATE is then checked as NI.
        postal->setEditText(QStringLiteral("DE"));
        // Free fields: the named one is shown, the unnamed ones hidden with their captions.
        for (int i = 1; i <= 6; ++i) {
            QWidget *free = dialog->field(QStringLiteral("FREE%1").arg(i));
            auto *label = dialog->findChild<QLabel *>(QStringLiteral("LblFREE%1").arg(i));
            freeShown << QString::number(int(!free->isHidden())) + QString::number(int(label && !label->isHidden()));
        }
        captions << dialog->findChild<QLabel *>(QStringLiteral("LblFREE2"))->text().remove(u'&');
        dialog->accept();
        return true;
    });
    QVERIFY(panel()->makeCurrent(2));
    panel()->EditMember();
    QCOMPARE(picked, (QStringList{QStringLiteral("NI - Niedersachsen"), QStringLiteral("NI"), QStringLiteral("NI")}));
    QCOMPARE(captions, (QStringList{QStringLiteral("Bundesland:"), QStringLiteral("Kanton:"), QStringLiteral("Schlüssel:")}));
    QCOMPARE(freeShown, (QStringList{QStringLiteral("00"), QStringLiteral("11"), QStringLiteral("00"), QStringLiteral("00"),
                                     QStringLiteral("00"), QStringLiteral("00")}));
    auto state = m_shell->dataModule().connection().SelectValue(QStringLiteral("select STATE from MEMBERS where MEMBERSID = 2"));
    QVERIFY(state.ok());
    QCOMPARE(state->toString(), QStringLiteral("NI"));
}

void TstMemberPanel::deleteAsksFirst()
{
    QVERIFY(panel()->makeCurrent(2));
    bool yes = false;
    // The yes flag decides the button, so the same answerer first refuses and later confirms.
    ModalAnswerer answer([&](QWidget *w) { return pressButton(w, yes ? QMessageBox::Yes : QMessageBox::No); });
    m_shell->mainWindow()->action(QStringLiteral("ActMemberDelete"))->trigger();
    // QTRY waits until the question has been answered. It must name the current member.
    QTRY_COMPARE(answer.texts().size(), 1);
    QVERIFY2(answer.texts().first().contains(QStringLiteral("Müller Jürg")), qPrintable(answer.texts().first()));
    // After No, the list is unchanged.
    QCOMPARE(ids(), QStringLiteral("1;2;4"));
    yes = true;
    m_shell->mainWindow()->action(QStringLiteral("ActMemberDelete"))->trigger();
    QCOMPARE(ids(), QStringLiteral("1;4"));
    QCOMPARE(selectInt(QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 2")), 0);
    // Müller was the second holder of B2, so its count falls from 2 to 1.
    QCOMPARE(selectInt(QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'B2'")), 1);
}

void TstMemberPanel::deleteNamesResults()
{
    // Anna has swum: even with the question turned off she is not deleted without it, the
    // question names her results, and its default is No.
    core::programSettings().setBoolValue(QStringLiteral("ChkConfDelMember"), false);
    db::TOxaADOConnection &c = m_shell->dataModule().connection();
    // Two results for member 1 and one split belonging to result 1 give the counts 2 and 1 the
    // question must name.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEETSID, MEMBERSID, TOTALTIME) values (1, 1, 1, 6500), (2, 1, 1, 7000)")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (1, 50, 3100)")));
    QVERIFY(panel()->makeCurrent(1));
    bool defaultNo = false;
    ModalAnswerer answer([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        defaultNo = box && box->defaultButton() == box->button(QMessageBox::No);
        // Return presses the default button. The default is No, so the results must still be there
        // afterwards.
        QTest::keyClick(w, Qt::Key_Return);
        return true;
    });
    m_shell->mainWindow()->action(QStringLiteral("ActMemberDelete"))->trigger();
    QCOMPARE(answer.texts().size(), 1);
    QVERIFY2(answer.texts().first().contains(QStringLiteral("Damit werden auch gelöscht:\n   Resultate: 2\n   Zwischenzeiten: 1")),
             qPrintable(answer.texts().first()));
    QVERIFY(defaultNo);
    QCOMPARE(selectInt(QStringLiteral("select count(*) from RESULTS where MEMBERSID = 1")), 2);
    // Without results the setting decides: no question.
    QVERIFY(panel()->makeCurrent(4));
    m_shell->mainWindow()->action(QStringLiteral("ActMemberDelete"))->trigger();
    QCOMPARE(answer.texts().size(), 1);
    QCOMPARE(selectInt(QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 4")), 0);
}

void TstMemberPanel::clubDeletion()
{
    db::TDmoClub &dm = m_shell->dataModule();
    // Two relays of club 1 make its deletion impossible.
    QVERIFY(dm.connection().ExecSQL(QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID) values (1, 1, 1), (2, 1, 1)")));
    QStringList texts;
    QList<bool> defaultsNo;
    ModalAnswerer answer([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return false;
        texts << box->text();
        defaultsNo << (box->defaultButton() == box->button(QMessageBox::No));
        // Yes when the box offers it, otherwise Ok, which covers the refusal box.
        return pressButton(w, box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    });
    // deleteCurrent works on the current row of the data module's club table, so each case first
    // moves that table with locate.
    TFClubBrowse list(dm, m_shell->mainWindow());
    // Relays of the club: refused, with the counts in a box over the list.
    QVERIFY(dm.TblClubs().locate(QStringLiteral("CLUBSID"), 1));
    QVERIFY(!list.deleteCurrent());
    QCOMPARE(texts.value(0), QStringLiteral("Der Datensatz kann nicht gelöscht werden.\n\nStaffeln: 2"));
    QCOMPARE(selectInt(QStringLiteral("select count(*) from CLUBS where CLUBSID = 1")), 1);
    // Aare's member loses the club: named in the question, No by default; yes deletes.
    QVERIFY(dm.TblClubs().locate(QStringLiteral("CLUBSID"), 2));
    // Aare can go after the question. Member 2's CLUBSID1 then no longer points to club 2.
    QVERIFY(list.deleteCurrent());
    QVERIFY2(texts.value(1).endsWith(QStringLiteral("Den Verein verlieren:\n   Mitglieder: 1")), qPrintable(texts.value(1)));
    QCOMPARE(defaultsNo.value(1), true);
    QCOMPARE(selectInt(QStringLiteral("select count(*) from MEMBERS where CLUBSID1 = 2")), 0);
    QCOMPARE(selectInt(QStringLiteral("select count(*) from CLUBS where CLUBSID = 2")), 0);
}

void TstMemberPanel::commandStatesFollowTheList()
{
    TFMain *main = m_shell->mainWindow();
    QVERIFY(main->action(QStringLiteral("ActMemberEdit"))->isEnabled());
    // No last name starts with X, so the list is empty, there is no current member, and edit and
    // delete turn off while insert and search stay on.
    QTest::mouseClick(panel()->letterButton(u'X'), Qt::LeftButton);
    QCOMPARE(panel()->currentMemberId(), 0);
    QVERIFY(!main->action(QStringLiteral("ActMemberEdit"))->isEnabled());
    QVERIFY(!main->action(QStringLiteral("ActMemberDelete"))->isEnabled());
    QVERIFY(main->action(QStringLiteral("ActMemberInsert"))->isEnabled());
    QVERIFY(main->action(QStringLiteral("ActMemberSearch"))->isEnabled());
    // The composed command context sees the empty list too.
    QCOMPARE(commandContextParts().compose().currentMemberId, 0);
    // A second click releases X and the list comes back, with edit on again.
    QTest::mouseClick(panel()->letterButton(u'X'), Qt::LeftButton);
    QVERIFY(main->action(QStringLiteral("ActMemberEdit"))->isEnabled());
    // The contact lines follow the current person after a short rest.
    QVERIFY(panel()->makeCurrent(1));
    // The contact lines update only after a delay, so QTRY polls until the e-mail shows.
    QTRY_COMPARE(panel()->contactLine(QStringLiteral("EMAIL"))->text(), QStringLiteral("anna@example.org"));
}

void TstMemberPanel::clubDialogChecks()
{
    db::TDmoClub &dm = m_shell->dataModule();
    {
        // The first dialog is built with true. Each failed save leaves its message on the main
        // window's status line.
        TFClubEdit dialog(dm, true, m_shell->mainWindow());
        QVERIFY(dialog.started());
        QVERIFY(!dialog.save());
        QCOMPARE(errorLine(), QStringLiteral("Code: Ungültige oder fehlende Eingabe."));
        dialog.codeEdit()->setText(QStringLiteral("ZUG"));
        dialog.nationBox()->setEditText(QStringLiteral("XYZ"));
        QVERIFY(!dialog.save());
        QCOMPARE(errorLine(), QStringLiteral("Nation: Unbekannter Ländercode."));
        // A lowercase "sui" is accepted and stored as SUI, as the query after the block checks.
        dialog.nationBox()->setEditText(QStringLiteral("sui"));
        dialog.regionBox()->setEditText(QStringLiteral("BE"));
        QVERIFY2(dialog.save(), qPrintable(errorLine()));
    }
    QCOMPARE(selectInt(QStringLiteral("select count(*) from CLUBS where CODE = 'ZUG' and NATION = 'SUI'")), 1);
    {
        // A region the nation does not list needs a yes.
        ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::No); });
        TFClubEdit dialog(dm, false, m_shell->mainWindow());
        dialog.regionBox()->setEditText(QStringLiteral("QQ"));
        QVERIFY(!dialog.save());
        dialog.reject();
    }
    QCOMPARE(selectInt(QStringLiteral("select count(*) from CLUBS where LSC = 'QQ'")), 0);
}

// The desktop program open on the file while the command line reorganises (and compacts) it:
// each saved edit is in the file afterwards, or the user was told that it was not saved.
void TstMemberPanel::editWhileAnotherProgramReorganises()
{
    // Enough rows that compacting takes a while.
    QVERIFY(m_shell->dataModule().connection().ExecSQL(QStringLiteral(
        "insert into RESULTS (RESULTSID, MEETSID, MEMBERSID, STYLESID, TOTALTIME) "
        "with recursive N(I) as (select 1 union all select I + 1 from N where I < 60000) "
        "select I, 1, 1 + I % 4, 1 + I % 20, 300000 + I from N")));
    // The file name the CLI is pointed at, the same file the shell has open.
    const QString path = m_shell->dataModule().fileName();
    // Six runs with waits of 0, 60, 120, 180, 240 and 300 ms let the edit meet the reorganisation
    // at different stages.
    for (int run = 0; run < 6; ++run) {
        const QString name = QStringLiteral("Edit%1").arg(run);
        QProcess reorg;
        // The command-line program reorganises the same file while this process keeps it open.
        reorg.start(test::binaryDir() + QStringLiteral("/bin/zirmel-cli"), {QStringLiteral("--db"), path, QStringLiteral("reorg")});
        QVERIFY(reorg.waitForStarted());
        QTest::qWait(run * 60);
        QVERIFY(panel()->makeCurrent(2));
        QString refusal;
        // The answerer fills in the run's name and accepts. A dialog still visible afterwards
        // means the save was refused, so the main window's line is kept and the dialog is
        // cancelled. Any other box gets Ok.
        ModalAnswerer answer([&](QWidget *w) {
            if (auto *dialog = qobject_cast<TFMemberEdit *>(w)) {
                qobject_cast<QLineEdit *>(dialog->field(QStringLiteral("FIRSTNAME")))->setText(name);
                dialog->accept();
                if (dialog->isVisible()) {
                    refusal = errorLine();
                    dialog->reject();
                }
                return true;
            }
            return pressButton(w, QMessageBox::Ok);
        });
        panel()->EditMember();
        // The dialog's event loop may have seen the end of the process already.
        QVERIFY(reorg.state() == QProcess::NotRunning || reorg.waitForFinished(120000));
        QCOMPARE(reorg.exitStatus(), QProcess::NormalExit);
        // A separate connection opened after the CLI ends reads what the file actually holds,
        // independent of the shell's connection.
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(path));
        auto value = c.SelectValue(QStringLiteral("select FIRSTNAME from MEMBERS where MEMBERSID = 2"));
        if (!value)
            QFAIL(qPrintable(value.error().message));
        const QString stored = value->toString();
        // No refusal means the name must be stored. A refusal means it must not be, and the
        // refusal text is printed on failure.
        if (refusal.isEmpty())
            QCOMPARE(stored, name);
        else
            QVERIFY2(stored != name, qPrintable(refusal));
    }
}

QTEST_MAIN(TstMemberPanel)
#include "tst_memberpanel.moc"
