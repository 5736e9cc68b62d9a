// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/recordreport.h"

#include "core/dateformat.h"
#include "core/datevalue.h"
#include "core/language.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "reports/textflags.h"
#include "reports/thtmlfile.h"
#include "reports/toxareport.h"
#include "results/irecorddataset.h"
#include "results/rrecorddataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <algorithm>

namespace zirmel::reports {

namespace {

// These are the column layouts for SetColumns. In oneSex, cells 2 and 6 stay empty between the
// filled ones. In side, cells 0..3 are men, 4 is the style and 5..8 are women. In history, cell 3
// is left empty.
const QString oneSexColumns = QStringLiteral("L220;R100;L30;L260;L40;R100;L30;L200");
const QString sideColumns = QStringLiteral("L200;L25;R80;R90;C210;L200;L25;R80;R90");
const QString historyColumns = QStringLiteral("L220;R100;R60;L20;L250;L60;L190;R100");

QString twoDigitYear(core::DateValue birth)
{
    // This gives the last two digits, zero-padded: 2005 gives "05". An unset date gives empty
    // text.
    return birth.isSet() ? QStringLiteral("%1").arg(birth.date().year() % 100, 2, 10, QChar(u'0')) : QString();
}

QString styleName(db::TDmoClub &dm, const swim::StyleRecord &style)
{
    // The club's display name for the style id is preferred; when it is empty, the generic name
    // from the record is used.
    const QString display = dm.styles().StyleDisplay(style.id, false);
    return display.isEmpty() ? swim::StyleName(style) : display;
}

// Relay or not, and the stroke: a change starts a new group.
int groupOf(const swim::StyleRecord &style)
{
    // Relays add 100, so a relay and an individual style of the same stroke fall into different
    // groups as long as stroke codes stay under 100. For example, stroke 2 gives 2, or 102 as a
    // relay.
    return (style.isRelay() ? 100 : 0) + style.stroke;
}

// The link form of a name in HTML output; the website is data like the name.
QString nameText(const QString &name, const QString &website, bool html, bool &markup)
{
    // Only HTML output with an http or https site turns the name into a link, with both parts
    // escaped. markup tells the caller to pass tfHtmlMarkup for this cell.
    markup = false;
    if (html && (website.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
                 || website.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))) {
        markup = true;
        return QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(THtmlFile::Escape(website), THtmlFile::Escape(name));
    }
    return name;
}

// This maps result id to website for each result that is a record and whose member has a non-empty
// website. If the query cannot be opened, the map stays empty and names print plain.
QHash<int, QString> websites(db::TDmoClub &dm)
{
    QHash<int, QString> map;
    auto q = dm.connection().NewQuery(
        QStringLiteral("select RS.RESULTSID as RESULTSID, P.WEBSITE as WEBSITE from RECORDS RC, RESULTS RS, MEMBERS P "
                       "where RC.RESULTSID = RS.RESULTSID and RS.MEMBERSID = P.MEMBERSID and P.WEBSITE <> ''"));
    if (q->open()) {
        for (; !q->eof(); q->next())
            map.insert(q->asInteger(QStringLiteral("RESULTSID")), q->asString(QStringLiteral("WEBSITE")));
        q->close();
    }
    return map;
}

} // namespace

void TRecordReport::Reset()
{
    // -1 in all three fields means that no kind, pool or list has been chosen yet.
    m_kind = -1;
    m_pool = -1;
    m_list = -1;
}

void TRecordReport::PrepareHeads(TOxaReport &report)
{
    report.Document.FirstHeadLeft.clear();
    report.Document.HeadLeft.clear();
}

QString TRecordReport::ListName(int listId)
{
    // The result is empty text when the id has no row or the query cannot be opened.
    auto q = m_dm.connection().NewQuery(QStringLiteral("select NAME from RECORDLISTS where RECORDLISTSID = :PID"));
    q->setParams({{QStringLiteral("PID"), listId}});
    QString name;
    if (q->open()) {
        if (!q->eof())
            name = q->asString(QStringLiteral("NAME"));
        q->close();
    }
    return name;
}

core::Result<QList<TRecordInfo>> TRecordReport::Collect(int sex, bool html)
{
    QList<TRecordInfo> lines;
    // Websites are only looked up for HTML, where nameText can use them.
    const QHash<int, QString> sites = html ? websites(m_dm) : QHash<int, QString>();
    results::TIRecordDataSet ind(m_dm);
    ind.SetList(m_list);
    ind.SetPool(m_pool);
    ind.SetSex(sex);
    // Only current records are read. A set that cannot be opened ends Collect with its error,
    // dropping any lines already gathered.
    if (auto st = ind.OpenRecords(results::TRecordDataSet::CurrentOnly); !st)
        return st.error();
    for (; !ind.eof(); ind.NextRecord()) {
        TRecordInfo info;
        info.style = ind.Style();
        info.name = nameText(ind.MemberName(false), sites.value(ind.ResultId()), html, info.nameIsMarkup);
        info.birthYear = twoDigitYear(ind.BirthDate());
        info.time = ind.Time();
        info.date = ind.EventDate().date();
        info.place = ind.MeetPlaceText();
        lines.append(info);
    }
    ind.close();
    results::TRRecordDataSet rel(m_dm);
    rel.SetList(m_list);
    rel.SetPool(m_pool);
    rel.SetSex(sex);
    if (auto st = rel.OpenRecords(results::TRecordDataSet::CurrentOnly); !st)
        return st.error();
    for (; !rel.eof(); rel.NextRecord()) {
        TRecordInfo info;
        info.style = rel.Style();
        // For relays, the name is the team and the swimmers go on an extra line. nameIsMarkup
        // stays false and birthYear stays empty.
        info.name = rel.TeamText();
        info.swimmers = rel.SwimmersText();
        info.time = rel.Time();
        info.date = rel.EventDate().date();
        info.place = rel.MeetPlaceText();
        lines.append(info);
    }
    rel.close();
    // The sort is by StyleSortKey, then by date. Being stable, it keeps individual lines ahead of
    // relay lines when both key and date are equal.
    std::stable_sort(lines.begin(), lines.end(), [](const TRecordInfo &a, const TRecordInfo &b) {
        const QString ka = swim::StyleSortKey(0, a.style), kb = swim::StyleSortKey(0, b.style);
        if (ka != kb)
            return ka < kb;
        return a.date < b.date;
    });
    return lines;
}

void TRecordReport::Print(TOxaReport &report)
{
    // Both heads and the status detail show the list name. Any kind other than the four handled
    // prints only the heads.
    const QString name = ListName(m_list);
    report.Document.FirstHeadLeft = QStringList{name};
    report.Document.HeadLeft = QStringList{name};
    report.status().setDetail(name);
    if (m_kind == SideBySide) {
        printSideBySide(report);
    } else if (m_kind == MenThenWomen) {
        printOneSex(report, swim::Men);
        printOneSex(report, swim::Women);
    } else if (m_kind == MenOnly || m_kind == WomenOnly) {
        printOneSex(report, m_kind);
    }
}

void TRecordReport::printOneSex(TOxaReport &report, int sex)
{
    // A failed Collect is handed to report.Fail, and nothing is printed for this sex.
    auto lines = Collect(sex, report.Mode() == ReportMode::Html);
    if (!lines) {
        report.Fail(lines.error());
        return;
    }
    report.SetColumns(QStringLiteral("L500;R500"));
    report.PrintRow({swim::SexName(sex), swim::PoolLongText(m_pool)}, tfBold);
    report.SetColumns(oneSexColumns);
    int group = -1;
    int lastStyle = -1;
    for (const TRecordInfo &l : std::as_const(*lines)) {
        if (report.Cancelled())
            return;
        // When the group (relay or not, and stroke) changes, 6 units of space and a rule go before
        // the group's first line.
        if (groupOf(l.style) != group) {
            group = groupOf(l.style);
            report.LineFeed(6);
            report.HorzLine(1);
        }
        // NeedSpace may start a new page. Comparing PageNumber before and after detects this, so
        // the style name is printed again at the top of a new page even for the same style. 25
        // units are reserved when a swimmers line follows.
        const int page = report.PageNumber;
        report.NeedSpace(l.swimmers.isEmpty() ? 10 : 25);
        const bool newPage = report.PageNumber != page;
        if (l.style.id != lastStyle || newPage)
            report.PrintCell(0, styleName(m_dm, l.style));
        lastStyle = l.style.id;
        report.PrintCell(1, swim::FormatSwimTime(l.time, true).trimmed());
        report.PrintCell(3, l.name, l.nameIsMarkup ? tfHtmlMarkup : 0);
        report.PrintCell(4, l.birthYear);
        report.PrintCell(5, core::FormatDate(false, l.date));
        report.PrintCell(7, l.place);
        report.LineFeed(10);
        if (!l.swimmers.isEmpty()) {
            if (report.Mode() == ReportMode::Html) {
                report.HtmlSetSpan(3, 5);
                report.PrintCell(3, l.swimmers);
                report.LineFeed(10);
            } else {
                // On paper, the swimmers are printed in a smaller font as a wrapped block at x
                // 350, 650 wide. The feed is n lines of 10 plus 5, so 3 lines give 35.
                report.SetFontPercent(80);
                const int n = report.TextBlock(350, report.CursorY, 0, l.swimmers, 10, 650);
                report.SetFontPercent(100);
                report.LineFeed(n * 10 + 5);
            }
        }
    }
    report.LineFeed(15);
}

void TRecordReport::printSideBySide(TOxaReport &report)
{
    const bool html = report.Mode() == ReportMode::Html;
    // Both sexes are collected before the check, and the first failing one is reported.
    auto men = Collect(swim::Men, html);
    auto women = Collect(swim::Women, html);
    if (!men || !women) {
        report.Fail(!men ? men.error() : women.error());
        return;
    }
    QList<TRecordInfo> left = *men, right = *women;
    // Align by style: the side whose style sorts later gets an empty place.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i >= left.size()) {
            left.append(TRecordInfo());
            continue;
        }
        if (i >= right.size()) {
            right.append(TRecordInfo());
            continue;
        }
        const QString kl = swim::StyleSortKey(0, left.at(i).style), kr = swim::StyleSortKey(0, right.at(i).style);
        if (kl < kr)
            right.insert(i, TRecordInfo());
        else if (kr < kl)
            left.insert(i, TRecordInfo());
    }
    report.SetColumns(QStringLiteral("L300;C400;R300"));
    report.PrintRow({swim::SexName(swim::Men), swim::PoolLongText(m_pool), swim::SexName(swim::Women)}, tfBold);
    report.SetColumns(sideColumns);
    int group = -1;
    int lastStyle = -1;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (report.Cancelled())
            return;
        const TRecordInfo &l = left.at(i), &r = right.at(i);
        // A row whose left side is empty takes its style from the right side.
        const swim::StyleRecord &style = l.isEmpty() ? r.style : l.style;
        if (groupOf(style) != group) {
            group = groupOf(style);
            report.LineFeed(6);
            report.HorzLine(1);
        }
        const int page = report.PageNumber;
        report.NeedSpace(l.swimmers.isEmpty() && r.swimmers.isEmpty() ? 10 : 25);
        if (style.id != lastStyle || report.PageNumber != page)
            report.PrintCell(4, styleName(m_dm, style));
        lastStyle = style.id;
        for (int side = 0; side < 2; ++side) {
            const TRecordInfo &x = side == 0 ? l : r;
            if (x.isEmpty())
                continue;
            // Cells 0..3 are the men's side and 5..8 the women's.
            const int base = side == 0 ? 0 : 5;
            report.PrintCell(base, x.name, x.nameIsMarkup ? tfHtmlMarkup : 0);
            report.PrintCell(base + 1, x.birthYear);
            report.PrintCell(base + 2, swim::FormatSwimTime(x.time, true).trimmed());
            report.PrintCell(base + 3, core::FormatDate(false, x.date));
        }
        report.LineFeed(10);
        // The taller of the two swimmer blocks sets the feed, so the next row cannot overlap
        // either block. In HTML, swimmers add one 10-unit line.
        int extra = 0;
        for (int side = 0; side < 2; ++side) {
            const TRecordInfo &x = side == 0 ? l : r;
            if (x.swimmers.isEmpty())
                continue;
            if (html) {
                report.HtmlSetSpan(side == 0 ? 0 : 5, 4);
                report.PrintCell(side == 0 ? 0 : 5, x.swimmers);
                extra = 10;
            } else {
                report.SetFontPercent(70);
                const int n = report.TextBlock(side == 0 ? 0 : 605, report.CursorY, 0, x.swimmers, 10, 395);
                report.SetFontPercent(100);
                extra = std::max(extra, n * 10 + 5);
            }
        }
        if (extra > 0)
            report.LineFeed(extra);
    }
    report.LineFeed(15);
}

// The maximum date comes before the minimum in both the argument list and the members.
TFNewRecordPrint::TFNewRecordPrint(db::TDmoClub &dm, TOxaReport &report, const QDate &maxDate, const QDate &minDate)
    : m_dm(dm), m_report(report), m_max(maxDate), m_min(minDate)
{
}

core::Result<QList<int>> TFNewRecordPrint::RecordListsInPeriod()
{
    // Both dates are passed as day numbers. A list is chosen if it has an individual or relay
    // record whose event date lies in [min, max], both ends included; lists are ordered by
    // SORTCODE.
    const double from = core::DateValue::fromDate(m_min).days();
    const double to = core::DateValue::fromDate(m_max).days();
    auto q = m_dm.connection().NewQuery(QStringLiteral(
        "select RECORDLISTSID from RECORDLISTS where RECORDLISTSID in (select RECORDLISTSID from RECORDS RC, RESULTS RS "
        "where RC.RESULTSID = RS.RESULTSID and EVENTDATE >= :PMINDATE1 and EVENTDATE <= :PMAXDATE1) "
        "or RECORDLISTSID in (select RECORDLISTSID from RRECORDS RR, RELAYS RL where RR.RELAYSID = RL.RELAYSID "
        "and EVENTDATE >= :PMINDATE2 and EVENTDATE <= :PMAXDATE2) order by SORTCODE"));
    q->setParams({{QStringLiteral("PMINDATE1"), from}, {QStringLiteral("PMAXDATE1"), to},
                  {QStringLiteral("PMINDATE2"), from}, {QStringLiteral("PMAXDATE2"), to}});
    if (auto st = q->open(); !st)
        return st.error();
    QList<int> ids;
    for (; !q->eof(); q->next())
        ids << q->asInteger(QStringLiteral("RECORDLISTSID"));
    q->close();
    return ids;
}

void TFNewRecordPrint::PrintList(int listId)
{
    TOxaReport &report = m_report;
    const bool html = report.Mode() == ReportMode::Html;
    // This TRecordReport is used here only to look up the list name.
    TRecordReport names(m_dm);
    const QString title = names.ListName(listId);
    report.status().setDetail(title);
    // NeedSpace(40) keeps the title row from being left alone at the foot of a page.
    report.NeedSpace(40);
    report.SetColumns(QStringLiteral("L1000"));
    report.PrintRow({title}, tfBold);
    report.LineFeed(5);
    report.SetColumns(historyColumns);
    const core::DateValue max = core::DateValue::fromDate(m_max), min = core::DateValue::fromDate(m_min);
    const QHash<int, QString> sites = html ? websites(m_dm) : QHash<int, QString>();

    results::TIRecordDataSet ind(m_dm);
    ind.SetList(listId);
    // SetDateRange takes the maximum first, as this class keeps its dates.
    ind.SetDateRange(max, min);
    if (auto st = ind.OpenRecords(results::TRecordDataSet::ByDate); !st) {
        report.Fail(st.error());
        return;
    }
    // Individual records come first, then relays, each in date order. Cancelling stops each loop.
    for (; !ind.eof() && !report.Cancelled(); ind.NextRecord()) {
        bool markup = false;
        const QString name = nameText(ind.MemberName(false), sites.value(ind.ResultId()), html, markup);
        report.NeedSpace(10);
        report.PrintCell(0, styleName(m_dm, ind.Style()));
        report.PrintCell(1, ind.TimeText());
        report.PrintCell(2, ind.PoolText());
        report.PrintCell(4, name, markup ? tfHtmlMarkup : 0);
        report.PrintCell(5, twoDigitYear(ind.BirthDate()));
        report.PrintCell(6, ind.MeetPlaceText());
        report.PrintCell(7, ind.EventDateText());
        report.LineFeed(10);
    }
    ind.close();
    results::TRRecordDataSet rel(m_dm);
    rel.SetList(listId);
    rel.SetDateRange(max, min);
    if (auto st = rel.OpenRecords(results::TRecordDataSet::ByDate); !st) {
        report.Fail(st.error());
        return;
    }
    for (; !rel.eof() && !report.Cancelled(); rel.NextRecord()) {
        const QString swimmers = rel.SwimmersText();
        report.NeedSpace(25);
        report.PrintCell(0, styleName(m_dm, rel.Style()));
        report.PrintCell(1, rel.TimeText());
        report.PrintCell(2, rel.PoolText());
        report.PrintCell(4, rel.TeamText());
        report.PrintCell(6, rel.MeetPlaceText());
        report.PrintCell(7, rel.EventDateText());
        report.LineFeed(10);
        // The team's swimmers go under the team: a span in HTML, or on paper a wrapped block at x
        // 400, 600 wide, fed n * 10 + 5.
        if (html) {
            report.HtmlSetSpan(4, 4);
            report.PrintCell(4, swimmers);
            report.LineFeed(10);
        } else {
            const int n = report.TextBlock(400, report.CursorY, 0, swimmers, 10, 600);
            report.LineFeed(n * 10 + 5);
        }
    }
    rel.close();
    report.LineFeed(20);
}

RecordListsPrint::RecordListsPrint(db::TDmoClub &dm, QList<int> lists, QList<int> pools, int kind)
    : m_dm(dm), m_records(dm), m_lists(std::move(lists)), m_pools(std::move(pools)), m_kind(kind)
{
}

QString RecordListsPrint::caption() const
{
    return QStringLiteral("Aktuelle Rekorde");
}

void RecordListsPrint::oneExemplar(TOxaReport &report)
{
    // There is one page per pair of list and pool, with lists as the outer loop. The first pair
    // opens the title page and each later one a new page.
    m_records.PrepareHeads(report);
    bool first = true;
    for (int list : std::as_const(m_lists))
        for (int pool : std::as_const(m_pools)) {
            if (report.Cancelled())
                return;
            // The same TRecordReport is reused for every pair, so list, pool and kind are set
            // again before each Print.
            m_records.SetList(list);
            m_records.SetPool(pool);
            m_records.SetKind(m_kind);
            const QString name = m_records.ListName(list);
            report.Document.FirstHeadLeft = QStringList{name};
            report.Document.HeadLeft = QStringList{name};
            if (first)
                report.BeginTitlePage(0);
            else
                report.NewPage();
            first = false;
            m_records.Print(report);
        }
}

RecordHistoryPrint::RecordHistoryPrint(db::TDmoClub &dm, QList<int> lists, const QDate &from, const QDate &to)
    : m_dm(dm), m_lists(std::move(lists)), m_from(from), m_to(to)
{
}

QString RecordHistoryPrint::caption() const
{
    return core::GetText(u'C', 257);
}

void RecordHistoryPrint::initReport(TOxaReport &report)
{
    // The same text is used for both heads and the HTML title.
    report.Document.FirstHeadLeft = QStringList{core::GetText(u'C', 257)};
    report.Document.HeadLeft = QStringList{core::GetText(u'C', 257)};
    report.SetHtmlTitle(core::GetText(u'C', 257));
}

void RecordHistoryPrint::oneExemplar(TOxaReport &report)
{
    // m_printed counts lists from 0 for each exemplar.
    m_printed = 0;
    // TFNewRecordPrint takes the maximum date first, so m_to is passed before m_from.
    TFNewRecordPrint printer(m_dm, report, m_to, m_from);
    auto lists = printer.RecordListsInPeriod();
    if (!lists) {
        report.Fail(lists.error());
        return;
    }
    for (int list : std::as_const(*lists)) {
        // An empty m_lists accepts every list that has records in the period.
        if (!m_lists.isEmpty() && !m_lists.contains(list))
            continue;
        if (report.Cancelled())
            return;
        // The title page and the date-range row come only before the first printed list. If no
        // list qualifies, no page is begun.
        if (m_printed == 0) {
            report.BeginTitlePage(0);
            report.SetColumns(QStringLiteral("R1000"));
            report.PrintRow({core::FormatDateRange(true, m_to, m_from)});
        }
        printer.PrintList(list);
        ++m_printed;
    }
}

} // namespace zirmel::reports
