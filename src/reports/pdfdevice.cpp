// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/pdfdevice.h"

#include "core/environment.h"
#include "reports/toxadocument.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace zirmel::reports {

namespace {

// The paper of a paper code, the paper table's row 0 (A4 sides) for an unknown one.
QPageSize pageSizeFor(int paperCode)
{
    // Rows are searched from 1 and the last match wins, so row 0 is only the fallback for a code
    // found nowhere else.
    int row = 0;
    for (int i = 1; i < PaperCount; ++i)
        if (paperRow(i).Code == paperCode)
            row = i;
    const TPaper &p = paperRow(row);
    // The sides are stored in tenths of a millimetre, so a short side of 2100 becomes 210 mm;
    // ExactMatch keeps that size instead of snapping to a nearby standard size.
    return QPageSize(QSizeF(p.ShortSide / 10.0, p.LongSide / 10.0), QPageSize::Millimeter,
                     QString::fromLatin1(p.Name), QPageSize::ExactMatch);
}

} // namespace

PdfDevice::PdfDevice(const QString &fileName, int paperCode, int dpi)
    : m_fileName(fileName), m_paperCode(paperCode), m_surface(dpi, dpi)
{
}

PdfDevice::~PdfDevice()
{
    abort();
}

core::Status PdfDevice::beginDocument()
{
    // Any unfinished document is discarded first, so a repeated begin never leaves two writers on
    // one file.
    abort();
    // QSaveFile writes to a temporary file and replaces the target only on commit, which is what
    // leaves an existing file untouched on failure.
    m_file = std::make_unique<QSaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString why = m_file->errorString();
        m_file.reset();
        return core::Error(core::Error::Failed, why).at(m_fileName);
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    // The writer's resolution equals the surface's, so surface coordinates are the writer's device
    // pixels; zero margins put the origin at the paper edge.
    m_writer->setResolution(m_surface.dpiX());
    m_writer->setCreator(core::productAndVersion());
    m_writer->setTitle(m_title);
    m_writer->setPageLayout(QPageLayout(pageSizeFor(m_paperCode),
                                        m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0)));
    if (!m_surface.begin(m_writer.get())) {
        abort();
        return core::Error(core::Error::Failed, QStringLiteral("PDF kann nicht geschrieben werden")).at(m_fileName);
    }
    // The first page is open as soon as the document begins.
    m_pages = 1;
    return {};
}

core::Status PdfDevice::newPage()
{
    // Asking for a new page before any document starts the document, and that counts as page 1.
    if (!m_writer)
        return beginDocument();
    m_writer->newPage();
    ++m_pages;
    return {};
}

core::Status PdfDevice::endDocument()
{
    if (!m_writer)
        return {};
    // The painter must end before the writer is destroyed, and the writer before commit, so that
    // all PDF output reaches the temporary file before it replaces the target.
    m_surface.end();
    m_writer.reset();
    const bool ok = m_file->commit();
    // The error text is taken before the file object is released.
    const QString why = m_file->errorString();
    m_file.reset();
    if (!ok)
        return core::Error(core::Error::Failed, why).at(m_fileName);
    return {};
}

void PdfDevice::abort()
{
    m_surface.end();
    m_writer.reset();
    if (m_file) {
        // After cancelWriting the commit discards the temporary file and returns false, leaving
        // the target as it was; the commit also closes the file.
        m_file->cancelWriting();
        m_file->commit();
        m_file.reset();
    }
}

} // namespace zirmel::reports
