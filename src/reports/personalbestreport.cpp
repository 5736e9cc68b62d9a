// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/personalbestreport.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/membertable.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "reports/recordreport.h"
#include "reports/textflags.h"
#include "reports/toxareport.h"
#include "reports/tztbfile.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QDir>
#include <QSet>

namespace zirmel::reports {

namespace {

// Each entry is one column, an alignment letter and a width; printMember fills cells 0, 2, 3, 5,
// 6, 8, 9, 10 and 12, so the other columns only add gaps.
const QString sheetColumns = QStringLiteral("R50;L5;L145;R90;L20;L40;R120;L20;L200;R100;R80;L20;L110");
// Column 3 is 730 wide, the same width CountTextLines and TextBlock wrap the bests text to;
// columns 0 to 2 together are 270, where TextBlock starts.
const QString honourColumns = QStringLiteral("L230;R30;L10;L730");

} // namespace

// A failed query yields an empty map, so names print blank instead of the report failing; a member
// without a birth date gets birth year 0.
QHash<int, PrintedMember> ReadPrintedMembers(db::TDmoClub &dm)
{
    QHash<int, PrintedMember> members;
    auto q = dm.connection().NewQuery(QStringLiteral("select MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE from MEMBERS"));
    if (!q->open())
        return members;
    for (; !q->eof(); q->next()) {
        PrintedMember m;
        m.name = db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")), dm.upperCaseNames,
                              QString(), false);
        const core::DateValue birth = q->asDateTime(QStringLiteral("BIRTHDATE"));
        m.birthYear = birth.isSet() ? birth.date().year() : 0;
        members.insert(q->asInteger(QStringLiteral("MEMBERSID")), m);
    }
    q->close();
    return members;
}

// Each entry of each filter pass becomes one group; a member is kept only in the first group it
// appears in, groups left empty are dropped, and an entry without a group code gets an empty name
// and so no heading.
core::Result<QList<MemberGroup>> ReadMemberGroups(db::TDmoClub &dm, const QString &filterReference)
{
    db::TMemberTable table(dm);
    if (auto run = table.Run(filterReference); !run)
        return run.error();
    QList<MemberGroup> groups;
    QSet<int> seen;
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry()) {
            MemberGroup group{table.entryGroupCode().isEmpty() ? QString() : table.entryGroupName(), {}};
            for (bool m = table.FirstMember(); m; m = table.NextMember())
                if (!seen.contains(table.currentMemberId())) {
                    seen.insert(table.currentMemberId());
                    group.members << table.currentMemberId();
                }
            if (!group.members.isEmpty())
                groups << group;
        }
    return groups;
}

// All given ids form one unnamed group, which prints with no heading.
PersonalBestReport::PersonalBestReport(db::TDmoClub &dm, QList<int> memberIds)
    : m_dm(dm), m_bests(dm), m_groups{MemberGroup{QString(), std::move(memberIds)}}
{
}

PersonalBestReport::PersonalBestReport(db::TDmoClub &dm, QList<MemberGroup> groups)
    : m_dm(dm), m_bests(dm), m_groups(std::move(groups))
{
}

QString PersonalBestReport::caption() const
{
    return core::GetText(u'C', 133).trimmed();
}

// A relay of 4 swimmers over 100 m legs gives "4x100m"; in the 25-yard pool the suffix is "y"; a
// leg distance of 0 or less gives an empty text.
QString PersonalBestReport::DistanceText(const swim::StyleRecord &style, int pool)
{
    const int metres = style.legMetres();
    if (metres <= 0)
        return QString();
    const QString distance = style.isRelay() ? QStringLiteral("%1x%2").arg(style.swimmers()).arg(metres) : QString::number(metres);
    return distance + (pool == swim::Pool25y ? u'y' : u'm');
}

void PersonalBestReport::initReport(TOxaReport &report)
{
    // Names are read again at each initialisation, so a run shows the current members.
    m_names = ReadPrintedMembers(m_dm);
    report.Document.FirstHeadLeft = QStringList{caption()};
    report.Document.HeadLeft = QStringList{caption()};
    report.SetHtmlTitle(caption());
}

void PersonalBestReport::oneExemplar(TOxaReport &report)
{
    m_printed = 0;
    // Multi-file HTML saves each member as its own part and writes an index page after the loop.
    const bool pages = report.Mode() == ReportMode::Html && report.HtmlMultiFile;
    // In the order given: one member at a time keeps the list's order.
    for (const MemberGroup &group : std::as_const(m_groups)) {
        // An unnamed group counts as already headed, so it never prints a heading row.
        bool headed = group.name.isEmpty();
        for (int member : group.members) {
            if (report.Cancelled())
                return;
            if (auto st = m_bests.load(member); !st) {
                report.Fail(st.error());
                return;
            }
            const QList<results::PersonalBestRow> rows = m_bests.rows(results::PersonalBestOrder::Style);
            // A skipped member does not count as printed, so the next member printed can still be
            // the one that opens the title page.
            if (m_onlyWithTimes && (rows.isEmpty() || (m_bests.absoluteOnly() && !m_bests.hasNews())))
                continue;
            // The first printed member opens the title page, and in multi-file HTML each member
            // does; otherwise a member starts a new page only when m_pagePerMember is set.
            if (m_printed == 0 || pages)
                report.BeginTitlePage(0);
            else if (m_pagePerMember)
                report.NewPage();
            // The heading comes before the first printed member of a named group, and in
            // multi-file HTML before every member, since each member's page is saved separately;
            // NeedSpace(80) keeps the heading on the same page as the member.
            if (!headed || (pages && !group.name.isEmpty())) {
                report.NeedSpace(80);
                report.SetColumns(QStringLiteral("L1000"));
                report.PrintRow({group.name}, tfBold);
                report.LineFeed(10);
                headed = true;
            }
            printMember(report, member, rows);
            ++m_printed;
            if (pages) {
                report.CursorY = 100000;
                // A failed part save stops the whole loop, and no index is written.
                if (auto saved = report.HtmlSavePart(MemberPageName(member), m_names.value(member).name, indexFileName); !saved)
                    return;
            }
        }
    }
    // The index is written only for multi-file HTML and not after a cancel.
    if (!pages || report.Cancelled())
        return;
    if (!report.HtmlSaveIndex(indexFileName, report.HtmlTitle()))
        report.Fail(core::Error(core::Error::Failed, QDir(report.HtmlTarget).filePath(indexFileName) + u'\n'
                                                         + core::GetText(core::text::FileCannotBeWritten))
                        .at(QDir(report.HtmlTarget).filePath(indexFileName)));
}

void PersonalBestReport::printMember(TOxaReport &report, int memberId, const QList<results::PersonalBestRow> &rows)
{
    // An id missing from the names gives a default member with an empty name.
    const PrintedMember member = m_names.value(memberId);
    report.NeedSpace(60);
    report.SetColumns(QStringLiteral("L1000"));
    report.PrintRow({core::GetText(u'C', 133) + member.name}, tfBold);
    report.PrintRow({core::Format(core::GetText(u'C', 132), core::FormatDate(true, m_bests.from()), core::FormatDate(true, m_bests.to()))});
    if (m_bests.absoluteOnly())
        report.PrintRow({core::GetText(u'C', 138)});
    if (m_bests.hasStatistics())
        report.PrintRow({core::Format(core::GetText(u'C', 134), core::FormatDate(true, m_bests.comparisonDate()))});
    report.LineFeed(5);
    report.SetColumns(sheetColumns);
    // Rows arrive in style order; a 5-unit gap goes before each row whose stroke differs from the
    // previous row's.
    int stroke = -1;
    for (const results::PersonalBestRow &r : rows) {
        const swim::StyleRecord style = m_dm.styles().style(r.styleId);
        if (stroke >= 0 && style.stroke != stroke)
            report.LineFeed(5);
        stroke = style.stroke;
        report.NeedSpace(10);
        report.PrintCell(0, DistanceText(style, r.pool));
        report.PrintCell(2, swim::StrokeName(style.stroke, style.isRelay()));
        report.PrintCell(3, swim::FormatSwimTime(r.time, true).trimmed());
        report.PrintCell(5, swim::PoolShortText(r.pool));
        report.PrintCell(6, core::FormatDate(false, r.date.date()));
        report.PrintCell(8, r.place);
        // Points print only when positive, and improvement only when positive and statistics are
        // on.
        if (r.points > 0)
            report.PrintCell(9, QString::number(r.points) + core::GetText(core::text::PointsSuffix));
        if (m_bests.hasStatistics() && r.improvement > 0)
            report.PrintCell(10, QString::number(r.improvement) + QStringLiteral(" %"));
        report.PrintCell(12, r.recordCodes);
        report.LineFeed(10);
    }
    if (m_bests.hasStatistics()) {
        report.SetColumns(QStringLiteral("L1000"));
        const results::PointsAverage before = m_bests.averageAtComparison(rows);
        const results::PointsAverage now = m_bests.averageInPeriod(rows);
        // Both averages use the same text, one dated at the comparison date and one at the period
        // end, each only when it covers at least one result.
        if (before.count > 0)
            report.PrintRow({core::Format(core::GetText(u'C', 136), before.count, core::FormatDate(false, m_bests.comparisonDate()),
                                          before.average)});
        if (now.count > 0)
            report.PrintRow({core::Format(core::GetText(u'C', 136), now.count, core::FormatDate(false, m_bests.to()), now.average)});
    }
    report.LineFeed(15);
}

HonourListReport::HonourListReport(db::TDmoClub &dm, QList<int> memberIds, const QDate &from, const QDate &to)
    : m_dm(dm), m_members(std::move(memberIds)), m_from(from), m_to(to)
{
}

QString HonourListReport::caption() const
{
    return core::GetText(u'C', 179).trimmed();
}

void HonourListReport::initReport(TOxaReport &report)
{
    // As in TimeTableReport, m_to is passed before m_from.
    const QStringList head{core::GetText(u'C', 179) + core::FormatDateRange(true, m_to, m_from)};
    report.Document.FirstHeadLeft = head;
    report.Document.HeadLeft = head;
    report.SetHtmlTitle(head.first());
}

// Consecutive bests with the same date, place and pool share one "place, date, pool: " prefix, and
// each best adds "style time;"; a change of any of the three starts a new prefix, so two results
// from one meet give one prefix and two entries.
QString HonourListReport::BestsText(db::TDmoClub &dm, const QList<results::PersonalBestRow> &bests)
{
    QString text;
    QString lastKey;
    for (const results::PersonalBestRow &r : bests) {
        const QString date = core::FormatDate(false, r.date.date());
        // The separator character keeps different field values from joining into the same key.
        const QString key = date + u'\x1f' + r.place + u'\x1f' + QString::number(r.pool);
        if (key != lastKey) {
            if (!text.isEmpty())
                text += u' ';
            text += QStringLiteral("%1, %2, %3: ").arg(r.place, date, swim::PoolShortText(r.pool));
            lastKey = key;
        } else {
            text += u' ';
        }
        const QString display = dm.styles().StyleDisplay(r.styleId, false);
        text += display + u' ' + swim::FormatSwimTime(r.time, true).trimmed() + u';';
    }
    return text;
}

void HonourListReport::oneExemplar(TOxaReport &report)
{
    m_printed = 0;
    const QHash<int, PrintedMember> names = ReadPrintedMembers(m_dm);
    results::PersonalBests bests(m_dm);
    bests.setPeriod(m_from, m_to);
    // Points are turned off since this list prints none.
    bests.setWithPoints(false);
    report.BeginTitlePage(0);
    report.SetColumns(honourColumns);
    // A member needs a result in the period to have news; one pass over the results finds both.
    const core::Status st = bests.loadEach(m_members, [&](int member) {
        if (report.Cancelled())
            return false;
        if (!bests.hasNews())
            return true;
        const QList<results::PersonalBestRow> rows = bests.newBests();
        if (rows.isEmpty())
            return true;
        const PrintedMember m = names.value(member);
        const QString text = BestsText(m_dm, rows);
        // Space is reserved for at most five lines of 10 units plus 5, so three wrapped lines need
        // 35; longer texts may still cross a page break.
        report.NeedSpace(10 * std::min(5, report.CountTextLines(text, 730)) + 5);
        report.PrintCell(0, m.name);
        report.PrintCell(1, m.birthYear > 0 ? QString::number(m.birthYear) : QString());
        report.PrintCell(2, QStringLiteral(" :"));
        // In HTML the browser wraps the text cell; elsewhere TextBlock wraps it at x 270 to width
        // 730, and the cursor advances 10 per line plus 3, counting at least one line.
        if (report.Mode() == ReportMode::Html) {
            report.PrintCell(3, text);
            report.LineFeed(10);
        } else {
            const int n = report.TextBlock(270, report.CursorY, 0, text, 10, 730);
            report.LineFeed(std::max(1, n) * 10 + 3);
        }
        ++m_printed;
        return true;
    });
    if (!st) {
        report.Fail(st.error());
        return;
    }
    // New records of the period follow the members, one list after another.
    if (m_withRecords && !report.Cancelled()) {
        TFNewRecordPrint records(m_dm, report, m_to, m_from);
        auto lists = records.RecordListsInPeriod();
        if (!lists) {
            report.Fail(lists.error());
            return;
        }
        for (int list : std::as_const(*lists))
            records.PrintList(list);
    }
}

TimeTableReport::TimeTableReport(db::TDmoClub &dm, const TZtbFile &table, QList<int> memberIds, const QDate &from,
                                 const QDate &to)
    : m_dm(dm), m_table(table), m_members(std::move(memberIds)), m_from(from), m_to(to)
{
}

QString TimeTableReport::caption() const
{
    return m_title;
}

void TimeTableReport::setupReport(TOxaReport &report)
{
    report.Document.Landscape = m_table.Landscape;
}

void TimeTableReport::initReport(TOxaReport &report)
{
    const QStringList head{m_title, core::FormatDateRange(true, m_to, m_from)};
    report.Document.FirstHeadLeft = head;
    report.Document.HeadLeft = head;
    report.SetHtmlTitle(m_title);
}

void TimeTableReport::oneExemplar(TOxaReport &report)
{
    m_lines = 0;
    const swim::ClubStyles &styles = m_dm.styles();
    // Finds the first individual freestyle style with the given leg length; 0 when the club has
    // none.
    auto styleOf = [&](int distanceMetres) {
        for (const swim::StyleRow &row : styles.rows())
            if (!row.style.isRelay() && row.style.stroke == swim::Freestyle && row.style.legMetres() == distanceMetres)
                return row.style.id;
        return 0;
    };
    const int free800 = styleOf(800), free1500 = styleOf(1500);
    QList<int> styleIds;
    for (const TZtbFile::Column &c : m_table.Columns)
        if (c.styleId > 0)
            styleIds << c.styleId;
    // Both long freestyle styles are loaded so the combined column can pick one per member.
    if (m_table.HasCombined)
        styleIds << free800 << free1500;

    const QHash<int, PrintedMember> names = ReadPrintedMembers(m_dm);
    // One name column, then TimeColCount time columns of equal width.
    QString columns = QStringLiteral("L%1").arg(m_table.NameColumnWidth());
    for (int i = 0; i < m_table.TimeColCount(); ++i)
        columns += QStringLiteral(";R%1").arg(m_table.TimeColumnWidth());
    report.SetFontPercent(m_table.BaseFontPercent());
    report.BeginTitlePage(0);
    report.SetColumns(columns);
    QStringList heads{QString()};
    for (int i = 0; i < m_table.TimeColCount(); ++i)
        heads << m_table.Heading(i, styles);
    report.PrintRow(heads, tfBold);
    report.HorzLine(1);

    results::BestResults bests(m_dm);
    bests.addPeriod(core::DateValue::fromDate(m_to), core::DateValue::fromDate(m_from));
    // Per member, in the order given, each with one statement rebound to the member.
    for (int member : std::as_const(m_members)) {
        if (report.Cancelled())
            return;
        if (auto st = bests.load(member, styleIds); !st) {
            report.Fail(st.error());
            return;
        }
        // A set m_pool gives one line in that pool; otherwise one line per pool where the member
        // has a result.
        const QList<int> pools = m_pool >= 0 ? QList<int>{m_pool} : bests.poolsWithResult(0);
        for (int pool : pools) {
            QStringList cells{names.value(member).name};
            QList<int> bold;
            bool any = false;
            for (int i = 0; i < m_table.TimeColCount(); ++i) {
                int style = m_table.Columns.at(i).styleId;
                // The combined column shows 800 m freestyle for women and 1500 m for everyone
                // else.
                if (style == TZtbFile::CombinedColumn)
                    style = bests.memberSex() == swim::Women ? free800 : free1500;
                const results::BestResult b = bests.best(0, style, pool);
                cells << (b.hasTime() ? swim::FormatSwimTime(b.time, true).trimmed() : QString());
                any = any || b.hasTime();
                // Bold holds cell indices, one past the column index because cell 0 is the name.
                if (b.hasTime() && m_dm.recordMarks().IsCurrentRecord(b.resultId, 0))
                    bold << i + 1;
            }
            // A pool line with no time in any column is not printed and not counted.
            if (!any)
                continue;
            cells[0] += QStringLiteral(" (%1)").arg(swim::PoolShortText(pool));
            report.NeedSpace(10);
            for (int c = 0; c < cells.size(); ++c)
                if (!cells.at(c).isEmpty())
                    report.PrintCell(c, cells.at(c), bold.contains(c) ? tfBold : 0);
            report.LineFeed(10);
            ++m_lines;
        }
    }
}

} // namespace zirmel::reports
