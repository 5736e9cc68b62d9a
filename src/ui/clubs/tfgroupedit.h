// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The group dialog ("Gruppe bearbeiten") on the current row of the shared group table, which
// the caller has put into edit or insert mode. OK checks the code and the leader and posts; a
// changed code is carried into the members' group lists, a new group takes its sort code.
class TFGroupEdit : public TOxaForm
{
    Q_OBJECT
public:
    // sortCode: the place of a new group (see ClubRules::NewGroupSortCode).
    TFGroupEdit(db::TDmoClub &dm, bool isNew, int sortCode, QWidget *parent = nullptr);
    ~TFGroupEdit() override;

    bool save();
    void accept() override;
    void reject() override;

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QSpinBox *leaderEdit() const { return m_coach; }
    QLabel *countLabel() const { return m_count; }

private:
    void showLeader();
    void pickLeader();

    db::TDmoClub &m_dm;
    bool m_isNew;
    int m_sortCode;
    QString m_oldCode;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QSpinBox *m_coach = nullptr;
    QLabel *m_coachName = nullptr;
    QDoubleSpinBox *m_fee = nullptr;
    QSpinBox *m_fee2 = nullptr;
    QSpinBox *m_sort = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace zirmel::ui
