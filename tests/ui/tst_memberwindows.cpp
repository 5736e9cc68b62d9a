// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/statusline.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/clubs/tfgroupbrowse.h"
#include "ui/clubs/tfgroupedit.h"
#include "ui/clubs/choiceselectframe.h"
#include "ui/members/tffilteredit.h"
#include "ui/members/tfrfilterselect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using namespace zirmel::ui;
using test::ModalAnswerer;
using test::pressButton;

// The filter editor with its choice frame, the group list and the club choice frame on a small
// club database.
class TstMemberWindows : public QObject
{
    Q_OBJECT
private slots:
    // The German texts are loaded once for all tests, since every expected message is German.
    void initTestCase();
    // Each test gets a new database file, a data module opened on it, and a status receiver that
    // collects errors.
    void init();
    // The previous status receiver is put back before the data module is destroyed.
    void cleanup();
    void filterEditorEditsTheChosenFilter();
    void filterEditorReferences();
    void lastFilterIsNotDeleted();
    void filterChoiceFrame();
    void newGroupTakesTheCurrentPlace();
    void groupDialogRenamesAndChecks();
    void feeWhateverTheLocale_data();
    void feeWhateverTheLocale();
    void clubChoiceFrame();

private:
    // Reads one integer; -2 marks a failed query, so it cannot pass for a real count.
    int selectInt(const QString &sql)
    {
        auto v = m_dm->connection().SelectValue(sql, QString(), -1);
        return v ? v->toInt() : -2;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
    // Texts of Error-kind status messages only, cleared in init, so tests can count the errors
    // they cause.
    QStringList m_errors;
    // The receiver that was active before init, returned by setStatusReceiver and restored in
    // cleanup.
    core::StatusReceiver m_previous;
};

void TstMemberWindows::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
}

void TstMemberWindows::init()
{
    const QString path = m_dir.filePath(QStringLiteral("w.db"));
    // The folder lives across tests, so the old file is removed before a new one is created.
    QFile::remove(path);
    QVERIFY(db::CreateClubDatabase(path));
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(path));
    db::TOxaADOConnection &c = m_dm->connection();
    QVERIFY(c.ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern'), (2, 'AAR', 'Aare')")));
    // The counts match member 1's 'A1, B2': A1 and B2 one each, C3 none.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, MEMBERCOUNT) values ('A1', 'Anfänger', 1, 1), "
                                     "('B2', 'Fortgeschrittene', 2, 1), ('C3', 'Masters', 3, 0)")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, ACTIVE, GROUPS) values "
                                     "(1, 'Meier', 'Anna', 1, 'A1, B2')")));
    // The rows were written through the connection, so the open tables are refreshed to see them.
    for (db::TOxaADOTable *t : {&m_dm->TblClubs(), &m_dm->TblGroups(), &m_dm->TblMembersShow()})
        t->RefreshKeep();
    m_errors.clear();
    m_previous = core::setStatusReceiver([this](const QString &text, core::StatusKind kind) {
        if (kind == core::StatusKind::Error)
            m_errors << text;
    });
}

void TstMemberWindows::cleanup()
{
    core::setStatusReceiver(std::move(m_previous));
    m_dm.reset();
}

void TstMemberWindows::filterEditorEditsTheChosenFilter()
{
    // An empty reference starts the editor on its first page.
    TFFilterEdit editor(*m_dm);
    editor.start(QString());
    // The system row stays hidden; the "All" filter of a new database is shown.
    QCOMPARE(m_dm->TblFilters().recordCount(), 1);
    QCOMPARE(m_dm->TblFilters().asString(QStringLiteral("NAME")), QStringLiteral("All"));
    QCOMPARE(editor.pages()->currentIndex(), 0);
    // The new filter becomes current. Its description starts from the fresh values, active persons
    // only.
    editor.newFilter();
    const int id = editor.currentFilterId();
    QVERIFY(id > 2);
    QCOMPARE(m_dm->TblFilters().recordCount(), 2);
    QCOMPARE(editor.description().trimmed(), QStringLiteral("- nur aktive Personen"));
    // Field changes write straight to the FILTERS row: SEX index 3 is in the table without any
    // save.
    qobject_cast<QComboBox *>(editor.field(QStringLiteral("SEX")))->setCurrentIndex(3);
    QCOMPARE(selectInt(QStringLiteral("select SEX from FILTERS where FILTERSID = %1").arg(id)), 3);
    QVERIFY(editor.description().contains(QStringLiteral("nur Damen")));
    // The dependent fields follow their switches.
    QVERIFY(!editor.field(QStringLiteral("GROUPSNEWPAGE"))->isEnabled());
    qobject_cast<QCheckBox *>(editor.field(QStringLiteral("GROUPSSPLIT")))->setChecked(true);
    QVERIFY(editor.field(QStringLiteral("GROUPSNEWPAGE"))->isEnabled());
    QVERIFY(editor.field(QStringLiteral("GROUPSHTMLLINKS"))->isEnabled());
    qobject_cast<QCheckBox *>(editor.field(QStringLiteral("GROUPSNEWPAGE")))->setChecked(true);
    QVERIFY(!editor.field(QStringLiteral("GROUPSHTMLLINKS"))->isEnabled());
    QVERIFY(!editor.field(QStringLiteral("FREEVALUE2"))->isEnabled());
    qobject_cast<QComboBox *>(editor.field(QStringLiteral("FREEOPERATOR2")))->setCurrentIndex(1);
    QVERIFY(editor.field(QStringLiteral("FREEVALUE2"))->isEnabled());
    // A name range typed on page 2, negated.
    auto *nameMin = qobject_cast<QLineEdit *>(editor.field(QStringLiteral("NAMEMIN")));
    nameMin->setText(QStringLiteral("m"));
    // setText does not emit editingFinished, and the editor takes the typed value on that signal,
    // so it is emitted by hand.
    emit nameMin->editingFinished();
    qobject_cast<QCheckBox *>(editor.field(QStringLiteral("NOTNAME")))->setChecked(true);
    // The negated name range is marked with "*** " in the description.
    QVERIFY(editor.description().contains(QStringLiteral("*** ")));
    // Resetting after a yes brings the fresh values back.
    ModalAnswerer yes([](QWidget *w) { return pressButton(w, QMessageBox::Yes); });
    // Reset asks first. After the yes, SEX and GROUPSSPLIT are back at 0 in the table.
    editor.resetFilter();
    QCOMPARE(selectInt(QStringLiteral("select SEX from FILTERS where FILTERSID = %1").arg(id)), 0);
    QCOMPARE(selectInt(QStringLiteral("select GROUPSSPLIT from FILTERS where FILTERSID = %1").arg(id)), 0);
    editor.reject();
    // Closed, the table shows every row again.
    QCOMPARE(m_dm->TblFilters().recordCount(), 3);
}

void TstMemberWindows::filterEditorReferences()
{
    TFFilterEdit editor(*m_dm);
    const int all = m_dm->TblFilters().lookup(QStringLiteral("NAME"), {QStringLiteral("All")}, QStringLiteral("FILTERSID")).toInt();
    // References read kind@filter id@order@ids. Kind 2 opens on page 2 and comes back unchanged on
    // accept.
    editor.start(QStringLiteral("2@%1@0@").arg(all));
    QCOMPARE(editor.pages()->currentIndex(), 2);
    editor.accept();
    QCOMPARE(editor.resultReference(), QStringLiteral("2@%1@0@").arg(all));
    // The member page gives kind -1 with its order and ids.
    TFFilterEdit second(*m_dm);
    // Kind -1 with an empty filter id opens the member page (5) with order index 2 and ids "1".
    // The sort code box is off there.
    second.start(QStringLiteral("-1@@2@1"));
    QCOMPARE(second.pages()->currentIndex(), 5);
    QCOMPARE(second.memberIds()->text(), QStringLiteral("1"));
    QCOMPARE(second.memberOrder()->currentIndex(), 2);
    QVERIFY(!second.findChild<QComboBox *>(QStringLiteral("CBSortCode"))->isEnabled());
    second.memberIds()->setText(QStringLiteral("1, 5"));
    second.accept();
    // On accept the empty filter id is filled with All's id and the edited ids are kept:
    // "-1@<All>@2@1, 5".
    QCOMPARE(second.resultReference(), QStringLiteral("-1@%1@2@1, 5").arg(all));
    // "Alle Mitglieder" gives an empty reference, Cancel the old one.
    TFFilterEdit third(*m_dm);
    third.start(QStringLiteral("1@%1@0@").arg(all));
    third.allMembers();
    QCOMPARE(third.resultReference(), QString());
    TFFilterEdit fourth(*m_dm);
    fourth.start(QStringLiteral("1@%1@0@").arg(all));
    // Cancel gives back the reference the editor started with.
    fourth.reject();
    QCOMPARE(fourth.resultReference(), QStringLiteral("1@%1@0@").arg(all));
}

void TstMemberWindows::lastFilterIsNotDeleted()
{
    TFFilterEdit editor(*m_dm);
    editor.start(QString());
    // With only All visible the delete is refused. Exactly one error is reported and the row
    // stays.
    QVERIFY(!editor.deleteFilter());
    QCOMPARE(m_errors.size(), 1);
    QCOMPARE(m_errors.first(), QStringLiteral("Die letzte Variante kann nicht gelöscht werden."));
    QCOMPARE(m_dm->TblFilters().recordCount(), 1);
    // A second filter makes deletion possible; after the yes the count is back at 1.
    editor.newFilter();
    ModalAnswerer yes([](QWidget *w) { return pressButton(w, QMessageBox::Yes); });
    QVERIFY(editor.deleteFilter());
    QCOMPARE(m_dm->TblFilters().recordCount(), 1);
    editor.reject();
}

void TstMemberWindows::filterChoiceFrame()
{
    TFrFilterSelect frame(*m_dm, true);
    int changes = 0;
    connect(&frame, &TFrFilterSelect::changed, this, [&] { ++changes; });
    // With no reference the frame shows all members. usePanel switches to reference "-2", the
    // panel's member list.
    QCOMPARE(frame.shortText(), QStringLiteral("Alle Mitglieder"));
    frame.usePanel();
    QCOMPARE(frame.reference(), QStringLiteral("-2"));
    QCOMPARE(frame.shortText(), QStringLiteral("Mitglieder aus der Mitgliederliste"));
    ModalAnswerer answer([](QWidget *w) {
        auto *editor = qobject_cast<TFFilterEdit *>(w);
        if (!editor)
            return false;
        // Page 1 of the editor yields a kind 1 reference, shown with the filter's name.
        editor->pages()->setCurrentIndex(1);
        editor->accept();
        return true;
    });
    frame.choose();
    QVERIFY(frame.reference().startsWith(QStringLiteral("1@")));
    QCOMPARE(frame.shortText(), QStringLiteral("Variante: All"));
    QVERIFY(!frame.newPagePerGroup());
    frame.useAll();
    QCOMPARE(frame.reference(), QString());
    // usePanel, choose and useAll each emitted changed once: 3.
    QCOMPARE(changes, 3);
    QCOMPARE(frame.collectAge(), 99);
}

void TstMemberWindows::newGroupTakesTheCurrentPlace()
{
    TFGroupBrowse browse(*m_dm);
    db::TOxaADOTable &groups = m_dm->TblGroups();
    // B2 is current, and a new group is placed at the current group's place, before it.
    QVERIFY(groups.locate(QStringLiteral("GROUPSID"), QStringLiteral("B2")));
    {
        ModalAnswerer answer([](QWidget *w) {
            auto *dialog = qobject_cast<TFGroupEdit *>(w);
            if (!dialog)
                return false;
            dialog->codeEdit()->setText(QStringLiteral("N1"));
            dialog->nameEdit()->setText(QStringLiteral("Neu"));
            dialog->accept();
            return true;
        });
        browse.newGroup();
    }
    auto order = m_dm->connection().SelectList(QStringLiteral("select GROUPSID from GROUPS order by SORTCODE"));
    // N1 lands between A1 and B2 in SORTCODE order.
    QCOMPARE(*order, QStringLiteral("A1,N1,B2,C3"));
    // At the last group a yes puts the new one after it.
    QVERIFY(groups.locate(QStringLiteral("GROUPSID"), QStringLiteral("C3")));
    // At the last group the answerer says yes to the question and fills in Z9, which then comes
    // after C3.
    ModalAnswerer last([](QWidget *w) {
        if (auto *dialog = qobject_cast<TFGroupEdit *>(w)) {
            dialog->codeEdit()->setText(QStringLiteral("Z9"));
            dialog->accept();
            return true;
        }
        return pressButton(w, QMessageBox::Yes);
    });
    browse.newGroup();
    order = m_dm->connection().SelectList(QStringLiteral("select GROUPSID from GROUPS order by SORTCODE"));
    QCOMPARE(*order, QStringLiteral("A1,N1,B2,C3,Z9"));
}

void TstMemberWindows::groupDialogRenamesAndChecks()
{
    db::TOxaADOTable &groups = m_dm->TblGroups();
    QVERIFY(groups.locate(QStringLiteral("GROUPSID"), QStringLiteral("A1")));
    // The dialog works on the group table's current row, which is put into edit before the dialog
    // is made.
    groups.edit();
    TFGroupEdit dialog(*m_dm, false, 0);
    QCOMPARE(dialog.countLabel()->text(), QStringLiteral("Diese Gruppe hat 1 Mitglied."));
    // "a-1" is not a valid code, while "ÄB1" with an umlaut is. Leader 77 is no member's number.
    dialog.codeEdit()->setText(QStringLiteral("a-1"));
    QVERIFY(!dialog.save());
    QCOMPARE(m_errors, QStringList{QStringLiteral("Code: Ungültige oder fehlende Eingabe.")});
    dialog.codeEdit()->setText(QStringLiteral("ÄB1"));
    dialog.leaderEdit()->setValue(77);
    QVERIFY(!dialog.save());
    QCOMPARE(m_errors.size(), 2);
    QCOMPARE(m_errors.last(), QStringLiteral("Leiter: Unbekannte Mitgliedsnummer."));
    dialog.leaderEdit()->setValue(1);
    QVERIFY(dialog.save());
    // Renaming A1 also rewrites the code inside member 1's GROUPS: 'A1, B2' becomes 'ÄB1, B2'.
    auto groupsOfMember = m_dm->connection().SelectValue(QStringLiteral("select GROUPS from MEMBERS where MEMBERSID = 1"));
    QCOMPARE(groupsOfMember->toString(), QStringLiteral("ÄB1, B2"));
    QCOMPARE(selectInt(QStringLiteral("select COACHID from GROUPS where GROUPSID = 'ÄB1'")), 1);
}

void TstMemberWindows::feeWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The locale the windows are made in: C where LANG=C, the program language's otherwise.
    QTest::newRow("C, comma") << "C" << "120,50" << "120.50";
    QTest::newRow("C, point") << "C" << "120.50" << "120.50";
    QTest::newRow("German, comma") << "de_DE" << "120,50" << "120,50";
    QTest::newRow("German, point") << "de_DE" << "120.50" << "120,50";
    QTest::newRow("English, point") << "en_US" << "120.50" << "120.50";
    QTest::newRow("English, comma") << "en_US" << "120,5" << "120.50";
}

void TstMemberWindows::feeWhateverTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The default locale is kept and restored by the scope guard, even when a check ends the test
    // early.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    db::TOxaADOTable &groups = m_dm->TblGroups();
    QVERIFY(groups.locate(QStringLiteral("GROUPSID"), QStringLiteral("C3")));
    groups.edit();
    TFGroupEdit dialog(*m_dm, false, 0);
    auto *fee = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("EMemberFee"));
    QVERIFY(fee);
    // The spin box's own line edit is selected so that the typed text replaces the current value
    // instead of adding to it.
    auto *text = fee->findChild<QLineEdit *>();
    text->selectAll();
    QTest::keyClicks(text, typed);
    QCOMPARE(fee->value(), 120.5);
    QVERIFY(dialog.save());
    auto stored = m_dm->connection().SelectValue(QStringLiteral("select MEMBERFEE from GROUPS where GROUPSID = 'C3'"));
    QVERIFY(stored.ok());
    QCOMPARE(stored->toDouble(), 120.5);
    // Setting 0 and then 120.5 makes the spin box redraw its text in the current locale's format,
    // with two decimals.
    fee->setValue(0);
    fee->setValue(120.5);
    QCOMPARE(text->text(), shown);
}

void TstMemberWindows::clubChoiceFrame()
{
    ClubSelectFrame frame(*m_dm);
    // With nothing chosen, the label reads all clubs.
    QCOMPARE(frame.labelText(), QStringLiteral("Alle Vereine"));
    ModalAnswerer answer([](QWidget *w) {
        auto *list = qobject_cast<TOxaFBrowseDataSet *>(w);
        if (!list)
            return false;
        // By code: AAR, SCB. Both in, then take over.
        list->dataSet()->first();
        // In code order the list starts at AAR (2), so the ids come back as "2, 1". The tooltip
        // names the chosen clubs in the same order.
        list->toggleCurrent();
        list->toggleCurrent();
        list->takeOver();
        return true;
    });
    int changes = 0;
    connect(&frame, &ChoiceSelectFrame::changed, this, [&] { ++changes; });
    frame.choose();
    // One choice emits changed once.
    QCOMPARE(changes, 1);
    QCOMPARE(frame.ids(), QStringLiteral("2, 1"));
    QCOMPARE(frame.labelText(), QStringLiteral("2 Vereine"));
    QCOMPARE(frame.toolTip(), QStringLiteral("Aare\nSC Bern"));
}

QTEST_MAIN(TstMemberWindows)
#include "tst_memberwindows.moc"
