// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/paintersurface.h"
#include "reports/reportdevice.h"

#include <QSaveFile>

#include <memory>

class QPdfWriter;

namespace zirmel::reports {

// The built-in "PDF" printer: writes the pages into a PDF file. The file appears complete when
// the document ends; an aborted or failed document leaves an existing file as it was.
class PdfDevice : public ReportDevice
{
public:
    // paperCode picks the paper from the paper table (9 = A4); dpi is the drawing resolution.
    explicit PdfDevice(const QString &fileName, int paperCode = 9, int dpi = 600);
    ~PdfDevice() override;

    QString name() const override { return QStringLiteral("PDF"); }
    int paperCode() const override { return m_paperCode; }
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    void setJobTitle(const QString &title) override { m_title = title; }
    core::Status beginDocument() override;
    core::Status newPage() override;
    core::Status endDocument() override;
    void abort() override;
    bool printing() const override { return m_writer != nullptr; }
    ReportSurface &surface() override { return m_surface; }

    int pageCount() const { return m_pages; }

private:
    QString m_fileName;
    int m_paperCode;
    bool m_landscape = false;
    QString m_title;
    int m_pages = 0;
    PainterSurface m_surface;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace zirmel::reports
