// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxamask.h"

#include "core/tokens.h"

#include <QVarLengthArray>

namespace zirmel::core {

// Rebuilds both lists; tokens are fetched by 1-based index, and a leading "!" sends the rest of
// the token to the exclude list, e.g. "A*,!AX" includes "A*" and excludes "AX".
void TOxaMask::compile(const QString &text)
{
    m_include.clear();
    m_exclude.clear();
    const int n = TokenCount(text, commonSeparators);
    for (int i = 1; i <= n; ++i) {
        const QString token = GetToken(text, commonSeparators, i);
        if (token.startsWith(u'!'))
            m_exclude.append(token.mid(1));
        else
            m_include.append(token);
    }
}

// Compares case-sensitively, character by character; "*" ends the pattern and needs at least one
// more character, so "AB*" fails "AB" but matches "ABC"; "?" takes any one character.
bool TOxaMask::matchWord(QStringView pattern, QStringView word)
{
    for (qsizetype i = 0;; ++i) {
        if (i < pattern.size() && pattern[i] == u'*')
            return word.size() > i;
        // Without a star, both must end together.
        if (i == pattern.size() || i == word.size())
            return pattern.size() == word.size();
        if (pattern[i] != u'?' && pattern[i] != word[i])
            return false;
    }
}

bool TOxaMask::match(const QString &text) const
{
    if (isEmpty())
        return true;
    // A non-empty mask never matches empty text, even one holding only excludes.
    if (text.isEmpty())
        return false;

    // Cut the words once as views; a member's groups or codes are a handful of words, so they
    // stay on the stack. Long texts are matched with all their words.
    QVarLengthArray<QStringView, 16> words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Splits at space, comma and semicolon, skipping runs of them so no empty word is kept.
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u',' || text[i] == u';'))
            ++i;
        const qsizetype start = i;
        while (i < n && text[i] != u' ' && text[i] != u',' && text[i] != u';')
            ++i;
        if (i > start)
            words.append(QStringView(text).sliced(start, i - start));
    }

    const auto anyWord = [&words](const QString &pattern) {
        for (const QStringView w : words) {
            if (matchWord(pattern, w))
                return true;
        }
        return false;
    };
    // Excludes come first: one excluded word rejects the text whatever the includes say.
    for (const QString &pattern : m_exclude) {
        if (anyWord(pattern))
            return false;
    }
    // A mask of excludes only accepts any text none of them hit.
    if (m_include.isEmpty())
        return true;
    for (const QString &pattern : m_include) {
        if (anyWord(pattern))
            return true;
    }
    return false;
}

} // namespace zirmel::core
