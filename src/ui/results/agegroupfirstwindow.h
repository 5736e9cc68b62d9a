// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/reports/toxaprintdlg.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// "Jahrgangsbeste drucken": the fastest man and woman per age group for the checked styles, the
// period, the pool and the checked clubs.
class AgeGroupFirstWindow : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "AgeGroupFirstWindow")
public:
    explicit AgeGroupFirstWindow(db::TDmoClub &dm, QWidget *parent = nullptr);

    QListWidget *styles() const { return m_styles; }
    QLineEdit *groups() const { return m_groups; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }

    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    QListWidget *m_styles;
    QListWidget *m_clubs;
    QLineEdit *m_groups;
    QComboBox *m_pool;
    QDateEdit *m_from;
    QDateEdit *m_to;
};

} // namespace zirmel::ui
