// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Exact layout through the recording surface: 254 pixels per inch (one pixel is 1/10 mm) and
// characters 2 x point size wide. On A4 with preset 0 a page column is 1800 wide from x 150,
// the base font is 11 pt (22 pixels a character) and a line 48 high from y 100.
#include "reports/recordingdevice.h"
#include "reports/reportrunner.h"
#include "scriptclient.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace zirmel::reports;
using zirmel::test::ScriptClient;

namespace {

const RecordedOp &textOp(RecordingDevice &device, const QString &text, int page = 0)
{
    const RecordedOp *op = device.recording().findText(text, page);
    if (!op)
        qFatal("text \"%s\" not drawn:\n%s", qPrintable(text), qPrintable(device.recording().describe().join(u'\n')));
    return *op;
}

QList<RecordedOp> lines(RecordingDevice &device, int page = 0)
{
    QList<RecordedOp> out;
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Line && (page == 0 || op.page == page))
            out.append(op);
    return out;
}

const QDateTime fixedNow(QDate(2024, 3, 5), QTime(14, 7));

// A cancel that comes after a given number of questions.
class CancelAfter : public zirmel::core::Progress
{
public:
    explicit CancelAfter(int questions) : m_left(questions) {}
    bool cancelled() const override { return --m_left < 0; }
    void setText(const QString &text) override { texts << text; }
    QStringList texts;

private:
    mutable int m_left;
};

} // namespace

class TstLayout : public QObject
{
    Q_OBJECT
private slots:
    void titleBlockAndRowPitch();
    void cellAlignment_data();
    void cellAlignment();
    void needSpaceBreaksAtFootLines();
    void footLinesAndPlaceholders();
    void twoPageColumns();
    void twoPageColumnsHeadOnColumn();
    void pageHeadRestoresColumnsAndFont();
    void copies_data();
    void copies();
    void testPagePrintsOneSheet();
    void cancelAbortsThePrinter();
    void exceptionReleasesThePrinter();
    void columnOutOfRangeIsRefused();
    void marginsLargerThanThePageAreRefused();
    void flowingText();
    void textBlock();
    void linesAndRules();
    void documentImages();
    void physicalOffset();
    void letterWithAddress();
};

void TstLayout::titleBlockAndRowPitch()
{
    ScriptClient list;
    list.init = [](TOxaReport &r) { r.Document.FirstHeadLeft = QStringList{QStringLiteral("Titel")}; };
    list.body = [](TOxaReport &r) {
        r.BeginTitlePage(15);
        QCOMPARE(r.BodyTop, 28);        // one head line (10), rules (1 + 2), feed 15
        r.SetColumns(QStringLiteral("L100;R200"));
        r.PrintRow({QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(r.CursorY, 39);        // a row takes 11 line units at 100 %
        r.PrintRow({QStringLiteral("C")});
        QCOMPARE(r.CursorY, 50);
    };
    ReportRunner runner(list);
    runner.report().FixedNow = fixedNow;
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());

    const RecordedOp &title = textOp(device, QStringLiteral("Titel"));
    QCOMPARE(QPoint(title.x, title.y), QPoint(150, 100));
    QVERIFY(title.font.bold);
    QCOMPARE(title.font.pointSize, 11);
    QCOMPARE(title.font.family, QStringLiteral("Arial"));
    // "@DATE@" ends at the right edge 1950: 12 characters of 22.
    const RecordedOp &date = textOp(device, QStringLiteral("5. März 2024"));
    QCOMPARE(QPoint(date.x, date.y), QPoint(1950 - 12 * 22, 100));
    // The double rule at line units 11 and 13: y = 100 + round(11 x 4.8), pen 3 x 48 / 50 = 3.
    const QList<RecordedOp> rules = lines(device);
    QCOMPARE(rules.size(), 2);
    QCOMPARE(QList<int>({rules[0].x, rules[0].y, rules[0].x2, rules[0].pen}), QList<int>({150, 153, 1950, 3}));
    QCOMPARE(rules[1].y, 162);
    // The first row at line unit 29, the second 11 units lower.
    QCOMPARE(QPoint(textOp(device, QStringLiteral("A")).x, textOp(device, QStringLiteral("A")).y), QPoint(150, 239));
    QCOMPARE(textOp(device, QStringLiteral("B")).x, 150 + 540 - 22);
    QCOMPARE(textOp(device, QStringLiteral("C")).y, 100 + 192);
    QCOMPARE(device.calls(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
}

void TstLayout::cellAlignment_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("cursorX");
    // Division 0..300 is 150 .. 690 on the page.
    QTest::newRow("left") << "L300" << "12.5" << 150 << 49;          // 88 pixels = 49 per-mille
    QTest::newRow("right ends at the edge") << "R300" << "12.5" << 690 - 88 << 300;
    QTest::newRow("centred") << "C300" << "12.5" << 420 - 44 << 150 + 24;
    // Decimal: x = 300 - width("00") = 300 - 24 per-mille = 647 pixels; "12." (66) ends there,
    // two digit widths before the edge.
    QTest::newRow("decimal") << "D300" << "12.5" << 647 - 66 << 276 + 12;
    QTest::newRow("decimal without point") << "D300" << " 125 " << 647 - 66 << 276 + 24;
}

void TstLayout::cellAlignment()
{
    QFETCH(QString, definition);
    QFETCH(QString, text);
    int cursorAfter = -1;
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.SetColumns(definition);
        r.PrintCell(0, text);
        cursorAfter = r.CursorX;
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QTEST(textOp(device, text).x, "x");
    QTEST(cursorAfter, "cursorX");
}

void TstLayout::needSpaceBreaksAtFootLines()
{
    // One foot line: 48 + 38 = 86, so 2684 of the 2770 are left; n + CursorY = 559 lines
    // (2683.2) still fit, 560 (2688) do not.
    QList<bool> broke;
    int pageAfter = 0;
    ScriptClient list;
    list.setup = [](TOxaReport &r) { r.Document.FootCenter = QStringList{QStringLiteral("@PAGE@")}; };
    list.init = [](TOxaReport &r) { r.Document.HeadRight.clear(); };
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.CursorY = 548;
        broke << r.NeedSpace(10);
        QCOMPARE(r.CursorY, 549);
        broke << r.NeedSpace(10);
        pageAfter = r.PageNumber;
        QCOMPARE(r.CursorY, r.BodyTop);
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(broke, QList<bool>({false, true}));
    QCOMPARE(pageAfter, 2);
    QCOMPARE(device.sheets(), 2);
    // The foot line of each sheet at line unit (57 + 1 - 1) x 10 = 570: y = 100 + 2736.
    const RecordedOp &foot = textOp(device, QStringLiteral("2"), 2);
    QCOMPARE(foot.y, 2836);
    QCOMPARE(foot.x, 1050 - 11);
}

void TstLayout::footLinesAndPlaceholders()
{
    ScriptClient list;
    list.setup = [](TOxaReport &r) {
        r.Document.FootLeft = QStringList{QStringLiteral("Seite @PAGE@ von Liste (@PAGE@)"), QStringLiteral("@DATE@ um @TIME@")};
        r.Document.FootRight = QStringList{QStringLiteral("@PAGES@ bleibt")};
        r.Document.FooterFontPercent = 50;
    };
    int percentAfterStart = 0;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        percentAfterStart = r.FontPercent();
    };
    ReportRunner runner(list);
    runner.report().FixedNow = fixedNow;
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(runner.report().TimeText, QStringLiteral("14:07"));
    const RecordedOp &page = textOp(device, QStringLiteral("Seite 1 von Liste (1)"));
    // The next foot line 5 line units lower (font percent 50 / 10): round(565 x 4.8) - round(560 x 4.8).
    QCOMPARE(textOp(device, QStringLiteral("5. März 2024 um 14:07")).y, page.y + 24);
    textOp(device, QStringLiteral("@PAGES@ bleibt"));
    // Foot lines in 50 % of the base font (113 -> 57 tenths, 5 pt); the body is back at 100 %.
    QCOMPARE(page.font.pointSize, 5);
    QCOMPARE(percentAfterStart, 100);
    // Two foot lines: the first at (57 + 1 - 2) x 10 = 560.
    QCOMPARE(page.y, 100 + 2688);
}

void TstLayout::twoPageColumns()
{
    // Preset 1: landscape, two page columns of 1280 with a gap of 150 from x 130; base font
    // 8 pt (16 pixels a character), line height 34 from y 110.
    QList<int> pages, columns, bodyTops;
    ScriptClient list;
    list.setup = [](TOxaReport &r) { r.Document.ApplyPreset(1); };
    list.init = [](TOxaReport &r) {
        r.Document.FirstHeadLeft = QStringList{QStringLiteral("Titel")};
        r.Document.HeadLeft = QStringList{QStringLiteral("Kopf")};
        r.Document.HeadRight = QStringList{QStringLiteral("S.@PAGE@")};
    };
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(5);
        const int titleBottom = r.CursorY;
        for (int i = 0; i < 2; ++i) {
            r.NewPage();
            pages << r.PageNumber;
            columns << r.ColumnIndex;
            bodyTops << r.CursorY;
        }
        QCOMPARE(bodyTops.first(), titleBottom);
        r.TextAt(0, r.CursorY, 0, QStringLiteral("X"));
    };
    ReportRunner runner(list);
    runner.report().FixedNow = fixedNow;
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(device.landscape(), true);
    // The second page column continues the sheet without head lines or a new number; the
    // next break starts sheet 2 with number 2.
    QCOMPARE(pages, QList<int>({1, 2}));
    QCOMPARE(columns, QList<int>({1, 0}));
    QCOMPARE(bodyTops.last(), 25);      // (1 x 10 + 15) x 100 / 100
    QCOMPARE(device.recording().texts(1), QStringList({QStringLiteral("Titel"), QStringLiteral("5. März 2024")}));
    QCOMPARE(device.sheets(), 2);
    QCOMPARE(device.recording().texts(2), QStringList({QStringLiteral("Kopf"), QStringLiteral("S.2"), QStringLiteral("X")}));
    // Head right in the last page column: its right edge is 130 + 1280 + 1430 = 2840.
    QCOMPARE(textOp(device, QStringLiteral("S.2")).x, 2840 - 3 * 16);
    // The title rules run across both page columns: e = 1000 + 1430 x 1000 / 1280 = 2117.
    const QList<RecordedOp> rules = lines(device, 1);
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[0].x2, 130 + 2710);
}

void TstLayout::twoPageColumnsHeadOnColumn()
{
    QList<int> pages;
    ScriptClient list;
    list.setup = [](TOxaReport &r) {
        r.Document.ApplyPreset(1);
        r.Document.HeadOnColumn = true;
        r.Document.FootCenter = QStringList{QStringLiteral("-@PAGE@-")};
    };
    list.init = [](TOxaReport &r) {
        r.Document.HeadLeft = QStringList{QStringLiteral("Kopf @PAGE@")};
        r.Document.HeadRight.clear();
    };
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.NewPage();
        pages << r.PageNumber;
        r.NewPage();
        pages << r.PageNumber;
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    // Every page column is a page of its own, with head and foot lines.
    QCOMPARE(pages, QList<int>({2, 3}));
    QCOMPARE(device.sheets(), 2);
    QCOMPARE(textOp(device, QStringLiteral("Kopf 2"), 1).x, 130 + 1430);
    QCOMPARE(textOp(device, QStringLiteral("Kopf 3"), 2).x, 130);
    // Foot lines centred in their own page column.
    const RecordedOp &foot = textOp(device, QStringLiteral("-2-"), 1);
    QCOMPARE(foot.x, 130 + 1430 + 640 - 3 * 16 / 2);
}

void TstLayout::pageHeadRestoresColumnsAndFont()
{
    ScriptClient list;
    list.pageHeadStep = [](TOxaReport &r) {
        r.SetColumns(QStringLiteral("L500;R500"));
        r.SetFontPercent(70);
        r.PrintRow({QStringLiteral("Spalte"), QStringLiteral("Zeit")}, tfBold);
    };
    QString columnsAfter;
    int percentAfter = 0;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.SetColumns(QStringLiteral("R100"));
        r.SetFontPercent(90);
        r.NewPage();
        columnsAfter = r.GetColumns();
        percentAfter = r.FontPercent();
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(columnsAfter, QStringLiteral("R100;L900;"));
    QCOMPARE(percentAfter, 90);
    QCOMPARE(textOp(device, QStringLiteral("Zeit"), 2).font.pointSize, 7);
}

void TstLayout::copies_data()
{
    QTest::addColumn<bool>("deviceCopies");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("sheets");
    QTest::newRow("printer without copies") << false << 3 << 3;
    QTest::newRow("printer with copies") << true << 1 << 1;
}

void TstLayout::copies()
{
    QFETCH(bool, deviceCopies);
    ScriptClient list;
    list.body = [](TOxaReport &r) { r.BeginTitlePage(0); };
    ReportRunner runner(list);
    runner.report().Copies = 3;
    RecordingDevice device(9, deviceCopies);
    QVERIFY(runner.toDevice(device).ok());
    QTEST(list.copiesRun, "runs");
    QTEST(device.sheets(), "sheets");
    QCOMPARE(device.copies(), deviceCopies ? 3 : 1);
    // Preview and HTML make one copy whatever the count.
    list.copiesRun = 0;
    QVERIFY(runner.toPreview().ok());
    QCOMPARE(list.copiesRun, 1);
}

void TstLayout::testPagePrintsOneSheet()
{
    int rows = 0;
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        while (!r.Cancelled() && rows < 500) {
            r.PrintRow({QStringLiteral("Zeile")});
            ++rows;
        }
    };
    ReportRunner runner(list);
    runner.report().Copies = 2;
    RecordingDevice device;
    QVERIFY(runner.toDevice(device, true).ok());
    QCOMPARE(device.sheets(), 1);
    QCOMPARE(list.copiesRun, 1);
    QVERIFY(rows < 500);
    // The sheet is printed, not thrown away.
    QCOMPARE(device.calls(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
    // An ordinary run afterwards is not stopped by the test page.
    RecordingDevice again;
    rows = 0;
    QVERIFY(runner.toDevice(again).ok());
    QCOMPARE(rows, 500);
}

void TstLayout::cancelAbortsThePrinter()
{
    CancelAfter cancel(5);
    int rows = 0;
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        while (!r.Cancelled()) {
            r.PrintRow({QStringLiteral("Zeile")});
            ++rows;
        }
    };
    ReportRunner runner(list);
    runner.setProgress(cancel);
    RecordingDevice device;
    const zirmel::core::Status status = runner.toDevice(device);
    QVERIFY(!status.ok());
    QCOMPARE(status.error().code, zirmel::core::Error::Cancelled);
    QCOMPARE(device.calls(), QStringList({QStringLiteral("begin"), QStringLiteral("abort")}));
    QVERIFY(rows > 0 && rows < 10);
}

void TstLayout::exceptionReleasesThePrinter()
{
    ScriptClient list;
    list.body = [](TOxaReport &r) {
        r.BeginTitlePage(0);
        throw std::runtime_error("database gone");
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)runner.toDevice(device));
    QCOMPARE(device.calls(), QStringList({QStringLiteral("begin"), QStringLiteral("abort")}));
    QVERIFY(!runner.report().PageOpen());
}

void TstLayout::columnOutOfRangeIsRefused()
{
    bool stopped = false;
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.SetColumns(QStringLiteral("L500;R500"));
        r.PrintCell(2, QStringLiteral("zu weit"));
        stopped = r.Cancelled();
        r.PrintCell(-1, QStringLiteral("auch"));
    };
    ReportRunner runner(list);
    RecordingDevice device;
    const zirmel::core::Status status = runner.toDevice(device);
    QVERIFY(!status.ok());
    QCOMPARE(status.error().code, zirmel::core::Error::Assertion);
    QVERIFY(status.error().message.contains(u"2"));
    QVERIFY(stopped);
    QVERIFY(device.recording().texts().filter(QStringLiteral("zu weit")).isEmpty());
    QCOMPARE(device.calls().last(), QStringLiteral("abort"));
}

void TstLayout::marginsLargerThanThePageAreRefused()
{
    ScriptClient list;
    list.setup = [](TOxaReport &r) {
        r.Document.MarginLeft = 1500;
        r.Document.MarginRight = 1500;
    };
    list.body = [](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.PrintRow({QStringLiteral("nie")});
    };
    ReportRunner runner(list);
    RecordingDevice device;
    const zirmel::core::Status status = runner.toDevice(device);
    QVERIFY(!status.ok());
    QCOMPARE(list.copiesRun, 0);
    QVERIFY(device.calls().isEmpty());
    QVERIFY(!runner.toHtml(QStringLiteral("/nonexistent/never.htm")).ok());
}

void TstLayout::flowingText()
{
    // Words of 4 letters and a blank: round(22 x c x 1000 / 1800) <= 1000 for c <= 81
    // characters, so 16 words (79 characters trimmed) make a line.
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0'));
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.PrintText(words.join(u' '));
        r.TextAt(990, r.CursorY, 0, QString());
        r.PrintText(QStringLiteral("weiter"));  // no room behind the cursor: next line
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const QStringList texts = device.recording().texts();
    QCOMPARE(texts.size(), 5);     // the date of the title block, three lines, "weiter"
    QCOMPARE(texts.at(1), words.mid(0, 16).join(u' ') + u' ');
    QCOMPARE(texts.at(2), words.mid(16, 16).join(u' ') + u' ');
    QCOMPARE(texts.at(3), words.mid(32).join(u' '));
    const RecordedOp &first = textOp(device, texts.at(1));
    const RecordedOp &second = textOp(device, texts.at(2));
    QCOMPARE(second.y - first.y, 53);       // 11 line units
    QCOMPARE(textOp(device, QStringLiteral("weiter")).x, 150);
}

void TstLayout::textBlock()
{
    QList<int> counts;
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.BeginTitlePage(0);
        // 98 per-mille = 176 pixels: 8 characters.
        counts << r.TextBlock(100, 50, 0, QStringLiteral("Alpha, Beta; Gamma-Delta"), 10, 98);
        QCOMPARE(r.CursorY, 50);
        counts << r.TextBlock(100, 100, 0, QStringLiteral("ABCDEFGHIJKL\n\nxy"), 10, 98);
        counts << r.CountTextLines(QString(), 98);
        counts << r.CountTextLines(QStringLiteral("Alpha, Beta; Gamma-Delta"), 98);
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(counts, QList<int>({4, 4, 0, 4}));
    QStringList texts = device.recording().texts();
    texts.removeFirst();    // the date of the title block
    QCOMPARE(texts, QStringList({QStringLiteral("Alpha,"), QStringLiteral("Beta;"), QStringLiteral("Gamma-"),
                                 QStringLiteral("Delta"), QStringLiteral("ABCDEFGH"), QStringLiteral("IJKL"),
                                 QStringLiteral("xy")}));
    // Line 4 of a block at 50 with step 10: line unit 80, 100 + round(80 x 4.8).
    QCOMPARE(textOp(device, QStringLiteral("Delta")).y, 484);
    QCOMPARE(textOp(device, QStringLiteral("Delta")).x, 150 + 180);
    // The empty line counts but draws nothing: "xy" is line 4 of the second block.
    QCOMPARE(textOp(device, QStringLiteral("xy")).y, 100 + 624);
}

void TstLayout::linesAndRules()
{
    ScriptClient list;
    list.body = [](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.CursorY = 100;
        r.HorzLine(-1);         // double rule, units 101 and 103
        QCOMPARE(r.CursorY, 104);
        r.Line(100, 200, -5, 300, 200);
        r.LineMM(0, 0, 2100, 2970, 10);
        r.TextAt(0, 300, tfUnderline, QStringLiteral("unten"));
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const QList<RecordedOp> ops = lines(device);
    QCOMPARE(ops.size(), 2 + 2 + 1 + 1 + 1);
    QCOMPARE(ops[2].y, 100 + 485);      // round(101 x 4.8)
    QCOMPARE(ops[3].y, 100 + 494);
    QCOMPARE(QList<int>({ops[4].x, ops[4].y, ops[4].x2, ops[4].pen}), QList<int>({150 + 180, 100 + 960, 150 + 540, 5}));
    QCOMPARE(QList<int>({ops[5].x2, ops[5].y2, ops[5].pen}), QList<int>({2100, 2970, 10}));
    // Underline: at the text's bottom (4 x 11 = 44), as wide as the text, pen 44 / 15.
    const RecordedOp &under = ops[6];
    QCOMPARE(QList<int>({under.x, under.y, under.x2, under.pen}), QList<int>({150, 100 + 1440 + 44, 150 + 110, 2}));
}

void TstLayout::documentImages()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(png));
    const QString gif = dir.filePath(QStringLiteral("missing.GIF"));
    ScriptClient list;
    list.setup = [&](TOxaReport &r) {
        r.Document.Images = QStringList{QStringLiteral("10;20;200;1;") + png, QStringLiteral(";;;;") + png,
                                        QStringLiteral("1;1;100;0;"), QStringLiteral("5;5;100;0;") + gif};
    };
    list.body = [](TOxaReport &r) { r.BeginTitlePage(0); };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QStringList images;
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Image)
            images << QStringLiteral("%1,%2 %3,%4").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2);
    // 100 x 50 pixels at 200 %: 508 x 254 tenths of a millimetre, right edge at 10 mm.
    // Defaults: at 5 mm, 100 %, left. A line without file and an unreadable file draw nothing.
    QCOMPARE(images, QStringList({QStringLiteral("-408,200 100,454"), QStringLiteral("50,50 304,177")}));
}

void TstLayout::physicalOffset()
{
    ScriptClient list;
    list.init = [](TOxaReport &r) { r.Document.FirstHeadLeft = QStringList{QStringLiteral("T")}; };
    list.body = [](TOxaReport &r) {
        r.BeginTitlePage(0);
        r.TextMM(1000, 500, tfRight, QStringLiteral("abs"));
    };
    ReportRunner runner(list);
    // 508 pixels per inch (two per 1/10 mm) and an unprintable border of 40 x 30 pixels.
    RecordingDevice device(9, false, 508, 40, 30);
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(runner.report().DpiX(), 508);
    const RecordedOp &abs = textOp(device, QStringLiteral("abs"));
    QCOMPARE(QPoint(abs.x, abs.y), QPoint(2000 - 40 - 3 * 22, 1000 - 30));
    const RecordedOp &head = textOp(device, QStringLiteral("T"));
    QCOMPARE(QPoint(head.x, head.y), QPoint(300 - 40, 200 - 30));
}

void TstLayout::letterWithAddress()
{
    int cursorY = 0;
    ScriptClient list;
    list.init = [](TOxaReport &r) { r.Document.FirstHeadRight.clear(); };
    list.body = [&](TOxaReport &r) {
        r.BeginLetter(QStringLiteral("Frau\nAnna Muster"));
        cursorY = r.CursorY;
    };
    ReportRunner runner(list);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    // The address block at 120 mm / 50 mm from the paper edges: x = round(1050 x 1000 / 1800)
    // = 583 per-mille (1049 + 150), y = round(400 x 10 / 48) = 83 line units (398 + 100).
    const RecordedOp &first = textOp(device, QStringLiteral("Frau"));
    QCOMPARE(QPoint(first.x, first.y), QPoint(1199, 498));
    QCOMPARE(textOp(device, QStringLiteral("Anna Muster")).y, 100 + 446);
    // The text of the letter starts 80 mm below the top margin.
    QCOMPARE(cursorY, 167);
}

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
