// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/recordingsurface.h"

namespace zirmel::reports {

RecordingSurface::RecordingSurface(int dpi, int offsetX, int offsetY)
    : m_dpi(dpi), m_offsetX(offsetX), m_offsetY(offsetY)
{
    // This sets a known font before any setFont, so widths and heights already have a size.
    m_font = ReportFont{QStringLiteral("Arial"), 10};
}

int RecordingSurface::textWidth(const QString &text)
{
    // The width ignores the font family and the characters themselves. For example, "Seite 1" has
    // 7 characters, so at 10 pt it is 7 * 10 * 2 = 140.
    return int(text.size()) * m_font.pointSize * 2;
}

int RecordingSurface::textHeight(const QString &text)
{
    (void)text;
    // The height is the same for any text, even an empty one: 40 at 10 pt.
    return m_font.pointSize * 4;
}

void RecordingSurface::drawText(int x, int y, const QString &text)
{
    // Each operation stores the current page and its own copy of the current font, so a later
    // setFont does not change what was recorded.
    RecordedOp op;
    op.kind = RecordedOp::Text;
    op.page = m_page;
    op.x = x;
    op.y = y;
    op.text = text;
    op.font = m_font;
    m_ops.append(op);
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2, int penWidth)
{
    RecordedOp op;
    op.kind = RecordedOp::Line;
    op.page = m_page;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.pen = penWidth;
    m_ops.append(op);
}

void RecordingSurface::drawRect(int x1, int y1, int x2, int y2)
{
    RecordedOp op;
    op.kind = RecordedOp::Rect;
    op.page = m_page;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    // drawRect takes no pen width, so rectangles are recorded with pen 1.
    op.pen = 1;
    m_ops.append(op);
}

void RecordingSurface::drawImage(const QRect &target, const QImage &image, const QString &source)
{
    (void)image;
    // Image pixels are not kept. Only the corners and the source text are recorded, and x2/y2 are
    // left+width and top+height, one past QRect::right() and bottom(). A 10 x 5 target at 0,0
    // records 0,0 10,5.
    RecordedOp op;
    op.kind = RecordedOp::Image;
    op.page = m_page;
    op.x = target.left();
    op.y = target.top();
    op.x2 = target.left() + target.width();
    op.y2 = target.top() + target.height();
    op.text = source;
    m_ops.append(op);
}

QStringList RecordingSurface::texts(int page) const
{
    QStringList out;
    for (const RecordedOp &op : m_ops)
        if (op.kind == RecordedOp::Text && (page == 0 || op.page == page))
            out.append(op.text);
    return out;
}

const RecordedOp *RecordingSurface::findText(const QString &text, int page) const
{
    // The pointer points into m_ops, so clear() or further drawing that grows the list can leave
    // it dangling.
    for (const RecordedOp &op : m_ops)
        if (op.kind == RecordedOp::Text && op.text == text && (page == 0 || op.page == page))
            return &op;
    return nullptr;
}

QStringList RecordingSurface::describe() const
{
    QStringList out;
    for (const RecordedOp &op : m_ops) {
        // The bold, italic and rotated flags appear as " b", " i" and " r" only when set. Lines
        // show their pen width; rectangles do not.
        const QString where = QString::number(op.page) + u' ';
        switch (op.kind) {
        case RecordedOp::Text:
            out.append(where + QStringLiteral("text %1,%2 \"%3\" %4 %5%6%7%8")
                                   .arg(op.x).arg(op.y).arg(op.text, op.font.family)
                                   .arg(op.font.pointSize)
                                   .arg(op.font.bold ? QStringLiteral(" b") : QString(),
                                        op.font.italic ? QStringLiteral(" i") : QString(),
                                        op.font.rotated ? QStringLiteral(" r") : QString()));
            break;
        case RecordedOp::Line:
            out.append(where + QStringLiteral("line %1,%2 %3,%4 pen %5").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2).arg(op.pen));
            break;
        case RecordedOp::Rect:
            out.append(where + QStringLiteral("rect %1,%2 %3,%4").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2));
            break;
        case RecordedOp::Image:
            out.append(where + QStringLiteral("image %1,%2 %3,%4 %5").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2).arg(op.text));
            break;
        }
    }
    return out;
}

} // namespace zirmel::reports
