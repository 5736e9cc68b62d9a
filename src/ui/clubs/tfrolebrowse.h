// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/common/toxafbrowsedataset.h"

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The list of club functions ("Liste mit Funktionen") in the order of their sort codes.
class TFRoleBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRoleBrowse")
public:
    explicit TFRoleBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);

    bool deleteCurrent();

private:
    void editRole(bool isNew);

    db::TDmoClub &m_dm;
};

} // namespace zirmel::ui
