// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenextokenizer.h"
#include "exchange/lenex/byteinput.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zirmel::exchange {

namespace {

// The size of each read and the threshold for compacting: beginToken moves the buffer only once at
// least this many bytes lie behind the position, so a run of small tokens does not cause a memmove
// each time.
constexpr qsizetype Chunk = 65536;

bool isBlank(char c)
{
    // Every byte from 0 to 32 counts as blank, control bytes included. The unsigned cast keeps
    // bytes from 128 up, such as Latin-1 letters, from reading as negative and so as blank.
    return static_cast<unsigned char>(c) <= 32;
}

// "." and ":" are name characters in XML; files of the newer dialect use them in attribute names
// ("hostclub.url"), which would otherwise read as a missing "=".
bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '$' || c == '-'
           || c == '_' || c == '.' || c == ':';
}

// Only ASCII letters may start an attribute name inside a tag; other bytes there are skipped one
// by one.
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

LenexTokenizer::LenexTokenizer(ByteInput &input, ErrorHandler onError, qsizetype maxToken)
    : m_input(input), m_onError(std::move(onError)), m_maxToken(maxToken)
{
}

void LenexTokenizer::beginToken()
{
    m_tokenStart = m_pos;
    // Below one chunk the consumed bytes stay where they are; only the token start is recorded.
    if (m_pos < Chunk)
        return;
    // Indexes into the buffer are only held within one token, so here it may move.
    std::memmove(m_buf.data(), m_buf.constData() + m_pos, size_t(m_end - m_pos));
    m_base += m_pos;
    m_end -= m_pos;
    m_pos = 0;
    m_tokenStart = 0;
}

bool LenexTokenizer::fill()
{
    if (m_atEnd || m_tooLong)
        return false;
    // The limit is measured from the token start, and it is checked before each read, so at most
    // one chunk more than m_maxToken is buffered. Once set, m_tooLong stays set and every later
    // fill fails.
    if (m_end - m_tokenStart > m_maxToken) {
        m_tooLong = true;
        return false;
    }
    // Grows to double the size, or to room for one more chunk, whichever is larger, so that growth
    // is geometric.
    if (m_buf.size() - m_end < Chunk)
        m_buf.resize(std::max(m_buf.size() * 2, m_end + Chunk));
    // One chunk at a time, so that the limit is checked between them.
    const qint64 n = m_input.read(m_buf.data() + m_end, std::min(m_buf.size() - m_end, Chunk));
    // A zero or negative count ends the input for good, since m_atEnd is never cleared.
    if (n <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += n;
    return true;
}

bool LenexTokenizer::available(qsizetype n)
{
    // Reads until at least n bytes lie from the position on; false only when fill fails first.
    while (m_end - m_pos < n) {
        if (!fill())
            return false;
    }
    return true;
}

void LenexTokenizer::skipBlanks()
{
    for (;;) {
        while (m_pos < m_end && isBlank(at(m_pos))) {
            if (at(m_pos) == '\n') {
                ++m_line;
                // Offset of the byte after the line feed, which markToken uses as column 1.
                m_lineStart = m_base + m_pos + 1;
            }
            ++m_pos;
        }
        if (m_pos < m_end)
            return;
        // Blanks that have been passed are dropped before reading on, so a long run of blanks
        // never counts toward the token limit.
        beginToken();
        if (!fill())
            return;
    }
}

void LenexTokenizer::advanceTo(qsizetype to)
{
    const char *data = m_buf.constData();
    for (qsizetype i = m_pos; i < to;) {
        // Jumps from one line feed to the next with memchr instead of testing every byte.
        const void *nl = std::memchr(data + i, '\n', size_t(to - i));
        if (!nl)
            break;
        i = static_cast<const char *>(nl) - data + 1;
        ++m_line;
        m_lineStart = m_base + i;
    }
    m_pos = to;
}

qsizetype LenexTokenizer::find(QByteArrayView what, qsizetype from)
{
    for (;;) {
        if (from < m_end) {
            const qsizetype i = QByteArrayView(m_buf.constData() + from, m_end - from).indexOf(what);
            if (i >= 0)
                return from + i;
            // After a miss, the next search starts what.size() - 1 bytes before the old end, so a
            // match split across two reads is still found. Example: for "-->" with m_end 100 it
            // resumes at 98. The result is an index, not a pointer, because fill may reallocate
            // the buffer.
            from = std::max(from, m_end - what.size() + 1);
        }
        if (!fill())
            return -1;
    }
}

QByteArrayView LenexTokenizer::scanName()
{
    const qsizetype start = m_pos;
    // The first test avoids calling available in the common case. The name may be empty, as in
    // "</>".
    while ((m_pos < m_end || available(1)) && isNameChar(at(m_pos)))
        ++m_pos;
    return view(start, m_pos);
}

QByteArrayView LenexTokenizer::view(qsizetype from, qsizetype to) const
{
    return QByteArrayView(m_buf.constData() + from, to - from);
}

QByteArrayView LenexTokenizer::trimmed(qsizetype from, qsizetype to) const
{
    while (from < to && isBlank(at(from)))
        ++from;
    while (to > from && isBlank(at(to - 1)))
        --to;
    return view(from, to);
}

void LenexTokenizer::markToken()
{
    m_tokenOffset = m_base + m_pos;
    m_tokenLine = m_line;
    // Bytes from the line start, plus one, clamped to int. Example: a line starting at offset 1000
    // and a token at 1004 give column 5.
    m_tokenColumn = int(std::min<qint64>(m_tokenOffset - m_lineStart + 1, std::numeric_limits<int>::max()));
}

LenexTokenizer::Token LenexTokenizer::Next()
{
    for (;;) {
        // Each pass starts a new token, so whatever was consumed by states that return no token
        // may be dropped.
        beginToken();
        skipBlanks();
        markToken();
        // End comes when the input is exhausted or a token grew too long; both conditions persist,
        // so every later call returns End as well.
        if (m_tooLong || !available(1))
            return {};
        const char c = at(m_pos);
        switch (m_state) {
        case Outside: {
            if (c != '<') {
                const qsizetype lt = find("<", m_pos);
                // Only a token that grew too long gives End; an ordinary end of input returns the
                // remaining text.
                if (lt < 0 && m_tooLong)
                    return {};
                const qsizetype stop = lt < 0 ? m_end : lt;
                const qsizetype start = m_pos;
                // Advances to the raw stop rather than the trimmed end, so that line feeds inside
                // trailing blanks are counted too.
                advanceTo(stop);
                return {Text, trimmed(start, stop)};
            }
            // When the '<' is the last byte, '\0' falls through to a start tag with an empty name.
            const char next = available(2) ? at(m_pos + 1) : '\0';
            // "<!-" is enough to open a comment here; any further leading '-' or '!' bytes are
            // stripped, so "<!---x-->" gives "x". An unclosed comment takes the rest of the input.
            if (next == '!' && available(3) && at(m_pos + 2) == '-') {
                qsizetype start = m_pos + 3;
                const qsizetype close = find("-->", start);
                if (close < 0 && m_tooLong)
                    return {};
                const qsizetype stop = close < 0 ? m_end : close;
                while (start < stop && (at(start) == '-' || at(start) == '!'))
                    ++start;
                const Token token{Comment, trimmed(start, stop)};
                advanceTo(close < 0 ? m_end : close + 3);
                return token;
            }
            // A declaration ends only at "!>", not at a plain ">".
            if (next == '!') {
                const qsizetype start = m_pos + 2;
                const qsizetype close = find("!>", start);
                if (close < 0 && m_tooLong)
                    return {};
                const qsizetype stop = close < 0 ? m_end : close;
                const Token token{Declaration, trimmed(start, stop)};
                advanceTo(close < 0 ? m_end : close + 2);
                return token;
            }
            if (next == '/') {
                m_pos += 2;
                const QByteArrayView name = scanName();
                // The '>' is not consumed here; ExpectClose checks for it on the next call.
                m_state = ExpectClose;
                return {EndTag, name, TagIndex(name)};
            }
            if (next == '?') {
                const qsizetype start = m_pos + 2;
                const qsizetype close = find("?>", start);
                if (close < 0 && m_tooLong)
                    return {};
                const qsizetype stop = close < 0 ? m_end : close;
                const Token token{Instruction, trimmed(start, stop)};
                advanceTo(close < 0 ? m_end : close + 2);
                return token;
            }
            ++m_pos;
            const QByteArrayView name = scanName();
            m_currentTag = TagIndex(name);
            // Counted for Position, which reports progress.
            ++m_startTags;
            m_state = InsideTag;
            return {StartTag, name, m_currentTag};
        }
        case InsideTag:
            // The short form "/>" closes the element just opened. The EndTag carries that
            // element's tag and an empty name, and the '>' is left for ExpectClose.
            if (c == '/') {
                ++m_pos;
                m_state = ExpectClose;
                return {EndTag, QByteArrayView(), m_currentTag, true};
            }
            if (c == '<') {
                // Inside a tag a comment needs the full "<!--", and it does not end the tag. Any
                // other '<' is skipped as a stray byte.
                if (available(4) && view(m_pos + 1, m_pos + 4) == "!--") {
                    const qsizetype start = m_pos + 4;
                    const qsizetype close = find("-->", start);
                    if (close < 0 && m_tooLong)
                        return {};
                    const qsizetype stop = close < 0 ? m_end : close;
                    const Token token{Comment, trimmed(start, stop)};
                    advanceTo(close < 0 ? m_end : close + 3);
                    return token;
                }
                ++m_pos;
                continue;
            }
            // The tag ends here without a token of its own; the loop goes on to whatever follows
            // it.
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
            // Line and Column already point at the byte in question, because markToken ran before
            // it. That byte is not consumed, so it is looked at again as a tag byte, and no
            // AttributeValue follows the name.
            m_onError(ProblemKind::EqualsExpected);
            m_state = InsideTag;
            continue;
        case AfterEquals: {
            // Set first, so that every path below leaves the tag state.
            m_state = InsideTag;
            if (c == '"') {
                const qsizetype start = m_pos + 1;
                const qsizetype close = find("\"", start);
                if (close >= 0) {
                    advanceTo(close + 1);
                    // The value is neither trimmed nor unescaped.
                    return {AttributeValue, view(start, close)};
                }
                if (m_tooLong)
                    return {};
                // An unclosed quote takes the rest of the input before the fault is reported.
                advanceTo(m_end);
            }
            m_onError(ProblemKind::QuoteExpected);
            // An empty value keeps each AttributeName paired with a value. A missing quote
            // consumes nothing.
            return {AttributeValue, QByteArrayView()};
        }
        case ExpectClose:
            m_state = Outside;
            if (c == '>') {
                ++m_pos;
                m_currentTag = lxtUnknown;
                continue;
            }
            // The byte is not consumed and is read again in the Outside state.
            m_onError(ProblemKind::CloseExpected);
            continue;
        }
    }
}

} // namespace zirmel::exchange
