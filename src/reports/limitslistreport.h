// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/limitslist.h"
#include "reports/reportclient.h"

#include <QList>
#include <QString>

namespace zirmel::reports {

// The printed limits list of a meet: per member a title and a line per qualified event (or the
// line saying that no limit was met), the qualified times in bold.
class LimitsListReport : public ReportClient
{
public:
    LimitsListReport(QString meetName, QList<meets::LimitsLine> lines);

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

private:
    QString m_meetName;
    QList<meets::LimitsLine> m_lines;
};

} // namespace zirmel::reports
