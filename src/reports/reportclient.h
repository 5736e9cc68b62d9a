// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::reports {

class TOxaReport;

// A printable list: sets up the report and answers its events. The print dialog and the runner
// (straight to PDF, PNG, preview pages or HTML) drive any client the same way.
class ReportClient
{
public:
    virtual ~ReportClient() = default;

    // The caption of the list's window; the printer job title and the preview use it.
    virtual QString caption() const = 0;
    // Before a run: the document (name, options, presets, foot lines), report options, copies.
    virtual void setupReport(TOxaReport &report) { (void)report; }

    // The events, in the order of a run (see TOxaReport).
    virtual void initReport(TOxaReport &report) { (void)report; }
    virtual void oneExemplar(TOxaReport &report) = 0;
    // A list that produces all copies itself answers true and does so in allExemplare.
    virtual bool producesAllCopies() const { return false; }
    virtual void allExemplare(TOxaReport &report) { (void)report; }
    virtual void startPage(TOxaReport &report) { (void)report; }
    // Only lists that answer true get pageHead (column headings of continuation pages).
    virtual bool hasPageHead() const { return false; }
    virtual void pageHead(TOxaReport &report) { (void)report; }
    virtual void endPage(TOxaReport &report) { (void)report; }

    // Connects the report's events to this client. The client must outlive the report's runs.
    void attach(TOxaReport &report);
};

} // namespace zirmel::reports
