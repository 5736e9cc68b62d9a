// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/limitslistreport.h"

#include "core/dateformat.h"
#include "reports/toxareport.h"
#include "swim/swimtime.h"

namespace zirmel::reports {

namespace {

// Event, gap, style, the limits of the 25 m and 50 m pool, gap, the best in its pool's column,
// gap, place, date, percentage.
const QString columns = QStringLiteral("R40;L10;L160;D100;D100;L20;D100;D100;L30;L140;R110;R90");
const QString title = QStringLiteral("Erreichte Limiten");

QString timeText(swim::SwimTime time)
{
    // A time that is not a real time gives an empty cell, and an empty cell is not printed.
    return swim::IsRealTime(time) ? swim::FormatSwimTime(time).trimmed() : QString();
}

} // namespace

LimitsListReport::LimitsListReport(QString meetName, QList<meets::LimitsLine> lines)
    : m_meetName(std::move(meetName)), m_lines(std::move(lines))
{
}

QString LimitsListReport::caption() const
{
    return title;
}

void LimitsListReport::setupReport(TOxaReport &report)
{
    report.Document.Name = QStringLiteral("Limiten");
    // The footers are set after the preset, so these are the ones in force whatever the preset
    // holds.
    report.Document.ApplyPreset(0);
    report.Document.FootCenter = QStringList{QStringLiteral("@PAGE@")};
    report.Document.FootRight = QStringList{QStringLiteral("@DATE@")};
}

void LimitsListReport::initReport(TOxaReport &report)
{
    // The first page's head has the title and the meet name on two lines; the later pages join
    // them on one line with " - ".
    report.Document.FirstHeadLeft = QStringList{title, m_meetName};
    report.Document.HeadLeft = QStringList{title + QStringLiteral(" - ") + m_meetName};
    report.SetHtmlTitle(title + QStringLiteral(" - ") + m_meetName);
}

void LimitsListReport::oneExemplar(TOxaReport &report)
{
    report.BeginTitlePage(10);
    // Starts at -1 so that the first line opens a member group.
    int member = -1;
    for (const meets::LimitsLine &l : m_lines) {
        // A cancelled print stops at once, without the rest of the lines.
        if (report.Cancelled())
            return;
        if (l.memberId != member) {
            member = l.memberId;
            // Space is asked for the member name and the lines after it before the name is
            // printed.
            report.NeedSpace(30);
            report.LineFeed(6);
            // The name gets one full-width column; the twelve columns are set again for the
            // member's event lines.
            report.SetColumns(QStringLiteral("L1000"));
            report.PrintCell(0, l.memberName, tfBold);
            report.LineFeed(10);
            report.SetColumns(columns);
        }
        // Event number 0 marks a line that has only its style text, printed in the style column.
        if (l.eventNumber == 0) {
            report.PrintRow({QString(), QString(), l.styleText});
            continue;
        }
        // Bold applies only to the style (2) and the two best-time columns (6, 7), as the flags in
        // the print loop show.
        const int flags = l.highlighted ? tfBold : 0;
        QStringList cells{QString::number(l.eventNumber), QString(), l.styleText, timeText(l.limitShort),
                          timeText(l.limitLong), QString(), QString(), QString(), QString(), l.meetPlace,
                          l.date.isSet() ? core::FormatDate(false, l.date.date()) : QString(),
                          QStringLiteral("%1%").arg(l.percent)};
        // bestPool 0 puts the best time in column 6 (25 m) and 1 puts it in column 7 (50 m); any
        // other value leaves both empty.
        if (l.bestPool == 0 || l.bestPool == 1)
            cells[6 + l.bestPool] = timeText(l.best);
        report.NeedSpace(10);
        for (int i = 0; i < cells.size(); ++i) {
            // Empty cells are skipped, so the gap columns and unset times print nothing.
            if (!cells[i].isEmpty())
                report.PrintCell(i, cells[i], (i == 2 || i == 6 || i == 7) ? flags : 0);
        }
        report.LineFeed(10);
    }
}

} // namespace zirmel::reports
