// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxparser.h"
#include "exchange/lenex/byteinput.h"
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"

namespace zirmel::exchange {

namespace {

// Progress is reported after each 65536 bytes read rather than after every token.
constexpr qint64 ProgressStep = 65536;

QString nameText(QByteArrayView name)
{
    return QString::fromLatin1(name);
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The place is the tokenizer's current one, just past the token at fault; status 0 records without
// marking any element, and with no open element the problem has no element name.
void TLnxParser::record(ProblemKind kind, Severity severity, int status, const QString &detail)
{
    Problem problem;
    problem.kind = kind;
    problem.severity = severity;
    problem.line = m_tokenizer->Line();
    problem.column = m_tokenizer->Column();
    problem.offset = m_tokenizer->Offset();
    problem.detail = detail;
    if (TLnxAbstractElement *element = top())
        problem.element = element->TagName();
    m_document.AddProblem(std::move(problem));
    if (status > 0) {
        if (TLnxAbstractElement *element = top())
            element->MarkProblem(std::uint8_t(status));
    }
}

// Counts nesting of same-named elements only: after "<FOO>", the input "<FOO/><BAR></BAR></FOO>"
// raises depth to 2, the short end lowers it to 1, and only the last end tag reaches 0. If the
// skipped tag was itself short, as in "<FOO/>", its short end is the first token and ends the skip
// at once. End of input sets m_atEnd so Parse stops too.
void TLnxParser::skipContent(const QByteArray &name)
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
            // An end tag with an empty name closes whatever is open at this level.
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
    // An empty stack means the root's end tag has already been read.
    TLnxAbstractElement *parent = top();
    if (!parent) {
        // Something after the root's end tag.
        record(ProblemKind::UnexpectedData, Severity::Warning, 0);
        skipContent(token.text.toByteArray());
        return;
    }
    // A wrong item tag is reported but the element is still kept below the collection; an unknown
    // tag inside a collection is reported twice.
    if (const TLnxCollection *collection = parent->AsCollection(); collection && collection->ItemTag() != token.tag)
        record(ProblemKind::UnallowedTag, Severity::Error, lxsProblemBelow, nameText(token.text));
    if (token.tag == lxtUnknown) {
        record(ProblemKind::UnknownTag, Severity::Warning, lxsProblemBelow, nameText(token.text));
        skipContent(token.text.toByteArray());
        return;
    }
    // The stack holds every open element including the root, so at most 256 can be open at once.
    if (m_stack.size() >= size_t(MaxDepth)) {
        record(ProblemKind::NestedTooDeeply, Severity::Error, lxsError);
        skipContent(token.text.toByteArray());
        return;
    }
    std::unique_ptr<TLnxAbstractElement> element = TLnxAbstractElement::Create(token.tag);
    element->SetLine(m_tokenizer->Line());
    element->SetColumn(m_tokenizer->Column());
    // The element is built but not attached: the stack entry owns it, its own children attach to
    // it, and all of them are destroyed when its end tag pops it.
    if (parent->IsData()) {
        record(ProblemKind::NoChildElements, Severity::Warning, lxsError);
        TLnxAbstractElement *raw = element.get();
        m_stack.push_back({raw, std::move(element)});
        return;
    }
    // AddChild takes ownership, so the entry keeps only the raw pointer.
    TLnxAbstractElement *raw = parent->AsContainer()->AddChild(std::move(element));
    m_stack.push_back({raw, nullptr});
}

void TLnxParser::handleEndTag(const LenexTokenizer::Token &token)
{
    const TLnxAbstractElement *current = top();
    // Only the innermost open element can be closed; a mismatched end tag leaves every element
    // open, so a later matching end tag still closes the right one.
    if (current && current->Tag() == token.tag) {
        // Popping a detached entry destroys that element here.
        m_stack.pop_back();
        return;
    }
    record(ProblemKind::UnexpectedEndTag, Severity::Error, lxsProblemBelow, nameText(token.text));
}

void TLnxParser::handleAttribute(const LenexTokenizer::Token &token)
{
    // The place is saved before the value token is read, so NoteNotKept points at the attribute's
    // name.
    const QByteArray name = token.text.toByteArray().toLower();
    const int line = m_tokenizer->Line();
    const int column = m_tokenizer->Column();
    const qint64 offset = m_tokenizer->Offset();
    const LenexTokenizer::Token value = m_tokenizer->Next();
    // A name must be followed directly by its value; otherwise the attribute is dropped.
    if (value.type != LenexTokenizer::AttributeValue) {
        // A value too long for the reader is reported as such at the end.
        if (!m_tokenizer->TooLong())
            record(ProblemKind::ValueExpected, Severity::Error, lxsError);
        if (value.type == LenexTokenizer::End)
            m_atEnd = true;
        return;
    }
    TLnxAbstractElement *element = top();
    if (!element)
        return;
    // An unknown attribute is still stored, under lxaUnknown, before it is noted.
    const QString text = m_codec.Decode(value.text);
    const TLnxAttribute kind = AttributeIndex(QByteArrayView(name));
    element->SetAttribute(kind, text);
    if (kind == lxaID) {
        // A non-numeric id sets Id to 0, so WriteTo will drop the attribute.
        if (TLnxObject *object = element->AsObject())
            object->SetId(LnxToInteger(text));
    } else if (kind == lxaUnknown) {
        // The document holds no attribute of another name, and no file is written with it.
        m_document.NoteNotKept(element->TagName(), QString::fromLatin1(name), line, column, offset);
    }
}

std::unique_ptr<TLnxObject> TLnxParser::Parse(ByteInput &input, core::Progress &progress)
{
    // All state is reset, so one parser can read several inputs in turn.
    m_stack.clear();
    m_declaration.clear();
    m_codec = LenexTextCodec();
    m_atEnd = false;
    bool byteOrderMark = false;
    // A leading UTF-8 byte order mark is consumed and fixes the codec, so a declaration's encoding
    // is then ignored.
    if (input.peek(3) == QByteArrayView("\xEF\xBB\xBF")) {
        char skipped[3];
        input.read(skipped, 3);
        m_codec.SetUtf8();
        byteOrderMark = true;
    }
    // Tokenizer errors are recorded against whatever element is open at that moment, with
    // lxsError.
    m_tokenizer = std::make_unique<LenexTokenizer>(
        input, [this](ProblemKind kind) { record(kind, Severity::Error, lxsError); });

    bool firstInstruction = true;
    // Before the root only comments and processing instructions may come; only the first
    // instruction sets the declaration, and any other token, including a start tag other than
    // LENEX, ends parsing with nullptr.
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
        if (m_tokenizer->TooLong())
            recordTooLong();
        else
            record(ProblemKind::NotLenex, Severity::Error, 0);
        return nullptr;
    }

    // The root is built here rather than by handleStartTag; its entry owns nothing since root
    // does, and attributes of the LENEX tag reach it as top in the main loop.
    std::unique_ptr<TLnxObject> root = TLnxObject::New(lxtLENEX);
    root->SetLine(m_tokenizer->Line());
    root->SetColumn(m_tokenizer->Column());
    m_stack.push_back({root.get(), nullptr});

    qint64 nextReport = ProgressStep;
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
                record(ProblemKind::UnexpectedData, Severity::Warning, lxsProblemBelow);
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
            record(ProblemKind::UnexpectedValue, Severity::Error, lxsError, m_codec.Decode(token.text));
            break;
        case LenexTokenizer::Comment:
        case LenexTokenizer::Declaration:
        case LenexTokenizer::Instruction:
            break;
        }
        // The next report is counted from where this one happened, so reports stay at least
        // ProgressStep bytes apart even when a token spans more.
        if (m_tokenizer->BytesRead() >= nextReport) {
            progress.setValue(m_tokenizer->Position(), 0);
            nextReport = m_tokenizer->BytesRead() + ProgressStep;
        }
    }
    // A too-long value is reported once, after the loop, at the tokenizer's last place.
    if (m_tokenizer->TooLong())
        recordTooLong();
    // Clearing the stack destroys detached elements still left open by missing end tags.
    m_stack.clear();
    progress.setValue(m_tokenizer->Position(), 0);

    // The version test runs on the finished tree; its warning carries no place or element.
    if (root->ChildText(lxtVERSION) < TLenex::OldestVersion) {
        Problem expired;
        expired.kind = ProblemKind::ExpiredVersion;
        expired.severity = Severity::Warning;
        m_document.AddProblem(std::move(expired));
    }
    return root;
}

void TLnxParser::recordTooLong()
{
    Problem problem;
    problem.kind = ProblemKind::ValueTooLong;
    problem.line = m_tokenizer->Line();
    problem.column = m_tokenizer->Column();
    problem.offset = m_tokenizer->Offset();
    // count is MaxToken divided by 1024: a limit of 1048576 gives 1024.
    problem.count = int(m_tokenizer->MaxToken() / 1024);
    if (TLnxAbstractElement *element = top()) {
        problem.element = element->TagName();
        // Unlike record, this always marks the open element itself as in error.
        element->MarkProblem(lxsError);
    }
    m_document.AddProblem(std::move(problem));
}

} // namespace zirmel::exchange
