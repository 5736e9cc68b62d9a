// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportclient.h"
#include "swim/pointrankinglist.h"

#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// The points ranking as printed: C/201 (and the clubs through C/200) in the head, per age group
// and sex a heading and the swimmers with their best-scoring result.
class PointRankingReport : public ReportClient
{
public:
    PointRankingReport(db::TDmoClub &dm, const swim::PointRanking &ranking, const QString &clubCodes);

    QString caption() const override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    const swim::PointRanking &m_ranking;
    QString m_clubCodes;
};

} // namespace zirmel::reports
