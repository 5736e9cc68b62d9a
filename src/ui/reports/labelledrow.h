// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QFormLayout>
#include <QLabel>

namespace zirmel::ui {

// A form row whose label has a name, so that a language file can retitle it.
inline QLabel *addLabelledRow(QFormLayout *form, const QString &labelName, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, field->parentWidget());
    label->setObjectName(labelName);
    label->setBuddy(field);
    form->addRow(label, field);
    return label;
}

} // namespace zirmel::ui
