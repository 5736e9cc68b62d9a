// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace zirmel::reports {

// The font of a drawing operation as the report engine chooses it.
struct ReportFont
{
    QString family;         // as the document names it ("Arial", "Courier New")
    int pointSize = 10;     // whole points
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    bool rotated = false;   // turned by 90 degrees counter-clockwise

    friend bool operator==(const ReportFont &, const ReportFont &) = default;
};

// The installed family that stands for a family name of the Windows world: "Arial" is drawn with
// Liberation Sans, "Courier New" with Liberation Mono, "Times New Roman" with Liberation Serif.
QString mappedFontFamily(const QString &family);

// Where a report draws: a printer or PDF page, a preview page, a PNG page, or a recording of
// fixed metrics for layout tests. Coordinates are device pixels measured from the printable
// origin; physicalOffset tells how far that origin lies from the paper edge.
class ReportSurface
{
public:
    virtual ~ReportSurface() = default;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int offsetX() const { return 0; }
    virtual int offsetY() const { return 0; }

    virtual void setFont(const ReportFont &font) = 0;
    const ReportFont &font() const { return m_font; }
    // Pixels of the text in the current font (unrotated).
    virtual int textWidth(const QString &text) = 0;
    virtual int textHeight(const QString &text) = 0;

    // The text with its top-left corner at (x, y); a rotated font runs upwards from there.
    virtual void drawText(int x, int y, const QString &text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, int penWidth) = 0;
    // The outline of a rectangle, pen width 1.
    virtual void drawRect(int x1, int y1, int x2, int y2) = 0;
    // The image stretched into the rectangle; source names the file for recordings.
    virtual void drawImage(const QRect &target, const QImage &image, const QString &source) = 0;

protected:
    ReportFont m_font;
};

} // namespace zirmel::reports
