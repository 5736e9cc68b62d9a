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

// The same for a row of several fields: the label has no buddy.
inline QLabel *addLabelledRow(QFormLayout *form, const QString &labelName, const QString &text, QLayout *fields)
{
    auto *label = new QLabel(text);
    label->setObjectName(labelName);
    form->addRow(label, fields);
    return label;
}

// A label with a name of its own.
inline QLabel *namedLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

} // namespace zirmel::ui
