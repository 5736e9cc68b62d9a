// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "reports/pdfdevice.h"
#include "reports/toxareport.h"

#include <QStringList>

namespace zirmel::reports {

class ReportClient;
class ReportDevice;

// Runs a list without any window: straight to a printer device, a PDF file, PNG pages, preview
// pages or HTML. Used by the command line and by tests. The client is set up once, when the
// runner is made; each run takes the paper of its device.
class ReportRunner
{
public:
    // paperCode is the paper of PDF, PNG, preview and HTML runs (9 = A4).
    explicit ReportRunner(ReportClient &client, int paperCode = 9);

    TOxaReport &report() { return m_report; }
    void setProgress(core::Progress &progress) { m_report.setStatus(&progress); }

    // A print job on the device (a test page with testPage).
    core::Status toDevice(ReportDevice &device, bool testPage = false);
    core::Status toPdf(const QString &fileName, int dpi = 600);
    // "%1" in the pattern becomes the sheet number; returns the files written.
    core::Result<QStringList> toPng(const QString &filePattern, int dpi = 150);
    // The sheets as QPicture pages in report().Pages.
    core::Status toPreview();
    // One file, or with multiFile the parts and index the list saves into the folder target.
    core::Status toHtml(const QString &target, bool multiFile = false);

private:
    ReportClient &m_client;
    PdfDevice m_paper;      // stands for "the current printer" when no device is involved
    TOxaReport m_report;
};

} // namespace zirmel::reports
