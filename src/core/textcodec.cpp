// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/textcodec.h"

#include <QHash>
#include <QStringDecoder>

namespace zirmel::core {

namespace {

// Upper halves of the two code pages (bytes 0x80 to 0xFF). The five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same number, as Windows itself maps them.
const char16_t cp1252High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Used by decodeCp850 and, reversed, by encodeCp850; indexed by byte minus 0x80.
const char16_t cp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

QString decodeWith(const QByteArray &bytes, const char16_t *high)
{
    // One QChar per byte, so the string is sized up front and filled in place; bytes below 0x80
    // are taken as they are, the rest looked up in the upper half.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t(b) : high[b - 0x80]);
    }
    return text;
}

QHash<char16_t, char> reverseTable(const char16_t *high)
{
    QHash<char16_t, char> map;
    // Maps each code unit of the upper half back to its byte; should a code unit occur twice,
    // insert keeps the later byte.
    for (int i = 0; i < 128; ++i)
        map.insert(high[i], char(0x80 + i));
    return map;
}

QByteArray encodeWith(const QString &text, const QHash<char16_t, char> &map)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Each UTF-16 unit is encoded alone and one not in the table becomes '?', so the output
        // has exactly one byte per unit.
        if (u < 0x80)
            bytes.append(char(u));
        else
            bytes.append(map.value(u, '?'));
    }
    return bytes;
}

// The length of the well-formed UTF-8 sequence of two or more bytes at i, or 0 when there is
// none (an ASCII byte, a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF or a cut-off sequence).
int utf8SequenceAt(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
    const unsigned char b = at(i);
    int length = 0;
    // Narrowing the second byte's range rejects what the lead byte alone cannot: E0 needs A0 or
    // more (overlong), ED at most 9F (surrogates), F0 at least 90 (overlong), F4 at most 8F
    // (beyond U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        // C0, C1 and F5 to FF never start a well-formed sequence, nor do ASCII or continuation
        // bytes.
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

QString decodeUtf8OrWindows1252(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // A leading UTF-8 byte-order mark is dropped before decoding.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    // On any invalid byte the whole input, mark included, is decoded as Windows-1252 instead.
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

Result<QString> decodeUtf8OrWindows1252Strictly(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // sequences counts well-formed multi-byte sequences, bad is the offset of the first invalid
    // byte, and badLine and badColumn give its 1-based place for the message.
    qsizetype sequences = 0;
    qsizetype bad = -1;
    int badLine = 0;
    qsizetype badColumn = 0;
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < view.size();) {
        const char b = view.at(i);
        if (static_cast<unsigned char>(b) < 0x80) {
            ++i;
            // CR LF counts as one break: at the CR the next byte is LF, so only the LF advances
            // line; a lone CR counts on its own.
            if (b == '\n' || (b == '\r' && (i == view.size() || view.at(i) != '\n'))) {
                ++line;
                lineStart = i;
            }
            continue;
        }
        if (const int length = utf8SequenceAt(view, i); length > 0) {
            ++sequences;
            // Once a bad byte is known, one valid sequence anywhere shows the text is meant as
            // UTF-8, so scanning stops.
            if (bad >= 0)
                break;
            i += length;
            continue;
        }
        if (bad < 0) {
            bad = i;
            badLine = line;
            badColumn = i - lineStart + 1;
            // The converse: a valid sequence seen before the bad byte settles it at once.
            if (sequences > 0)
                break;
        }
        ++i;
    }
    if (bad < 0) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // No invalid byte at all, pure ASCII included: a plain UTF-8 decode.
        return QString(utf8.decode(view));
    }
    // A byte-order mark counts as UTF-8 too: such a file was written as UTF-8.
    if (sequences == 0 && view.size() == bytes.size())
        return decodeWindows1252(bytes);
    const QString hex = QString::number(static_cast<unsigned char>(view.at(bad)), 16).toUpper();
    Error e(Error::BadInput, QStringLiteral("The byte 0x%1 (byte %2 of the line) is not UTF-8, though the file holds "
                                            "UTF-8 text: the file is damaged or mixes encodings.")
                                 .arg(hex)
                                 .arg(badColumn));
    // The line goes into the Error's line field, not the message, so describe() shows it as the
    // place.
    e.line = badLine;
    return e;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    return decodeWith(bytes, cp1252High);
}

QByteArray encodeWindows1252(const QString &text)
{
    // The reverse map is built once, on the first call, and shared by all later calls.
    static const QHash<char16_t, char> map = reverseTable(cp1252High);
    return encodeWith(text, map);
}

QString decodeCp850(const QByteArray &bytes)
{
    return decodeWith(bytes, cp850High);
}

QByteArray encodeCp850(const QString &text)
{
    static const QHash<char16_t, char> map = reverseTable(cp850High);
    return encodeWith(text, map);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            // CR LF, lone CR and lone LF each end one line: a CR LF b LF LF c gives a, b, an empty
            // line and c.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A trailing break adds no empty last line, and an empty text gives an empty list.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace zirmel::core
