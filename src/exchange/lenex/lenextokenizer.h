// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxtags.h"
#include "exchange/problem.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace zirmel::exchange {

class ByteInput;

// Cuts the bytes of a Lenex file into tokens as they are read, holding only the token at hand.
// It is forgiving on purpose: it never stops at a fault but reports it (through the error
// handler) and goes on, so that one file yields every problem with its place; and it ends on
// every input. A token longer than the limit ends the input with ValueTooLong, so that no
// file makes it hold more than that.
class LenexTokenizer
{
public:
    enum TokenType {
        End,
        Comment,
        Declaration,    // "<!...!>"
        Instruction,    // "<?...?>"
        StartTag,
        EndTag,         // "</NAME>", or the short form "/>" with an empty name
        Text,
        AttributeName,
        AttributeValue,
    };

    // The text of a token stays valid until the next call of Next.
    struct Token
    {
        TokenType type = End;
        QByteArrayView text;    // name, text or value as it stands in the input (trimmed)
        LenexTag tag = lxtUnknown;
        bool shortForm = false; // an EndTag written "/>", for the element just opened
    };

    // Receives QuoteExpected, EqualsExpected and CloseExpected (the place is Line and Column).
    using ErrorHandler = std::function<void(ProblemKind kind)>;

    static constexpr qsizetype DefaultMaxToken = 16 * 1024 * 1024;

    LenexTokenizer(ByteInput &input, ErrorHandler onError, qsizetype maxToken = DefaultMaxToken);

    Token Next();

    // The line (from 1), the column (from 1, in bytes) and the byte offset where the last token
    // or fault began.
    int Line() const { return m_tokenLine; }
    int Column() const { return m_tokenColumn; }
    qint64 Offset() const { return m_tokenOffset; }
    // For progress: the line or the count of start tags, whichever is larger.
    int Position() const { return m_line > m_startTags ? m_line : m_startTags; }
    // Bytes read so far.
    qint64 BytesRead() const { return m_base + m_end; }
    // Whether the input ended at a token longer than the limit.
    bool TooLong() const { return m_tooLong; }
    qsizetype MaxToken() const { return m_maxToken; }

private:
    enum State { Outside, InsideTag, AfterName, AfterEquals, ExpectClose };

    // Starts a token at the current position: what lies before it may be dropped.
    void beginToken();
    // Appends more input to the buffer; false at the end or when the token would grow beyond
    // the limit.
    bool fill();
    bool available(qsizetype n);
    char at(qsizetype i) const { return m_buf.constData()[i]; }
    void skipBlanks();
    // Moves to position to, counting the line feeds passed over.
    void advanceTo(qsizetype to);
    // The index of what from position from on, reading more as needed; -1 when the input ends.
    qsizetype find(QByteArrayView what, qsizetype from);
    QByteArrayView scanName();
    QByteArrayView view(qsizetype from, qsizetype to) const;
    QByteArrayView trimmed(qsizetype from, qsizetype to) const;
    void markToken();

    ByteInput &m_input;
    ErrorHandler m_onError;
    qsizetype m_maxToken;
    QByteArray m_buf;
    qsizetype m_pos = 0;        // the next byte to look at
    qsizetype m_end = 0;        // the end of the bytes read
    qsizetype m_tokenStart = 0; // what lies before may be dropped
    qint64 m_base = 0;          // offset of m_buf[0] in the input
    qint64 m_lineStart = 0;     // offset of the first byte of the current line
    bool m_atEnd = false;
    bool m_tooLong = false;
    int m_line = 1;
    int m_startTags = 1;
    int m_tokenLine = 1;
    int m_tokenColumn = 1;
    qint64 m_tokenOffset = 0;
    State m_state = Outside;
    LenexTag m_currentTag = lxtUnknown;
};

} // namespace zirmel::exchange
