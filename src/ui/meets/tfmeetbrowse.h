// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/common/toxafbrowsedataset.h"

class QLabel;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFMeet;

// All meets ("Veranstaltungen", TblMeetsShow without the panel's course filter), in date order
// or, after the sort button, in number order. Typing searches the number in number order and
// the first day in date order. New, edit and delete are the meet panel's, with the general
// page only; without a panel the list only shows and picks.
class TFMeetBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMeetBrowse")
public:
    TFMeetBrowse(db::TDmoClub &dm, TFMeet *panel, QWidget *parent = nullptr);

    bool numberOrder() const { return m_numberOrder; }
    void setNumberOrder(bool on);
    // The first meet in date order from the typed text on (a text that is no date finds nothing).
    bool locateDateText(const QString &text);
    // Makes the first meet on or after day (days since 30.12.1899) current; the last one when
    // every meet is older.
    void openAtDay(double day);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateLabels();

    db::TDmoClub &m_dm;
    QLabel *m_meetName = nullptr;
    bool m_numberOrder = false;
};

} // namespace zirmel::ui
