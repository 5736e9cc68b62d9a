// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/memberprintlists.h"

#include "core/dateformat.h"
#include "core/textcodec.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/membertexts.h"
#include "reports/memberfees.h"
#include "reports/memberprinttexts.h"
#include "reports/textflags.h"
#include "reports/toxareport.h"

#include <algorithm>

namespace zirmel::reports {

namespace {

// A distance from the paper's top edge (1/10 mm) as a line position of the body.
int linePosition(const TOxaDocument &doc, int y)
{
    // A line height of at least 1 keeps the division defined. Doubling the numerator and adding h
    // rounds to the nearest tenth of a line: (y − MarginTop) = 47, h = 40 gives (940 + 40) / 80 =
    // 12, where 470 / 40 is 11.75. The result counts 10 units per line.
    const int h = std::max(1, doc.LineHeight());
    return int((qint64(y - doc.MarginTop) * 10 * 2 + h) / (2 * h));
}

} // namespace

// ---- short letters

const QString MemberSimpleLetter::Section = QStringLiteral("TFMemberSimpleLetter");

MemberSimpleLetter::MemberSimpleLetter(db::TDmoClub &dm) : MemberFilterList(dm)
{
}

QString MemberSimpleLetter::caption() const
{
    return QStringLiteral("Kurzbriefe drucken");
}

void MemberSimpleLetter::setupReport(TOxaReport &report)
{
    report.IniVarID = 1;
    report.IniVarSection = Section;
    report.Document.Name = QStringLiteral("Kurzbrief");
    report.Document.SetOptions(TDocumentOption::doCanSetMargins | TDocumentOption::doCanSetAddressPos);
    report.SetOptions(TPrnDlgOption::pdCanPreview);
}

int MemberSimpleLetter::halfPageLines(const TOxaReport &report)
{
    const TOxaDocument &doc = report.Document;
    // The position of the bottom of the upper half, in tenths of a line, is turned into whole
    // lines, less 4: a position of 140 gives 14 − 4 = 10 lines.
    return linePosition(doc, doc.PageHeight() / 2 - doc.MarginBottom) / 10 - 4;
}

void MemberSimpleLetter::initReport(TOxaReport &report)
{
    MemberFilterList::initReport(report);
    if (halfPage) {
        report.Document.FootLeft.clear();
        report.Document.FootCenter.clear();
        report.Document.FootRight.clear();
    }
    // oneExemplar overwrites the last line of both head lists for each letter, so these empty
    // lines must be appended before it runs.
    report.Document.FirstHeadLeft << QString();
    report.Document.HeadLeft << QString();
}

// The oneExemplar of this class does not walk members through the base class; it prints from the
// collected fee units instead.
void MemberSimpleLetter::PrintMember(TOxaReport &report)
{
    (void)report;
}

void MemberSimpleLetter::oneExemplar(TOxaReport &report)
{
    m_letters = 0;
    TOxaDocument &doc = report.Document;
    // PageNumber is raised before each StartPage, so the first sheet is numbered 1.
    report.PageNumber = 0;
    int maxLines = 999;
    int halfHeight = 0;
    if (halfPage) {
        // halfHeight is half the page in line units, taken between the line positions of the
        // page's bottom and top edges: 300 and −20 give 160.
        halfHeight = (linePosition(doc, doc.PageHeight()) - linePosition(doc, 0)) / 2;
        maxLines = halfPageLines(report);
    }
    // The window address is only used on whole sheets; with half sheets, doAddress is ignored.
    const bool address = doAddress && !halfPage;
    // Letters go to the distinct fee units, one letter per member or household, with a member
    // listed in several groups taking a single letter.
    const core::Result<FeeRunData> units = CollectFees(m_table, m_dm.upperCaseNames, defaultCountry, &report.status());
    if (!units) {
        report.Fail(units.error());
        return;
    }
    const QStringList lines = core::splitLines(text);
    for (const FeeUnit &unit : units->distinctUnits()) {
        if (report.Cancelled())
            return;
        const QString block = unit.address();
        const QString firstLine = block.section(QStringLiteral("\r\n"), 0, 0);
        if (address) {
            // In address mode, progress is shown every 25th letter.
            if ((m_letters + 1) % 25 == 0)
                report.status().setDetail(core::Format(texts::lettersDone(), m_letters + 1));
            doc.FirstHeadLeft.last() = QString();
            report.BeginLetter(block);
        } else {
            // On half sheets, even letters start a new sheet at its top and odd ones go to the
            // lower half of the same sheet: letters 0 and 1 share sheet 1, and letter 2 starts
            // sheet 2.
            const bool newSheet = !halfPage || m_letters % 2 == 0;
            if (newSheet) {
                report.EndPage(true);
                ++report.PageNumber;
                report.StartPage();
                report.CursorY = 0;
            } else {
                report.CursorY = halfHeight;
            }
            doc.FirstHeadLeft.last() = texts::letterTo() + firstLine;
            const int top = report.CursorY;
            report.PrintLines(0, top, tfBold | tfLeft, doc.FirstHeadLeft);
            report.PrintLines(1000, top, tfBold | tfRight, doc.FirstHeadRight);
            // The cursor moves below the longer of the two head columns, 10 units per line plus
            // 20: three left lines and one right line give top + 50.
            report.CursorY = top + 10 * std::max<int>(int(doc.FirstHeadLeft.size()), int(doc.FirstHeadRight.size())) + 20;
            report.HorzLine(3);
            // The two rules, one unit apart, make a double line under the head.
            report.CursorY += 1;
            report.HorzLine(3);
            report.LineFeed(15);
        }
        int limit = maxLines;
        if (halfPage) {
            // Each line takes a unit more than its height (NeedSpace steps one): the lower half
            // must hold the text as well, or a letter would run onto the next sheet.
            const int bodyEnd = int(qint64(doc.TextAreaHeight() - doc.FooterHeight()) * 10 / std::max(1, doc.LineHeight()));
            // The upper letter adds halfHeight to its cursor, and the lower letter already
            // includes it, so both get the limit of the lower half: cursor 60 (upper) or 220
            // (lower) with halfHeight 160 both give 220.
            const int lowerStart = halfHeight + (report.CursorY - (m_letters % 2 == 0 ? 0 : halfHeight));
            // Each line is counted as 11 units, 10 units are kept free, and the result is capped
            // by maxLines and never falls below 0: bodyEnd 400 and lowerStart 220 give (400 − 10 −
            // 220) / 11 = 15 lines.
            limit = std::min(limit, std::max(0, (bodyEnd - 10 - lowerStart) / 11));
        }
        // HeadLeft gets the same recipient line as the first head.
        doc.HeadLeft.last() = texts::letterTo() + firstLine;
        if (fixedFont)
            report.SetPitch(TPitch::Fixed);
        for (int i = 0; i < lines.size() && i < limit; ++i) {
            report.NeedSpace(10);
            report.PrintText(lines.at(i));
            report.LineFeed(10);
        }
        // The pitch goes back to variable after each letter, so the next letter's head is not
        // printed in fixed pitch.
        report.SetPitch(TPitch::Variable);
        ++m_letters;
    }
}

// ---- notes

const QString MemberNotes::Section = QStringLiteral("TFMemberNotes");

MemberNotes::MemberNotes(db::TDmoClub &dm) : MemberFilterList(dm)
{
    GroupSpace = 60;
    // A column of 320 for address and phone, and one of 680 for the notes.
    MemberColumns = QStringLiteral("L320;L680");
}

QString MemberNotes::caption() const
{
    return QStringLiteral("Notizen drucken");
}

void MemberNotes::setupReport(TOxaReport &report)
{
    report.IniVarID = 1;
    report.IniVarSection = Section;
    report.Document.Name = QStringLiteral("Mitglieder");
}

QStringList MemberNotes::categoryList() const
{
    QStringList list;
    // Empty and blank items are dropped, and each name is trimmed and upper-cased behind "@":
    // "Training; arzt;;" gives "@TRAINING", "@ARZT".
    for (const QString &item : categories.split(u';', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            list << u'@' + item.trimmed().toUpper();
    return list;
}

QStringList MemberNotes::FilteredNotes(const QString &notes, const QStringList &categoryList)
{
    QStringList kept;
    // With categories, lines before the first "@" line are dropped, and each "@" line turns
    // keeping on or off until the next one. For example, "x / @TRAINING / a / @OTHER / b" with
    // @TRAINING keeps "@TRAINING" and "a".
    bool keep = categoryList.isEmpty();
    for (const QString &raw : core::splitLines(notes.trimmed())) {
        if (!categoryList.isEmpty() && raw.startsWith(u'@'))
            keep = categoryList.contains(raw.trimmed().toUpper());
        if (keep)
            kept << raw;
    }
    return kept;
}

bool MemberNotes::AcceptMember(const db::DataSet &member)
{
    if (allMembers)
        return true;
    const QString notes = member.asString(QStringLiteral("NOTES"));
    const QStringList list = categoryList();
    // Without categories, a member is taken only when its notes hold more than white space.
    if (list.isEmpty())
        return !notes.trimmed().isEmpty();
    const QString upper = notes.toUpper();
    // Any occurrence of "@NAME" in the upper-cased notes is a match, including one inside a longer
    // word, so a member can be taken whose filtered notes come out empty.
    return std::any_of(list.cbegin(), list.cend(), [&](const QString &c) { return upper.contains(c); });
}

void MemberNotes::initReport(TOxaReport &report)
{
    MemberFilterList::initReport(report);
    const QString head = categoryList().isEmpty() ? texts::notesTitle() : texts::notesCategoriesTitle() + categories.trimmed();
    report.Document.HeadLeft << head;
    report.Document.FirstHeadLeft << head;
}

bool MemberNotes::titles(const TOxaReport &report) const
{
    // A page per member applies only outside HTML; there the list and group titles are left out.
    return !pagePerMember || report.Mode() == ReportMode::Html;
}

void MemberNotes::PrintListTitle(TOxaReport &report)
{
    if (titles(report))
        MemberFilterList::PrintListTitle(report);
}

void MemberNotes::PrintGroupTitle(TOxaReport &report)
{
    if (!titles(report) || m_table.entryGroupCode().isEmpty())
        return;
    const QString name = m_table.entryGroupName();
    report.status().setDetail(name);
    if (m_table.groupHtmlLinks())
        report.HtmlAddAnchor(name);
    report.SetColumns(QStringLiteral("L1000"));
    report.PrintCell(0, name, tfBold | tfUnderline);
    report.LineFeed(10);
    report.HorzLine(3);
    // The columns go back to the member columns after the single-column title.
    report.SetColumns(MemberColumns);
}

void MemberNotes::PrintMember(TOxaReport &report)
{
    if (pagePerMember && report.Mode() != ReportMode::Html) {
        report.BeginTitlePage(15);
        report.SetColumns(MemberColumns);
    }
    const db::DataSet &row = m_table.members();
    QStringList left = core::splitLines(
        db::AddressBlock(db::MemberAddress::from(row), true, defaultCountry, m_dm.upperCaseNames));
    left << texts::phonePrefix() + row.asString(QStringLiteral("PHONEP"));
    QStringList right;
    for (const QString &line : FilteredNotes(row.asString(QStringLiteral("NOTES")), categoryList()))
        right << line.trimmed();
    // A block has as many rows as the longer of its two columns.
    const int n = int(std::max(left.size(), right.size()));
    // Space is asked for the whole block, at most 10 lines; if that starts a new page, a rule
    // opens the block there. A longer block breaks later through the NeedSpace of each row.
    if (report.NeedSpace(std::min(100, n * 10)))
        report.HorzLine(3);
    if (fixedFont)
        report.SetPitch(TPitch::Fixed);
    for (int i = 0; i < n; ++i) {
        report.NeedSpace(10);
        report.PrintCell(0, left.value(i));
        const QString note = right.value(i);
        // "@" lines are the category heads of the notes and print in bold without the "@".
        if (note.startsWith(u'@'))
            report.PrintCell(1, note.mid(1), tfBold);
        else
            report.PrintCell(1, note);
        report.LineFeed(10);
    }
    report.SetPitch(TPitch::Variable);
    report.HorzLine(3);
}

// ---- anniversaries

const QString MemberAnniversaryList::Section = QStringLiteral("TFMemberJubilaeumList");

MemberAnniversaryList::MemberAnniversaryList(db::TDmoClub &dm) : MemberFilterList(dm)
{
    TitleSpace = 10;
    MemberColumns = QStringLiteral("L300;L240;R100;R180;R180");
}

QString MemberAnniversaryList::caption() const
{
    return QStringLiteral("Liste runde Vereinszugehörigkeit");
}

void MemberAnniversaryList::setupReport(TOxaReport &report)
{
    report.IniVarID = 1;
    report.IniVarSection = Section;
}

QSet<int> MemberAnniversaryList::YearSet(const QStringList &checked)
{
    QSet<int> set;
    for (const QString &key : checked) {
        if (key == u"X1") {
            // "X1" stands for 0 years. X2, X3 and X4 each add 20 multiples of 5, 10 or 25: "X4"
            // gives 25 .. 500. Keys that are not numbers, and negative numbers, are ignored.
            set.insert(0);
        } else if (key == u"X2" || key == u"X3" || key == u"X4") {
            const int step = key == u"X2" ? 5 : key == u"X3" ? 10 : 25;
            for (int y = step; y <= 20 * step; y += step)
                set.insert(y);
        } else {
            bool ok = false;
            const int y = key.toInt(&ok);
            if (ok && y >= 0)
                set.insert(y);
        }
    }
    return set;
}

bool MemberAnniversaryList::AcceptMember(const db::DataSet &member)
{
    const core::DateValue entry = member.asDateTime(QStringLiteral("ENTRYDATE"));
    // Years of membership are the difference of calendar years alone, not of dates, and a member
    // without an entry date is never taken.
    return entry.isSet() && m_yearSet.contains(baseYear - entry.date().year());
}

core::Result<QList<MemberAnniversaryList::Row>> MemberAnniversaryList::Rows(core::Progress *progress)
{
    // AcceptMember depends on the year set, which a kept selection was not built with, so the set
    // is renewed and a rebuild is forced.
    m_yearSet = YearSet(years);
    markRebuild();
    const auto run = BuildSelection(progress);
    if (!run)
        return run.error();
    QList<Row> rows;
    // A member listed in several groups or passes gives a single row, at its first occurrence.
    QSet<int> done;
    m_table.StartPasses();
    while (m_table.NextPass())
        for (bool e = m_table.FirstEntry(); e; e = m_table.NextEntry())
            for (bool m = m_table.FirstMember(); m; m = m_table.NextMember()) {
                if (done.contains(m_table.currentMemberId()))
                    continue;
                done.insert(m_table.currentMemberId());
                const QDate entry = m_table.EntryDate().date();
                rows.append({m_table.currentMemberId(), m_table.Value(QStringLiteral("@FULLNAME_LF")), entry,
                             baseYear - entry.year()});
            }
    return rows;
}

void MemberAnniversaryList::initReport(TOxaReport &report)
{
    // The year set must be ready before the base initReport builds the selection.
    m_yearSet = YearSet(years);
    markRebuild();
    MemberFilterList::initReport(report);
    report.Document.HeadLeft << caption();
    report.Document.FirstHeadLeft << caption();
    report.SetHtmlTitle(caption());
}

void MemberAnniversaryList::pageHead(TOxaReport &report)
{
    report.SetFontPercent(70);
    report.SetColumns(MemberColumns);
    report.PrintRow({texts::feeColumn(1), texts::feeColumn(3), texts::birthDate(), texts::entryColumn()});
    report.LineFeed(10);
    report.SetFontPercent(MemberFontPercent);
}

void MemberAnniversaryList::PrintListTitle(TOxaReport &report)
{
    // The column heads follow the title block at once.
    MemberFilterList::PrintListTitle(report);
    pageHead(report);
}

void MemberAnniversaryList::PrintMember(TOxaReport &report)
{
    const db::DataSet &row = m_table.members();
    report.PrintRow({m_table.Value(QStringLiteral("@FULLNAME_LF")), db::PostalLine(db::MemberAddress::from(row)),
                     m_table.BirthDateText(), m_table.EntryDateText(),
                     core::Format(texts::years(), baseYear - m_table.EntryDate().date().year())});
    report.LineFeed(10);
}

// ---- attendance sheet

const QString AttendanceSheet::Section = QStringLiteral("TFAttendanceEmptyList");

AttendanceSheet::AttendanceSheet(db::TDmoClub &dm) : MemberFilterList(dm)
{
    MemberColumns = QStringLiteral("L5;L223;R20");
}

QString AttendanceSheet::caption() const
{
    return QStringLiteral("Präsenzliste drucken");
}

void AttendanceSheet::setupReport(TOxaReport &report)
{
    report.IniVarID = 1;
    report.IniVarSection = Section;
    report.Document.Name = QStringLiteral("Mitglieder");
    report.SetOptions(TPrnDlgOption::pdCanPreview);
}

bool AttendanceSheet::isWeekendColumn(const QDate &monthStart, int i)
{
    // Weekday 1 = Sunday .. 7 = Saturday.
    const int weekday = monthStart.dayOfWeek() % 7 + 1;
    const int f = 7 - weekday;
    return (i - f + 7) % 7 <= 1;
}

int AttendanceSheet::dayOfColumn(const QDate &monthStart, int i)
{
    // Columns past the month's end go on with 1, 2, 3: in a 31-day month, column 31 shows 1 and
    // column 33 shows 3.
    return i % monthStart.daysInMonth() + 1;
}

void AttendanceSheet::initReport(TOxaReport &report)
{
    MemberFilterList::initReport(report);
    // The month is moved to its 1st, since day columns and weekdays count from there.
    month = QDate(month.year(), month.month(), 1);
    const QString head = core::Format(texts::attendanceTitle(), core::FormatDateWith(QStringLiteral("mmmm yyyy"), month));
    report.Document.FirstHeadLeft << head;
    report.Document.HeadLeft << head;
    if (!title.isEmpty())
        report.Document.FirstHeadLeft << title;
}

void AttendanceSheet::dayHeader(TOxaReport &report)
{
    report.Line(252, report.CursorY - 1, 3, 1000, report.CursorY - 1);
    report.LineFeed(1);
    const int percent = report.FontPercent();
    report.SetFontPercent(70);
    const int y = report.CursorY;
    // Each of the 34 columns is 22 units wide from x 252, and its number is centred 11 units in.
    for (int i = 0; i < 34; ++i)
        report.TextAt(263 + 22 * i, y, tfCenter | (isWeekendColumn(month, i) ? tfBold : 0),
                      QString::number(dayOfColumn(month, i)));
    report.CursorY = y;
    report.LineFeed(10);
    for (int i = 0; i < 34; ++i)
        if (isWeekendColumn(month, i))
            report.Line(252 + 22 * i, report.CursorY + 1, 3, 274 + 22 * i, report.CursorY + 1);
    report.LineFeed(2);
    // 35 vertical lines border the 34 columns, the last at 252 + 22 × 34 = 1000.
    for (int i = 0; i <= 34; ++i)
        report.Line(252 + 22 * i, y - 1, 3, 252 + 22 * i, report.CursorY);
    report.CursorY -= 1;
    // Font and member columns are restored, because the header also prints mid-list after a page
    // break.
    report.SetFontPercent(percent);
    report.SetColumns(MemberColumns);
}

void AttendanceSheet::PrintGroupTitle(TOxaReport &report)
{
    MemberFilterList::PrintGroupTitle(report);
    // The day header also prints after entries without a group, where the base method prints no
    // title.
    dayHeader(report);
}

void AttendanceSheet::AfterPageBreak(TOxaReport &report)
{
    dayHeader(report);
}

void AttendanceSheet::PrintMember(TOxaReport &report)
{
    report.LineFeed(2);
    report.SetFontPercent(80);
    report.PrintRow({QString(), m_table.Value(QStringLiteral("@FULLNAME_LF")), m_table.YearOfBirth2()});
    report.HorzLine(3);
    const int y = report.CursorY;
    // The row is framed by short vertical lines at the left edge and at each of the 35 grid lines,
    // from 12 units above the rule down to it.
    report.Line(0, y - 12, 3, 0, y - 1);
    for (int i = 0; i <= 34; ++i)
        report.Line(252 + 22 * i, y - 12, 3, 252 + 22 * i, y - 1);
}

} // namespace zirmel::reports
