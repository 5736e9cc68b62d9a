// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/dateedit.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"

namespace zirmel::ui {

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(20);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        commitText();
        emit valueEdited();
    });
}

core::DateValue DateEdit::value() const
{
    return m_value;
}

void DateEdit::setValue(core::DateValue value)
{
    m_value = value.isSet() ? value.dateOnly() : core::DateValue();
    setText(m_value.isSet() ? core::FormatDate(false, m_value.date()) : QString());
}

void DateEdit::commitText()
{
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        setValue(core::DateValue());
        return;
    }
    // Meet dates lie ahead as often as behind: a short year is read up to twenty years ahead.
    const QDate pivot = QDate::currentDate().addYears(20);
    const QDate date = core::ParseDateOr(typed, QDate(), pivot);
    if (!date.isValid()) {
        core::ShowStatusError(core::GetText(core::text::InvalidInput));
        setValue(m_value);
        return;
    }
    setValue(core::DateValue::fromDate(date));
}

} // namespace zirmel::ui
