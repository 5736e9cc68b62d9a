// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lenextextcodec.h"
#include "exchange/lenex/lenextokenizer.h"
#include "exchange/problem.h"

#include "core/progress.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace zirmel::exchange {

class ByteInput;
class TLenex;
class TLnxAbstractElement;
class TLnxObject;

// Builds the Lenex tree from the bytes of a file as they are read and records every problem in
// the document, with its place. Unknown elements are skipped with their content,
// elements inside data elements are dropped, and an element in the wrong collection is kept;
// a missing end tag leaves its element open to the end of the file.
class TLnxParser
{
public:
    // Elements nested deeper than this are refused with their content; real files need ten.
    static constexpr int MaxDepth = 256;

    explicit TLnxParser(TLenex &document) : m_document(document) {}

    // The LENEX root, or nullptr with "No LENEX - File !" when the input is no Lenex document.
    // progress gets the current line as the work goes on.
    std::unique_ptr<TLnxObject> Parse(ByteInput &input, core::Progress &progress);
    // The first processing instruction before the root, trimmed.
    const QString &Declaration() const { return m_declaration; }

private:
    // The parser's stack of open elements. An element opened inside a data element is not
    // attached anywhere; its entry owns it until its end tag pops it.
    struct StackEntry
    {
        TLnxAbstractElement *element;
        std::unique_ptr<TLnxAbstractElement> detached;
    };
    using TLnxStack = std::vector<StackEntry>;

    void recordTooLong();
    void record(ProblemKind kind, Severity severity, int status, const QString &detail = QString());
    // Reads the tokens of an element whose start tag was just read, up to its end.
    void skipContent(const QByteArray &name);
    void handleStartTag(const LenexTokenizer::Token &token);
    void handleEndTag(const LenexTokenizer::Token &token);
    void handleAttribute(const LenexTokenizer::Token &token);
    TLnxAbstractElement *top() const { return m_stack.empty() ? nullptr : m_stack.back().element; }

    TLenex &m_document;
    std::unique_ptr<LenexTokenizer> m_tokenizer;
    LenexTextCodec m_codec;
    TLnxStack m_stack;
    QString m_declaration;
    bool m_atEnd = false;
};

} // namespace zirmel::exchange
