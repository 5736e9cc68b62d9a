// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/common/toxafbrowsedataset.h"

class QLineEdit;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class DateEdit;

// The sessions of the current meet (the data module's cached sessions, loaded by the events
// window) with the fields of the current one below the list. A meet without sessions gets one
// when the window is shown. A session's day must lie within the meet's days (C/219). Closing
// writes the sessions; events of a session that is gone get session 0.
class TFSessionBrowse : public TOxaFBrowseDataSet
{
    Q_OBJECT
public:
    explicit TFSessionBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);

    // A new session after the highest, on the current session's day within the meet's days.
    core::Status addSession();
    core::Status deleteSession();
    // Writes the fields into the current session; false (with the message on the error line and
    // the focus on the field) when the day is outside the meet.
    bool storeFields();

    DateEdit *dateField() const { return m_date; }
    QLineEdit *timeField() const { return m_time; }
    QLineEdit *nameField() const { return m_name; }
    QSpinBox *numberField() const { return m_number; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadFields();
    core::DateValue firstDay() const;
    core::DateValue lastDay() const;

    db::TDmoClub &m_dm;
    QSpinBox *m_number = nullptr;
    DateEdit *m_date = nullptr;
    QLineEdit *m_time = nullptr;
    QLineEdit *m_name = nullptr;
    bool m_loading = false;
};

} // namespace zirmel::ui
