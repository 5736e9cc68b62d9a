// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

// Small builders for the windows' controls: the language file finds a control by its object
// name, and the settings keep the controls that carry the tag property.

#include <QLabel>
#include <QString>

namespace zirmel::ui {

inline QLabel *label(const QString &name, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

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

} // namespace zirmel::ui
