// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxamask.h"
#include "core/tokens.h"

#include <QTest>

using namespace zirmel::core;

// Checks, row by row through Qt Test's data-driven slots, the separator-list helpers, the padding,
// joining and transliteration helpers, and the TOxaMask word-mask matcher. Each *_data slot
// declares columns and adds named rows; QTest then calls the slot of the same name once per row,
// where QFETCH reads the row and QCOMPARE or QVERIFY checks the result. Several slots test two
// related calls on one input, such as loose and strict counting, a conversion and its inverse, or
// both argument orders. Slots without a _data twin build large inputs in code to check length
// limits and that recompiling a mask drops its old patterns.
class TstTokens : public QObject
{
    Q_OBJECT
private slots:
    void tokenCount_data();
    void tokenCount();
    void getToken_data();
    void getToken();
    void tokenInList_data();
    void tokenInList();
    void listEdits_data();
    void listEdits();
    void editedListsAreCut();
    void popToken();
    void semicolons_data();
    void semicolons();
    void listItemIn_data();
    void listItemIn();
    void expandRanges_data();
    void expandRanges();
    void expandRangesStopsAtLimit();
    void splitAtChar_data();
    void splitAtChar();

    void padText_data();
    void padText();
    void zeroPad_data();
    void zeroPad();
    void smallTextHelpers();
    void transliterate_data();
    void transliterate();
    void sameTextPlain_data();
    void sameTextPlain();
    void capitaliseWords_data();
    void capitaliseWords();
    void dosCodePage();

    void maskWord_data();
    void maskWord();
    void mask_data();
    void mask();
    void maskLongText();
};

// The separator set most rows use is comma, semicolon and blank; functions that rebuild a list
// join with its first character, so their output uses commas.
static const QString cs = QStringLiteral(",; ");

void TstTokens::tokenCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seps");
    QTest::addColumn<int>("loose");
    QTest::addColumn<int>("strict");
    // Empty text has no tokens in either mode. Otherwise strict counting gives one more field than
    // there are separator characters: a,,b has two commas and so three fields, while loose
    // counting drops empty fields and gets two.
    QTest::newRow("empty") << QString() << cs << 0 << 0;
    QTest::newRow("a,,b") << QStringLiteral("a,,b") << cs << 2 << 3;
    QTest::newRow(",,") << QStringLiteral(",,") << cs << 0 << 3;
    QTest::newRow("one comma") << QStringLiteral(",") << QStringLiteral(",") << 0 << 2;
    // Five blanks cut this text into six strict fields, four of them empty; loose counting keeps
    // only a and b.
    QTest::newRow("blanks around") << QStringLiteral("  a  b ") << cs << 2 << 6;
    QTest::newRow("groups") << QStringLiteral("A1, B2") << cs << 2 << 3;
    QTest::newRow("no separator in set") << QStringLiteral("a,b") << QStringLiteral(";") << 1 << 1;
    QTest::newRow("empty set") << QStringLiteral("a b") << QString() << 1 << 1;
}

void TstTokens::tokenCount()
{
    QFETCH(QString, text);
    QFETCH(QString, seps);
    QFETCH(int, loose);
    QFETCH(int, strict);
    QCOMPARE(TokenCount(text, seps), loose);
    QCOMPARE(TokenCount(text, seps, true), strict);
}

void TstTokens::getToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seps");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("token");
    // Strict numbering counts empty fields: in ,a field 1 is the empty text before the comma and a
    // is field 2, while loose numbering below skips it and makes a the first.
    QTest::newRow("strict leading empty") << QStringLiteral(",a") << QStringLiteral(",") << 1 << true << QString();
    QTest::newRow("strict after leading") << QStringLiteral(",a") << QStringLiteral(",") << 2 << true << QStringLiteral("a");
    QTest::newRow("strict trailing empty") << QStringLiteral("a,") << QStringLiteral(",") << 2 << true << QString();
    QTest::newRow("strict beyond") << QStringLiteral("a,") << QStringLiteral(",") << 3 << true << QString();
    QTest::newRow("strict middle empty") << QStringLiteral("a,,b") << cs << 3 << true << QStringLiteral("b");
    QTest::newRow("loose first") << QStringLiteral(",a") << QStringLiteral(",") << 1 << false << QStringLiteral("a");
    // Loose mode merges the run " ;" before A1 and the run ",, " before B2, so there are just two
    // tokens and B2 is number 2.
    QTest::newRow("loose runs") << QStringLiteral(" ;A1,, B2 ") << cs << 2 << false << QStringLiteral("B2");
    QTest::newRow("loose beyond") << QStringLiteral("A1, B2") << cs << 3 << false << QString();
    // Numbers start at 1; zero, a negative number or one past the last token all return an empty
    // string, the same value an empty strict field returns.
    QTest::newRow("zero") << QStringLiteral("A1") << cs << 0 << false << QString();
    QTest::newRow("negative") << QStringLiteral("A1") << cs << -1 << true << QString();
    QTest::newRow("empty text") << QString() << cs << 1 << true << QString();
}

void TstTokens::getToken()
{
    QFETCH(QString, text);
    QFETCH(QString, seps);
    QFETCH(int, n);
    QFETCH(bool, strict);
    QFETCH(QString, token);
    QCOMPARE(GetToken(text, seps, n, strict), token);
}

void TstTokens::tokenInList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("in");
    // A list that is empty or holds only separators accepts every token; a non-empty list needs a
    // whole, case-sensitive token equal to it, so A1 is not found in A12 and an empty token is not
    // found at all.
    QTest::newRow("empty list holds everything") << QString() << QStringLiteral("x") << true;
    QTest::newRow("only separators") << QStringLiteral(" ,; ") << QStringLiteral("x") << true;
    QTest::newRow("present") << QStringLiteral("A1, B2") << QStringLiteral("B2") << true;
    QTest::newRow("case-sensitive") << QStringLiteral("A1, B2") << QStringLiteral("b2") << false;
    QTest::newRow("part of a token") << QStringLiteral("A12") << QStringLiteral("A1") << false;
    QTest::newRow("empty token") << QStringLiteral("A1") << QString() << false;
}

void TstTokens::tokenInList()
{
    QFETCH(QString, list);
    QFETCH(QString, token);
    QFETCH(bool, in);
    QCOMPARE(TokenInList(list, cs, token), in);
}

// One table for the functions that rewrite a list with the first separator character.
void TstTokens::listEdits_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("seps");
    QTest::addColumn<QString>("arg1");
    QTest::addColumn<QString>("arg2");
    QTest::addColumn<QString>("result");
    const QString none;
    QTest::newRow("delete all copies") << QStringLiteral("delete") << QStringLiteral("1;2;1") << cs << QStringLiteral("1") << none << QStringLiteral("2");
    // The rebuilt list uses the first character of cs, a comma, whatever separators the input had:
    // 1;2;3 4 without 2 becomes 1,3,4.
    QTest::newRow("delete joins with first sep") << QStringLiteral("delete") << QStringLiteral("1;2;3 4") << cs << QStringLiteral("2") << none << QStringLiteral("1,3,4");
    QTest::newRow("delete case-sensitive") << QStringLiteral("delete") << QStringLiteral("a;A") << QStringLiteral(";") << QStringLiteral("a") << none << QStringLiteral("A");
    // Even when nothing is removed the list is rebuilt, so blanks and empty fields vanish and the
    // result is a,b.
    QTest::newRow("delete absent normalises") << QStringLiteral("delete") << QStringLiteral(" a ,, b ") << cs << QStringLiteral("x") << none << QStringLiteral("a,b");
    QTest::newRow("delete last") << QStringLiteral("delete") << QStringLiteral("a") << cs << QStringLiteral("a") << none << QString();
    QTest::newRow("delete at 2") << QStringLiteral("deleteAt") << QStringLiteral("a, b; c") << cs << QStringLiteral("2") << none << QStringLiteral("a,c");
    // An index past the two tokens removes nothing; since these seps start with a semicolon, the
    // rebuilt list equals the input.
    QTest::newRow("delete at beyond") << QStringLiteral("deleteAt") << QStringLiteral("a;b") << QStringLiteral(";,") << QStringLiteral("5") << none << QStringLiteral("a;b");
    QTest::newRow("replace every copy") << QStringLiteral("replace") << QStringLiteral("a b a") << cs << QStringLiteral("a") << QStringLiteral("x") << QStringLiteral("x,b,x");
    QTest::newRow("replace absent") << QStringLiteral("replace") << QStringLiteral("a;b") << QStringLiteral(";") << QStringLiteral("c") << QStringLiteral("x") << QStringLiteral("a;b");
    QTest::newRow("join normalises") << QStringLiteral("join") << QStringLiteral(" A1 ,;B2  C3,") << cs << QStringLiteral("|") << none << QStringLiteral("A1|B2|C3");
    QTest::newRow("join empty") << QStringLiteral("join") << QStringLiteral(" ,") << cs << QStringLiteral("|") << none << QString();
}

void TstTokens::listEdits()
{
    QFETCH(QString, op);
    QFETCH(QString, list);
    QFETCH(QString, seps);
    QFETCH(QString, arg1);
    QFETCH(QString, arg2);
    QFETCH(QString, result);
    QString got;
    // Any op other than the three named ones, which in the table means join, goes to JoinTokens
    // with the first character of arg1 as the joiner.
    if (op == u"delete")
        got = DeleteToken(list, seps, arg1);
    else if (op == u"deleteAt")
        got = DeleteTokenAt(list, seps, arg1.toInt());
    else if (op == u"replace")
        got = ReplaceToken(list, seps, arg1, arg2);
    else
        got = JoinTokens(list, seps, arg1.at(0));
    QCOMPARE(got, result);
}

void TstTokens::editedListsAreCut()
{
    QStringList items;
    for (int i = 0; i < 3000; ++i)
        items.append(QString::number(10000 + i));
    const QString list = items.join(u';');
    // The list is 17999 characters long: 3000 five-digit numbers and 2999 semicolons. Each rebuilt
    // list is cut to 9999 characters even when no token changes. Joined with commas, k tokens take
    // 6k-1 characters, so 1666 tokens take 9995 and the cut falls three digits into the next
    // number.
    QCOMPARE(DeleteToken(list, cs, QStringLiteral("x")).size(), 9999);
    QCOMPARE(DeleteTokenAt(list, cs, 1).size(), 9999);
    QCOMPARE(ReplaceToken(list, cs, QStringLiteral("10000"), QStringLiteral("1")).size(), 9999);
    QVERIFY(DeleteToken(list, cs, QStringLiteral("x")).startsWith(QStringLiteral("10000,10001,")));
}

void TstTokens::popToken()
{
    QString list = QStringLiteral(" A1;; B2, C3 ");
    // PopToken returns the first loose token and rewrites the list in place as the remaining
    // tokens joined with a comma.
    QCOMPARE(PopToken(list, cs), QStringLiteral("A1"));
    QCOMPARE(list, QStringLiteral("B2,C3"));
    QCOMPARE(PopToken(list, cs), QStringLiteral("B2"));
    QCOMPARE(PopToken(list, cs), QStringLiteral("C3"));
    QCOMPARE(list, QString());
    QCOMPARE(PopToken(list, cs), QString());
}

void TstTokens::semicolons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("tokens");
    QTest::newRow("single") << QStringLiteral("a;b;c") << 3 << 2 << 1 << QStringLiteral("b");
    QTest::newRow("range") << QStringLiteral("a;b;c;d") << 4 << 2 << 2 << QStringLiteral("b;c");
    // Only semicolons separate. a;;c; has three, so four fields including two empty ones, and
    // taking k=4 from field 1 gives the text back with its trailing semicolon.
    QTest::newRow("empty ones kept") << QStringLiteral("a;;c;") << 4 << 1 << 4 << QStringLiteral("a;;c;");
    QTest::newRow("rest of line") << QStringLiteral("a;b;c") << 3 << 2 << 999 << QStringLiteral("b;c");
    // An n beyond the field count or a k of zero yields an empty string, and a k past the end
    // returns the rest of the fields.
    QTest::newRow("beyond") << QStringLiteral("a;b") << 2 << 3 << 1 << QString();
    QTest::newRow("k zero") << QStringLiteral("a;b") << 2 << 1 << 0 << QString();
    QTest::newRow("empty text") << QString() << 0 << 1 << 1 << QString();
    QTest::newRow("blank is no separator") << QStringLiteral("a b") << 1 << 1 << 1 << QStringLiteral("a b");
}

void TstTokens::semicolons()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(QString, tokens);
    QCOMPARE(SemicolonCount(text), count);
    QCOMPARE(SemicolonTokens(text, n, k), tokens);
}

void TstTokens::listItemIn_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("in");
    QTest::newRow("first") << QStringLiteral("12;15") << QStringLiteral("12") << true;
    QTest::newRow("last") << QStringLiteral("12;15") << QStringLiteral("15") << true;
    QTest::newRow("prefix only") << QStringLiteral("12;15") << QStringLiteral("1") << false;
    QTest::newRow("suffix only") << QStringLiteral("112;15") << QStringLiteral("12") << false;
    // The search does not stop at the partial hit inside 112; it goes on and accepts the exact
    // field 12 after it.
    QTest::newRow("later exact after partial") << QStringLiteral("112;12") << QStringLiteral("12") << true;
    QTest::newRow("case-sensitive") << QStringLiteral("Ab;c") << QStringLiteral("ab") << false;
    // An item containing a semicolon matches consecutive fields, so b;c is found in a;b;c.
    QTest::newRow("two items") << QStringLiteral("a;b;c") << QStringLiteral("b;c") << true;
    QTest::newRow("empty item in empty list") << QString() << QString() << true;
    // An empty item matches an empty field, as between two semicolons or in an empty list, but not
    // when every field has text.
    QTest::newRow("empty item between") << QStringLiteral("a;;b") << QString() << true;
    QTest::newRow("empty item absent") << QStringLiteral("a;b") << QString() << false;
}

void TstTokens::listItemIn()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(bool, in);
    QCOMPARE(ListItemIn(list, item), in);
}

void TstTokens::expandRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("range and item") << QStringLiteral("1-4, 7") << QStringLiteral("1;2;3;4;7");
    // A falling range is not expanded, not even downward; both ends are kept in the order written.
    QTest::newRow("falling range") << QStringLiteral("3-1") << QStringLiteral("3;1");
    QTest::newRow("blanks round dash") << QStringLiteral("5 - 7;9") << QStringLiteral("5;6;7;9");
    // In a chain each dash expands the stretch between its neighbours, so 1-3-5 gives 1 to 5
    // without repeating 3.
    QTest::newRow("chained") << QStringLiteral("1-3-5") << QStringLiteral("1;2;3;4;5");
    QTest::newRow("neighbours") << QStringLiteral("4-5") << QStringLiteral("4;5");
    // A missing end leaves an empty item after the separator, while a missing start leaves just
    // the number. Ends that are not numbers are kept as items with nothing between them.
    QTest::newRow("open end") << QStringLiteral("1-") << QStringLiteral("1;");
    QTest::newRow("open start") << QStringLiteral("-3") << QStringLiteral("3");
    QTest::newRow("not numbers") << QStringLiteral("a-c") << QStringLiteral("a;c");
    QTest::newRow("plain list") << QStringLiteral("2, 8 ;10") << QStringLiteral("2;8;10");
    QTest::newRow("empty") << QString() << QString();
}

void TstTokens::expandRanges()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(ExpandRanges(text, u';'), result);
}

void TstTokens::expandRangesStopsAtLimit()
{
    // A typing slip must not make the program build a billion numbers.
    const QString out = ExpandRanges(QStringLiteral("1-2000000000"), u',');
    // The expansion of 1 to 2000000000 stops at 99999 characters of text, and the kept part begins
    // with the first numbers in order.
    QCOMPARE(out.size(), 99999);
    QVERIFY(out.startsWith(QStringLiteral("1,2,3,")));
}

void TstTokens::splitAtChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("key=value") << QStringLiteral("key=va=lue") << QStringLiteral("key") << QStringLiteral("va=lue");
    QTest::newRow("no char") << QStringLiteral("plain") << QStringLiteral("plain") << QString();
    QTest::newRow("at start") << QStringLiteral("=x") << QString() << QStringLiteral("x");
    QTest::newRow("at end") << QStringLiteral("x=") << QStringLiteral("x") << QString();
}

void TstTokens::splitAtChar()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // SplitAtChar returns the part before the first '=' and leaves the part after it in text, so a
    // second '=' stays in the remainder. Without '=' the whole text is returned and text becomes
    // empty.
    QCOMPARE(SplitAtChar(text, u'='), before);
    QCOMPARE(text, after);
}

void TstTokens::padText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("result");
    QTest::newRow("right") << QStringLiteral("ab") << 5 << 0 << QStringLiteral("ab***");
    QTest::newRow("left") << QStringLiteral("ab") << 5 << 1 << QStringLiteral("***ab");
    // Mode 2 centres: width 5 around ab leaves three fill characters, one on the left and two on
    // the right; the odd one also lands on the right for width 3.
    QTest::newRow("both odd") << QStringLiteral("ab") << 5 << 2 << QStringLiteral("*ab**");
    QTest::newRow("both even") << QStringLiteral("ab") << 6 << 2 << QStringLiteral("**ab**");
    QTest::newRow("both one") << QStringLiteral("ab") << 3 << 2 << QStringLiteral("ab*");
    for (int mode = 0; mode <= 2; ++mode) {
        QTest::addRow("exact width mode %d", mode) << QStringLiteral("abc") << 3 << mode << QStringLiteral("abc");
        // Text longer than the width is cut to its first width characters in every mode, with no
        // fill.
        QTest::addRow("cut mode %d", mode) << QStringLiteral("abcdef") << 4 << mode << QStringLiteral("abcd");
    }
    // A zero or negative width gives an empty string rather than the uncut text.
    QTest::newRow("zero width") << QStringLiteral("abc") << 0 << 0 << QString();
    QTest::newRow("negative width") << QStringLiteral("abc") << -2 << 1 << QString();
    QTest::newRow("empty text") << QString() << 2 << 1 << QStringLiteral("**");
}

void TstTokens::padText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, mode);
    QFETCH(QString, result);
    QCOMPARE(PadText(text, width, mode, u'*'), result);
}

void TstTokens::zeroPad_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    QTest::newRow("padded") << qint64(42) << 5 << QStringLiteral("00042");
    QTest::newRow("exact") << qint64(123) << 3 << QStringLiteral("123");
    QTest::newRow("longer kept") << qint64(123456) << 3 << QStringLiteral("123456");
    QTest::newRow("zero") << qint64(0) << 2 << QStringLiteral("00");
    // The minus sign counts toward the width and sits before the zeros, so -5 with width 4 becomes
    // -005.
    QTest::newRow("negative sign first") << qint64(-5) << 4 << QStringLiteral("-005");
    QTest::newRow("negative longer") << qint64(-1234) << 3 << QStringLiteral("-1234");
}

void TstTokens::zeroPad()
{
    QFETCH(qint64, number);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(ZeroPad(number, width), result);
}

void TstTokens::smallTextHelpers()
{
    QCOMPARE(PadRightBlanks(QStringLiteral("a"), 3), QStringLiteral("a  "));
    QCOMPARE(PadLeftBlanks(QStringLiteral("a"), 3), QStringLiteral("  a"));

    QCOMPARE(RepeatText(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    QCOMPARE(RepeatText(QStringLiteral("ab"), 0), QString());
    QCOMPARE(RepeatText(QStringLiteral("ab"), -4), QString());
    QCOMPARE(Blanks(3), QStringLiteral("   "));

    // ReplaceAll scans left to right without overlap, so in aaa only the first two a become b.
    // Inserted text is not searched again, so replacing a with aa doubles each a just once.
    QCOMPARE(ReplaceAll(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")), QStringLiteral("ba"));
    QCOMPARE(ReplaceAll(QStringLiteral("aXa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaXaa"));
    QCOMPARE(ReplaceAll(QStringLiteral("Abc"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("Abc"));
    QCOMPARE(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));

    QCOMPARE(JoinNonEmpty(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(", ")), QStringLiteral("a, b"));
    QCOMPARE(JoinNonEmpty(QString(), QStringLiteral("b"), QStringLiteral(", ")), QStringLiteral("b"));
    QCOMPARE(JoinNonEmpty(QStringLiteral("a"), QString(), QStringLiteral(", ")), QStringLiteral("a"));

    // JoinTexts keeps empty entries as empty fields and returns an empty string for no entries.
    QCOMPARE(JoinTexts({QStringLiteral("a"), QString(), QStringLiteral("c")}, u';'), QStringLiteral("a;;c"));
    QCOMPARE(JoinTexts({}, u';'), QString());
}

void TstTokens::transliterate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("blanked");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << QStringLiteral("Meier ~127\x7f") << QStringLiteral("Meier ~127\x7f") << QStringLiteral("Meier ~127\x7f");
    // Umlauts become two letters, the vowel plus e, in both modes, so the result can be longer
    // than the input.
    QTest::newRow("umlauts") << QStringLiteral("ÄÖÜäöü") << QStringLiteral("AEOEUEaeoeue") << QStringLiteral("AEOEUEaeoeue");
    QTest::newRow("accents upper") << QStringLiteral("ÀÁÂÇÈÉÊËÌÍÎÑÒÓÔÙÚÛ") << QStringLiteral("AAACEEEEIIINOOOUUU") << QStringLiteral("AAACEEEEIIINOOOUUU");
    QTest::newRow("accents lower") << QStringLiteral("àáâçèéêëìíîñòóôùúû") << QStringLiteral("aaaceeeeiiinooouuu") << QStringLiteral("aaaceeeeiiinooouuu");
    // Non-ASCII characters without a listed spelling become one blank each when the second
    // argument is true and are kept when it is false; tab and newline follow the same split.
    QTest::newRow("others") << QStringLiteral("ÃÅÏÕß") << QStringLiteral("     ") << QStringLiteral("ÃÅÏÕß");
    QTest::newRow("controls") << QStringLiteral("a\tb\nc") << QStringLiteral("a b c") << QStringLiteral("a\tb\nc");
    QTest::newRow("beyond latin-1") << QStringLiteral("Łukasz €") << QStringLiteral(" ukasz  ") << QStringLiteral("Łukasz €");
    QTest::newRow("mixed name") << QStringLiteral("Müller-Lüdenscheidt José") << QStringLiteral("Mueller-Luedenscheidt Jose")
                                << QStringLiteral("Mueller-Luedenscheidt Jose");
}

void TstTokens::transliterate()
{
    QFETCH(QString, text);
    QFETCH(QString, blanked);
    QFETCH(QString, kept);
    QCOMPARE(Transliterate(text, true), blanked);
    QCOMPARE(Transliterate(text, false), kept);
}

void TstTokens::sameTextPlain_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    // Both texts are compared by their plain spelling and without case, so ü and UE agree, but ü
    // and U do not.
    QTest::newRow("umlaut and its spelling") << QStringLiteral("Müller") << QStringLiteral("MUELLER") << true;
    QTest::newRow("accent") << QStringLiteral("José") << QStringLiteral("jose") << true;
    QTest::newRow("umlaut is not base letter") << QStringLiteral("Müller") << QStringLiteral("Muller") << false;
    // Å has no plain spelling and is kept, yet the comparison still ignores its case.
    QTest::newRow("kept others by case") << QStringLiteral("Åsa") << QStringLiteral("åSA") << true;
    QTest::newRow("different") << QStringLiteral("Meier") << QStringLiteral("Maier") << false;
    QTest::newRow("empty") << QString() << QString() << true;
}

void TstTokens::sameTextPlain()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(SameTextPlain(a, b), same);
    QCOMPARE(SameTextPlain(b, a), same);
}

void TstTokens::capitaliseWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // A word starts after a blank or a hyphen; its first letter is raised and every other letter
    // lowered, so ANNE-MARIE becomes Anne-Marie and von becomes Von.
    QTest::newRow("example") << QStringLiteral("ANNE-MARIE von X") << QStringLiteral("Anne-Marie Von X");
    QTest::newRow("umlauts") << QStringLiteral("ÜBER öSTERREICH") << QStringLiteral("Über Österreich");
    QTest::newRow("double blanks") << QStringLiteral("a  b") << QStringLiteral("A  B");
    QTest::newRow("apostrophe is no cut") << QStringLiteral("O'NEIL") << QStringLiteral("O'neil");
    QTest::newRow("empty") << QString() << QString();
}

void TstTokens::capitaliseWords()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(CapitaliseWords(text), result);
}

void TstTokens::dosCodePage()
{
    const QString name = QStringLiteral("Jürgen Größer");
    const QByteArray oem = AnsiToOem(name);
    // The expected bytes are the single-byte OEM encoding of the name, and converting them back
    // must restore the name exactly.
    QCOMPARE(oem, QByteArray("J\x81rgen Gr\x94\xE1" "er"));
    QCOMPARE(OemToAnsi(oem), name);
}

void TstTokens::maskWord_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("matches");
    QTest::newRow("equal") << QStringLiteral("K1") << QStringLiteral("K1") << true;
    QTest::newRow("case-sensitive") << QStringLiteral("K1") << QStringLiteral("k1") << false;
    QTest::newRow("question") << QStringLiteral("?1") << QStringLiteral("A1") << true;
    // ? stands for exactly one character, so the word must have the pattern's length.
    QTest::newRow("question one char only") << QStringLiteral("?1") << QStringLiteral("AB1") << false;
    QTest::newRow("star rest") << QStringLiteral("AB*") << QStringLiteral("ABC") << true;
    QTest::newRow("star long rest") << QStringLiteral("AB*") << QStringLiteral("ABCDE") << true;
    // * matches one or more remaining characters and ends the comparison. A word equal to the part
    // before * fails, and anything after * in the pattern is not read, so A*Z matches ABC.
    QTest::newRow("star needs a char") << QStringLiteral("AB*") << QStringLiteral("AB") << false;
    QTest::newRow("after star ignored") << QStringLiteral("A*Z") << QStringLiteral("ABC") << true;
    QTest::newRow("star alone") << QStringLiteral("*") << QStringLiteral("x") << true;
    QTest::newRow("word shorter") << QStringLiteral("ABC") << QStringLiteral("AB") << false;
    QTest::newRow("word longer") << QStringLiteral("AB") << QStringLiteral("ABC") << false;
    QTest::newRow("question then star") << QStringLiteral("?B*") << QStringLiteral("XBY") << true;
    QTest::newRow("mismatch before star") << QStringLiteral("AB*") << QStringLiteral("AXC") << false;
}

void TstTokens::maskWord()
{
    QFETCH(QString, pattern);
    QFETCH(QString, word);
    QFETCH(bool, matches);
    QCOMPARE(TOxaMask::matchWord(pattern, word), matches);
}

void TstTokens::mask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // Mask words starting with ! exclude. The text is split into words, and it matches when no
    // word hits an exclusion and, if the mask has inclusions, some word hits one of them.
    QTest::newRow("inclusion and exclusion pass") << QStringLiteral("A*, !AX") << QStringLiteral("AB, C") << true;
    QTest::newRow("exclusion wins") << QStringLiteral("A*, !AX") << QStringLiteral("AX, AB") << false;
    QTest::newRow("exclusion only passes others") << QStringLiteral("!K1") << QStringLiteral("K2") << true;
    QTest::newRow("exclusion only hit") << QStringLiteral("!K1") << QStringLiteral("K2;K1") << false;
    QTest::newRow("question matches") << QStringLiteral("?1") << QStringLiteral("A1") << true;
    QTest::newRow("question too short") << QStringLiteral("?1") << QStringLiteral("AB1") << false;
    // An empty mask, or one of separators only, has no patterns and accepts any text, even an
    // empty one.
    QTest::newRow("empty mask, some text") << QString() << QStringLiteral("anything") << true;
    QTest::newRow("empty mask, empty text") << QString() << QString() << true;
    QTest::newRow("separators only mask") << QStringLiteral(" ;, ") << QString() << true;
    QTest::newRow("inclusion, empty text") << QStringLiteral("A*") << QString() << false;
    // Empty text fails as soon as the mask has any pattern, even when the only pattern is an
    // exclusion.
    QTest::newRow("exclusion, empty text") << QStringLiteral("!K1") << QString() << false;
    QTest::newRow("no inclusion matches") << QStringLiteral("A1 B1") << QStringLiteral("C1 D1") << false;
    QTest::newRow("second inclusion") << QStringLiteral("A1;B1") << QStringLiteral("C1 B1") << true;
    // Text words are cut at blanks as well as at commas and semicolons, so B2 is found as the
    // second word of A1 B2.
    QTest::newRow("words cut at blanks") << QStringLiteral("B2") << QStringLiteral("A1 B2") << true;
    QTest::newRow("case-sensitive") << QStringLiteral("a1") << QStringLiteral("A1") << false;
}

void TstTokens::mask()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(TOxaMask(mask).match(text), matches);
}

void TstTokens::maskLongText()
{
    QStringList words;
    for (int i = 0; i < 150; ++i)
        words.append(QStringLiteral("W%1").arg(i));
    const QString text = words.join(u' ');
    // The only hit is the 150th word, so the match reaches it; the exclusion in the next line
    // likewise reaches the last word.
    QVERIFY(TOxaMask(QStringLiteral("W149")).match(text));
    QVERIFY(!TOxaMask(QStringLiteral("A*, !W149")).match(text + QStringLiteral(" A1")));

    // Compiling again replaces the old patterns.
    TOxaMask mask(QStringLiteral("!W1"));
    mask.compile(QStringLiteral("X*"));
    // After compile the mask holds only X*. The long text has no X word and fails, while W1 XY
    // passes, which shows the exclusion !W1 is gone.
    QVERIFY(!mask.match(text));
    QVERIFY(mask.match(QStringLiteral("W1 XY")));
}

QTEST_GUILESS_MAIN(TstTokens)
#include "tst_tokens.moc"
