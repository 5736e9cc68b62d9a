// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxtags.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace zirmel::exchange {

// Cuts the bytes of a Lenex file into tokens. It is forgiving on purpose: it never stops at a
// fault but reports it (through the error handler) and goes on, so that one file yields every
// problem with its line; and it ends on every input.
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

    struct Token
    {
        TokenType type = End;
        QByteArrayView text;    // name, text or value as it stands in the input (trimmed)
        LenexTag tag = lxtUnknown;
        bool shortForm = false; // an EndTag written "/>", for the element just opened
    };

    // Receives "= expected !", "Quote \" expected !" and "> expected !".
    using ErrorHandler = std::function<void(const QString &message)>;

    LenexTokenizer(QByteArrayView input, ErrorHandler onError);

    Token Next();

    // The place of the last token: the line, or the count of start tags when that is larger.
    int Position() const { return m_line > m_startTags ? m_line : m_startTags; }
    qsizetype Offset() const { return m_pos; }

private:
    enum State { Outside, InsideTag, AfterName, AfterEquals, ExpectClose };

    void skipBlanks();
    // Moves to position to, counting the line feeds passed over.
    void advanceTo(qsizetype to);
    qsizetype find(QByteArrayView what, qsizetype from) const;
    QByteArrayView scanName();
    QByteArrayView trimmed(qsizetype from, qsizetype to) const;

    QByteArrayView m_input;
    ErrorHandler m_onError;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_startTags = 1;
    State m_state = Outside;
    LenexTag m_currentTag = lxtUnknown;
};

} // namespace zirmel::exchange
