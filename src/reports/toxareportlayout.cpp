// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The drawing half of TOxaReport: cells, texts, wrapping, lines, fonts and images.
#include "reports/toxareport.h"

#include "core/textcodec.h"
#include "reports/detail/reportmath.h"
#include "reports/reportsurface.h"

#include <QImageReader>
#include <QPainter>

namespace zirmel::reports {

using detail::mulDiv;

namespace {

// TextBlock may break a line after these characters, and the break character stays at the end of
// the earlier line.
bool isWrapBreak(QChar c)
{
    return c == u' ' || c == u',' || c == u';' || c == u'-' || c == u'+';
}

} // namespace

// Tenths of a millimetre are turned into device pixels, minus the surface's offset. For example,
// 254 tenths at 300 dpi give 300 pixels minus the offset.
int TOxaReport::toPixelX(int tenthsMM) const
{
    return mulDiv(tenthsMM, m_dpiX, 254) - m_offsetX;
}

int TOxaReport::toPixelY(int tenthsMM) const
{
    return mulDiv(tenthsMM, m_dpiY, 254) - m_offsetY;
}

int TOxaReport::pixelsToMM(int pixels) const
{
    // Uses the horizontal resolution; every caller passes a text width.
    return mulDiv(pixels, 254, m_dpiX);
}

int TOxaReport::pageX(int x) const
{
    // For example, MarginLeft 200, column width 800, gap 100, column 1 and x 500 give 200 + 400 +
    // 900 = 1500.
    const int width = Document.ColumnWidth();
    return Document.MarginLeft + mulDiv(x, width, 1000) + ColumnIndex * (width + Document.ColumnGap);
}

int TOxaReport::pageY(int y) const
{
    // For example, y 25 with line height 50 gives MarginTop + 125.
    return Document.MarginTop + mulDiv(y, Document.LineHeight(), 10);
}

void TOxaReport::applyFont(int flags)
{
    ReportSurface *s = surface();
    if (!s)
        return;
    ReportFont font;
    font.fixedPitch = m_pitch == TPitch::Fixed;
    font.family = font.fixedPitch ? Document.FixFont : Document.VarFont;
    // The size is kept in tenths of a point and cut to whole points, at least 1. For example, 95
    // gives 9 pt.
    font.pointSize = qMax(1, m_fontSize / 10);
    font.bold = flags & tfBold;
    font.italic = flags & tfItalic;
    font.rotated = flags & tfRotated;
    s->setFont(font);
}

void TOxaReport::SetColumns(const QString &definition)
{
    // The print layout and the HTML writer get the same column definition.
    Document.Divisions.SetText(definition);
    if (m_html)
        m_html->SetColumns(definition);
}

void TOxaReport::SetFontPercent(int percent)
{
    // For example, base 100 and 80 percent give 80 tenths. The HTML writer gets 8.
    m_fontSize = mulDiv(Document.BaseFontSize(), percent, 100);
    if (m_html)
        m_html->FontSize = percent / 10;
}

int TOxaReport::FontPercent() const
{
    // This is the inverse of SetFontPercent, so integer rounding may move the value by one.
    return mulDiv(m_fontSize, 100, Document.BaseFontSize());
}

int TOxaReport::TextWidth(const QString &text)
{
    // The result is in per-mille of the page column. HTML asks the writer instead.
    if (m_mode == ReportMode::Html && m_html)
        return m_html->TextWidth(text);
    return mulDiv(TextWidthMM(text), 1000, Document.ColumnWidth());
}

int TOxaReport::TextWidthMM(const QString &text)
{
    ReportSurface *s = surface();
    if (!s)
        return 0;
    // The plain font is measured, so bold or italic flags do not change the width. Without a
    // surface the width is 0.
    applyFont(0);
    return pixelsToMM(s->textWidth(text));
}

QString TOxaReport::textUpToPoint(const QString &text) const
{
    const qsizetype point = text.indexOf(u'.');
    // Decimal alignment puts the first point at x. "12.50" is measured as "12.". Text without a
    // point is measured whole, so it ends at x.
    return point >= 0 ? text.left(point + 1) : text.trimmed();
}

void TOxaReport::TextAt(int x, int y, int flags, const QString &text)
{
    // The cursor moves even when there is no surface.
    CursorY = y;
    CursorX = x;
    ReportSurface *s = surface();
    if (!s)
        return;
    int px = toPixelX(pageX(x));
    const int py = toPixelY(pageY(y));
    applyFont(flags);
    const int w = s->textWidth(text);
    // CursorX ends up at the right end of the text. Left text advances by its width, centred text
    // by half its width, right text by 0 because it ends at x, and decimal text by the part after
    // the point.
    int advance = w;
    if (flags & tfCenter) {
        px -= w / 2;
        advance = w / 2;
    } else if (flags & tfRight) {
        px -= w;
        advance = 0;
    } else if (flags & tfDecimal) {
        const int d = s->textWidth(textUpToPoint(text));
        px -= d;
        advance = w - d;
    }
    // Text is measured and the cursor advanced even with no open page, but it is drawn only on an
    // open page.
    if (m_pageOpen && !text.isEmpty()) {
        s->drawText(px, py, text);
        if (flags & tfUnderline) {
            const int h = s->textHeight(text);
            // The underline sits at the text height, with a pen of a fifteenth of that height and
            // at least 1 pixel.
            s->drawLine(px, py + h, px + w, py + h, qMax(1, h / 15));
        }
    }
    applyFont(0);
    CursorX += mulDiv(pixelsToMM(advance), 1000, Document.ColumnWidth());
}

void TOxaReport::PrintCell(int index, const QString &text, int flags)
{
    // HTML cells go to the writer by index; the divisions are not consulted.
    if (m_mode == ReportMode::Html) {
        if (m_html)
            m_html->SetCell(index, text, flags);
        return;
    }
    // An index outside the divisions records an error, which ends the run; nothing is drawn.
    if (index < 0 || index >= Document.Divisions.count()) {
        fail(core::Error(core::Error::Assertion,
                         QStringLiteral("Spalte %1 gibt es nicht; die Liste hat %2 Spalten (%3).")
                             .arg(index).arg(Document.Divisions.count()).arg(GetColumns())));
        return;
    }
    Document.CurrentDivision = index;
    const TabColumn &div = Document.Divisions.at(index);
    int x = div.Left;
    switch (div.Align) {
    case TColAlign::Right: x += div.Width; break;
    case TColAlign::Center: x += div.Width / 2; break;
    // The decimal point is placed two digit widths before the column's right edge, which leaves
    // room for two decimals.
    case TColAlign::Decimal: x += div.Width - TextWidth(QStringLiteral("00")); break;
    case TColAlign::Left: break;
    }
    TextAt(x, CursorY, flags | int(div.Align), text);
}

void TOxaReport::PrintRow(const QStringList &cells, int flags)
{
    // The row may first break the page. Empty cells are skipped, and the cursor then moves down
    // one line.
    NeedSpace(10);
    for (int i = 0; i < cells.size(); ++i)
        if (!cells.at(i).isEmpty())
            PrintCell(i, cells.at(i), flags);
    LineFeed(10);
}

void TOxaReport::PrintText(const QString &text, int flags)
{
    if (m_mode == ReportMode::Html) {
        if (m_html)
            m_html->AddText(text, flags);
        return;
    }
    ReportSurface *s = surface();
    if (!s)
        return;
    const int columnWidth = Document.ColumnWidth();
    auto fits = [&](const QString &part, int available) {
        // Parts are measured trimmed, so trailing spaces never make a part too wide.
        return mulDiv(pixelsToMM(s->textWidth(part.trimmed())), 1000, columnWidth) <= available;
    };
    QString rest = text;
    while (!rest.isEmpty() && !stopped()) {
        const int available = 1000 - CursorX;
        applyFont(flags);
        qsizetype take = 0;
        if (fits(rest, available)) {
            take = rest.size();
        } else {
            // Otherwise the longest part that ends in a space and still fits is taken.
            for (qsizetype i = rest.size() - 1; i >= 0 && take == 0; --i)
                if (rest.at(i) == u' ' && fits(rest.left(i + 1), available))
                    take = i + 1;
            // At a line start with no space that fits, the part is cut hard after as many
            // characters as fit, at least one, so the loop always advances. Mid-line, take stays
            // 0: the empty part draws nothing and the line feed moves on to a fresh line.
            if (take == 0 && CursorX == 0) {
                take = 1;
                while (take < rest.size() && fits(rest.left(take + 1), available))
                    ++take;
            }
        }
        const QString part = rest.left(take);
        if (CursorX == 0)
            NeedSpace(10);
        TextAt(CursorX, CursorY, flags, part);
        rest = rest.mid(take);
        // The last part gets no line feed, so following text continues on the same line.
        if (!rest.isEmpty())
            LineFeed(10);
    }
}

int TOxaReport::TextBlock(int x, int y, int flags, const QString &text, int step, int width)
{
    if (m_mode == ReportMode::Html)
        return text.isEmpty() ? 0 : 1;
    ReportSurface *s = surface();
    if (!s || text.isEmpty())
        return 0;
    // The width is given in per-mille of the column and compared in tenths of a millimetre.
    const int maxWidth = mulDiv(width, Document.ColumnWidth(), 1000);
    auto fits = [&](const QString &part) {
        applyFont(flags & tfBold);
        return pixelsToMM(s->textWidth(part.trimmed())) <= maxWidth;
    };
    int lines = 0;
    for (const QString &source : core::splitLines(text)) {
        // The appended space lets the last word end in a break character.
        QString rest = source + u' ';
        while (!rest.isEmpty()) {
            qsizetype take = 0;
            for (qsizetype i = rest.size() - 1; i >= 0 && take == 0; --i)
                if (isWrapBreak(rest.at(i)) && fits(rest.left(i + 1)))
                    take = i + 1;
            // When no break character fits, the text is cut hard after as many characters as fit,
            // at least one.
            if (take == 0) {
                take = 1;
                while (take < rest.size() && fits(rest.left(take + 1)))
                    ++take;
            }
            // With step 0 the lines are only counted, as CountTextLines does, and nothing is
            // drawn.
            if (step > 0)
                TextAt(x, y + step * lines, flags, rest.left(take).trimmed());
            ++lines;
            rest = rest.mid(take);
        }
    }
    // TextAt moved the cursor, so it is put back to the block's top row.
    if (step > 0)
        CursorY = y;
    applyFont(0);
    return lines;
}

int TOxaReport::CountTextLines(const QString &text, int width)
{
    return TextBlock(0, CursorY, 0, text, 0, width);
}

void TOxaReport::PrintLines(int x, int y, int flags, const QStringList &lines)
{
    // Lines are spaced by the font. For example, 80% gives 8 line units per line.
    const int step = FontPercent() / 10;
    for (int i = 0; i < lines.size(); ++i)
        TextAt(x, y + i * step, flags, ExpandPlaceholders(lines.at(i)));
}

void TOxaReport::LineFeed(int n)
{
    // The feed scales with the font. For example, n 10 at 80% moves 8 line units.
    CursorY += n * FontPercent() / 100;
    CursorX = 0;
    // Half-line steps only space printed lines; an HTML line break is a whole line.
    if (m_html && m_mode == ReportMode::Html && n >= 10)
        m_html->NewLine();
}

void TOxaReport::HorzLine(int width)
{
    if (m_mode == ReportMode::Html) {
        if (m_html)
            m_html->Rule();
        return;
    }
    // A rule takes one unit before it and one after. A double rule adds 2 units between its two
    // lines, 4 in all.
    CursorY += 1;
    if (width == -1) {
        Line(0, CursorY, 3, 1000, CursorY);
        CursorY += 2;
        width = 3;
    }
    Line(0, CursorY, width, 1000, CursorY);
    CursorY += 1;
}

void TOxaReport::Line(int x1, int y1, int width, int x2, int y2)
{
    ReportSurface *s = surface();
    if (m_mode == ReportMode::Html || !s || !m_pageOpen)
        return;
    // For example, width 3 with line height 50 gives a 3-tenths-of-a-millimetre pen. It is then
    // converted to pixels, at least 1.
    const int penMM = width < 0 ? -width : mulDiv(width, Document.LineHeight(), 50);
    const int pen = qMax(1, mulDiv(penMM, m_dpiX, 254));
    s->drawLine(toPixelX(pageX(x1)), toPixelY(pageY(y1)), toPixelX(pageX(x2)), toPixelY(pageY(y2)), pen);
}

void TOxaReport::LineMM(int x1, int y1, int x2, int y2, int penWidth)
{
    ReportSurface *s = surface();
    if (!s || !m_pageOpen)
        return;
    s->drawLine(toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2), qMax(1, mulDiv(penWidth, m_dpiX, 254)));
}

// Absolute text does not move the cursor.
void TOxaReport::TextMM(int x, int y, int flags, const QString &text)
{
    ReportSurface *s = surface();
    if (!s || !m_pageOpen)
        return;
    applyFont(flags);
    const int w = s->textWidth(text);
    int px = toPixelX(x);
    if (flags & tfCenter)
        px -= w / 2;
    else if (flags & tfRight)
        px -= w;
    else if (flags & tfDecimal)
        px -= s->textWidth(textUpToPoint(text));
    const int py = toPixelY(y);
    s->drawText(px, py, text);
    if (flags & tfUnderline) {
        const int h = s->textHeight(text);
        s->drawLine(px, py + h, px + w, py + h, qMax(1, h / 15));
    }
    applyFont(0);
}

void TOxaReport::drawImageMM(int x, int y, int align, int scale, const QImage &image, const QString &source)
{
    ReportSurface *s = surface();
    if (!s || !m_pageOpen || image.isNull())
        return;
    // Scale 100 means 100 image pixels to the inch. For example, a 200-pixel-wide image at scale
    // 100 on 300 dpi becomes 200*100*300/10000 = 600 pixels, which is 2 inches.
    const int width = int(std::int64_t(image.width()) * scale * m_dpiX / 10000);
    const int height = int(std::int64_t(image.height()) * scale * m_dpiY / 10000);
    int px = toPixelX(x);
    if (align == 1)
        px -= width;
    else if (align == 2)
        px -= width / 2;
    s->drawImage(QRect(px, toPixelY(y), width, height), image, source);
}

void TOxaReport::GraphicMM(int x, int y, int align, int scale, const QImage &image)
{
    drawImageMM(x, y, align, scale, image, QString());
}

void TOxaReport::GraphicMM(int x, int y, int align, int scale, const QString &fileName)
{
    // Images are cached by file name for the run. A file that fails to load is cached as a null
    // image, so it is not read again, and drawImageMM skips it.
    auto cached = m_images.constFind(fileName);
    if (cached == m_images.constEnd()) {
        QImage image;
        QImageReader reader(fileName);
        // A GIF loses its transparency: the sheet is white where it was clear.
        if (reader.read(&image) && fileName.right(3).compare(u"GIF", Qt::CaseInsensitive) == 0
            && image.hasAlphaChannel()) {
            QImage opaque(image.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            QPainter p(&opaque);
            p.drawImage(0, 0, image);
            p.end();
            image = opaque;
        }
        cached = m_images.insert(fileName, image);
    }
    drawImageMM(x, y, align, scale, *cached, fileName);
}

void TOxaReport::drawDocumentImages()
{
    for (const QString &line : std::as_const(Document.Images)) {
        // Each line holds x;y;scale;align;file, with x and y in millimetres. The file name may
        // itself contain semicolons, so fields from the fifth on are joined back.
        const QStringList items = line.split(u';');
        if (items.size() < 5)
            continue;
        const QString file = items.mid(4).join(u';').trimmed();
        if (file.isEmpty())
            continue;
        auto number = [&](int i, int fallback) {
            bool ok = false;
            const int value = items.at(i).trimmed().toInt(&ok);
            return ok ? value : fallback;
        };
        // Missing or bad numbers default to 5 mm, 5 mm, scale 100 and left alignment. For example,
        // "20;30;50;1;logo.png" draws at 200, 300 tenths of a millimetre, at half scale and
        // right-aligned.
        GraphicMM(number(0, 5) * 10, number(1, 5) * 10, number(3, 0), number(2, 100), file);
    }
}

} // namespace zirmel::reports
