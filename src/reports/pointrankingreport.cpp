// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/pointrankingreport.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "reports/textflags.h"
#include "reports/toxareport.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

namespace zirmel::reports {

// Holds the ranking by reference, so it must outlive the report; clubCodes only adds text to the
// caption.
PointRankingReport::PointRankingReport(db::TDmoClub &dm, const swim::PointRanking &ranking, const QString &clubCodes)
    : m_dm(dm), m_ranking(ranking), m_clubCodes(clubCodes)
{
}

// The points-ranking text, with the club codes added through the clubs-in-parentheses text only
// when clubCodes is not empty.
QString PointRankingReport::caption() const
{
    QString head = core::GetText(core::text::PointsRanking);
    if (!m_clubCodes.isEmpty())
        head += core::Format(core::GetText(core::text::ClubsInParentheses), m_clubCodes);
    return head;
}

// The first-page head, the head of later pages and the HTML title all carry the same caption.
void PointRankingReport::initReport(TOxaReport &report)
{
    report.Document.FirstHeadLeft = QStringList{caption()};
    report.Document.HeadLeft = QStringList{caption()};
    report.SetHtmlTitle(caption());
}

// Prints one block per list of the ranking, in the ranking's order: a bold age-group heading, then
// one row per entry. A cancel is checked before each list and each entry and returns with what was
// printed so far.
void PointRankingReport::oneExemplar(TOxaReport &report)
{
    report.BeginTitlePage(0);
    const QString pointsSuffix = core::GetText(core::text::PointsSuffix);
    for (const swim::TPointRankingList &list : m_ranking.lists()) {
        if (report.Cancelled())
            return;
        report.NeedSpace(35);
        report.SetColumns(QStringLiteral("L1000"));
        report.PrintRow({swim::AgeGroupText(list.minAge(), list.maxAge(), false, list.sexCondition(), swim::Mixed)}, tfBold);
        report.SetColumns(QStringLiteral("R50;L10;L280;R60;L20;L200;R100;R110;R140"));
        // Positions count from 1 again in each list and follow the order of the entries, so equal
        // points still get distinct numbers.
        int position = 0;
        for (const swim::TPointRankingRec &rec : list.entries()) {
            if (report.Cancelled())
                return;
            report.NeedSpace(10);
            // Columns 1 and 4 are empty gap cells; a birth year of 0 or less prints an empty cell,
            // and the points get the points-suffix text appended.
            report.PrintRow({QString::number(++position) + u'.', QString(), m_dm.MemberInfo(rec.memberId).displayName,
                             rec.birthYear > 0 ? QString::number(rec.birthYear) : QString(), QString(),
                             m_dm.StyleName(rec.styleId, false), swim::FormatSwimTime(rec.time, true).trimmed(),
                             QString::number(rec.points) + pointsSuffix, core::FormatDate(false, rec.eventDate.date())});
        }
        report.LineFeed(10);
    }
}

} // namespace zirmel::reports
