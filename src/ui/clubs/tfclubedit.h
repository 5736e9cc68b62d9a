// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

class QComboBox;
class QLineEdit;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The club dialog ("Verein"): a new row of the shared club table or its current row. OK checks
// the code (not empty), the nation (a known code) and the region (one of the nation's, or
// confirmed), then posts; Cancel drops the changes.
class TFClubEdit : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFClubEdit")
public:
    TFClubEdit(db::TDmoClub &dm, bool isNew, QWidget *parent = nullptr);
    ~TFClubEdit() override;

    // False when the row could not be put into edit mode (the error line says why).
    bool started() const { return m_started; }
    // The checks and the post of OK; false leaves the dialog open.
    bool save();

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *nationBox() const { return m_nation; }
    QComboBox *regionBox() const { return m_lsc; }

    void accept() override;
    void reject() override;

private:
    void fillRegions();

    db::TDmoClub &m_dm;
    bool m_isNew;
    bool m_started = false;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_shortName = nullptr;
    QComboBox *m_lsc = nullptr;
    QComboBox *m_nation = nullptr;
};

} // namespace zirmel::ui
