// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/actionlist.h"

#include <QAction>

namespace zirmel::ui {

ActionList::ActionList(QObject *parent) : QObject(parent)
{
}

QAction *ActionList::addAction(const QString &name, const QString &caption, const QString &hint,
                                   const QString &category, int tag)
{
    // Each action is parented to the list and kept in m_actions in the order added.
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    // The tool tip falls back to the caption when there is no hint; the status tip is the hint
    // even when it is empty.
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    a->setProperty("category", category);
    a->setProperty("tag", tag);
    m_actions.append(a);
    return a;
}

QAction *ActionList::action(const QString &name) const
{
    // Linear search by object name; the first match wins, and nullptr is returned when none
    // matches.
    for (QAction *a : m_actions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QStringList ActionList::exportTranslation() const
{
    QStringList lines;
    for (const QAction *a : m_actions) {
        // Each action exports "@name", then its caption, then its hint only when non-empty, the
        // layout applyTranslation reads back.
        lines << u'@' + a->objectName() << a->text();
        if (!a->statusTip().isEmpty())
            lines << a->statusTip();
    }
    return lines;
}

void ActionList::applyTranslation(const QStringList &block)
{
    QStringList lines;
    lines.reserve(block.size());
    for (QString line : block) {
        // One trailing "$" is removed from each line before lookup.
        if (line.endsWith(u'$'))
            line.chop(1);
        lines << line;
    }
    for (QAction *a : m_actions) {
        const qsizetype at = lines.indexOf(u'@' + a->objectName());
        if (at < 0)
            continue;
        // The line after "@name" gives the caption and the next gives both tips. A "." line or a
        // line starting with "@", which marks the next action, leaves that value unchanged. So an
        // action exported without a hint keeps its tips.
        if (at + 1 < lines.size() && lines.at(at + 1) != u"." && !lines.at(at + 1).startsWith(u'@'))
            a->setText(lines.at(at + 1));
        if (at + 2 < lines.size() && lines.at(at + 2) != u"." && !lines.at(at + 2).startsWith(u'@')) {
            a->setStatusTip(lines.at(at + 2));
            a->setToolTip(lines.at(at + 2));
        }
    }
}

} // namespace zirmel::ui
