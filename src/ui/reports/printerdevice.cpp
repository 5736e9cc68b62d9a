// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/printerdevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace zirmel::ui {

// Finds the named printer and falls back to the system default. Either way it sets up a painter
// surface at the printer's resolution.
PrinterDevice::PrinterDevice(const QString &printerName, const QString &pdfOutputFile)
{
    // An empty or unknown printer name gives a null info, so the default printer is used instead.
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    // With a PDF file, or when not even a default printer exists, the QPrinter is not bound to any
    // installed device. Otherwise it uses the printer found above. Both use high resolution.
    m_printer = info.isNull() || !pdfOutputFile.isEmpty()
        ? std::make_unique<QPrinter>(QPrinter::HighResolution)
        : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!pdfOutputFile.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdfOutputFile);
        // PDF output is set to A4, whatever the paper of the default printer.
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
    // Full-page mode puts the origin at the paper edge, which is why the physical offsets are 0.
    m_printer->setFullPage(true);
    // The surface uses the printer's dots per inch for both axes.
    m_surface = std::make_unique<reports::PainterSurface>(m_printer->resolution(), m_printer->resolution());
}

PrinterDevice::~PrinterDevice()
{
    // A device destroyed in the middle of a document cancels the job instead of leaving it open.
    if (printing())
        abort();
}

QStringList PrinterDevice::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString standard = QPrinterInfo::defaultPrinterName();
    // The default moves to the front only when it is in the list. An empty or missing default
    // leaves the order unchanged.
    if (names.removeAll(standard) > 0)
        names.prepend(standard);
    return names;
}

QString PrinterDevice::name() const
{
    // A printer without a name, as in the PDF case, is reported as "PDF".
    return m_printer->printerName().isEmpty() ? QStringLiteral("PDF") : m_printer->printerName();
}

int PrinterDevice::paperCode() const
{
    const int code = m_printer->pageLayout().pageSize().windowsId();
    // A page size with no positive paper code is reported as -1.
    return code > 0 ? code : -1;
}

bool PrinterDevice::canCopy() const
{
    return m_printer->supportsMultipleCopies();
}

void PrinterDevice::setCopies(int copies)
{
    // Copy counts below 1 are raised to 1.
    m_printer->setCopyCount(qMax(1, copies));
}

void PrinterDevice::setLandscape(bool landscape)
{
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterDevice::setJobTitle(const QString &title)
{
    m_printer->setDocName(title);
}

core::Status PrinterDevice::beginDocument()
{
    if (!m_surface->begin(m_printer.get()))
        return core::Error(core::Error::Failed, QStringLiteral("Der Drucker kann nicht beginnen.")).at(name());
    return {};
}

core::Status PrinterDevice::newPage()
{
    // A page requested before the document has begun starts the document instead. Callers can
    // therefore call newPage before every page, the first one included.
    if (!printing())
        return beginDocument();
    if (!m_printer->newPage())
        return core::Error(core::Error::Failed, QStringLiteral("Der Drucker kann keine neue Seite beginnen.")).at(name());
    return {};
}

core::Status PrinterDevice::endDocument()
{
    // Ending when nothing was begun succeeds without doing anything.
    if (!printing())
        return {};
    m_surface->end();
    // The state is checked after the surface has ended, so a failure while finishing the job is
    // reported too.
    if (m_printer->printerState() == QPrinter::Error)
        return core::Error(core::Error::Failed, QStringLiteral("Der Druck ist fehlgeschlagen.")).at(name());
    return {};
}

void PrinterDevice::abort()
{
    m_printer->abort();
    m_surface->end();
}

} // namespace zirmel::ui
