// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/paintersurface.h"

#include "reports/detail/reportmath.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QFontMetricsF>
#include <QPen>

#include <cmath>

namespace zirmel::reports {

namespace {

// A stored font that this machine lacks is drawn with the default font of its pitch ("Arial" or
// "Courier New"), never with whatever the font system would pick, which may have no glyphs.
QString installedFamily(const QString &family, bool fixedPitch)
{
    // The cache is a function-local static shared by every surface for the life of the process, so
    // each mapped family asks the font database only once; the answer is cached under the mapped
    // name, not the stored one.
    static QHash<QString, bool> known;
    const QString mapped = mappedFontFamily(family);
    auto it = known.constFind(mapped);
    if (it == known.constEnd())
        it = known.insert(mapped, QFontDatabase::hasFamily(mapped));
    if (*it)
        return mapped;
    // The fallback name also goes through mappedFontFamily, so it is mapped the same way a stored
    // family is.
    return mappedFontFamily(fixedPitch ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
}

} // namespace

// Resolutions below 10 are raised to 10 so that the pixel size computed in setFont cannot collapse
// to zero; the default font is set at once so text can be measured before any page is open.
PainterSurface::PainterSurface(int dpiX, int dpiY)
    : m_dpiX(qMax(10, dpiX)), m_dpiY(qMax(10, dpiY))
{
    setFont(ReportFont{QStringLiteral("Arial"), 10});
}

PainterSurface::~PainterSurface()
{
    end();
}

bool PainterSurface::begin(QPaintDevice *device)
{
    // Ending an earlier page first lets one surface move from device to device; font and a 1-pixel
    // pen are reapplied because a freshly begun QPainter starts with the device defaults.
    end();
    if (!device || !m_painter.begin(device))
        return false;
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setFont(m_qfont);
    applyPen(1);
    return true;
}

void PainterSurface::end()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PainterSurface::setFont(const ReportFont &font)
{
    m_font = font;
    QFont f(installedFamily(font.family, font.fixedPitch));
    f.setStyleHint(font.fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    f.setFixedPitch(font.fixedPitch);
    // Points become pixels at the vertical resolution: 10 pt at 600 dpi is 10 × 600 / 72, about 83
    // pixels; both the point size and the result are held at 1 or more.
    f.setPixelSize(qMax(1, detail::mulDiv(qMax(1, font.pointSize), m_dpiY, 72)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // The same advances whether measured here or drawn at another scale later.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    m_qfont = f;
    // With a page open the new font takes effect immediately; otherwise begin applies m_qfont when
    // the next page starts.
    if (m_painter.isActive())
        m_painter.setFont(m_qfont);
}

int PainterSurface::textWidth(const QString &text)
{
    return int(std::lround(QFontMetricsF(m_qfont).horizontalAdvance(text)));
}

int PainterSurface::textHeight(const QString &text)
{
    (void)text;
    // The height is one line of the current font and never depends on the text.
    return int(std::lround(QFontMetricsF(m_qfont).height()));
}

void PainterSurface::drawText(int x, int y, const QString &text)
{
    if (!m_painter.isActive())
        return;
    // Callers pass y as the top of the text, and adding the ascent turns it into the baseline
    // QPainter draws on; a rotated text is turned 90° counter-clockwise about (x, y) so it runs
    // upward from that point, and save/restore keep the rotation out of later drawing.
    const qreal ascent = QFontMetricsF(m_qfont).ascent();
    // A plain black pen replaces whatever width drawLine left behind.
    m_painter.setPen(QPen(Qt::black));
    if (m_font.rotated) {
        m_painter.save();
        m_painter.translate(x, y);
        m_painter.rotate(-90);
        m_painter.drawText(QPointF(0, ascent), text);
        m_painter.restore();
    } else {
        m_painter.drawText(QPointF(x, y + ascent), text);
    }
}

void PainterSurface::applyPen(int penWidth)
{
    QPen pen(Qt::black);
    pen.setWidth(qMax(1, penWidth));
    // Flat caps keep a line's ends at its endpoints instead of extending them by half the pen
    // width.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2, int penWidth)
{
    if (!m_painter.isActive())
        return;
    applyPen(penWidth);
    m_painter.drawLine(x1, y1, x2, y2);
}

void PainterSurface::drawRect(int x1, int y1, int x2, int y2)
{
    if (!m_painter.isActive())
        return;
    applyPen(1);
    // Without a brush only the outline is drawn; the rectangle spans both given corner points.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void PainterSurface::drawImage(const QRect &target, const QImage &image, const QString &source)
{
    (void)source;
    if (!m_painter.isActive())
        return;
    m_painter.drawImage(target, image);
}

QString PainterSurface::resolvedFamily() const
{
    // QFontInfo reports the family the font system matched, which may differ from the requested
    // one when the requested family is not installed.
    return QFontInfo(m_qfont).family();
}

} // namespace zirmel::reports
