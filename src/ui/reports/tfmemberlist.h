// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/memberdefinitionlist.h"
#include "ui/reports/tfmemberfilterlist.h"

#include <memory>

class QPlainTextEdit;

namespace zirmel::ui {

// The member list of a definition file (".lst"), opened from the member menu's list entries:
// the choice of members and free lines printed below the title.
class TFMemberList : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberList")
public:
    // The window for the definition file path with its menu title; null after C/38 (a file
    // without columns) or when the file cannot be read, which the user was told.
    static std::unique_ptr<TFMemberList> open(db::TDmoClub &dm, const QString &title, const QString &path,
                                              QWidget *parent = nullptr);

    reports::MemberDefinitionList &definitionList() { return static_cast<reports::MemberDefinitionList &>(memberList()); }
    QPlainTextEdit *headLines() const { return m_head; }

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    TFMemberList(db::TDmoClub &dm, std::unique_ptr<reports::MemberDefinitionList> list, QWidget *parent);

    QPlainTextEdit *m_head;
};

} // namespace zirmel::ui
