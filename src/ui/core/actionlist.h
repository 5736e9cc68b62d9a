// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/translatable.h"

#include <QList>
#include <QObject>

class QAction;

namespace zirmel::ui {

// The named commands of a window. Its block in a form section holds, per action, a line
// "@ActName", then the caption and the hint (each "." to keep the designed one).
class ActionList : public QObject, public ITranslatable
{
    Q_OBJECT
public:
    explicit ActionList(QObject *parent = nullptr);

    // Creates an action owned by the list; category names the command group.
    QAction *addAction(const QString &name, const QString &caption, const QString &hint = QString(),
                       const QString &category = QString(), int tag = 0);
    QAction *action(const QString &name) const;
    const QList<QAction *> &actions() const { return m_actions; }

    QStringList exportTranslation() const override;
    void applyTranslation(const QStringList &block) override;

private:
    QList<QAction *> m_actions;
};

} // namespace zirmel::ui
