// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/inidocument.h"

#include "core/textcodec.h"

#include <QStringDecoder>

#include <algorithm>

namespace zirmel::core {

namespace {

// Section and key names match without regard to case: "Path" finds "PATH".
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Values hold one line, and nothing that would make the file look like binary data on reading.
QString oneLine(QString text)
{
    // CRLF first becomes a single blank, so "a\r\nb" gives "a b" rather than "a  b". Any other
    // character below 0x20 except tab then becomes one blank each.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : text) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = u' ';
    }
    return text;
}

bool isLineBreak(QChar c)
{
    // Besides CR and LF, the Unicode line and paragraph separators count as breaks, so names
    // holding them are refused as well.
    return c == u'\n' || c == u'\r' || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

// Control characters that plain text (also text written by hand on Windows) can hold.
bool isTextControl(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x1A;
}

// The decoder takes half a surrogate pair without complaint.
bool hasLoneSurrogate(const QString &text)
{
    // A high surrogate directly followed by a low one is a valid pair, and both are skipped. Any
    // other surrogate counts as lone, such as a low one first or a high one as the last character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// The text of bytes; utf16Error tells whether a UTF-16 text (known by its byte-order mark) held
// bytes that are no UTF-16.
QString decodeBytes(const QByteArray &bytes, bool *utf16Error = nullptr)
{
    QString text;
    // FF FE marks little-endian and FE FF big-endian. Only these two bytes are dropped before
    // decoding.
    const bool le = bytes.startsWith("\xFF\xFE");
    if (le || bytes.startsWith("\xFE\xFF")) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        QStringDecoder decoder(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        text = decoder.decode(body);
        if (utf16Error)
            *utf16Error = decoder.hasError() || body.size() % 2 != 0 || hasLoneSurrogate(text);
    } else {
        text = decodeUtf8OrWindows1252(bytes);
    }
    // A byte-order mark written twice: rewritten as UTF-8, the second one would be taken for the
    // mark and the first line would read differently.
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool isQuoted(const QString &value)
{
    return value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
}

// Values with blanks at either end, or that look quoted, are quoted so they read back as given.
QString encodeValue(const QString &value)
{
    if (value.isEmpty())
        return value;
    if (value.front().isSpace() || value.back().isSpace() || isQuoted(value))
        return u'"' + value + u'"';
    return value;
}

QString decodeValue(const QString &raw)
{
    const QString value = raw.trimmed();
    return isQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    // No utf16Error pointer is passed, so bad UTF-16 is decoded as far as it goes and never
    // refused.
    return fromText(decodeBytes(bytes));
}

Result<IniDocument> IniDocument::read(const QByteArray &bytes)
{
    bool utf16Error = false;
    const QString text = decodeBytes(bytes, &utf16Error);
    if (utf16Error)
        return Error(Error::BadInput, QStringLiteral("not a text file: bytes that are not UTF-16 after a UTF-16 byte-order mark"));
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n')))
            ++line;
        else if (c < 0x20 && !isTextControl(c))
            return Error(Error::BadInput, QStringLiteral("not a text file: control character 0x%1 in line %2")
                                              .arg(int(c), 2, 16, QChar(u'0'))
                                              .arg(line));
    }
    return fromText(text);
}

QString IniDocument::nameProblem(const QString &name, bool isKey)
{
    // Checks run in order: empty, then each character, then blanks at the ends. The end check is
    // reached only with a non-empty name, so front() and back() are valid there.
    if (name.isEmpty())
        return QStringLiteral("is empty");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || isLineBreak(c))
            return QStringLiteral("holds a line break or another control character");
        if (c == u'[' || c == u']' || (isKey && (c == u';' || c == u'=')))
            return QStringLiteral("holds \"%1\"").arg(c);
    }
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("begins or ends with a blank");
    return QString();
}

IniDocument IniDocument::fromText(const QString &text)
{
    IniDocument doc;
    const QStringList lines = splitLines(text);
    doc.m_lines.reserve(lines.size());
    for (const QString &line : lines)
        doc.m_lines.append(parseLine(line));
    return doc;
}

QString IniDocument::toText(const QString &lineBreak) const
{
    QString text;
    // Every line, the last included, gets lineBreak; a document with no lines gives empty text.
    for (const Line &line : m_lines)
        text += line.text + lineBreak;
    return text;
}

QByteArray IniDocument::toUtf8() const
{
    return toText().toUtf8();
}

IniDocument::Line IniDocument::parseLine(const QString &raw)
{
    Line line;
    line.text = raw;
    const QString trimmed = raw.trimmed();
    // The order decides the kind. "; a=b" is a comment, "[x]=1" is a header, and a line without
    // "=" is an Item with an empty value.
    if (trimmed.isEmpty()) {
        line.kind = Line::Blank;
    } else if (trimmed.startsWith(u';')) {
        line.kind = Line::Comment;
    } else if (trimmed.startsWith(u'[')) {
        line.kind = Line::Header;
        // The name ends at the last "]": "[a]b]" gives "a]b". Without any "]", close is -1 and the
        // rest is taken: "[abc" gives "abc".
        const qsizetype close = trimmed.lastIndexOf(u']');
        line.name = (close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1)).trimmed();
    } else if (const qsizetype eq = trimmed.indexOf(u'='); eq >= 0) {
        line.kind = Line::Entry;
        // The split is at the first "=", so "k=a=b" gives key "k" and value "a=b".
        line.name = trimmed.left(eq).trimmed();
        line.value = decodeValue(trimmed.mid(eq + 1));
    } else {
        line.kind = Line::Item;
        line.name = trimmed;
    }
    return line;
}

IniDocument::Line IniDocument::makeEntry(const QString &key, const QString &value)
{
    Line line;
    line.kind = Line::Entry;
    line.name = key;
    line.value = oneLine(value);
    // text is rebuilt from name and value, so the line's earlier spacing is not kept.
    line.text = line.name + u'=' + encodeValue(line.value);
    return line;
}

QList<qsizetype> IniDocument::blocks(const QString &section) const
{
    QList<qsizetype> found;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Header && sameName(m_lines[i].name, section))
            found.append(i);
    }
    return found;
}

qsizetype IniDocument::blockEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Header)
        ++i;
    return i;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    for (const qsizetype header : blocks(section)) {
        const qsizetype end = blockEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line &line = m_lines[i];
            // Items match like entries and yield their empty value.
            if ((line.kind == Line::Entry || line.kind == Line::Item) && sameName(line.name, key))
                return line.value;
        }
    }
    return std::nullopt;
}

Status IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    if (const QString problem = nameProblem(section, false); !problem.isEmpty())
        return Error(Error::BadInput, QStringLiteral("the section name \"%1\" %2").arg(section, problem));
    if (const QString problem = nameProblem(key, true); !problem.isEmpty())
        return Error(Error::BadInput, QStringLiteral("the key name \"%1\" %2").arg(key, problem));
    const QList<qsizetype> headers = blocks(section);
    for (const qsizetype header : headers) {
        const qsizetype end = blockEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            Line &line = m_lines[i];
            // An Item found here becomes an Entry carrying the value.
            if ((line.kind == Line::Entry || line.kind == Line::Item) && sameName(line.name, key)) {
                // Keep the key's spelling as the file has it.
                line = makeEntry(line.name, value);
                return {};
            }
        }
    }
    if (headers.isEmpty()) {
        Line header;
        header.kind = Line::Header;
        header.name = section;
        header.text = u'[' + header.name + u']';
        m_lines.append(header);
        m_lines.append(makeEntry(key, value));
        return {};
    }
    // After the last entry of the first block, so that blank lines before the next header stay
    // where they are.
    qsizetype at = blockEnd(headers.first());
    // Example: header at 3, entries at 4 and 5, blanks at 6 and 7, next header at 8. blockEnd
    // gives 8, the loop steps back to 6, and the entry goes in at 6. The bound header+1 keeps the
    // insert below the header even in a block of only blank lines.
    while (at > headers.first() + 1 && m_lines[at - 1].kind == Line::Blank)
        --at;
    m_lines.insert(at, makeEntry(key, value));
    return {};
}

bool IniDocument::removeKey(const QString &section, const QString &key)
{
    bool removed = false;
    const QList<qsizetype> headers = blocks(section);
    // Backwards, so that removing lines does not move the blocks still to visit.
    for (auto h = headers.crbegin(); h != headers.crend(); ++h) {
        // Within a block the scan also runs backwards, so removeAt shifts only lines already
        // visited.
        for (qsizetype i = blockEnd(*h) - 1; i > *h; --i) {
            const Line &line = m_lines[i];
            if ((line.kind == Line::Entry || line.kind == Line::Item) && sameName(line.name, key)) {
                m_lines.removeAt(i);
                removed = true;
            }
        }
    }
    return removed;
}

void IniDocument::eraseSection(const QString &section)
{
    const QList<qsizetype> headers = blocks(section);
    // Each removal takes a header and everything up to the next header. Going from the last block
    // to the first keeps the earlier header indices valid.
    for (auto h = headers.crbegin(); h != headers.crend(); ++h)
        m_lines.remove(*h, blockEnd(*h) - *h);
}

bool IniDocument::hasSection(const QString &section) const
{
    return !blocks(section).isEmpty();
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind != Line::Header)
            continue;
        const bool known = std::any_of(names.cbegin(), names.cend(),
                                       [&](const QString &n) { return sameName(n, line.name); });
        // The first spelling wins: "[Main]" then "[MAIN]" yields only "Main".
        if (!known)
            names.append(line.name);
    }
    return names;
}

QList<IniEntry> IniDocument::entries(const QString &section) const
{
    QList<IniEntry> result;
    for (const qsizetype header : blocks(section)) {
        const qsizetype end = blockEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line &line = m_lines[i];
            if (line.kind == Line::Entry || line.kind == Line::Item)
                result.append({line.name, line.value});
        }
    }
    return result;
}

QStringList IniDocument::sectionLines(const QString &section) const
{
    QStringList result;
    for (const qsizetype header : blocks(section)) {
        const qsizetype end = blockEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            const Line &line = m_lines[i];
            if (line.kind == Line::Entry || line.kind == Line::Item)
                result.append(line.text.trimmed());
        }
    }
    return result;
}

void IniDocument::removeEntriesWithValues(const QStringList &values)
{
    m_lines.removeIf([&](const Line &line) {
        // This runs over the whole document, including lines before the first header. Items are
        // never removed, whatever their name, because only Entry lines are matched by value.
        return line.kind == Line::Blank || (line.kind == Line::Entry && values.contains(line.value));
    });
}

void IniDocument::copySection(const IniDocument &from, const QString &section)
{
    // Copy first: from may be this document.
    QList<Line> copied;
    const QList<qsizetype> headers = from.blocks(section);
    for (const qsizetype header : headers) {
        const qsizetype end = from.blockEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            // Blank lines of the source section are left out of the copy.
            if (from.m_lines[i].kind != Line::Blank)
                copied.append(from.m_lines[i]);
        }
    }
    Line header;
    header.kind = Line::Header;
    // The name is taken before eraseSection, because from may be this document. It is from's first
    // spelling, or else section reduced to one trimmed line.
    header.name = headers.isEmpty() ? oneLine(section).trimmed() : from.m_lines[headers.first()].name;
    eraseSection(section);
    header.text = u'[' + header.name + u']';
    m_lines.append(header);
    m_lines.append(copied);
}

void IniDocument::apply(const IniChange &change)
{
    switch (change.kind) {
    case IniChange::Set:
        (void)setValue(change.section, change.key, change.value);
        break;
    case IniChange::Remove:
        removeKey(change.section, change.key);
        break;
    case IniChange::EraseSection:
        eraseSection(change.section);
        break;
    }
}

} // namespace zirmel::core
