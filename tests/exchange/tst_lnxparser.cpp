// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxparser.h"
#include "exchange/lnxtestdump.h"
#include "support/testsupport.h"

#include "core/language.h"

#include <QTest>

using namespace zirmel::exchange;
using zirmel::test::dumpTree;

namespace {

// The start every case below shares: the root and a current VERSION, then a line break.
const QByteArray head = "<LENEX><VERSION>01.03.0007</VERSION>\n";

QByteArray withHead(const char *rest)
{
    return head + QByteArray(rest);
}

} // namespace

// Each _data slot fills a table of named rows. The slot of the same name then runs once per row
// and reads that row's columns with QFETCH.
class TstLnxParser : public QObject
{
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
    void messageTexts_data();
    void messageTexts();
    void notLenex_data();
    void notLenex();
    void attributeIds_data();
    void attributeIds();
    void dataValues();
    void text_data();
    void text();
    void unknownElementsOfTheNewerDialect();
    void statusAndLines();
    void splits();
    void deepNestingIsRefused();
    void progressReportsLines();
};

void TstLnxParser::messages_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QString>("tree");

    // Problems as "kind line:column", in the order found; the head fills line 1, so every case
    // starts on line 2.
    QTest::newRow("clean") << withHead("<CLUBS></CLUBS></LENEX>") << QStringList()
                           << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // The stray text starts the line, so it is reported at column 1, and the tree is left as if it
    // were absent.
    QTest::newRow("text between children")
        << withHead("stray<CLUBS/></LENEX>") << QStringList{"unexpected-data 2:1"}
        << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // PERSON is reported where it opens but still stays in the tree as a child of CLUBS.
    QTest::newRow("wrong item in collection")
        << withHead("<CLUBS><PERSON></PERSON></CLUBS></LENEX>") << QStringList{"unallowed-tag 2:8"}
        << "LENEX[VERSION=01.03.0007,CLUBS[PERSON[]]]";
    // The unknown MEETS is skipped up to its own end tag, so the inner MEETS of the same name
    // cannot end the skip early. Only the outer start is reported, and the CLUBS after it is read
    // normally.
    QTest::newRow("unknown with same-name content")
        << withHead("<MEETS><MEETS><X/></MEETS><Y a=\"1\"/></MEETS><CLUBS/></LENEX>")
        << QStringList{"unknown-tag 2:1"} << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // Names are matched with case: the lower-case event at 2:14 is skipped with its upper-case
    // EVENT and NAME inside it. CODE after it still lands in CLUB.
    QTest::newRow("lower-case tag is unknown")
        << withHead("<CLUBS><CLUB><event id=\"1\"><EVENT/><NAME>x</NAME></event><CODE>1</CODE></CLUB></CLUBS></LENEX>")
        << QStringList{"unknown-tag 2:14"} << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[CODE=1]]]";
    // The CODE start at 2:21 inside NAME is refused and its text is dropped, while NAME keeps x.
    QTest::newRow("element inside data")
        << withHead("<CLUBS><CLUB><NAME>x<CODE>1</CODE></NAME></CLUB></CLUBS></LENEX>")
        << QStringList{"no-child-elements 2:21"} << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[NAME=x]]]";
    // The stray end tag is reported and ignored, so CLUBS still closes at its own end tag.
    QTest::newRow("wrong end tag") << withHead("<CLUBS></CLUB></CLUBS></LENEX>")
                                   << QStringList{"unexpected-end-tag 2:8"} << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // Input that ends with elements still open gives no problem, and the opened elements stay in
    // the tree.
    QTest::newRow("missing end tags") << withHead("<CLUBS><CLUB><NAME>x</NAME>") << QStringList()
                                      << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[NAME=x]]]";
    // The token after a bad attribute is lost, so the event stays open.
    QTest::newRow("missing equals")
        << withHead("<EVENTS><EVENT id></EVENT></EVENTS></LENEX>")
        << QStringList{"equals-expected 2:18", "value-expected 2:19", "unexpected-end-tag 2:27",
                       "unexpected-end-tag 2:36"}
        << "LENEX[VERSION=01.03.0007,EVENTS[EVENT[]]]";
    // The unquoted value is reported at its first digit, 2:19. The EVENT gets no id, and no
    // end-tag problems follow.
    QTest::newRow("missing quote") << withHead("<EVENTS><EVENT id=12></EVENT></EVENTS></LENEX>")
                                   << QStringList{"quote-expected 2:19"} << "LENEX[VERSION=01.03.0007,EVENTS[EVENT[]]]";
    // Where '>' is expected, the x at 2:16 gives two problems at the same place.
    QTest::newRow("missing close") << withHead("<CLUBS></CLUBS x></LENEX>")
                                   << QStringList{"close-expected 2:16", "unexpected-data 2:16"}
                                   << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // After the root closes, the markup starting at 2:9 and the text tail at 2:31 are each
    // reported, and none of it reaches the tree.
    QTest::newRow("content after the root")
        << withHead("</LENEX><CLUBS><CLUB/></CLUBS>tail")
        << QStringList{"unexpected-data 2:9", "unexpected-data 2:31"} << "LENEX[VERSION=01.03.0007]";
    // This row has no head. The version problem has no place, yet the root and VERSION stay in the
    // tree.
    QTest::newRow("old version") << QByteArray("<LENEX><VERSION>01.01.0001</VERSION></LENEX>")
                                 << QStringList{"expired-version"} << "LENEX[VERSION=01.01.0001]";
    // An absent VERSION gives the same problem as an old one.
    QTest::newRow("no version") << QByteArray("<LENEX/>") << QStringList{"expired-version"} << "LENEX[]";
    // Attributes of other names have no place in the document and are not written again.
    QTest::newRow("unknown attributes")
        << withHead("<CLUBS><CLUB lang=\"de\" x=\"1\"/><CLUB lang=\"fr\"/></CLUBS></LENEX>")
        << QStringList{"not-kept 2:14", "not-kept 2:24"} << "LENEX[VERSION=01.03.0007,CLUBS[CLUB@?\?\?=1[],CLUB@?\?\?=fr[]]]";
    // Every one of these ends; what remains open stays in the tree.
    QTest::newRow("end after attribute name") << withHead("<CLUBS a") << QStringList{"value-expected 2:9"}
                                              << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // The input ends right after '=', at 2:9, so the missing value is reported one column later.
    QTest::newRow("end after equals") << withHead("<CLUBS a=") << QStringList{"value-expected 2:10"}
                                      << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // The unclosed value is reported at its opening quote, 2:15, and the attribute is kept with an
    // empty value.
    QTest::newRow("end inside value") << withHead("<CLUBS nation=\"abc\n") << QStringList{"quote-expected 2:15"}
                                      << "LENEX[VERSION=01.03.0007,CLUBS@nation=[]]";
    // An unclosed comment swallows the rest of the input without a problem, so the CLUB inside it
    // never opens.
    QTest::newRow("end inside comment") << withHead("<CLUBS/><!-- open <CLUB>") << QStringList()
                                        << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    // A tag name cut off by the end of input counts as unknown, is reported at its '<', and is not
    // added to the tree.
    QTest::newRow("end inside tag name") << withHead("<CLU") << QStringList{"unknown-tag 2:1"}
                                         << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("end after lt") << withHead("<") << QStringList{"unknown-tag 2:1"} << "LENEX[VERSION=01.03.0007]";
    // A processing instruction or declaration after the head is skipped without a problem.
    QTest::newRow("end inside instruction") << withHead("<?xml ") << QStringList() << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("end inside declaration") << withHead("<!DOCTYPE x>") << QStringList()
                                            << "LENEX[VERSION=01.03.0007]";
    // MEET is skipped along with its unknown parent, and only MEETS at 2:1 is reported.
    QTest::newRow("end inside unknown") << withHead("<MEETS><MEET>") << QStringList{"unknown-tag 2:1"}
                                        << "LENEX[VERSION=01.03.0007]";
    // A file on one line is located by its columns.
    QTest::newRow("one line") << QByteArray("<LENEX><VERSION>01.03.0007</VERSION><CLUBS><CLUB><CODE>1</CODE>"
                                            "</CLUBS></LENEX>")
                              << QStringList{"unexpected-end-tag 1:64", "unexpected-end-tag 1:72"}
                              << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[CODE=1]]]";
}

void TstLnxParser::messages()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, problems);
    QFETCH(QString, tree);
    TLenex doc;
    // Loading reports success for every row here, despite the problems.
    QVERIFY(doc.LoadFromBytes(input));
    QCOMPARE(zirmel::test::problemKeys(doc, true), problems);
    QCOMPARE(dumpTree(doc.Root()), tree);
    // Errors and warnings are the problems of each severity.
    QCOMPARE(doc.Errors().size() + doc.Warnings().size(), problems.size());
}

// Both rows use the same input and differ only in the language number.
void TstLnxParser::messageTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");
    // The texts of the element-based dialect are the same in every language; the place is the
    // line and the column.
    const QByteArray input = withHead("<CLUBS></CLUB><CLUB foo=\"1\"/></CLUBS><MEETS/>\n</LENEX>");
    // The error text stays the same in both rows, while the not-kept warning about foo at 2:21
    // changes with the language. The unknown MEETS at 2:38 is a warning, not an error.
    QTest::newRow("us") << 3 << input << QStringList{"Line 2, column 8: Unexpected tag: /CLUB !"}
                        << QStringList{"Line 2, column 21: Not kept: attribute foo of CLUB (1 times) !",
                                       "Line 2, column 38: Unknown Tag: MEETS !"};
    QTest::newRow("de") << 1 << input << QStringList{"Line 2, column 8: Unexpected tag: /CLUB !"}
                        << QStringList{"Line 2, column 21: Nicht übernommen: Attribut foo von CLUB (1-mal) !",
                                       "Line 2, column 38: Unknown Tag: MEETS !"};
}

void TstLnxParser::messageTexts()
{
    QFETCH(int, language);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    // The language is set up from the bin directory under the build directory before the document
    // loads. The rows check the texts this produces.
    QVERIFY(zirmel::core::TLanguage::create(language, -1, -1, zirmel::test::binaryDir() + QStringLiteral("/bin"))
                .isLoaded());
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(input));
    QCOMPARE(doc.Errors(), errors);
    QCOMPARE(doc.Warnings(), warnings);
}

// Each input must be refused outright with a single not-lenex problem at the place where the root
// was looked for.
void TstLnxParser::notLenex_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("problem");
    // Even empty input gets the place 1:1.
    QTest::newRow("empty") << QByteArray() << "not-lenex 1:1";
    // The XML declaration is passed over, so the foreign root is reported at its own start, 2:1.
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?>\n<MEET></MEET>") << "not-lenex 2:1";
    // A document type declaration before the root is not passed over: the problem is at 1:1 even
    // though a LENEX root follows.
    QTest::newRow("document type") << QByteArray("<!DOCTYPE lenex>\n<LENEX></LENEX>") << "not-lenex 1:1";
    QTest::newRow("text first") << QByteArray("hello <LENEX/>") << "not-lenex 1:1";
    QTest::newRow("lower-case root") << QByteArray("<lenex/>") << "not-lenex 1:1";
    QTest::newRow("no markup at all") << QByteArray(200000, '\0') << "not-lenex 1:200001";
}

void TstLnxParser::notLenex()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, problem);
    TLenex doc;
    // A refused file leaves no root.
    QVERIFY(!doc.LoadFromBytes(input));
    QVERIFY(!doc.Root());
    QCOMPARE(zirmel::test::problemKeys(doc), QStringList{problem});
}

// Only the id read from the EVENT is checked here, not any problems the attribute raises.
void TstLnxParser::attributeIds_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<int>("id");
    QTest::newRow("id") << QByteArray("<EVENT id=\"12\">") << 12;
    // The attribute name is accepted in lower and upper case alike.
    QTest::newRow("ID") << QByteArray("<EVENT ID=\"12\">") << 12;
    // A value that is not a whole number yields 0, the same as a missing id.
    QTest::newRow("not a number") << QByteArray("<EVENT id=\"x1\">") << 0;
    QTest::newRow("negative") << QByteArray("<EVENT id=\"-3\">") << -3;
    QTest::newRow("none") << QByteArray("<EVENT>") << 0;
    // Single quotes are not taken as delimiters, so no id is read and it stays 0.
    QTest::newRow("single quotes do not delimit") << QByteArray("<EVENT id='12'>") << 0;
}

void TstLnxParser::attributeIds()
{
    QFETCH(QByteArray, event);
    QFETCH(int, id);
    TLenex doc;
    // The EVENT is wrapped in EVENTS and closed, so exactly one child is expected.
    QVERIFY(doc.LoadFromBytes(QByteArray(withHead("<EVENTS>") + event + "</EVENT></EVENTS></LENEX>")));
    const TLnxCollection *events = doc.Root()->FindCollection(lxtEVENTS);
    QVERIFY(events);
    QCOMPARE(events->ChildCount(), 1);
    QCOMPARE(events->ChildAt(0)->AsObject()->Id(), id);
}

void TstLnxParser::dataValues()
{
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(withHead("<CLUBS><CLUB>\n<NAME>\n   Anna\n   Maria  \n</NAME>\n<CODE>1</CODE><CODE>2</CODE>"
                                       "<NATION>A<!-- x -->B</NATION></CLUB></CLUBS></LENEX>")));
    const TLnxObject *club = doc.Root()->FindCollection(lxtCLUBS)->ChildAt(0)->AsObject();
    // Only white space at both ends of the whole text is removed. The line break and indent
    // between the two names remain.
    QCOMPARE(club->ChildText(lxtNAME), QStringLiteral("Anna\n   Maria"));
    // Of the two CODE elements, ChildText gives the first.
    QCOMPARE(club->ChildText(lxtCODE), QStringLiteral("1"));
    // A later text replaces an earlier one within the same element.
    QCOMPARE(club->ChildText(lxtNATION), QStringLiteral("B"));
    QVERIFY(doc.Errors().isEmpty());
}

void TstLnxParser::text_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nation");   // the attribute nation of CLUB
    // %1 becomes the NAME text and %2 the nation value. The prefix goes in front of the root,
    // where a declaration or byte order mark belongs.
    const QByteArray club = "<LENEX><CLUBS><CLUB nation=\"%2\"><NAME>%1</NAME></CLUB></CLUBS></LENEX>";
    const auto doc = [&club](const QByteArray &prefix, const QByteArray &name, const QByteArray &attribute) {
        QByteArray text = prefix + club;
        return text.replace("%1", name).replace("%2", attribute);
    };
    // The five named entities are resolved in element text and in attribute values alike.
    QTest::newRow("entities") << doc("", "Schwimm &amp; Sport &lt;1&gt; &quot;x&quot; &apos;y&apos;", "&amp;")
                              << "Schwimm & Sport <1> \"x\" 'y'" << "&";
    // Decimal and hexadecimal references, with x in either case, become characters.
    QTest::newRow("references") << doc("", "J&#246;rdis &#xE4;&#X20AC;", "&#228;") << "Jördis ä€" << "ä";
    // A bare ampersand, an unknown name, the number zero, a surrogate number and an empty
    // reference are all kept as written, without an error.
    QTest::newRow("not references") << doc("", "a & b &foo; &#0; &#xD800; &#;", "&") << "a & b &foo; &#0; &#xD800; &#;"
                                    << "&";
    // The declared encoding decides how the bytes are read; here the byte \x80 is expected to
    // become the euro sign.
    QTest::newRow("latin1 declared") << doc("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "M\xFCller \x80", "\xC4")
                                     << "Müller €" << "Ä";
    QTest::newRow("utf8 declared") << doc("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "M\xC3\xBCller", "\xC3\x84")
                                   << "Müller" << "Ä";
    // With a UTF-8 byte order mark, the bytes are read as UTF-8 even though the declaration names
    // ISO-8859-1.
    QTest::newRow("utf8 bom") << doc("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "M\xC3\xBCller", "")
                              << "Müller" << "";
    // Single-quoted declaration attributes and a lower-case encoding name are accepted.
    QTest::newRow("latin2 declared") << doc("<?xml version='1.0' encoding='iso-8859-2'?>", "\xB1\xE6", "") << "ąć"
                                     << "";
    // Without a declaration, an 8-bit byte and the same text in UTF-8 both give the same name.
    QTest::newRow("undeclared 8-bit") << doc("", "M\xFCller", "") << "Müller" << "";
    QTest::newRow("undeclared utf8") << doc("", "M\xC3\xBCller", "") << "Müller" << "";
}

void TstLnxParser::text()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, name);
    QFETCH(QString, nation);
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(input));
    const TLnxObject *club = doc.Root()->FindCollection(lxtCLUBS)->ChildAt(0)->AsObject();
    QCOMPARE(club->ChildText(lxtNAME), name);
    QCOMPARE(club->GetAttribute(lxaNATION), nation);
    // No row has a VERSION, yet Errors must be empty, so the version problem is not counted among
    // the errors.
    QVERIFY(doc.Errors().isEmpty());
}

void TstLnxParser::unknownElementsOfTheNewerDialect()
{
    // Empty elements written "/>" inside a skipped element must not end the skip early, and
    // dotted attribute names are names. (A root with the attribute version would go to the
    // reader of Lenex 3 instead, so this one has none.)
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LENEX>\n"
        " <CONSTRUCTOR name=\"X\" version=\"1\">\n  <CONTACT name=\"Y\" />\n </CONSTRUCTOR>\n"
        " <MEETS>\n  <MEET city=\"A\" hostclub.url=\"https://x.example/\">\n   <SESSIONS>\n"
        "    <SESSION number=\"1\" />\n    <SESSION number=\"2\" />\n   </SESSIONS>\n  </MEET>\n </MEETS>\n"
        " <CLUBS><CLUB id=\"3\"/></CLUBS>\n</LENEX>\n"));
    QCOMPARE(zirmel::test::problemKeys(doc), (QStringList{"unknown-tag 6:2", "expired-version"}));
    // CONSTRUCTOR and CONTACT stay in the tree, but each of their attributes is listed as not
    // kept, once.
    QCOMPARE(zirmel::test::notKept(doc), (QStringList{"CONSTRUCTOR@name x1", "CONSTRUCTOR@version x1", "CONTACT@name x1"}));
    QCOMPARE(doc.Dialect(), lxdEarly);
    // The skipped MEETS is absent, and the CLUB carries its id 3 after '#'.
    QCOMPARE(dumpTree(doc.Root()), QStringLiteral("LENEX[CONSTRUCTOR@?\?\?=1[CONTACT@?\?\?=Y[]],CLUBS[CLUB#3[]]]"));
}

void TstLnxParser::statusAndLines()
{
    TLenex doc;
    QVERIFY(doc.LoadFromBytes("<?xml version=\"1.0\"?>\n<LENEX>\n<VERSION>01.03.0007</VERSION>\n<CLUBS>\n"
                              "<CLUB id=\"1\">\n<NAME>A</NAME>\n</CLUB>\n<CLUB id=\"2\">\n<NAME>B<CODE/></NAME>\n</CLUB>\n"
                              "</CLUBS>\n<RECORDLISTS/>\n</LENEX>\n"));
    QCOMPARE(zirmel::test::problemKeys(doc), QStringList{"no-child-elements 9:8"});
    const TLnxCollection *clubs = doc.Root()->FindCollection(lxtCLUBS);
    QCOMPARE(doc.Root()->Line(), 2);
    QCOMPARE(clubs->Line(), 4);
    QCOMPARE(clubs->ChildAt(1)->Line(), 8);
    const TLnxObject *second = clubs->ChildAt(1)->AsObject();
    // The error marks the data element itself, and each container above it up to the root gets
    // lxsProblemBelow. Elements without problems stay lxsFine.
    QCOMPARE(second->FindData(lxtNAME)->Status(), std::uint8_t(lxsError));
    QCOMPARE(second->Status(), std::uint8_t(lxsProblemBelow));
    QCOMPARE(clubs->Status(), std::uint8_t(lxsProblemBelow));
    QCOMPARE(doc.Root()->Status(), std::uint8_t(lxsProblemBelow));
    QCOMPARE(clubs->ChildAt(0)->Status(), std::uint8_t(lxsFine));
    QCOMPARE(doc.Root()->FindCollection(lxtRECORDLISTS)->Status(), std::uint8_t(lxsFine));
    // The declaration is kept without the '<?' and '?>' around it.
    QCOMPARE(doc.Declaration(), QStringLiteral("xml version=\"1.0\""));
}

void TstLnxParser::splits()
{
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(withHead("<SPLITS><SPLIT dis=\"50\">V00h00:31.20</SPLIT></SPLITS></LENEX>")));
    const TLnxCollection *splits = doc.Root()->FindCollection(lxtSPLITS);
    QCOMPARE(splits->ChildCount(), 1);
    // A SPLIT inside SPLITS becomes a data element holding both the text and the dis attribute.
    const TLnxDataElement *split = splits->ChildAt(0)->AsData();
    QVERIFY(split);
    QCOMPARE(split->GetAttribute(lxaDIS), QStringLiteral("50"));
    // Read as lxkValid, the text gives 312000; read as lxkEntry, it gives 0.
    QCOMPARE(split->AsSwimTime(lxkValid), 312000);
    QCOMPARE(split->AsSwimTime(lxkEntry), 0);
}

void TstLnxParser::deepNestingIsRefused()
{
    // The input is never closed, and it nests far deeper than the parser accepts.
    QByteArray input = "<LENEX>";
    for (int i = 0; i < 100000; ++i)
        input += "<CONTACT>";
    input += "<NAME>x</NAME>";
    TLenex doc;
    // Loading still succeeds. "<LENEX>" is 7 bytes and each "<CONTACT>" is 9, so 7 + 255 * 9 =
    // 2302 and the refused element starts at column 2303.
    QVERIFY(doc.LoadFromBytes(input));
    // The element that would be one too deep: after "<LENEX>" and 255 times "<CONTACT>".
    QCOMPARE(zirmel::test::problemKeys(doc), (QStringList{"nested-too-deeply 1:2303", "expired-version"}));
    int depth = 0;
    // The loop counts steps from the root along first children until it reaches one without
    // children. A chain of N containers gives N - 1, so the tree keeps exactly MaxDepth containers
    // and nothing below the deepest.
    for (const TLnxAbstractObject *o = doc.Root(); o->ChildCount() > 0; o = o->ChildAt(0)->AsContainer())
        ++depth;
    QCOMPARE(depth, TLnxParser::MaxDepth - 1);
}

void TstLnxParser::progressReportsLines()
{
    // Records only the done value of each report.
    struct Recorder : zirmel::core::Progress
    {
        QList<qint64> values;
        void setValue(qint64 done, qint64 total) override
        {
            Q_UNUSED(total);
            values << done;
        }
    } progress;
    // 20000 identical clubs, one per line, make the input long enough to get several reports.
    QByteArray input = "<LENEX>\n<CLUBS>\n";
    for (int i = 0; i < 20000; ++i)
        input += "<CLUB><NAME>Club</NAME></CLUB>\n";
    input += "</CLUBS>\n</LENEX>\n";
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(input, progress));
    QVERIFY(progress.values.size() > 5);
    // The reports must never go backwards, and the last one must be exactly 40003.
    QVERIFY(std::is_sorted(progress.values.begin(), progress.values.end()));
    QCOMPARE(progress.values.last(), 40003);
}

// Runs every private slot as a test without a GUI application; the moc include supplies the
// Q_OBJECT code for a class declared in this .cpp.
QTEST_GUILESS_MAIN(TstLnxParser)
#include "tst_lnxparser.moc"
