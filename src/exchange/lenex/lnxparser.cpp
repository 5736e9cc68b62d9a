// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxparser.h"
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"

namespace zirmel::exchange {

namespace {

constexpr qsizetype ProgressStep = 65536;

QString nameText(QByteArrayView name)
{
    return QString::fromLatin1(name);
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void TLnxParser::record(const QString &text, bool warning, int status)
{
    m_document.AddMessage(text, m_tokenizer->Position(), warning);
    if (status > 0) {
        if (TLnxAbstractElement *element = top())
            element->MarkProblem(std::uint8_t(status));
    }
}

void TLnxParser::skipContent(QByteArrayView name)
{
    int depth = 1;
    // A short form closes the element opened just before it, so it only counts when that one
    // had the same name.
    bool lastStartSameName = true;
    while (depth > 0) {
        const LenexTokenizer::Token token = m_tokenizer->Next();
        switch (token.type) {
        case LenexTokenizer::End:
            m_atEnd = true;
            return;
        case LenexTokenizer::StartTag:
            lastStartSameName = sameName(token.text, name);
            if (lastStartSameName)
                ++depth;
            break;
        case LenexTokenizer::EndTag:
            if (token.shortForm ? lastStartSameName : (token.text.isEmpty() || sameName(token.text, name)))
                --depth;
            lastStartSameName = false;
            break;
        default:
            break;
        }
    }
}

void TLnxParser::handleStartTag(const LenexTokenizer::Token &token)
{
    TLnxAbstractElement *parent = top();
    if (!parent) {
        // Something after the root's end tag.
        record(QStringLiteral("Unexpected Data !"), true, 0);
        skipContent(token.text);
        return;
    }
    if (const TLnxCollection *collection = parent->AsCollection(); collection && collection->ItemTag() != token.tag)
        record(QStringLiteral("Unallowed tag in collection: ") + nameText(token.text) + QStringLiteral(" !"), false,
               lxsProblemBelow);
    if (token.tag == lxtUnknown) {
        record(QStringLiteral("Unknown Tag: ") + nameText(token.text) + QStringLiteral(" !"), true, lxsProblemBelow);
        skipContent(token.text);
        return;
    }
    if (m_stack.size() >= size_t(MaxDepth)) {
        record(QStringLiteral("Elements nested too deeply !"), false, lxsError);
        skipContent(token.text);
        return;
    }
    std::unique_ptr<TLnxAbstractElement> element = TLnxAbstractElement::Create(token.tag);
    element->SetLine(m_tokenizer->Position());
    if (parent->IsData()) {
        record(QStringLiteral("No child elements allowed !"), true, lxsError);
        TLnxAbstractElement *raw = element.get();
        m_stack.push_back({raw, std::move(element)});
        return;
    }
    TLnxAbstractElement *raw = parent->AsContainer()->AddChild(std::move(element));
    m_stack.push_back({raw, nullptr});
}

void TLnxParser::handleEndTag(const LenexTokenizer::Token &token)
{
    const TLnxAbstractElement *current = top();
    if (current && current->Tag() == token.tag) {
        m_stack.pop_back();
        return;
    }
    record(QStringLiteral("Unexpected tag: /") + nameText(token.text) + QStringLiteral(" !"), false, lxsProblemBelow);
}

void TLnxParser::handleAttribute(const LenexTokenizer::Token &token)
{
    const QByteArray name = token.text.toByteArray().toLower();
    const LenexTokenizer::Token value = m_tokenizer->Next();
    if (value.type != LenexTokenizer::AttributeValue) {
        record(QStringLiteral("Value expected !"), false, lxsError);
        if (value.type == LenexTokenizer::End)
            m_atEnd = true;
        return;
    }
    TLnxAbstractElement *element = top();
    if (!element)
        return;
    const QString text = m_codec.Decode(value.text);
    element->SetAttribute(AttributeIndex(QByteArrayView(name)), text);
    if (name == "id") {
        if (TLnxObject *object = element->AsObject())
            object->SetId(LnxToInteger(text));
    }
}

std::unique_ptr<TLnxObject> TLnxParser::Parse(QByteArrayView bytes, core::Progress &progress)
{
    m_stack.clear();
    m_declaration.clear();
    m_codec = LenexTextCodec();
    m_atEnd = false;
    bool byteOrderMark = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
        m_codec.SetUtf8();
        byteOrderMark = true;
    }
    m_tokenizer = std::make_unique<LenexTokenizer>(
        bytes, [this](const QString &message) { record(message, false, lxsError); });

    bool firstInstruction = true;
    for (;;) {
        const LenexTokenizer::Token token = m_tokenizer->Next();
        if (token.type == LenexTokenizer::Comment)
            continue;
        if (token.type == LenexTokenizer::Instruction) {
            if (firstInstruction) {
                m_declaration = QString::fromLatin1(token.text).trimmed();
                if (!byteOrderMark)
                    m_codec.SetFromDeclaration(m_declaration);
                firstInstruction = false;
            }
            continue;
        }
        if (token.type == LenexTokenizer::StartTag && token.tag == lxtLENEX)
            break;
        record(QStringLiteral("No LENEX - File !"), false, 0);
        return nullptr;
    }

    std::unique_ptr<TLnxObject> root = TLnxObject::New(lxtLENEX);
    root->SetLine(m_tokenizer->Position());
    m_stack.push_back({root.get(), nullptr});

    qsizetype nextReport = ProgressStep;
    while (!m_atEnd) {
        const LenexTokenizer::Token token = m_tokenizer->Next();
        switch (token.type) {
        case LenexTokenizer::End:
            m_atEnd = true;
            break;
        case LenexTokenizer::Text:
            if (TLnxAbstractElement *element = top(); element && element->IsData())
                element->AsData()->SetValue(m_codec.Decode(token.text));
            else
                record(QStringLiteral("Unexpected Data !"), true, lxsProblemBelow);
            break;
        case LenexTokenizer::StartTag:
            handleStartTag(token);
            break;
        case LenexTokenizer::EndTag:
            handleEndTag(token);
            break;
        case LenexTokenizer::AttributeName:
            handleAttribute(token);
            break;
        case LenexTokenizer::AttributeValue:
            record(QStringLiteral("Unexpected value \"") + m_codec.Decode(token.text) + QStringLiteral("\" !"), false,
                   lxsError);
            break;
        case LenexTokenizer::Comment:
        case LenexTokenizer::Declaration:
        case LenexTokenizer::Instruction:
            break;
        }
        if (m_tokenizer->Offset() >= nextReport) {
            progress.setValue(m_tokenizer->Position(), 0);
            nextReport = m_tokenizer->Offset() + ProgressStep;
        }
    }
    m_stack.clear();
    progress.setValue(m_tokenizer->Position(), 0);

    if (root->ChildText(lxtVERSION) < TLenex::OldestVersion)
        m_document.AddMessage(QStringLiteral("Expired LENEX - Version !"), 0, true);
    return root;
}

} // namespace zirmel::exchange
