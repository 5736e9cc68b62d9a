// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/memberregistrations.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zirmel::ui {

// One registration body on the member dialog's registration page: renewal check box captioned
// with the body's name, the club of the registration, and the number and valid-until date
// (read-only: the registration import fills them).
class TFRegistrationPanel : public QFrame
{
    Q_OBJECT
public:
    // clubs: every club's name with its id, as the data module lists them.
    TFRegistrationPanel(const db::RegistrationPanel &panel, const QList<std::pair<QString, int>> &clubs,
                        QWidget *parent = nullptr);

    void load(const db::RegistrationPanel &panel);
    // The panel's values; changed when the check box or the club was touched since load.
    db::RegistrationPanel values() const;

    QCheckBox *renewBox() const { return m_renew; }
    QComboBox *clubBox() const { return m_club; }

private:
    db::RegistrationPanel m_panel;
    QCheckBox *m_renew = nullptr;
    QComboBox *m_club = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_valid = nullptr;
    bool m_loading = false;
    bool m_changed = false;
};

} // namespace zirmel::ui
