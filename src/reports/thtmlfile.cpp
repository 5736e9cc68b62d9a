// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/thtmlfile.h"

#include "core/environment.h"
#include "core/textcodec.h"
#include "core/textformat.h"
#include "reports/detail/datetexts.h"
#include "reports/detail/reportmath.h"
#include "reports/reportsurface.h"
#include "reports/textflags.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QSaveFile>

#include <cmath>

namespace zirmel::reports {

namespace {

// The fallback when neither template file can be read. @TITLE@ and @BODY@ each stand on a line of
// their own, because Finish finds them only as whole lines.
const QString builtInTemplate = QStringLiteral(
    "<!doctype html public \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html><head><title>\r\n@TITLE@\r\n"
    "</title></head><body><center>\r\n@BODY@\r\n</center></body></html>");

const QString br = QStringLiteral("<br>");

struct Entity
{
    char16_t letter;
    const char *entity;
};

// Only these letters become entities. Any other character above ASCII is written as it is, in the
// UTF-8 the file declares.
constexpr Entity entities[] = {
    {u'ä', "&auml;"}, {u'ë', "&euml;"}, {u'ï', "&iuml;"}, {u'ö', "&ouml;"}, {u'ü', "&uuml;"},
    {u'Ä', "&Auml;"}, {u'Ö', "&Ouml;"}, {u'Ü', "&Uuml;"}, {u'á', "&aacute;"}, {u'é', "&eacute;"},
    {u'í', "&iacute;"}, {u'ó', "&oacute;"}, {u'ú', "&uacute;"}, {u'â', "&acirc;"}, {u'ê', "&ecirc;"},
    {u'î', "&icirc;"}, {u'ô', "&ocirc;"}, {u'û', "&ucirc;"}, {u'à', "&agrave;"}, {u'è', "&egrave;"},
    {u'ì', "&igrave;"}, {u'ò', "&ograve;"}, {u'ù', "&ugrave;"}, {u'ç', "&ccedil;"},
};

// The entity forms of accented letters and the protected double blanks; tags pass unchanged.
QString entityForms(const QString &text)
{
    // Blanks are taken in pairs: two blanks become two &nbsp;, and three blanks become two &nbsp;
    // followed by one plain blank. Characters below 0xC0 skip the table search.
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ' && i + 1 < text.size() && text.at(i + 1) == u' ') {
            out += QStringLiteral("&nbsp;&nbsp;");
            ++i;
            continue;
        }
        bool replaced = false;
        if (c.unicode() >= 0xC0) {
            for (const Entity &e : entities) {
                if (c.unicode() == e.letter) {
                    out += QLatin1String(e.entity);
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += c;
    }
    return out;
}

// Width of a column item: up to four digits after the letter.
int itemWidth(const QString &item)
{
    // Example "R12345" gives 1234 and "L3x0" gives 3. A bare letter gives 0, which makes FlushRow
    // skip the column.
    int value = 0;
    for (qsizetype i = 1; i < item.size() && i <= 4 && item.at(i).isDigit(); ++i)
        value = value * 10 + item.at(i).digitValue();
    return value;
}

// Counts the <br> at the very end of the text; "x<br><br>" gives 2, "<br>x" gives 0.
int trailingBreaks(const QString &text)
{
    int count = 0;
    qsizetype end = text.size();
    while (end >= br.size() && QStringView(text).mid(end - br.size(), br.size()) == br) {
        ++count;
        end -= br.size();
    }
    return count;
}

// The quotes are escaped here too, so a file name cannot close the href quotes early.
QString attributeText(const QString &value)
{
    return THtmlFile::Escape(value);
}

} // namespace

THtmlFile::THtmlFile(int tableWidth, const QString &templateFile, int baseFontSize)
    : TableWidth(tableWidth), m_baseFontSize(baseFontSize), m_template(templateFile)
{
    // The date is taken once, when the file object is made; Reset does not renew it.
    TemplateDate = detail::shortDateText(QDate::currentDate());
    Reset();
}

// The characters are escaped one by one, so an "&" that is already there becomes "&amp;" just like
// any other. The accented letters are turned into entities only afterwards.
QString THtmlFile::Escape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return entityForms(out);
}

// Bold is the innermost tag and underline the outermost: all three flags give
// <u><i><b>text</b></i></u>.
QString THtmlFile::wrap(const QString &escaped, int flags)
{
    QString text = escaped;
    if (flags & tfBold)
        text = u"<b>" + text + u"</b>";
    if (flags & tfItalic)
        text = u"<i>" + text + u"</i>";
    if (flags & tfUnderline)
        text = u"<u>" + text + u"</u>";
    return text;
}

// m_parts and the border are not reset, so the parts of the index pile up over several saves.
void THtmlFile::Reset()
{
    m_lines.clear();
    m_anchors.clear();
    FontSize = 10;
    FontName = QStringLiteral("Arial");
    m_state = 0;
    m_tableOpen = false;
    m_widthsWritten = false;
    m_textFont = m_baseFontSize;
    clearCells();
}

void THtmlFile::clearCells()
{
    for (Cell &c : m_cells) {
        c.text.clear();
        c.state = 0;
        c.span = 0;
        // The mark starts at the base size, so a cell written in the base size gets no <em> tag.
        c.mark = m_baseFontSize;
    }
    m_lastCell = -1;
}

// Example "L300;R200" adds up to 500 and gets a filling L500. The same column list keeps the open
// table; a different list closes it first. Resetting m_lastCell makes SetCell with index -1 start
// again at cell 0.
void THtmlFile::SetColumns(const QString &definition)
{
    // Empty items are dropped as the page layout drops them, so that cell i is the same column
    // on paper and in HTML.
    QStringList items;
    int sum = 0;
    for (const QString &raw : definition.split(u';')) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        items.append(item);
        sum += item.mid(1).toInt();
    }
    if (sum < 1000)
        items.append(u'L' + QString::number(1000 - sum));
    if (items != m_columns) {
        CloseTable();
        m_columns = items;
    }
    m_lastCell = -1;
}

// m_state: 0 nothing pending, 1 after a rule, 2 after free text, 3 a row flushed and the table
// still open, 4 cells waiting. An index of -1 means the cell after the last one set. An index past
// MaxCells is ignored but still marks cells as waiting. Empty text only moves m_lastCell.
void THtmlFile::SetCell(int index, const QString &text, int flags)
{
    m_state = 4;
    if (index < 0)
        index = m_lastCell + 1;
    if (index >= MaxCells)
        return;
    Cell &cell = m_cells[size_t(index)];
    if (!text.isEmpty()) {
        // Each cell keeps its own font mark, so a size change writes an <em> tag into the cell
        // text only.
        if (FontSize != cell.mark) {
            cell.text += QStringLiteral("<em id=f%1>").arg(FontSize);
            cell.mark = FontSize;
        }
        cell.state = 2;
        cell.text += wrap(flags & tfHtmlMarkup ? entityForms(text) : Escape(text), flags);
    }
    m_lastCell = index;
}

void THtmlFile::NewLine()
{
    // Outside a table the break goes straight into the lines; after free text the state drops to
    // 0.
    if (m_state < 3) {
        m_lines.append(br);
        if (m_state == 2)
            m_state = 0;
        return;
    }
    // Inside a table a new line does not start a new <tr>. Every cell gets a <br>, and a cell that
    // had nothing now counts as holding breaks only. The lines pile up in the cells until
    // FlushRow, which only CloseTable calls.
    const int n = qMin(int(m_columns.size()), MaxCells);
    for (int i = 0; i < n; ++i) {
        Cell &cell = m_cells[size_t(i)];
        cell.text += br;
        if (cell.state == 0)
            cell.state = 1;
    }
    m_state = 4;
}

// The longest cell (the first on a tie) is always written as a real cell and keeps its trailing
// breaks unless there is exactly one. Every other cell loses its trailing breaks. Widths are
// written only in the first row that has no spans.
void THtmlFile::FlushRow()
{
    if (m_state != 4)
        return;
    if (!m_tableOpen) {
        m_lines.append(QStringLiteral("<table width=%1 border=%2 cellspacing=0 cellpadding=0>").arg(WidthText(1000)).arg(m_border));
        m_tableOpen = true;
        m_widthsWritten = false;
    }
    const int n = qMin(int(m_columns.size()), MaxCells);
    int longest = 0;
    for (int i = 1; i < n; ++i)
        if (m_cells[size_t(i)].text.size() > m_cells[size_t(longest)].text.size())
            longest = i;
    bool anySpan = false;
    for (int i = 0; i < n; ++i)
        anySpan = anySpan || m_cells[size_t(i)].span > 0;
    const bool withWidths = !m_widthsWritten && !anySpan;

    QString row;
    QStringList pending;
    // Empty and break-only cells wait in pending. Once widths have been written, more than two of
    // them collapse into one colspan cell when text follows, and are dropped at the end of the
    // row. Example: "", "", "", "x" gives <td colspan=3></td><td>x</td>.
    auto emitPending = [&](bool beforeText) {
        if (!withWidths && pending.size() > 2) {
            if (beforeText)
                row += QStringLiteral("<td colspan=%1></td>").arg(pending.size());
        } else {
            row += pending.join(QString());
        }
        pending.clear();
    };

    for (int p = 1; p <= n; ++p) {
        const int index = p - 1;
        Cell &cell = m_cells[size_t(index)];
        const QString &item = m_columns.at(index);
        const int width = itemWidth(item);
        // A span is clipped to the columns that are left: with n=4 and span 5 at p=2, covered is 2
        // and the cell gets colspan=3. The loop then skips the covered columns.
        const int covered = cell.span > 0 ? qMin(cell.span, n - p) : 0;
        // A column of width 0, such as "L0", writes no cell at all, and neither do the columns its
        // span covers.
        if (item.isEmpty() || width <= 0) {
            p += covered;
            continue;
        }
        QString text = cell.text;
        const int breaks = trailingBreaks(text);
        if (index != longest || breaks == 1)
            text.chop(breaks * br.size());
        const int state = index == longest ? 2 : cell.state;
        QString attrs;
        if (cell.span > 0)
            attrs += QStringLiteral(" colspan=") + QString::number(covered + 1);
        const QChar letter = item.at(0);
        if (letter == u'C')
            attrs += QStringLiteral(" align=center");
        else if (letter == u'D' || letter == u'R')
            attrs += QStringLiteral(" align=right");

        if (state == 2) {
            emitPending(true);
            if (withWidths)
                row += QStringLiteral("<td%1 width=%2>%3</td>").arg(attrs, WidthText(width), text);
            else
                row += QStringLiteral("<td%1>%2</td>").arg(attrs, text);
        } else if (state == 1) {
            pending.append(withWidths ? QStringLiteral("<td width=%1>%2</td>").arg(WidthText(width), text)
                                      : QStringLiteral("<td>%1</td>").arg(text));
        } else {
            pending.append(withWidths ? QStringLiteral("<td width=%1> </td>").arg(WidthText(width))
                                      : QStringLiteral("<td></td>"));
        }
        p += covered;
    }
    emitPending(false);

    // A row whose cells were all dropped writes no <tr> and leaves the widths still to be written.
    if (!row.isEmpty()) {
        m_lines.append(QStringLiteral("<tr valign=top>"));
        m_lines.append(row);
        m_lines.append(QStringLiteral("</tr>"));
        if (withWidths)
            m_widthsWritten = true;
    }
    clearCells();
    // A flushed row leaves the table open (state 3); only CloseTable writes </table>.
    m_state = 3;
}

void THtmlFile::CloseTable()
{
    FlushRow();
    // Only a table that holds a flushed row is closed. In states 0, 1 and 2 nothing is written.
    if (m_state == 3) {
        m_lines.append(QStringLiteral("</table>"));
        m_tableOpen = false;
        m_state = 0;
    }
}

void THtmlFile::Rule()
{
    CloseTable();
    m_lines.append(QStringLiteral("<table width=%1 border=0 cellspacing=0 cellpadding=0><tr><td>"
                                  "<hr noshade size=\"1\" color=\"black\"></td></tr></table>")
                       .arg(WidthText(1000)));
    // State 1 makes the next NewLine write a plain break.
    m_state = 1;
}

void THtmlFile::AddText(const QString &text, int flags)
{
    CloseTable();
    // Free text tracks its font in m_textFont, apart from the marks of the cells.
    if (FontSize != m_textFont) {
        m_lines.append(QStringLiteral("<em id=f%1>").arg(FontSize));
        m_textFont = FontSize;
    }
    m_lines.append(wrap(flags & tfHtmlMarkup ? entityForms(text) : Escape(text), flags));
    m_state = 2;
}

void THtmlFile::SetBorder(int border)
{
    // The border is an attribute of the <table> tag, so a change closes the open table.
    if (border != m_border) {
        CloseTable();
        m_border = border;
    }
}

void THtmlFile::SetSpan(int index, int span)
{
    // The span counts the extra columns the cell covers. It takes effect in FlushRow, and
    // clearCells sets it back to 0.
    if (index >= 0 && index < MaxCells)
        m_cells[size_t(index)].span = span;
}

void THtmlFile::AnchorIndex(int columns)
{
    // The placeholder stays until Finish replaces it with the links to all anchors, including the
    // ones added after this call.
    m_lines.append(QStringLiteral("@ANCHORS@"));
    m_anchorColumns = columns;
}

void THtmlFile::AddAnchor(const QString &text)
{
    CloseTable();
    m_anchors.append(text);
    // Anchors are numbered from 1 in the order they are added; Finish links ref1, ref2 and so on
    // to them.
    m_lines.append(QStringLiteral("<a name=ref%1>").arg(m_anchors.size()));
}

int THtmlFile::TextWidth(const QString &text) const
{
    // Measured as a screen of 96 pixels per inch shows it, whatever screen there is.
    QFont font(mappedFontFamily(FontName));
    // Point size is turned into pixels at 96 per inch, so 10 points come to about 13 pixels.
    font.setPixelSize(qMax(1, detail::mulDiv(FontSize, 96, 72)));
    const int pixels = int(std::lround(QFontMetricsF(font).horizontalAdvance(text)));
    // With a table width the result is per-mille of it: 130 pixels in a 650-pixel table give 200.
    return TableWidth > 0 ? detail::mulDiv(pixels, 1000, TableWidth) : pixels;
}

QString THtmlFile::WidthText(int permille) const
{
    // Example: 500 per-mille of a 700 table gives "350". Without a table width it gives a
    // percentage, rounded down: 333 gives "33%".
    if (TableWidth > 0)
        return QString::number(detail::mulDiv(permille, TableWidth, 1000));
    return QString::number(permille / 10) + u'%';
}

QString THtmlFile::templateText() const
{
    // The list's own template is tried first, then DefaultTemplate. Missing files and files that
    // cannot be opened are skipped. The bytes go through core::decodeUtf8OrWindows1252.
    for (const QString &file : {m_template, DefaultTemplate}) {
        if (file.isEmpty() || !QFileInfo(file).isFile())
            continue;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            return core::decodeUtf8OrWindows1252(f.readAll());
    }
    return builtInTemplate;
}

QString THtmlFile::styleBlock() const
{
    static const char *const styleLines[] = {
        "<STYLE><!--",
        "BODY,TABLE,TD {font-family: @FONT, helvetica; font-style:normal; font-size: @%dpt;}",
        "#f3 {font-family: @FONT, helvetica; font-style:normal; font-size: @7pt;}",
        "#f4 {font-family: @FONT, helvetica; font-style:normal; font-size: @7pt;}",
        "#f5 {font-family: @FONT, helvetica; font-style:normal; font-size: @7pt;}",
        "#f6 {font-family: @FONT, helvetica; font-style:normal; font-size: @7pt;}",
        "#f7 {font-family: @FONT, helvetica; font-style:normal; font-size: @7pt;}",
        "#f8 {font-family: @FONT, helvetica; font-style:normal; font-size: @8pt;}",
        "#f9 {font-family: @FONT, helvetica; font-style:normal; font-size: @9pt;}",
        "#f10 {font-family: @FONT, helvetica; font-style:normal; font-size: @10pt;}",
        "#f12 {font-family: @FONT, helvetica; font-style:normal; font-size: @12pt;}",
        "--></STYLE>",
    };
    QStringList lines;
    for (const char *line : styleLines)
        lines.append(QString::fromLatin1(line));
    // The body size follows an "@", so once the base size is filled in (for example "@10pt") it is
    // mapped below just like the class sizes. Classes f3 to f7 all carry @7 and so all get the
    // smallest size.
    QString block = core::Format(lines.join(QStringLiteral("\r\n")), m_baseFontSize);
    block.replace(QStringLiteral("@FONT"), FontName);

    // The sizes of the classes follow the table width: narrow tables get smaller print.
    const char *sizes[5];
    // A width of -1, or 650 to 800, gives 7, 8, 9, 10 and 12. 1 to 549 gives 5 to 10, and 550 to
    // 649 gives 6 to 12. Every other width, 0 and widths over 800 included, gives 8 to 14.
    if (TableWidth == -1 || (TableWidth >= 650 && TableWidth <= 800)) {
        sizes[0] = "7"; sizes[1] = "8"; sizes[2] = "9"; sizes[3] = "10"; sizes[4] = "12";
    } else if (TableWidth >= 1 && TableWidth <= 549) {
        sizes[0] = "5"; sizes[1] = "6"; sizes[2] = "7"; sizes[3] = "8"; sizes[4] = "10";
    } else if (TableWidth >= 550 && TableWidth <= 649) {
        sizes[0] = "6"; sizes[1] = "7"; sizes[2] = "8"; sizes[3] = "9"; sizes[4] = "12";
    } else {
        sizes[0] = "8"; sizes[1] = "9"; sizes[2] = "10"; sizes[3] = "11"; sizes[4] = "14";
    }
    // Two-digit marks first, so that "@1" of "@10" is never taken for another mark.
    block.replace(QStringLiteral("@10"), QLatin1String(sizes[3]));
    block.replace(QStringLiteral("@12"), QLatin1String(sizes[4]));
    block.replace(QStringLiteral("@7"), QLatin1String(sizes[0]));
    block.replace(QStringLiteral("@8"), QLatin1String(sizes[1]));
    block.replace(QStringLiteral("@9"), QLatin1String(sizes[2]));

    // Our files are UTF-8; without this line a browser may take them for Windows-1252.
    return QStringLiteral("\r\n<!-- created with Velmora Software ") + core::TOxaSystemX::instance().productName().toUpper()
        + QStringLiteral("-->\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n") + block;
}

void THtmlFile::Finish(const QString &backLink)
{
    // The order matters: close the table, put the back link in front, wrap the lines in the
    // template, fill in the anchor index, and only then place the style block.
    CloseTable();
    if (!backLink.isEmpty()) {
        m_lines.prepend(QStringLiteral("<table width=%1 border=0 cellspacing=0 cellpadding=0><tr valign=top><td>"
                                       "<a href=\"%2\">&lt;&lt; BACK &gt;&gt;</a></td></tr></table>")
                            .arg(WidthText(1000), attributeText(backLink)));
    }

    QStringList templ = core::splitLines(templateText());
    for (QString &line : templ) {
        line.replace(QStringLiteral("@DATE@"), TemplateDate);
        // @DATE@ is replaced anywhere in a line, @TITLE@ only when it is the whole line.
        if (line == u"@TITLE@")
            line = Escape(Title);
    }
    const qsizetype body = templ.indexOf(QStringLiteral("@BODY@"));
    // A template without @BODY@ is used whole as the head, and the content follows it.
    const QStringList head = body < 0 ? templ : templ.mid(0, body);
    const QStringList tail = body < 0 ? QStringList() : templ.mid(body + 1);
    m_lines = head + QStringList{QStringLiteral("<a name=_top>")} + m_lines + tail;

    const qsizetype anchorLine = m_lines.indexOf(QStringLiteral("@ANCHORS@"));
    if (anchorLine >= 0) {
        if (m_anchors.isEmpty()) {
            m_lines[anchorLine].clear();
        } else {
            // The anchors fill k columns of m links each, column by column: 7 anchors in 3 columns
            // give m=3, that is 1 to 3, 4 to 6, and 7.
            const int k = qMax(1, m_anchorColumns);
            const int count = int(m_anchors.size());
            const int m = (count - 1) / k + 1;
            QStringList inserted;
            inserted.append(QStringLiteral("<table width=%1 border=0 cellspacing=0 cellpadding=0><tr valign=top>").arg(WidthText(1000)));
            for (int i = 0; i < k; ++i) {
                QStringList links;
                for (int a = i * m; a < i * m + m && a < count; ++a)
                    links.append(QStringLiteral("<a href=#ref%1>%2</a>").arg(a + 1).arg(Escape(m_anchors.at(a)).replace(u' ', QStringLiteral("&nbsp;"))));
                inserted.append(QStringLiteral("<td width=%1><em id=f8>%2</td>").arg(WidthText(1000 / k), links.join(br)));
            }
            // The placeholder line becomes the end of the link table plus a rule. The link lines
            // are inserted before it.
            m_lines[anchorLine] = QStringLiteral("</tr></table><table width=%1 border=0 cellspacing=0 cellpadding=0>"
                                                 "<tr><td><hr noshade size=1></td></tr></table><br>")
                                      .arg(WidthText(1000));
            for (qsizetype i = 0; i < inserted.size(); ++i)
                m_lines.insert(anchorLine + i, inserted.at(i));
        }
    }

    for (QString &line : m_lines) {
        // The style goes right after the first <HEAD> tag, found regardless of case. A template
        // without one gets no style.
        const qsizetype at = line.indexOf(QStringLiteral("<HEAD>"), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            line.insert(at + 6, styleBlock());
            break;
        }
    }
}

core::Status THtmlFile::SaveToFile(const QString &fileName, bool addToIndex, const QString &backLink,
                                   const QString &indexTitle)
{
    Finish(backLink);
    // QSaveFile replaces the target only on a successful commit, so a failed write leaves any
    // earlier file in place.
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const QString text = m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        file.write(text.toUtf8());
        ok = file.commit();
    }
    // The error text is read before Reset. Reset runs even after a failure, so the content is gone
    // either way.
    const QString why = file.errorString();
    // Only a file that was saved is listed in the index.
    if (ok && addToIndex)
        m_parts.append(Part{QFileInfo(fileName).fileName(), indexTitle});
    Reset();
    if (!ok)
        return core::Error(core::Error::Failed, why).at(fileName);
    return {};
}

core::Status THtmlFile::SaveIndex(const QString &fileName, const QString &title)
{
    SetColumns(QStringLiteral("C1000"));
    FontSize = 12;
    SetCell(0, title, tfBold);
    Rule();
    NewLine();
    FontSize = 10;
    SetColumns(QStringLiteral("C500;C500"));
    // The parts fill two columns top to bottom: 5 parts give 3 rows, which are parts 0 and 3, 1
    // and 4, and 2 alone.
    const int count = int(m_parts.size());
    const int rows = (count + 1) / 2;
    auto link = [](const Part &part) {
        // The file name and title are escaped here, so the cells pass them as markup and they are
        // not escaped a second time.
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(attributeText(part.file), Escape(part.title));
    };
    for (int i = 0; i < rows; ++i) {
        SetCell(0, link(m_parts.at(i)), tfHtmlMarkup);
        if (i + rows < count)
            SetCell(1, link(m_parts.at(i + rows)), tfHtmlMarkup);
        NewLine();
    }
    // The index is saved without being listed in itself.
    return SaveToFile(fileName, false, QString(), QString());
}

} // namespace zirmel::reports
