// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenextextcodec.h"

#include "core/textcodec.h"

#include <QRegularExpression>

#include <algorithm>

namespace zirmel::exchange {

namespace {

bool isAscii(QByteArrayView bytes)
{
    // The cast makes bytes of 0x80 and above compare as large on platforms where char is signed.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(QByteArrayView bytes)
{
    // A stateless decoder checks the whole buffer in one call, and hasError reports any invalid
    // sequence; the decoded text is thrown away.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// One reference starting at text[i] == '&'; the decoded characters, or empty when it is none.
QString decodeOne(const QString &text, qsizetype i, qsizetype &length)
{
    const qsizetype semi = text.indexOf(u';', i + 1);
    // With no ';' within 12 characters of the '&' there is no reference; this keeps the names
    // short, so "&#x10FFFF;" still fits.
    if (semi < 0 || semi - i > 12)
        return QString();
    const QStringView name = QStringView(text).mid(i + 1, semi - i - 1);
    // The length spans from '&' through ';', e.g. 5 for "&amp;", and the caller skips that far.
    length = semi - i + 1;
    if (name == u"amp")
        return QStringLiteral("&");
    if (name == u"lt")
        return QStringLiteral("<");
    if (name == u"gt")
        return QStringLiteral(">");
    if (name == u"quot")
        return QStringLiteral("\"");
    if (name == u"apos")
        return QStringLiteral("'");
    // A numeric reference needs '#' and at least one more character.
    if (name.size() < 2 || name.at(0) != u'#')
        return QString();
    bool ok = false;
    uint code = 0;
    if (name.at(1) == u'x' || name.at(1) == u'X')
        code = name.mid(2).toUInt(&ok, 16);
    else
        code = name.mid(1).toUInt(&ok, 10);
    // No NUL, no lone surrogates, nothing beyond Unicode.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    const char32_t c = code;
    // Codes above 0xFFFF become a surrogate pair in the QString.
    return QString::fromUcs4(&c, 1);
}

} // namespace

void LenexTextCodec::SetFromDeclaration(const QString &declaration)
{
    // Built once, since it is static; it takes the name between single or double quotes.
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(declaration);
    if (!m.hasMatch())
        return;
    // Lowercased, so "UTF-8" and "utf-8" select the same mode.
    const QString name = m.captured(1).trimmed().toLower();
    if (name == u"utf-8" || name == u"utf8") {
        m_mode = Utf8;
    } else if (name == u"iso-8859-1" || name == u"latin1" || name == u"windows-1252" || name == u"cp1252") {
        m_mode = Windows1252;
    } else {
        // Any other name is offered to Qt; if Qt has no decoder of that name, both mode and
        // decoder stay as they were.
        auto decoder = std::make_unique<QStringDecoder>(name.toLatin1().constData(), QStringDecoder::Flag::Stateless);
        if (decoder->isValid()) {
            m_decoder = std::move(decoder);
            m_mode = Named;
        }
    }
}

QString LenexTextCodec::Decode(QByteArrayView bytes)
{
    QString text;
    // Bytes below 0x80 go straight through Latin-1, skipping the mode's decoder.
    if (isAscii(bytes)) {
        text = QString::fromLatin1(bytes);
    } else {
        switch (m_mode) {
        case Utf8:
            text = QString::fromUtf8(bytes);
            break;
        case Windows1252:
            text = core::decodeWindows1252(bytes.toByteArray());
            break;
        case Named:
            // The Named mode is set only together with m_decoder, so the decoder exists here.
            text = m_decoder->decode(bytes);
            break;
        case Auto:
            // Auto decides value by value, so one file may yield both UTF-8 and Windows-1252
            // values.
            text = isValidUtf8(bytes) ? QString::fromUtf8(bytes) : core::decodeWindows1252(bytes.toByteArray());
            break;
        }
    }
    // References are resolved after the bytes are decoded, so "&#228;" gives code point 228 under
    // any encoding.
    if (text.contains(u'&'))
        text = DecodeEntities(text);
    return text;
}

QString LenexTextCodec::DecodeEntities(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, amp - i);
        qsizetype length = 0;
        const QString decoded = decodeOne(text, amp, length);
        // An unknown reference keeps its '&' and scanning resumes one character later, so "&foo;"
        // stays as it is.
        if (decoded.isEmpty()) {
            out += u'&';
            i = amp + 1;
        } else {
            out += decoded;
            // Decoded text is not scanned again: "&amp;lt;" gives "&lt;", not "<".
            i = amp + length;
        }
    }
    return out;
}

} // namespace zirmel::exchange
