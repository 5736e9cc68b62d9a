// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"

#include <QLineEdit>

namespace zirmel::ui {

// A date field that may stay empty (a date that is not set). The date is typed in the program's
// short format (two-digit years fall within twenty years from today); when editing ends the text
// is written in that format, and a text that is no date is refused on the error line (G/45)
// and the field shows its last date again.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // 0 when the field is empty.
    core::DateValue value() const;
    void setValue(core::DateValue value);
    // Takes the typed text as it stands (what leaving the field does); a dialog calls it before
    // reading the fields, since the field being typed in has not been left yet.
    void commitText();

signals:
    // Editing ended (the value may be the same as before).
    void valueEdited();

private:
    core::DateValue m_value;
};

} // namespace zirmel::ui
