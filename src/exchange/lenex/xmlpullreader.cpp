// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/xmlpullreader.h"
#include "exchange/lenex/byteinput.h"

#include "core/textcodec.h"

#include <QStringDecoder>

#include <expat.h>

#include <cstring>
#include <limits>

namespace zirmel::exchange {

namespace {

constexpr int Chunk = 65536;

XML_Parser parserOf(void *p)
{
    return static_cast<XML_Parser>(p);
}

int toInt(XML_Size n)
{
    return int(std::min<XML_Size>(n, XML_Size(std::numeric_limits<int>::max())));
}

} // namespace

XmlPullReader::XmlPullReader(ByteInput &input, qsizetype maxToken, NotKeptHandler notKept)
    : m_input(input), m_maxToken(maxToken), m_notKept(std::move(notKept))
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    m_parser = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetDefaultHandlerExpand(parser, onDefault);
    XML_SetXmlDeclHandler(parser, onXmlDeclaration);
    XML_SetEntityDeclHandler(parser, onEntityDeclaration);
    XML_SetUnknownEncodingHandler(
        parser, [](void *data, const XML_Char *name, XML_Encoding *info) { return onUnknownEncoding(data, name, info); },
        nullptr);
    // Neither a document type nor an entity outside the input is ever loaded.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlPullReader::~XmlPullReader()
{
    XML_ParserFree(parserOf(m_parser));
}

size_t XmlPullReader::store(const char *text)
{
    const size_t at = m_strings.size();
    m_strings.append(text, std::strlen(text) + 1);
    return at;
}

void XmlPullReader::noteEventEnd()
{
    XML_Parser parser = parserOf(m_parser);
    m_eventEnd = qint64(XML_GetCurrentByteIndex(parser)) + XML_GetCurrentByteCount(parser);
}

void XmlPullReader::onStart(void *self, const char *name, const char **attributes)
{
    auto *r = static_cast<XmlPullReader *>(self);
    XML_Parser parser = parserOf(r->m_parser);
    Event e;
    e.type = Event::Start;
    e.line = toInt(XML_GetCurrentLineNumber(parser));
    e.column = toInt(XML_GetCurrentColumnNumber(parser)) + 1;
    e.offset = qint64(XML_GetCurrentByteIndex(parser));
    e.name = r->store(name);
    e.firstAttribute = r->m_attributes.size();
    for (const char **a = attributes; a[0]; a += 2)
        r->m_attributes.emplace_back(r->store(a[0]), r->store(a[1]));
    e.attributeCount = r->m_attributes.size() - e.firstAttribute;
    r->m_events.push_back(e);
    r->noteEventEnd();
}

void XmlPullReader::onEnd(void *self, const char *)
{
    auto *r = static_cast<XmlPullReader *>(self);
    Event e{};
    e.type = Event::End;
    r->m_events.push_back(e);
    r->noteEventEnd();
}

void XmlPullReader::onDefault(void *self, const char *, int)
{
    static_cast<XmlPullReader *>(self)->noteEventEnd();
}

void XmlPullReader::onXmlDeclaration(void *self, const char *version, const char *encoding, int)
{
    auto *r = static_cast<XmlPullReader *>(self);
    if (version)
        r->m_version = QString::fromUtf8(version);
    if (encoding)
        r->m_encoding = QString::fromUtf8(encoding);
    r->noteEventEnd();
}

void XmlPullReader::onEntityDeclaration(void *self, const char *, int, const char *, int, const char *, const char *,
                                        const char *, const char *)
{
    // Exchange files have no use for entities; refusing them keeps one value from growing
    // into gigabytes.
    auto *r = static_cast<XmlPullReader *>(self);
    XML_Parser parser = parserOf(r->m_parser);
    r->fail(ProblemKind::BrokenXml, QStringLiteral("entity declarations are not allowed"),
            toInt(XML_GetCurrentLineNumber(parser)), toInt(XML_GetCurrentColumnNumber(parser)) + 1,
            qint64(XML_GetCurrentByteIndex(parser)));
    XML_StopParser(parser, XML_FALSE);
}

int XmlPullReader::onUnknownEncoding(void *, const char *name, void *info)
{
    // Single-byte character sets, through the text codecs.
    auto *encoding = static_cast<XML_Encoding *>(info);
    const QByteArray lower = QByteArray(name).toLower();
    const bool windows1252 = lower == "windows-1252" || lower == "cp1252";
    QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
    if (!windows1252 && !decoder.isValid())
        return XML_STATUS_ERROR;
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = windows1252 ? core::decodeWindows1252(byte) : decoder.decode(byte);
        if (b < 0x80)
            encoding->map[b] = b;
        else if (text.size() == 1 && text.at(0) != QChar::ReplacementCharacter)
            encoding->map[b] = text.at(0).unicode();
        else
            encoding->map[b] = -1;
    }
    encoding->data = nullptr;
    encoding->convert = nullptr;
    encoding->release = nullptr;
    return XML_STATUS_OK;
}

void XmlPullReader::fail(ProblemKind kind, const QString &detail, int line, int column, qint64 offset)
{
    if (hasError())
        return;
    m_error.kind = kind;
    m_error.severity = Severity::Error;
    m_error.detail = detail;
    m_error.line = line;
    m_error.column = column;
    m_error.offset = offset;
    m_error.count = int(m_maxToken / 1024);
    m_done = true;
}

bool XmlPullReader::feed()
{
    if (m_done)
        return false;
    XML_Parser parser = parserOf(m_parser);
    void *buffer = XML_GetBuffer(parser, Chunk);
    if (!buffer) {
        fail(ProblemKind::ValueTooLong, QString(), toInt(XML_GetCurrentLineNumber(parser)),
             toInt(XML_GetCurrentColumnNumber(parser)) + 1, m_eventEnd);
        return false;
    }
    const qint64 n = m_input.read(static_cast<char *>(buffer), Chunk);
    const bool final = n <= 0;
    m_fed += std::max<qint64>(n, 0);
    const XML_Status status = XML_ParseBuffer(parser, int(std::max<qint64>(n, 0)), final);
    if (status == XML_STATUS_ERROR && !hasError()) {
        const XML_Error code = XML_GetErrorCode(parser);
        const int line = toInt(XML_GetCurrentLineNumber(parser));
        const int column = toInt(XML_GetCurrentColumnNumber(parser)) + 1;
        const qint64 offset = qint64(XML_GetCurrentByteIndex(parser));
        // A byte that is no UTF-8 where UTF-8 is read: say so rather than "invalid token".
        int contextOffset = 0;
        int contextSize = 0;
        const char *context = XML_GetInputContext(parser, &contextOffset, &contextSize);
        const QString encoding = m_encoding.toLower();
        if (code == XML_ERROR_INVALID_TOKEN && (encoding.isEmpty() || encoding == u"utf-8") && context
            && contextOffset < contextSize && static_cast<unsigned char>(context[contextOffset]) >= 0x80)
            fail(ProblemKind::NotUtf8, QString(), line, column, offset);
        else
            fail(ProblemKind::BrokenXml, QString::fromUtf8(XML_ErrorString(code)), line, column, offset);
        return false;
    }
    if (final || status == XML_STATUS_ERROR) {
        m_done = true;
        return !m_events.empty();
    }
    // Whatever the parser still holds is one token it has not finished: a value or a tag.
    if (m_fed - m_eventEnd > m_maxToken) {
        fail(ProblemKind::ValueTooLong, QString(), toInt(XML_GetCurrentLineNumber(parser)),
             toInt(XML_GetCurrentColumnNumber(parser)) + 1, m_eventEnd);
        XML_StopParser(parser, XML_FALSE);
        return false;
    }
    return true;
}

const XmlPullReader::Event *XmlPullReader::nextEvent()
{
    while (m_next == m_events.size()) {
        if (hasError() || m_done)
            return nullptr;
        // Nothing of the chunk before is needed any more.
        m_events.clear();
        m_next = 0;
        m_strings.clear();
        m_attributes.clear();
        m_current = nullptr;
        if (!feed() && m_events.empty())
            return nullptr;
    }
    if (hasError())
        return nullptr;
    const Event *e = &m_events[m_next++];
    if (e->type == Event::Start) {
        m_path.emplace_back(string(e->name));
    } else if (!m_path.empty()) {
        m_path.pop_back();
        if (m_path.empty())
            m_documentEnded = true;
    }
    return e;
}

void XmlPullReader::leaveCurrent()
{
    if (!m_currentPending || !m_current)
        return;
    m_currentPending = false;
    for (size_t i = 0; i < m_current->attributeCount; ++i) {
        if (m_taken[i])
            continue;
        const auto &[name, value] = m_attributes[m_current->firstAttribute + i];
        Q_UNUSED(value);
        if (m_notKept)
            m_notKept(QString::fromUtf8(string(m_current->name)), QString::fromUtf8(string(name)), m_current->line,
                      m_current->column, m_current->offset);
    }
}

bool XmlPullReader::readNextStartElement()
{
    leaveCurrent();
    for (;;) {
        const Event *e = nextEvent();
        if (!e)
            return false;
        if (e->type == Event::End) {
            m_current = nullptr;
            return false;
        }
        m_current = e;
        m_currentPending = true;
        m_taken.assign(e->attributeCount, false);
        return true;
    }
}

void XmlPullReader::skipCurrentElement()
{
    leaveCurrent();
    int depth = 1;
    while (depth > 0) {
        const Event *e = nextEvent();
        if (!e)
            return;
        if (e->type == Event::End) {
            --depth;
            continue;
        }
        if (depth == 1 && m_notKept && m_path.size() >= 2) {
            const QString path = QString::fromUtf8(m_path[m_path.size() - 2]) + u'/' + QString::fromUtf8(string(e->name));
            m_notKept(path, QString(), e->line, e->column, e->offset);
        }
        ++depth;
    }
    m_current = nullptr;
}

void XmlPullReader::skipUnknownElement()
{
    if (m_current && m_currentPending && m_notKept) {
        const QString name = QString::fromUtf8(string(m_current->name));
        const QString path = m_path.size() >= 2 ? QString::fromUtf8(m_path[m_path.size() - 2]) + u'/' + name : name;
        m_notKept(path, QString(), m_current->line, m_current->column, m_current->offset);
    }
    m_currentPending = false;
    const NotKeptHandler handler = std::move(m_notKept);
    m_notKept = nullptr;
    skipCurrentElement();
    m_notKept = handler;
}

QByteArrayView XmlPullReader::name() const
{
    return m_current ? QByteArrayView(string(m_current->name)) : QByteArrayView();
}

bool XmlPullReader::isNamed(const char *name) const
{
    return m_current && std::strcmp(string(m_current->name), name) == 0;
}

const char *XmlPullReader::value(const char *name)
{
    if (!m_current)
        return nullptr;
    for (size_t i = 0; i < m_current->attributeCount; ++i) {
        const auto &[n, v] = m_attributes[m_current->firstAttribute + i];
        if (std::strcmp(string(n), name) == 0) {
            m_taken[i] = true;
            return string(v);
        }
    }
    return nullptr;
}

QString XmlPullReader::text(const char *name)
{
    const char *v = value(name);
    return v ? QString::fromUtf8(v).trimmed() : QString();
}

void XmlPullReader::readToEnd()
{
    leaveCurrent();
    while (nextEvent()) {
    }
}

bool XmlPullReader::atEnd() const
{
    return m_done && m_next == m_events.size();
}

} // namespace zirmel::exchange
