// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/memberfilterlist.h"
#include "ui/reports/toxaprintdlg.h"

#include <memory>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFrFilterSelect;

// The base of the member printout windows: a print dialog with the choice of members (a filter
// and the age from which households are one unit), kept as Filter and CollectAge in the window's
// section. HTML output is one page per group plus an index when the filter asks for a new page
// per group.
class TFMemberFilterList : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberFilterList")
public:
    TFMemberFilterList(db::TDmoClub &dm, std::unique_ptr<reports::MemberFilterList> list, QWidget *parent = nullptr);
    ~TFMemberFilterList() override;

    reports::MemberFilterList &memberList() { return *m_list; }
    TFrFilterSelect *filterSelect() const { return m_filter; }

    void LoadSettings() override;
    void SaveSettings() override;

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    std::unique_ptr<reports::MemberFilterList> m_list;
    TFrFilterSelect *m_filter;
};

} // namespace zirmel::ui
