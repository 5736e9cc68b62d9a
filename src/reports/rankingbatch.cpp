// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/rankingbatch.h"

#include "core/datevalue.h"
#include "core/oxamask.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "reports/toxareport.h"
#include "results/timesdataset.h"

#include <QStringList>

namespace zirmel::reports {

using core::Error;

// The batch is moved in, and the one period given here applies to every EXECUTE it runs.
RankingBatchReport::RankingBatchReport(db::TDmoClub &dm, RdfBatch batch, const QDate &from, const QDate &to)
    : m_dm(dm), m_batch(std::move(batch)), m_from(from), m_to(to)
{
}

QString RankingBatchReport::caption() const
{
    return m_title;
}

// Turns a club-code mask into the comma-separated CLUBSID list of the clubs whose CODE matches,
// reading every club on each call. A blank mask gives an empty string; a query that fails to open
// gives "-1", as a mask without a match does.
QString RankingBatchReport::clubIdsOfMask(const QString &mask)
{
    if (mask.trimmed().isEmpty())
        return QString();
    const core::TOxaMask m(mask);
    QStringList ids;
    auto q = m_dm.connection().NewQuery(QStringLiteral("select CLUBSID, CODE from CLUBS"));
    if (q->open()) {
        for (; !q->eof(); q->next())
            if (m.match(q->asString(QStringLiteral("CODE"))))
                ids << QString::number(q->asInteger(QStringLiteral("CLUBSID")));
        q->close();
    }
    // A mask that matches no club lists nobody rather than everybody.
    return ids.isEmpty() ? QStringLiteral("-1") : ids.join(u',');
}

// Every EXECUTE starts from Reset, so the settings of one ranking never carry into the next. Reset
// also drops the collected lines, so SetCollected must follow apply.
void RankingBatchReport::apply(TRankingReport &ranking, const RdfSettings &s)
{
    results::TRankingDataSet &ds = ranking.dataSet();
    ranking.Reset();
    const core::DateValue to = core::DateValue::fromDate(m_to);
    const core::DateValue from = core::DateValue::fromDate(m_from);
    ds.SetRankingPeriod(s.ageAtMeetDate ? results::TRankingDataSet::AgeByMeetRule : results::TRankingDataSet::AgeByBirthYearMode,
                        s.oneResultPerSwimmer, to, from);
    ds.SetDateRange(to, from);
    ds.SetAgeWindow(s.minAge, s.maxAge);
    ds.SetPool(s.pool);
    ds.SetSex(s.sex);
    ds.SetGroupMask(s.groups);
    ds.SetClubs(clubIdsOfMask(s.clubs));
    ranking.SetStyles(s.styleRecords);
    // A count set through setCount wins over the file's COUNT. The list type is lowered by one and
    // SetLayout clamps it to 0-2: 3 gives ThreeColumns, and 1 or less gives OneColumn.
    ranking.SetLayout(m_countOverride > 0 ? m_countOverride : s.count, s.listType - 1, s.dateFormat);
    ranking.SetHeading(m_title);
    ranking.SetPeriod(m_from, m_to);
}

// Rejects an index name with a folder before any query runs. Each EXECUTE's lines are stored in
// m_checked under its line, and Run hands back the first failing status.
core::Status RankingBatchReport::check()
{
    if (!IsPlainPageName(m_indexName))
        return Error(Error::BadInput, QStringLiteral("the index needs a file name without folder: %1").arg(m_indexName));
    m_checked.clear();
    TRankingReport ranking(m_dm);
    return m_batch.Run(m_dm.styles(), [&](const RdfExecute &e) -> core::Status {
        apply(ranking, e.settings);
        // The queries of every ranking run once, so that a failing one stops the batch here.
        QList<QList<TRankingInfo>> collected;
        // One list per style, in style order, to match how linesOf indexes the collected lines.
        for (const swim::StyleRecord &style : ranking.styles()) {
            auto lines = ranking.Collect(style);
            if (!lines)
                return lines.error();
            collected.append(*lines);
        }
        m_checked.insert(e.line, collected);
        return {};
    });
}

void RankingBatchReport::initReport(TOxaReport &report)
{
    m_pages.clear();
    report.Document.FirstHeadLeft = QStringList{m_title};
    report.Document.HeadLeft = QStringList{m_title};
    report.SetHtmlTitle(m_title);
}

// Runs the batch again and prints each EXECUTE with the lines of the check pass. A line the check
// pass did not store gives an empty list, and the ranking then walks its queries itself.
void RankingBatchReport::oneExemplar(TOxaReport &report)
{
    const bool multiFile = report.Mode() == ReportMode::Html && report.HtmlMultiFile;
    // Pages link back to the index only in multi-file HTML, and only when an index is written.
    const QString backLink = multiFile && writesIndex() ? m_indexName : QString();
    TRankingReport ranking(m_dm);
    bool first = true;
    const core::Status st = m_batch.Run(m_dm.styles(), [&](const RdfExecute &e) -> core::Status {
        if (report.Cancelled())
            return Error(Error::Cancelled, QString());
        apply(ranking, e.settings);
        ranking.SetCollected(m_checked.value(e.line));
        ranking.PrepareHeads(report);
        // In multi-file HTML each ranking starts its own title page because it is saved as a file
        // of its own. Otherwise the first ranking starts the title page and each later one starts
        // a new page of the same document.
        if (multiFile || first)
            report.BeginTitlePage(0);
        else
            report.NewPage();
        first = false;
        ranking.Print(report);
        if (report.Cancelled())
            return Error(Error::Cancelled, QString());
        // A failing save stops the batch, and its error is reported below through Fail.
        if (multiFile) {
            if (auto saved = report.HtmlSavePart(e.fileName, e.title, backLink); !saved)
                return saved;
        }
        // Pages are listed in every mode, in EXECUTE order, not only when HTML files are saved.
        m_pages.append({e.fileName, e.title, e.line});
        return {};
    });
    if (!st) {
        // A cancelled batch keeps the pages it wrote and writes no index.
        if (st.error().code != Error::Cancelled)
            report.Fail(st.error());
        return;
    }
    // The index is written only after every EXECUTE has succeeded.
    if (multiFile && writesIndex())
        report.HtmlSaveIndex(m_indexName, m_title);
}

} // namespace zirmel::reports
