// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportsurface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::reports {

// One drawing operation as a RecordingSurface keeps it.
struct RecordedOp
{
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    int page = 0;           // 1-based sheet of the recording
    int x = 0, y = 0;       // text and image: top-left; line and rectangle: first point
    int x2 = 0, y2 = 0;     // line and rectangle: second point; image: bottom-right
    int pen = 0;            // line pen width
    QString text;           // text, or the image's source
    ReportFont font;        // of a text
};

// A surface of fixed metrics for exact layout tests. By default 254 pixels per inch, so one
// pixel is 1/10 mm; every character of every font is 2 x point size wide, a line 4 x point size
// high. It draws nothing and keeps every operation.
class RecordingSurface : public ReportSurface
{
public:
    explicit RecordingSurface(int dpi = 254, int offsetX = 0, int offsetY = 0);

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    int offsetX() const override { return m_offsetX; }
    int offsetY() const override { return m_offsetY; }

    void setFont(const ReportFont &font) override { m_font = font; }
    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void drawText(int x, int y, const QString &text) override;
    void drawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    void drawRect(int x1, int y1, int x2, int y2) override;
    void drawImage(const QRect &target, const QImage &image, const QString &source) override;

    // The sheet that following operations belong to.
    void setPage(int page) { m_page = page; }
    int page() const { return m_page; }

    const QList<RecordedOp> &ops() const { return m_ops; }
    void clear() { m_ops.clear(); }
    // The texts drawn on a page (0: all pages), in drawing order.
    QStringList texts(int page = 0) const;
    // The first text operation whose text is text, or nullptr.
    const RecordedOp *findText(const QString &text, int page = 0) const;
    // One line per operation, e.g. "1 text 150,100 \"Seite 1\" Arial 11 b" (for failure output).
    QStringList describe() const;

private:
    int m_dpi;
    int m_offsetX;
    int m_offsetY;
    int m_page = 0;
    QList<RecordedOp> m_ops;
};

} // namespace zirmel::reports
