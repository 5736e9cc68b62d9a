// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/recordingsurface.h"
#include "reports/reportdevice.h"

#include <QStringList>

namespace zirmel::reports {

// A printer for tests: draws on a RecordingSurface and keeps what the report asked of it
// ("begin", "page", "end", "abort") in order.
class RecordingDevice : public ReportDevice
{
public:
    // By default the surface has 254 dpi and no offset. paperCode and canCopy are returned exactly
    // as given, so a test can pose as different printers.
    explicit RecordingDevice(int paperCode = 9, bool canCopy = false, int dpi = 254, int offsetX = 0, int offsetY = 0)
        : m_paperCode(paperCode), m_canCopy(canCopy), m_surface(dpi, offsetX, offsetY)
    {
    }

    QString name() const override { return QStringLiteral("Recorder"); }
    int paperCode() const override { return m_paperCode; }
    bool canCopy() const override { return m_canCopy; }
    // These setters only store their values for copies(), landscape() and jobTitle() to read back;
    // nothing is drawn differently.
    void setCopies(int copies) override { m_copies = copies; }
    void setLandscape(bool landscape) override { m_landscape = landscape; }
    void setJobTitle(const QString &title) override { m_title = title; }

    core::Status beginDocument() override;
    core::Status newPage() override;
    core::Status endDocument() override;
    void abort() override;
    bool printing() const override { return m_printing; }
    ReportSurface &surface() override { return m_surface; }

    // This gives tests the concrete surface, with its ops, texts and describe.
    RecordingSurface &recording() { return m_surface; }
    const QStringList &calls() const { return m_calls; }
    // This is the surface's page number: 0 before any beginDocument, 1 after it, and one more for
    // each newPage.
    int sheets() const { return m_surface.page(); }
    int copies() const { return m_copies; }
    bool landscape() const { return m_landscape; }
    const QString &jobTitle() const { return m_title; }

private:
    int m_paperCode;
    bool m_canCopy;
    int m_copies = 1;
    bool m_landscape = false;
    // beginDocument sets this, and endDocument or abort clears it.
    bool m_printing = false;
    QString m_title;
    RecordingSurface m_surface;
    // The calls log is never cleared, so it covers every document printed on this device.
    QStringList m_calls;
};

} // namespace zirmel::reports
