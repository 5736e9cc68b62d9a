// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The base print dialog: the demonstration list printed to the built-in PDF printer, saved as
// HTML (one file, or one per group with an index), looked at in the preview, a test page, the
// system printer device (writing into a PDF file), and the extension points of list windows.
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "reports/demoreport.h"
#include "reports/reportrunner.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/formtranslator.h"
#include "ui/reports/printerdevice.h"
#include "ui/reports/toxapreviewdlg.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/reports/toxastatusdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zirmel;
using namespace zirmel::ui;
using core::GetText;
using reports::TOxaReport;
using zirmel::test::pdfPages;
using zirmel::test::pdfText;

namespace {

// Plays the user: names a file or folder in the file dialogs, answers the questions, closes the
// preview with print or cancel, and leaves the status dialog to its job.
struct User
{
    // The full path to type into a file dialog; in folder mode it is the folder itself.
    QString file;
    // Answer for message boxes that ask something; Ok is pressed for boxes without Yes or No.
    bool yes = true;
    bool printFromPreview = false;
    // When set, the running status dialog's cancel button is clicked, which starts the abort
    // question.
    bool abortJob = false;
    // These three are taken from the preview while it is open and read by the test after it has
    // closed.
    QString previewCaption;
    int previewPages = -1;
    QString previewLabel;

    // Gets each modal window, returns true when it acted on it, and false for any window it does
    // not handle.
    bool operator()(QWidget *modal)
    {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // The name field is found by its object name; if the dialog has no such field, nothing
            // is typed and false is returned.
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return false;
            // The dialog's own selectFile leaves the name field alone while it has the focus.
            if (files->fileMode() == QFileDialog::Directory) {
                // In folder mode it opens the folder and clears the name, so accepting picks the
                // folder itself.
                files->setDirectory(file);
                name->clear();
            } else {
                // In file mode it splits the path; for example, "<dir>/demo1" gives the folder
                // <dir> and the name "demo1", and the print dialog adds ".pdf".
                files->setDirectory(QFileInfo(file).absolutePath());
                name->setText(QFileInfo(file).fileName());
            }
            static_cast<QDialog *>(files)->accept();
            return true;
        }
        if (qobject_cast<QMessageBox *>(modal))
            return test::pressButton(modal, yes ? QMessageBox::Yes : QMessageBox::No)
                || test::pressButton(modal, QMessageBox::Ok);
        if (auto *preview = qobject_cast<ToxaPreviewDlg *>(modal)) {
            previewCaption = preview->windowTitle();
            previewPages = preview->pageCount();
            previewLabel = preview->pageLabel()->text();
            // Print or Cancel is clicked as if by hand, which also closes the preview.
            preview->findChild<QToolButton *>(printFromPreview ? QStringLiteral("BtnPrint") : QStringLiteral("BtnCancel"))
                ->click();
            return true;
        }
        // A status dialog that is not running, or one shown without abortJob, falls through to
        // false.
        if (auto *status = qobject_cast<TOxaStatusDlg *>(modal); status && abortJob && status->isRunning()) {
            // Queued: the question it opens must not wait inside this answer.
            QMetaObject::invokeMethod(status->abortButton(), &QPushButton::click, Qt::QueuedConnection);
            return true;
        }
        return false;
    }
};

// A list window that is its own list: 200 numbered rows, a remembered option on its page, and
// the test page in place of HTML output when it asks for one.
class TFSampleList : public ToxaPrintDlg
{
    Q_OBJECT
public:
    // testPage decides whether setupReport turns on the test page option.
    explicit TFSampleList(bool testPage = false) : m_testPage(testPage)
    {
        setWindowTitle(QStringLiteral("Beispielliste"));
        // The checkbox goes on the list's own options page; its object name is its settings key
        // and tag 1 marks it as remembered, as listWindowOptions shows with ChkBold.
        bold = new QCheckBox(QStringLiteral("Fett"), optionsPage());
        bold->setObjectName(QStringLiteral("ChkBold"));
        bold->setProperty("tag", 1);
        optionsLayout()->addWidget(bold);
    }

    void setupReport(TOxaReport &report) override
    {
        // The report gets IniVarID 1 for this list.
        report.IniVarID = 1;
        if (m_testPage)
            report.SetOptions(reports::TPrnDlgOption::pdCanPreview | reports::TPrnDlgOption::pdCanTestPage);
    }
    // Called once per exemplar; in testPage, three copies raise runs by three, and a refused run
    // leaves it at 0.
    void oneExemplar(TOxaReport &report) override
    {
        report.BeginTitlePage(10);
        // The loop checks Cancelled on each row, so an abort stops the exemplar mid-list.
        for (int i = 1; i <= 200 && !report.Cancelled(); ++i)
            report.PrintRow({QStringLiteral("Zeile %1").arg(i)}, bold->isChecked() ? reports::tfBold : 0);
        // runs is raised after the loop, so an exemplar stopped by Cancelled still counts.
        ++runs;
    }
    void LoadSettings() override
    {
        // The base loading comes first, so the counter only records that loading took place;
        // listWindowOptions expects exactly one load.
        ToxaPrintDlg::LoadSettings();
        ++loads;
    }

    // Public so the tests can set the option and read the counters directly.
    QCheckBox *bold;
    int runs = 0;
    int loads = 0;

private:
    bool m_testPage;
};

// The demonstration list with one HTML page per group.
class MultiFileDlg : public ToxaPrintDlg
{
public:
    explicit MultiFileDlg(reports::ReportClient *list) : ToxaPrintDlg(nullptr, list) {}

protected:
    void PrepareOutput(reports::ReportMode mode) override
    {
        // Only HTML output is split per group; every other mode leaves HtmlMultiFile false.
        Report().HtmlMultiFile = mode == reports::ReportMode::Html;
    }
};

} // namespace

class TstPrintDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void offersPdfAndRemembersThePrinter();
    void printerDeviceToPdf();
    void printsToPdf();
    void existingPdfIsKeptOnNo_data();
    void existingPdfIsKeptOnNo();
    void failedPrintKeepsTheDialog();
    void cancelledPrintWritesNothing();
    void htmlFile();
    void htmlPerGroup();
    void preview_data();
    void preview();
    void testPage();
    void listWindowOptions();
    void englishForms();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void choosePdf(ToxaPrintDlg &dialog);

    QTemporaryDir m_dir;
    // Set only when both pdftotext and pdfinfo are found on the path; the tests that read PDFs
    // skip without them.
    bool m_havePdfTools = false;
};

void TstPrintDlg::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    m_havePdfTools = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

void TstPrintDlg::init()
{
    // Each test starts with no stored printer, folders or options.
    QFile::remove(path(QStringLiteral("zirmel.INI")));
    core::setGlobalSettings(path(QStringLiteral("zirmel.INI")));
}

void TstPrintDlg::cleanupTestCase()
{
    core::releaseGlobalSettings();
}

void TstPrintDlg::choosePdf(ToxaPrintDlg &dialog)
{
    QComboBox *printers = dialog.printerList();
    // The PDF target is always the last entry, so the last index selects it.
    printers->setCurrentIndex(printers->count() - 1);
    QVERIFY(dialog.pdfTargetChosen());
}

void TstPrintDlg::offersPdfAndRemembersThePrinter()
{
    reports::DemoReport demo;
    {
        ToxaPrintDlg dialog(nullptr, &demo);
        QComboBox *printers = dialog.printerList();
        // Printing works without any printer installed.
        QCOMPARE(printers->itemText(printers->count() - 1), ToxaPrintDlg::pdfTargetName());
        QCOMPARE(dialog.windowTitle(), demo.caption());
        choosePdf(dialog);
        // SaveSettings writes the chosen printer as "PDF" under Printer/Current, which the next
        // dialog reads back.
        dialog.SaveSettings();
    }
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("Printer"), QStringLiteral("Current")),
             QStringLiteral("PDF"));
    ToxaPrintDlg again(nullptr, &demo);
    QVERIFY(again.pdfTargetChosen());
    // The PDF target has no printer setup, so the setup button is disabled.
    QVERIFY(!again.setupButton()->isEnabled());

    // A stored printer that is gone gives the current printer.
    core::globalSettings()->writeString(QStringLiteral("Printer"), QStringLiteral("Current"), QStringLiteral("Nirgendwo"));
    ToxaPrintDlg gone(nullptr, &demo);
    QCOMPARE(gone.printerList()->currentIndex(), 0);
}

void TstPrintDlg::printerDeviceToPdf()
{
    if (!m_havePdfTools)
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString file = path(QStringLiteral("printer.pdf"));
    reports::DemoReport demo;
    reports::ReportRunner runner(demo);
    // An empty printer name with a file name sends the device's output into that PDF file.
    PrinterDevice printer(QString(), file);
    // The device must report paper code 9.
    QCOMPARE(printer.paperCode(), 9);
    QVERIFY(runner.toDevice(printer).ok());
    QVERIFY(pdfText(file, 1).contains(QStringLiteral("Seite 1")));
}

void TstPrintDlg::printsToPdf()
{
    if (!m_havePdfTools)
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    reports::DemoReport demo(3);
    int pagesOfOne = 0;
    for (int copies : {1, 2}) {
        const QString name = QStringLiteral("demo%1").arg(copies);
        ToxaPrintDlg dialog(nullptr, &demo);
        choosePdf(dialog);
        dialog.copiesField()->setValue(copies);
        dialog.show();
        User user;
        user.file = path(name);
        // std::ref passes the same User object, so the preview and file fields set by the answerer
        // are visible here; texts() collects the texts of the message boxes it met.
        test::ModalAnswerer answerer(std::ref(user));
        dialog.printButton()->click();
        // The name got its extension; the dialog closed with OK.
        const QString file = path(name + QStringLiteral(".pdf"));
        QVERIFY(QFileInfo::exists(file));
        // No message box appeared; the file did not exist, so no overwrite question came up.
        QVERIFY(answerer.texts().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        const int pages = pdfPages(file);
        if (copies == 1) {
            pagesOfOne = pages;
            QVERIFY(pages >= 2);
            const QString first = pdfText(file, 1);
            QVERIFY2(first.contains(QStringLiteral("Seite 1")), qPrintable(first));
            QVERIFY(first.contains(QStringLiteral("100 m Rücken")));
            QVERIFY(pdfText(file, 2).contains(QStringLiteral("Seite 2")));
        } else {
            // The PDF printer makes no copies itself: the list runs once per copy.
            QCOMPARE(pages, 2 * pagesOfOne);
        }
    }
    core::TOxaIniFile &ini = *core::globalSettings();
    QCOMPARE(ini.readString(QStringLiteral("Printer"), QStringLiteral("Current")), QStringLiteral("PDF"));
    // The folder of the last PDF is remembered under Printer/PdfDir.
    QCOMPARE(QDir(ini.readString(QStringLiteral("Printer"), QStringLiteral("PdfDir"))), QDir(m_dir.path()));
}

void TstPrintDlg::existingPdfIsKeptOnNo_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TstPrintDlg::existingPdfIsKeptOnNo()
{
    QFETCH(bool, yes);
    const QString file = path(QStringLiteral("alt.pdf"));
    test::writeFile(file, "alt");
    reports::DemoReport demo;
    ToxaPrintDlg dialog(nullptr, &demo);
    choosePdf(dialog);
    dialog.show();
    User user;
    user.file = file;
    user.yes = yes;
    test::ModalAnswerer answerer(std::ref(user));
    dialog.Print();
    // The question is G10 formatted with the full file path, and exactly one question is asked.
    QCOMPARE(answerer.texts(), QStringList{core::Format(GetText(u'G', 10), file)});
    if (yes) {
        // Yes replaces the old bytes with a real PDF, and the dialog finishes.
        QVERIFY(test::readFile(file).startsWith("%PDF"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(test::readFile(file), QByteArray("alt"));
        // No keeps the old file and leaves the dialog open for another choice.
        QVERIFY(dialog.isVisible());
    }
}

void TstPrintDlg::failedPrintKeepsTheDialog()
{
    // Margins wider than the paper: the run is refused with a message instead of failing later.
    core::globalSettings()->writeString(QStringLiteral("TFSampleList"), QStringLiteral("PrnMargin"),
                                        QStringLiteral("1500;1500;100;100;1;0;0;0;1200;500"));
    TFSampleList dialog;
    choosePdf(dialog);
    dialog.show();
    User user;
    user.file = path(QStringLiteral("zu-breit.pdf"));
    test::ModalAnswerer answerer(std::ref(user));
    dialog.Print();
    // The refusal shows exactly one message, and oneExemplar is never called.
    QCOMPARE(answerer.texts().size(), 1);
    QCOMPARE(dialog.runs, 0);
    QVERIFY(!QFileInfo::exists(user.file));
    // The user can correct the choice and try again.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != QDialog::Accepted);
}

void TstPrintDlg::cancelledPrintWritesNothing()
{
    // 200 makes the run long enough for the abort to land while rows are still being printed.
    reports::DemoReport demo(200);
    ToxaPrintDlg dialog(nullptr, &demo);
    choosePdf(dialog);
    dialog.show();
    User user;
    user.file = path(QStringLiteral("abgebrochen.pdf"));
    user.abortJob = true;
    test::ModalAnswerer answerer(std::ref(user));
    dialog.Print();
    // The abort asks question G68, and User answers Yes by default.
    QCOMPARE(answerer.texts(), QStringList{GetText(u'G', 68)});
    // A full run would print 200 rows for each style; fewer shows the run stopped early.
    QVERIFY(demo.rowsPrinted() < 200 * int(reports::DemoReport::styles().size()));
    QVERIFY(!QFileInfo::exists(user.file));
    // A cancel is no failure: no message, and the dialog is done.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TstPrintDlg::htmlFile()
{
    reports::DemoReport demo;
    ToxaPrintDlg dialog(nullptr, &demo);
    dialog.show();
    // Without the test page option, the button carries the HTML texts G58 and G59.
    QCOMPARE(dialog.htmlButton()->text(), GetText(u'G', 58));
    QCOMPARE(dialog.htmlButton()->toolTip(), GetText(u'G', 59));
    QVERIFY(dialog.htmlButton()->isEnabled());
    User user;
    // The name has no extension, so the dialog adds ".htm", as checked below; the folder is
    // created first because the file dialog opens it.
    user.file = path(QStringLiteral("html/liste"));
    QDir().mkpath(path(QStringLiteral("html")));
    test::ModalAnswerer answerer(std::ref(user));
    dialog.htmlButton()->click();
    const QString file = path(QStringLiteral("html/liste.htm"));
    QVERIFY(QFileInfo::exists(file));
    const QString page = QString::fromUtf8(test::readFile(file));
    QVERIFY(page.contains(QStringLiteral("<title>")));
    QVERIFY(page.contains(QStringLiteral("Schwimmarten")));
    QVERIFY(page.contains(QStringLiteral("<table")));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The chosen folder is remembered under Printer/HtmlDir.
    QCOMPARE(QDir(core::globalSettings()->readString(QStringLiteral("Printer"), QStringLiteral("HtmlDir"))),
             QDir(path(QStringLiteral("html"))));
}

void TstPrintDlg::htmlPerGroup()
{
    reports::DemoReport demo;
    const QString folder = path(QStringLiteral("gruppen"));
    QDir().mkpath(folder);
    {
        MultiFileDlg dialog(&demo);
        dialog.show();
        User user;
        // PrepareOutput sets HtmlMultiFile, so the dialog asks for a folder, and User answers in
        // folder mode.
        user.file = folder;
        test::ModalAnswerer answerer(std::ref(user));
        dialog.Html();
        // An empty folder is written without a question.
        QVERIFY(answerer.texts().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const QStringList pages = QDir(folder).entryList(QDir::Files, QDir::Name);
    QVERIFY2(pages.contains(QStringLiteral("index.html")), qPrintable(pages.join(u' ')));
    QVERIFY(pages.contains(QStringLiteral("group_fr.htm")));
    QVERIFY(pages.contains(QStringLiteral("group_st.htm")));
    QVERIFY(QString::fromUtf8(test::readFile(folder + QStringLiteral("/index.html")))
                .contains(QStringLiteral("href=\"group_fr.htm\"")));
    QCOMPARE(QDir(core::globalSettings()->readString(QStringLiteral("Printer"), QStringLiteral("HtmlDir"))),
             QDir(folder));

    // The folder now holds pages: they are replaced only after the question.
    for (bool yes : {false, true}) {
        // Removing the index makes its presence afterwards show whether this round wrote the
        // pages; the group pages left behind still trigger the question.
        QFile::remove(folder + QStringLiteral("/index.html"));
        MultiFileDlg dialog(&demo);
        dialog.show();
        User user;
        user.file = folder;
        user.yes = yes;
        test::ModalAnswerer answerer(std::ref(user));
        dialog.Html();
        // The question G133 is asked exactly once; No writes nothing, and Yes rewrites the index.
        QCOMPARE(answerer.texts(), QStringList{GetText(u'G', 133)});
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/index.html")), yes);
    }
}

void TstPrintDlg::preview_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("look only") << false;
    QTest::newRow("print from the preview") << true;
}

void TstPrintDlg::preview()
{
    QFETCH(bool, print);
    reports::DemoReport demo(3);
    ToxaPrintDlg dialog(nullptr, &demo);
    choosePdf(dialog);
    dialog.show();
    User user;
    user.printFromPreview = print;
    user.file = path(QStringLiteral("aus-voransicht.pdf"));
    // Removed so that the file's existence afterwards reflects only this row.
    QFile::remove(user.file);
    test::ModalAnswerer answerer(std::ref(user));
    dialog.previewButton()->click();
    QCOMPARE(user.previewCaption, QStringLiteral("Voransicht - Schwimmarten"));
    // The preview shows exactly the pages recorded in the dialog's report.
    QCOMPARE(user.previewPages, int(dialog.Report().Pages.size()));
    QVERIFY(user.previewPages >= 1);
    // The label is G61 formatted with page 1 and the page count.
    QCOMPARE(user.previewLabel, core::Format(GetText(u'G', 61), 1, user.previewPages));
    QCOMPARE(QFileInfo::exists(user.file), print);
    // Print from the preview goes through the PDF file dialog and closes the print dialog; only
    // looking leaves it open.
    QCOMPARE(dialog.isVisible(), !print);
    if (print)
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TstPrintDlg::testPage()
{
    if (!m_havePdfTools)
        QSKIP("pdfinfo (poppler-utils) is not installed");
    TFSampleList dialog(true);
    choosePdf(dialog);
    dialog.copiesField()->setValue(3);
    dialog.show();
    // With the test page option, the same button carries G56 and G57.
    QCOMPARE(dialog.htmlButton()->text(), GetText(u'G', 56));
    QCOMPARE(dialog.htmlButton()->toolTip(), GetText(u'G', 57));
    User user;
    user.file = path(QStringLiteral("testseite.pdf"));
    test::ModalAnswerer answerer(std::ref(user));
    dialog.htmlButton()->click();
    // Exactly one sheet, although the list has several and three copies were asked for; the
    // dialog stays open for the real print.
    QCOMPARE(pdfPages(user.file), 1);
    QCOMPARE(dialog.runs, 1);
    QVERIFY(dialog.isVisible());
    // The TestPage flag is cleared again after the test sheet, so the next print is a full run.
    QVERIFY(!dialog.Report().TestPage);
    dialog.printButton()->click();
    // The same file is reused, and the overwrite question is answered Yes; more than three pages
    // from three copies rules out the single test sheet.
    QVERIFY(pdfPages(user.file) > 3);
    // One exemplar for the test sheet plus three for the copies gives 4.
    QCOMPARE(dialog.runs, 4);
    QVERIFY(!dialog.isVisible());
}

void TstPrintDlg::listWindowOptions()
{
    core::TOxaIniFile &ini = *core::globalSettings();
    // The window's class name is the section of its document and its tagged controls.
    ini.writeString(QStringLiteral("TFSampleList"), QStringLiteral("PrnMargin"), QStringLiteral("130;130;110;100;2;150;1;0;1200;500"));
    ini.writeBool(QStringLiteral("TFSampleList"), QStringLiteral("ChkBold"), true);
    {
        TFSampleList dialog;
        dialog.show();
        QCOMPARE(dialog.Report().IniVarSection, QStringLiteral("TFSampleList"));
        QCOMPARE(dialog.loads, 1);
        QVERIFY(dialog.bold->isChecked());
        QCOMPARE(dialog.Report().Document.Landscape, 1);
        QCOMPARE(dialog.Report().Document.ColumnCount, 2);
        // The list's own page is shown because the list put a control on it.
        QVERIFY(dialog.pages()->isVisible());
        dialog.bold->setChecked(false);
        dialog.SaveSettings();
        // The read defaults to true, so reading false proves SaveSettings wrote the unchecked
        // state.
        QVERIFY(!ini.readBool(QStringLiteral("TFSampleList"), QStringLiteral("ChkBold"), true));
    }
    reports::DemoReport demo;
    ToxaPrintDlg plain(nullptr, &demo);
    plain.show();
    // Without a subclass, the base class name is the section.
    QCOMPARE(plain.Report().IniVarSection, QStringLiteral("ToxaPrintDlg"));
    // The options page stays hidden when no list put a control on it.
    QVERIFY(!plain.pages()->isVisible());
    // The print options window stands behind the options button.
    QVERIFY(plain.optionsButton()->isEnabled());
}

void TstPrintDlg::englishForms()
{
    // Loads the texts with selector 3; the checks below expect English captions.
    core::TLanguage::create(3, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    reports::DemoReport demo;
    {
        ToxaPrintDlg dialog(nullptr, &demo);
        dialog.show();
        // Accelerator ampersands are removed before comparing.
        QCOMPARE(dialog.printButton()->text().remove(u'&'), QStringLiteral("Print"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblExemplare"))->text().remove(u'&'), QStringLiteral("Copies:"));
        QCOMPARE(dialog.htmlButton()->text(), GetText(u'G', 58));
        // Printer names are no texts of ours: the dump leaves them out, a section cannot replace them.
        const QStringList printers = [&] {
            QStringList names;
            for (int i = 0; i < dialog.printerList()->count(); ++i)
                names << dialog.printerList()->itemText(i);
            return names;
        }();
        QVERIFY(!formDumpLines(&dialog).contains(QStringLiteral(".@CBPrinters")));
        // The section tries to set the printer list to a foreign text; afterwards the last entry
        // is still the PDF target, and the count is unchanged.
        applyFormSection(&dialog, {QStringLiteral("."), QStringLiteral(".@CBPrinters"), QStringLiteral("."),
                                   QStringLiteral("Fremd")});
        QCOMPARE(dialog.printerList()->itemText(dialog.printerList()->count() - 1), QStringLiteral("PDF"));
        QCOMPARE(dialog.printerList()->count(), printers.size());
        // The list's caption stays.
        QCOMPARE(dialog.windowTitle(), demo.caption());
    }
    {
        TOxaStatusDlg status;
        // loaded() applies the texts of the current language to the status dialog.
        status.behaviour().loaded();
        QCOMPARE(status.abortButton()->text().remove(u'&'), QStringLiteral("Cancel"));
    }
    {
        const QList<QPicture> none;
        ToxaPreviewDlg preview;
        preview.Prepare(&none, QStringLiteral("List"));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Preview - List"));
    }
    // Switches back with selector 1, so the tests run after this one see the texts they compare
    // with.
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
}

QTEST_MAIN(TstPrintDlg)
#include "tst_printdlg.moc"
