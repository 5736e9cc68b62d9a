// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The windows around the print dialog: the print options and their locks, the note editor of
// the HTML template, the label options with their presets, the label and member list windows,
// and their sheets in the preview.
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "reports/memberclub.h"
#include "reports/pdfdevice.h"
#include "reports/scriptclient.h"
#include "reports/toxadocument.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/controls.h"
#include "ui/members/tfrfilterselect.h"
#include "ui/reports/tfmemberaddresslabel.h"
#include "ui/reports/tfmemberlist.h"
#include "ui/reports/toxalabelsetupdlg.h"
#include "ui/reports/toxanoteeditdlg.h"
#include "ui/reports/toxapreviewdlg.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/reports/toxaprintsetupdlg.h"
#include "ui/reports/toxastatusdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zirmel;
using namespace zirmel::ui;
using core::GetText;
using reports::TDocumentOption;
using reports::TDocumentOptions;

namespace {

// Closes the note editor, optionally after typing, and answers questions with yes or no.
struct EditorUser
{
    // Chooses the button pressed on a question: Yes when true, No when false.
    bool yes = true;
    // Text typed into the note editor before it is closed; when empty, the editor is closed
    // untouched.
    QString type;
    // Counts how many note editors came up, so a test can tell whether answering No kept the
    // editor from opening.
    int editors = 0;

    // Gets each modal widget in turn and returns true when it closed it. Widgets that are neither
    // a message box nor a note editor are left alone and answered with false.
    bool operator()(QWidget *modal)
    {
        // Tries Yes or No first and falls back to Ok. That way a plain error box, such as the
        // failed write in templateWriteFails, is closed as well.
        if (qobject_cast<QMessageBox *>(modal))
            return test::pressButton(modal, yes ? QMessageBox::Yes : QMessageBox::No) || test::pressButton(modal, QMessageBox::Ok);
        // A note editor counts as handled. Any text in type goes in at the editor's cursor before
        // Close is clicked, so tests can check what the editor stored. In templateEditing the
        // typed text ends up ahead of the file's text, so the cursor starts at the beginning.
        if (auto *editor = qobject_cast<ToxaNoteEditDlg *>(modal)) {
            ++editors;
            if (!type.isEmpty())
                editor->editor()->insertPlainText(type);
            // Closing through the editor's own button is the path that stores the text; the tests
            // then check the file or the string it wrote back.
            editor->closeButton()->click();
            return true;
        }
        return false;
    }
};

// Leaves the status dialog to its job, notes the preview's pages and closes it.
struct PreviewUser
{
    // Stays -1 when no preview came up, so a comparison with 1 also catches a preview that never
    // appeared.
    int pages = -1;
    // The page label's text at the moment the preview showed, e.g. G/61 filled in with page 1 of 1
    // in letterInThePreview.
    QString label;

    // Records the page count and label, then leaves the preview through its Cancel tool button.
    // Any message box is acknowledged with Ok; other dialogs, such as the status dialog, are not
    // handled.
    bool operator()(QWidget *modal)
    {
        if (auto *preview = qobject_cast<ToxaPreviewDlg *>(modal)) {
            pages = preview->pageCount();
            label = preview->pageLabel()->text();
            preview->findChild<QToolButton *>(QStringLiteral("BtnCancel"))->click();
            return true;
        }
        // Messages raised while the sheet is built are acknowledged so the preview run can go on.
        if (qobject_cast<QMessageBox *>(modal))
            return test::pressButton(modal, QMessageBox::Ok);
        return false;
    }
};

// A letter: the document lets the address and the margins be set.
class LetterList : public test::ScriptClient
{
public:
    // A script client whose setup marks the document as a letter and whose body prints one
    // addressed letter.
    LetterList()
    {
        // Margins and address position only: the same options as the "letter" row of locks_data,
        // so the options dialog shows the address group and no page columns.
        setup = [](reports::TOxaReport &r) {
            r.Document.SetOptions(TDocumentOption::doCanSetMargins | TDocumentOption::doCanSetAddressPos);
        };
        body = [](reports::TOxaReport &r) {
            // The address lines are separated by CR LF.
            r.BeginLetter(QStringLiteral("Anna Meier\r\nGasse 1\r\n3000 Bern"));
            r.PrintText(QStringLiteral("Liebe Anna"));
        };
    }
};

} // namespace

// Drives the print options dialog, the note editor, the label setup and the label and member list
// windows directly, with modal answerers standing in for the user.
class TstPrintSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void locks_data();
    void locks();
    void millimetresAndTenths();
    void imageEntries();
    void footLineCount();
    void okStoresAndCancelReloads();
    void templateEditing();
    void templateWriteFails();
    void noteEditor();
    void labelPresets();
    void labelSheetInThePreview();
    void letterInThePreview();
    void memberListWindow();
    void englishForms();

private:
    // Builds paths inside the temporary folder that every test of this class shares for its
    // settings and template files.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The folder and everything written into it go away with the test object.
    QTemporaryDir m_dir;
};

void TstPrintSetup::initTestCase()
{
    // Loads language 1 from the built binaries; the later comparisons with German strings such as
    // "zentriert" depend on it.
    QVERIFY(core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin")).isLoaded());
    // Checks that the loaded text table really is the German one before any test compares against
    // its texts.
    QCOMPARE(GetText(u'G', 62), QStringLiteral("Keine Fußzeilen"));
}

void TstPrintSetup::init()
{
    // The settings file is deleted before it is opened again, so every test starts from empty
    // settings and stored margins or presets cannot leak from one test into the next.
    QFile::remove(path(QStringLiteral("zirmel.INI")));
    core::setGlobalSettings(path(QStringLiteral("zirmel.INI")));
}

void TstPrintSetup::cleanupTestCase()
{
    // Releases the global settings object that init set up.
    core::releaseGlobalSettings();
}

// Each row gives document options, whether HTML output is offered, and the eleven enabled or
// visible states the dialog is expected to show.
void TstPrintSetup::locks_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("html");
    // top, bottom, fonts, columns editable, gap, head per column, address shown, orientation,
    // HTML width, template, foot page
    QTest::addColumn<QList<bool>>("expected");
    // A plain list: multiple page columns, changeable orientation and margins.
    const int standard = int(TDocumentOption::doMultiCol | TDocumentOption::doChgOrientation | TDocumentOption::doCanSetMargins);
    // Everything is editable except the address position, which only letters have.
    QTest::newRow("list") << standard << true
                          << QList<bool>{true, true, true, true, true, true, false, true, true, true, true};
    // Without doMultiCol the column count becomes read-only, and the gap and the head per column
    // are disabled.
    QTest::newRow("one page column") << int(TDocumentOption::doChgOrientation | TDocumentOption::doCanSetMargins) << true
                                     << QList<bool>{true, true, true, false, false, false, false, true, true, true, true};
    // A letter shows the address group in place of the columns, and it loses orientation and HTML
    // width.
    QTest::newRow("letter") << int(TDocumentOption::doCanSetMargins | TDocumentOption::doCanSetAddressPos) << true
                            << QList<bool>{true, true, true, false, false, false, true, false, false, true, true};
    // Only the top offset: the bottom margin is locked and the foot-line page is hidden, while
    // fonts and template stay usable.
    QTest::newRow("top offset only") << int(TDocumentOption::doCanSetTopOfs) << true
                                     << QList<bool>{true, false, true, false, false, false, false, false, false, true, false};
    // doNoFontChange locks both fonts, and with html false the HTML width and the template go too,
    // leaving only the orientation.
    QTest::newRow("fixed fonts, no HTML") << int(TDocumentOption::doChgOrientation | TDocumentOption::doNoFontChange) << false
                                          << QList<bool>{false, false, false, false, false, false, false, true, false, false, false};
}

// Feeds each row's options into a fresh document and reads back the state of the dialog's
// controls.
void TstPrintSetup::locks()
{
    QFETCH(int, options);
    QFETCH(bool, html);
    QFETCH(QList<bool>, expected);
    reports::TOxaDocument document;
    document.SetOptions(TDocumentOptions(options));
    // Two columns with a gap are set up front, so the single-column rows show that the dialog
    // overrides the document's count.
    document.ColumnCount = 2;
    document.ColumnGap = 100;
    ToxaPrintSetupDlg dialog;
    dialog.SetDocument(&document, html);
    QSpinBox *columns = dialog.field(QStringLiteral("edtColCount"));
    // The order of the values matches the column description in locks_data.
    const QList<bool> actual = {dialog.field(QStringLiteral("edtTop"))->isEnabled(),
                                dialog.field(QStringLiteral("edtBottom"))->isEnabled(),
                                dialog.varFont()->isEnabled() && dialog.fixFont()->isEnabled(),
                                !columns->isReadOnly(),
                                dialog.field(QStringLiteral("edtColDist"))->isEnabled(),
                                dialog.headPerColumn()->isEnabled(),
                                !dialog.addressGroup()->isHidden() && dialog.columnGroup()->isHidden(),
                                dialog.orientation()->isEnabled() && !dialog.orientation()->isHidden(),
                                dialog.field(QStringLiteral("edtHtmlWidth"))->isEnabled(),
                                dialog.templateFile()->isEnabled(),
                                dialog.pages()->isTabVisible(1)};
    QCOMPARE(actual, expected);
    // Without page columns the count is 1 and stays so.
    if (!TDocumentOptions(options).testFlag(TDocumentOption::doMultiCol))
        QCOMPARE(columns->value(), 1);
}

// The document keeps margins in tenths of a millimetre, while the dialog shows whole millimetres.
void TstPrintSetup::millimetresAndTenths()
{
    reports::TOxaDocument document;
    // A PDF device with an empty name is used as the printer; going by the format line checked
    // below, its page is 210 mm wide.
    reports::PdfDevice a4{QString()};
    document.SetPrinter(&a4);
    document.MarginTop = 125;
    ToxaPrintSetupDlg dialog;
    dialog.SetDocument(&document, true);
    // 125 tenths show as 12 mm: the half millimetre is dropped, not rounded up.
    QCOMPARE(dialog.field(QStringLiteral("edtTop"))->value(), 12);
    // Setting 12 again and storing writes 120 back, so the 0.5 mm from the document is lost once
    // the dialog stores.
    dialog.field(QStringLiteral("edtTop"))->setValue(12);
    dialog.field(QStringLiteral("edtLeft"))->setValue(20);
    dialog.StoreDocument();
    // Whole millimetres times ten: 12 becomes 120 and 20 becomes 200.
    QCOMPARE(document.MarginTop, 120);
    QCOMPARE(document.MarginLeft, 200);
    // The format line follows the stored document: 210 - 20 - 15 mm wide.
    QVERIFY(dialog.infoLabel()->text().contains(QStringLiteral("175 x")));
}

// Image entries are strings of x;y;scale;alignment;file.
void TstPrintSetup::imageEntries()
{
    reports::TOxaDocument document;
    // A complete entry with no scale, an entry that is all empty, and an entry with numbers but no
    // file.
    document.Images = {QStringLiteral("7;9;;2;logo.png"), QStringLiteral(";;;;"), QStringLiteral("1;2;3;1;")};
    ToxaPrintSetupDlg dialog;
    dialog.SetDocument(&document, true);
    // Entries without a file are dropped.
    QCOMPARE(dialog.images()->count(), 1);
    // Page 2 is the image page; switching to it loads the current entry into the fields.
    dialog.pages()->setCurrentIndex(2);
    QCOMPARE(dialog.imageIndex(), 0);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("edtXPos"))->value(), 7);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("edtYPos"))->value(), 9);
    // An empty scale is shown as 100 %.
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("edtScale"))->value(), 100);
    QCOMPARE(dialog.imageAlignment()->itemIndex(), 2);
    QCOMPARE(dialog.imageAlignment()->button(2)->text(), QStringLiteral("zentriert"));
    QCOMPARE(dialog.imageFile()->text(), QStringLiteral("logo.png"));
    dialog.StoreDocument();
    // Storing writes the filled-in scale back, so "7;9;;2;logo.png" becomes "7;9;100;2;logo.png".
    QCOMPARE(document.Images, QStringList{QStringLiteral("7;9;100;2;logo.png")});

    // A new entry starts at 5 mm, 5 mm, 100 %, left; deleting all leaves one empty entry, which
    // is not kept.
    dialog.NewImage();
    // NewImage has made the new entry the current one, so the file and scale typed here belong to
    // it.
    dialog.imageFile()->setText(QStringLiteral("b.gif"));
    dialog.findChild<QSpinBox *>(QStringLiteral("edtScale"))->setValue(50);
    dialog.StoreDocument();
    // The new entry keeps the defaults for position and alignment: 5;5 with alignment 0, plus the
    // 50 % typed in.
    QCOMPARE(document.Images, QStringList({QStringLiteral("7;9;100;2;logo.png"), QStringLiteral("5;5;50;0;b.gif")}));
    // The first delete removes the current, new entry. Row 0 then has to be selected again before
    // the second delete.
    dialog.DeleteImage();
    dialog.images()->setCurrentRow(0);
    dialog.DeleteImage();
    // Once both are gone the list still holds one row, the empty placeholder entry.
    QCOMPARE(dialog.images()->count(), 1);
    dialog.StoreDocument();
    QVERIFY(document.Images.isEmpty());
}

// The label counts the foot lines across the foot edits. G/62 reads "Keine Fußzeilen" when there
// are none.
void TstPrintSetup::footLineCount()
{
    reports::TOxaDocument document;
    ToxaPrintSetupDlg dialog;
    dialog.SetDocument(&document, true);
    QCOMPARE(dialog.lineCountLabel()->text(), GetText(u'G', 62));
    // Trailing empty lines are cut when stored, so this edit counts as one line.
    dialog.footEdit(1)->setPlainText(QStringLiteral("Seite @PAGE@\n\n"));
    dialog.footEdit(2)->setPlainText(QStringLiteral("SC Muster\nBern"));
    dialog.StoreDocument();
    // The count is refreshed by hand after storing, since the label follows the stored document.
    dialog.UpdateFootLineCount();
    // Edit 1 holds 1 line and edit 2 holds 2, and the label says 2, so the count is the largest
    // edit and not the sum of 3.
    QCOMPARE(dialog.lineCountLabel()->text(), core::Format(GetText(u'G', 63), 2));
    QCOMPARE(document.FootCenter, QStringList{QStringLiteral("Seite @PAGE@")});
}

// The options dialog is opened from the print dialog's button, which saves on Ok and reloads from
// the settings on Cancel.
void TstPrintSetup::okStoresAndCancelReloads()
{
    // A default script client serves as the report behind the print dialog.
    test::ScriptClient list;
    ToxaPrintDlg dialog(nullptr, &list);
    dialog.show();
    // Builds an answerer that sets the top margin to top millimetres and then clicks Ok or Cancel.
    auto answer = [](int top, bool ok) {
        return [top, ok](QWidget *modal) {
            auto *options = qobject_cast<ToxaPrintSetupDlg *>(modal);
            if (!options)
                return false;
            options->field(QStringLiteral("edtTop"))->setValue(top);
            options->findChild<QPushButton *>(ok ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"))->click();
            return true;
        };
    };
    {
        // The answerer lives only for the block, so it handles just the options dialog opened by
        // this click.
        test::ModalAnswerer answerer(answer(20, true));
        dialog.optionsButton()->click();
    }
    // The report's settings section is the one the margins are written to.
    const QString section = dialog.Report().IniVarSection;
    // Field 2 of PrnMargin is the top margin in tenths: 20 mm is stored as "200".
    QCOMPARE(core::globalSettings()->readString(section, QStringLiteral("PrnMargin")).section(u';', 2, 2), QStringLiteral("200"));
    QCOMPARE(dialog.Report().Document.MarginTop, 200);
    {
        // The 30 typed here must not survive, because the dialog is left with Cancel.
        test::ModalAnswerer answerer(answer(30, false));
        dialog.optionsButton()->click();
    }
    // Cancel: the document is read again from the settings, which did not change.
    QCOMPARE(dialog.Report().Document.MarginTop, 200);
    QCOMPARE(core::globalSettings()->readString(section, QStringLiteral("PrnMargin")).section(u';', 2, 2), QStringLiteral("200"));
}

// Editing the HTML template: first a missing file, then creating it, then an existing file.
void TstPrintSetup::templateEditing()
{
    reports::TOxaDocument document;
    ToxaPrintSetupDlg dialog;
    dialog.SetDocument(&document, true);
    const QString file = path(QStringLiteral("vorlage.htt"));
    // The file is removed so the first case really starts without a template.
    QFile::remove(file);
    dialog.templateFile()->setText(file);

    // A template that does not exist: No leaves no file behind.
    EditorUser no;
    no.yes = false;
    {
        // std::ref lets the answerer work on this very object, so the editor count can be read
        // once the block has ended.
        test::ModalAnswerer answerer(std::ref(no));
        dialog.EditTemplate();
        // Exactly one question, G/90, is asked about the missing template.
        QCOMPARE(answerer.texts(), QStringList{GetText(u'G', 90)});
    }
    QCOMPARE(no.editors, 0);
    QVERIFY(!QFileInfo::exists(file));

    // Yes and closing the editor writes the file, even with nothing typed.
    EditorUser yes;
    {
        test::ModalAnswerer answerer(std::ref(yes));
        // Yes opens the editor, and closing it creates the file.
        dialog.EditTemplate();
    }
    QCOMPARE(yes.editors, 1);
    QVERIFY(QFileInfo::exists(file));
    // Nothing was typed, so the new file is empty.
    QCOMPARE(QFileInfo(file).size(), 0);

    // An existing template opens with its text; the edit is stored.
    test::writeFile(file, "<html><head>\r\n@BODY@\r\n");
    // The template written just above separates its lines with CR LF.
    EditorUser typist;
    typist.type = QStringLiteral("<!-- Verein -->\n");
    {
        test::ModalAnswerer answerer(std::ref(typist));
        dialog.EditTemplate();
        // An existing file opens straight in the editor without a question.
        QVERIFY(answerer.texts().isEmpty());
    }
    // The typed "\n" is written as CR LF and lands before the old first line, because the cursor
    // starts at the top.
    QCOMPARE(test::readFile(file), QByteArray("<!-- Verein -->\r\n<html><head>\r\n@BODY@\r\n"));
}

// A folder with the template's name blocks the write, which has to fail with a message.
void TstPrintSetup::templateWriteFails()
{
    reports::TOxaDocument document;
    ToxaPrintSetupDlg dialog;
    dialog.SetDocument(&document, true);
    // A folder in the way of the file: the write fails, G/41, and the folder stays as it was.
    const QString blocked = path(QStringLiteral("blocked.htt"));
    // mkpath creates the folder together with a subfolder, so the folder is not empty.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    dialog.templateFile()->setText(blocked);
    EditorUser user;
    user.type = QStringLiteral("x");
    {
        test::ModalAnswerer answerer(std::ref(user));
        dialog.EditTemplate();
        // Earlier messages may be the question about a missing template; the last one must be
        // G/41.
        QCOMPARE(answerer.texts().last(), GetText(u'G', 41));
    }
    QVERIFY(QFileInfo(blocked).isDir());
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
}

void TstPrintSetup::noteEditor()
{
    // The editor's size in text columns and rows, its caret label and its fixed-font switch.
    ToxaNoteEditDlg editor;
    // 80 columns by 15 rows of text.
    editor.setTextSize(80, 15);
    // 80 columns of 7.1 pixels and 16 more, at the screen's resolution.
    const int dpi = editor.logicalDpiX();
    // 80 × 7.1 = 568 pixels plus 16 gives 584 at 96 dpi, scaled to the widget's dpi by MulDiv.
    QCOMPARE(editor.width(), ToxaPreviewDlg::MulDiv(584, dpi, 96));
    editor.editor()->setPlainText(QStringLiteral("ab\ncde\n\n"));
    QTextCursor cursor = editor.editor()->textCursor();
    // In "ab\ncde\n\n" the positions are a0 b1 newline2 c3 d4 e5, so position 5 sits before the
    // "e" of the second line.
    cursor.setPosition(5);
    editor.editor()->setTextCursor(cursor);
    // Line 2, column 3; the empty lines at the end are not counted.
    QCOMPARE(editor.caretLabel()->text(), QStringLiteral("2/3 - 2"));
    // The button switches the editor to a fixed-pitch font and sets the dialog's fixedFont flag.
    editor.fixButton()->click();
    QVERIFY(editor.fixedFont());
    QVERIFY(QFontInfo(editor.editor()->font()).fixedPitch());

    // fixed and text are passed in and receive the result of EditNote.
    bool fixed = false;
    QString text = QStringLiteral("Hallo");
    EditorUser user;
    user.type = QStringLiteral("neu ");
    {
        test::ModalAnswerer answerer(std::ref(user));
        // EditNote opens a 40 by 10 editor captioned "Notiz" over the text; the answerer types
        // "neu " and closes it.
        ToxaNoteEditDlg::EditNote(40, 10, fixed, text, QStringLiteral("Notiz"));
    }
    // The typed text comes before "Hallo", and the fixed flag stays false because the font button
    // was never touched.
    QCOMPARE(text, QStringLiteral("neu Hallo"));
    QVERIFY(!fixed);
}

// Label sizes are read from the AdressLabels section and matched against the presets.
void TstPrintSetup::labelPresets()
{
    core::TOxaIniFile &ini = *core::globalSettings();
    // The values line up with the keys below: offsets 5 and 2, spacing 6, a 70.0 × 29.7 label, 3
    // columns and 10 rows.
    const QStringList values = QStringLiteral("5;2;6;70.0;29.7;3;10").split(u';');
    const char *const keys[] = {"edtTopOfs", "edtLeftOfs", "edtHSpace", "edtWidth", "edtHeight", "edtColCount", "edtRowCount"};
    // Seven keys and seven values are written into the shared AdressLabels section.
    for (int i = 0; i < 7; ++i)
        ini.writeString(QStringLiteral("AdressLabels"), QString::fromLatin1(keys[i]), values.at(i));
    reports::TOxaDocument document;
    // The dialog gets the settings, the document and the window's own section name.
    TOxaLabelSetupDlg dialog(ini, document, QStringLiteral("TFMemberAddressLabel"));
    // The stored sizes match preset 0, whose tooltip spells them out: A4, 3 × 10, 70/29.7 mm.
    QCOMPARE(dialog.presets()->currentIndex(), 0);
    QCOMPARE(dialog.presets()->toolTip(), QStringLiteral("A4: 3 x 10,  70/29.7mm"));
    // Every preset, applied and then matched again, must come back as its own index, so no two
    // presets share the same values. The loop runs down to 0, leaving preset 0 in the fields.
    for (int preset = 5; preset >= 0; --preset) {
        dialog.ChoosePreset(preset);
        dialog.SelectMatchingPreset();
        QCOMPARE(dialog.presets()->currentIndex(), preset);
    }
    QCOMPARE(dialog.count(QStringLiteral("edtRowCount"))->value(), 10);
    // 29.8 mm fits no preset, so the choice drops to -1 and the tooltip is cleared.
    dialog.length(QStringLiteral("edtHeight"))->setValue(29.8);
    // setValue does not emit editingFinished, so the signal that triggers the matching is raised
    // by hand.
    emit dialog.length(QStringLiteral("edtHeight"))->editingFinished();
    QCOMPARE(dialog.presets()->currentIndex(), -1);
    QVERIFY(dialog.presets()->toolTip().isEmpty());
    // Ok writes the sizes back, and the label document's settings go under the window's section.
    dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    QCOMPARE(ini.readString(QStringLiteral("AdressLabels"), QStringLiteral("edtHeight")), QStringLiteral("29.8"));
    QVERIFY(ini.valueExists(QStringLiteral("TFMemberAddressLabel"), QStringLiteral("PrnFonts")));
}

// Builds an address label sheet from the fixture club and checks it in the preview.
void TstPrintSetup::labelSheetInThePreview()
{
    QTemporaryDir club;
    // The club lives in its own temporary folder, apart from the settings folder.
    auto dm = test::openMemberClub(club);
    QVERIFY(dm);
    TFMemberAddressLabel window(*dm);
    // The last printer in the list is chosen before the preview is started.
    window.printerList()->setCurrentIndex(window.printerList()->count() - 1);
    window.show();
    window.sender()->setText(QStringLiteral("SC Muster"));
    window.memberIds()->setChecked(true);
    // The HTML button carries text G/56.
    QCOMPARE(window.htmlButton()->text(), GetText(u'G', 56));
    PreviewUser user;
    {
        test::ModalAnswerer answerer(std::ref(user));
        window.previewButton()->click();
    }
    QCOMPARE(user.pages, 1);
    // Six labels are placed, all on the one page the preview showed.
    QCOMPARE(window.labels().placed().size(), 6);
    // The tagged fields are the window's settings.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("TFMemberAddressLabel"), QStringLiteral("ESender")),
             QStringLiteral("SC Muster"));
    // The sender text and the member id box are saved under the window's section.
    QVERIFY(core::globalSettings()->readBool(QStringLiteral("TFMemberAddressLabel"), QStringLiteral("ChkDoMemberId"), false));
}

// A letter report goes through the print dialog's preview, and its document then gets the options
// dialog.
void TstPrintSetup::letterInThePreview()
{
    LetterList letter;
    ToxaPrintDlg dialog(nullptr, &letter);
    dialog.printerList()->setCurrentIndex(dialog.printerList()->count() - 1);
    dialog.show();
    PreviewUser user;
    {
        test::ModalAnswerer answerer(std::ref(user));
        dialog.previewButton()->click();
    }
    QCOMPARE(user.pages, 1);
    // G/61 gets page 1 and a page count of 1.
    QCOMPARE(user.label, core::Format(GetText(u'G', 61), 1, 1));
    // Its options show the address instead of the page columns.
    ToxaPrintSetupDlg options;
    // The report's document after the preview still carries the letter options set by LetterList.
    options.SetDocument(&dialog.Report().Document, true);
    QVERIFY(!options.addressGroup()->isHidden());
    QVERIFY(options.columnGroup()->isHidden());
}

// The member list window: a definition that cannot be used, then a real definition printed through
// the preview.
void TstPrintSetup::memberListWindow()
{
    QTemporaryDir club;
    auto dm = test::openMemberClub(club);
    QVERIFY(dm);
    // A definition without columns: C/38, no window.
    test::writeFile(path(QStringLiteral("leer.lst")), "[Header]\ncbxTitle=Leer\n");
    {
        test::ModalAnswerer answerer([](QWidget *modal) { return test::pressButton(modal, QMessageBox::Ok); });
        // open returns no window for a definition without columns, after showing C/38 with the
        // file name.
        QVERIFY(!TFMemberList::open(*dm, QStringLiteral("Leer"), path(QStringLiteral("leer.lst"))));
        QCOMPARE(answerer.texts(), QStringList{core::Format(GetText(u'C', 38), QStringLiteral("leer.lst"))});
    }
    // The definition is read from a resource file.
    std::unique_ptr<TFMemberList> window = TFMemberList::open(*dm, QStringLiteral("Mitgliederliste"), QStringLiteral(":/defs/liste7.lst"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Mitgliederliste"));
    window->printerList()->setCurrentIndex(window->printerList()->count() - 1);
    window->show();
    // The filter reference typed here must reach the settings once the preview has run.
    window->filterSelect()->setReference(QStringLiteral("0@10@"));
    window->headLines()->setPlainText(QStringLiteral("Saison 2026"));
    PreviewUser user;
    {
        test::ModalAnswerer answerer(std::ref(user));
        window->previewButton()->click();
    }
    QCOMPARE(user.pages, 1);
    // Beat in both of his groups.
    QCOMPARE(window->memberList().membersPrinted(), 7);
    // The filter is stored under the TFMemberList section.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("TFMemberList"), QStringLiteral("Filter")), QStringLiteral("0@10@"));
    // The head lines typed in the window end up in the definition's options.
    QCOMPARE(window->definitionList().options.headLines, QStringList{QStringLiteral("Saison 2026")});
}

// Language 3 is loaded to check the English captions of the dialogs and windows.
void TstPrintSetup::englishForms()
{
    QVERIFY(core::TLanguage::create(3, -1, -1, test::binaryDir() + QStringLiteral("/bin")).isLoaded());
    reports::TOxaDocument document;
    // A font name in the document must show unchanged, whatever the language.
    document.VarFont = QStringLiteral("Arial");
    ToxaPrintSetupDlg options;
    options.SetDocument(&document, true);
    options.show();
    QCOMPARE(options.windowTitle(), QStringLiteral("Print options"));
    QCOMPARE(options.columnGroup()->title(), QStringLiteral("Columns:"));
    QCOMPARE(options.orientation()->button(1)->text().remove(u'&'), QStringLiteral("Landscape"));
    // Data is no text of ours: the fonts and the format line stay what the document says.
    QCOMPARE(options.varFont()->currentText(), QStringLiteral("Arial"));
    // The format line is exactly the document's own description.
    QCOMPARE(options.infoLabel()->text(), document.FormatDescription());

    QTemporaryDir club;
    auto dm = test::openMemberClub(club);
    QVERIFY(dm);
    // The label window is built from the same fixture club.
    TFMemberAddressLabel labels(*dm);
    labels.show();
    QCOMPARE(labels.windowTitle(), QStringLiteral("Print address labels"));
    QCOMPARE(labels.optionsButton()->toolTip(), QStringLiteral("Size, labels per page"));
    // Opened with an English caption from a resource definition.
    std::unique_ptr<TFMemberList> list = TFMemberList::open(*dm, QStringLiteral("Members list"), QStringLiteral(":/defs/liste1.lst"));
    list->show();
    // The list's title is its own caption.
    QCOMPARE(list->windowTitle(), QStringLiteral("Members list"));
    // Language 1 is loaded again so the German texts are back for any test that runs after this
    // one.
    QVERIFY(core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin")).isLoaded());
}

QTEST_MAIN(TstPrintSetup)
#include "tst_printsetup.moc"
