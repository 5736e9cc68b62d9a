// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/collation.h"

#include <sqlite3.h>

#include <array>

namespace zirmel::db {

namespace {

// Up to two folded UTF-16 units for one character.
struct Folded
{
    char16_t c[2] = {0, 0};
    int n = 0;
};

// A few code points are mapped by hand to a fixed one- or two-letter folding. All others use their
// canonical decomposition's first character, which drops a combining accent, and then Unicode case
// folding.
Folded foldSlow(char32_t cp)
{
    Folded f;
    switch (cp) {
    case 0xDF: case 0x1E9E: f.c[0] = u's'; f.c[1] = u's'; f.n = 2; return f;
    case 0xC6: case 0xE6: f.c[0] = u'a'; f.c[1] = u'e'; f.n = 2; return f;
    case 0x152: case 0x153: f.c[0] = u'o'; f.c[1] = u'e'; f.n = 2; return f;
    case 0xDE: case 0xFE: f.c[0] = u't'; f.c[1] = u'h'; f.n = 2; return f;
    case 0xD8: case 0xF8: f.c[0] = u'o'; f.n = 1; return f;
    case 0x110: case 0x111: case 0xD0: case 0xF0: f.c[0] = u'd'; f.n = 1; return f;
    case 0x141: case 0x142: f.c[0] = u'l'; f.n = 1; return f;
    case 0x131: f.c[0] = u'i'; f.n = 1; return f;
    default: break;
    }
    char32_t base = cp;
    if (QChar::decompositionTag(cp) == QChar::Canonical) {
        const QString d = QChar::decomposition(cp);
        if (!d.isEmpty())
            base = d.at(0).isHighSurrogate() && d.size() > 1 ? QChar::surrogateToUcs4(d.at(0), d.at(1)) : d.at(0).unicode();
    }
    base = QChar::toCaseFolded(base);
    // A folded code point above the BMP is written as its two surrogate units, so a Folded always
    // holds UTF-16.
    if (base > 0xFFFF) {
        f.c[0] = QChar::highSurrogate(base);
        f.c[1] = QChar::lowSurrogate(base);
        f.n = 2;
    } else {
        f.c[0] = char16_t(base);
        f.n = 1;
    }
    return f;
}

// Latin-1 and Latin Extended-A/B cover the names of a European club; they come from a table.
constexpr char32_t tableSize = 0x250;

// Built once on first use. ASCII is only lower-cased (A-Z plus 32), and every other code point
// below tableSize goes through foldSlow.
const std::array<Folded, tableSize> &foldTable()
{
    static const std::array<Folded, tableSize> table = [] {
        std::array<Folded, tableSize> t{};
        for (char32_t cp = 0; cp < tableSize; ++cp) {
            if (cp < 0x80) {
                t[cp].c[0] = (cp >= u'A' && cp <= u'Z') ? char16_t(cp + 32) : char16_t(cp);
                t[cp].n = 1;
            } else {
                t[cp] = foldSlow(cp);
            }
        }
        return t;
    }();
    return table;
}

inline Folded fold(char32_t cp)
{
    if (cp < tableSize)
        return foldTable()[cp];
    return foldSlow(cp);
}

// Produces folded units one by one from a sequence of code points.
template <typename Decoder>
class FoldStream
{
public:
    // Holds the current character's folded units and the next one to hand out, so a two-unit
    // folding is returned over two calls.
    explicit FoldStream(Decoder d) : m_decoder(d) {}
    // The next unit, or -1 at the end.
    int next()
    {
        if (m_pos < m_cur.n)
            return m_cur.c[m_pos++];
        char32_t cp;
        if (!m_decoder.next(cp))
            return -1;
        m_cur = fold(cp);
        m_pos = 1;
        return m_cur.c[0];
    }

private:
    Decoder m_decoder;
    Folded m_cur;
    int m_pos = 0;
};

struct Utf16Decoder
{
    const QChar *p;
    const QChar *end;
    // A high surrogate followed by a low one gives one code point. A lone surrogate is returned as
    // its own unit.
    bool next(char32_t &cp)
    {
        if (p == end)
            return false;
        const QChar c = *p++;
        if (c.isHighSurrogate() && p != end && p->isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, *p++);
        else
            cp = c.unicode();
        return true;
    }
};

struct Utf8Decoder
{
    const unsigned char *p;
    const unsigned char *end;
    // Standard UTF-8 lead-byte masks for 2, 3 and 4 byte sequences. An invalid lead byte gives
    // U+FFFD and consumes one byte.
    bool next(char32_t &cp)
    {
        if (p == end)
            return false;
        const unsigned char b = *p++;
        if (b < 0x80) {
            cp = b;
            return true;
        }
        int extra = 0;
        if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            cp = 0xFFFD;
            return true;
        }
        while (extra-- > 0) {
            // A truncated sequence gives U+FFFD. The byte that broke it is not consumed, so it is
            // read again as the next character.
            if (p == end || (*p & 0xC0) != 0x80) {
                cp = 0xFFFD;
                return true;
            }
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        return true;
    }
};

// Compares the folded streams unit by unit. The end (-1) sorts before any unit, so a prefix comes
// first. "Ab" and "aB" both fold to a, b and compare equal, and "ab" sorts before "abc".
template <typename D>
int compareStreams(D a, D b)
{
    FoldStream<D> sa(a);
    FoldStream<D> sb(b);
    for (;;) {
        const int x = sa.next();
        const int y = sb.next();
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            return 0;
    }
}

// SQLite hands over UTF-8 bytes with their lengths and no terminating zero, so the decoder is
// bounded by the length, not by a null byte.
int sqliteCompare(void *, int lenA, const void *a, int lenB, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    return compareStreams(Utf8Decoder{pa, pa + lenA}, Utf8Decoder{pb, pb + lenB});
}

} // namespace

int compareNames(QStringView a, QStringView b)
{
    return compareStreams(Utf16Decoder{a.data(), a.data() + a.size()}, Utf16Decoder{b.data(), b.data() + b.size()});
}

QString foldName(QStringView text)
{
    QString out;
    // The reserve is only a guess: two-unit foldings can make the result longer than the input.
    out.reserve(text.size());
    FoldStream<Utf16Decoder> s(Utf16Decoder{text.data(), text.data() + text.size()});
    for (int u = s.next(); u >= 0; u = s.next())
        out.append(QChar(char16_t(u)));
    return out;
}

bool registerNameCollation(void *sqliteHandle)
{
    auto *db = static_cast<sqlite3 *>(sqliteHandle);
    // The collation is registered for UTF-8 text with no user data. The result is true only on
    // SQLITE_OK.
    return sqlite3_create_collation(db, nameCollation, SQLITE_UTF8, nullptr, &sqliteCompare) == SQLITE_OK;
}

} // namespace zirmel::db
