// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportclient.h"
#include "reports/toxareport.h"

#include <functional>

namespace zirmel::test {

// A list for tests whose events are lambdas.
class ScriptClient : public reports::ReportClient
{
public:
    using Step = std::function<void(reports::TOxaReport &)>;

    Step setup;
    Step init;
    Step body;          // one copy
    Step pageHeadStep;  // set it to get page heads
    int copiesRun = 0;

    QString caption() const override { return QStringLiteral("Testliste"); }
    void setupReport(reports::TOxaReport &r) override
    {
        if (setup)
            setup(r);
    }
    void initReport(reports::TOxaReport &r) override
    {
        if (init)
            init(r);
    }
    void oneExemplar(reports::TOxaReport &r) override
    {
        ++copiesRun;
        if (body)
            body(r);
    }
    bool hasPageHead() const override { return bool(pageHeadStep); }
    void pageHead(reports::TOxaReport &r) override { pageHeadStep(r); }
};

} // namespace zirmel::test
