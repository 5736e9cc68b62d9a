// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "support/testsupport.h"
#include "ui/core/formtranslator.h"
#include "ui/core/actionlist.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::ui;

namespace {

// A window with one component of every kind the translator knows.
class TFSample : public QDialog
{
    Q_OBJECT
public:
    // Sets up the designed texts the other tests compare against: the German title, the second
    // combo item selected, one tab page with its own object name and one without, and an action
    // whose caption and status tip differ.
    TFSample()
    {
        setObjectName(QStringLiteral("TFSample"));
        setWindowTitle(QStringLiteral("Beispiel"));
        label = new QLabel(QStringLiteral("Name:"), this);
        label->setObjectName(QStringLiteral("Label1"));
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("CbxKind"));
        combo->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
        // A selection off the first item lets appliesEveryKind check that replacing the item texts
        // keeps the current index.
        combo->setCurrentIndex(1);
        combo->setToolTip(QStringLiteral("Art"));
        check = new QCheckBox(QStringLiteral("Aktiv"), this);
        check->setObjectName(QStringLiteral("ChkActive"));
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PgcPages"));
        // Made without a parent; addTab hands it to the tab widget, and its object name lets
        // keepsDesignedCaption reach the tab through the page.
        page = new QWidget;
        page->setObjectName(QStringLiteral("TabFile"));
        tabs->addTab(page, QStringLiteral("Datei"));
        tabs->addTab(new QWidget, QStringLiteral("Drucken"));
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("MemNotes"));
        grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("GrdList"));
        // An empty model with two columns gives the grid header sections to set; the expected dump
        // holds no entry for the grid.
        grid->setModel(new QStandardItemModel(0, 2, grid));
        actions = new ActionList(this);
        actions->setObjectName(QStringLiteral("ActionList1"));
        actions->addAction(QStringLiteral("ActNew"), QStringLiteral("Neu"), QStringLiteral("Neuer Eintrag"));
        // These two labels, with the captions "OK" and "12:30", are missing from the expected
        // dump, so the dump passes over them.
        auto *ok = new QLabel(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("LblOk"));
        auto *digits = new QLabel(QStringLiteral("12:30"), this);
        digits->setObjectName(QStringLiteral("LblDigits"));
    }
    // Children of the dialog through their Qt parents; the tests only read and change them through
    // these pointers.
    QLabel *label;
    QComboBox *combo;
    QCheckBox *check;
    QTabWidget *tabs;
    QWidget *page;
    QPlainTextEdit *memo;
    QTableView *grid;
    ActionList *actions;
};

} // namespace

class TstFormTranslator : public QObject
{
    Q_OBJECT
private slots:
    void appliesEveryKind();
    void keepsDesignedCaption();
    void ancestorsFirst();
    void dump();
};

void TstFormTranslator::appliesEveryKind()
{
    TFSample w;
    // Reading the section: "$Main" gives the title "Main" and the following "ignored" changes
    // nothing that is checked; each ".@Name" starts the texts of that component, taken in order; a
    // "." keeps the designed text in its place, as the combo's tooltip "Art" and the action's
    // status tip show; a text beyond the component's slots, like the third tab text "Surplus", and
    // the block of "Unknown", a name the window has no child for, leave the checked results as
    // they are.
    applyFormSection(&w, {QStringLiteral("$Main"), QStringLiteral("ignored"), QStringLiteral(".@Label1"),
                          QStringLiteral("Caption"), QStringLiteral("Hint"), QStringLiteral(".@CbxKind"),
                          QStringLiteral("."), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("."),
                          QStringLiteral(".@ChkActive$"), QStringLiteral("Active"), QStringLiteral(".@PgcPages"),
                          QStringLiteral("File"), QStringLiteral("Print"), QStringLiteral("Surplus"),
                          QStringLiteral(".@MemNotes"), QStringLiteral("Notes hint"), QStringLiteral("line 1"),
                          QStringLiteral("line 2"), QStringLiteral(".@GrdList"), QStringLiteral("."),
                          QStringLiteral("First"), QStringLiteral("."), QStringLiteral(".@ActionList1"),
                          QStringLiteral("@ActNew$"), QStringLiteral("New"), QStringLiteral("."),
                          QStringLiteral(".@Unknown"), QStringLiteral("skipped")});
    QCOMPARE(w.windowTitle(), QStringLiteral("Main"));
    QCOMPARE(w.label->text(), QStringLiteral("Caption"));
    QCOMPARE(w.label->toolTip(), QStringLiteral("Hint"));
    QCOMPARE(w.combo->toolTip(), QStringLiteral("Art"));
    // Two items are replaced in place: the count stays 2 and the selection stays on item 1.
    QCOMPARE(w.combo->count(), 2);
    QCOMPARE(w.combo->itemText(0), QStringLiteral("A"));
    QCOMPARE(w.combo->currentIndex(), 1);
    QCOMPARE(w.check->text(), QStringLiteral("Active"));
    QCOMPARE(w.tabs->tabText(0), QStringLiteral("File"));
    QCOMPARE(w.tabs->tabText(1), QStringLiteral("Print"));
    // For the memo the first text is the tooltip and the following ones become its lines, joined
    // with newlines.
    QCOMPARE(w.memo->toolTip(), QStringLiteral("Notes hint"));
    QCOMPARE(w.memo->toPlainText(), QStringLiteral("line 1\nline 2"));
    // After the grid's leading ".", "First" ends up as the header of column 0.
    QCOMPARE(w.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("First"));
    QCOMPARE(w.actions->action(QStringLiteral("ActNew"))->text(), QStringLiteral("New"));
    // The "." after "New" left the designed status tip in place.
    QCOMPARE(w.actions->action(QStringLiteral("ActNew"))->statusTip(), QStringLiteral("Neuer Eintrag"));
}

void TstFormTranslator::keepsDesignedCaption()
{
    TFSample w;
    // A leading "." keeps the designed title "Beispiel"; a tab page is reached through its own
    // object name, and the text given becomes its tab caption.
    applyFormSection(&w, {QStringLiteral("."), QStringLiteral(".@TabFile"), QStringLiteral("Files")});
    QCOMPARE(w.windowTitle(), QStringLiteral("Beispiel"));
    QCOMPARE(w.tabs->tabText(0), QStringLiteral("Files"));
}

void TstFormTranslator::ancestorsFirst()
{
    QTemporaryDir dir;
    // Only the section named TFSample, which is both the window's class name and its object name,
    // is applied; the sections [G] and [Other] stand alongside it in the same file.
    test::writeFile(dir.filePath(QStringLiteral("zirmel.xus")),
                    "[G]\n1=x\n[TFSample]\nSample\n.@Label1\nFrom sample\n[Other]\nnot used\n");
    // The translator reads from the language object made here from the file in the temporary
    // directory.
    const core::TLanguage &lang = core::TLanguage::create(3, -1, -1, dir.path());
    TFSample w;
    TranslateForm(&w, lang);
    QCOMPARE(w.windowTitle(), QStringLiteral("Sample"));
    QCOMPARE(w.label->text(), QStringLiteral("From sample"));
}

void TstFormTranslator::dump()
{
    QTemporaryDir dir;
    TFSample w;
    w.memo->setPlainText(QStringLiteral("Zeile"));
    const QString prefix = dir.filePath(QStringLiteral("dump-"));
    QVERIFY(DumpForm(&w, prefix));
    QVERIFY(!DumpForm(&w, prefix)); // an existing file is kept
    // The file name is the prefix followed by the window name and ".txt".
    const QString text = QString::fromUtf8(test::readFile(prefix + QStringLiteral("TFSample.txt")));
    // Title first, then each dumped component under its ".@Name" in the order the constructor made
    // them: the combo gives its tooltip and items, the memo a "." for its empty tooltip and then
    // its text, the action list each action's name, caption and status tip; the grid and the
    // labels LblOk and LblDigits do not appear.
    const QStringList expected = {
        QStringLiteral("[TFSample]"), QStringLiteral("Beispiel"),
        QStringLiteral(".@Label1"), QStringLiteral("Name:"),
        QStringLiteral(".@CbxKind"), QStringLiteral("Art"), QStringLiteral("eins"), QStringLiteral("zwei"),
        QStringLiteral(".@ChkActive"), QStringLiteral("Aktiv"),
        QStringLiteral(".@PgcPages"), QStringLiteral("Datei"), QStringLiteral("Drucken"),
        QStringLiteral(".@MemNotes"), QStringLiteral("."), QStringLiteral("Zeile"),
        QStringLiteral(".@ActionList1"), QStringLiteral("@ActNew"), QStringLiteral("Neu"),
        QStringLiteral("Neuer Eintrag"),
    };
    // Every line ends in CR LF, the last one included.
    QCOMPARE(text, expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(dumpDoneMessage(&w), QStringLiteral("TFSample\nForm - Texte gespeichert"));

    // The dump of a window reads back as its own form section.
    TFSample other;
    other.label->setText(QStringLiteral("changed"));
    // mid(1) drops the "[TFSample]" header; the rest is the section body applyFormSection reads,
    // and it puts "Name:" back over the changed caption.
    applyFormSection(&other, expected.mid(1));
    QCOMPARE(other.label->text(), QStringLiteral("Name:"));
}

QTEST_MAIN(TstFormTranslator)
#include "tst_formtranslator.moc"
