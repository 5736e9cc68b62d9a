// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportclient.h"
#include "results/agegroupbests.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// The fastest swimmer per age group: per group a section with one line per style, the men's
// best on the left, the style in the middle, the women's on the right.
class AgeGroupFirstReport : public ReportClient
{
public:
    AgeGroupFirstReport(db::TDmoClub &dm, const results::AgeGroupBests &bests, QList<int> styleIds, int pool,
                        const QString &clubCodes);

    QString caption() const override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    const results::AgeGroupBests &m_bests;
    QList<int> m_styles;
    int m_pool;
    QString m_clubCodes;
};

} // namespace zirmel::reports
