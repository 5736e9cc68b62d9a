// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <functional>
#include <optional>

class QLabel;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The meet choice ("Veranstaltung wählen"): a meet number, a lookup in the meet list and the
// chosen meet's place, days and course (its name as hint). OK needs an existing meet (C/73).
class TFMeetSelect : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMeetSelect")
public:
    TFMeetSelect(db::TDmoClub &dm, int initialId, QWidget *parent = nullptr);

    // The chosen meet id, or -1 when cancelled. The meet table's context is kept.
    static int choose(db::TDmoClub &dm, int initialId, QWidget *parent = nullptr);

    int meetId() const;
    void setMeetId(int id);
    // Opens the meet list to pick a meet (tests replace the list: it gets the typed number and
    // returns the picked one, or nothing).
    void lookup();
    std::function<std::optional<int>(int typed)> pickFromList;

    QSpinBox *numberField() const { return m_number; }
    QLabel *meetLabel() const { return m_label; }

public slots:
    void accept() override;

private:
    void updateLabel();

    db::TDmoClub &m_dm;
    QSpinBox *m_number = nullptr;
    QLabel *m_label = nullptr;
};

} // namespace zirmel::ui
