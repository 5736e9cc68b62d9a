// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/reportclient.h"

#include "reports/toxareport.h"

namespace zirmel::reports {

// Every handler captures this, which is why the client must outlive the runs. OnAllExemplare and
// OnPageHead are cleared first, so a report that was attached to another client before does not
// keep that client's handlers when this client answers false.
void ReportClient::attach(TOxaReport &report)
{
    report.OnInitReport = [this](TOxaReport &r) { initReport(r); };
    report.OnOneExemplar = [this](TOxaReport &r) { oneExemplar(r); };
    report.OnAllExemplare = nullptr;
    if (producesAllCopies())
        report.OnAllExemplare = [this](TOxaReport &r) { allExemplare(r); };
    report.OnStartPage = [this](TOxaReport &r) { startPage(r); };
    report.OnPageHead = nullptr;
    if (hasPageHead())
        report.OnPageHead = [this](TOxaReport &r) { pageHead(r); };
    report.OnEndPage = [this](TOxaReport &r) { endPage(r); };
}

} // namespace zirmel::reports
