// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/recordingdevice.h"

namespace zirmel::reports {

// Earlier operations are dropped and the surface is put on sheet 1, so sheets() counts from this
// document.
core::Status RecordingDevice::beginDocument()
{
    m_calls.append(QStringLiteral("begin"));
    m_printing = true;
    m_surface.clear();
    m_surface.setPage(1);
    return {};
}

core::Status RecordingDevice::newPage()
{
    m_calls.append(QStringLiteral("page"));
    // Operations drawn after this carry the new sheet number.
    m_surface.setPage(m_surface.page() + 1);
    return {};
}

core::Status RecordingDevice::endDocument()
{
    // End and abort only log and clear printing. The recorded operations stay for checks.
    m_calls.append(QStringLiteral("end"));
    m_printing = false;
    return {};
}

void RecordingDevice::abort()
{
    m_calls.append(QStringLiteral("abort"));
    m_printing = false;
}

} // namespace zirmel::reports
