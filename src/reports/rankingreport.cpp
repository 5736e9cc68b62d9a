// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/rankingreport.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "reports/textflags.h"
#include "reports/thtmlfile.h"
#include "reports/toxareport.h"
#include "results/basedataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QRegularExpression>

#include <algorithm>

namespace zirmel::reports {

namespace {

// One-column rows have 11 cells with the name in cell 2. Two-column rows repeat five cells plus a
// gap per style, which gives the width of 6 in printColumns. Three-column rows repeat five cells
// (width 5), and the third style gets only four.
const QString headColumns = QStringLiteral("L700;R300");
const QString oneColumn = QStringLiteral("R40;L10;L260;L50;L80;R90;R60;R120;L20;L220;R50");
const QString twoColumns = QStringLiteral("L220;L40;L50;R80;R90;L40;L220;L40;L50;R80;R90");
const QString threeColumns = QStringLiteral("L170;L25;R70;R55;L20;L170;L25;R70;R55;L20;L170;L25;R70;R55");

// Only web addresses become links: anything else in the field stays plain text.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
           || text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)
           || text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

} // namespace

TRankingReport::TRankingReport(db::TDmoClub &dm) : m_dm(dm), m_ds(dm)
{
}

// Restores the layout defaults and drops the collected lines. The styles, the own heading, the
// period and the website cache stay as they are.
void TRankingReport::Reset()
{
    m_listType = ThreeColumns;
    m_count = 10;
    m_collected.clear();
    m_dateFormat = QStringLiteral("mm.yy");
    m_ds.Reset();
}

// Ids the database lacks are dropped here, unlike the list overload, which keeps records with id
// 0. With sorted, a stable sort by StyleSortKey keeps the given order among styles with equal
// keys.
void TRankingReport::SetStyles(const QString &ids, bool sorted)
{
    const QString list = results::TBaseDataSet::integerList(ids);
    QList<swim::StyleRecord> styles;
    for (const QString &id : list.split(u',', Qt::SkipEmptyParts)) {
        const swim::StyleRecord s = m_dm.styles().style(id.toInt());
        if (s.isValid())
            styles.append(s);
    }
    if (sorted)
        std::stable_sort(styles.begin(), styles.end(), [](const swim::StyleRecord &a, const swim::StyleRecord &b) {
            return swim::StyleSortKey(0, a) < swim::StyleSortKey(0, b);
        });
    m_styles = styles;
}

// Examples: count 0 gives 1, list type 5 gives 2, and " DD.MM " gives "dd.mm". Any other format
// falls back to "mm.yy".
void TRankingReport::SetLayout(int count, int listType, const QString &dateFormat)
{
    m_count = std::max(1, count);
    m_listType = std::clamp(listType, 0, 2);
    const QString f = dateFormat.trimmed().toLower();
    m_dateFormat = f == u"dd.mm" || f == u"mm.dd" ? f : QStringLiteral("mm.yy");
}

void TRankingReport::SetPeriod(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
}

QString TRankingReport::DateText(const QDate &date, const QString &format)
{
    if (!date.isValid())
        return QString();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    if (format == u"dd.mm")
        return two(date.day()) + u'.' + two(date.month());
    if (format == u"mm.dd")
        return two(date.month()) + u'.' + two(date.day());
    if (format == u"mm.yy")
        return two(date.month()) + u'.' + two(date.year() % 100);
    // The short date with its four-digit year cut to two.
    QString text = core::FormatDate(false, date);
    // Only the last occurrence of the year is cut. If the short date read 05.03.2024 it becomes
    // 05.03.24; a text without the four digits stays as it is.
    const QString year = QString::number(date.year());
    const qsizetype at = text.lastIndexOf(year);
    if (at >= 0)
        text.replace(at, year.size(), year.right(2));
    return text;
}

// Reads at most m_count lines of one style by walking the dataset; a style id of 0 or below gives
// an empty list without any query. The dataset is closed after each walk, so every call opens it
// afresh for its own style.
core::Result<QList<TRankingInfo>> TRankingReport::Collect(const swim::StyleRecord &style)
{
    QList<TRankingInfo> lines;
    if (style.id <= 0)
        return lines;
    // The cache lives as long as the report: Reset keeps it, and it is shared by every style and
    // every EXECUTE of a batch.
    if (!m_websites) {
        // Few members have one; read them once per report instead of once per line.
        m_websites.emplace();
        auto q = m_dm.connection().NewQuery(
            QStringLiteral("select MEMBERSID, WEBSITE from MEMBERS where WEBSITE is not null and WEBSITE <> ''"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next())
            m_websites->insert(q->asInteger(QStringLiteral("MEMBERSID")), q->asString(QStringLiteral("WEBSITE")));
        q->close();
    }
    m_ds.SetStyle(style.id);
    if (auto st = m_ds.OpenRanking(true); !st)
        return st.error();
    // The walk goes on while NextQualifying returns false and stops at m_count lines. With m_count
    // 10 and 25 qualifying results, 10 lines are read.
    while (lines.size() < m_count && !m_ds.NextQualifying()) {
        TRankingInfo info;
        info.memberId = m_ds.MemberId();
        info.resultId = m_ds.ResultId();
        info.name = m_ds.MemberName(false);
        info.website = m_websites->value(info.memberId);
        const core::DateValue birth = m_ds.BirthDate();
        // Two digits with a leading zero: 1998 gives "98" and 2005 gives "05".
        if (birth.isSet())
            info.birthYear = QStringLiteral("%1").arg(birth.date().year() % 100, 2, 10, QChar(u'0'));
        info.club = m_ds.ClubInfo().code;
        info.time = m_ds.Time();
        info.rank = m_ds.CurrentRank().trimmed();
        info.pool = m_ds.Pool();
        info.date = m_ds.EventDate().date();
        info.place = m_ds.MeetPlaceText();
        info.points = m_ds.Points();
        lines.append(info);
    }
    m_ds.close();
    return lines;
}

// Uses the list collected earlier for this style index when there is one, so after SetCollected
// printing runs no ranking query. An index beyond the collected lists is read live.
core::Result<QList<TRankingInfo>> TRankingReport::linesOf(qsizetype index)
{
    if (index < m_collected.size())
        return m_collected.at(index);
    return Collect(m_styles.at(index));
}

QString TRankingReport::caption() const
{
    return m_heading.isEmpty() ? m_ds.Heading() : m_heading;
}

void TRankingReport::setupReport(TOxaReport &report)
{
    report.Document.Name = QStringLiteral("Ranking");
}

// The heads list the dataset heading and, when set, the own heading as a second line. The HTML
// title takes only one of them, the own heading first.
void TRankingReport::PrepareHeads(TOxaReport &report)
{
    QStringList head{m_ds.Heading()};
    if (!m_heading.isEmpty())
        head.append(m_heading);
    report.Document.FirstHeadLeft = head;
    report.Document.HeadLeft = head;
    report.SetHtmlTitle(m_heading.isEmpty() ? m_ds.Heading() : m_heading);
}

void TRankingReport::initReport(TOxaReport &report)
{
    PrepareHeads(report);
}

void TRankingReport::oneExemplar(TOxaReport &report)
{
    report.BeginTitlePage(0);
    Print(report);
}

QString TRankingReport::nameCell(const TRankingInfo &info, TOxaReport &report, int &flags) const
{
    if (report.Mode() == ReportMode::Html && isWebAddress(info.website)) {
        flags |= tfHtmlMarkup;
        return QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>")
            .arg(THtmlFile::Escape(info.website), THtmlFile::Escape(info.name));
    }
    return info.name;
}

// The heading row adds the own heading after " - " and puts the period on the right. Next comes
// the filter text when there is one, then the styles; any list type other than OneColumn and
// TwoColumns prints three styles per row.
void TRankingReport::Print(TOxaReport &report)
{
    report.SetColumns(headColumns);
    report.PrintRow({m_ds.Heading() + (m_heading.isEmpty() ? QString() : QStringLiteral(" - ") + m_heading),
                     core::FormatDateRange(false, m_to, m_from)},
                    tfBold);
    const QString filter = m_ds.FilterText();
    if (!filter.isEmpty()) {
        report.SetColumns(QStringLiteral("L1000"));
        report.PrintRow({filter});
    }
    report.LineFeed(5);
    if (m_listType == OneColumn)
        printOneColumn(report);
    else
        printColumns(report, m_listType == TwoColumns ? 2 : 3);
}

// One block per style: a bold name row that is also the HTML anchor, then one row per line. A
// failed read fails the whole report and stops printing.
void TRankingReport::printOneColumn(TOxaReport &report)
{
    for (qsizetype index = 0; index < m_styles.size(); ++index) {
        const swim::StyleRecord &style = m_styles.at(index);
        if (report.Cancelled())
            return;
        // The style-list display text, or the style's own name when that text is empty.
        const QString name = m_dm.styles().StyleDisplay(style.id, false).isEmpty()
                                 ? swim::StyleName(style) : m_dm.styles().StyleDisplay(style.id, false);
        report.status().setDetail(name);
        auto lines = linesOf(index);
        if (!lines) {
            report.Fail(lines.error());
            return;
        }
        report.NeedSpace(15);
        report.SetColumns(QStringLiteral("L1000"));
        report.HtmlAddAnchor(name);
        report.PrintRow({name}, tfBold);
        report.SetColumns(oneColumn);
        bool afterFirst = false;
        for (int i = 0; i < lines->size(); ++i) {
            if (report.Cancelled())
                return;
            const TRankingInfo &l = lines->at(i);
            // One rule is drawn per style, before the first line that is not ranked "1." but
            // follows a "1." line. Ranks 1., 1., 3. draw it above the third line; ranks 2., 3.
            // draw none.
            if (l.rank != u"1." && i > 0 && lines->at(i - 1).rank == u"1." && !afterFirst) {
                report.HorzLine(1);
                afterFirst = true;
            }
            // When NeedSpace has moved to a new page, the style name and the line's number are
            // repeated in bold above the rows that continue.
            const int page = report.PageNumber;
            report.NeedSpace(10);
            if (report.PageNumber != page) {
                report.SetColumns(QStringLiteral("L1000"));
                report.PrintRow({core::Format(core::GetText(u'C', 247), name, i + 1)}, tfBold);
                report.SetColumns(oneColumn);
            }
            int nameFlags = 0;
            const QString nameText = nameCell(l, report, nameFlags);
            report.NeedSpace(10);
            // Cells 1 and 8 are gaps, and the name cell is left empty here. Empty cells are
            // skipped, so a missing birth year or zero points leave the column blank. The date
            // always takes the short form with a two-digit year, whatever date format is set.
            const QStringList cells{l.rank,
                                    QString(),
                                    QString(),
                                    l.birthYear,
                                    l.club,
                                    swim::FormatSwimTime(l.time, true).trimmed(),
                                    swim::PoolShortText(l.pool),
                                    DateText(l.date, QString()),
                                    QString(),
                                    l.place,
                                    l.points > 0 ? QString::number(l.points) : QString()};
            for (int c = 0; c < cells.size(); ++c)
                if (!cells.at(c).isEmpty())
                    report.PrintCell(c, cells.at(c));
            // The name prints last with its own flags, as it is the only cell that may carry HTML
            // markup.
            report.PrintCell(2, nameText, nameFlags);
            report.LineFeed(10);
        }
        report.LineFeed(5);
    }
}

// Takes the styles perRow at a time and prints them side by side, with line i of each style on the
// same row; a style with fewer lines leaves its cells empty. A failed read fails the report.
void TRankingReport::printColumns(TOxaReport &report, int perRow)
{
    const int width = perRow == 2 ? 6 : 5;     // cells of one style including the gap
    report.SetColumns(perRow == 2 ? twoColumns : threeColumns);
    for (qsizetype first = 0; first < m_styles.size(); first += perRow) {
        if (report.Cancelled())
            return;
        QList<QList<TRankingInfo>> block;
        int longest = 0;
        QStringList names;
        for (qsizetype s = first; s < first + perRow && s < m_styles.size(); ++s) {
            const swim::StyleRecord &style = m_styles.at(s);
            const QString display = m_dm.styles().StyleDisplay(style.id, false);
            names.append(display.isEmpty() ? swim::StyleName(style) : display);
            report.status().setDetail(names.last());
            auto lines = linesOf(s);
            if (!lines) {
                report.Fail(lines.error());
                return;
            }
            longest = std::max(longest, int(lines->size()));
            block.append(*lines);
        }
        // Short blocks stay on one page.
        report.NeedSpace(std::min(10 * longest + 12, 120));
        for (int s = 0; s < names.size(); ++s)
            report.PrintCell(s * width, names.at(s), tfBold);
        report.LineFeed(10);
        for (int i = 0; i < longest; ++i) {
            if (report.Cancelled())
                return;
            report.NeedSpace(10);
            for (int s = 0; s < block.size(); ++s) {
                if (i >= block.at(s).size())
                    continue;
                const TRankingInfo &l = block.at(s).at(i);
                const int base = s * width;
                int nameFlags = 0;
                report.PrintCell(base, nameCell(l, report, nameFlags), nameFlags);
                report.PrintCell(base + 1, l.birthYear);
                // Two columns print the club and the short date with a two-digit year. Three
                // columns drop the club and use the chosen date format, so "mm.yy" gives 03.24 for
                // a date in March 2024.
                if (perRow == 2) {
                    report.PrintCell(base + 2, l.club);
                    report.PrintCell(base + 3, swim::FormatSwimTime(l.time, true).trimmed());
                    report.PrintCell(base + 4, DateText(l.date, QString()));
                } else {
                    report.PrintCell(base + 2, swim::FormatSwimTime(l.time, true).trimmed());
                    report.PrintCell(base + 3, DateText(l.date, m_dateFormat));
                }
            }
            report.LineFeed(10);
        }
        report.LineFeed(8);
    }
}

void RelayRankingReport::setPeriod(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
}

QString RelayRankingReport::caption() const
{
    return m_dm.styles().StyleDisplay(m_style, false);
}

void RelayRankingReport::setupReport(TOxaReport &report)
{
    report.Document.Name = QStringLiteral("RelayRanking");
}

// The heads carry the style's display text and the dataset heading as two lines.
void RelayRankingReport::initReport(TOxaReport &report)
{
    const QStringList head{caption(), m_ds.Heading()};
    report.Document.FirstHeadLeft = head;
    report.Document.HeadLeft = head;
    report.SetHtmlTitle(caption());
}

// Opens the dataset for the set style, then prints a bold heading, the period when both dates are
// valid and the filter. Each team then gets two lines: rank, team, time, pool, date and place,
// with the swimmer names below. The count starts again at 0 with each exemplar.
void RelayRankingReport::oneExemplar(TOxaReport &report)
{
    m_printed = 0;
    m_ds.SetStyle(m_style);
    if (auto st = m_ds.OpenRanking(); !st) {
        report.Fail(st.error());
        return;
    }
    report.BeginTitlePage(0);
    report.SetColumns(QStringLiteral("L1000"));
    report.PrintRow({caption() + QStringLiteral(", ") + m_ds.Heading()}, tfBold);
    if (m_from.isValid() && m_to.isValid())
        report.PrintRow({core::FormatDateRange(true, m_to, m_from)});
    if (const QString filter = m_ds.FilterText(); !filter.isEmpty())
        report.PrintRow({filter});
    report.LineFeed(10);
    report.SetColumns(QStringLiteral("R60;L10;L380;R120;L20;L60;R110;L20;L220"));
    // A count of 0 prints every qualifying team; the walk also stops on cancel or when
    // NextQualifying returns true, and the dataset is closed after the loop.
    while ((m_count == 0 || m_printed < m_count) && !report.Cancelled() && !m_ds.NextQualifying()) {
        report.NeedSpace(20);
        report.PrintCell(0, m_ds.CurrentRank().trimmed());
        report.PrintCell(2, m_ds.TeamText(true, true, false));
        report.PrintCell(3, m_ds.TimeText().trimmed());
        report.PrintCell(5, m_ds.PoolText());
        report.PrintCell(6, m_ds.EventDateText());
        report.PrintCell(8, m_ds.MeetPlaceText());
        report.LineFeed(10);
        report.PrintCell(2, m_ds.SwimmerNames());
        report.LineFeed(12);
        ++m_printed;
    }
    m_ds.close();
}

} // namespace zirmel::reports
