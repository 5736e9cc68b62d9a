// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Real output: fonts, PDF read back with pdftotext, PNG and preview pages, the command line and
// the switch to the print language.
#include "core/language.h"
#include "reports/demoreport.h"
#include "reports/paintersurface.h"
#include "reports/recordingdevice.h"
#include "reports/reportrunner.h"
#include "scriptclient.h"
#include "support/testsupport.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace zirmel::reports;
using zirmel::core::GetText;
using zirmel::core::TLanguage;
using zirmel::test::ScriptClient;
using zirmel::test::pdfPages;
using zirmel::test::pdfText;

// Tests that push reports through ReportRunner to real outputs and read the results back. They
// cover font substitution on a PainterSurface, PDF files read through the pdfPages and pdfText
// helpers, PNG files per page, QPicture preview pages, the zirmel-cli program run as a child
// process, and the language switch around a run. initTestCase sets m_havePdfTools once. Tests that
// need the poppler tools or the built program skip instead of failing when these are absent. The
// language test points TLanguage at temporary files and resets it before leaving.
class TstOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowsFontsResolve_data();
    void windowsFontsResolve();
    void pdfPagesCarryTheirNumbers();
    void pdfCopies();
    void pngPages();
    void previewPages();
    void commandLine_data();
    void commandLine();
    void printLanguageAndBack();

private:
    // This is true only when both pdftotext and pdfinfo are found. The PDF tests skip without
    // them, and commandLine then drops its page-text check.
    bool m_havePdfTools = false;
};

void TstOutput::initTestCase()
{
    // findExecutable searches the PATH and returns an empty string when the program is not found.
    m_havePdfTools = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Each Windows family must resolve to the installed Liberation family in the "installed" column.
// The "fixed" column marks the monospaced one.
void TstOutput::windowsFontsResolve_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("installed");
    QTest::newRow("Arial") << "Arial" << false << "Liberation Sans";
    QTest::newRow("Courier New") << "Courier New" << true << "Liberation Mono";
}

void TstOutput::windowsFontsResolve()
{
    // Without the fonts text comes out as empty boxes without any warning.
    QFETCH(QString, family);
    QFETCH(bool, fixed);
    PainterSurface surface(600, 600);
    surface.setFont(ReportFont{family, 11, fixed});
    // QTEST compares against the "installed" column of the current row without a QFETCH.
    QTEST(surface.resolvedFamily(), "installed");
    QVERIFY(surface.textWidth(QStringLiteral("Schwimmarten")) > 0);
    // The same count of narrow and wide letters has equal width only in a monospaced font, so this
    // shows the substitute is really fixed-width.
    if (fixed)
        QCOMPARE(surface.textWidth(QStringLiteral("iiii")), surface.textWidth(QStringLiteral("MMMM")));
}

// DemoReport(3) fills two pages. Each page must show its own "Seite n". Rows printed must equal 3
// times the number of demo styles.
void TstOutput::pdfPagesCarryTheirNumbers()
{
    if (!m_havePdfTools)
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.pdf"));
    DemoReport demo(3);
    ReportRunner runner(demo);
    QVERIFY(runner.toPdf(file).ok());
    QCOMPARE(pdfPages(file), 2);
    const QString first = pdfText(file, 1);
    const QString second = pdfText(file, 2);
    // Page 1 must carry "Seite 1" but not "Seite 2", so a page cannot show the numbers of both
    // pages. The failure message prints the page text.
    QVERIFY2(first.contains(QStringLiteral("Seite 1")) && !first.contains(QStringLiteral("Seite 2")), qPrintable(first));
    QVERIFY2(second.contains(QStringLiteral("Seite 2")), qPrintable(second));
    QVERIFY(first.contains(QStringLiteral("100 m Rücken")));
    QVERIFY(first.contains(QStringLiteral("14:30.00")));
    QCOMPARE(demo.rowsPrinted(), 3 * int(DemoReport::styles().size()));
}

void TstOutput::pdfCopies()
{
    if (!m_havePdfTools)
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copies.pdf"));
    DemoReport demo;
    ReportRunner runner(demo);
    // With two copies of the default demo the PDF has two pages, so here each copy fills one page.
    runner.report().Copies = 2;
    QVERIFY(runner.toPdf(file).ok());
    QCOMPARE(pdfPages(file), 2);
    // A file that cannot be written is an error, and nothing is left behind.
    QVERIFY(!runner.toPdf(dir.filePath(QStringLiteral("no/such/folder/x.pdf"))).ok());
}

void TstOutput::pngPages()
{
    QTemporaryDir dir;
    DemoReport demo(3);
    ReportRunner runner(demo);
    // The %1 in the pattern becomes the page number. 50 is the resolution in dots per inch, and
    // the Result holds the written file names.
    const zirmel::core::Result<QStringList> files = runner.toPng(dir.filePath(QStringLiteral("page-%1.png")), 50);
    QVERIFY(files.ok());
    QCOMPARE(files->size(), 2);
    // 585 × 413 comes from 297 mm and 210 mm times 50/25.4, rounded: 584.6 and 413.4.
    const QImage page(files->first());
    // A4 landscape at 50 pixels per inch.
    QCOMPARE(page.size(), QSize(585, 413));
    // Something was drawn: dark pixels in the body.
    int dark = 0;
    // Only every second pixel in both directions is sampled, which is about a quarter of the page.
    // At least 200 of these must be darker than gray 128.
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY(dark > 200);
}

// toPreview fills report().Pages with one QPicture per page instead of writing a file.
void TstOutput::previewPages()
{
    DemoReport demo(3);
    ReportRunner runner(demo);
    QVERIFY(runner.toPreview().ok());
    QList<QPicture> &pages = runner.report().Pages;
    QCOMPARE(pages.size(), 2);
    // The expected box is 2970 × 2100 tenths of a millimetre converted at the picture's logical
    // dpi, plus 2, using integer division. At 72 dpi this would be 2970*72/254 = 841 and
    // 2100*72/254 = 595, giving 843 × 597.
    const int dpi = QPicture().logicalDpiX();
    QCOMPARE(pages.first().boundingRect(), QRect(0, 0, 2970 * dpi / 254 + 2, 2100 * dpi / 254 + 2));
    // A page replays onto an image.
    QImage image(pages.first().boundingRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, pages.first());
    painter.end();
    // The page is only required to be non-blank: either a pixel near the bottom-left corner or one
    // near the top-left corner must differ from white.
    QVERIFY(image.pixel(10, image.height() - 1) != QColor(Qt::white).rgb() || image.pixel(0, 10) != QColor(Qt::white).rgb());
    // A second preview starts afresh.
    QVERIFY(runner.toPreview().ok());
    // Two pages and not four: the second run replaced the pages of the first instead of adding to
    // them.
    QCOMPARE(runner.report().Pages.size(), 2);
}

// The args follow "report demo --out". Written names are relative to the working folder. A PNG
// target gains "-n" before its extension for each page, and "--multi" writes a folder with
// index.html. Bad arguments exit with 2, and a path that cannot be written exits with 1.
void TstOutput::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("pdf") << QStringList{QStringLiteral("demo.pdf")} << 0 << QStringList{QStringLiteral("demo.pdf")};
    QTest::newRow("html") << QStringList{QStringLiteral("demo.html")} << 0 << QStringList{QStringLiteral("demo.html")};
    QTest::newRow("png") << QStringList{QStringLiteral("demo.png"), QStringLiteral("--dpi"), QStringLiteral("30")} << 0
                         << QStringList{QStringLiteral("demo-1.png"), QStringLiteral("demo-2.png")};
    QTest::newRow("multi") << QStringList{QStringLiteral("multi"), QStringLiteral("--multi"), QStringLiteral("--repeat"),
                                          QStringLiteral("1")}
                           << 0 << QStringList{QStringLiteral("multi/index.html")};
    QTest::newRow("unknown kind") << QStringList{QStringLiteral("demo.txt")} << 2 << QStringList();
    QTest::newRow("bad number") << QStringList{QStringLiteral("demo.pdf"), QStringLiteral("--copies"), QStringLiteral("x")}
                                << 2 << QStringList();
    QTest::newRow("unwritable") << QStringList{QStringLiteral("none/demo.pdf")} << 1 << QStringList();
}

void TstOutput::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, written);
    const QString program = zirmel::test::binaryDir() + QStringLiteral("/bin/zirmel-cli");
    if (!QFile::exists(program))
        QSKIP("zirmel-cli is not built");
    QTemporaryDir dir;
    QProcess cli;
    // Relative output names land in the temporary folder, so they are checked there and removed
    // with it.
    cli.setWorkingDirectory(dir.path());
    cli.start(program, QStringList{QStringLiteral("report"), QStringLiteral("demo"), QStringLiteral("--out")} + args);
    // waitForFinished returns false after 60 seconds, which fails the test instead of leaving it
    // hanging.
    QVERIFY(cli.waitForFinished(60000));
    QTEST(cli.exitCode(), "exitCode");
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    // Each expected file must exist, and its name must be reported on standard output.
    for (const QString &f : written) {
        QVERIFY2(QFile::exists(dir.filePath(f)), qPrintable(f));
        QVERIFY2(out.contains(f), qPrintable(out));
    }
    // A failing run must also explain itself on standard error.
    if (cli.exitCode() != 0)
        QVERIFY(!cli.readAllStandardError().isEmpty());
    // Only the plain PDF row, and only when the poppler tools are present, checks that page 2
    // carries its number.
    if (written == QStringList{QStringLiteral("demo.pdf")} && m_havePdfTools)
        QVERIFY(pdfText(dir.filePath(QStringLiteral("demo.pdf")), 2).contains(QStringLiteral("Seite 2")));
}

// Two small language files are written, each with a [G] section whose entry 55 differs: "Seite_"
// and "Page_". With the de index first and the us index second, GetText gives the de text outside
// a run and the us text inside one. The test checks that the de text returns after a normal run,
// after an exception and after a failed run.
void TstOutput::printLanguageAndBack()
{
    QTemporaryDir dir;
    // Entry n of a section is its line n; "_" stands for a blank.
    QByteArray de = "[G]\r\n", us = "[G]\r\n";
    // Entries 1 to 54 are fillers, so entry 55 sits on its own line number. Lines end in CRLF.
    for (int n = 1; n < 55; ++n) {
        de += QByteArray::number(n) + "=-\r\n";
        us += QByteArray::number(n) + "=-\r\n";
    }
    zirmel::test::writeFile(dir.filePath(QStringLiteral("zirmel.xde")), de + "55=Seite_\r\n");
    zirmel::test::writeFile(dir.filePath(QStringLiteral("zirmel.xus")), us + "55=Page_\r\n");
    TLanguage::create(TLanguage::languageIndex(QStringLiteral("de")), TLanguage::languageIndex(QStringLiteral("us")), -1,
                      dir.path());
    QCOMPARE(GetText(u'G', 55), QStringLiteral("Seite "));

    QString during;
    bool fail = false;
    ScriptClient list;
    // The body captures by reference. It records entry 55 while the run is active and opens a
    // title page plus one more page. It throws once fail is set.
    list.body = [&](TOxaReport &r) {
        during = GetText(u'G', 55);
        r.BeginTitlePage(0);
        r.NewPage();
        if (fail)
            throw std::runtime_error("stop");
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(during, QStringLiteral("Page "));
    // The recorded texts of page 2 contain "Page 2", so the print-language word reached the
    // output, not only GetText.
    QVERIFY(device.recording().texts(2).contains(QStringLiteral("Page 2")));
    // After the run, GetText gives the first language's text again.
    QCOMPARE(GetText(u'G', 55), QStringLiteral("Seite "));

    // An exception and an error leave the screen language in place as well.
    fail = true;
    // The exception leaves toDevice instead of being turned into a failed Result.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)runner.toDevice(device));
    QCOMPARE(GetText(u'G', 55), QStringLiteral("Seite "));
    // A body that only calls PrintCell makes the run fail, which tests the error path of the
    // switch back.
    list.body = [](TOxaReport &r) { r.PrintCell(7, QStringLiteral("x")); };
    QVERIFY(!runner.toDevice(device).ok());
    QCOMPARE(GetText(u'G', 55), QStringLiteral("Seite "));
    // TLanguage is pointed at no files before the temporary folder is removed.
    TLanguage::create(-1, -1, -1, dir.filePath(QStringLiteral("none")));
}

// This main sets up an application with GUI support, which the font and QPainter tests need,
// unlike the core-only main.
QTEST_MAIN(TstOutput)
#include "tst_output.moc"
