// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/common/toxafbrowsedataset.h"

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The club list ("Vereinskartei") on the shared club table: by code or, after the sort button,
// by name; new, edit and delete through the club dialog and the club rules. The table's order
// and position are as before once the window closes.
class TFClubBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFClubBrowse")
public:
    explicit TFClubBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);

    bool byName() const { return m_byName; }
    void setByName(bool byName);
    // Deletes the current club after the question; false when nothing was deleted.
    bool deleteCurrent();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void editClub(bool isNew);

    db::TDmoClub &m_dm;
    bool m_byName = false;
    bool m_contextSaved = false;
};

} // namespace zirmel::ui
