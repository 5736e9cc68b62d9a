// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/reportrunner.h"

#include "core/language.h"
#include "core/textids.h"
#include "reports/imagedevice.h"
#include "reports/reportclient.h"

#include <QDir>

namespace zirmel::reports {

// The client is attached and the paper is detected from m_paper before setupReport runs, so the
// setup already sees the paper of paperCode. m_paper is a PDF device without a file name and
// stands for the printer whenever no device is given.
ReportRunner::ReportRunner(ReportClient &client, int paperCode)
    : m_client(client), m_paper(QString(), paperCode)
{
    m_client.attach(m_report);
    m_report.Document.SetPrinter(&m_paper);
    m_report.Document.DetectPaper();
    m_client.setupReport(m_report);
}

// The device is the document's printer only for the length of the job. Afterwards m_paper is set
// again, so the later PDF, preview and HTML runs go back to the runner's paper, and TestPage is
// cleared so it does not carry over into the next run.
core::Status ReportRunner::toDevice(ReportDevice &device, bool testPage)
{
    TOxaDocument &document = m_report.Document;
    document.SetPrinter(&device);
    document.DetectPaper();
    m_report.TestPage = testPage;
    core::Status status = m_report.PrintJob(device, m_client.caption());
    m_report.TestPage = false;
    document.SetPrinter(&m_paper);
    return status;
}

core::Status ReportRunner::toPdf(const QString &fileName, int dpi)
{
    // The PDF takes the paper code given to the constructor, not the code of any device used
    // before.
    PdfDevice device(fileName, m_paper.paperCode(), dpi);
    return toDevice(device);
}

core::Result<QStringList> ReportRunner::toPng(const QString &filePattern, int dpi)
{
    ImageDevice device(filePattern, m_paper.paperCode(), dpi);
    // On failure only the error is returned; the names of any pages written before it are not.
    if (core::Status status = toDevice(device); !status)
        return status.error();
    return device.files();
}

core::Status ReportRunner::toPreview()
{
    // The paper is detected again from m_paper, which toDevice puts back after each device run.
    m_report.Document.DetectPaper();
    return m_report.PreviewJob();
}

core::Status ReportRunner::toHtml(const QString &target, bool multiFile)
{
    m_report.Document.DetectPaper();
    m_report.HtmlMultiFile = multiFile;
    m_report.HtmlTarget = target;
    // mkpath also succeeds when the folder already exists.
    if (multiFile) {
        // The folder is made with its parents, as the print dialog does after choosing it.
        if (!QDir().mkpath(target))
            return core::Error(core::Error::Failed, core::GetText(core::text::OutputFolderCannotBeCreated)).at(target);
    }
    return m_report.HtmlJob();
}

} // namespace zirmel::reports
