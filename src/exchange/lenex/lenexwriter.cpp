// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenexwriter.h"
#include "exchange/lenex/lnxelement.h"

namespace zirmel::exchange {

void LenexWriter::WriteDeclaration()
{
    // Uses the Encoding constant, so that the declared encoding matches the byte mapping in
    // AppendText; each line ends in CR LF.
    m_bytes += "<?xml version=\"1.0\" encoding=\"" + Encoding + "\"?>\r\n";
}

void LenexWriter::appendOpenTag(int indent, const TLnxAbstractElement &element)
{
    m_bytes.append(qsizetype(indent), ' ');
    m_bytes += '<';
    m_bytes += LnxTagName(element.Tag());
    // Attributes are written in the order they are stored in the element, each value escaped like
    // element text.
    for (int i = 0; i < element.AttributeCount(); ++i) {
        // An attribute read under a name this program does not know has no name to write.
        if (element.AttributeKindAt(i) == lxaUnknown)
            continue;
        m_bytes += ' ';
        m_bytes += LnxAttributeName(element.AttributeKindAt(i));
        m_bytes += "=\"";
        AppendText(m_bytes, element.AttributeValueAt(i));
        m_bytes += '"';
    }
    m_bytes += '>';
}

void LenexWriter::OpenTag(int indent, const TLnxAbstractElement &element)
{
    appendOpenTag(indent, element);
    m_bytes += "\r\n";
}

void LenexWriter::CloseTag(int indent, LenexTag tag)
{
    m_bytes.append(qsizetype(indent), ' ');
    m_bytes += "</";
    m_bytes += LnxTagName(tag);
    m_bytes += ">\r\n";
}

// The whole element goes on one line, with its value escaped between the tags.
void LenexWriter::DataLine(int indent, const TLnxAbstractElement &element, const QString &value)
{
    appendOpenTag(indent, element);
    AppendText(m_bytes, value);
    m_bytes += "</";
    m_bytes += LnxTagName(element.Tag());
    m_bytes += ">\r\n";
}

void LenexWriter::AppendText(QByteArray &out, const QString &text)
{
    // Works on UTF-16 units, one at a time.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'&':
            out += "&amp;";
            continue;
        case u'<':
            out += "&lt;";
            continue;
        case u'>':
            out += "&gt;";
            continue;
        case u'"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        // C1 controls are written as references too: readers take those bytes as Windows-1252.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        char32_t code = c;
        // A surrogate pair becomes one reference, e.g. U+1F600 gives "&#128512;"; a surrogate
        // without its partner is written as its own code.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i).unicode());
        out += "&#" + QByteArray::number(uint(code)) + ';';
    }
}

} // namespace zirmel::exchange
