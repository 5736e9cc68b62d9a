// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/styleseditor.h"

#include "core/language.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "support/testsupport.h"
#include "swim/style.h"
#include "swim/swimcodes.h"
#include "ui/core/tfmain.h"
#include "ui/swim/swimwindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zirmel;
using zirmel::ui::StylesEditor;

namespace {

// Reads one number from a query; when the query yields no value it returns -1, so a missing row
// never compares equal to a count or id.
int count(db::TOxaADOConnection &c, const QString &sql)
{
    auto v = c.SelectValue(sql);
    return v ? v->toInt() : -1;
}

} // namespace

class TstStylesEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnEmptyTable();
    void systemStylesStayFixed();
    void userStyles();
    void renumberingCarriesIntoResults();
    void styleInUseIsNotDeleted();
    void standardStylesKeepStylesInUse();
    void nameFieldFollowsTheStroke();
    void translated();
    void registersWithMainWindow();

private:
    // Each test function gets a new temporary directory and club database, because QtTest calls
    // init and cleanup around every one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The data module under test, opened on m_path.
    std::unique_ptr<db::TDmoClub> m_dm;
    QString m_path;
};

// Each test starts from a freshly created club database, opened in a new data module.
void TstStylesEdit::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("zirmel.db"));
    QVERIFY(db::CreateClubDatabase(m_path));
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(m_path));
}

// The data module is closed and destroyed before the temporary directory, which removes the
// database file when it goes.
void TstStylesEdit::cleanup()
{
    // The result of Close is ignored here.
    if (m_dm)
        (void)m_dm->Close();
    m_dm.reset();
    m_dir.reset();
}

void TstStylesEdit::opensOnEmptyTable()
{
    // The table is emptied through a separate connection while the data module is closed.
    QVERIFY(m_dm->Close());
    {
        // The inner block ends this connection before the data module opens the file again.
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_path));
        QVERIFY(c.ExecSQL(QStringLiteral("delete from STYLES")));
    }
    int opened = 0;
    int rowsShown = 0;
    // Open calls this hook when the database has no styles; here it counts the calls and records
    // how many rows a StylesEditor shows.
    m_dm->onStylesEmpty = [&](db::TDmoClub &dm) {
        ++opened;
        StylesEditor editor(dm);
        rowsShown = editor.grid()->rowCount();
    };
    QVERIFY(m_dm->Open(m_path));
    QCOMPARE(opened, 1);
    // The editor offered exactly the default styles, and afterwards the table holds 47 rows, style
    // 24 among them.
    QCOMPARE(rowsShown, int(swim::defaultStyles().size()));
    QCOMPARE(count(m_dm->connection(), QStringLiteral("select count(*) from STYLES")), 47);
    QCOMPARE(m_dm->styles().style(24), swim::StyleRecord(24, 1, swim::DistanceCode(100), swim::Freestyle));
    // The next opening finds styles and leaves the editor shut.
    QVERIFY(m_dm->Open(m_path));
    QCOMPARE(opened, 1);
}

void TstStylesEdit::systemStylesStayFixed()
{
    StylesEditor editor(*m_dm);
    // Style 2 is one of the fixed system styles: its id, stroke and delete controls are disabled.
    QVERIFY(editor.selectStyle(2));
    QCOMPARE(editor.currentStyleId(), 2);
    QVERIFY(!editor.findChild<QSpinBox *>(QStringLiteral("EStyleId"))->isEnabled());
    QVERIFY(!editor.findChild<QComboBox *>(QStringLiteral("CbxStroke"))->isEnabled());
    QVERIFY(!editor.findChild<QPushButton *>(QStringLiteral("BtnDelete"))->isEnabled());
    // The editor's methods refuse the same changes that the disabled controls block, and the
    // stored record stays unchanged.
    QVERIFY(!editor.deleteStyle(2));
    QVERIFY(!editor.setCodes(2, 0, swim::DistanceCode(200), swim::Freestyle));
    QVERIFY(!editor.changeId(2, 150));
    QVERIFY(!editor.setName(2, QStringLiteral("Sprint")));
    QCOMPARE(m_dm->styles().style(2), swim::StyleRecord(2, 0, swim::DistanceCode(100), swim::Freestyle));
    // The federation number may be set on any style.
    QVERIFY(editor.setFsnId(2, 77));
    // The new FSNID is read back with SQL from the table itself.
    QCOMPARE(count(m_dm->connection(), QStringLiteral("select FSNID from STYLES where STYLESID = 2")), 77);
}

void TstStylesEdit::userStyles()
{
    StylesEditor editor(*m_dm);
    // addStyle returns the new id and selects the new style; the first user id is 101.
    auto first = editor.addStyle();
    QVERIFY(first);
    QCOMPARE(*first, 101);
    QCOMPARE(editor.currentStyleId(), 101);
    auto second = editor.addStyle();
    QCOMPARE(*second, 102);
    // The 47 default rows plus the two new styles make 49.
    QCOMPARE(editor.grid()->rowCount(), 49);

    // Naming a style sets its stroke to FreeNamed, and the name then shows in the grid's second
    // column.
    QVERIFY(editor.setName(101, QStringLiteral("Brustbeinschlag 50m")));
    const swim::StyleRow *row = m_dm->styles().row(101);
    QVERIFY(row);
    QCOMPARE(row->style.stroke, int(swim::FreeNamed));
    QCOMPARE(swim::NameDisplay(*row), QStringLiteral("Brustbeinschlag 50m"));
    QVERIFY(editor.selectStyle(101));
    QCOMPARE(editor.grid()->item(editor.grid()->currentRow(), 1)->text(), QStringLiteral("Brustbeinschlag 50m"));

    // setCodes takes the style id followed by the remaining fields in the order StyleRecord takes
    // them.
    QVERIFY(editor.setCodes(102, 1, swim::DistanceCode(50), swim::Kick));
    QCOMPARE(m_dm->styles().style(102), swim::StyleRecord(102, 1, swim::DistanceCode(50), swim::Kick));

    // Typed ids below 101 are raised; a taken id is refused.
    QVERIFY(!editor.changeId(102, 7));
    // The id 7 above was raised to 101, which style 101 already holds, so it was refused; 250 is
    // free, so the style moves there, the old id is gone and the selection follows.
    auto moved = editor.changeId(102, 250);
    QVERIFY(moved);
    QCOMPARE(*moved, 250);
    QVERIFY(!m_dm->styles().row(102));
    QCOMPARE(editor.currentStyleId(), 250);

    // Deleting brings the grid back to 48 rows: the 47 defaults plus style 101.
    QVERIFY(editor.deleteStyle(250));
    QVERIFY(!m_dm->styles().row(250));
    QCOMPARE(editor.grid()->rowCount(), 48);
}

void TstStylesEdit::renumberingCarriesIntoResults()
{
    StylesEditor editor(*m_dm);
    QCOMPARE(*editor.addStyle(), 101);
    db::TOxaADOConnection &c = m_dm->connection();
    // A result and an event that both refer to style 101.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) "
                                     "values (1, 1, 1, 101, 623040)")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, NUMB, STYLESID) values (1, 1, 1, 101)")));
    // Renumbering rewrites STYLESID in RESULTS and EVENTS as well.
    auto moved = editor.changeId(101, 120);
    QVERIFY(moved);
    QCOMPARE(count(c, QStringLiteral("select STYLESID from RESULTS where RESULTSID = 1")), 120);
    QCOMPARE(count(c, QStringLiteral("select STYLESID from EVENTS where EVENTSID = 1")), 120);
}

void TstStylesEdit::styleInUseIsNotDeleted()
{
    StylesEditor editor(*m_dm);
    QCOMPARE(*editor.addStyle(), 101);
    db::TOxaADOConnection &c = m_dm->connection();
    // A relay that uses style 101 must block its deletion.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, STYLESID, TOTALTIME) "
                                     "values (1, 1, 1, 101, 2400000)")));
    const core::Status refused = editor.deleteStyle(101);
    QVERIFY(!refused);
    // The refusal carries the G 17 language text as its message.
    QCOMPARE(refused.error().message, core::GetText(u'G', 17));
    QVERIFY(m_dm->styles().row(101));
    // Once nothing refers to the style, it can be deleted.
    QVERIFY(c.ExecSQL(QStringLiteral("delete from RELAYS")));
    QVERIFY(editor.deleteStyle(101));
}

void TstStylesEdit::standardStylesKeepStylesInUse()
{
    StylesEditor editor(*m_dm);
    QCOMPARE(*editor.addStyle(), 101);
    QCOMPARE(*editor.addStyle(), 102);
    // Style 101 is named and used by a result; style 102 stays unnamed and unused.
    QVERIFY(editor.setName(101, QStringLiteral("Flossen 100m")));
    db::TOxaADOConnection &c = m_dm->connection();
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) "
                                     "values (1, 1, 1, 101, 623040)")));
    // The FSNID of default style 5 is changed, so the reset must restore it.
    QVERIFY(c.ExecSQL(QStringLiteral("update STYLES set FSNID = 99 where STYLESID = 5")));
    QVERIFY(editor.resetToDefaults());
    // The defaults are back, the style in use stayed with its name, the unused one is gone.
    QCOMPARE(count(c, QStringLiteral("select count(*) from STYLES")), 48);
    // The 47 defaults plus the used style 101 make 48 rows, and style 5 has its FSNID of 5 again.
    QCOMPARE(count(c, QStringLiteral("select FSNID from STYLES where STYLESID = 5")), 5);
    QVERIFY(!m_dm->styles().row(102));
    QCOMPARE(m_dm->styles().row(101)->name, QStringLiteral("Flossen 100m"));
    QCOMPARE(editor.grid()->rowCount(), 48);
}

void TstStylesEdit::nameFieldFollowsTheStroke()
{
    StylesEditor editor(*m_dm);
    // The editor is shown because isVisible is only true for widgets that are on screen.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *name = editor.findChild<QLineEdit *>(QStringLiteral("EName"));
    auto *stroke = editor.findChild<QComboBox *>(QStringLiteral("CbxStroke"));
    // Style 1 has a fixed stroke, so its name field is hidden.
    QVERIFY(editor.selectStyle(1));
    QVERIFY(!name->isVisible());

    // The new style shows its name field, and Return commits the typed name.
    QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("BtnNew")), Qt::LeftButton);
    QCOMPARE(editor.currentStyleId(), 101);
    QVERIFY(name->isVisible());
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Tauchen 25m"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(m_dm->styles().row(101)->name, QStringLiteral("Tauchen 25m"));

    // Choosing a stroke hides the name again; the style now shows its codes.
    stroke->setCurrentIndex(stroke->findData(int(swim::Breaststroke)));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it the way a user's choice would.
    emit stroke->activated(stroke->currentIndex());
    // The stroke is stored, the name field hides, and the grid shows the name built from the
    // codes.
    QCOMPARE(m_dm->styles().style(101).stroke, int(swim::Breaststroke));
    QVERIFY(!name->isVisible());
    QCOMPARE(editor.grid()->item(editor.grid()->currentRow(), 1)->text(),
             swim::StyleName(0, swim::DistanceCode(100), swim::Breaststroke));
}

void TstStylesEdit::translated()
{
    // Language 3 brings the English texts that the checks below expect.
    core::TLanguage::create(3, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    StylesEditor editor(*m_dm);
    const int rows = editor.grid()->rowCount();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit styles"));
    QCOMPARE(editor.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Style"));
    // Switching language changes only texts, not the rows.
    QCOMPARE(editor.grid()->rowCount(), rows);
    QCOMPARE(editor.findChild<QComboBox *>(QStringLiteral("CbxStroke"))->itemText(0), QStringLiteral("Freestyle"));
    // Language 1 is loaded again so later tests see the texts they had before.
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
}

void TstStylesEdit::registersWithMainWindow()
{
    // Registering enables the three commands and sets the data module's onStylesEmpty hook.
    ui::TFMain main;
    ui::registerSwimWindows(main, *m_dm);
    for (const char *name : {"ActIpsCalculator", "ActStylesEdit", "ActRankingIps"})
        QVERIFY2(main.action(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(m_dm->onStylesEmpty);

    QString opened;
    // Runs once the modal window opened by the action has entered its event loop; it records the
    // window's class and closes it, which lets trigger return.
    QTimer::singleShot(0, this, [&opened] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    main.action(QStringLiteral("ActStylesEdit"))->trigger();
    // The styles command opens a TFStylesEdit as a modal window.
    QCOMPARE(opened, QStringLiteral("zirmel::ui::TFStylesEdit"));
}

QTEST_MAIN(TstStylesEdit)
#include "tst_stylesedit.moc"
