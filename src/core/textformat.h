// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zirmel::core {

// Fills the classic format arguments of a language text in order: %s (text), %d (integer),
// %f / %.Nf (number with N decimals, default 2), %x (hexadecimal), %% (a percent sign); a width
// such as %5d or %-10s pads with blanks. Missing arguments leave their place empty; surplus
// arguments are ignored. Never fails, whatever the text of a language file holds.
QString FormatText(const QString &format, const QVariantList &args);

template <typename... Args>
QString Format(const QString &format, const Args &...args)
{
    return FormatText(format, QVariantList{QVariant::fromValue(args)...});
}

// A count in words: forms is "singular;plural" (e.g. "1 Mitglied;%d Mitglieder") or one form for
// every count; %d takes the count.
QString FormatCount(const QString &forms, qint64 count);

} // namespace zirmel::core
