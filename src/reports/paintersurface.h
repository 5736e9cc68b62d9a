// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportsurface.h"

#include <QFont>
#include <QPainter>

class QPaintDevice;

namespace zirmel::reports {

// A surface over QPainter: PDF and printer pages, preview pages (QPicture) and PNG pages.
// Fonts are sized in device pixels from the surface's resolution, so that measuring before a
// page is open gives the same widths as drawing on it.
class PainterSurface : public ReportSurface
{
public:
    PainterSurface(int dpiX, int dpiY);
    ~PainterSurface() override;

    // Starts drawing on a page device; false when the device cannot be painted on.
    bool begin(QPaintDevice *device);
    void end();
    bool isActive() const { return m_painter.isActive(); }
    QPainter &painter() { return m_painter; }

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    void setFont(const ReportFont &font) override;
    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void drawText(int x, int y, const QString &text) override;
    void drawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    void drawRect(int x1, int y1, int x2, int y2) override;
    void drawImage(const QRect &target, const QImage &image, const QString &source) override;

    // The family the font system actually chose for the current font (for checks that a real
    // font is installed).
    QString resolvedFamily() const;

private:
    void applyPen(int penWidth);

    int m_dpiX;
    int m_dpiY;
    QFont m_qfont;
    QPainter m_painter;
};

} // namespace zirmel::reports
