// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxhelpers.h"
#include "exchange/lenex/oxacryptedzipfilereader.h"
#include "exchange/lnxtestdump.h"
#include "support/testsupport.h"

#include "core/oxafilelist.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::exchange;
using zirmel::core::TOxaFileList;
using zirmel::test::dumpTree;
using zirmel::test::fixture;
using zirmel::test::readFile;
using zirmel::test::writeFile;

namespace {

// Precondition: the collection exists and holds at least i+1 items, each an object; a missing one
// is dereferenced, so callers use it only on known fixture data.
TLnxObject *item(const TLnxAbstractObject *parent, LenexTag collection, int i)
{
    return parent->FindCollection(collection)->ChildAt(i)->AsObject();
}

// A tree built in memory with texts that need escaping, values that are pruned and ids.
std::unique_ptr<TLenex> builtDocument()
{
    auto doc = std::make_unique<TLenex>();
    doc->SetRoot(TLnxObject::New(lxtLENEX));
    // The version child is set first so it is written before the collections.
    doc->Root()->SetChildText(lxtVERSION, TLenex::DocumentVersion);
    TLnxObject *competition = *doc->Root()->NewCollection(lxtCOMPETITIONS)->AddObject();
    competition->SetChildText(lxtNAME, QStringLiteral("Schwimm & Sport <Pokal> \"24\" – 日本"));
    competition->SetChildText(lxtPLACE, QStringLiteral("Müllheim €"));
    // Pruning removes zero and empty values when the tree is written; the negative value at 393
    // survives, as writeReadRoundTrip checks.
    competition->SetChildInt(lxtMAXIENTRIES, 0);          // pruned
    competition->SetChildText(lxtPOOLNAME, QString());      // pruned
    competition->SetChildInt(lxtMAXRENTRIES, -1);         // kept
    // With the last argument true, FindByAttribute creates the FEE of type CLUB; the next call
    // with false finds that same element to add the currency, so only one FEE exists.
    competition->FindByAttribute(lxtFEE, lxaTYPE, QStringLiteral("CLUB"), true)->AsData()->SetAmount(12.5);
    competition->FindByAttribute(lxtFEE, lxaTYPE, QStringLiteral("CLUB"), false)->SetAttribute(lxaCURRENCY,
                                                                                              QStringLiteral("A&\"B"));
    TLnxObject *club = *competition->NewCollection(lxtCLUBS)->AddObject();
    club->SetId(7);
    club->SetChildText(lxtNAME, QStringLiteral("SV 1. & 2."));
    TLnxObject *person = *club->NewCollection(lxtPERSONS)->AddObject();   // id 0: no attribute
    person->SetChildText(lxtNAME, QStringLiteral("Ölmann"));
    TLnxObject *result = *person->NewCollection(lxtRESULTS)->AddObject();
    // Child creates the TIME data element on demand; the value is written as the swim-time text
    // checked in writeReadRoundTrip.
    result->Child(lxtTIME)->SetSwimTime(lxkValid, 45012030);
    // SPLITS holds data items, so AddData is used here and AddObject would fail, as the
    // collections test shows.
    TLnxDataElement *split = *result->NewCollection(lxtSPLITS)->AddData();
    split->SetAttribute(lxaDIS, QStringLiteral("50"));
    split->SetSwimTime(lxkValid, 312000);
    return doc;
}

} // namespace

// Each private slot is one test; Qt runs init before every one of them.
class TstLenex : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void fixtureRewritesIdentically();
    void writeReadRoundTrip();
    void containers_data();
    void containers();
    void refusedContainers_data();
    void refusedContainers();
    void entryNamesAreOnlyRead();
    void boundedInput_data();
    void boundedInput();
    void buildIndex();
    void indexDefaultsAndDuplicates();
    void selectCompetition();
    void displayTexts();
    void newDocument();
    void collections();
    void elementAccess();
    void realFiles_data();
    void realFiles();

private:
    // Replaced in init, which deletes the previous directory, so each test's folder listings see
    // only its own files.
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TstLenex::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

// Loading the fixture gives no messages, keeps the file name without folders and the XML
// declaration, and writing it again reproduces the file byte for byte.
void TstLenex::fixtureRewritesIdentically()
{
    TLenex doc;
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/meet.lef"))));
    QCOMPARE(doc.Errors(), QStringList());
    QCOMPARE(doc.Warnings(), QStringList());
    QCOMPARE(doc.FileName(), QStringLiteral("meet.lef"));
    QCOMPARE(doc.Declaration(), QStringLiteral("xml version=\"1.0\" encoding=\"ISO-8859-1\""));
    const TLnxObject *competition = item(doc.Root(), lxtCOMPETITIONS, 0);
    QCOMPARE(competition->ChildText(lxtNAME), QStringLiteral("Herbstpokal Müllheim & Umgebung"));
    QCOMPARE(doc.SaveToBytes(), readFile(fixture(QStringLiteral("lenex/meet.lef"))));
}

void TstLenex::writeReadRoundTrip()
{
    std::unique_ptr<TLenex> doc = builtDocument();
    // Writing prunes the tree in place, so the dump is taken after saving and describes exactly
    // what was written.
    const QByteArray bytes = doc->SaveToBytes();
    // Writing pruned the tree: what was written is what it holds now.
    const QString written = dumpTree(doc->Root());
    QVERIFY(!written.contains(u"MAXIENTRIES"));
    QVERIFY(!written.contains(u"POOLNAME"));
    QVERIFY(written.contains(u"MAXRENTRIES=-1"));
    QVERIFY(bytes.contains("<PERSON>"));
    QVERIFY(bytes.contains("<CLUB id=\"7\">"));
    // Markup characters become entities, and characters beyond Latin-1 become numeric references
    // because the output is ISO-8859-1.
    QVERIFY(bytes.contains("Schwimm &amp; Sport &lt;Pokal&gt; &quot;24&quot; &#8211; &#26085;&#26412;"));
    // 12.5 is written as 1250, and the attribute value has its ampersand and quote escaped too.
    QVERIFY(bytes.contains("<FEE type=\"CLUB\" currency=\"A&amp;&quot;B\">1250</FEE>"));
    // ü fits Latin-1 and is written as the single byte 0xFC, while the euro sign needs a
    // reference.
    QVERIFY(bytes.contains("M\xFCllheim &#8364;"));
    QVERIFY(bytes.contains("<TIME>V01h15:01.23</TIME>"));

    TLenex back;
    QVERIFY(back.LoadFromBytes(bytes));
    QCOMPARE(back.Errors(), QStringList());
    // Reading the bytes back yields the same tree and writes the same bytes again, so nothing is
    // lost or added in either direction.
    QCOMPARE(dumpTree(back.Root()), written);
    QCOMPARE(back.SaveToBytes(), bytes);
    const TLnxObject *person = item(item(item(back.Root(), lxtCOMPETITIONS, 0), lxtCLUBS, 0), lxtPERSONS, 0);
    // The swim time read back equals the number it was built from.
    QCOMPARE(item(person, lxtRESULTS, 0)->FindData(lxtTIME)->AsSwimTime(lxkValid), 45012030);
}

void TstLenex::containers_data()
{
    // kind is the container type passed to SaveToFile, written is the file name expected on disk,
    // and scrambled is whether the bytes must be scrambled.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("plain") << int(TLenex::lxPlain) << "Herbst Müller.lef" << false;
    QTest::newRow("zipped") << int(TLenex::lxZipped) << "Herbst Müller.lxf" << false;
    QTest::newRow("knf") << int(TLenex::lxScrambledKnf) << "Herbst Müller.knf" << true;
    QTest::newRow("scrambled lxf") << int(TLenex::lxScrambledLxf) << "Herbst Müller.lxf" << true;
    QTest::newRow("lxb") << int(TLenex::lxZippedLxb) << "Herbst Müller.lxb" << false;
    // An unknown kind falls back to a plain .lef file.
    QTest::newRow("unknown kind") << 9 << "Herbst Müller.lef" << false;
}

void TstLenex::containers()
{
    QFETCH(int, kind);
    QFETCH(QString, written);
    QFETCH(bool, scrambled);
    std::unique_ptr<TLenex> doc = builtDocument();
    // The ".txt" extension is replaced by the one the container kind needs, as the folder listing
    // checks.
    const QString name = m_tmp->filePath(QStringLiteral("Herbst Müller.txt"));
    QVERIFY(doc->SaveToFile(name, kind).ok());
    const QString path = m_tmp->filePath(written);
    // Exactly one file exists, so the writer left no temporary file behind.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(TOxaCryptedZipFileReader::IsScrambled(readFile(path)), scrambled);
    if (kind == TLenex::lxZipped) {
        TOxaFileList list;
        QVERIFY(list.AddArchiveEntries(path, m_tmp->filePath(QStringLiteral("x/"))));
        QCOMPARE(list.Count(), 1);
        // The single entry's name drops the blank and turns ü into "ue".
        QCOMPARE(list.Name(0), QStringLiteral("HerbstMueller.lef"));
    }

    TLenex back;
    QVERIFY(back.LoadFromFile(path));
    QCOMPARE(back.Errors(), QStringList());
    // The reader reports scrambling exactly when the writer produced it.
    QCOMPARE(back.WasScrambled(), scrambled);
    QCOMPARE(dumpTree(back.Root()), dumpTree(doc->Root()));
    // Nothing of the reader stays behind in the folder.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList{written});

    // A container renamed to ".zip" reads the same.
    if (kind == TLenex::lxZipped) {
        // The upper-case ".ZIP" extension checks that the container is not picked by the lowercase
        // extension alone.
        QVERIFY(QFile::rename(path, m_tmp->filePath(QStringLiteral("renamed.ZIP"))));
        QVERIFY(back.LoadFromFile(m_tmp->filePath(QStringLiteral("renamed.ZIP"))));
        QCOMPARE(dumpTree(back.Root()), dumpTree(doc->Root()));
    }
}

void TstLenex::refusedContainers_data()
{
    // "*text": these bytes as the container; "*missing": no file; otherwise the entries of a
    // zip archive, each holding a small document. change spoils the archive afterwards.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("problem");
    // An archive with no .lef entry or with two of them is refused, whichever folder the second
    // one sits in.
    QTest::newRow("no lef") << QStringList{"readme.txt"} << QString() << "container-entries";
    QTest::newRow("two lef") << QStringList{"a.lef", "sub/b.lef"} << QString() << "container-entries";
    QTest::newRow("cut off") << QStringList{"a.lef"} << "cut" << "container-damaged";
    QTest::newRow("wrong checksum") << QStringList{"a.lef"} << "checksum" << "container-damaged";
    QTest::newRow("zip head, no archive") << QStringList{"*PK\x03\x04 and nothing more"} << QString()
                                          << "container-damaged";
    // The 4000 padding blanks exceed the 1000-byte limit set before loading.
    QTest::newRow("entry over the limit") << QStringList{"a.lef"} << "limit" << "entry-too-large";
    // Not a zip, whatever the name says: it is read as a plain file.
    QTest::newRow("named a container, plain text") << QStringList{"*PK but not really a zip archive"} << QString()
                                                   << "not-lenex 1:1";
    QTest::newRow("missing file") << QStringList{"*missing"} << QString() << "cannot-open";
}

void TstLenex::refusedContainers()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, change);
    QFETCH(QString, problem);
    // The container sits in its own folder "c" so the end of the test can count everything written
    // there.
    const QString container = m_tmp->filePath(QStringLiteral("c/meet.lxf"));
    QDir().mkpath(m_tmp->filePath(QStringLiteral("c")));
    // A leading '*' means the rest of the string is the whole container; "*missing" writes nothing
    // so the open fails.
    if (entries.first().startsWith(u'*')) {
        if (entries.first() != u"*missing")
            writeFile(container, entries.first().mid(1).toLatin1());
    } else {
        // The nested scratch folder gets a "sub" folder so an entry named "sub/b.lef" can be
        // written and zipped by its relative name.
        const QString scratch = m_tmp->filePath(QStringLiteral("in/deeper/"));
        QDir().mkpath(scratch + QStringLiteral("sub"));
        TOxaFileList list(scratch);
        for (const QString &name : entries) {
            // A valid minimal document padded to over 4000 bytes, so each entry is well-formed and
            // still exceeds the 1000-byte limit of the "limit" row.
            writeFile(scratch + name, QByteArray("<LENEX><VERSION>01.03.0007</VERSION>") + QByteArray(4000, ' ')
                                          + "</LENEX>");
            list.Add(name);
        }
        QCOMPARE(list.ZipTo(container), TOxaFileList::ZipDone);
    }
    QByteArray bytes = readFile(container);
    if (change == u"cut") {
        // Keeping only the first half cuts off the central directory at the end of the archive.
        writeFile(container, bytes.left(bytes.size() / 2));
    } else if (change == u"checksum") {
        // The CRC of the entry's local header and of its directory entry.
        const qsizetype central = bytes.indexOf("PK\x01\x02");
        // Offset 14 is the CRC-32 of the first local header and central + 16 that of its directory
        // entry; flipping bits in both keeps the two in agreement but wrong for the data.
        for (qsizetype at : {qsizetype(14), central + 16})
            bytes[at] = char(bytes[at] ^ 0x55);
        writeFile(container, bytes);
    }
    TLenex doc;
    if (change == u"limit")
        doc.SetMaxUnpackedSize(1000);
    // Every refusal fails the load, leaves no root and reports exactly one problem of the expected
    // kind.
    QVERIFY(!doc.LoadFromFile(container));
    QVERIFY(!doc.Root());
    QCOMPARE(zirmel::test::problemKeys(doc), QStringList{problem});
    // Nothing was unpacked anywhere.
    QCOMPARE(QDir(m_tmp->filePath(QStringLiteral("c"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             entries.first() == u"*missing" ? 0 : 1);
}

void TstLenex::entryNamesAreOnlyRead()
{
    // An entry name that climbs out of the folder or is absolute is harmless: the entry is read
    // in memory and nothing is written anywhere.
    const QString scratch = m_tmp->filePath(QStringLiteral("in/"));
    QDir().mkpath(scratch);
    writeFile(scratch + QStringLiteral("abcdefgh.lef"), "<LENEX><VERSION>01.03.0007</VERSION></LENEX>");
    const QString container = m_tmp->filePath(QStringLiteral("c/meet.lxf"));
    QDir().mkpath(m_tmp->filePath(QStringLiteral("c")));
    TOxaFileList list(scratch);
    list.Add(QStringLiteral("abcdefgh.lef"));
    QCOMPARE(list.ZipTo(container), TOxaFileList::ZipDone);
    const QByteArray zipped = readFile(container);
    // Both names have the same 12 bytes as "abcdefgh.lef", so every length and offset field in the
    // archive stays valid after the replace.
    for (const QByteArray &name : {QByteArray("../../ab.lef"), QByteArray("/abcdefg.lef")}) {
        QByteArray bytes = zipped;
        bytes.replace("abcdefgh.lef", name);   // local header and directory alike, same length
        writeFile(container, bytes);
        TLenex doc;
        QVERIFY2(doc.LoadFromFile(container), qPrintable(doc.Errors().join(u'\n')));
        QCOMPARE(doc.Root()->ChildText(lxtVERSION), QStringLiteral("01.03.0007"));
        // Only the two folders made by the test exist: no file appeared outside them.
        QCOMPARE(QDir(m_tmp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("c"), QStringLiteral("in")}));
    }
}

void TstLenex::boundedInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("tree");
    QTest::addColumn<QStringList>("problems");   // kinds, values not kept counted apart
    QTest::addColumn<int>("notKept");            // how many attributes were left out in all
    // Builds one element with the given opening, 100000 attributes a0 to a99999 of value "x", and
    // the given closing.
    const auto manyAttributes = [](const char *open, const char *close) {
        QByteArray bytes;
        bytes.append(open);
        for (int i = 0; i < 100000; ++i)
            bytes.append(" a").append(QByteArray::number(i)).append("=\"x\"");
        bytes.append(close);
        return bytes;
    };
    // One element with 100,000 attributes: every one is counted, 200 are named one by one.
    QTest::newRow("many attributes, early") << manyAttributes("<LENEX><VERSION>01.03.0007</VERSION><CLUBS><CLUB",
                                                              "/></CLUBS></LENEX>")
                                            << true << QStringList() << 100000;
    QTest::newRow("many attributes, Lenex 3") << manyAttributes("<LENEX version=\"3.0\"><MEETS><MEET name=\"M\"",
                                                                "/></MEETS></LENEX>")
                                              << true << QStringList() << 100000;
    // One value longer than a reader takes ends the reading there.
    const QByteArray huge(TLenex::MaxValueSize + 100000, 'x');
    QTest::newRow("huge value, early") << QByteArray("<LENEX><VERSION>01.03.0007</VERSION><CLUBS><CLUB><NAME>" + huge
                                                     + "</NAME></CLUB></CLUBS></LENEX>")
                                       << true << QStringList{"value-too-long"} << 0;
    QTest::newRow("huge attribute, early") << QByteArray("<LENEX><VERSION>01.03.0007</VERSION><CLUBS nation=\"" + huge
                                                         + "\"/></LENEX>")
                                           << true << QStringList{"value-too-long"} << 0;
    // With Lenex 3 input an over-long value leaves no tree, while the earlier dialect keeps what
    // was read before it.
    QTest::newRow("huge attribute, Lenex 3") << QByteArray("<LENEX version=\"3.0\"><MEETS><MEET name=\"" + huge
                                                           + "\"/></MEETS></LENEX>")
                                             << false << QStringList{"value-too-long"} << 0;
    QTest::newRow("huge text, Lenex 3") << QByteArray("<LENEX version=\"3.0\"><MEETS>" + huge + "</MEETS></LENEX>")
                                        << false << QStringList{"value-too-long"} << 0;
}

void TstLenex::boundedInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, tree);
    QFETCH(QStringList, problems);
    QFETCH(int, notKept);
    TLenex doc;
    doc.LoadFromBytes(bytes);
    QCOMPARE(doc.Root() != nullptr, tree);
    QStringList kinds;
    int listed = 0;
    int counted = 0;
    // Each NotKept entry names one attribute with its count and MoreNotKept adds only a count, so
    // the sum of counts must equal every attribute left out while at most 200 are listed.
    for (const zirmel::exchange::Problem &p : doc.Problems()) {
        if (p.kind == zirmel::exchange::ProblemKind::NotKept) {
            ++listed;
            counted += p.count;
        } else if (p.kind == zirmel::exchange::ProblemKind::MoreNotKept) {
            counted += p.count;
        } else {
            kinds << zirmel::exchange::ProblemKindName(p.kind);
        }
    }
    QCOMPARE(kinds, problems);
    QCOMPARE(counted, notKept);
    QVERIFY(listed <= 200);
}

void TstLenex::buildIndex()
{
    TLenex doc;
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/meet.lef"))));
    // Loading does not index; the flags and lookups below exist only after BuildIndex.
    QVERIFY(!doc.Indexed());
    doc.BuildIndex();
    QVERIFY(doc.Indexed());
    QCOMPARE(doc.Errors(), QStringList());

    const TLnxObject *competition = item(doc.Root(), lxtCOMPETITIONS, 0);
    const TLnxObject *club = item(competition, lxtCLUBS, 0);
    // The club's flags combine what its persons and relays hold; the competition's equal the
    // club's here.
    QCOMPARE(int(club->Flags()), lxfEntries | lxfResults | lxfPersonEntries | lxfPersonResults | lxfRelayResults);
    QCOMPARE(competition->Flags(), club->Flags());
    QCOMPARE(int(doc.FindEvent(10)->Flags()), lxfEntries | lxfResults);
    QCOMPARE(int(doc.FindEvent(20)->Flags()), int(lxfResults));
    QCOMPARE(int(doc.FindEvent(33)->Flags()), int(lxfResults));
    QCOMPARE(doc.FindPerson(102)->ChildText(lxtFNAME), QStringLiteral("Till"));
    // Lookups for ids that are not in the file return null.
    QVERIFY(!doc.FindPerson(7));
    QVERIFY(!doc.FindEvent(11));
    QCOMPARE(doc.MaxPersonId(), 102);
    QCOMPARE(doc.RecordLists().size(), 1);
    QCOMPARE(doc.RecordLists().first().type, QStringLiteral("CLUB"));
    QCOMPARE(doc.RecordLists().first().name, QStringLiteral("Vereinsrekorde"));

    // The second competition has its own, empty index.
    doc.SelectCompetition(1);
    QVERIFY(!doc.FindPerson(101));
    QCOMPARE(doc.MaxPersonId(), 0);
    QCOMPARE(int(doc.Competition()->Flags()), 0);
}

void TstLenex::indexDefaultsAndDuplicates()
{
    TLenex doc;
    // Line breaks are placed so each problem has a known position.
    QVERIFY(doc.LoadFromBytes(
        "<LENEX>\n<VERSION>01.03.0007</VERSION>\n<COMPETITIONS>\n<COMPETITION>\n<PERIODS>\n"
        "<PERIOD><EVENTS>\n<EVENT id=\"1\"><DISCNT>0</DISCNT><CATS><CAT id=\"1\"/>\n<CAT id=\"1\"/></CATS></EVENT>\n"
        "</EVENTS></PERIOD>\n<PERIOD><EVENTS>\n<EVENT id=\"2\"><CATS><CAT id=\"1\"/></CATS></EVENT>\n"
        "<EVENT id=\"1\"><SEX>F</SEX></EVENT>\n</EVENTS></PERIOD>\n</PERIODS>\n"
        "<CLUBS><CLUB><PERSONS><PERSON id=\"5\"/></PERSONS></CLUB>\n"
        "<CLUB><PERSONS><PERSON id=\"5\"><ENTRIES><ENTRY><EID>2</EID></ENTRY></ENTRIES></PERSON>\n<PERSON id=\"9\"/>"
        "</PERSONS></CLUB></CLUBS>\n</COMPETITION>\n</COMPETITIONS>\n</LENEX>\n"));
    QCOMPARE(doc.Errors(), QStringList());
    doc.BuildIndex();
    QCOMPARE(zirmel::test::problemKeys(doc), (QStringList{"duplicate-cat 8:1", "duplicate-event 12:1",
                                                          "duplicate-person 16:16"}));
    const TLnxObject *competition = item(doc.Root(), lxtCOMPETITIONS, 0);
    // Indexing fills absent competition values with the defaults 50, m and A.
    QCOMPARE(competition->ChildText(lxtPL), QStringLiteral("50"));
    QCOMPARE(competition->ChildText(lxtPM), QStringLiteral("m"));
    QCOMPARE(competition->ChildText(lxtTI), QStringLiteral("A"));
    const TLnxObject *first = item(item(competition, lxtPERIODS, 0), lxtEVENTS, 0);
    // The event's DISCNT of 0 reads back as 1, and the missing SEX and TYPE get X and TIM.
    QCOMPARE(first->ChildText(lxtDISCNT), QStringLiteral("1"));
    QCOMPARE(first->ChildText(lxtSEX), QStringLiteral("X"));
    QCOMPARE(first->ChildText(lxtTYPE), QStringLiteral("TIM"));
    // Of two CATs with the same id the later is marked as an error and the first stays fine.
    QCOMPARE(item(first, lxtCATS, 1)->Status(), std::uint8_t(lxsError));
    QCOMPARE(item(first, lxtCATS, 0)->Status(), std::uint8_t(lxsFine));
    const TLnxObject *duplicate = item(item(competition, lxtPERIODS, 1), lxtEVENTS, 1);
    QCOMPARE(duplicate->Status(), std::uint8_t(lxsError));
    // The first event with id 1 stays the one found; the later duplicate is only marked.
    QCOMPARE(doc.FindEvent(1), first);
    QCOMPARE(doc.MaxPersonId(), 9);
    // The duplicate person is passed over, so its entries count for nothing.
    QCOMPARE(int(item(competition, lxtCLUBS, 1)->Flags()), 0);
    // Event 2's only entry belongs to the passed-over duplicate person, so no flags reach it.
    QCOMPARE(int(doc.FindEvent(2)->Flags()), 0);
    // Indexing twice changes nothing.
    doc.BuildIndex();
    // A second BuildIndex reports no duplicate twice, so the three messages stay three.
    QCOMPARE(doc.Errors().size(), 3);
}

void TstLenex::selectCompetition()
{
    TLenex doc;
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/meet.lef"))));
    QCOMPARE(doc.CompetitionCount(), 2);
    doc.SelectCompetition(0);
    // First and last date come from the periods of the selected competition.
    QCOMPARE(doc.FirstDate().date(), QDate(2023, 11, 4));
    QCOMPARE(doc.LastDate().date(), QDate(2023, 11, 5));
    QCOMPARE(doc.AgeYear(), 2023);
    QCOMPARE(doc.PoolUnit(), QStringLiteral("m"));
    QCOMPARE(doc.PointTable()->ChildText(lxtNAME), QStringLiteral("Punkte <Test>"));

    doc.SelectCompetition(1);
    // Without periods the first date is the NoFirstDate marker, the last date 0 and the age year
    // 0.
    QCOMPARE(doc.FirstDate().days(), TLenex::NoFirstDate);
    QCOMPARE(doc.LastDate().days(), 0.0);
    QCOMPARE(doc.AgeYear(), 0);
    QVERIFY(!doc.HasDates());
    QVERIFY(!doc.PointTable());

    // An index past the competitions selects none, and the pool unit falls back to metres.
    doc.SelectCompetition(5);
    QVERIFY(!doc.Competition());
    QCOMPARE(doc.PoolUnit(), QStringLiteral("m"));

    TLenex yards;
    QVERIFY(yards.LoadFromBytes("<LENEX><COMPETITIONS><COMPETITION><PM>y</PM><PERIODS><PERIOD><DATE>20240301</DATE>"
                                "</PERIOD><PERIOD/></PERIODS></COMPETITION></COMPETITIONS></LENEX>"));
    yards.SelectCompetition(0);
    QCOMPARE(yards.PoolUnit(), QStringLiteral("y"));
    // A period without a date counts as day 0.
    QCOMPARE(yards.FirstDate().days(), 0.0);
    // The dated period gives the last date while the undated one pulls the first date down to 0.
    QCOMPARE(yards.LastDate().date(), QDate(2024, 3, 1));
}

void TstLenex::displayTexts()
{
    TLenex doc;
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/meet.lef"))));
    doc.BuildIndex();
    doc.SelectCompetition(0);
    const TLnxObject *event = doc.FindEvent(10);
    QCOMPARE(doc.EventText(event, nullptr), QStringLiteral("100m Freistil"));
    // Passing a CAT appends its age range to the event text.
    QCOMPARE(doc.EventText(event, item(event, lxtCATS, 0)), QStringLiteral("100m Freistil, 11 - 14 Jahre"));
    QCOMPARE(doc.CatText(item(event, lxtCATS, 1)), QStringLiteral("allg. Kategorie, offen"));
    QCOMPARE(doc.EventText(doc.FindEvent(20), nullptr), QStringLiteral("4 x 50m Vierlagen"));
    QCOMPARE(doc.SexText(event), QStringLiteral("Damen"));
    QCOMPARE(doc.SexText(doc.FindEvent(20)), QStringLiteral("mixed"));
    const TLnxObject *person = doc.FindPerson(101);
    // The second argument adds the sex to the participant text, as the next line shows.
    QCOMPARE(doc.ParticipantText(person, false), QStringLiteral("Quelle Jördis, 10"));
    QCOMPARE(doc.ParticipantText(doc.FindPerson(102), true), QStringLiteral("Bachmann Till, 08, Herren"));
    const TLnxObject *relay = item(item(item(doc.Root(), lxtCOMPETITIONS, 0), lxtCLUBS, 0), lxtRELAYS, 0);
    QCOMPARE(doc.ParticipantText(relay, true), QStringLiteral("1. Mannschaft, mixed"));
    const TLnxObject *club = item(item(doc.Root(), lxtCOMPETITIONS, 0), lxtCLUBS, 0);
    // A club's text is its name, with the ampersand kept as plain text.
    QCOMPARE(doc.ParticipantText(club, false), QStringLiteral("SV Wasserfloh & Co"));

    // A free-named style shows its NAME; a yards pool its unit.
    TLenex other;
    // Event 1 has a free style with its own NAME; event 2 is in a yards pool.
    QVERIFY(other.LoadFromBytes("<LENEX><COMPETITIONS><COMPETITION><PM>y</PM><PERIODS><PERIOD><EVENTS>"
                                "<EVENT id=\"1\"><DIS>50</DIS><STR>XX</STR><NAME>Flossen</NAME></EVENT>"
                                "<EVENT id=\"2\"><DIS>100</DIS><STR>BR</STR><SEX>M</SEX><CATS><CAT><MAX>2014</MAX>"
                                "<SEX>M</SEX></CAT></CATS></EVENT>"
                                "</EVENTS></PERIOD></PERIODS></COMPETITION></COMPETITIONS></LENEX>"));
    other.BuildIndex();
    other.SelectCompetition(0);
    QCOMPARE(other.EventText(other.FindEvent(1), nullptr), QStringLiteral("Flossen"));
    QCOMPARE(other.EventText(other.FindEvent(2), nullptr), QStringLiteral("100y Brust"));
    // Without any period date the age year is 0, so only open bounds read sensibly.
    QCOMPARE(other.CatText(item(other.FindEvent(2), lxtCATS, 0)).endsWith(u", Herren"), true);
}

void TstLenex::newDocument()
{
    TLenex doc;
    // NewDocument discards this earlier warning, as the next check shows.
    doc.AddMessage(QStringLiteral("old"), 3, true);
    doc.NewDocument(QStringLiteral("Zirmel"), QStringLiteral("2026.1"));
    QVERIFY(doc.Warnings().isEmpty());
    QCOMPARE(dumpTree(doc.Root()),
             QStringLiteral("LENEX[VERSION=01.03.0007,CONSTRUCTOR[NAME=Velmora ZIRMEL,VERSION=26.00.0001,"
                            "CONTACT[NAME=Velmora,FNAME=Zirmel,STREET= ,ZIP= ,PLACE= ,PHONE= ,EMAIL=%1,INTERNET=%2]]]")
                 .arg(MakerEmail, MakerInternet));
    // The blanks are written, but a value of blanks only reads back empty.
    QVERIFY(doc.SaveToBytes().contains("\r\n   <STREET> </STREET>\r\n"));
    doc.AddMessage(QStringLiteral("Problem !"), 12, false);
    doc.AddMessage(QStringLiteral("Other !"), 0, false);
    QCOMPARE(doc.Errors(), (QStringList{"Line 12: Problem !", "Other !"}));
    // Clear drops both the tree and the messages.
    doc.Clear();
    QVERIFY(!doc.Root());
    QVERIFY(doc.Errors().isEmpty());
}

void TstLenex::collections()
{
    // Create refuses a tag that is not a collection and reports it as an assertion error.
    auto wrong = TLnxCollection::Create(lxtCLUB);
    QVERIFY(!wrong.ok());
    QCOMPARE(wrong.error().message, QStringLiteral("Invalid Lenex collection type!"));
    QCOMPARE(wrong.error().code, zirmel::core::Error::Assertion);

    auto splits = TLnxCollection::Create(lxtSPLITS);
    QVERIFY(splits.ok());
    QCOMPARE((*splits)->ItemTag(), LenexTag(lxtSPLIT));
    // A SPLITS collection takes data items only; AddItem picks the allowed kind.
    QCOMPARE((*splits)->AddObject().error().message, QStringLiteral("Not allowed for this collection!"));
    QVERIFY((*splits)->AddData().ok());
    QVERIFY((*splits)->AddItem()->IsData());

    auto cats = TLnxCollection::Create(lxtCATS);
    QCOMPARE((*cats)->ItemTag(), LenexTag(lxtCAT));
    // CATS is the opposite case and takes object items only.
    QCOMPARE((*cats)->AddData().error().message, QStringLiteral("Not allowed for this collection!"));
    TLnxObject *cat = *(*cats)->AddObject();
    cat->SetAttribute(lxaTYPE, QStringLiteral("A"));
    QCOMPARE((*cats)->FindItemByAttribute(lxaTYPE, QStringLiteral("A")), cat);
    QVERIFY(!(*cats)->FindItemByAttribute(lxaTYPE, QStringLiteral("B")));
    // An added item's parent is the collection that created it.
    QCOMPARE(cat->Parent(), cats->get());
}

void TstLenex::elementAccess()
{
    // A hyphen in a tag name maps to an underscore in the tag constant.
    QCOMPARE(TagIndex(QByteArrayView("MEDICAL-EXPIRY")), LenexTag(lxtMEDICAL_EXPIRY));
    QCOMPARE(TagIndex(QStringLiteral("CALCAGETYPE")), LenexTag(108));
    // Tag and attribute lookups are case-sensitive: "Event" and lowercase "version" are unknown.
    QCOMPARE(TagIndex(QStringLiteral("Event")), LenexTag(lxtUnknown));
    QCOMPARE(AttributeIndex(QStringLiteral("CURRENCY")), lxaCURRENCY);
    QCOMPARE(AttributeIndex(QStringLiteral("version")), lxaUnknown);
    QCOMPARE(LnxKindOf(lxtSPLIT), ElementKind::Data);
    QCOMPARE(LnxKindOf(lxtTEAM), ElementKind::Object);
    QCOMPARE(LnxItemTag(lxtTEAMS), LenexTag(lxtTEAM));

    std::unique_ptr<TLnxObject> event = TLnxObject::New(lxtEVENT);
    // New makes objects only; a data tag gives null.
    QVERIFY(!TLnxObject::New(lxtNAME));
    // Child creates the data child on demand, so after setting the number there is still a single
    // child.
    QCOMPARE(event->Child(lxtNUM)->Value(), QString());
    event->SetChildInt(lxtNUM, 4);
    QCOMPARE(event->ChildCount(), 1);
    QCOMPARE(event->ChildInt(lxtNUM), 4);
    // A collection tag gives no child through Child.
    QVERIFY(!event->Child(lxtCATS));
    QCOMPARE(event->ChildText(lxtNAME), QString());
    event->SetAttribute(lxaTYPE, QStringLiteral("x"));
    event->SetAttribute(lxaID, QStringLiteral("1"));
    // Setting TYPE again replaces its value in place, so there are two attributes with TYPE still
    // first.
    event->SetAttribute(lxaTYPE, QStringLiteral("y"));
    QCOMPARE(event->AttributeCount(), 2);
    QCOMPARE(event->AttributeKindAt(0), lxaTYPE);
    event->RemoveAttribute(lxaTYPE);
    QCOMPARE(event->AttributeKindAt(0), lxaID);
    // Created on demand and appended after NUM, so it sits at index 1.
    TLnxAbstractElement *fee = event->FindByAttribute(lxtFEE, lxaTYPE, QStringLiteral("RELAY"), true);
    QVERIFY(fee->IsData());
    QCOMPARE(fee->IndexInParent(), 1);
    QCOMPARE(event->FindByAttribute(lxtFEE, lxaTYPE, QStringLiteral("RELAY"), false), fee);
    event->DeleteChild(lxtNUM);
    // Deleting NUM shifts the fee down to index 0.
    QCOMPARE(fee->IndexInParent(), 0);
    QVERIFY(!event->HasChild(lxtNUM));
    // TakeChild hands ownership to the caller and detaches the element: no parent and index -1.
    std::unique_ptr<TLnxAbstractElement> taken = event->TakeChild(0);
    QVERIFY(!taken->Parent());
    QCOMPARE(taken->IndexInParent(), -1);
}

void TstLenex::realFiles_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"lenex3_canada-trials-2024_results.lxf", "lenex3_canada-recordlists.lxf",
                             "lenex3_dresden-stollen-2025_entries.lef", "lenex3_marienberg-iesc-2025_entries-results.lef",
                             "lenex3_marienberg-iesc-2023_results.lef", "lenex3_erlangen-2025_results.lxf",
                             "lenex3_swiss-masters-2009_results.lxf", "lenex3_dmsj-2025-hsv-mitte_relays.lxf"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Needs real files located by realDataFile; without them the test is skipped, not failed.
void TstLenex::realFiles()
{
    // Files of Lenex 3, as meet programs write them today: they read into the document without
    // a message but the values it has no place for, and every EID and PID names an EVENT and a
    // PERSON of the index.
    QFETCH(QString, name);
    const QString path = zirmel::test::realDataFile(name);
    if (path.isEmpty())
        QSKIP("real exchange files are not on this machine");
    TLenex doc;
    QVERIFY(doc.LoadFromFile(path));
    QCOMPARE(doc.Dialect(), lxdLenex3);
    QCOMPARE(zirmel::test::problemKeys(doc), QStringList());
    QCOMPARE(doc.Root()->ChildText(lxtVERSION), QStringLiteral("3.0"));
    QVERIFY(doc.Root()->HasChild(lxtCONSTRUCTOR));
    doc.BuildIndex();
    QCOMPARE(doc.Errors(), QStringList());

    int references = 0;
    QStringList unresolved;
    // Counts each ENTRY or RESULT of an owner and each relay position in it, and collects every
    // EID or PID the index cannot resolve.
    const auto checkItems = [&](const TLnxAbstractObject *owner, LenexTag collection) {
        const TLnxCollection *items = owner->FindCollection(collection);
        for (int i = 0; items && i < items->ChildCount(); ++i) {
            const TLnxObject *entry = items->ChildAt(i)->AsObject();
            ++references;
            if (!doc.FindEvent(entry->ChildInt(lxtEID)))
                unresolved << QStringLiteral("EID %1").arg(entry->ChildText(lxtEID));
            const TLnxCollection *positions = entry->FindCollection(lxtPOSITIONS);
            for (int k = 0; positions && k < positions->ChildCount(); ++k) {
                ++references;
                if (!doc.FindPerson(positions->ChildAt(k)->AsObject()->ChildInt(lxtPID)))
                    unresolved << QStringLiteral("PID %1").arg(positions->ChildAt(k)->AsObject()->ChildText(lxtPID));
            }
        }
    };
    // Every competition is selected in turn, so the lookups use that competition's own index.
    for (int c = 0; c < doc.CompetitionCount(); ++c) {
        doc.SelectCompetition(c);
        QVERIFY(doc.HasDates());
        const TLnxCollection *clubs = doc.Competition()->FindCollection(lxtCLUBS);
        for (int i = 0; clubs && i < clubs->ChildCount(); ++i) {
            const TLnxObject *club = clubs->ChildAt(i)->AsObject();
            for (LenexTag owners : {lxtPERSONS, lxtRELAYS}) {
                const TLnxCollection *list = club->FindCollection(owners);
                for (int k = 0; list && k < list->ChildCount(); ++k) {
                    checkItems(list->ChildAt(k)->AsObject(), lxtENTRIES);
                    checkItems(list->ChildAt(k)->AsObject(), lxtRESULTS);
                }
            }
        }
    }
    QCOMPARE(unresolved, QStringList());
    // Only the record-list file has no entries or results to check, and it is the only one with
    // record lists.
    QCOMPARE(references > 0, name != u"lenex3_canada-recordlists.lxf");
    QCOMPARE(doc.HasRecordLists(), name == u"lenex3_canada-recordlists.lxf");
}

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TstLenex)
#include "tst_lenex.moc"
