// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportclient.h"
#include "results/personalbests.h"
#include "swim/style.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

class TOxaReport;
class TZtbFile;

// The name and year of birth of the members a printout lists, read once per run.
struct PrintedMember
{
    QString name;
    int birthYear = 0;
};
QHash<int, PrintedMember> ReadPrintedMembers(db::TDmoClub &dm);

// The members of a filter by its groups, in the filter's order; a member stands only in the first
// group that holds him. A filter without groups gives one group with an empty name.
struct MemberGroup
{
    QString name;
    QList<int> members;
};
core::Result<QList<MemberGroup>> ReadMemberGroups(db::TDmoClub &dm, const QString &filterReference);

// The personal-best sheet of one member or of each member of a list: the period bests per style
// and pool, with the absolute filter, and with statistics the improvement since the comparison
// date and the averages of the best points.
class PersonalBestReport : public ReportClient
{
public:
    PersonalBestReport(db::TDmoClub &dm, QList<int> memberIds);
    // The members of a filter: each group's name heads its members. In HTML with several files
    // each member gets a page of his own ("member_<id>.htm") and the index links them.
    PersonalBestReport(db::TDmoClub &dm, QList<MemberGroup> groups);

    results::PersonalBests &bests() { return m_bests; }
    // Only members with a result in the period (with the absolute filter: with news).
    void setOnlyWithTimes(bool on) { m_onlyWithTimes = on; }
    // Each member on a sheet of his own.
    void setPagePerMember(bool on) { m_pagePerMember = on; }

    QString caption() const override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

    // Members printed by the last run.
    int membersPrinted() const { return m_printed; }
    // The first cell of a row: the distance with "y" for the yards pool, else "m".
    static QString DistanceText(const swim::StyleRecord &style, int pool);
    static QString MemberPageName(int memberId) { return QStringLiteral("member_%1").arg(memberId); }
    QString indexFileName = QStringLiteral("index.html");

private:
    void printMember(TOxaReport &report, int memberId, const QList<results::PersonalBestRow> &rows);

    db::TDmoClub &m_dm;
    results::PersonalBests m_bests;
    QList<MemberGroup> m_groups;
    QHash<int, PrintedMember> m_names;
    bool m_onlyWithTimes = false;
    bool m_pagePerMember = false;
    int m_printed = 0;
};

// "Ehrentafel": per member with news a block of the new personal bests of the period as
// flowing text, optionally followed by the records set in the period.
class HonourListReport : public ReportClient
{
public:
    HonourListReport(db::TDmoClub &dm, QList<int> memberIds, const QDate &from, const QDate &to);
    void setWithRecords(bool on) { m_withRecords = on; }

    QString caption() const override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;
    int membersPrinted() const { return m_printed; }

    // The flowing text of one member's new bests (by date): "place, date, pool: " before each
    // change of meet, then "style time;" per item.
    static QString BestsText(db::TDmoClub &dm, const QList<results::PersonalBestRow> &bests);

private:
    db::TDmoClub &m_dm;
    QList<int> m_members;   // empty: every member
    QDate m_from;
    QDate m_to;
    bool m_withRecords = false;
    int m_printed = 0;
};

// The summary-of-times table of a ".ztb" definition: one line per member and pool, each cell
// the period best of its column's style; a time that stands as a current record is bold.
class TimeTableReport : public ReportClient
{
public:
    TimeTableReport(db::TDmoClub &dm, const TZtbFile &table, QList<int> memberIds, const QDate &from, const QDate &to);
    // -1: every pool in which the member has a time.
    void setPool(int pool) { m_pool = pool; }
    void setTitle(const QString &title) { m_title = title; }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;
    int linesPrinted() const { return m_lines; }

private:
    db::TDmoClub &m_dm;
    const TZtbFile &m_table;
    QList<int> m_members;
    QDate m_from;
    QDate m_to;
    int m_pool = -1;
    QString m_title;
    int m_lines = 0;
};

} // namespace zirmel::reports
