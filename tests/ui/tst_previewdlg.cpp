// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The preview window: recorded pages shown, paged and zoomed; the zoom kept for the next preview.
#include "core/language.h"
#include "core/oxainifile.h"
#include "reports/demoreport.h"
#include "reports/reportrunner.h"
#include "support/testsupport.h"
#include "ui/reports/toxapreviewdlg.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zirmel;
using namespace zirmel::ui;
using core::GetText;

namespace {

// Share of pixels that are not white.
double inkShare(const QImage &image)
{
    // The count is qint64 so large grabbed images cannot overflow it.
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++ink;
    // A null image has zero width and height, so the loops do not run, and it returns 0 instead of
    // dividing by zero.
    return image.isNull() ? 0 : double(ink) / (qint64(image.width()) * image.height());
}

// Looks the button up by object name; it returns nullptr for an unknown name, and the callers
// dereference the result directly.
QToolButton *button(ToxaPreviewDlg &dialog, const char *name)
{
    return dialog.findChild<QToolButton *>(QString::fromLatin1(name));
}

} // namespace

class TstPreviewDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void showsAndPagesThePages();
    void zoomSteps();
    void zoomLimit();
    void zoomIsKept_data();
    void zoomIsKept();
    void keys();
    void noPages();

private:
    QTemporaryDir m_dir;
    // Recorded once and shared by every test; the dialogs get only a pointer, so the list must
    // outlive each dialog.
    QList<QPicture> m_pages;
};

void TstPreviewDlg::initTestCase()
{
    // The labels below are compared with German wording such as "Seite 1 von".
    QVERIFY(test::loadGermanTexts());
    reports::DemoReport demo(3);
    reports::ReportRunner runner(demo);
    // toPreview records the pages into report().Pages instead of printing them.
    QVERIFY(runner.toPreview());
    m_pages = runner.report().Pages;
    // At least two pages are needed for the paging checks; on failure the message shows the actual
    // count.
    QVERIFY2(m_pages.size() >= 2, qPrintable(QString::number(m_pages.size())));
}

void TstPreviewDlg::init()
{
    // Removes the file first, so a zoom or placement stored by an earlier test does not change
    // this one.
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

void TstPreviewDlg::cleanupTestCase()
{
    core::releaseGlobalSettings();
}

void TstPreviewDlg::showsAndPagesThePages()
{
    ToxaPreviewDlg dialog;
    dialog.SetPages(&m_pages);
    dialog.show();
    const int n = int(m_pages.size());
    QCOMPARE(dialog.shownPage(), 0);
    // A fresh dialog shows the first page at its recorded size, which is what 100% means.
    QCOMPARE(dialog.naturalSize(), m_pages.first().boundingRect().size());
    QCOMPARE(dialog.imageSize(), dialog.naturalSize());
    QCOMPARE(dialog.pageLabel()->text(), QStringLiteral("Seite 1 von %1").arg(n));
    QCOMPARE(dialog.percentLabel()->text(), QStringLiteral("100%"));
    QVERIFY(!button(dialog, "BtnFirst")->isEnabled());
    QVERIFY(!button(dialog, "BtnPrior")->isEnabled());
    QVERIFY(button(dialog, "BtnNext")->isEnabled());

    // The page is drawn: text and rules on white, and another sheet looks different.
    const QImage first = dialog.pageView()->grab().toImage();
    // Requires more than half a percent of the grab to be dark; a blank white page gives 0.
    QVERIFY2(inkShare(first) > 0.005, qPrintable(QString::number(inkShare(first))));
    button(dialog, "BtnNext")->click();
    QCOMPARE(dialog.shownPage(), 1);
    QCOMPARE(dialog.pageLabel()->text(), QStringLiteral("Seite 2 von %1").arg(n));
    // Comparing with the first grab shows that paging redraws the view and does not only change
    // the label.
    QVERIFY(dialog.pageView()->grab().toImage() != first);

    button(dialog, "BtnLast")->click();
    QCOMPARE(dialog.shownPage(), n - 1);
    QVERIFY(!button(dialog, "BtnNext")->isEnabled());
    QVERIFY(!button(dialog, "BtnLast")->isEnabled());
    button(dialog, "BtnPrior")->click();
    QCOMPARE(dialog.shownPage(), n - 2);
    button(dialog, "BtnFirst")->click();
    QCOMPARE(dialog.shownPage(), 0);
    // n is one past the last index, and the view stays on page 0, where First put it.
    dialog.ShowPage(n);
    QCOMPARE(dialog.shownPage(), 0);

    // The zoom stays when paging.
    dialog.ZoomIn();
    const QSize zoomed = dialog.imageSize();
    button(dialog, "BtnNext")->click();
    QCOMPARE(dialog.imageSize(), zoomed);
    // The page view widget is resized to the zoomed image, so it scrolls instead of squeezing the
    // page.
    QCOMPARE(dialog.pageView()->size(), zoomed);

    // Print closes with OK, "Abbrechen" with Cancel.
    button(dialog, "BtnPrint")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The same dialog is shown again, so Cancel is checked on a visible window.
    dialog.show();
    button(dialog, "BtnCancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TstPreviewDlg::zoomSteps()
{
    ToxaPreviewDlg dialog;
    dialog.SetPages(&m_pages);
    dialog.SetImageSize(1000, 1414);
    dialog.ZoomIn();
    // One step multiplies by about √2: 1000 → 1414 and 1414 → 2000, so two steps double the size.
    QCOMPARE(dialog.imageSize(), QSize(1414, 2000));
    dialog.ZoomOut();
    // Zooming out divides by the same factor and lands back on the exact start size.
    QCOMPARE(dialog.imageSize(), QSize(1000, 1414));
    dialog.Zoom100();
    QCOMPARE(dialog.imageSize(), dialog.naturalSize());
    QCOMPARE(dialog.zoomPercent(), 100);
    dialog.SetImageSize(dialog.naturalSize().width() * 2, dialog.naturalSize().height() * 2);
    // The percentage follows the width against the natural size, here 2× natural giving 200%.
    QCOMPARE(dialog.percentLabel()->text(), QStringLiteral("200%"));
}

void TstPreviewDlg::zoomLimit()
{
    ToxaPreviewDlg dialog;
    dialog.SetPages(&m_pages);
    dialog.show();
    // At this width, zoom in is still allowed at height 23000 and refused at 23001.
    dialog.SetImageSize(16000, 23000);
    QVERIFY(button(dialog, "BtnZoomIn")->isEnabled());
    dialog.SetImageSize(16000, 23001);
    QVERIFY(!button(dialog, "BtnZoomIn")->isEnabled());
    // With the button disabled, the keypad shortcut does nothing either.
    QTest::keyClick(&dialog, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(dialog.imageSize(), QSize(16000, 23001));
    QTest::keyClick(&dialog, Qt::Key_Minus, Qt::KeypadModifier);
    // One step down divides by √2 and rounds: 16000/1.414 ≈ 11313.7 → 11314 and 23001/1.414 ≈
    // 16264.2 → 16264.
    QCOMPARE(dialog.imageSize(), QSize(11314, 16264));
}

void TstPreviewDlg::zoomIsKept_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("200") << 200 << 200;
    // A stored value of zero or below is not used; the preview falls back to 100%.
    QTest::newRow("0") << 0 << 100;
    QTest::newRow("negative") << -5 << 100;
}

void TstPreviewDlg::zoomIsKept()
{
    QFETCH(int, stored);
    QFETCH(int, expected);
    core::TOxaIniFile &ini = *core::globalSettings();
    if (stored == 200) {
        // Closing the preview at twice the recorded width stores 200.
        ToxaPreviewDlg dialog;
        dialog.SetPages(&m_pages);
        dialog.SetImageSize(dialog.naturalSize().width() * 2, dialog.naturalSize().height() * 2);
    } else {
        ini.writeInteger(QStringLiteral("Printer"), QStringLiteral("PreviewProzent"), stored);
    }
    // Both ways must leave the value in Printer/PreviewProzent before any preview reads it.
    QCOMPARE(ini.readInteger(QStringLiteral("Printer"), QStringLiteral("PreviewProzent"), 0), stored);

    // Without a stored placement the preview opens fitted to the screen.
    {
        ToxaPreviewDlg dialog;
        dialog.Prepare(&m_pages, QStringLiteral("Schwimmarten"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Voransicht - Schwimmarten"));
        // The fitted zoom must differ from the stored one; otherwise this check could not tell
        // fitting from reading the setting.
        QVERIFY(dialog.zoomPercent() != expected);
        QVERIFY(dialog.imageSize().height() < dialog.height());
        dialog.show();
        dialog.hide();  // stores the placement
    }
    // That preview stored its own zoom when it closed.
    ini.writeInteger(QStringLiteral("Printer"), QStringLiteral("PreviewProzent"), stored);
    // With a placement now stored, Prepare takes its zoom from PreviewProzent, and 0 or -5 give
    // 100.
    ToxaPreviewDlg dialog;
    dialog.Prepare(&m_pages, QStringLiteral("Schwimmarten"));
    QCOMPARE(dialog.zoomPercent(), expected);
}

void TstPreviewDlg::keys()
{
    ToxaPreviewDlg dialog;
    dialog.SetPages(&m_pages);
    dialog.show();
    // The keys are handled by the page scroll area, so it needs the focus for the clicks to reach
    // it.
    QWidget *scroll = dialog.findChild<QWidget *>(QStringLiteral("ScbPage"));
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_PageDown);
    QCOMPARE(dialog.shownPage(), 1);
    QTest::keyClick(scroll, Qt::Key_PageUp);
    QCOMPARE(dialog.shownPage(), 0);
    QTest::keyClick(scroll, Qt::Key_Plus, Qt::KeypadModifier);
    // Keypad plus is one zoom step: 100 × √2 ≈ 141.4 is shown as 141.
    QCOMPARE(dialog.zoomPercent(), 141);
    QTest::keyClick(scroll, Qt::Key_Slash, Qt::KeypadModifier);
    // Keypad slash goes back to 100%.
    QCOMPARE(dialog.zoomPercent(), 100);
    QTest::keyClick(scroll, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Escape rejects the dialog and hides it.
    QVERIFY(!dialog.isVisible());
}

void TstPreviewDlg::noPages()
{
    // With an empty list, shownPage reports -1 for "no page", and the navigation and zoom buttons
    // stay disabled.
    const QList<QPicture> none;
    ToxaPreviewDlg dialog;
    dialog.Prepare(&none, QStringLiteral("Leer"));
    QCOMPARE(dialog.pageCount(), 0);
    QCOMPARE(dialog.shownPage(), -1);
    QVERIFY(dialog.pageLabel()->text().isEmpty());
    for (const char *name : {"BtnFirst", "BtnPrior", "BtnNext", "BtnLast", "BtnZoomIn", "BtnZoom100"})
        QVERIFY2(!button(dialog, name)->isEnabled(), name);
}

QTEST_MAIN(TstPreviewDlg)
#include "tst_previewdlg.moc"
