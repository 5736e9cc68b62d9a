// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The definition files: the default files and their write-out, the readers of member list
// definitions (.lst), time summaries (.ztb) and ranking batches (.rdf).
#include "core/deffiles.h"
#include "core/language.h"
#include "core/textformat.h"
#include "reports/defaultfiles.h"
#include "reports/lstdefinition.h"
#include "reports/rdfbatch.h"
#include "reports/tztbfile.h"
#include "support/testsupport.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::reports;
using core::TLanguage;

namespace {

// A modification time old enough that the default-file writer replaces a copy of its own file (see
// writeOut). An excluded file with this time stays untouched.
const QDateTime longAgo(QDate(2001, 1, 1), QTime(12, 0));

// The file is opened only because setFileTime needs an open device. A failed QVERIFY returns from
// this helper alone, but the failure is still recorded against the running test function.
void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

QString text(const QString &path)
{
    return QString::fromUtf8(test::readFile(path));
}

// Turns a language code such as "us" or "de" into the index that TLanguage and the definition
// loaders take.
int language(const char *code)
{
    return TLanguage::languageIndex(QString::fromLatin1(code));
}

} // namespace

// Each private slot is a Qt Test function. A slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TstDefinitions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writeOut();
    void writeOutKeepsExcludedAndNewFiles();
    void unwritableFolderIsReported();
    void resolvesNames();
    void listingOfTheDefaults_data();
    void listingOfTheDefaults();
    void memberListDefinitions_data();
    void memberListDefinitions();
    void definitionWithoutColumns();
    void windows1252Definition();
    void timeSummaries_data();
    void timeSummaries();
    void timeSummaryWithUnknownStyle();
    void rankingBatchSettings_data();
    void rankingBatchSettings();
    void rankingBatchErrors_data();
    void rankingBatchErrors();
    void rankingBatchStyleNotInTable();
    void defaultRankingBatches();

private:
    // One default style table is shared by the time-summary and ranking tests.
    // rankingBatchStyleNotInTable checks that a batch run leaves its row count unchanged.
    swim::ClubStyles m_styles{swim::defaultStyles()};
};

// Loads the English texts once, before every test function. The GetText check confirms that entry
// C 38 holds the %s message that definitionWithoutColumns expects once the file name is filled in.
void TstDefinitions::initTestCase()
{
    TLanguage &lang = TLanguage::create(language("us"), -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(lang.isLoaded());
    QCOMPARE(core::GetText(u'C', 38), QStringLiteral("The list definition %s holds no columns."));
}

// Three runs over the same folder. The first creates a folder that does not yet exist and writes
// all 19 defaults, the second keeps all of them, and the third rewrites a stale copy under the
// name it already has.
void TstDefinitions::writeOut()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("zirmel-Defs"));
    QList<DefFileOutcome> first = WriteDefaultFiles(folder, QString());
    QCOMPARE(first.size(), 19);
    for (const DefFileOutcome &o : first)
        QVERIFY2(o.action == DefFileOutcome::Written, qPrintable(o.fileName + u' ' + o.reason));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 19);
    // Our own text files: UTF-8 with CR LF, as the carried text.
    const QByteArray liste1 = test::readFile(QDir(folder).filePath(QStringLiteral("liste1.lst")));
    QVERIFY(liste1.contains("cbxTitle=Members list\r\n"));
    QVERIFY(liste1.contains("1=MEMBERSID;R40\r\n"));
    // Two CRs in a row would mean that text already ending in CR LF had its line ends converted a
    // second time.
    QVERIFY(!liste1.contains("\r\r"));
    QVERIFY(test::readFile(QDir(folder).filePath(QStringLiteral("liste8.lst"))).contains("Funktionärsliste"));

    const QList<DefFileOutcome> second = WriteDefaultFiles(folder, QString());
    for (const DefFileOutcome &o : second)
        QCOMPARE(o.actionText(), QStringLiteral("kept"));

    // A copy older than the program's version is replaced, found whatever the case of its name.
    QVERIFY(QFile::rename(QDir(folder).filePath(QStringLiteral("liste2.lst")), QDir(folder).filePath(QStringLiteral("LISTE2.LST"))));
    test::writeFile(QDir(folder).filePath(QStringLiteral("LISTE2.LST")), "[Header]\ncbxTitle=old\n");
    setModified(QDir(folder).filePath(QStringLiteral("LISTE2.LST")), longAgo);
    const QList<DefFileOutcome> third = WriteDefaultFiles(folder, QString());
    // Index 7 is liste2.lst in the writer's fixed order. The outcome reports the program's
    // lower-case name, while the file on disk keeps its upper-case name. The check that follows
    // makes sure no second, lower-case copy was created.
    QCOMPARE(third.at(7).fileName, QStringLiteral("liste2.lst"));
    QCOMPARE(third.at(7).action, DefFileOutcome::Written);
    QVERIFY(text(QDir(folder).filePath(QStringLiteral("LISTE2.LST"))).contains(QStringLiteral("List with addresses")));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("liste2.lst"))));
}

void TstDefinitions::writeOutKeepsExcludedAndNewFiles()
{
    QTemporaryDir dir;
    const QString edited = dir.filePath(QStringLiteral("liste1.lst"));
    test::writeFile(edited, "[Header]\ncbxTitle=Our list\n[Columns]\n1=LASTNAME;L500\n");
    setModified(edited, longAgo);
    // The exclusion list is split on ';' with spaces trimmed and matched without regard to case,
    // so " demo.lst" and "LISTE1.LST " both match. The outcomes come in the writer's order:
    // demo.lst first, then liste1.lst.
    const QList<DefFileOutcome> outcomes = WriteDefaultFiles(dir.path(), QStringLiteral(" demo.lst; LISTE1.LST ;"));
    QStringList excluded;
    for (const DefFileOutcome &o : outcomes)
        if (o.action == DefFileOutcome::Excluded)
            excluded << o.fileName;
    QCOMPARE(excluded, QStringList({QStringLiteral("demo.lst"), QStringLiteral("liste1.lst")}));
    QVERIFY(text(edited).contains(QStringLiteral("Our list")));
    // An excluded default that is not already on disk is not written.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("demo.lst"))));
    QCOMPARE(QFileInfo(edited).lastModified(), longAgo);

    // A user's file changed after the expire date stays as it is.
    const QString recent = dir.filePath(QStringLiteral("liste4.ztb"));
    test::writeFile(recent, "[Header]\ncbxTitle=mine\n");
    setModified(recent, QDateTime(QDate(2003, 1, 27), QTime(0, 0)));
    QCOMPARE(WriteDefaultFiles(dir.path(), QString()).at(4).action, DefFileOutcome::Kept);
    QVERIFY(text(recent).contains(QStringLiteral("mine")));
}

void TstDefinitions::unwritableFolderIsReported()
{
    QTemporaryDir dir;
    // A file where the folder should be: no write can succeed, whoever runs the test.
    test::writeFile(dir.filePath(QStringLiteral("blocked")), "x");
    // Every one of the 19 outcomes must report Failed with a reason and a path that ends in its
    // file name. None may be dropped or skipped.
    const QList<DefFileOutcome> outcomes = WriteDefaultFiles(dir.filePath(QStringLiteral("blocked/defs")), QString());
    QCOMPARE(outcomes.size(), 19);
    for (const DefFileOutcome &o : outcomes) {
        QCOMPARE(o.action, DefFileOutcome::Failed);
        QVERIFY(!o.reason.isEmpty());
        QVERIFY(o.path.endsWith(o.fileName));
    }
}

// Resolution order: a file in the folder, matched without regard to case, then the built-in
// resource under ":/defs/". A full path with an empty folder is returned as it is, and a name
// found in neither place gives an empty result.
void TstDefinitions::resolvesNames()
{
    QTemporaryDir dir;
    test::writeFile(dir.filePath(QStringLiteral("Mine.LST")), "[Columns]\n1=X;L100\n");
    QCOMPARE(*ResolveDefinitionFile(QStringLiteral("mine.lst"), dir.path()), dir.filePath(QStringLiteral("Mine.LST")));
    QCOMPARE(*ResolveDefinitionFile(QStringLiteral("liste9.lst"), dir.path()), QStringLiteral(":/defs/liste9.lst"));
    QCOMPARE(*ResolveDefinitionFile(dir.filePath(QStringLiteral("Mine.LST")), QString()), dir.filePath(QStringLiteral("Mine.LST")));
    QVERIFY(!ResolveDefinitionFile(QStringLiteral("none.lst"), dir.path()));
    // A name with a folder is taken as given only: no default behind a path.
    QVERIFY(!ResolveDefinitionFile(QStringLiteral("../liste1.lst"), dir.path()));
}

// Captions are numbered &A, &B and so on in listing order. The ten English list captions match
// demo.lst plus liste1 to liste9.
void TstDefinitions::listingOfTheDefaults_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("lists, English") << "*.lst" << "us"
                                    << QStringList{"&A.  DEMO,  title for menu", "&B.  Members list", "&C.  List with addresses",
                                                   "&D.  Member list + registrations", "&E.  List for material orders",
                                                   "&F.  List for times", "&G.  List with joining/leaving dates",
                                                   "&H.  Members list + 1st group", "&I.  Roles list + 1st role",
                                                   "&J.  List with last/next medical checkup"};
    QTest::newRow("time summaries, German")
        << "*.ztb" << "de"
        << QStringList{"&A.  DEMO, Titel im Menü", "&B.  Alle Disziplinen, Querformat", "&C.  100m- und 200m-Strecken, Hochformat",
                       "&D.  50m- und 100m-Strecken, Hochformat", "&E.  Alle Freistilstrecken, Hochformat"};
    QTest::newRow("rankings, French") << "*.rdf" << "fr"
                                      << QStringList{"&A.  DEMO, titre dans le menu", "&B.  Classement hommes / femmes, 25m / 50m",
                                                     "&C.  Classement hommes / femmes, 25m / 50m (catégories d'âge)"};
}

void TstDefinitions::listingOfTheDefaults()
{
    QFETCH(QString, mask);
    QFETCH(QString, code);
    QTemporaryDir dir;
    (void)WriteDefaultFiles(dir.path(), QString());
    // zzz.lst has no cbxTitle and appears in none of the expected caption lists, so a definition
    // without a title is left out of the menu.
    test::writeFile(dir.filePath(QStringLiteral("zzz.lst")), "[Header]\nBodyFontSize=80\n");
    QTEST(core::ListDefinitionFiles(dir.path(), mask, code).menuCaptions, "captions");
}

void TstDefinitions::memberListDefinitions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("bodyHeight");
    QTest::addColumn<QList<int>>("vlines");
    QTest::addColumn<QString>("legend");     // the titles of the first line in German, "|"-joined
    // Each LineColumns entry holds one print line as alignment plus width per column, each
    // followed by ';'. The legend of liste1 is eight empty titles, one for each of its eight
    // columns.
    QTest::newRow("liste1") << "liste1.lst" << QStringList{"R40;L20;L260;R80;L30;L230;L200;L140;"} << 10 << QList<int>()
                            << "|||||||";
    QTest::newRow("liste3") << "liste3.lst" << QStringList{"R75;L25;L400;R150;R200;R150;"} << 10 << QList<int>()
                            << "Nr.||Name|Geboren|Startpass|Gültig bis";
    QTest::newRow("liste5") << "liste5.lst" << QStringList{"L5;L245;"} << 20
                            << QList<int>{0, 250, 375, 500, 625, 750, 875, 1000} << "|";
    // One @NEWLINE: two lines of 10 units make the record 20 high.
    QTest::newRow("liste8") << "liste8.lst" << QStringList{"L340;L300;L180;L180;", "L340;L300;L340;"} << 20 << QList<int>()
                            << "||Telefon privat|Telefon Geschäft";
}

void TstDefinitions::memberListDefinitions()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, vlines);
    QFETCH(QString, legend);
    // Loaded from the built-in resources with German as the language, so column titles resolve to
    // their German text.
    const core::Result<LstDefinition> d = LstDefinition::Load(QStringLiteral(":/defs/") + file, language("de"));
    QVERIFY(d);
    QTEST(d->LineColumns, "lines");
    QTEST(d->BodyHeight, "bodyHeight");
    QCOMPARE(d->BodyVLines, vlines);
    QStringList titles;
    for (const LstColumn &c : d->Lines.first())
        titles << (c.title.isEmpty() ? QString() : d->TitleText(c));
    QCOMPARE(titles.join(u'|'), legend);
}

void TstDefinitions::definitionWithoutColumns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.lst"));
    // The [Columns] section holds only a comment line. Loading must fail rather than give a list
    // with no columns.
    test::writeFile(path, "[Header]\ncbxTitle=Nothing\n[Columns]\n; all gone\n");
    const core::Result<LstDefinition> d = LstDefinition::Load(path, language("us"));
    QVERIFY(!d);
    // The message names only the file, while error().file carries the full path.
    QCOMPARE(d.error().message, QStringLiteral("The list definition empty.lst holds no columns."));
    QCOMPARE(d.error().file, path);
}

void TstDefinitions::windows1252Definition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.lst"));
    // The umlaut and accent bytes are single Windows-1252 bytes and not valid UTF-8. The expected
    // strings below show that the loader still reads them into the right characters.
    test::writeFile(path, "[Header]\r\ncbxTitle=M\xE4nnerliste\r\n[Text]\r\n<ort>=Ort;fr=Localit\xE9\r\n"
                          "[Columns]\r\n1=@ZIPPLACE;L500;<ort>\r\n2=Gr\xFC\xDF" "e;L500\r\n");
    const core::Result<LstDefinition> d = LstDefinition::Load(path, language("fr"));
    QVERIFY(d);
    QCOMPARE(d->Title(QStringLiteral("de")), QStringLiteral("Männerliste"));
    // The <ort> text has a fr variant, so loading with French picks "Localité" over the default
    // "Ort".
    QCOMPARE(d->TitleText(d->Lines.at(0).at(0)), QStringLiteral("Localité"));
    QCOMPARE(d->Lines.at(0).at(1).variable, QStringLiteral("Grüße"));
}

void TstDefinitions::timeSummaries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("landscape");
    QTest::addColumn<int>("timeFont");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("timeWidth");
    QTest::addColumn<int>("nameWidth");
    QTest::addColumn<QString>("styles");
    // 17 columns: index (17 - 3) / 2 = 7 clamped to 6; (1000 - 200) / 17 = 47, 1000 - 17 x 47 = 201.
    QTest::newRow("17 columns") << "liste1.ztb" << 17 << 1 << 45 << 200 << 47 << 201
                                << "1,2,3,5,6,8,15,16,17,9,10,11,12,13,14,20,18,19";
    // 6 columns: index 1; (1000 - 380) / 6 = 103, 1000 - 6 x 103 = 382.
    QTest::newRow("6 columns") << "liste4.ztb" << 6 << 0 << 90 << 380 << 103 << 382 << "1,2,3,5,6,8";
    // 9 columns: (1000 - 260) / 9 = 82, and 1000 - 9 x 82 = 262.
    QTest::newRow("9 columns") << "liste2.ztb" << 9 << 0 << 60 << 260 << 82 << 262 << "2,3,16,17,10,11,13,14,18";
}

void TstDefinitions::timeSummaries()
{
    QFETCH(QString, file);
    QFETCH(int, landscape);
    const core::Result<TZtbFile> z = TZtbFile::Load(QStringLiteral(":/defs/") + file, m_styles);
    QVERIFY(z);
    QTEST(z->TimeColCount(), "columns");
    QCOMPARE(z->Landscape, landscape);
    // A landscape summary prints at 70 % base font, a portrait one at 100 %.
    QCOMPARE(z->BaseFontPercent(), landscape ? 70 : 100);
    QTEST(z->TimeFontPercent(), "timeFont");
    QTEST(z->StartWidth(), "start");
    QTEST(z->TimeColumnWidth(), "timeWidth");
    QTEST(z->NameColumnWidth(), "nameWidth");
    QTEST(z->StyleList(), "styles");
    QVERIFY(z->Warnings.isEmpty());
    // Only liste1.ztb has a combined column. Its column at index 4 gets the heading "800/1500m".
    QCOMPARE(z->HasCombined, file == u"liste1.ztb");
    if (z->HasCombined)
        QCOMPARE(z->Heading(4, m_styles), QStringLiteral("800/1500m"));
}

void TstDefinitions::timeSummaryWithUnknownStyle()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ztb"));
    test::writeFile(path, "[Header]\nTimeColCount=3\n[Columns]\n1=100   FR\n2=100 XY\n3=4x100 FR\n");
    const core::Result<TZtbFile> z = TZtbFile::Load(path, m_styles);
    QVERIFY(z);
    QCOMPARE(z->Columns.at(0).styleId, 2);
    QCOMPARE(z->Columns.at(1).styleId, TZtbFile::UnknownStyle);
    QCOMPARE(z->Warnings.size(), 2);
    QCOMPARE(z->Warnings.at(0).line, 5);
    QCOMPARE(z->Warnings.at(1).line, 6);
    // Such a column gives no times: it is not in the style list.
    QCOMPARE(z->StyleList(), QStringLiteral("2"));
}

void TstDefinitions::rankingBatchSettings_data()
{
    QTest::addColumn<QString>("commands");
    // Defaults: both sexes (-1), ages 0 to 99, any pool (-1), 10 lines, list type 3, mm.yy, one
    // result per swimmer, age not at meet date. POOL 50M gives 1, and 25y gives 2.
    QTest::addColumn<QString>("settings");  // sex;minAge;maxAge;pool;count;listType;format;one;ageAtMeet
    QTest::newRow("defaults") << "" << "-1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("single age") << "AGE: 12" << "-1;12;12;-1;10;3;mm.yy;1;0";
    QTest::newRow("no ages") << "AGE: -" << "-1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("range") << "AGE: 11 - 12\nSEX: m\nPOOL: 50M" << "0;11;12;1;10;3;mm.yy;1;0";
    // The first letter counts: "Damen" and "women" hold the "m" of men elsewhere.
    QTest::newRow("sex Damen") << "SEX: Damen" << "1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("sex women") << "SEX: women" << "1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("sex Herren") << "SEX: Herren" << "0;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("sex both") << "SEX: x" << "-1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("women") << "SEX: w" << "1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("lower case keyword") << "count: 25\nlisttype: 3 dd.mm.yyyy" << "-1;0;99;-1;25;3;dd.mm.yyyy;1;0";
    // A count of 0 is raised to 1. A non-numeric count leaves the default of 10 in place.
    QTest::newRow("count 0 is one line") << "COUNT: 0" << "-1;0;99;-1;1;3;mm.yy;1;0";
    QTest::newRow("invalid count") << "COUNT: many" << "-1;0;99;-1;10;3;mm.yy;1;0";
    // CLEAR resets every setting except the styles, so each value set before it is back to its
    // default.
    QTest::newRow("clear keeps nothing but styles")
        << "AGE: 5\nONERESULTPERSWIMMER: no\nAGECALCTYPE: meetdate\nLISTTYPE: 1\nCLEAR:" << "-1;0;99;-1;10;3;mm.yy;1;0";
    QTest::newRow("before clear") << "ONERESULTPERSWIMMER: no\nAGECALCTYPE: MeetDate\nPOOL: 25y\nLISTTYPE: 2"
                                  << "-1;0;99;2;10;2;mm.yy;0;1";
}

void TstDefinitions::rankingBatchSettings()
{
    QFETCH(QString, commands);
    QFETCH(QString, settings);
    const RdfBatch b = RdfBatch::Parse(QStringLiteral("[Header]\ncbxTitle=x\n[Rankings]\nSTYLES: 100 FR, 50 BA\n") + commands
                                           + QStringLiteral("\nEXECUTE: \"a.htm\" \"A\""),
                                       language("us"));
    RdfSettings seen;
    QVERIFY(b.Run(m_styles, [&](const RdfExecute &e) {
        seen = e.settings;
        return core::Status();
    }));
    QCOMPARE(seen.styles, QList<int>({2, 9}));
    QCOMPARE(seen.styleRecords.size(), 2);
    QCOMPARE(seen.styleRecords.at(1).id, 9);
    QCOMPARE(QStringList({QString::number(seen.sex), QString::number(seen.minAge), QString::number(seen.maxAge),
                          QString::number(seen.pool), QString::number(seen.count), QString::number(seen.listType),
                          seen.dateFormat, QString::number(seen.oneResultPerSwimmer), QString::number(seen.ageAtMeetDate)})
                 .join(u';'),
             settings);
}

void TstDefinitions::rankingBatchStyleNotInTable()
{
    // 1500 m breaststroke can be formed but is no default style: it lists nothing, and the
    // style table stays as it is.
    const qsizetype before = m_styles.rows().size();
    const RdfBatch b = RdfBatch::Parse(QStringLiteral("[Rankings]\nSTYLES: 100 FR, 1500 BR\nEXECUTE: \"a.htm\" \"A\"\n"), language("us"));
    RdfSettings seen;
    QVERIFY(b.Run(m_styles, [&](const RdfExecute &e) {
        seen = e.settings;
        return core::Status();
    }));
    // The style outside the table gets id 0, but its record still carries the parsed distance.
    QCOMPARE(seen.styles, QList<int>({2, 0}));
    QCOMPARE(seen.styleRecords.at(1).distance, swim::DistanceCode(1500));
    QCOMPARE(m_styles.rows().size(), before);
}

void TstDefinitions::rankingBatchErrors_data()
{
    QTest::addColumn<QString>("rankings");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("keyword without colon") << "CLEAR:\n\n; comment\nPOOL 25m\nEXECUTE: \"a.htm\" \"A\"" << 7
                                           << "unknown command!";
    QTest::newRow("unknown keyword") << "STYLES: 50 FR\nRUN: now" << 5 << "unknown command!";
    QTest::newRow("unknown style") << "STYLES: 50 FR; 75 FR" << 4 << "unknown swim style !";
    QTest::newRow("relay is no style here") << "STYLES: 4x100 FR" << 4 << "unknown swim style !";
    QTest::newRow("page outside the folder") << "EXECUTE: \"../up.htm\" \"x\"" << 4
                                             << "EXECUTE needs a file name without folder in double quotes";
    QTest::newRow("no file name") << "EXECUTE: men.htm" << 4 << "EXECUTE needs a file name without folder in double quotes";
    QTest::newRow("drive") << "EXECUTE: \"C:men.htm\" \"x\"" << 4 << "EXECUTE needs a file name without folder in double quotes";
    QTest::newRow("absolute") << "EXECUTE: \"/tmp/men.htm\" \"x\"" << 4 << "EXECUTE needs a file name without folder in double quotes";
    QTest::newRow("back slash") << "EXECUTE: \"..\\\\men.htm\" \"x\"" << 4 << "EXECUTE needs a file name without folder in double quotes";
}

void TstDefinitions::rankingBatchErrors()
{
    QFETCH(QString, rankings);
    QFETCH(int, line);
    QFETCH(QString, message);
    const RdfBatch b = RdfBatch::Parse(QStringLiteral("[Header]\ncbxTitle=x\n[Rankings]\n") + rankings, language("us"));
    int executed = 0;
    // The error must stop the batch before any EXECUTE runs, even one that comes after the bad
    // line. Hence executed stays 0.
    const core::Status st = b.Run(m_styles, [&](const RdfExecute &) {
        ++executed;
        return core::Status();
    });
    QVERIFY(!st);
    QCOMPARE(st.error().line, line);
    // The message is text G 154 filled with the line number and the detail text, so it matches the
    // wording of the loaded language.
    QCOMPARE(st.error().message, core::Format(core::GetText(u'G', 154), line, message));
    QCOMPARE(executed, 0);
}

void TstDefinitions::defaultRankingBatches()
{
    const core::Result<RdfBatch> one = RdfBatch::Load(QStringLiteral(":/defs/liste1.rdf"), language("de"));
    QVERIFY(one);
    QStringList pages;
    // Returning an error from the lambda makes Run fail, so the QVERIFY also confirms that each of
    // the four pages got all 18 styles.
    QVERIFY(one->Run(m_styles, [&](const RdfExecute &e) {
        pages << e.fileName + u'=' + e.title;
        if (e.settings.styles.size() != 18)
            return core::Status(core::Error(QStringLiteral("styles")));
        return core::Status();
    }));
    QCOMPARE(pages, QStringList({"men25m.htm=Männer, 25m", "men50m.htm=Männer, 50m", "women25m.htm=Frauen, 25m",
                                 "women50m.htm=Frauen, 50m"}));
    QCOMPARE(one->Title(QStringLiteral("us")), QStringLiteral("Ranking men / women, 25m / 50m"));

    const core::Result<RdfBatch> two = RdfBatch::Load(QStringLiteral(":/defs/liste2.rdf"), language("us"));
    QVERIFY(two);
    pages.clear();
    QVERIFY(two->Run(m_styles, [&](const RdfExecute &e) {
        pages << e.fileName + QStringLiteral(" %1-%2 %3").arg(e.settings.minAge).arg(e.settings.maxAge).arg(e.settings.sex);
        return core::Status();
    }));
    QCOMPARE(pages.size(), 12);
    // liste2.rdf yields 12 pages. They run from men aged 11 to 12 (sex 0) up to women aged 15 to
    // 17 (sex 1).
    QCOMPARE(pages.first(), QStringLiteral("men12-25m.htm 11-12 0"));
    QCOMPARE(pages.last(), QStringLiteral("women17-50m.htm 15-17 1"));

    const core::Result<RdfBatch> demo = RdfBatch::Load(QStringLiteral(":/defs/demo.rdf"), language("us"));
    QVERIFY(demo);
    int executes = 0;
    QVERIFY(demo->Run(m_styles, [&](const RdfExecute &) {
        ++executes;
        return core::Status();
    }));
    QCOMPARE(executes, 1);
}

QTEST_GUILESS_MAIN(TstDefinitions)
#include "tst_definitions.moc"
