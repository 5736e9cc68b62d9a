// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/memberfilter.h"
#include "db/membertable.h"
#include "reports/reportclient.h"

#include <QString>

#include <optional>

namespace zirmel::db {
class TDmoClub;
class DataSet;
} // namespace zirmel::db

namespace zirmel::reports {

class TOxaReport;

// Which persons a member printout takes.
struct MemberChoice
{
    QString reference;                      // a filter reference; empty: all members
    std::optional<db::FilterRow> filter;   // a filter that is not stored; used instead
    int collectAge = 99;                    // from this age on, a household is one unit
};

// The base of the member printouts: it builds the selection of a member choice, walks it
// (passes by sex, entries by group, members), prints the list title and the group titles, and
// in multi-file HTML output saves one page per group ("group_" + code) and the index. A list
// decides which members pass, how a member is printed and what stands at the top of a page.
class MemberFilterList : public ReportClient
{
public:
    explicit MemberFilterList(db::TDmoClub &dm);
    ~MemberFilterList() override;

    // A new choice; the selection is built anew at the next run.
    void setChoice(const MemberChoice &choice);
    const MemberChoice &choice() const { return m_choice; }
    // The next run builds the selection anew (a list option that changes it).
    void markRebuild() { m_rebuild = true; }
    // Builds the selection now when it is marked; a run does it in its init event.
    core::Result<db::TMemberTable::TRunResult> BuildSelection(core::Progress *progress = nullptr);
    db::TMemberTable &memberTable() { return m_table; }

    // The index page of multi-file HTML output (the settings' EHtmlIndexFile).
    QString indexFileName = QStringLiteral("index.html");

    int TitleSpace = 15;        // line units after the title block
    int RowSpace = 10;          // line units that must fit before a member
    int GroupSpace = 80;        // line units that must fit before a group title
    QString MemberColumns;      // column definition of the member rows
    int MemberFontPercent = 100;

    // Members printed by the last run.
    int membersPrinted() const { return m_printed; }

    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

protected:
    // Whether a member of the filter's choice is printed (asked while the selection is built).
    virtual bool AcceptMember(const db::DataSet &member);
    virtual void PrintListTitle(TOxaReport &report);
    virtual void PrintGroupTitle(TOxaReport &report);
    virtual void AfterPageBreak(TOxaReport &report);
    virtual void PrintMember(TOxaReport &report) = 0;

    db::TDmoClub &m_dm;
    db::TMemberTable m_table;

private:
    MemberChoice m_choice;
    bool m_rebuild = true;
    int m_printed = 0;
};

} // namespace zirmel::reports
