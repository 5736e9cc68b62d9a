// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/common/toxafbrowsedataset.h"

#include "db/clubdatabase.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadotable.h"
#include "support/guisupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using ui::TOxaFBrowseDataSet;

// Each test runs with a fresh window over a CLUBS table. It drives the window through key events
// on its grid, mouse clicks and the ModalAnswerer from guisupport.
class TstBrowseDataSet : public QObject
{
    Q_OBJECT
private slots:
    // init() runs before every test, so each test starts from a new database file and a new
    // window. The clubs are inserted out of code order. The CODE index then puts the cursor in the
    // order AAR, BÄR, SC.X, SCB, ZUG.
    void init();
    void cleanup();
    void buttonsFollowHandlers();
    void enterEditsWhileBrowsing();
    void editAndDeleteSkipAnEmptyList();
    void typedSearch_data();
    void typedSearch();
    void searchOnNumbersIsAPrefix();
    void otherKeysClearTheSearch();
    void pickOneReturnsTheKey();
    void pickOneCancelled();
    void pickManyToggles();
    void pickManyByMouse();
    void columnsFitTheirContent();

private:
    // Only a KeyPress is sent, with no release, and it goes straight to the grid. The window's
    // shortcuts and typed search must therefore react to key events on the grid. Typed search
    // reads the text argument, not the key code.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString());
    QString currentCode() const { return m_table->asString(QStringLiteral("CODE")); }

    // The window holds the table, the table holds the connection, and the database file lives in
    // the directory. cleanup() releases them in that order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::TOxaADOConnection> m_connection;
    std::unique_ptr<db::TOxaADOTable> m_table;
    std::unique_ptr<TOxaFBrowseDataSet> m_window;
};

void TstBrowseDataSet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_connection = std::make_unique<db::TOxaADOConnection>();
    QVERIFY(db::CreateClubDatabase(*m_connection, m_dir->filePath(QStringLiteral("zirmel.db"))));
    const struct
    {
        int id;
        const char *code;
        const char *name;
    } clubs[] = {{3, "SCB", "Schwimmclub Bern"}, {1, "AAR", "Aarau"}, {12, "BÄR", "Bärenstadt"},
                 {120, "ZUG", "Zug"}, {4, "SC.X", "Punkt"}};
    for (const auto &c : clubs)
        QVERIFY(m_connection->ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (:PID, :PCODE, :PNAME)"),
                                      {{QStringLiteral("PID"), c.id},
                                       {QStringLiteral("PCODE"), QString::fromUtf8(c.code)},
                                       {QStringLiteral("PNAME"), QString::fromUtf8(c.name)}}));
    // The table is opened only after the rows are inserted. columnsFitTheirContent has to close
    // and reopen it to see rows added later through the connection.
    m_table = std::make_unique<db::TOxaADOTable>(m_connection.get(), QStringLiteral("CLUBS"));
    QVERIFY(m_table->open());
    QVERIFY(m_table->setIndexName(QStringLiteral("CODE")));
    m_window = std::make_unique<TOxaFBrowseDataSet>();
    m_window->setDataSet(m_table.get());
    m_window->setColumns({{QStringLiteral("CODE"), QStringLiteral("Code")}, {QStringLiteral("NAME"), QStringLiteral("Name")}});
    m_window->setKeyField(QStringLiteral("CLUBSID"));
    m_window->setSearchField(QStringLiteral("CODE"));
    m_window->setSearchAllowed(true);
}

// Each object is reset before the one it was given, so the window never outlives its dataset and
// the connection is closed before the directory is removed.
void TstBrowseDataSet::cleanup()
{
    m_window.reset();
    m_table.reset();
    m_connection.reset();
    m_dir.reset();
}

void TstBrowseDataSet::key(int k, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(m_window->grid(), &press);
}

// A button is enabled only when its handler is set and updateButtons() has run. With just onNew
// set, Ctrl+N calls it, and Ctrl+E calls nothing and must not fail.
void TstBrowseDataSet::buttonsFollowHandlers()
{
    int news = 0;
    m_window->onNew = [&] { ++news; };
    m_window->updateButtons();
    QVERIFY(m_window->button(QStringLiteral("BtnNew"))->isEnabled());
    for (const char *name : {"BtnEdit", "BtnDelete", "BtnPrint", "BtnSort", "BtnSearch"})
        QVERIFY2(!m_window->button(QString::fromLatin1(name))->isEnabled(), name);
    key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(news, 1);
    key(Qt::Key_E, Qt::ControlModifier);        // no handler: nothing happens
    int sorts = 0;
    m_window->onSort = [&] { ++sorts; };
    m_window->updateButtons();
    QVERIFY(m_window->button(QStringLiteral("BtnSort"))->isEnabled());
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(sorts, 1);
}

// In Browse mode, Return and Ctrl+E both call onEdit for the current record, and Ctrl+D calls
// onDelete. first() lands on AAR and next() on BÄR. The take-over button stays hidden in this
// mode.
void TstBrowseDataSet::enterEditsWhileBrowsing()
{
    QStringList edited;
    m_window->onEdit = [&] { edited << currentCode(); };
    m_window->onDelete = [&] { edited << QStringLiteral("del:") + currentCode(); };
    m_window->setMode(TOxaFBrowseDataSet::Browse);
    m_table->first();
    key(Qt::Key_Return);
    m_table->next();
    key(Qt::Key_E, Qt::ControlModifier);
    key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(edited, (QStringList{QStringLiteral("AAR"), QStringLiteral("BÄR"), QStringLiteral("del:BÄR")}));
    QVERIFY(!m_window->button(QStringLiteral("BtnTakeOver"))->isVisibleTo(m_window.get()));
}

// A filter that matches nothing leaves the dataset empty. editRow(), deleteRow() and Return must
// then skip the handlers instead of calling them with no current record.
void TstBrowseDataSet::editAndDeleteSkipAnEmptyList()
{
    int calls = 0;
    m_window->onEdit = [&] { ++calls; };
    m_window->onDelete = [&] { ++calls; };
    QVERIFY(m_table->setFilterText(QStringLiteral("CLUBSID = 999")));
    m_table->setFiltered(true);
    QVERIFY(m_table->isEmpty());
    m_window->editRow();
    m_window->deleteRow();
    key(Qt::Key_Return);
    QCOMPARE(calls, 0);
}

void TstBrowseDataSet::typedSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("searchText");
    QTest::newRow("one letter") << "s" << "SC.X" << "S";
    QTest::newRow("dot is a search character") << "sc." << "SC.X" << "SC.";
    QTest::newRow("two letters") << "sc" << "SC.X" << "SC";
    QTest::newRow("umlaut by its base letter") << "ba" << "BÄR" << "BA";
    QTest::newRow("no match keeps the row") << "sx" << "SC.X" << "SX";
    QTest::newRow("whole code") << "zug" << "ZUG" << "ZUG";
}

void TstBrowseDataSet::typedSearch()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, searchText);
    m_table->first();
    // Every character is sent as Key_A; only the text decides what is searched.
    for (QChar c : typed)
        key(Qt::Key_A, Qt::NoModifier, QString(c));
    QCOMPARE(m_window->searchText(), searchText);
    QCOMPARE(currentCode(), code);
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("PnlSearch"))->text(), searchText);
    // The grid follows the dataset's cursor.
    QCOMPARE(m_window->grid()->currentIndex().row(), m_table->recNo() - 1);
}

// In CLUBSID order (1, 3, 4, 12, 120), each digit narrows the search: "1" finds 1, "12" finds 12
// and "120" finds 120. The number is matched by its leading digits, not by its value.
void TstBrowseDataSet::searchOnNumbersIsAPrefix()
{
    m_window->setSearchField(QStringLiteral("CLUBSID"));
    m_table->AddIndex(QStringLiteral("BYID"), QStringLiteral("CLUBSID"));
    QVERIFY(m_table->setIndexName(QStringLiteral("BYID")));
    key(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QCOMPARE(m_table->asInteger(QStringLiteral("CLUBSID")), 1);
    key(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    QCOMPARE(m_table->asInteger(QStringLiteral("CLUBSID")), 12);
    key(Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QCOMPARE(m_table->asInteger(QStringLiteral("CLUBSID")), 120);
}

// A navigation key clears the search, and so does a character that is not a search character, such
// as '-', unlike '.'.
void TstBrowseDataSet::otherKeysClearTheSearch()
{
    key(Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QCOMPARE(m_window->searchText(), QStringLiteral("S"));
    key(Qt::Key_Down);
    QCOMPARE(m_window->searchText(), QString());
    key(Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    QCOMPARE(m_window->searchText(), QString());
    // Lists that do not search ignore typing.
    m_window->setSearchAllowed(false);
    key(Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QCOMPARE(m_window->searchText(), QString());
}

void TstBrowseDataSet::pickOneReturnsTheKey()
{
    // The callback is run for each modal widget that appears. Returning false passes over widgets
    // other than this window, so pickOne() is answered only when its own window is shown.
    test::ModalAnswerer answerer([this](QWidget *modal) {
        if (modal != m_window.get())
            return false;
        key(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        key(Qt::Key_Return);
        return true;
    });
    // The result is the key field (CLUBSID) of the row where Return was pressed. "b" moves to BÄR,
    // so the result is "12". The window stays in PickOne mode after it closes.
    const std::optional<QString> picked = m_window->pickOne();
    QVERIFY(picked.has_value());
    QCOMPARE(*picked, QStringLiteral("12"));
    QCOMPARE(m_window->mode(), TOxaFBrowseDataSet::PickOne);
    QVERIFY(m_window->button(QStringLiteral("BtnTakeOver"))->isEnabled());
}

void TstBrowseDataSet::pickOneCancelled()
{
    test::ModalAnswerer answerer([this](QWidget *modal) {
        if (modal != m_window.get())
            return false;
        // Escape closes the pick without a result, so the optional is empty.
        QTest::keyClick(m_window->grid(), Qt::Key_Escape);
        return true;
    });
    QVERIFY(!m_window->pickOne().has_value());
}

void TstBrowseDataSet::pickManyToggles()
{
    QStringList marks;
    test::ModalAnswerer answerer([&](QWidget *modal) {
        if (modal != m_window.get())
            return false;
        // Order by code: AAR(1) BÄR(12) SC.X(4) SCB(3) ZUG(120).
        m_table->first();
        key(Qt::Key_Space);                         // AAR in, cursor to BÄR
        marks << currentCode();
        m_window->grid()->doubleClicked(m_window->grid()->currentIndex());  // BÄR in
        m_table->last();
        key(Qt::Key_Space);                         // ZUG in; the last row stays current
        m_table->first();
        key(Qt::Key_Space);                         // AAR out again
        // In pick mode, column 0 of the model holds the mark (✔ or empty) and the dataset's
        // columns follow it. The loop appends AAR through ZUG after the BÄR from the first Space.
        for (int row = 0; row < m_table->recordCount(); ++row)
            marks << m_window->model()->index(row, 0).data().toString();
        key(Qt::Key_V, Qt::ControlModifier);
        return true;
    });
    // Keys are split at ';' and at blanks, and empty parts are dropped. 99 has no row but still
    // comes back. Preset keys come first, followed by new marks in the order they were made.
    const std::optional<QString> picked = m_window->pickMany(QStringLiteral("3;;4 99"));
    QVERIFY(picked.has_value());
    QCOMPARE(*picked, QStringLiteral("3, 4, 99, 12, 120"));
    const QString mark = QStringLiteral("\u2714");
    QCOMPARE(marks, (QStringList{QStringLiteral("BÄR"), QString(), mark, mark, mark, mark}));
    // The first column is the mark; the dataset's columns follow it.
    QCOMPARE(m_window->model()->index(0, 1).data().toString(), QStringLiteral("AAR"));
}

void TstBrowseDataSet::pickManyByMouse()
{
    // A click puts a row in or out, a double click leaves it in; "Übernehmen" takes them.
    test::ModalAnswerer answerer([&](QWidget *modal) {
        if (modal != m_window.get())
            return false;
        QTableView *grid = m_window->grid();
        // Clicks go to column 1 because column 0 is the mark column. Row 3 is SCB (key 3, preset),
        // so its click takes it out. Row 4 is ZUG: the click puts it in and the double click
        // leaves it in.
        auto at = [grid](int row) { return grid->visualRect(grid->model()->index(row, 1)).center(); };
        // Order by code: AAR(1) BÄR(12) SC.X(4) SCB(3) ZUG(120).
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(4));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at(4));
        m_window->button(QStringLiteral("BtnTakeOver"))->click();
        return true;
    });
    const std::optional<QString> picked = m_window->pickMany(QStringLiteral("3"));
    QVERIFY(picked.has_value());
    // AAR (1) and ZUG (120) are what remains, so the preset 3 is gone from the result.
    QCOMPARE(*picked, QStringLiteral("1, 120"));
}

void TstBrowseDataSet::columnsFitTheirContent()
{
    // Six clubs whose names differ only at the end, beside a short code column: every name is
    // shown whole and the Nation column is no wider than its header.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(m_connection->ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME, NATION) values (:PID, :PCODE, :PNAME, 'GER')"),
                                      {{QStringLiteral("PID"), 200 + i},
                                       {QStringLiteral("PCODE"), QStringLiteral("S%1").arg(i)},
                                       {QStringLiteral("PNAME"), QStringLiteral("Schwimmclub Neustadt an der Weinstraße %1").arg(i)}}));
    m_table->close();
    QVERIFY(m_table->open());
    m_window->setColumns({{QStringLiteral("CODE"), QStringLiteral("Code")},
                          {QStringLiteral("NATION"), QStringLiteral("Nation")},
                          {QStringLiteral("NAME"), QStringLiteral("Name")},
                          {QStringLiteral("SHORTNAME"), QStringLiteral("Kurzname")}});
    m_window->resize(900, 400);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // last() moves to one of the long names, so the test measures column widths with those rows
    // present. The check does not rely on only the first rows being looked at.
    m_table->last();
    QTableView *grid = m_window->grid();
    const QFontMetrics metrics = grid->fontMetrics();
    const int nameWidth = metrics.horizontalAdvance(QStringLiteral("Schwimmclub Neustadt an der Weinstraße 6"));
    // Outside pick mode there is no mark column, so column 2 is Name and column 1 is Nation.
    QVERIFY2(grid->columnWidth(2) >= nameWidth, qPrintable(QString::number(grid->columnWidth(2))));
    const int headerWidth = grid->horizontalHeader()->sectionSizeHint(1);
    // Nation may be as wide as its header's size hint or "GER" plus 20 pixels of slack, whichever
    // is larger. It must also stay under half the name width.
    QVERIFY2(grid->columnWidth(1) <= std::max(headerWidth, metrics.horizontalAdvance(QStringLiteral("GER")) + 20),
             qPrintable(QString::number(grid->columnWidth(1))));
    QVERIFY(grid->columnWidth(1) < nameWidth / 2);
}

QTEST_MAIN(TstBrowseDataSet)
#include "tst_browsedataset.moc"
