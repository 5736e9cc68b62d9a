// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/paintersurface.h"
#include "reports/reportdevice.h"

#include <QImage>
#include <QStringList>

namespace zirmel::reports {

// A printer that writes every sheet as a PNG image: "%1" in the file pattern becomes the sheet
// number, from 1 ("demo-%1.png"). Each image is saved when its sheet is done.
class ImageDevice : public ReportDevice
{
public:
    explicit ImageDevice(const QString &filePattern, int paperCode = 9, int dpi = 150);
    ~ImageDevice() override;

    QString name() const override { return QStringLiteral("PNG"); }
    int paperCode() const override { return m_paperCode; }
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    core::Status beginDocument() override;
    core::Status newPage() override;
    core::Status endDocument() override;
    void abort() override;
    bool printing() const override { return m_printing; }
    ReportSurface &surface() override { return m_surface; }

    // The files written by the last document.
    const QStringList &files() const { return m_files; }

private:
    core::Status startImage();
    core::Status saveImage();

    QString m_pattern;
    int m_paperCode;
    bool m_landscape = false;
    bool m_printing = false;
    PainterSurface m_surface;
    QImage m_image;
    QStringList m_files;
};

} // namespace zirmel::reports
