// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>

// Small helpers the edit windows share for building their fields.
namespace zirmel::ui::fields {

// A line edit named objectName, at most maxLength characters (0: no limit).
inline QLineEdit *lineEdit(const char *objectName, int maxLength = 0, QWidget *parent = nullptr)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Whatever is typed appears in capitals (codes).
inline void keepUpperCase(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int pos = edit->cursorPosition();
        const QSignalBlocker block(edit);
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}

// An editable drop-down whose text is the code before " - " of its entries.
inline QComboBox *codeCombo(const char *objectName, QWidget *parent = nullptr)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(objectName));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    keepUpperCase(c->lineEdit());
    QObject::connect(c, &QComboBox::activated, c, [c](int index) {
        const QString code = c->itemData(index).toString();
        if (!code.isEmpty())
            c->setEditText(code);
    });
    return c;
}

inline QString codeOf(const QComboBox *c)
{
    return c->currentText().trimmed().toUpper();
}

// A label for a field, with the field as buddy (when there is one).
inline QLabel *label(const QString &objectName, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    l->setObjectName(objectName);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

inline QLabel *label(const char *objectName, const QString &text, QWidget *buddy)
{
    return label(QString::fromLatin1(objectName), text, buddy);
}

// A control found by the language file under its object name.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A control whose value the window keeps in the settings between sessions.
template <typename W>
W *tagged(W *w, const QString &name)
{
    w->setObjectName(name);
    w->setProperty("tag", 1);
    return w;
}

} // namespace zirmel::ui::fields
