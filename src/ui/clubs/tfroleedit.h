// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

class QLineEdit;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The role dialog ("Funktion"): code (required), name and sort code of a club function.
class TFRoleEdit : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRoleEdit")
public:
    TFRoleEdit(db::TDmoClub &dm, bool isNew, QWidget *parent = nullptr);
    ~TFRoleEdit() override;

    bool started() const { return m_started; }
    bool save();
    void accept() override;
    void reject() override;

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::TDmoClub &m_dm;
    bool m_isNew;
    bool m_started = false;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QSpinBox *m_sort = nullptr;
};

} // namespace zirmel::ui
