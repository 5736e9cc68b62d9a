// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/common/toxafbrowsedataset.h"

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The member list for picking persons (group leaders, filter lists): the shared member table by
// name or, after the sort button, by number. When the current person is active only active
// persons are listed. The table is as before once the window closes.
class TFMemberBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberBrowse")
public:
    explicit TFMemberBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);

    bool byNumber() const { return m_byNumber; }
    void setByNumber(bool byNumber);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    db::TDmoClub &m_dm;
    bool m_byNumber = false;
    bool m_contextSaved = false;
};

} // namespace zirmel::ui
