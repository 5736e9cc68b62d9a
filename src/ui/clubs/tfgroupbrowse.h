// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/common/toxafbrowsedataset.h"

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The group list ("Gruppenkartei") in the order of the sort codes. A new group takes the place
// of the current one (after the last one when asked); renaming and deleting carry into the
// members' group lists. The printed group list comes with the report windows.
class TFGroupBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFGroupBrowse")
public:
    explicit TFGroupBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);

    void newGroup();
    void editGroup();
    // Deletes the current group after the question (when the settings ask for it).
    bool deleteCurrent();

private:
    db::TDmoClub &m_dm;
};

} // namespace zirmel::ui
