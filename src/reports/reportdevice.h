// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QString>

namespace zirmel::reports {

class ReportSurface;

// The printer of a print run: a real printer, the built-in PDF target, PNG pages or a recorder
// for tests. The report begins the document with its first sheet and asks for a new page for
// each further sheet; the print job ends or aborts it.
class ReportDevice
{
public:
    virtual ~ReportDevice() = default;

    // Device name, kept in the document as PrinterName.
    virtual QString name() const = 0;
    // The driver's paper size code (the codes of the paper table); -1 when it cannot be asked.
    virtual int paperCode() const = 0;
    // Whether the device makes copies itself (then each copy is produced once by the list).
    virtual bool canCopy() const { return false; }
    virtual void setCopies(int copies) { (void)copies; }
    virtual void setLandscape(bool landscape) = 0;
    virtual void setJobTitle(const QString &title) { (void)title; }

    virtual core::Status beginDocument() = 0;
    virtual core::Status newPage() = 0;
    virtual core::Status endDocument() = 0;
    // Drops the document; nothing of it is kept.
    virtual void abort() = 0;
    // A document is in progress (begun, neither ended nor aborted).
    virtual bool printing() const = 0;

    // The surface of the current page; it measures text also before the document begins.
    virtual ReportSurface &surface() = 0;
};

} // namespace zirmel::reports
