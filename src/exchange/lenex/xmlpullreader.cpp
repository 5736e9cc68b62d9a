// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/xmlpullreader.h"
#include "exchange/lenex/byteinput.h"

#include "core/textcodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace zirmel::exchange {

namespace {

// Bytes asked of the input per read, and the least free room kept in the buffer before each read.
constexpr qsizetype Chunk = 65536;

int clampInt(qint64 n)
{
    // Negative values become 0 and values above int's range become its maximum, for line and
    // column numbers.
    return int(std::clamp<qint64>(n, 0, std::numeric_limits<int>::max()));
}

// The first byte that is no part of valid UTF-8.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    // Each multi-byte sequence is decoded and the index of its lead byte returned when that byte
    // is no lead (a lone follow byte or 0xF8 and above), the sequence is cut off by the end, a
    // follow byte lacks the 10xxxxxx form, or the code point is overlong, above 0x10FFFF or a
    // surrogate; -1 when all bytes pass.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // The smallest code point each length may carry: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

} // namespace

// The steps run in order: read all input, read the declaration, convert to UTF-8, index lines,
// parse, check. Any failure records the error and leaves the stack empty, so readNextStartElement
// returns false at once.
XmlPullReader::XmlPullReader(ByteInput &input, qsizetype maxToken, NotKeptHandler notKept)
    : m_maxToken(maxToken), m_notKept(std::move(notKept))
{
    if (!load(input))
        return;
    readDeclaration();
    if (!toUtf8())
        return;
    // Line starts are kept as quint32, so a longer buffer is refused.
    if (m_buffer.size() > qsizetype(std::numeric_limits<quint32>::max())) {
        fail(ProblemKind::ValueTooLong, QString(), 0);
        return;
    }
    // Lines are indexed before parsing because parsing in place writes into m_buffer, for example
    // zero bytes after names and values. The document points into m_buffer, which must not change
    // while it is in use; pugixml is told UTF-8 since the text was converted whatever the
    // declaration says.
    indexLines();
    // Only the element structure and the attributes are of use; whitespace, comments and
    // declarations are skipped by the parser.
    const pugi::xml_parse_result result =
        m_document.load_buffer_inplace(m_buffer.data(), size_t(m_buffer.size()), pugi::parse_default,
                                       pugi::encoding_utf8);
    if (!result) {
        fail(ProblemKind::BrokenXml, QString::fromLatin1(result.description()), qint64(result.offset));
        return;
    }
    checkDocument();
    if (!hasError())
        m_stack.push_back({m_document, m_document.first_child(), 1, 1, 0});
}

XmlPullReader::~XmlPullReader() = default;

bool XmlPullReader::load(ByteInput &input)
{
    // The run of bytes since the last "<" or ">": one value, one text or one tag's attributes.
    // Runs within one chunk are shorter than the limit; the ones that cross chunks are counted.
    qint64 run = 0;
    // The bytes read so far; m_buffer itself is larger until the final resize.
    qsizetype size = 0;
    const auto isMarkup = [](char c) { return c == '<' || c == '>'; };
    for (;;) {
        // Doubling keeps reallocations few while always leaving room for a whole chunk.
        if (m_buffer.size() - size < Chunk)
            m_buffer.resize(std::max(m_buffer.size() * 2, size + Chunk));
        const qint64 n = input.read(m_buffer.data() + size, Chunk);
        if (n <= 0)
            break;
        const char *chunk = m_buffer.constData() + size;
        // The first "<" or ">" of this chunk ends the run carried from earlier chunks. With
        // m_maxToken 100 and 80 bytes carried, a "<" at 30 makes 110 and fails; the offset size -
        // run points at the run's start.
        const char *first = std::find_if(chunk, chunk + n, isMarkup);
        if (run + (first - chunk) > m_maxToken) {
            // The buffer is cut to the bytes read, so fail can index lines and check the offset
            // against them.
            m_buffer.resize(size + n);
            fail(ProblemKind::ValueTooLong, QString(), size - run);
            return false;
        }
        // Scanning back from the chunk's end to just after its last markup byte: the new run is
        // the tail after it, or, with no markup in the chunk, the old run plus the whole chunk.
        qint64 i = n;
        while (i > 0 && !isMarkup(chunk[i - 1]))
            --i;
        run = i > 0 ? n - i : run + n;
        size += n;
    }
    m_buffer.resize(size);
    return true;
}

void XmlPullReader::readDeclaration()
{
    QByteArrayView head(m_buffer);
    // The BOM is skipped only for this look; toUtf8 removes it.
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    if (!head.startsWith("<?xml"))
        return;
    const qsizetype end = head.indexOf("?>");
    if (end < 0)
        return;
    // Read as Latin-1, which suffices for the ASCII names and values of a declaration; a missing
    // attribute captures empty text.
    const QString declaration = QString::fromLatin1(head.first(end));
    static const QRegularExpression version(QStringLiteral("version\\s*=\\s*[\"']([^\"']*)[\"']"));
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    m_version = version.match(declaration).captured(1);
    m_encoding = encoding.match(declaration).captured(1);
}

bool XmlPullReader::toUtf8()
{
    // The BOM is removed and the rest must then pass the UTF-8 check below.
    if (m_buffer.startsWith("\xEF\xBB\xBF")) {
        m_buffer.remove(0, 3);
    } else if (m_buffer.startsWith("\xFF\xFE") || m_buffer.startsWith("\xFE\xFF")) {
        // A UTF-16 byte order mark decides the decoding, whatever the declaration says.
        QStringDecoder decoder(m_buffer.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        m_buffer = QString(decoder(QByteArrayView(m_buffer).sliced(2))).toUtf8();
    } else if (const QString name = m_encoding.toLower(); !name.isEmpty() && name != u"utf-8" && name != u"utf8") {
        // Files of Windows programs that say ISO-8859-1 really hold Windows-1252.
        if (name == u"iso-8859-1" || name == u"latin1" || name == u"windows-1252" || name == u"cp1252") {
            m_buffer = core::decodeWindows1252(m_buffer).toUtf8();
        } else {
            // A name QStringDecoder does not know fails as broken XML; the converted text is not
            // checked again.
            QStringDecoder decoder(name.toLatin1().constData(), QStringDecoder::Flag::Stateless);
            if (!decoder.isValid()) {
                fail(ProblemKind::BrokenXml, QStringLiteral("unknown encoding %1").arg(m_encoding), 0);
                return false;
            }
            m_buffer = QString(decoder(m_buffer)).toUtf8();
        }
        return true;
    }
    // With no BOM and no or a UTF-8 declaration, the bytes must already be valid UTF-8; the error
    // points at the first bad byte.
    if (!QByteArrayView(m_buffer).isValidUtf8()) {
        fail(ProblemKind::NotUtf8, QString(), firstInvalidUtf8(m_buffer));
        return false;
    }
    return true;
}

void XmlPullReader::checkDocument()
{
    // Exchange files have no use for entities; one declared could make a value grow into
    // gigabytes in another reader, and this one would not expand it.
    const pugi::xml_node root = m_document.document_element();
    // Only the bytes before the root element are searched, where a DOCTYPE and its declarations
    // stand; without a root the whole buffer is.
    const qint64 rootOffset = root ? qint64(root.offset_debug()) : m_buffer.size();
    const qsizetype entity = QByteArrayView(m_buffer).first(std::min<qint64>(rootOffset, m_buffer.size())).indexOf("<!ENTITY");
    if (entity >= 0) {
        fail(ProblemKind::BrokenXml, QStringLiteral("entity declarations are not allowed"), entity);
        return;
    }
    bool seenRoot = false;
    // A second element at top level is extra content; its offset minus one points at its "<".
    for (pugi::xml_node n = m_document.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (seenRoot) {
            fail(ProblemKind::BrokenXml, QStringLiteral("extra content at the end of the document"),
                 qint64(n.offset_debug()) - 1);
            return;
        }
        seenRoot = true;
    }
    if (!seenRoot)
        fail(ProblemKind::BrokenXml, QStringLiteral("no root element"), m_buffer.size());
}

void XmlPullReader::indexLines()
{
    m_linesIndexed = true;
    m_lineStarts.clear();
    const char *data = m_buffer.constData();
    const char *end = data + m_buffer.size();
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p))));)
        m_lineStarts.push_back(quint32(++p - data));
}

void XmlPullReader::locate(qint64 offset)
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), quint64(offset),
                                       [](quint64 o, quint32 start) { return o < start; });
    const qint64 lineStart = next == m_lineStarts.begin() ? 0 : qint64(*(next - 1));
    m_line = clampInt(next - m_lineStarts.begin() + 1);
    m_offset = offset;
    m_column = clampInt(offset - lineStart + 1);
}

void XmlPullReader::locate(const pugi::xml_node &element)
{
    // The node's offset is that of its name, right after the "<".
    locate(std::max<qint64>(qint64(element.offset_debug()) - 1, 0));
}

void XmlPullReader::fail(ProblemKind kind, const QString &detail, qint64 offset)
{
    // Only the first error is kept.
    if (hasError())
        return;
    // fail may come before indexLines ran (during load or toUtf8), so lines are indexed here
    // unless the buffer is too long for quint32 starts.
    if (!m_linesIndexed && m_buffer.size() <= qsizetype(std::numeric_limits<quint32>::max()))
        indexLines();
    if (offset >= 0 && offset <= m_buffer.size())
        locate(offset);
    m_error.kind = kind;
    m_error.severity = Severity::Error;
    m_error.detail = detail;
    m_error.line = m_line;
    m_error.column = m_column;
    m_error.offset = offset;
    // The limit in KiB: 1048576 bytes gives 1024.
    m_error.count = int(m_maxToken / 1024);
    // An empty stack ends all further reading.
    m_stack.clear();
}

void XmlPullReader::collectAttributes(const pugi::xml_node &element)
{
    m_attributes.clear();
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        m_attributes.push_back({a.name(), a.value(), false});
    m_attributesOf = element;
}

void XmlPullReader::enter(const pugi::xml_node &element)
{
    locate(element);
    m_stack.push_back({element, element.first_child(), m_line, m_column, m_offset});
    collectAttributes(element);
    // When reading moves on, leaveCurrent reports the attributes that value never read.
    m_currentPending = true;
    const size_t count = m_attributes.size();
    if (count < 2)
        return;
    // An attribute given twice is no well-formed XML. Pairs for the few of an ordinary element
    // (by first letter and length before the whole name), a set for many, so that the check
    // stays linear.
    bool twice = false;
    // Key: first byte in the top 8 bits, name length in the low 24. "ID" and "IX" share a key and
    // strcmp tells them apart; "ID" and "NAME" never reach strcmp.
    if (count <= 16) {
        quint32 keys[16];
        for (size_t i = 0; i < count; ++i) {
            const char *n = m_attributes[i].name;
            keys[i] = quint32(static_cast<unsigned char>(n[0])) << 24 | quint32(std::strlen(n) & 0xFFFFFF);
        }
        for (size_t i = 0; i < count && !twice; ++i) {
            for (size_t j = i + 1; j < count; ++j) {
                if (keys[i] == keys[j] && std::strcmp(m_attributes[i].name, m_attributes[j].name) == 0) {
                    twice = true;
                    break;
                }
            }
        }
    } else {
        // Above 16 attributes, a hash set finds a repeated name on insertion.
        std::unordered_set<std::string_view> names;
        names.reserve(count);
        for (size_t i = 0; i < count && !twice; ++i)
            twice = !names.insert(m_attributes[i].name).second;
    }
    if (twice)
        fail(ProblemKind::BrokenXml, QStringLiteral("an attribute is given twice"), m_offset);
}

void XmlPullReader::leaveCurrent()
{
    if (!m_currentPending || m_stack.empty())
        return;
    m_currentPending = false;
    const Frame &frame = m_stack.back();
    // Nothing is reported without a handler, or when the list was collected for another element.
    if (!m_notKept || m_attributesOf != frame.element)
        return;
    for (const Attribute &a : m_attributes) {
        if (!a.taken)
            noteNotKept(frame.element.name(), nullptr, a.name, frame.line, frame.column, frame.offset);
    }
}

void XmlPullReader::noteNotKept(const char *element, const char *parent, const char *attribute, int line, int column,
                                qint64 offset)
{
    // Counted here by name, so that a value missing from every result costs little.
    std::string key;
    if (parent) {
        key += parent;
        key += '/';
    }
    key += element;
    key += '@';
    if (attribute)
        key += attribute;
    if (const auto at = m_notKeptIndex.find(key); at != m_notKeptIndex.end()) {
        ++m_notKeptList[at->second].count;
        return;
    }
    // Beyond a few hundred different names only their number counts.
    if (m_notKeptList.size() >= MaxNotKeptNames) {
        // Past MaxNotKeptNames distinct keys, new names are only counted in m_moreNotKept.
        ++m_moreNotKept;
        return;
    }
    m_notKeptIndex.emplace(std::move(key), m_notKeptList.size());
    QString path = QString::fromUtf8(element);
    if (parent)
        path = QString::fromUtf8(parent) + u'/' + path;
    m_notKeptList.push_back({path, attribute ? QString::fromUtf8(attribute) : QString(), line, column, offset, 1});
}

void XmlPullReader::flushNotKept()
{
    if (m_notKept) {
        // The handler gets one call per distinct name with its count, and the overflow as one call
        // with empty names and offset -1; everything is then cleared.
        for (const NotKept &n : m_notKeptList)
            m_notKept(n.element, n.attribute, n.line, n.column, n.offset, n.count);
        if (m_moreNotKept > 0)
            m_notKept(QString(), QString(), 0, 0, -1, m_moreNotKept);
    }
    m_notKeptList.clear();
    m_notKeptIndex.clear();
    m_moreNotKept = 0;
}

void XmlPullReader::reportSkipped(const pugi::xml_node &element, const pugi::xml_node &parent)
{
    if (!m_notKept)
        return;
    locate(element);
    // At top level the parent is the document node, so no parent name is given.
    noteNotKept(element.name(), parent.type() == pugi::node_element ? parent.name() : nullptr, nullptr, m_line,
                m_column, m_offset);
}

bool XmlPullReader::readNextStartElement()
{
    leaveCurrent();
    if (m_stack.empty() || hasError())
        return false;
    Frame &frame = m_stack.back();
    pugi::xml_node child = frame.next;
    while (child && child.type() != pugi::node_element)
        child = child.next_sibling();
    // Popping the frame at the end lets the caller's next call go on in the parent.
    if (!child) {
        // The end of the current element.
        m_stack.pop_back();
        return false;
    }
    // Set before enter, whose push_back may move the frames and leave the reference frame
    // dangling; after the child, reading continues with its next sibling.
    frame.next = child.next_sibling();
    enter(child);
    return !hasError();
}

void XmlPullReader::skipCurrentElement()
{
    leaveCurrent();
    if (m_stack.empty())
        return;
    // Copied, since pop_back destroys the frame. Only the unread direct child elements are
    // reported, not their descendants.
    const Frame frame = m_stack.back();
    m_stack.pop_back();
    for (pugi::xml_node child = frame.next; child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            reportSkipped(child, frame.element);
    }
}

void XmlPullReader::skipUnknownElement()
{
    if (m_stack.empty())
        return;
    // Cleared without leaveCurrent, so the unread attributes are not reported one by one; the
    // element is reported once under its parent and name.
    m_currentPending = false;
    const Frame frame = m_stack.back();
    m_stack.pop_back();
    if (m_notKept) {
        const pugi::xml_node parent = frame.element.parent();
        noteNotKept(frame.element.name(), parent.type() == pugi::node_element ? parent.name() : nullptr, nullptr,
                    frame.line, frame.column, frame.offset);
    }
}

QByteArrayView XmlPullReader::name() const
{
    return m_stack.empty() ? QByteArrayView() : QByteArrayView(m_stack.back().element.name());
}

bool XmlPullReader::isNamed(const char *name) const
{
    return !m_stack.empty() && std::strcmp(m_stack.back().element.name(), name) == 0;
}

const char *XmlPullReader::value(const char *name)
{
    if (m_stack.empty())
        return nullptr;
    // After leaving a child the list belongs to that child, so the current element's attributes
    // are collected again, with taken reset.
    if (m_attributesOf != m_stack.back().element)
        collectAttributes(m_stack.back().element);
    for (Attribute &a : m_attributes) {
        // Comparing the first byte first spares most strcmp calls. The returned pointer lives as
        // long as the document.
        if (a.name[0] == name[0] && std::strcmp(a.name, name) == 0) {
            a.taken = true;
            return a.value;
        }
    }
    return nullptr;
}

QString XmlPullReader::text(const char *name)
{
    const char *v = value(name);
    if (!v)
        return QString();
    // Trimmed before it becomes text, which spares a copy.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Only space, tab, CR and LF are trimmed, before the UTF-8 conversion.
    while (isSpace(*v))
        ++v;
    size_t n = std::strlen(v);
    while (n > 0 && isSpace(v[n - 1]))
        --n;
    return QString::fromUtf8(v, qsizetype(n));
}

} // namespace zirmel::exchange
