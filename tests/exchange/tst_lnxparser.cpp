// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxparser.h"
#include "exchange/lnxtestdump.h"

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

class TstLnxParser : public QObject
{
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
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
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("tree");

    // Positions are the line or the count of start tags (starting at 1), whichever is larger.
    QTest::newRow("clean") << withHead("<CLUBS></CLUBS></LENEX>") << QStringList() << QStringList()
                           << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("text between children")
        << withHead("stray<CLUBS/></LENEX>") << QStringList() << QStringList{"Line 3: Unexpected Data !"}
        << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("wrong item in collection")
        << withHead("<CLUBS><PERSON></PERSON></CLUBS></LENEX>")
        << QStringList{"Line 5: Unallowed tag in collection: PERSON !"} << QStringList()
        << "LENEX[VERSION=01.03.0007,CLUBS[PERSON[]]]";
    QTest::newRow("unknown with same-name content")
        << withHead("<MEETS><MEETS><X/></MEETS><Y a=\"1\"/></MEETS><CLUBS/></LENEX>") << QStringList()
        << QStringList{"Line 4: Unknown Tag: MEETS !"} << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("lower-case tag is unknown")
        << withHead("<CLUBS><CLUB><event id=\"1\"><EVENT/><NAME>x</NAME></event><CODE>1</CODE></CLUB></CLUBS></LENEX>")
        << QStringList() << QStringList{"Line 6: Unknown Tag: event !"}
        << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[CODE=1]]]";
    QTest::newRow("element inside data")
        << withHead("<CLUBS><CLUB><NAME>x<CODE>1</CODE></NAME></CLUB></CLUBS></LENEX>") << QStringList()
        << QStringList{"Line 7: No child elements allowed !"} << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[NAME=x]]]";
    QTest::newRow("wrong end tag")
        << withHead("<CLUBS></CLUB></CLUBS></LENEX>") << QStringList{"Line 4: Unexpected tag: /CLUB !"} << QStringList()
        << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("missing end tags")
        << withHead("<CLUBS><CLUB><NAME>x</NAME>") << QStringList() << QStringList()
        << "LENEX[VERSION=01.03.0007,CLUBS[CLUB[NAME=x]]]";
    // The token after a bad attribute is lost, so the event stays open.
    QTest::newRow("missing equals")
        << withHead("<EVENTS><EVENT id></EVENT></EVENTS></LENEX>")
        << QStringList{"Line 5: = expected !", "Line 5: Value expected !", "Line 5: Unexpected tag: /EVENTS !",
                       "Line 5: Unexpected tag: /LENEX !"}
        << QStringList() << "LENEX[VERSION=01.03.0007,EVENTS[EVENT[]]]";
    QTest::newRow("missing quote")
        << withHead("<EVENTS><EVENT id=12></EVENT></EVENTS></LENEX>") << QStringList{"Line 5: Quote \" expected !"}
        << QStringList() << "LENEX[VERSION=01.03.0007,EVENTS[EVENT[]]]";
    QTest::newRow("missing close")
        << withHead("<CLUBS></CLUBS x></LENEX>") << QStringList{"Line 4: > expected !"}
        << QStringList{"Line 4: Unexpected Data !"} << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("content after the root")
        << withHead("</LENEX><CLUBS><CLUB/></CLUBS>tail") << QStringList()
        << QStringList{"Line 4: Unexpected Data !", "Line 5: Unexpected Data !"} << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("old version") << QByteArray("<LENEX><VERSION>01.01.0001</VERSION></LENEX>") << QStringList()
                                 << QStringList{"Expired LENEX - Version !"} << "LENEX[VERSION=01.01.0001]";
    QTest::newRow("no version") << QByteArray("<LENEX/>") << QStringList() << QStringList{"Expired LENEX - Version !"}
                                << "LENEX[]";
    // Every one of these ends; what remains open stays in the tree.
    QTest::newRow("end after attribute name")
        << withHead("<CLUBS a") << QStringList{"Line 4: Value expected !"} << QStringList()
        << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("end after equals") << withHead("<CLUBS a=") << QStringList{"Line 4: Value expected !"}
                                      << QStringList() << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("end inside value") << withHead("<CLUBS nation=\"abc\n") << QStringList{"Line 4: Quote \" expected !"}
                                      << QStringList() << "LENEX[VERSION=01.03.0007,CLUBS@nation=[]]";
    QTest::newRow("end inside comment") << withHead("<CLUBS/><!-- open <CLUB>") << QStringList() << QStringList()
                                        << "LENEX[VERSION=01.03.0007,CLUBS[]]";
    QTest::newRow("end inside tag name") << withHead("<CLU") << QStringList()
                                         << QStringList{"Line 4: Unknown Tag: CLU !"} << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("end after lt") << withHead("<") << QStringList() << QStringList{"Line 4: Unknown Tag:  !"}
                                  << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("end inside instruction") << withHead("<?xml ") << QStringList() << QStringList()
                                            << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("end inside declaration") << withHead("<!DOCTYPE x>") << QStringList() << QStringList()
                                            << "LENEX[VERSION=01.03.0007]";
    QTest::newRow("end inside unknown") << withHead("<MEETS><MEET>") << QStringList()
                                        << QStringList{"Line 4: Unknown Tag: MEETS !"} << "LENEX[VERSION=01.03.0007]";
}

void TstLnxParser::messages()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    QFETCH(QString, tree);
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(input));
    QCOMPARE(doc.Errors(), errors);
    QCOMPARE(doc.Warnings(), warnings);
    QCOMPARE(dumpTree(doc.Root()), tree);
}

void TstLnxParser::notLenex_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray() << "Line 1: No LENEX - File !";
    QTest::newRow("other root") << QByteArray("<?xml version=\"1.0\"?>\n<MEET></MEET>") << "Line 2: No LENEX - File !";
    QTest::newRow("document type") << QByteArray("<!DOCTYPE lenex>\n<LENEX></LENEX>") << "Line 2: No LENEX - File !";
    QTest::newRow("text first") << QByteArray("hello <LENEX/>") << "Line 1: No LENEX - File !";
    QTest::newRow("lower-case root") << QByteArray("<lenex/>") << "Line 2: No LENEX - File !";
}

void TstLnxParser::notLenex()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    TLenex doc;
    QVERIFY(!doc.LoadFromBytes(input));
    QVERIFY(!doc.Root());
    QCOMPARE(doc.Errors(), QStringList{error});
}

void TstLnxParser::attributeIds_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<int>("id");
    QTest::newRow("id") << QByteArray("<EVENT id=\"12\">") << 12;
    QTest::newRow("ID") << QByteArray("<EVENT ID=\"12\">") << 12;
    QTest::newRow("not a number") << QByteArray("<EVENT id=\"x1\">") << 0;
    QTest::newRow("negative") << QByteArray("<EVENT id=\"-3\">") << -3;
    QTest::newRow("none") << QByteArray("<EVENT>") << 0;
    QTest::newRow("single quotes do not delimit") << QByteArray("<EVENT id='12'>") << 0;
}

void TstLnxParser::attributeIds()
{
    QFETCH(QByteArray, event);
    QFETCH(int, id);
    TLenex doc;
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
    QCOMPARE(club->ChildText(lxtNAME), QStringLiteral("Anna\n   Maria"));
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
    const QByteArray club = "<LENEX><CLUBS><CLUB nation=\"%2\"><NAME>%1</NAME></CLUB></CLUBS></LENEX>";
    const auto doc = [&club](const QByteArray &prefix, const QByteArray &name, const QByteArray &attribute) {
        QByteArray text = prefix + club;
        return text.replace("%1", name).replace("%2", attribute);
    };
    QTest::newRow("entities") << doc("", "Schwimm &amp; Sport &lt;1&gt; &quot;x&quot; &apos;y&apos;", "&amp;")
                              << "Schwimm & Sport <1> \"x\" 'y'" << "&";
    QTest::newRow("references") << doc("", "J&#246;rdis &#xE4;&#X20AC;", "&#228;") << "Jördis ä€" << "ä";
    QTest::newRow("not references") << doc("", "a & b &foo; &#0; &#xD800; &#;", "&") << "a & b &foo; &#0; &#xD800; &#;"
                                    << "&";
    QTest::newRow("latin1 declared") << doc("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "M\xFCller \x80", "\xC4")
                                     << "Müller €" << "Ä";
    QTest::newRow("utf8 declared") << doc("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "M\xC3\xBCller", "\xC3\x84")
                                   << "Müller" << "Ä";
    QTest::newRow("utf8 bom") << doc("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "M\xC3\xBCller", "")
                              << "Müller" << "";
    QTest::newRow("latin2 declared") << doc("<?xml version='1.0' encoding='iso-8859-2'?>", "\xB1\xE6", "") << "ąć"
                                     << "";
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
    QCOMPARE(doc.Errors(), QStringList());
    QCOMPARE(doc.Warnings(), (QStringList{"Line 6: Unknown Tag: MEETS !", "Expired LENEX - Version !"}));
    QCOMPARE(doc.Dialect(), lxdEarly);
    QCOMPARE(dumpTree(doc.Root()), QStringLiteral("LENEX[CONSTRUCTOR@?\?\?=1[CONTACT@?\?\?=Y[]],CLUBS[CLUB#3[]]]"));
}

void TstLnxParser::statusAndLines()
{
    TLenex doc;
    QVERIFY(doc.LoadFromBytes("<?xml version=\"1.0\"?>\n<LENEX>\n<VERSION>01.03.0007</VERSION>\n<CLUBS>\n"
                              "<CLUB id=\"1\">\n<NAME>A</NAME>\n</CLUB>\n<CLUB id=\"2\">\n<NAME>B<CODE/></NAME>\n</CLUB>\n"
                              "</CLUBS>\n<RECORDLISTS/>\n</LENEX>\n"));
    QCOMPARE(doc.Warnings(), QStringList{"Line 9: No child elements allowed !"});
    const TLnxCollection *clubs = doc.Root()->FindCollection(lxtCLUBS);
    QCOMPARE(doc.Root()->Line(), 2);
    QCOMPARE(clubs->Line(), 4);
    QCOMPARE(clubs->ChildAt(1)->Line(), 8);
    const TLnxObject *second = clubs->ChildAt(1)->AsObject();
    QCOMPARE(second->FindData(lxtNAME)->Status(), std::uint8_t(lxsError));
    QCOMPARE(second->Status(), std::uint8_t(lxsProblemBelow));
    QCOMPARE(clubs->Status(), std::uint8_t(lxsProblemBelow));
    QCOMPARE(doc.Root()->Status(), std::uint8_t(lxsProblemBelow));
    QCOMPARE(clubs->ChildAt(0)->Status(), std::uint8_t(lxsFine));
    QCOMPARE(doc.Root()->FindCollection(lxtRECORDLISTS)->Status(), std::uint8_t(lxsFine));
    QCOMPARE(doc.Declaration(), QStringLiteral("xml version=\"1.0\""));
}

void TstLnxParser::splits()
{
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(withHead("<SPLITS><SPLIT dis=\"50\">V00h00:31.20</SPLIT></SPLITS></LENEX>")));
    const TLnxCollection *splits = doc.Root()->FindCollection(lxtSPLITS);
    QCOMPARE(splits->ChildCount(), 1);
    const TLnxDataElement *split = splits->ChildAt(0)->AsData();
    QVERIFY(split);
    QCOMPARE(split->GetAttribute(lxaDIS), QStringLiteral("50"));
    QCOMPARE(split->AsSwimTime(lxkValid), 312000);
    QCOMPARE(split->AsSwimTime(lxkEntry), 0);
}

void TstLnxParser::deepNestingIsRefused()
{
    QByteArray input = "<LENEX>";
    for (int i = 0; i < 100000; ++i)
        input += "<CONTACT>";
    input += "<NAME>x</NAME>";
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(input));
    QCOMPARE(doc.Errors().size(), 1);
    QVERIFY(doc.Errors().first().endsWith(u"Elements nested too deeply !"));
    int depth = 0;
    for (const TLnxAbstractObject *o = doc.Root(); o->ChildCount() > 0; o = o->ChildAt(0)->AsContainer())
        ++depth;
    QCOMPARE(depth, TLnxParser::MaxDepth - 1);
}

void TstLnxParser::progressReportsLines()
{
    struct Recorder : zirmel::core::Progress
    {
        QList<qint64> values;
        void setValue(qint64 done, qint64 total) override
        {
            Q_UNUSED(total);
            values << done;
        }
    } progress;
    QByteArray input = "<LENEX>\n<CLUBS>\n";
    for (int i = 0; i < 20000; ++i)
        input += "<CLUB><NAME>Club</NAME></CLUB>\n";
    input += "</CLUBS>\n</LENEX>\n";
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(input, progress));
    QVERIFY(progress.values.size() > 5);
    QVERIFY(std::is_sorted(progress.values.begin(), progress.values.end()));
    QCOMPARE(progress.values.last(), 40003);
}

QTEST_GUILESS_MAIN(TstLnxParser)
#include "tst_lnxparser.moc"
