// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/paintersurface.h"
#include "reports/reportdevice.h"

#include <QStringList>

#include <memory>

class QPrinter;

namespace zirmel::ui {

// A printer of the system (Qt PrintSupport). Coordinates start at the paper edge, so the
// physical offsets are 0.
class PrinterDevice : public reports::ReportDevice
{
public:
    // The printer of that name; the default printer when the name is empty or unknown. With an
    // output file the pages go into that PDF file instead (for checks without a printer).
    explicit PrinterDevice(const QString &printerName, const QString &pdfOutputFile = QString());
    ~PrinterDevice() override;

    // The names of the installed printers, the default printer first.
    static QStringList printerNames();

    QString name() const override;
    int paperCode() const override;
    bool canCopy() const override;
    void setCopies(int copies) override;
    void setLandscape(bool landscape) override;
    void setJobTitle(const QString &title) override;
    core::Status beginDocument() override;
    core::Status newPage() override;
    core::Status endDocument() override;
    void abort() override;
    bool printing() const override { return m_surface->isActive(); }
    reports::ReportSurface &surface() override { return *m_surface; }

    QPrinter &printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<reports::PainterSurface> m_surface;
};

} // namespace zirmel::ui
