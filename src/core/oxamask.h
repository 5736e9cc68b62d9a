// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zirmel::core {

// A list of word patterns compiled from a text such as "A*, !AX": "?" matches one character,
// "*" the rest of a word (at least one character); a leading "!" makes an exclusion.
// Comparison is case-sensitive. A mask without patterns matches every text; a mask with
// patterns never matches an empty text. Exclusions win over inclusions; a mask of exclusions
// only passes every text that none of them hits.
class TOxaMask
{
public:
    TOxaMask() = default;
    explicit TOxaMask(const QString &text) { compile(text); }

    void compile(const QString &text);
    // True when the words of text (cut at blank, comma and semicolon) pass the mask.
    bool match(const QString &text) const;
    bool isEmpty() const { return m_include.isEmpty() && m_exclude.isEmpty(); }

    // True when one pattern matches one word (the rule used by match for every pair):
    // "AB*" matches "ABC" but not "AB"; characters after a "*" are ignored.
    static bool matchWord(QStringView pattern, QStringView word);

private:
    QStringList m_include;
    QStringList m_exclude;
};

} // namespace zirmel::core
