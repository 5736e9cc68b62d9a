// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/translatable.h"

#include <QWidget>

namespace zirmel::ui {

// A control that shows data (font names, a page format, image entries), not texts of the
// program: the text dump leaves it out and no language file replaces what it shows.
template <typename Widget>
class Untranslated : public Widget, public ITranslatable
{
public:
    explicit Untranslated(QWidget *parent = nullptr) : Widget(parent) {}
    QStringList exportTranslation() const override { return {}; }
    void applyTranslation(const QStringList &block) override { (void)block; }
};

} // namespace zirmel::ui
