// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/agegroupreport.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "reports/textflags.h"
#include "reports/toxareport.h"
#include "swim/age.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

namespace zirmel::reports {

// The bests are kept by reference and must outlive the report; the style ids are moved in.
AgeGroupFirstReport::AgeGroupFirstReport(db::TDmoClub &dm, const results::AgeGroupBests &bests, QList<int> styleIds, int pool,
                                         const QString &clubCodes)
    : m_dm(dm), m_bests(bests), m_styles(std::move(styleIds)), m_pool(pool), m_clubCodes(clubCodes)
{
}

QString AgeGroupFirstReport::caption() const
{
    // A negative pool adds no pool text to text C/199.
    return core::GetText(u'C', 199) + (m_pool >= 0 ? swim::PoolLongText(m_pool) : QString());
}

void AgeGroupFirstReport::initReport(TOxaReport &report)
{
    // The same heading serves the first and every later page; the club codes add a second line
    // only when given.
    QStringList head{caption()};
    if (!m_clubCodes.isEmpty())
        head.append(core::Format(core::GetText(core::text::ClubsInParentheses), m_clubCodes).trimmed());
    report.Document.FirstHeadLeft = head;
    report.Document.HeadLeft = head;
    report.SetHtmlTitle(head.first());
}

void AgeGroupFirstReport::oneExemplar(TOxaReport &report)
{
    report.BeginTitlePage(0);
    const QList<std::pair<int, int>> &groups = m_bests.groups();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        // Cancellation is checked once per group, so a group already started is finished first.
        if (report.Cancelled())
            return;
        // Asks for 10 per style plus 25 for the heading, at most 120: 3 styles need 55, 12 styles
        // would need 145 and get 120.
        report.NeedSpace(std::min(10 * int(m_styles.size()) + 25, 120));
        report.SetColumns(QStringLiteral("L1000"));
        report.PrintRow({swim::AgeGroupText(groups.at(g).first, groups.at(g).second, false, swim::Mixed, swim::Mixed)}, tfBold);
        // Eleven columns: 0 to 4 for sex 0, 5 for the style, 6 to 10 for sex 1; columns 2 and 8
        // stay empty as gaps.
        report.SetColumns(QStringLiteral("R85;R85;L20;L170;R40;C200;R85;R85;L20;L170;R40"));
        for (int style : std::as_const(m_styles)) {
            const std::array<results::AgeGroupBest, 2> b = m_bests.best(int(g), style);
            report.NeedSpace(10);
            for (int sex = 0; sex < 2; ++sex) {
                const results::AgeGroupBest &x = b[sex];
                // A missing best leaves its side empty; the style line is still printed.
                if (!x.isSet())
                    continue;
                const int base = sex == 0 ? 0 : 6;
                report.PrintCell(base, swim::FormatSwimTime(x.time, true).trimmed());
                report.PrintCell(base + 1, core::FormatDate(false, x.date));
                report.PrintCell(base + 3, x.name);
                // The birth year appears only when it is known, that is positive.
                if (x.birthYear > 0)
                    report.PrintCell(base + 4, QString::number(x.birthYear));
            }
            report.PrintCell(5, m_dm.styles().StyleDisplay(style, false));
            report.LineFeed(10);
        }
        report.LineFeed(10);
    }
}

} // namespace zirmel::reports
