// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Token lists: small lists kept inside one text field ("A1, B2", "12;15"), cut at separator
// characters. Positions and token numbers count from 1. A separator set is a text whose every
// character is a separator; the common one is ",; ".
//
// Loose reading: runs of separators count as one cut and separators at either end are ignored,
// so empty tokens never occur. Strict reading: every separator is a cut, so empty tokens occur.
namespace zirmel::core {

// The separator set most lists use.
inline const QString commonSeparators = QStringLiteral(",; ");

// The value of a text made of decimal digits only (at most 18); -1 for anything else, also for
// an empty text.
qint64 DigitsValue(QStringView text);

// Loose: runs of non-separators ("a,,b" gives 2). Strict: separators + 1 ("a,,b" gives 3).
// An empty text has no tokens in either reading.
int TokenCount(const QString &text, const QString &seps, bool strict = false);
// The n-th token; empty when n is below 1 or beyond the last token.
QString GetToken(const QString &text, const QString &seps, int n, bool strict = false);
// True when some loose token equals token (case-sensitive), and also when the list is empty.
bool TokenInList(const QString &list, const QString &seps, const QString &token);
// The loose tokens other than token, joined with seps[0] (at most 9999 characters).
QString DeleteToken(const QString &list, const QString &seps, const QString &token);
QString DeleteTokenAt(const QString &list, const QString &seps, int n);
// Every token equal to oldToken becomes newToken; joined with seps[0] (at most 9999 characters).
QString ReplaceToken(const QString &list, const QString &seps, const QString &oldToken, const QString &newToken);
// Returns the first loose token and leaves the rest in list, joined with seps[0].
QString PopToken(QString &list, const QString &seps);
// The loose tokens joined with c (normalises the separators).
QString JoinTokens(const QString &list, const QString &seps, QChar c);
// All texts, empty ones included, joined with c.
QString JoinTexts(const QStringList &texts, QChar c);
// Strict token count with ";".
int SemicolonCount(const QString &text);
// Strict ";" tokens n .. n+k-1 joined with ";"; the range stops at the last token, so a large
// k gives the rest of the text from token n.
QString SemicolonTokens(const QString &text, int n, int k = 1);
// True when item is an exact item of the semicolon list.
bool ListItemIn(const QString &list, const QString &item);
// The loose tokens of ",; " joined with c, with the numbers between the two ends of a range
// filled in: "1-4, 7" with c = ';' gives "1;2;3;4;7"; "3-1" gives "3;1" (at most 99999 characters).
QString ExpandRanges(const QString &text, QChar c);
// Returns the part before the first c and leaves the part after it in text; without c it
// returns the whole text and leaves text empty.
QString SplitAtChar(QString &text, QChar c);

// Fill modes of PadText; PadBoth alternates right and left, starting on the right.
enum PadMode { PadRight = 0, PadLeft = 1, PadBoth = 2 };
// Cuts a longer text to width, else fills it with c up to width (an unknown mode leaves it).
QString PadText(const QString &text, int width, int mode, QChar c = u' ');
inline QString PadRightBlanks(const QString &text, int width) { return PadText(text, width, PadRight); }
inline QString PadLeftBlanks(const QString &text, int width) { return PadText(text, width, PadLeft); }
// Zeros on the left up to width; longer numbers stay whole; a minus sign leads ("-005").
QString ZeroPad(qint64 number, int width);
// Empty for n <= 0.
QString RepeatText(const QString &text, int n);
inline QString Blanks(int n) { return RepeatText(QStringLiteral(" "), n); }
// Case-sensitive, left to right, non-overlapping; an empty oldText changes nothing.
QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText);
// a + sep + b when both are non-empty, else a + b.
QString JoinNonEmpty(const QString &a, const QString &b, const QString &sep);
// Umlauts to two letters, accented letters to their base letter; with blankOthers every other
// character outside 32..127 becomes a blank.
QString Transliterate(const QString &text, bool blankOthers);
// Both transliterated (other characters kept), then compared without regard to case.
bool SameTextPlain(const QString &a, const QString &b);
// Lower case with a capital after a blank or "-": "ANNE-MARIE von X" gives "Anne-Marie Von X".
QString CapitaliseWords(const QString &text);
// Conversions between the DOS code page (850) and the program's text, for DOS exchange formats;
// characters code page 850 cannot hold become '?'.
QString OemToAnsi(const QByteArray &oem);
QByteArray AnsiToOem(const QString &text);

} // namespace zirmel::core
