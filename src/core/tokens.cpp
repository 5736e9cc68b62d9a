// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/tokens.h"

#include "core/textcodec.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace zirmel::core {

namespace {

// Lists written back by the edit functions are cut here; the text fields that hold them are
// far shorter, so this only stops a runaway list.
constexpr qsizetype maxListLength = 9999;
// The limit for ExpandRanges is larger because ranges multiply the text: "1-99999" alone would
// give far more than 99999 characters, so the output is cut here.
constexpr qsizetype maxRangesLength = 99999;

inline bool isSep(QChar ch, QStringView seps)
{
    // Separator sets are one to three characters, a linear scan beats any lookup.
    for (const QChar s : seps) {
        if (s == ch)
            return true;
    }
    return false;
}

// Calls f(token, number) for every loose token (number counts from 1) until f returns false.
template <typename F>
void forEachLoose(QStringView text, QStringView seps, F f)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    int number = 0;
    // Each pass skips a run of separators, then takes the run of non-separators after it. Only
    // non-empty tokens reach f, and number counts those alone: "a,,b" gives 1 "a" and 2 "b".
    while (i < n) {
        while (i < n && isSep(text[i], seps))
            ++i;
        // Trailing separators end the walk here, so no empty last token is reported.
        if (i == n)
            return;
        const qsizetype start = i;
        while (i < n && !isSep(text[i], seps))
            ++i;
        if (!f(text.sliced(start, i - start), ++number))
            return;
    }
}

// Calls f(token, number) for every strict token until f returns false; an empty text has none.
template <typename F>
void forEachStrict(QStringView text, QStringView seps, F f)
{
    if (text.isEmpty())
        return;
    qsizetype start = 0;
    int number = 0;
    // Every separator closes the token before it, even an empty one: with seps "," the text ",a,"
    // gives "", "a" and "" as tokens 1 to 3.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isSep(text[i], seps)) {
            if (!f(text.sliced(start, i - start), ++number))
                return;
            start = i + 1;
        }
    }
    // The last token runs from the last separator to the end and is always reported, empty after a
    // trailing separator; f's answer no longer matters here.
    f(text.sliced(start), ++number);
}

// Collects tokens into one text with a separator between them, stopping at a length limit.
class Joiner
{
public:
    // The separator view is kept, not copied, so the text it points into must outlive the Joiner.
    Joiner(QStringView sep, qsizetype limit) : m_sep(sep), m_limit(limit) {}

    // False once the limit is reached (the caller may stop feeding tokens).
    bool add(QStringView token)
    {
        if (!m_first)
            m_text += m_sep;
        m_first = false;
        m_text += token;
        // The token that crosses the limit is still added whole, and result() cuts the overflow.
        // Example: with limit 5, adding "abc" and then "de" gives "abc,de" (6 characters), and add
        // returns false.
        return m_text.size() < m_limit;
    }

    QString result()
    {
        if (m_text.size() > m_limit)
            m_text.truncate(m_limit);
        // Moves the text out, so call this once, after the last add.
        return std::move(m_text);
    }

private:
    QString m_text;
    QStringView m_sep;
    qsizetype m_limit;
    // No separator goes before the first token, even when that token is empty.
    bool m_first = true;
};

// The first separator character, the one edited lists are written back with.
inline QStringView firstSep(const QString &seps)
{
    // The view points into seps, so it stays valid only as long as the caller's separator set
    // does.
    return QStringView(seps).left(1);
}


} // namespace

int TokenCount(const QString &text, const QString &seps, bool strict)
{
    if (text.isEmpty())
        return 0;
    int count = 0;
    // Strict counting needs no token walk, because n separators always make n+1 tokens: ",a,"
    // gives 3. Loose counting walks the tokens, since runs of separators and separators at the
    // ends add none.
    if (strict) {
        for (const QChar ch : text) {
            if (isSep(ch, seps))
                ++count;
        }
        return count + 1;
    }
    forEachLoose(text, seps, [&](QStringView, int) {
        ++count;
        return true;
    });
    return count;
}

QString GetToken(const QString &text, const QString &seps, int n, bool strict)
{
    if (n < 1)
        return {};
    QStringView found;
    // Stops the walk at the n-th token. When n is past the last token, found stays a null view and
    // the result is an empty text.
    auto pick = [&](QStringView token, int number) {
        if (number == n) {
            found = token;
            return false;
        }
        return true;
    };
    if (strict)
        forEachStrict(text, seps, pick);
    else
        forEachLoose(text, seps, pick);
    return found.toString();
}

bool TokenInList(const QString &list, const QString &seps, const QString &token)
{
    bool any = false;
    bool found = false;
    forEachLoose(list, seps, [&](QStringView t, int) {
        any = true;
        // found is overwritten for each token and the walk stops at the first match, so it ends
        // true only on a match.
        found = (t == token);
        return !found;
    });
    // A list made only of separators has no loose tokens, so it counts as empty: "; ," gives true
    // for any token.
    return found || !any;
}

QString DeleteToken(const QString &list, const QString &seps, const QString &token)
{
    Joiner out(firstSep(seps), maxListLength);
    // A matching token returns true without being added, so every occurrence is dropped and the
    // walk goes on. The walk stops only when the Joiner reports its limit. Example with ",; ":
    // "A1, B2;A1 C3" without "A1" gives "B2,C3".
    forEachLoose(list, seps, [&](QStringView t, int) { return t == token || out.add(t); });
    return out.result();
}

QString DeleteTokenAt(const QString &list, const QString &seps, int n)
{
    Joiner out(firstSep(seps), maxListLength);
    // An n below 1 or past the last token removes nothing, but the list is still rejoined with
    // seps[0].
    forEachLoose(list, seps, [&](QStringView t, int number) { return number == n || out.add(t); });
    return out.result();
}

QString ReplaceToken(const QString &list, const QString &seps, const QString &oldToken, const QString &newToken)
{
    Joiner out(firstSep(seps), maxListLength);
    // Every match is replaced, not only the first. The whole list is rejoined with seps[0], so
    // with ",; " the list "a; b" becomes "a,b" even when nothing matches.
    forEachLoose(list, seps, [&](QStringView t, int) { return out.add(t == oldToken ? QStringView(newToken) : t); });
    return out.result();
}

QString PopToken(QString &list, const QString &seps)
{
    QString first;
    // This Joiner has no practical length limit, so the rest is never cut.
    Joiner rest(firstSep(seps), std::numeric_limits<qsizetype>::max());
    forEachLoose(list, seps, [&](QStringView t, int number) {
        if (number == 1)
            first = t.toString();
        else
            rest.add(t);
        return true;
    });
    // Example with ",; ": "A1; B2, C3" returns "A1" and leaves "B2,C3" in list. An empty list
    // returns an empty text and stays empty.
    list = rest.result();
    return first;
}

QString JoinTokens(const QString &list, const QString &seps, QChar c)
{
    QString out;
    // The result is never longer than the list: each run of separators becomes one c, and
    // separators at the ends vanish.
    out.reserve(list.size());
    forEachLoose(list, seps, [&](QStringView t, int number) {
        if (number > 1)
            out += c;
        out += t;
        return true;
    });
    return out;
}

QString JoinTexts(const QStringList &texts, QChar c)
{
    return texts.join(c);
}

int SemicolonCount(const QString &text)
{
    return TokenCount(text, QStringLiteral(";"), true);
}

QString SemicolonTokens(const QString &text, int n, int k)
{
    if (k < 1)
        return {};
    // An n below 1 starts at the first token.
    n = std::max(n, 1);
    // Computed in 64 bits so that a large k, even the largest int, cannot overflow n + k - 1.
    const qint64 last = qint64(n) + k - 1;
    Joiner out(u";", std::numeric_limits<qsizetype>::max());
    forEachStrict(text, u";", [&](QStringView t, int number) {
        if (number >= n)
            out.add(t);
        // Stops after token last. Example: "a;b;c;d" with n 2 and k 2 gives last 3 and "b;c"; with
        // a large k the walk runs to the end and gives "b;c;d".
        return number < last;
    });
    return out.result();
}

bool ListItemIn(const QString &list, const QString &item)
{
    // The same as looking for ";item;" in ";list;", without building either text.
    const qsizetype len = item.size();
    qsizetype from = 0;
    while (from <= list.size()) {
        const qsizetype pos = list.indexOf(item, from);
        if (pos < 0)
            return false;
        // A match counts only when it fills a whole item. In "12;15" the item "1" is found at 0
        // and at 3, but a digit follows both times, so the result is false.
        const bool startsItem = pos == 0 || list.at(pos - 1) == u';';
        const bool endsItem = pos + len == list.size() || list.at(pos + len) == u';';
        if (startsItem && endsItem)
            return true;
        // The search resumes one character after the match, so overlapping occurrences are tried
        // as well.
        from = pos + 1;
    }
    return false;
}

QString ExpandRanges(const QString &text, QChar c)
{
    QString spaced = text;
    // Padding each dash with blanks makes it a token of its own, so "1-4" and "1 - 4" both read as
    // "1", "-", "4".
    spaced.replace(u'-', QStringLiteral(" - "));
    QList<QStringView> tokens;
    // The tokens are views into spaced, which lives until the function ends.
    forEachLoose(spaced, commonSeparators, [&](QStringView t, int) {
        tokens.append(t);
        return true;
    });

    // Backing store for the separator view held by the Joiner; it must live as long as out does.
    const QChar sep[1] = {c};
    Joiner out(QStringView(sep, 1), maxRangesLength);
    const qsizetype n = tokens.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Ordinary tokens are copied as they are, and the loop ends as soon as the length limit is
        // reached.
        if (tokens[i] != QStringView(u"-")) {
            if (!out.add(tokens[i]))
                break;
            continue;
        }
        const QStringView next = i + 1 < n ? tokens[i + 1] : QStringView(u"");
        // The ends of a range are the tokens around the dash. A missing or non-numeric end gives
        // -1, so no numbers are filled in and only the token after the dash is copied.
        const qint64 a = i > 0 ? DigitsValue(tokens[i - 1]) : -1;
        const qint64 b = DigitsValue(next);
        bool room = true;
        if (a >= 0 && b >= 0) {
            // Only numbers strictly between the ends are added, since the lower end was copied
            // already and the upper end is copied next. For "1-4" this adds 2 and 3, then "4"; for
            // "3-1" it adds nothing.
            for (qint64 v = a + 1; v < b && room; ++v)
                room = out.add(QString::number(v));
        }
        if (!room || !out.add(next))
            break;
        ++i; // the token after the dash has been copied
    }
    return out.result();
}

QString SplitAtChar(QString &text, QChar c)
{
    const qsizetype pos = text.indexOf(c);
    if (pos < 0) {
        QString whole = std::move(text);
        text.clear();
        return whole;
    }
    // Example: "a=b=c" split at '=' returns "a" and leaves "b=c" in text.
    QString before = text.left(pos);
    text.remove(0, pos + 1);
    return before;
}

QString PadText(const QString &text, int width, int mode, QChar c)
{
    const qsizetype len = text.size();
    // A longer text is cut on the right; a negative width gives an empty text.
    if (len > width)
        return text.left(std::max(width, 0));
    const qsizetype fill = width - len;
    if (fill == 0)
        return text;
    switch (mode) {
    case PadRight:
        return text + QString(fill, c);
    case PadLeft:
        return QString(fill, c) + text;
    // With a fill of 5, the left gets 2 characters and the right gets 3.
    case PadBoth:
        // Alternating right, left, right ... puts the odd character on the right.
        return QString(fill / 2, c) + text + QString(fill - fill / 2, c);
    default:
        return text;
    }
}

QString ZeroPad(qint64 number, int width)
{
    if (number < 0) {
        // The sign leads, the zeros go between it and the digits: -5 in 4 gives "-005".
        const QString digits = QString::number(number).mid(1);
        // width - 1 leaves room for the sign. The max keeps a number wider than width whole,
        // because PadText would otherwise cut it.
        return QChar(u'-') + PadText(digits, std::max(width - 1, int(digits.size())), PadLeft, u'0');
    }
    const QString digits = QString::number(number);
    // Example: 42 in width 5 gives "00042"; 12345 in width 3 stays "12345".
    return PadText(digits, std::max(width, int(digits.size())), PadLeft, u'0');
}

QString RepeatText(const QString &text, int n)
{
    return n > 0 ? text.repeated(n) : QString();
}

QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    // When nothing matches, text is handed back as it is, without building a new text.
    if (oldText.isEmpty() || !text.contains(oldText))
        return text;
    QString out = text;
    out.replace(oldText, newText);
    return out;
}

QString JoinNonEmpty(const QString &a, const QString &b, const QString &sep)
{
    if (!a.isEmpty() && !b.isEmpty())
        return a + sep + b;
    return a + b;
}

namespace {

// The plain replacement of one character: nullptr when it stays as it is, "" for one that is
// neither plain nor in the table (caller decides), else the replacement.
const char16_t *plainForm(char16_t ch)
{
    // Plain characters are tested first, so the common case never reaches the switch.
    if (ch >= 32 && ch <= 127)
        return nullptr;
    switch (ch) {
    case u'Ä': return u"AE";
    case u'Ö': return u"OE";
    case u'Ü': return u"UE";
    case u'ä': return u"ae";
    case u'ö': return u"oe";
    case u'ü': return u"ue";
    case u'À': case u'Á': case u'Â': return u"A";
    case u'Ç': return u"C";
    case u'È': case u'É': case u'Ê': case u'Ë': return u"E";
    case u'Ì': case u'Í': case u'Î': return u"I";
    case u'Ñ': return u"N";
    case u'Ò': case u'Ó': case u'Ô': return u"O";
    case u'Ù': case u'Ú': case u'Û': return u"U";
    case u'à': case u'á': case u'â': return u"a";
    case u'ç': return u"c";
    case u'è': case u'é': case u'ê': case u'ë': return u"e";
    case u'ì': case u'í': case u'î': return u"i";
    case u'ñ': return u"n";
    case u'ò': case u'ó': case u'ô': return u"o";
    case u'ù': case u'ú': case u'û': return u"u";
    // Control characters below 32 and every character not listed end up here.
    default: return u"";
    }
}

} // namespace

QString Transliterate(const QString &text, bool blankOthers)
{
    // Most names are plain already; hand those back without copying.
    const auto plain = [](QChar ch) { return ch.unicode() >= 32 && ch.unicode() <= 127; };
    const auto firstOther = std::find_if_not(text.cbegin(), text.cend(), plain);
    if (firstOther == text.cend())
        return text;

    QString out;
    // The 8 spare characters cover a few umlauts, each of which grows by one character.
    out.reserve(text.size() + 8);
    // The plain prefix before the first other character is copied in one piece.
    out.append(QStringView(text.cbegin(), firstOther));
    for (auto it = firstOther; it != text.cend(); ++it) {
        const char16_t *replacement = plainForm(it->unicode());
        // Example: "Müller ß" becomes "Mueller  " with blankOthers, and "Mueller ß" without it.
        if (!replacement)
            out += *it;
        else if (*replacement)
            out += QStringView(replacement);
        else
            out += blankOthers ? QChar(u' ') : *it;
    }
    return out;
}

bool SameTextPlain(const QString &a, const QString &b)
{
    // Other characters are kept, so "Müller" and "MUELLER" compare equal, while "ß" and "ss" do
    // not.
    return Transliterate(a, false).compare(Transliterate(b, false), Qt::CaseInsensitive) == 0;
}

QString CapitaliseWords(const QString &text)
{
    // Lowering everything first means that only word starts end up in capitals, whatever the
    // input's case.
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar &ch : out) {
        if (wordStart)
            ch = ch.toUpper();
        // The test looks at the character just written, so a capital follows each blank or dash.
        // An apostrophe or other mark does not start a word.
        wordStart = (ch == u' ' || ch == u'-');
    }
    return out;
}

QString OemToAnsi(const QByteArray &oem)
{
    return decodeCp850(oem);
}

QByteArray AnsiToOem(const QString &text)
{
    return encodeCp850(text);
}

qint64 DigitsValue(QStringView text)
{
    // At most 18 digits keeps the value inside qint64: 999999999999999999 fits, while some
    // 19-digit texts would overflow.
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 value = 0;
    for (const QChar ch : text) {
        // Any sign, blank or other character makes the whole text invalid: "12a" and "-5" both
        // give -1.
        if (ch < u'0' || ch > u'9')
            return -1;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

} // namespace zirmel::core
