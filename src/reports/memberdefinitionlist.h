// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/lstdefinition.h"
#include "reports/memberfilterlist.h"

#include <QStringList>

namespace zirmel::reports {

// What a member list of a definition file prints besides the members.
struct MemberListOptions
{
    QString definitionFile;     // the ".lst" file (a path or a built-in ":/defs/..." file)
    QString title;              // the list's title (the menu entry's)
    QStringList headLines;      // free lines below the title, one row each
};

// The member list of a definition file (".lst"): a legend of column titles on every page,
// group titles with rules, and per member the definition's columns, lines, rules and vertical
// lines.
class MemberDefinitionList : public MemberFilterList
{
public:
    // The settings section of the list's document and options.
    static const QString Section;

    explicit MemberDefinitionList(db::TDmoClub &dm);

    MemberListOptions options;

    // Reads options.definitionFile in the print language; C/38 when it has no column.
    core::Status LoadDefinition();
    const LstDefinition &definition() const { return m_def; }

    QString caption() const override { return options.title; }
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    bool hasPageHead() const override { return true; }
    void pageHead(TOxaReport &report) override;

protected:
    void PrintListTitle(TOxaReport &report) override;
    void PrintGroupTitle(TOxaReport &report) override;
    void AfterPageBreak(TOxaReport &report) override;
    void PrintMember(TOxaReport &report) override;

private:
    void legend(TOxaReport &report);
    // The record rules; the vertical lines start at the first of them.
    void bodyRules(TOxaReport &report);
    void cell(TOxaReport &report, int index, const QString &text, int flags = 0);

    LstDefinition m_def;
    int m_linesTop = 0;
};

} // namespace zirmel::reports
