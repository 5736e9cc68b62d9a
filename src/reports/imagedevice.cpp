// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/imagedevice.h"

#include "reports/detail/reportmath.h"
#include "reports/toxadocument.h"

#include <QFile>

namespace zirmel::reports {

ImageDevice::ImageDevice(const QString &filePattern, int paperCode, int dpi)
    : m_pattern(filePattern), m_paperCode(paperCode), m_surface(dpi, dpi)
{
}

ImageDevice::~ImageDevice()
{
    // Ends any painting and, if a document is still being printed, deletes the sheets it has
    // already written, so an unfinished run leaves no partial set of files.
    abort();
}

core::Status ImageDevice::startImage()
{
    // Row 0 is the fallback for a paper code that matches no row; if several rows from 1 up match,
    // the last one wins.
    int row = 0;
    for (int i = 1; i < PaperCount; ++i)
        if (paperRow(i).Code == m_paperCode)
            row = i;
    const TPaper &p = paperRow(row);
    const int width = m_landscape ? p.LongSide : p.ShortSide;
    const int height = m_landscape ? p.ShortSide : p.LongSide;
    const int dpi = m_surface.dpiX();
    // The paper sides are in tenths of a millimetre, 254 to the inch: a side of 2100 at 150 dpi
    // gives 2100 * 150 / 254, about 1240 pixels.
    m_image = QImage(detail::mulDiv(width, dpi, 254), detail::mulDiv(height, dpi, 254), QImage::Format_RGB32);
    // A null image means the pixel buffer could not be allocated.
    if (m_image.isNull())
        return core::Error(core::Error::Failed, QStringLiteral("Das Seitenbild ist zu groß.")).at(m_pattern);
    // Dots per metre is dpi / 0.0254, about 5906 for 150 dpi.
    m_image.setDotsPerMeterX(detail::mulDiv(dpi, 10000, 254));
    m_image.setDotsPerMeterY(detail::mulDiv(dpi, 10000, 254));
    // Format_RGB32 starts with undefined pixels, so the sheet is cleared to white paper first.
    m_image.fill(Qt::white);
    if (!m_surface.begin(&m_image))
        return core::Error(core::Error::Failed, QStringLiteral("Das Seitenbild kann nicht gezeichnet werden.")).at(m_pattern);
    return {};
}

core::Status ImageDevice::saveImage()
{
    // Ends the painter so that all drawing is in the image before it is saved.
    m_surface.end();
    // The sheet number is the count of files already saved plus one, so the first sheet is 1.
    const QString file = m_pattern.arg(m_files.size() + 1);
    if (!m_image.save(file, "PNG"))
        return core::Error(core::Error::Failed, QStringLiteral("Die Datei kann nicht geschrieben werden.")).at(file);
    // Only a saved file is recorded, so a failed sheet takes no number and abort() does not try to
    // remove it.
    m_files.append(file);
    return {};
}

core::Status ImageDevice::beginDocument()
{
    // Drops any run still open, together with its files, and clears the list so that files() holds
    // only this document.
    abort();
    m_files.clear();
    m_printing = true;
    return startImage();
}

core::Status ImageDevice::newPage()
{
    // A newPage() without beginDocument() starts the document and its first sheet.
    if (!m_printing)
        return beginDocument();
    if (core::Status s = saveImage(); !s)
        return s;
    return startImage();
}

core::Status ImageDevice::endDocument()
{
    // Ending when no document is open does nothing and succeeds.
    if (!m_printing)
        return {};
    m_printing = false;
    return saveImage();
}

void ImageDevice::abort()
{
    m_surface.end();
    // Files are removed only while a document is open; after endDocument() the finished set stays
    // on disk.
    if (m_printing)
        for (const QString &f : std::as_const(m_files))
            QFile::remove(f);
    m_printing = false;
    // Frees the pixel buffer of the current sheet.
    m_image = QImage();
}

} // namespace zirmel::reports
