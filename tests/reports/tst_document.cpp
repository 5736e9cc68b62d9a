// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxameminifile.h"
#include "reports/recordingdevice.h"
#include "reports/tcoldivlist.h"
#include "reports/toxadocument.h"

#include <QTest>

using namespace zirmel::reports;

// Qt Test fixture for TOxaDocument and TColDivList. QTEST_MAIN runs each private slot as a test,
// and each slot ending in _data fills the rows that its partner slot reads with QFETCH and QTEST.
// Sizes are in tenths of a millimetre, as the 1800 x 2770 area described as "180 x 277 mm" shows.
class TstDocument : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void columnStrings_data();
    void columnStrings();
    void footerHeight();
    void presetRespectsOptions();
    void letterDropsColumnsAndOrientation();
    void paperDetection();
    void formatDescription();
    void refusesPagesWithoutRoom_data();
    void refusesPagesWithoutRoom();
    void settingsRoundTrip();
    void settingsWithMissingParts();
};

// Each row names a preset and a fixed number of characters per line, then the sizes the document
// must derive from them on the A4 device. The last column is the text area height divided by the
// line height.
void TstDocument::geometry_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<int>("baseFont");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("textArea");
    QTest::addColumn<int>("lines");
    // 75 characters: round(75 x 2.116) = 159, 18000 / 159 = 113, round(113 x 254 / 600) = 48.
    QTest::newRow("A4 preset 0") << 0 << 75 << 2100 << 1800 << 113 << 48 << 2770 << 57;
    // Landscape, two page columns: (2970 - 260 - 150) / 2 = 1280.
    QTest::newRow("A4 preset 1") << 1 << 75 << 2970 << 1280 << 80 << 34 << 1890 << 55;
    // Same column width as preset 0 but 100 characters, so the font shrinks to 84 and the line
    // height to 36. 2770 / 36 = 76.9, which integer division cuts to 76 lines.
    QTest::newRow("A4 preset 0, 100 chars") << 0 << 100 << 2100 << 1800 << 84 << 36 << 2770 << 76;
}

// The device is set before ApplyPreset, and the preset then reports paper row 2 for it. The rows
// for 75 and 100 characters end with different fonts, so ApplyPreset keeps the FixCharPerLine
// value assigned before it.
void TstDocument::geometry()
{
    QFETCH(int, preset);
    QFETCH(int, chars);
    RecordingDevice a4;
    TOxaDocument doc;
    doc.SetPrinter(&a4);
    doc.FixCharPerLine = chars;
    doc.ApplyPreset(preset);
    QCOMPARE(doc.PaperIndex, 2);
    QTEST(doc.PageWidth(), "pageWidth");
    QTEST(doc.ColumnWidth(), "columnWidth");
    QTEST(doc.BaseFontSize(), "baseFont");
    QTEST(doc.LineHeight(), "lineHeight");
    QTEST(doc.TextAreaHeight(), "textArea");
    // Integer division: 2770 / 48 = 57.7 gives 57 lines for preset 0, and 1890 / 34 = 55.6 gives
    // 55 for preset 1.
    QTEST(doc.TextAreaHeight() / doc.LineHeight(), "lines");
}

// A definition is a semicolon list of items, each one alignment letter followed by a width. The
// expected divisions give each item's left edge and width. In every row they end exactly at 1000:
// a shortfall is filled with a left-aligned item, an item crossing 1000 is cut, and items after
// the full width are dropped.
void TstDocument::columnStrings_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("divisions");     // left-width-letter per division
    QTest::addColumn<QString>("text");
    // 100 + 200 leave 700, added as L700 starting at 300.
    QTest::newRow("filled up") << "L100;R200" << "0+100L 100+200R 300+700L" << "L100;R200;L700;";
    QTest::newRow("empty") << "" << "0+1000L" << "L1000;";
    // R600 would end at 1200, so it is cut to 400. C100 starts at the full width and is dropped.
    QTest::newRow("crossing width is cut") << "L600;R600;C100" << "0+600L 600+400R" << "L600;R400;";
    QTest::newRow("exact") << "C500;D500" << "0+500C 500+500D" << "C500;D500;";
    QTest::newRow("empty items skipped") << ";;R40;;" << "0+40R 40+960L" << "R40;L960;";
    // Letters are matched exactly: X and lowercase r both read as left.
    QTest::newRow("other letters are left") << "X300;r100" << "0+300L 300+100L 400+600L" << "L300;L100;L600;";
    // The widths sum to 990, so an L10 filler starting at 990 is appended.
    QTest::newRow("classic list") << "R40;R40;R70;L30;L300;L140;C130;R120;R120"
                                  << "0+40R 40+40R 80+70R 150+30L 180+300L 480+140L 620+130C 750+120R 870+120R 990+10L"
                                  << "R40;R40;R70;L30;L300;L140;C130;R120;R120;L10;";
}

// Rebuilds the division list as "left+widthLetter" words. Any alignment other than Right, Center
// and Decimal prints as L, matching how unknown letters are read.
void TstDocument::columnStrings()
{
    QFETCH(QString, definition);
    const TColDivList list(definition);
    QStringList got;
    for (const TabColumn &d : list.divisions()) {
        const QChar letter = d.Align == TColAlign::Right ? u'R' : d.Align == TColAlign::Center ? u'C'
                           : d.Align == TColAlign::Decimal ? u'D' : u'L';
        got << QStringLiteral("%1+%2%3").arg(d.Left).arg(d.Width).arg(letter);
    }
    QTEST(got.join(u' '), "divisions");
    QTEST(list.Text(), "text");
    // Writing back and reading again gives the same divisions.
    QCOMPARE(TColDivList(list.Text()), list);
}

// A new document has no footer lines and a footer height of 0.
void TstDocument::footerHeight()
{
    TOxaDocument doc;
    QCOMPARE(doc.FooterHeight(), 0);
    doc.FootCenter = QStringList{QStringLiteral("@PAGE@"), QString(), QString()};
    // FootLeft, with two lines, is the longest footer list once FootCenter is trimmed, so it sets
    // the line count.
    doc.FootLeft = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Trailing empty lines go; two lines of 48 plus round(48 x 4 / 5) = 38.
    QCOMPARE(doc.FooterLineCount(), 2);
    // By now FootCenter has lost its two trailing empty entries, leaving only the @PAGE@ line.
    QCOMPARE(doc.FootCenter.size(), 1);
    QCOMPARE(doc.FooterHeight(), 2 * 48 + 38);
}

// With doNoFontChange as the only option, preset 1 keeps neither its landscape orientation, nor
// its page columns, nor its margins. The fixed font still returns to Courier New, HeadOnColumn is
// cleared and HTMLWidth goes back to -1.
void TstDocument::presetRespectsOptions()
{
    TOxaDocument doc;
    doc.SetOptions(TDocumentOption::doNoFontChange);
    doc.FixFont = QStringLiteral("Other");
    doc.HeadOnColumn = true;
    doc.HTMLWidth = 700;
    doc.ApplyPreset(1);
    QCOMPARE(doc.Landscape, 0);
    QCOMPARE(doc.ColumnCount, 1);
    QCOMPARE(doc.ColumnGap, 0);
    QCOMPARE(doc.MarginLeft, 0);
    QCOMPARE(doc.MarginTop, 0);
    QCOMPARE(doc.FixFont, QStringLiteral("Courier New"));
    QCOMPARE(doc.HeadOnColumn, false);
    QCOMPARE(doc.HTMLWidth, -1);
    // With no printer the paper is row 0 with A4 sides, so one column without margins spans the
    // whole 2100 width.
    QCOMPARE(doc.ColumnWidth(), 2100);
}

// Given this mix, SetOptions keeps only doCanSetAddressPos and doCanSetMargins, clearing
// doMultiCol and doChgOrientation.
void TstDocument::letterDropsColumnsAndOrientation()
{
    TOxaDocument doc;
    doc.SetOptions(TDocumentOption::doCanSetAddressPos | TDocumentOption::doMultiCol
                   | TDocumentOption::doChgOrientation | TDocumentOption::doCanSetMargins);
    QCOMPARE(doc.Options(), TDocumentOptions(TDocumentOption::doCanSetAddressPos | TDocumentOption::doCanSetMargins));
}

// DetectPaper maps the device's paper code to a row and copies the device name into PrinterName.
void TstDocument::paperDetection()
{
    TOxaDocument doc;
    QCOMPARE(doc.PaperIndex, 0);    // no printer: row 0, A4 sides
    QCOMPARE(doc.PageHeight(), 2970);
    RecordingDevice letter(1);
    doc.SetPrinter(&letter);
    doc.DetectPaper();
    QCOMPARE(doc.PaperIndex, 6);
    QCOMPARE(doc.PrinterName, QStringLiteral("Recorder"));
    // Row 6 is 2159 wide, the letter width of 215.9 mm.
    QCOMPARE(doc.PageWidth(), 2159);
    // A paper code with no matching row falls back to row 0.
    RecordingDevice odd(77);
    doc.SetPrinter(&odd);
    doc.DetectPaper();
    QCOMPARE(doc.PaperIndex, 0);
    doc.PaperIndex = 99;                 // a stored index out of range reads as row 0
    QCOMPARE(doc.PageHeight(), 2970);
}

void TstDocument::formatDescription()
{
    // The language texts are empty here: only the figures remain.
    RecordingDevice a4;
    TOxaDocument doc;
    doc.SetPrinter(&a4);
    doc.ApplyPreset(0);
    // The figures are the text area in millimetres: 1800 and 2770 divided by 10.
    QCOMPARE(doc.FormatDescription(), QStringLiteral("A4 - ,  (180 x 277 mm)"));
    // Preset 1 prints its 1280 column width as 128 mm and adds "2x" for its two page columns. The
    // footer line set next lowers the height.
    doc.ApplyPreset(1);
    doc.FootLeft = QStringList{QStringLiteral("x")};
    // 2100 - (34 + 27) - 110 - 100 = 1829.
    QCOMPARE(doc.FormatDescription(), QStringLiteral("A4 - ,  (128 x 182 mm;  2x)"));
    // For row 0 the description is only "? - ", without any figures.
    doc.PaperIndex = 0;
    QCOMPARE(doc.FormatDescription(), QStringLiteral("? - "));
}

// The first row uses the preset 0 margins of 150 and 100 with one column. Every other row breaks
// one value, so that the width, the height, the characters or the page columns leave no room.
void TstDocument::refusesPagesWithoutRoom_data()
{
    QTest::addColumn<int>("marginLeft");
    QTest::addColumn<int>("marginTop");
    QTest::addColumn<int>("chars");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("ok");
    QTest::newRow("preset") << 150 << 100 << 75 << 1 << true;
    QTest::newRow("left margin past the page") << 2200 << 100 << 75 << 1 << false;
    // A 1950 left margin is still inside the 2100 page width, yet together with the right margin
    // it leaves no usable width.
    QTest::newRow("margins eat the width") << 1950 << 100 << 75 << 1 << false;
    QTest::newRow("top margin past the page") << 150 << 3000 << 75 << 1 << false;
    QTest::newRow("no characters") << 150 << 100 << 0 << 1 << false;
    QTest::newRow("no page columns") << 150 << 100 << 75 << 0 << false;
}

// Builds the document from a row without preset or printer. Validate returns a Status, and a
// refusal must carry a message.
void TstDocument::refusesPagesWithoutRoom()
{
    QFETCH(bool, ok);
    QFETCH(int, marginLeft);
    QFETCH(int, marginTop);
    QFETCH(int, chars);
    QFETCH(int, columns);
    TOxaDocument doc;
    doc.MarginLeft = marginLeft;
    doc.MarginTop = marginTop;
    doc.FixCharPerLine = chars;
    doc.ColumnCount = columns;
    const zirmel::core::Status status = doc.Validate();
    QCOMPARE(status.ok(), ok);
    if (!ok)
        QVERIFY(!status.error().message.isEmpty());
    // Whatever the margins, the derived sizes never divide by zero.
    (void)doc.FormatDescription();
    (void)doc.LineHeight();
}

// Saves a preset 1 document with changed fonts, footer, images and address position, checks two of
// the written values, then loads them into a fresh document on the same device.
void TstDocument::settingsRoundTrip()
{
    RecordingDevice a4;
    TOxaDocument doc;
    doc.SetPrinter(&a4);
    doc.ApplyPreset(1);
    doc.HeadOnColumn = true;
    doc.AddressTop = 450;
    doc.VarFont = QStringLiteral("Verdana");
    doc.HtmlTemplate = QStringLiteral("vorlage.htt");
    doc.HTMLWidth = 640;
    doc.FooterFontPercent = 80;
    doc.FootLeft = QStringList{QStringLiteral("links"), QString(), QStringLiteral("dritte")};
    doc.FootRight = QStringList{QStringLiteral("Seite @PAGE@")};
    doc.Images = QStringList{QStringLiteral("10;10;50;0;logo.gif")};
    zirmel::core::TOxaMemIniFile ini;
    doc.SaveToIni(ini, QStringLiteral("TFListe"));
    // The section is read back as "tfliste", so section names match regardless of case.
    QCOMPARE(ini.readString(QStringLiteral("tfliste"), QStringLiteral("PrnMargin")),
             QStringLiteral("130;130;110;100;2;150;1;1;1200;450"));
    // PrnFonts holds the fixed font, variable font, HTML template, HTML width and footer font
    // percent, comma separated.
    QCOMPARE(ini.readString(QStringLiteral("TFListe"), QStringLiteral("PrnFonts")),
             QStringLiteral("Courier New,Verdana,vorlage.htt,640,80"));

    TOxaDocument back;
    back.SetPrinter(&a4);
    // Loading restores paper row 2 and the two-column width of 1280, not only the fields compared
    // below.
    back.LoadFromIni(ini, QStringLiteral("TFListe"));
    QCOMPARE(back.PaperIndex, 2);
    QCOMPARE(back.ColumnWidth(), 1280);
    QCOMPARE(back.HeadOnColumn, true);
    QCOMPARE(back.AddressTop, 450);
    QCOMPARE(back.VarFont, QStringLiteral("Verdana"));
    QCOMPARE(back.HtmlTemplate, QStringLiteral("vorlage.htt"));
    QCOMPARE(back.HTMLWidth, 640);
    QCOMPARE(back.FooterFontPercent, 80);
    QCOMPARE(back.FootLeft, doc.FootLeft);
    // FootCenter was never set, so it loads as an empty list, while FootLeft keeps its empty
    // middle entry.
    QCOMPARE(back.FootCenter, QStringList());
    QCOMPARE(back.FootRight, doc.FootRight);
    QCOMPARE(back.Images, doc.Images);
}

// Section A has only two margin items and a font list whose first two entries are empty. Section B
// has a font list but no PrnMargin.
void TstDocument::settingsWithMissingParts()
{
    zirmel::core::TOxaMemIniFile ini(QStringLiteral("[A]\nPrnMargin=100;120\nPrnFonts=,,eigen.htt\n[B]\nPrnFonts=x\n"));
    TOxaDocument doc;
    doc.FixFont = QStringLiteral("Alt");
    doc.LoadFromIni(ini, QStringLiteral("A"));
    // Missing items read 0, empty fonts fall back, width and foot size keep their defaults.
    QCOMPARE(QList<int>({doc.MarginLeft, doc.MarginRight, doc.MarginTop, doc.ColumnCount, doc.AddressLeft}),
             QList<int>({100, 120, 0, 0, 0}));
    QCOMPARE(doc.FixFont, QStringLiteral("Courier New"));
    QCOMPARE(doc.HtmlTemplate, QStringLiteral("eigen.htt"));
    QCOMPARE(doc.HTMLWidth, -1);
    QCOMPARE(doc.FooterFontPercent, 100);
    QVERIFY(!doc.Validate().ok());      // no page columns: refused, not divided by
    // Without PrnMargin: preset 0, nothing else read.
    doc.LoadFromIni(ini, QStringLiteral("B"));
    // Without PrnMargin the document is reset to preset 0: margins of 150 and 100 with one column.
    QCOMPARE(QList<int>({doc.MarginLeft, doc.MarginTop, doc.ColumnCount}), QList<int>({150, 100, 1}));
    QCOMPARE(doc.FixFont, QStringLiteral("Courier New"));
    // The template loaded from section A is cleared by that reset.
    QCOMPARE(doc.HtmlTemplate, QString());
}

QTEST_MAIN(TstDocument)
#include "tst_document.moc"
