// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/pointrankingquery.h"

#include "core/datevalue.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "swim/oxapointtables.h"
#include "swim/stylelist.h"

#include <QSet>

#include <algorithm>
#include <unordered_map>

#include <memory>

namespace zirmel::db {

namespace {

// One instance per point table id, each set to the course it was last asked for.
class TableCache
{
public:
    // Instantiates the table for id on first use and keeps it. The course is switched only when
    // the pool differs from the one last asked for.
    swim::TOxaPointTable &table(int id, int pool)
    {
        auto it = m_tables.find(id);
        if (it == m_tables.end())
            it = m_tables.emplace(id, swim::TOxaPointTables::instance().Find(id).instantiate()).first;
        swim::TOxaPointTable &t = *it->second;
        if (t.course() != pool)
            t.SetCourse(pool);
        return t;
    }
    // The most points any of the tables could give the time.
    int pointsMax(const QList<int> &ids, const swim::StyleRecord &style, swim::SwimTime time)
    {
        int best = 0;
        // Each table is asked on course 0, so the tables of this cache stay on that course from
        // row to row.
        for (int id : ids)
            best = std::max(best, table(id, 0).PointsMax(style, time));
        return best;
    }

private:
    std::unordered_map<int, std::unique_ptr<swim::TOxaPointTable>> m_tables;
};

QString statement(const swim::PointRankingSettings &s)
{
    // Builds the select used for one style at a time. :PSTYLE and the date range always appear,
    // :PPOOL only for a pool of 0 or more, and :PSEX only for MenOnly or WomenOnly.
    QString tables = QStringLiteral("RESULTS R, MEETS M, MEMBERS P");
    QString columns = QStringLiteral("R.RESULTSID, R.MEMBERSID, R.TOTALTIME, R.EVENTDATE, M.IPSYEAR, M.POOL, P.SEX, "
                                     "P.BIRTHDATE");
    QString where = QStringLiteral("R.MEETSID = M.MEETSID and R.MEMBERSID = P.MEMBERSID and R.STYLESID = :PSTYLE "
                                   "and %1 and R.EVENTDATE <= :PMAXDATE and R.EVENTDATE >= :PMINDATE")
                        .arg(RealTimeCondition(QStringLiteral("R.TOTALTIME")));
    if (s.pool >= 0)
        where += QStringLiteral(" and M.POOL = :PPOOL");
    if (s.sexMode == swim::PointRankingSettings::MenOnly || s.sexMode == swim::PointRankingSettings::WomenOnly)
        where += QStringLiteral(" and P.SEX = :PSEX");
    if (!s.clubIds.isEmpty()) {
        // The chosen clubs are checked on each row: no list of ids goes into the text.
        tables += QStringLiteral(", MEMBERSMEETS MM");
        columns += QStringLiteral(", MM.CLUBSID as CLUBSID");
        where += QStringLiteral(" and MM.MEMBERSID = R.MEMBERSID and MM.MEETSID = R.MEETSID");
    }
    // Rows come in ascending TOTALTIME, with ties ordered by event date.
    return QStringLiteral("select %1 from %2 where %3 order by R.TOTALTIME, R.EVENTDATE").arg(columns, tables, where);
}

} // namespace

core::Result<swim::PointRanking> ReadPointRanking(TOxaADOConnection &c, const swim::ClubStyles &styles,
                                                   const swim::PointRankingSettings &settings,
                                                   core::Progress &progress)
{
    swim::PointRanking ranking(settings);
    // Every distinct IPSYEAR of the meets is used as a point table id for the bound on points.
    auto tableIds = c.SelectIntegers(QStringLiteral("select distinct IPSYEAR from MEETS"));
    if (!tableIds)
        return tableIds.error();
    const QSet<int> clubs(settings.clubIds.begin(), settings.clubIds.end());
    TableCache tables;
    // Kept apart, so that the bound does not switch the scoring tables' course on every row.
    TableCache bounds;

    auto query = c.NewQuery(statement(settings));
    query->setParam(QStringLiteral("PMINDATE"), core::DateValue::fromDate(settings.from).days());
    query->setParam(QStringLiteral("PMAXDATE"), core::DateValue::fromDate(settings.to).days());
    // Parameters the text lacks, such as PPOOL for a negative pool, are not set. setParam returns
    // false for them, and the result is ignored.
    query->setParam(QStringLiteral("PPOOL"), settings.pool);
    // PSEX is 1 for WomenOnly and 0 otherwise. The text uses it only in the two single-sex modes.
    query->setParam(QStringLiteral("PSEX"), settings.sexMode == swim::PointRankingSettings::WomenOnly ? 1 : 0);

    qint64 done = 0;
    for (int styleId : settings.styleIds) {
        // Progress counts styles. It is set before each style, invalid ones included, and to the
        // full count after the loop.
        progress.setValue(done++, settings.styleIds.size());
        progress.setDetail(styles.StyleDisplay(styleId, false));
        const swim::StyleRecord style = styles.style(styleId);
        if (!style.isValid())
            continue;
        // Only the style changes between runs, so open reuses the prepared statement with the new
        // binding.
        query->setParam(QStringLiteral("PSTYLE"), styleId);
        if (auto st = query->open(); !st)
            return st.error();
        for (; !query->eof(); query->next()) {
            // Cancelling closes the cursor before returning, which resets the statement.
            if (progress.cancelled()) {
                query->close();
                return core::Error(core::Error::Cancelled, QString());
            }
            const swim::SwimTime time = query->asInteger(QStringLiteral("TOTALTIME"));
            // The loop leaves this style as soon as ranking.canStop accepts the most points any
            // table could give this row's time. Every later row has an equal or greater TOTALTIME.
            if (ranking.canStop(bounds.pointsMax(*tableIds, style, time)))
                break;
            // The club filter runs here, row by row, after the bound check.
            if (!clubs.isEmpty() && !clubs.contains(query->asInteger(QStringLiteral("CLUBSID"))))
                continue;
            swim::TPointRankingRec rec;
            rec.memberId = query->asInteger(QStringLiteral("MEMBERSID"));
            rec.resultId = query->asInteger(QStringLiteral("RESULTSID"));
            rec.time = time;
            rec.styleId = styleId;
            rec.eventDate = query->asDateTime(QStringLiteral("EVENTDATE"));
            rec.sex = query->asInteger(QStringLiteral("SEX"));
            const core::DateValue birth = query->asDateTime(QStringLiteral("BIRTHDATE"));
            // A birth date that is not set gives birth year 0.
            rec.birthYear = birth.isSet() ? birth.date().year() : 0;
            // Points come from the table of the meet's IPSYEAR, set to the meet's pool.
            rec.points = tables.table(query->asInteger(QStringLiteral("IPSYEAR")), query->asInteger(QStringLiteral("POOL")))
                             .Points(style, rec.sex, time, 99);
            ranking.Offer(rec);
        }
        query->close();
    }
    progress.setValue(done, settings.styleIds.size());
    return ranking;
}

} // namespace zirmel::db
