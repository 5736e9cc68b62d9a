// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenextokenizer.h"

#include <algorithm>
#include <cstring>

namespace zirmel::exchange {

namespace {

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// "." and ":" are name characters in XML; files of the newer dialect use them in attribute names
// ("hostclub.url"), which would otherwise read as a missing "=".
bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$' || c == '-'
           || c == '_' || c == '.' || c == ':';
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

LenexTokenizer::LenexTokenizer(QByteArrayView input, ErrorHandler onError)
    : m_input(input), m_onError(std::move(onError))
{
}

void LenexTokenizer::skipBlanks()
{
    while (m_pos < m_input.size() && isBlank(m_input[m_pos])) {
        if (m_input[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }
}

void LenexTokenizer::advanceTo(qsizetype to)
{
    m_line += int(std::count(m_input.data() + m_pos, m_input.data() + to, '\n'));
    m_pos = to;
}

qsizetype LenexTokenizer::find(QByteArrayView what, qsizetype from) const
{
    return from >= m_input.size() ? -1 : m_input.indexOf(what, from);
}

QByteArrayView LenexTokenizer::scanName()
{
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isNameChar(m_input[m_pos]))
        ++m_pos;
    return m_input.sliced(start, m_pos - start);
}

QByteArrayView LenexTokenizer::trimmed(qsizetype from, qsizetype to) const
{
    while (from < to && isBlank(m_input[from]))
        ++from;
    while (to > from && isBlank(m_input[to - 1]))
        --to;
    return m_input.sliced(from, to - from);
}

LenexTokenizer::Token LenexTokenizer::Next()
{
    const qsizetype size = m_input.size();
    for (;;) {
        skipBlanks();
        if (m_pos >= size)
            return {};
        const char c = m_input[m_pos];
        switch (m_state) {
        case Outside: {
            if (c != '<') {
                const qsizetype lt = find("<", m_pos);
                const qsizetype stop = lt < 0 ? size : lt;
                const qsizetype start = m_pos;
                advanceTo(stop);
                return {Text, trimmed(start, stop)};
            }
            const char next = m_pos + 1 < size ? m_input[m_pos + 1] : '\0';
            if (next == '!' && m_pos + 2 < size && m_input[m_pos + 2] == '-') {
                qsizetype start = m_pos + 3;
                const qsizetype close = find("-->", start);
                const qsizetype stop = close < 0 ? size : close;
                while (start < stop && (m_input[start] == '-' || m_input[start] == '!'))
                    ++start;
                const Token token{Comment, trimmed(start, stop)};
                advanceTo(close < 0 ? size : close + 3);
                return token;
            }
            if (next == '!') {
                const qsizetype start = m_pos + 2;
                const qsizetype close = find("!>", start);
                const qsizetype stop = close < 0 ? size : close;
                const Token token{Declaration, trimmed(start, stop)};
                advanceTo(close < 0 ? size : close + 2);
                return token;
            }
            if (next == '/') {
                m_pos += 2;
                const QByteArrayView name = scanName();
                m_state = ExpectClose;
                return {EndTag, name, TagIndex(name)};
            }
            if (next == '?') {
                const qsizetype start = m_pos + 2;
                const qsizetype close = find("?>", start);
                const qsizetype stop = close < 0 ? size : close;
                const Token token{Instruction, trimmed(start, stop)};
                advanceTo(close < 0 ? size : close + 2);
                return token;
            }
            ++m_pos;
            const QByteArrayView name = scanName();
            m_currentTag = TagIndex(name);
            ++m_startTags;
            m_state = InsideTag;
            return {StartTag, name, m_currentTag};
        }
        case InsideTag:
            if (c == '/') {
                ++m_pos;
                m_state = ExpectClose;
                return {EndTag, QByteArrayView(), m_currentTag, true};
            }
            if (c == '<') {
                if (m_input.sliced(m_pos + 1).startsWith("!--")) {
                    const qsizetype start = m_pos + 4;
                    const qsizetype close = find("-->", start);
                    const qsizetype stop = close < 0 ? size : close;
                    const Token token{Comment, trimmed(start, stop)};
                    advanceTo(close < 0 ? size : close + 3);
                    return token;
                }
                ++m_pos;
                continue;
            }
            if (c == '>') {
                ++m_pos;
                m_state = Outside;
                m_currentTag = lxtUnknown;
                continue;
            }
            if (isLetter(c)) {
                m_state = AfterName;
                return {AttributeName, scanName()};
            }
            ++m_pos;
            continue;
        case AfterName:
            if (c == '=') {
                ++m_pos;
                m_state = AfterEquals;
                continue;
            }
            m_onError(QStringLiteral("= expected !"));
            m_state = InsideTag;
            continue;
        case AfterEquals: {
            m_state = InsideTag;
            if (c == '"') {
                const qsizetype start = m_pos + 1;
                const qsizetype close = find("\"", start);
                if (close >= 0) {
                    const Token token{AttributeValue, m_input.sliced(start, close - start)};
                    advanceTo(close + 1);
                    return token;
                }
                advanceTo(size);
            }
            m_onError(QStringLiteral("Quote \" expected !"));
            return {AttributeValue, QByteArrayView()};
        }
        case ExpectClose:
            m_state = Outside;
            if (c == '>') {
                ++m_pos;
                m_currentTag = lxtUnknown;
                continue;
            }
            m_onError(QStringLiteral("> expected !"));
            continue;
        }
    }
}

} // namespace zirmel::exchange
