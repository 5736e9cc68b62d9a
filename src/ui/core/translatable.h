// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QStringList>

namespace zirmel::ui {

// A control that translates itself: it exports its own block of a language file's form
// section (for the text dump) and applies such a block, instead of the rules by control type.
class ITranslatable
{
public:
    virtual ~ITranslatable() = default;
    // The block's lines, without the ".@name" line.
    virtual QStringList exportTranslation() const = 0;
    virtual void applyTranslation(const QStringList &block) = 0;
};

} // namespace zirmel::ui
