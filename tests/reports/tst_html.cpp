// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/demoreport.h"
#include "reports/reportrunner.h"
#include "reports/textflags.h"
#include "reports/thtmlfile.h"
#include "scriptclient.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::reports;
using zirmel::test::ScriptClient;
using zirmel::test::readFile;
using zirmel::test::writeFile;

namespace {

// Opening tag of a layout table when no pixel width applies; the expected bodies below are built
// from it.
const QString tableOpen = QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0>");
// A horizontal rule wrapped in its own one-cell table, as written after a title block.
const QString ruleLine = QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0><tr><td>"
                                        "<hr noshade size=\"1\" color=\"black\"></td></tr></table>");

// The page lines between "<a name=_top>" and the built-in template's tail.
QStringList bodyOf(const QString &file)
{
    // Output files use CRLF line ends, so splitting on "\r\n" gives one entry per written line.
    // The bytes are decoded as UTF-8.
    QStringList lines = QString::fromUtf8(readFile(file)).split(QStringLiteral("\r\n"));
    const qsizetype top = lines.indexOf(QStringLiteral("<a name=_top>"));
    const qsizetype end = lines.indexOf(QStringLiteral("</center></body></html>"));
    // end < top also catches a missing end marker (-1) after a found start. The error text is
    // returned as a one-line body, so a failing QCOMPARE shows which file it was.
    if (top < 0 || end < top)
        return {QStringLiteral("no body in ") + file};
    return lines.mid(top + 1, end - top - 1);
}

} // namespace

// Tests HTML output in two ways. It drives THtmlFile directly and reads lines() back, and it runs
// ScriptClient or DemoReport lists through ReportRunner into files in a QTemporaryDir.
class TstHtml : public QObject
{
    Q_OBJECT
private slots:
    void widthsAndStyleSheet_data();
    void widthsAndStyleSheet();
    void emptyCellsMerge();
    void spanAndAlignment();
    void escaping_data();
    void escaping();
    void fontMarks();
    void anchorIndex();
    void indexOfFiveParts();
    void templates();
    void backLinkAndTitleAreEscaped();
    void reportRowsAccumulate();
    void newPageAndHalfLineFeed();
    void titleBlockAndFootLines();
    void tableWidthNeedsOrientationOption();
    void multiFileOutput();
    void partNamesStayInTheFolder();
};

// The column widths L720;R280 sum to 1000. With width -1 they become percentages; otherwise they
// are pixels scaled to the table width, so 720 x 600 / 1000 = 432. The style sheet sizes follow
// the table width: the body is 8pt at 500, 9pt at 600, 11pt at 1000 and 10pt without a pixel
// width.
void TstHtml::widthsAndStyleSheet_data()
{
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("bodySize");
    QTest::addColumn<QString>("f12");
    QTest::newRow("percent") << -1 << "<td width=72%>a</td><td align=right width=28%>b</td>"
                             << "<table width=100% border=0 cellspacing=0 cellpadding=0>" << "10pt" << "12pt";
    QTest::newRow("600 pixels") << 600 << "<td width=432>a</td><td align=right width=168>b</td>"
                                << "<table width=600 border=0 cellspacing=0 cellpadding=0>" << "9pt" << "12pt";
    QTest::newRow("500 pixels") << 500 << "<td width=360>a</td><td align=right width=140>b</td>"
                                << "<table width=500 border=0 cellspacing=0 cellpadding=0>" << "8pt" << "10pt";
    QTest::newRow("1000 pixels") << 1000 << "<td width=720>a</td><td align=right width=280>b</td>"
                                 << "<table width=1000 border=0 cellspacing=0 cellpadding=0>" << "11pt" << "14pt";
}

void TstHtml::widthsAndStyleSheet()
{
    QFETCH(int, tableWidth);
    QFETCH(QString, row);
    QFETCH(QString, table);
    QFETCH(QString, bodySize);
    QFETCH(QString, f12);
    THtmlFile html(tableWidth, QString(), 10);
    html.SetColumns(QStringLiteral("L720;R280"));
    html.SetCell(0, QStringLiteral("a"), 0);
    html.SetCell(1, QStringLiteral("b"), 0);
    html.FlushRow();
    // Before Finish, lines() holds only the body. FlushRow writes the row but leaves the table
    // open.
    QCOMPARE(html.lines(), QStringList({table, QStringLiteral("<tr valign=top>"), row, QStringLiteral("</tr>")}));
    html.Finish(QString());
    const QString head = html.lines().at(1);
    QVERIFY2(head.contains(QStringLiteral("BODY,TABLE,TD {font-family: Arial, helvetica; font-style:normal; font-size: ")
                           + bodySize + u";}"), qPrintable(head));
    QVERIFY(head.contains(QStringLiteral("#f12 {font-family: Arial, helvetica; font-style:normal; font-size: ") + f12));
    QVERIFY(head.startsWith(QStringLiteral("<html><head>\r\n<!-- created with Velmora Software ZIRMEL-->\r\n")));
    // No @ placeholder may be left in the head.
    QVERIFY(!head.contains(u'@'));
}

// Seven columns, where only the first flushed row carries widths.
void TstHtml::emptyCellsMerge()
{
    THtmlFile html(-1, QString(), 10);
    html.SetColumns(QStringLiteral("L100;L100;L100;L100;L100;L100;L400"));
    html.SetCell(0, QStringLiteral("w"), 0);
    html.FlushRow();    // the row with widths
    html.SetCell(0, QStringLiteral("a"), 0);
    html.SetCell(6, QStringLiteral("z"), 0);
    html.FlushRow();
    html.SetCell(0, QStringLiteral("only"), 0);
    html.FlushRow();
    html.SetCell(0, QStringLiteral("x"), 0);
    html.SetCell(3, QStringLiteral("y"), 0);
    html.FlushRow();
    // Each FlushRow adds three lines and the table opens only once, so the cell lines sit at 2, 5,
    // 8 and 11.
    const QStringList lines = html.lines();
    // The first row gives every column its width and fills empty cells with a blank.
    QCOMPARE(lines.at(2), QStringLiteral("<td width=10%>w</td><td width=10%> </td><td width=10%> </td><td width=10%> </td>"
                                         "<td width=10%> </td><td width=10%> </td><td width=40%> </td>"));
    // Later rows carry no widths, and the five empty cells between a and z merge into one
    // colspan=5 cell.
    QCOMPARE(lines.at(5), QStringLiteral("<td>a</td><td colspan=5></td><td>z</td>"));
    // More than two empty cells at the end of a row go; two before a text stay.
    QCOMPARE(lines.at(8), QStringLiteral("<td>only</td>"));
    // The two empty cells before y stay separate cells.
    QCOMPARE(lines.at(11), QStringLiteral("<td>x</td><td></td><td></td><td>y</td>"));
}

// Right, center, decimal and left columns; the span set on column 1 swallows the decimal and left
// columns.
void TstHtml::spanAndAlignment()
{
    THtmlFile html(-1, QString(), 10);
    html.SetColumns(QStringLiteral("R100;C200;D300;L400"));
    html.SetCell(0, QStringLiteral("1"), 0);
    html.SetCell(1, QStringLiteral("zwei und mehr"), 0);
    html.SetSpan(1, 5);     // as far as the row reaches: 3 columns
    // NewLine keeps the row open, and the next text in a column is joined to that cell with <br>.
    html.NewLine();
    html.SetCell(0, QStringLiteral("2"), 0);
    html.NewLine();
    // FlushRow writes both accumulated lines as one table row.
    html.FlushRow();
    // A span suppresses widths; the longest cell keeps all its breaks unless there is one.
    QCOMPARE(html.lines().at(2), QStringLiteral("<td align=right>1<br>2</td><td colspan=3 align=center>zwei und mehr<br><br></td>"));
}

// Umlauts and several accents become named entities, while É and ß pass unchanged. Two blanks
// become two &nbsp; and a third stays a blank. Markup characters in data are escaped, and only
// tfHtmlMarkup passes text through. Style flags wrap the text in b, then i, then u.
void TstHtml::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("cell");
    QTest::newRow("umlaut and two blanks") << "Müller  Hans" << 0 << "M&uuml;ller&nbsp;&nbsp;Hans";
    QTest::newRow("three blanks") << "a   b" << 0 << "a&nbsp;&nbsp; b";
    QTest::newRow("accents") << "àçÉé ß" << 0 << "&agrave;&ccedil;É&eacute; ß";
    QTest::newRow("data with markup characters") << "<b>Tom & \"Jerry\"</b>" << int(tfBold)
                                                 << "<b>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</b>";
    QTest::newRow("program markup") << "<a href=\"x.htm\">Müller</a>" << int(tfHtmlMarkup)
                                    << "<a href=\"x.htm\">M&uuml;ller</a>";
    QTest::newRow("all styles") << "x" << int(tfBold | tfItalic | tfUnderline) << "<u><i><b>x</b></i></u>";
}

// The same conversion must come out of a table cell, with the width of the single column, and out
// of AddText, which appends the text as a line of its own.
void TstHtml::escaping()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, cell);
    THtmlFile html(-1, QString(), 10);
    html.SetColumns(QStringLiteral("L1000"));
    html.SetCell(0, text, flags);
    html.FlushRow();
    QCOMPARE(html.lines().at(2), QStringLiteral("<td width=100%>") + cell + QStringLiteral("</td>"));
    html.AddText(text, flags);
    QCOMPARE(html.lines().last(), cell);
}

// AddText writes an <em id=fN> mark only when FontSize differs from the last mark, so "noch" gets
// none. In the table, each cell opens with a mark for the current size, and SetCell on the same
// column appends to it ("ab"). CloseTable flushes the pending row before closing, which leaves
// State() at 0.
void TstHtml::fontMarks()
{
    THtmlFile html(-1, QString(), 10);
    html.FontSize = 8;
    html.AddText(QStringLiteral("klein"), 0);
    html.AddText(QStringLiteral("noch"), 0);
    html.FontSize = 10;
    html.AddText(QStringLiteral("normal"), 0);
    html.SetColumns(QStringLiteral("L500;L500"));
    html.FontSize = 12;
    html.SetCell(0, QStringLiteral("a"), 0);
    html.SetCell(0, QStringLiteral("b"), 0);
    html.SetCell(-1, QStringLiteral("c"), 0);    // the cell after the last one
    html.CloseTable();
    QCOMPARE(html.lines(), QStringList({QStringLiteral("<em id=f8>"), QStringLiteral("klein"), QStringLiteral("noch"),
                                        QStringLiteral("<em id=f10>"), QStringLiteral("normal"), tableOpen,
                                        QStringLiteral("<tr valign=top>"),
                                        QStringLiteral("<td width=50%><em id=f12>ab</td><td width=50%><em id=f12>c</td>"),
                                        QStringLiteral("</tr>"), QStringLiteral("</table>")}));
    QCOMPARE(html.State(), 0);
}

// AnchorIndex(3) asks for an index in three columns. The four anchors fill two per column and
// leave the third empty. Links are numbered ref1 to ref4 in order, and names are escaped with
// blanks turned into &nbsp;.
void TstHtml::anchorIndex()
{
    THtmlFile html(-1, QString(), 10);
    html.AnchorIndex(3);
    for (const char *name : {"Eins", "Zwei Drei", "<Vier>", "Fünf"})
        html.AddAnchor(QString::fromUtf8(name));
    html.Finish(QString());
    const QStringList lines = html.lines();
    const qsizetype at = lines.indexOf(QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0><tr valign=top>"));
    QVERIFY(at > 0);
    QCOMPARE(lines.mid(at + 1, 4),
             QStringList({QStringLiteral("<td width=33%><em id=f8><a href=#ref1>Eins</a><br><a href=#ref2>Zwei&nbsp;Drei</a></td>"),
                          QStringLiteral("<td width=33%><em id=f8><a href=#ref3>&lt;Vier&gt;</a><br><a href=#ref4>F&uuml;nf</a></td>"),
                          QStringLiteral("<td width=33%><em id=f8></td>"),
                          QStringLiteral("</tr></table><table width=100% border=0 cellspacing=0 cellpadding=0><tr><td>"
                                         "<hr noshade size=1></td></tr></table><br>")}));
    // Each index link has a matching target in the page.
    QVERIFY(lines.contains(QStringLiteral("<a name=ref4>")));

    // With zero index columns, Finish still removes the @ANCHORS@ placeholder.
    THtmlFile none(-1, QString(), 10);
    none.AnchorIndex(0);
    none.Finish(QString());
    QVERIFY(!none.lines().contains(QStringLiteral("@ANCHORS@")));
}

// One THtmlFile writes five parts. Each SaveToFile writes the text added since the previous save,
// with a back link to index.html and the given title, and records the part. SaveIndex, called
// after the last part, lists the recorded parts.
void TstHtml::indexOfFiveParts()
{
    QTemporaryDir dir;
    THtmlFile html(-1, QString(), 10);
    for (int i = 1; i <= 5; ++i) {
        html.AddText(QStringLiteral("Teil %1").arg(i), 0);
        QVERIFY(html.SaveToFile(dir.filePath(QStringLiteral("p%1.htm").arg(i)), true, QStringLiteral("index.html"),
                                QStringLiteral("T%1").arg(i))
                    .ok());
    }
    QCOMPARE(html.Parts().size(), 5);
    QVERIFY(html.SaveIndex(dir.filePath(QStringLiteral("index.html")), QStringLiteral("Alle & mehr")).ok());
    const QStringList body = bodyOf(dir.filePath(QStringLiteral("index.html")));
    auto link = [](int i) { return QStringLiteral("<a href=\"p%1.htm\">T%1</a>").arg(i); };
    // The index opens with the escaped title in bold, a rule and a break. It then lists the five
    // links over two centred columns: three in the first, two in the second.
    QCOMPARE(body, QStringList({tableOpen, QStringLiteral("<tr valign=top>"),
                                QStringLiteral("<td align=center width=100%><em id=f12><b>Alle &amp; mehr</b></td>"),
                                QStringLiteral("</tr>"), QStringLiteral("</table>"), ruleLine, QStringLiteral("<br>"),
                                tableOpen, QStringLiteral("<tr valign=top>"),
                                QStringLiteral("<td align=center width=50%>") + link(1) + u"<br>" + link(2) + u"<br>" + link(3)
                                    + QStringLiteral("</td><td align=center width=50%>") + link(4) + u"<br>" + link(5) + u"</td>",
                                QStringLiteral("</tr>"), QStringLiteral("</table>")}));
    const QStringList part = bodyOf(dir.filePath(QStringLiteral("p2.htm")));
    // Each part starts with the back link given to SaveToFile, then its own text.
    QCOMPARE(part.first(), QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0><tr valign=top><td>"
                                          "<a href=\"index.html\">&lt;&lt; BACK &gt;&gt;</a></td></tr></table>"));
    QCOMPARE(part.at(1), QStringLiteral("Teil 2"));
}

void TstHtml::templates()
{
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.htt"));
    const QString fallback = dir.filePath(QStringLiteral("default.htt"));
    // The template uses LF line ends, yet the output still lists its lines one by one.
    writeFile(own, "<HTML><Head>\n@TITLE@\n<title>@TITLE@</title></head>\n<body>Stand @DATE@\n@BODY@\n</body></html>\n");
    writeFile(fallback, "Kopf ohne Tag\r\nnichts\r\n");

    THtmlFile html(-1, own, 10);
    html.Title = QStringLiteral("Liste <1>");
    html.TemplateDate = QStringLiteral("5.3.24");
    html.AddText(QStringLiteral("Inhalt"), 0);
    html.Finish(QString());
    QStringList lines = html.lines();
    // The generator comment follows the template's <Head> on the same first line.
    QVERIFY(lines.at(0).startsWith(QStringLiteral("<HTML><Head>\r\n<!-- created with")));
    // A line holding only @TITLE@ becomes the escaped title, while the placeholder inside <title>
    // stays. @DATE@ takes TemplateDate, and the @BODY@ line becomes the _top anchor followed by
    // the body.
    QCOMPARE(lines.mid(1), QStringList({QStringLiteral("Liste &lt;1&gt;"), QStringLiteral("<title>@TITLE@</title></head>"),
                                        QStringLiteral("<body>Stand 5.3.24"), QStringLiteral("<a name=_top>"),
                                        QStringLiteral("Inhalt"), QStringLiteral("</body></html>")}));

    // A template that does not exist falls back to default.htt; without <HEAD> no style sheet,
    // without @BODY@ the page follows the whole template.
    THtmlFile second(-1, dir.filePath(QStringLiteral("missing.htt")), 10);
    // DefaultTemplate is used when the named template cannot be read.
    second.DefaultTemplate = fallback;
    second.AddText(QStringLiteral("Inhalt"), 0);
    second.Finish(QString());
    QCOMPARE(second.lines(), QStringList({QStringLiteral("Kopf ohne Tag"), QStringLiteral("nichts"),
                                          QStringLiteral("<a name=_top>"), QStringLiteral("Inhalt")}));

    // When neither the named nor the default template exists, the built-in template is used, which
    // starts with a doctype.
    THtmlFile builtIn(-1, QString(), 10);
    builtIn.DefaultTemplate = dir.filePath(QStringLiteral("nowhere.htt"));
    builtIn.Finish(QString());
    QVERIFY(builtIn.lines().first().startsWith(QStringLiteral("<!doctype html public")));
}

// Finish takes the back-link target. Quotes and angle brackets in it are escaped inside the href,
// and so are those in the title.
void TstHtml::backLinkAndTitleAreEscaped()
{
    THtmlFile html(600, QString(), 10);
    html.Title = QStringLiteral("A \"B\" & C");
    html.Finish(QStringLiteral("x\"><script>.htm"));
    const QStringList lines = html.lines();
    QVERIFY(lines.contains(QStringLiteral("A &quot;B&quot; &amp; C")));
    QVERIFY(lines.contains(QStringLiteral("<table width=600 border=0 cellspacing=0 cellpadding=0><tr valign=top><td>"
                                          "<a href=\"x&quot;&gt;&lt;script&gt;.htm\">&lt;&lt; BACK &gt;&gt;</a></td></tr></table>")));
}

// Three PrintRow calls in HTML output collect into a single table row, their values joined by <br>
// per column, instead of three rows.
void TstHtml::reportRowsAccumulate()
{
    QTemporaryDir dir;
    ScriptClient list;
    list.init = [](TOxaReport &r) { r.Document.FirstHeadRight.clear(); };
    list.body = [](TOxaReport &r) {
        r.SetColumns(QStringLiteral("L400;R600"));
        r.PrintRow({QStringLiteral("a1"), QStringLiteral("b1")});
        r.PrintRow({QStringLiteral("a2"), QStringLiteral("b2")});
        r.PrintRow({QStringLiteral("a3"), QStringLiteral("b3")});
    };
    ReportRunner runner(list);
    const QString file = dir.filePath(QStringLiteral("rows.htm"));
    QVERIFY(runner.toHtml(file).ok());
    QCOMPARE(bodyOf(file), QStringList({tableOpen, QStringLiteral("<tr valign=top>"),
                                        QStringLiteral("<td width=40%>a1<br>a2<br>a3</td><td align=right width=60%>b1<br>b2<br>b3</td>"),
                                        QStringLiteral("</tr>"), QStringLiteral("</table>")}));
}

// In HTML output, paging has no effect. NewPage and LineFeed add no lines and keep the page
// number, and NeedSpace reports no need even for 100000. Only HtmlFlushRow writes the cell
// buffered by PrintCell. TextBlock returns 1 for text and 0 for an empty string.
void TstHtml::newPageAndHalfLineFeed()
{
    QStringList before, after;
    int pageBefore = 0, pageAfter = 0;
    ScriptClient list;
    list.body = [&](TOxaReport &r) {
        r.SetColumns(QStringLiteral("L1000"));
        r.PrintCell(0, QStringLiteral("x"));
        before = r.html()->lines();
        pageBefore = r.PageNumber;
        r.NewPage();
        r.LineFeed(5);
        // A failing QCOMPARE here returns only from the lambda, but the failure is still recorded
        // for the test.
        QCOMPARE(r.NeedSpace(100000), false);
        r.HtmlFlushRow();
        after = r.html()->lines();
        pageAfter = r.PageNumber;
        QCOMPARE(r.TextBlock(0, 0, 0, QStringLiteral("lang und breit"), 10, 100), 1);
        QCOMPARE(r.TextBlock(0, 0, 0, QString(), 10, 100), 0);
    };
    QTemporaryDir dir;
    ReportRunner runner(list);
    QVERIFY(runner.toHtml(dir.filePath(QStringLiteral("p.htm"))).ok());
    QCOMPARE(pageAfter, pageBefore);
    // The lines added since the snapshot are exactly the table holding x, so the table opened only
    // at the flush.
    QCOMPARE(after.mid(before.size()), QStringList({tableOpen, QStringLiteral("<tr valign=top>"),
                                                    QStringLiteral("<td width=100%>x</td>"), QStringLiteral("</tr>")}));
}

// setup sets the footer, init the first head lines, and the body prints two title blocks around
// some text.
void TstHtml::titleBlockAndFootLines()
{
    QTemporaryDir dir;
    ScriptClient list;
    list.setup = [](TOxaReport &r) {
        r.Document.FootCenter = QStringList{QStringLiteral("Seite @PAGE@")};
        r.Document.FootRight = QStringList{QStringLiteral("@TIME@"), QStringLiteral("x < y")};
    };
    list.init = [](TOxaReport &r) {
        r.Document.FirstHeadLeft = QStringList{QStringLiteral("Liste"), QStringLiteral("Zweite")};
    };
    list.body = [](TOxaReport &r) {
        r.BeginTitlePage(15);
        r.PrintText(QStringLiteral("Text"));
        r.BeginTitlePage(0);
    };
    ReportRunner runner(list);
    // FixedNow is set after building the runner but before toHtml. It supplies both the head date
    // and the @TIME@ value 09:30.
    runner.report().FixedNow = QDateTime(QDate(2024, 3, 5), QTime(9, 30));
    const QString file = dir.filePath(QStringLiteral("t.htm"));
    QVERIFY(runner.toHtml(file).ok());
    // The head's right cell shows the long date. Its umlaut is written as an entity, so the
    // expected string is converted the same way.
    const QString head = QStringLiteral("<td width=72%><b>Liste</b><br><b>Zweite</b></td><td align=right width=28%><b>5. März 2024</b></td>")
                             .replace(QStringLiteral("ä"), QStringLiteral("&auml;"));
    const QStringList titleRows = {tableOpen, QStringLiteral("<tr valign=top>"), head, QStringLiteral("</tr>"),
                                   QStringLiteral("</table>"), ruleLine};
    QStringList expected = titleRows;
    // The second title block is set apart by two breaks, a rule and a break.
    expected << QStringLiteral("Text") << QStringLiteral("<br>") << QStringLiteral("<br>") << ruleLine << QStringLiteral("<br>");
    expected << titleRows;
    // The footer is a three-column table: the unset left list gives an empty cell, @PAGE@ becomes
    // 1, and the < in the second right line is escaped.
    expected << tableOpen << QStringLiteral("<tr valign=top>")
             << QStringLiteral("<td width=33%></td><td align=center width=33%>Seite 1</td><td align=right width=33%>09:30<br>x &lt; y</td>")
             << QStringLiteral("</tr>") << QStringLiteral("</table>");
    QCOMPARE(bodyOf(file), expected);
    // The title comes from the first head line when the list sets none.
    QVERIFY(QString::fromUtf8(readFile(file)).contains(QStringLiteral("<title>\r\nListe\r\n</title>")));
}

// Runs the same list twice. HTMLWidth 600 reaches the table only with the default options; with
// doCanSetMargins alone the table stays at 100%.
void TstHtml::tableWidthNeedsOrientationOption()
{
    QTemporaryDir dir;
    for (const bool orientation : {true, false}) {
        ScriptClient list;
        list.setup = [&](TOxaReport &r) {
            if (!orientation)
                r.Document.SetOptions(TDocumentOption::doCanSetMargins);
            r.Document.HTMLWidth = 600;
        };
        list.body = [](TOxaReport &r) { r.PrintRow({QStringLiteral("x")}); };
        ReportRunner runner(list);
        // Both passes write to the same file name.
        const QString file = dir.filePath(QStringLiteral("w.htm"));
        QVERIFY(runner.toHtml(file).ok());
        QCOMPARE(bodyOf(file).first(), orientation ? QStringLiteral("<table width=600 border=0 cellspacing=0 cellpadding=0>")
                                                   : tableOpen);
    }
}

// DemoReport writes one file per group plus index.html into a folder two levels deep that does not
// exist beforehand.
void TstHtml::multiFileOutput()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("neu/html"));
    DemoReport demo;
    ReportRunner runner(demo);
    QVERIFY(runner.toHtml(folder, true).ok());
    // entryList sorts by name, so the expected list is alphabetical with index.html last.
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({QStringLiteral("group_br.htm"), QStringLiteral("group_fr.htm"), QStringLiteral("group_la.htm"),
                                 QStringLiteral("group_ru.htm"), QStringLiteral("group_sm.htm"), QStringLiteral("group_st.htm"),
                                 QStringLiteral("index.html")}));
    const QStringList part = bodyOf(QDir(folder).filePath(QStringLiteral("group_ru.htm")));
    QVERIFY(part.first().contains(QStringLiteral("<a href=\"index.html\">&lt;&lt; BACK &gt;&gt;</a>")));
    // Each part holds only its own group's output.
    QVERIFY(part.join(u'\n').contains(QStringLiteral("100 m R&uuml;cken")));
    QVERIFY(!part.join(u'\n').contains(QStringLiteral("Brust")));
    const QString index = QString::fromUtf8(readFile(QDir(folder).filePath(QStringLiteral("index.html"))));
    // Index links use the part file name and the group's escaped title.
    QVERIFY(index.contains(QStringLiteral("<a href=\"group_ru.htm\">R&uuml;cken</a>")));
    QVERIFY(index.contains(QStringLiteral("<a href=\"group_st.htm\">Staffeln</a>")));
}

// HtmlSavePart appends .htm to the name inside the output folder. A name that climbs out with ../
// is refused, which cancels the report and makes toHtml fail, while the part saved before it
// remains.
void TstHtml::partNamesStayInTheFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("out"));
    ScriptClient list;
    list.body = [](TOxaReport &r) {
        r.PrintText(QStringLiteral("eins"));
        QVERIFY(r.HtmlSavePart(QStringLiteral("gut"), QStringLiteral("Gut"), QString()).ok());
        r.PrintText(QStringLiteral("zwei"));
        QVERIFY(!r.HtmlSavePart(QStringLiteral("../boese"), QStringLiteral("Böse"), QString()).ok());
        QVERIFY(r.Cancelled());
    };
    ReportRunner runner(list);
    QVERIFY(!runner.toHtml(folder, true).ok());
    QVERIFY(QFile::exists(folder + QStringLiteral("/gut.htm")));
    // Nothing was written next to the output folder.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("boese.htm"))));
}

QTEST_MAIN(TstHtml)
#include "tst_html.moc"
