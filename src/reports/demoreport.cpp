// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/demoreport.h"

#include "reports/toxareport.h"

#include <QPainter>
#include <QPainterPath>

namespace zirmel::reports {

namespace {

// Six column specifications, one for each cell that pageHead and oneExemplar pass to PrintRow.
const QString columns = QStringLiteral("R60;L30;L380;L200;D150;R180");
const QString indexFile = QStringLiteral("index.html");

const QString introText = QStringLiteral(
    "Diese Liste zeigt, was die Listenausgabe kann: ein Kopf mit Datum, zwei Seitenspalten je Blatt, "
    "Spaltenköpfe auf jeder Seitenspalte, Gruppentitel, Zeiten am Dezimalpunkt ausgerichtet, "
    "fließender Text mit Zeilenumbruch und Fußzeilen mit der Seitennummer.");

const QString noteText = QStringLiteral(
    "Hinweis: Die Richtzeiten sind erfunden und dienen nur der Vorführung.\n"
    "Staffeln zählen die Strecke aller Schwimmer; Lagen, Rücken, Brust, Schmetterling und Freistil "
    "folgen der Reihenfolge der Wettkampfbestimmungen.");

} // namespace

// qMax makes a zero or negative repeat print the table once. The logo is drawn once here and
// reused for every title block.
DemoReport::DemoReport(int repeat) : m_repeat(qMax(1, repeat)), m_logo(logo())
{
}

// oneExemplar groups consecutive rows with equal group codes, so the rows of a group must stay
// adjacent. A code that reappears later would get a second group title. baseTime is in hundredths,
// so 4700 is shown as "47.00".
const QList<DemoReport::Style> &DemoReport::styles()
{
    static const QList<Style> table = {
        {1, QStringLiteral("FR"), QStringLiteral("Freistil"), 50, 1, 2150},
        {2, QStringLiteral("FR"), QStringLiteral("Freistil"), 100, 1, 4700},
        {3, QStringLiteral("FR"), QStringLiteral("Freistil"), 200, 1, 10300},
        {4, QStringLiteral("FR"), QStringLiteral("Freistil"), 400, 1, 22000},
        {5, QStringLiteral("FR"), QStringLiteral("Freistil"), 800, 1, 45500},
        {6, QStringLiteral("FR"), QStringLiteral("Freistil"), 1500, 1, 87000},
        {7, QStringLiteral("RU"), QStringLiteral("Rücken"), 50, 1, 2450},
        {8, QStringLiteral("RU"), QStringLiteral("Rücken"), 100, 1, 5200},
        {9, QStringLiteral("RU"), QStringLiteral("Rücken"), 200, 1, 11300},
        {10, QStringLiteral("BR"), QStringLiteral("Brust"), 50, 1, 2650},
        {11, QStringLiteral("BR"), QStringLiteral("Brust"), 100, 1, 5800},
        {12, QStringLiteral("BR"), QStringLiteral("Brust"), 200, 1, 12600},
        {13, QStringLiteral("SM"), QStringLiteral("Schmetterling"), 50, 1, 2280},
        {14, QStringLiteral("SM"), QStringLiteral("Schmetterling"), 100, 1, 5000},
        {15, QStringLiteral("SM"), QStringLiteral("Schmetterling"), 200, 1, 11100},
        {16, QStringLiteral("LA"), QStringLiteral("Lagen"), 100, 1, 5200},
        {17, QStringLiteral("LA"), QStringLiteral("Lagen"), 200, 1, 11500},
        {18, QStringLiteral("LA"), QStringLiteral("Lagen"), 400, 1, 24500},
        {19, QStringLiteral("ST"), QStringLiteral("Freistil"), 50, 4, 8800},
        {20, QStringLiteral("ST"), QStringLiteral("Freistil"), 100, 4, 19000},
        {21, QStringLiteral("ST"), QStringLiteral("Freistil"), 200, 4, 41500},
        {22, QStringLiteral("ST"), QStringLiteral("Lagen"), 50, 4, 9700},
        {23, QStringLiteral("ST"), QStringLiteral("Lagen"), 100, 4, 21000},
    };
    return table;
}

// For example relay 4, distance 50, "Freistil" gives "4 x 50 m Freistil", while relay 1, distance
// 100, "Brust" gives "100 m Brust".
QString DemoReport::styleName(const Style &style)
{
    const QString distance = QString::number(style.distance) + QStringLiteral(" m ") + style.stroke;
    return style.relay > 1 ? QString::number(style.relay) + QStringLiteral(" x ") + distance : distance;
}

// Seconds are zero-padded to two digits only when minutes are shown. For example 2150 gives 0
// minutes, 21 seconds and "21.50", and 87000 gives 14 minutes and 870 % 60 = 30 seconds, so
// "14:30.00".
QString DemoReport::timeText(int hundredths)
{
    const int minutes = hundredths / 6000;
    const int seconds = hundredths / 100 % 60;
    const QString rest = QStringLiteral("%1.%2").arg(seconds, minutes > 0 ? 2 : 1, 10, QChar(u'0'))
                             .arg(hundredths % 100, 2, 10, QChar(u'0'));
    return minutes > 0 ? QString::number(minutes) + u':' + rest : rest;
}

// The logo is a blue disc on a white 96x96 square. Three white wavy strokes at y 34, 50 and 66
// each run from x 18 to x 78 as two cubic segments.
QImage DemoReport::logo()
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawEllipse(QRectF(4, 4, 88, 88));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 3; ++row) {
        QPainterPath wave;
        const qreal y = 34 + row * 16;
        wave.moveTo(18, y);
        wave.cubicTo(30, y - 10, 36, y + 10, 48, y);
        wave.cubicTo(60, y - 10, 66, y + 10, 78, y);
        p.drawPath(wave);
    }
    p.end();
    return image;
}

QString DemoReport::caption() const
{
    return QStringLiteral("Schwimmarten");
}

void DemoReport::setupReport(TOxaReport &report)
{
    TOxaDocument &document = report.Document;
    document.Name = QStringLiteral("Demo");
    document.ApplyPreset(1);
    document.FootLeft = QStringList{QStringLiteral("Zirmel-Demonstration")};
    document.FootCenter = QStringList{QStringLiteral("Seite @PAGE@")};
    document.FootRight = QStringList{QStringLiteral("@DATE@, @TIME@")};
}

// Resetting m_rows makes rowsPrinted count only the rows of the current run.
void DemoReport::initReport(TOxaReport &report)
{
    TOxaDocument &document = report.Document;
    document.FirstHeadLeft = QStringList{QStringLiteral("Schwimmarten"), QStringLiteral("Demonstration der Listenausgabe")};
    document.HeadLeft = QStringList{QStringLiteral("Schwimmarten")};
    report.SetHtmlTitle(QStringLiteral("Schwimmarten"));
    m_rows = 0;
}

// The six-column layout is set here because groupTitle switches to a single column. The heading
// row matches the six cells of every data row.
void DemoReport::pageHead(TOxaReport &report)
{
    report.SetColumns(columns);
    report.PrintRow({QStringLiteral("Nr"), QString(), QStringLiteral("Schwimmart"), QStringLiteral("Lage"),
                     QStringLiteral("Richtzeit"), QStringLiteral("Strecke")},
                    tfBold);
    report.HorzLine(3);
    report.LineFeed(3);
}

// Non-HTML output places the logo at half the page width on the top margin, and single-file HTML
// gets an anchor index instead. Because the block ends with pageHead, the column headings follow
// the intro text.
void DemoReport::titleBlock(TOxaReport &report)
{
    report.BeginTitlePage(15);
    if (report.Mode() != ReportMode::Html) {
        const TOxaDocument &document = report.Document;
        report.GraphicMM(document.PageWidth() / 2, document.MarginTop, 2, 30, m_logo);
    } else if (!report.HtmlMultiFile) {
        report.HtmlAnchorIndex(3);
    }
    report.PrintText(introText);
    report.LineFeed(15);
    pageHead(report);
}

// Space is requested before the title so that a title is less likely to be left without rows
// beneath it. The single wide column is swapped back for the six-column layout so the following
// rows line up.
void DemoReport::groupTitle(TOxaReport &report, const QString &title)
{
    report.NeedSpace(35);
    report.LineFeed(5);
    report.HtmlAddAnchor(title);
    report.SetColumns(QStringLiteral("L1000"));
    report.PrintCell(0, title, tfBold | tfUnderline);
    report.LineFeed(12);
    report.SetColumns(columns);
}

// The outer while loop picks the next group, and only the inner for loop advances i, over one run
// of equal group codes. In multi-file HTML each group gets its own title block and is saved as a
// part. Otherwise the title block is printed once.
void DemoReport::oneExemplar(TOxaReport &report)
{
    const bool multiFile = report.Mode() == ReportMode::Html && report.HtmlMultiFile;
    if (!multiFile)
        titleBlock(report);
    const QList<Style> &table = styles();
    for (int pass = 0; pass < m_repeat; ++pass) {
        qsizetype i = 0;
        while (i < table.size()) {
            const QString group = table.at(i).group;
            // Relays, code "ST", are titled "Staffeln". Every other group takes the stroke name of
            // its first row.
            const QString title = group == u"ST" ? QStringLiteral("Staffeln") : table.at(i).stroke;
            if (multiFile)
                titleBlock(report);
            // With repeats the pass number is appended, for example "Freistil (2)" in the second
            // pass.
            groupTitle(report, m_repeat > 1 ? QStringLiteral("%1 (%2)").arg(title).arg(pass + 1) : title);
            for (; i < table.size() && table.at(i).group == group; ++i) {
                // Cancelling returns at once. m_rows keeps the rows printed so far, and in
                // multi-file output no index is saved.
                if (report.Cancelled())
                    return;
                const Style &s = table.at(i);
                report.status().setDetail(styleName(s));
                report.PrintRow({QString::number(s.id), QString(), styleName(s), s.stroke, timeText(s.baseTime),
                                 QString::number(s.distance * s.relay) + QStringLiteral(" m")});
                ++m_rows;
            }
            if (multiFile) {
                // For example group "FR" gives "group_fr" with a single pass and "group_fr1" in
                // the first of several passes, which keeps part names distinct across passes.
                const QString part = QStringLiteral("group_") + group.toLower()
                    + (m_repeat > 1 ? QString::number(pass + 1) : QString());
                // A failure ends the run with its error; nothing more to do here.
                (void)report.HtmlSavePart(part, title, indexFile);
            }
        }
    }
    // Multi-file output ends with the index page and prints neither the closing rule nor the note.
    if (multiFile) {
        report.HtmlSaveIndex(indexFile, caption());
        return;
    }
    report.LineFeed(10);
    report.HorzLine(-1);
    report.LineFeed(5);
    // In HTML the note is printed as plain flowing text. The sized text block below is used for
    // the other output modes.
    if (report.Mode() == ReportMode::Html) {
        report.PrintText(noteText);
        return;
    }
    // The note's lines are counted at the reduced font and width 1000. That same lines * 10 both
    // reserves the space and moves CursorY past the block. The font is then set back to
    // BaseFontPercent.
    report.SetFontPercent(90);
    const int lines = report.CountTextLines(noteText, 1000);
    report.NeedSpace(lines * 10);
    report.TextBlock(0, report.CursorY, tfItalic, noteText, 10, 1000);
    report.CursorY += lines * 10;
    report.SetFontPercent(report.BaseFontPercent);
}

} // namespace zirmel::reports
