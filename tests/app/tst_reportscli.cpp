// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The printing commands of zirmel-cli as a club uses them: the definition files, member lists
// of a definition file, address labels and the page settings of a list, checked in the PDF
// (pdfinfo, pdftotext) and in the HTML (Python's html.parser).
#include "reports/memberclub.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using test::runCli;

namespace {

// Starts the program and returns its stdout decoded as UTF-8, leaving stderr unread. If the
// program cannot start or runs past 60 seconds, waitForFinished returns false and the result is
// empty, so text checks fail instead of hanging.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfAllText(const QString &file)
{
    // -layout keeps the fields of a printed row side by side on one line, which the row pattern in
    // memberListInPdfAndHtml needs; "-" sends the text to stdout.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// The text of an HTML page as a browser reads it (Python's html.parser), one data piece a line.
QString htmlData(const QString &file)
{
    // convert_charrefs=True decodes entities, so a name holding <, > and & comes back as typed.
    // Only non-blank pieces are printed, with no-break spaces turned into plain spaces so they
    // compare like the names in fixtureNames.
    static const QString script = QStringLiteral(
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "    def handle_data(self, d):\n"
        "        if d.strip(): print(d.replace('\\xa0', ' '))\n"
        "P(convert_charrefs=True).feed(open(sys.argv[1], encoding='utf-8').read())\n");
    return run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
}

// Parses CLI output that may be an array or an object. Invalid JSON gives a null document, which
// arrives here as an empty object, so later lookups fail as ordinary comparisons.
QJsonValue json(const QString &out)
{
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Members expected in the club database besides the 60 added in initTestCase; one name holds <, >
// and & to exercise escaping in PDF and HTML. Each must appear exactly once in a listing.
const QStringList fixtureNames = {QStringLiteral("Meier Anna"), QStringLiteral("Meier Beat"), QStringLiteral("Meier Carla"),
                                  QStringLiteral("Müller Dora"), QStringLiteral("Naber <Emil> & Co"),
                                  QStringLiteral("Zahn Fritz")};

} // namespace

class TstReportsCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defFilesWriteAndKeep();
    void defFilesList();
    void defFilesCheck_data();
    void defFilesCheck();
    void memberListInPdfAndHtml();
    void pageSettingsTakeEffect();
    void pagePerGroupAsFolder();
    void printingRefusesBadInput_data();
    void printingRefusesBadInput();
    void printLanguageDates();
    void missingFontFallsBack();
    void labelPlacesInJsonAndPdf();
    void labelGeometryAndTestPage();
    void pageSettingsLimitsAndLocks_data();
    void pageSettingsLimitsAndLocks();

private:
    // Every run gets the work folder as its second argument; tests then give files by bare name,
    // as defFilesCheck does after writing work(file).
    test::CliRun cli(const QStringList &args) { return runCli(args, m_work.path()); }
    // Stores one value with settings set; it lands in the settings of the current case only, since
    // init gives each case a new config folder.
    test::CliRun settings(const QString &section, const QString &key, const QString &value)
    {
        return cli({QStringLiteral("settings"), QStringLiteral("set"), section, key, value});
    }
    // Created once in initTestCase and shared by all cases; no case adds members, so the counts
    // below stay fixed.
    QString db() const { return m_club.filePath(QStringLiteral("club.db")); }
    QString work(const QString &name) const { return m_work.filePath(name); }

    // When pdftotext is missing, the cases still check the CLI's exit code and output and skip
    // only the PDF text checks.
    bool m_pdfTools = false;
    QTemporaryDir m_club;
    // Replaced in init; the old folder goes away with the QTemporaryDir it held.
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_workDir;
    QTemporaryDir m_work;
};

void TstReportsCli::initTestCase()
{
    m_pdfTools = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    // Besides the fixture members, 60 more are added: 66 in all, the number of labels in
    // labelPlacesInJsonAndPdf.
    auto dm = test::openMemberClub(m_club, true);
    QVERIFY(dm);
    QVERIFY(test::addMembers(*dm, 60));
}

void TstReportsCli::init()
{
    // Each case its own settings file and working folder.
    m_config = std::make_unique<QTemporaryDir>();
    // Set before any run of the case, so settings stored by one case are not seen by the next.
    qputenv("XDG_CONFIG_HOME", m_config->path().toLocal8Bit());
    // Empties the work folder but keeps it, since m_work is created only once.
    for (const QString &name : QDir(m_work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir sub(m_work.filePath(name));
        if (QFileInfo(sub.path()).isDir())
            sub.removeRecursively();
        else
            QFile::remove(sub.path());
    }
}

void TstReportsCli::defFilesWriteAndKeep()
{
    const QString defs = work(QStringLiteral("defs"));
    // The target folder does not exist yet; all 19 built-in definition files are written and each
    // is reported as "written".
    test::CliRun r = cli({QStringLiteral("deffiles"), QStringLiteral("write"), QStringLiteral("--dir"), defs, QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonArray first = json(r.out).toArray();
    QCOMPARE(first.size(), 19);
    for (const QJsonValue &v : first)
        QCOMPARE(v[QStringLiteral("action")].toString(), QStringLiteral("written"));
    QCOMPARE(QDir(defs).entryList(QDir::Files).size(), 19);

    // A user's older liste1.lst named in the exclusion list (in any case) stays.
    const QString liste1 = QDir(defs).filePath(QStringLiteral("liste1.lst"));
    test::writeFile(liste1, "[Header]\ncbxTitle=Unsere Liste\n[Columns]\n1=LASTNAME;L500\n");
    {
        QFile f(liste1);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The modification time is set far back, so the file is older than the one write would put
        // there; the exclusion must keep it all the same.
        QVERIFY(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    // The excluded name is in upper case and the file in lower case, so matching ignores case.
    QCOMPARE(settings(QStringLiteral("Config"), QStringLiteral("DefFileAutoCreateExclude"), QStringLiteral("LISTE1.LST")).exitCode, 0);
    // Without --dir, write uses the folder stored under EDefinitionDirectory.
    QCOMPARE(settings(QStringLiteral("Config"), QStringLiteral("EDefinitionDirectory"), defs).exitCode, 0);
    r = cli({QStringLiteral("deffiles"), QStringLiteral("write")});
    QCOMPARE(r.exitCode, 0);
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("FILE,ACTION"));
    QVERIFY(lines.contains(QStringLiteral("liste1.lst,excluded")));
    // The 18 files that are neither excluded nor changed since the first write are kept, not
    // written again.
    QCOMPARE(lines.filter(QStringLiteral(",kept")).size(), 18);
    QVERIFY(QString::fromUtf8(test::readFile(liste1)).contains(QStringLiteral("Unsere Liste")));

    // A folder that cannot be made: each file named with its reason, exit 1.
    test::writeFile(work(QStringLiteral("file")), "x");
    // The path runs through a plain file, so the folder cannot be made; every file fails, each
    // named on stderr and listed as failed on stdout.
    r = cli({QStringLiteral("deffiles"), QStringLiteral("write"), QStringLiteral("--dir"), work(QStringLiteral("file/defs"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("file/defs/demo.ztb")));
    QVERIFY(r.out.contains(QStringLiteral("liste2.lst,failed")));
}

void TstReportsCli::defFilesList()
{
    const QString defs = work(QStringLiteral("defs"));
    QCOMPARE(cli({QStringLiteral("deffiles"), QStringLiteral("write"), QStringLiteral("--dir"), defs}).exitCode, 0);
    // A .lst without a title, sorting before all others.
    test::writeFile(QDir(defs).filePath(QStringLiteral("aaa.lst")), "[Header]\nBodyFontSize=90\n");
    QCOMPARE(settings(QStringLiteral("Config"), QStringLiteral("EDefinitionDirectory"), defs).exitCode, 0);
    test::CliRun r = cli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("deffiles"), QStringLiteral("list"),
                          QStringLiteral("--kind"), QStringLiteral("lst")});
    QCOMPARE(r.exitCode, 0);
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Header plus the 10 list definitions that have a title; aaa.lst is not listed.
    QCOMPARE(lines.size(), 1 + 10);
    // The file without a title is left out, yet takes the letter A.
    QCOMPARE(lines.at(0), QStringLiteral("FILE,TITLE,CAPTION"));
    // A title holding commas is quoted in CSV. Because aaa.lst took A, the captions go on with B
    // and C.
    QCOMPARE(lines.at(1), QStringLiteral("demo.lst,\"DEMO,  title for menu\",\"&B.  DEMO,  title for menu\""));
    QCOMPARE(lines.at(2), QStringLiteral("liste1.lst,Members list,&C.  Members list"));

    // Without --kind, every kind is listed: 10 + 5 + 3 = 18 entries, and --lang de gives the
    // German titles.
    r = cli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("deffiles"), QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonArray all = json(r.out).toArray();
    QCOMPARE(all.size(), 10 + 5 + 3);
    QCOMPARE(all.at(1)[QStringLiteral("title")].toString(), QStringLiteral("Mitgliederliste"));
    // The entries of the second kind take positions 10 to 14; position 11 carrying B shows that
    // the letters start over with each kind.
    QCOMPARE(all.at(11)[QStringLiteral("caption")].toString(), QStringLiteral("&B.  Alle Disziplinen, Querformat"));
    // The third kind starts at position 15, so position 16 is its second entry.
    QCOMPARE(all.at(16)[QStringLiteral("file")].toString(), QStringLiteral("liste1.rdf"));
}

void TstReportsCli::defFilesCheck_data()
{
    QTest::addColumn<QString>("file");
    // When content is empty no file is written, so check falls back on the built-in definition of
    // that name. An empty err is contained in any stderr.
    QTest::addColumn<QByteArray>("content");    // empty: the built-in default
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");       // lines of stdout that must be there
    QTest::addColumn<QString>("err");
    QTest::newRow("member list") << "liste1.lst" << QByteArray() << 0
                                 << QStringList{"LINE,COLUMNS,BODYHEIGHT", "1,R40;L20;L260;R80;L30;L230;L200;L140;,10"} << "";
    QTest::newRow("two record lines") << "liste8.lst" << QByteArray() << 0
                                      << QStringList{"1,L340;L300;L180;L180;,20", "2,L340;L300;L340;,20"} << "";
    QTest::newRow("17 time columns")
        << "liste1.ztb" << QByteArray() << 0
        << QStringList{"COLUMN,STYLEID,HEADING,TIMEFONT,START,TIMEWIDTH,NAMEWIDTH", "5,-1,800/1500m,45,200,47,201"} << "";
    QTest::newRow("6 time columns") << "liste4.ztb" << QByteArray() << 0 << QStringList{"6,8,1500m Fr,90,380,103,382"} << "";
    QTest::newRow("column without style") << "odd.ztb" << QByteArray("[Header]\nTimeColCount=2\n[Columns]\n1=50 FR\n2=50 XX\n")
                                          << 0 << QStringList{"2,0,50 XX,100,430,285,430"} << "odd.ztb:5: column 2";
    QTest::newRow("ranking commands") << "liste1.rdf" << QByteArray() << 0 << QStringList{"LINE,COMMAND,ARGUMENT"}
                                      << "";
    QTest::newRow("keyword without colon")
        << "bad.rdf" << QByteArray("[Header]\ncbxTitle=x\n[Rankings]\nCLEAR:\nPOOL 25m\nEXECUTE: \"a.htm\" \"a\"\n") << 1
        << QStringList() << "bad.rdf:5: Error in line 5:\nunknown command!";
    QTest::newRow("list without columns") << "empty.lst" << QByteArray("[Header]\ncbxTitle=x\n") << 1 << QStringList()
                                          << "The list definition empty.lst holds no columns.";
}

void TstReportsCli::defFilesCheck()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    if (!content.isEmpty())
        test::writeFile(work(file), content);
    const test::CliRun r = cli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("deffiles"),
                                QStringLiteral("check"), file});
    // QTEST compares against the data column named exitCode without a QFETCH.
    QTEST(r.exitCode, "exitCode");
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : out)
        QVERIFY2(lines.contains(line), qPrintable(r.out));
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

void TstReportsCli::memberListInPdfAndHtml()
{
    const QString pdf = work(QStringLiteral("list.pdf"));
    // --now fixes the moment printed in the heading, and --head adds a heading line; stdout
    // answers with the path written.
    test::CliRun r = cli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("--db"), db(), QStringLiteral("members"),
                          QStringLiteral("print"), QStringLiteral("liste1.lst"), QStringLiteral("--head"), QStringLiteral("Saison 2026"),
                          QStringLiteral("--out"), pdf, QStringLiteral("--now"), QStringLiteral("2026-12-13T10:05")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.trimmed(), pdf);
    // The skip comes after the CLI checks, so the exit code and stdout are tested even without
    // poppler.
    if (!m_pdfTools)
        QSKIP("poppler-utils are not installed");
    const QString text = pdfAllText(pdf);
    QVERIFY(text.contains(QStringLiteral("Members list")));
    QVERIFY(text.contains(QStringLiteral("13. December 2026")));
    QVERIFY(text.contains(QStringLiteral("Saison 2026")));
    // Each name exactly once: no member is missing or printed twice across page breaks.
    for (const QString &name : fixtureNames)
        QCOMPARE(text.count(name), 1);
    for (int i = 1; i <= 60; ++i)
        QCOMPARE(text.count(QStringLiteral("Test %1 X").arg(i, 3, 10, QChar(u'0'))), 1);
    // With -layout one member's fields stand in column order on one line, separated only by
    // whitespace.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Meier Anna\\s+4\\.3\\.80\\s+Gasse 1\\s+3000 Bern\\s+031 001"))));

    const QString html = work(QStringLiteral("list.html"));
    r = cli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("print"),
             QStringLiteral("liste1.lst"), QStringLiteral("--out"), html, QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(json(r.out)[QStringLiteral("files")].toArray().first().toString(), html);
    const QStringList data = htmlData(html).split(u'\n', Qt::SkipEmptyParts);
    // Read back as text, the data is what the database holds, each member once.
    for (const QString &name : fixtureNames)
        QCOMPARE(data.count(name), 1);
    // The pattern must match a whole data piece, and there must be exactly 60 of them.
    QCOMPARE(data.filter(QRegularExpression(QStringLiteral("^Test \\d{3} X$"))).size(), 60);
    QVERIFY(data.contains(QStringLiteral("3000 Bern")));
}

void TstReportsCli::pageSettingsTakeEffect()
{
    // The options are stored for TFMemberList, which also governs liste3.lst as printed below.
    // @PAGE@ in the footer is replaced by the page number, and the answer reports the format with
    // two page columns.
    test::CliRun r = cli({QStringLiteral("report"), QStringLiteral("options"), QStringLiteral("TFMemberList"),
                          QStringLiteral("--foot-center"), QStringLiteral("Seite @PAGE@"), QStringLiteral("--columns"),
                          QStringLiteral("2"), QStringLiteral("--gap"), QStringLiteral("10"), QStringLiteral("--landscape"),
                          QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject stored = json(r.out).toObject();
    QCOMPARE(stored[QStringLiteral("columns")].toInt(), 2);
    QCOMPARE(stored[QStringLiteral("footcenter")].toArray().first().toString(), QStringLiteral("Seite @PAGE@"));
    QCOMPARE(stored[QStringLiteral("format")].toString(), QStringLiteral("A4 - Landscape,  (128 x 183 mm;  2x)"));

    const QString pdf = work(QStringLiteral("list.pdf"));
    r = cli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("print"),
             QStringLiteral("liste3.lst"), QStringLiteral("--out"), pdf});
    QCOMPARE(r.exitCode, 0);
    if (!m_pdfTools)
        QSKIP("poppler-utils are not installed");
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // 842 x 595 points is A4 lying on its side, so --landscape took effect.
    QVERIFY2(info.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(info));
    const int pages = test::pdfPages(pdf);
    QVERIFY(pages >= 1);
    // Each page's footer carries its own number, from 1 to the last page.
    for (int page = 1; page <= pages; ++page)
        QVERIFY(test::pdfText(pdf, page).contains(QStringLiteral("Seite %1").arg(page)));
    // Two page columns: the legend stands twice across the sheet, once over each column.
    const QString first = test::pdfText(pdf, 1);
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Valid until.*No\\.\\s+Name"))));
}

void TstReportsCli::pagePerGroupAsFolder()
{
    // With --page-per-group and --multi the output is a folder: one page per group, group_.htm for
    // members without a group, and index.html.
    const QString folder = work(QStringLiteral("web"));
    test::CliRun r = cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("liste1.lst"),
                          QStringLiteral("--page-per-group"), QStringLiteral("--multi"), QStringLiteral("--out"), folder});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("group_.htm"), QStringLiteral("group_A1.htm"), QStringLiteral("group_B2.htm"),
                          QStringLiteral("index.html")}));
    // stdout lists the four files written, one a line.
    QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts).size(), 4);
    const QString index = QString::fromUtf8(test::readFile(QDir(folder).filePath(QStringLiteral("index.html"))));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    // Every link in the index must point at a file in the folder; three links, one for each group
    // page.
    for (const QRegularExpressionMatch &m : href.globalMatch(index)) {
        QVERIFY2(QFileInfo::exists(QDir(folder).filePath(m.captured(1))), qPrintable(m.captured(1)));
        ++links;
    }
    QCOMPARE(links, 3);
    QVERIFY(htmlData(QDir(folder).filePath(QStringLiteral("group_B2.htm"))).contains(QStringLiteral("Müller Dora")));

    // A folder of pages needs a page per group.
    r = cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("liste1.lst"),
             QStringLiteral("--multi"), QStringLiteral("--out"), work(QStringLiteral("web2"))});
    // --multi without --page-per-group is refused as a usage error (2) before the folder is made.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!QFileInfo::exists(work(QStringLiteral("web2"))));
}

void TstReportsCli::printingRefusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // notWritten is a file that must not exist after the refused run; the args follow "members" on
    // the command line.
    QTest::addColumn<QString>("notWritten");
    QTest::newRow("list without columns") << QStringList{"print", "empty.lst", "--out", "empty.pdf"} << 1
                                          << "The list definition empty.lst holds no columns." << "empty.pdf";
    // The folder "none" does not exist in the work folder, so the PDF cannot be written.
    QTest::newRow("unwritable output") << QStringList{"print", "liste1.lst", "--out", "none/list.pdf"} << 1 << "none/list.pdf"
                                       << "none/list.pdf";
    QTest::newRow("unknown definition") << QStringList{"print", "nothing.lst", "--out", "x.pdf"} << 1 << "nothing.lst" << "x.pdf";
    QTest::newRow("unknown filter") << QStringList{"print", "liste1.lst", "--filter", "Keiner", "--out", "x.pdf"} << 1
                                    << "There is no filter named \"Keiner\"." << "x.pdf";
    // Usage errors exit with 2, while failures on files or data exit with 1.
    QTest::newRow("filter and groups") << QStringList{"labels", "--filter", "Gruppen", "--groups", "A1", "--out", "x.pdf"} << 2
                                       << "exclude each other" << "x.pdf";
    QTest::newRow("labels only as PDF") << QStringList{"labels", "--out", "x.html"} << 2 << "FILE.pdf" << "x.html";
    // Preset numbers 1 and 2 are accepted elsewhere in this file; 6 is refused.
    QTest::newRow("preset out of range") << QStringList{"labels", "--preset", "6", "--out", "x.pdf"} << 2 << "--preset" << "x.pdf";
    // --now is refused in a day.month.year form; the other cases give it in ISO form.
    QTest::newRow("bad moment") << QStringList{"print", "liste1.lst", "--now", "13.12.2026", "--out", "x.pdf"} << 2 << "--now"
                                << "x.pdf";
}

void TstReportsCli::printingRefusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(QString, notWritten);
    // Written again in every row, because init empties the work folder before each one.
    test::writeFile(work(QStringLiteral("empty.lst")), "[Header]\ncbxTitle=Leer\n[Columns]\n");
    const test::CliRun r =
        cli(QStringList{QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("--db"), db(), QStringLiteral("members")} + args);
    QTEST(r.exitCode, "exitCode");
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(work(notWritten)));
    // Neither kind of refusal writes anything to stdout.
    QVERIFY(r.out.isEmpty());
}

void TstReportsCli::printLanguageDates()
{
    // The print language is a setting apart from --lang: with 1 stored, dates and headings come
    // out in German while the messages stay English.
    QCOMPARE(settings(QStringLiteral("Config"), QStringLiteral("lbxPrnLanguage"), QStringLiteral("1")).exitCode, 0);
    const QString pdf = work(QStringLiteral("list.pdf"));
    const test::CliRun r = cli({QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("--db"), db(), QStringLiteral("members"),
                                QStringLiteral("print"), QStringLiteral("liste3.lst"), QStringLiteral("--out"), pdf,
                                QStringLiteral("--now"), QStringLiteral("2026-12-13T10:05")});
    QCOMPARE(r.exitCode, 0);
    if (!m_pdfTools)
        QSKIP("poppler-utils are not installed");
    const QString page = test::pdfText(pdf, 1);
    QVERIFY2(page.contains(QStringLiteral("13. Dezember 2026")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("Mitgliederliste + Lizenzen")));
    QVERIFY(page.contains(QStringLiteral("Gültig bis")));
}

void TstReportsCli::missingFontFallsBack()
{
    // An unknown font name is stored without complaint.
    QCOMPARE(cli({QStringLiteral("report"), QStringLiteral("options"), QStringLiteral("TFMemberList"), QStringLiteral("--var-font"),
                  QStringLiteral("Kein Font Dieses Namens")})
                 .exitCode,
             0);
    const QString pdf = work(QStringLiteral("list.pdf"));
    QCOMPARE(cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("liste1.lst"),
                  QStringLiteral("--out"), pdf})
                 .exitCode,
             0);
    if (!m_pdfTools)
        QSKIP("poppler-utils are not installed");
    // The print still succeeds, pdffonts lists the fallback font, and the text can still be read
    // from the page.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
    QVERIFY(test::pdfText(pdf, 1).contains(QStringLiteral("Meier Anna")));
}

void TstReportsCli::labelPlacesInJsonAndPdf()
{
    const QString pdf = work(QStringLiteral("labels.pdf"));
    const test::CliRun r =
        cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("labels"), QStringLiteral("--skip"),
             QStringLiteral("5"), QStringLiteral("--sender"), QStringLiteral("SC Muster"), QStringLiteral("--ids"),
             QStringLiteral("--out"), pdf, QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = json(r.out).toObject();
    QCOMPARE(o[QStringLiteral("files")].toArray().first().toString(), pdf);
    const QJsonArray labels = o[QStringLiteral("labels")].toArray();
    // 66 labels, one for each of the 66 members.
    QCOMPARE(labels.size(), 66);
    // 5 left empty: 25 labels on the first sheet, 30 on the second, 11 on the third.
    QCOMPARE(o[QStringLiteral("sheets")].toInt(), 3);
    // Skipping 5 places puts the first label at row 5 of column 0, so places are filled down a
    // column before moving to the next.
    QCOMPARE(labels.first().toObject(), QJsonObject({{QStringLiteral("sheet"), 1}, {QStringLiteral("column"), 0},
                                                     {QStringLiteral("row"), 5}, {QStringLiteral("members"), QJsonArray{1}}}));
    // The first 25 labels fill sheet 1, so index 25 is the first label on sheet 2.
    QCOMPARE(labels.at(25)[QStringLiteral("sheet")].toInt(), 2);
    if (!m_pdfTools)
        QSKIP("poppler-utils are not installed");
    QCOMPARE(test::pdfPages(pdf), 3);
    // The sender's first word at each label's place on sheet 2: x 5 + 70 c mm, y 5 + 29.7 r mm,
    // within 1 mm (2.83 points).
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("2"),
                                                           QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")});
    // Finds each "SC" word, the sender's first word, with its top-left corner in points.
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>SC</word>"));
    QList<QPointF> found;
    for (const QRegularExpressionMatch &m : word.globalMatch(bbox))
        found << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    // Sheet 2 is full: 30 senders, one per label.
    QCOMPARE(found.size(), 30);
    // Points per millimetre, about 2.835. Column 1, row 2 lies at 75 mm and 64.4 mm, about 212.6
    // and 182.6 points.
    const double pt = 72.0 / 25.4;
    for (const QJsonValue &v : labels) {
        if (v[QStringLiteral("sheet")].toInt() != 2)
            continue;
        const QPointF place((5 + 70 * v[QStringLiteral("column")].toInt()) * pt, (5 + 29.7 * v[QStringLiteral("row")].toInt()) * pt);
        bool near = false;
        for (const QPointF &f : std::as_const(found))
            near = near || (qAbs(f.x() - place.x()) <= pt && qAbs(f.y() - place.y()) <= pt);
        QVERIFY2(near, qPrintable(QStringLiteral("no label at %1,%2").arg(place.x()).arg(place.y())));
    }
}

void TstReportsCli::labelGeometryAndTestPage()
{
    // Five rows per label column, stored for the following runs of this case.
    QCOMPARE(settings(QStringLiteral("AdressLabels"), QStringLiteral("edtRowCount"), QStringLiteral("5")).exitCode, 0);
    test::CliRun r = cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("labels"), QStringLiteral("--groups"),
                          QStringLiteral("B2"), QStringLiteral("--per-address"), QStringLiteral("2"), QStringLiteral("--out"),
                          work(QStringLiteral("a.pdf")), QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    QJsonArray labels = json(r.out)[QStringLiteral("labels")].toArray();
    // Beat, Carla and Dora, two labels each, down columns of 5.
    QCOMPARE(labels.size(), 6);
    // Columns of 5: labels 0 to 4 fill column 0, so label 5 starts column 1 at row 0.
    QCOMPARE(labels.at(5)[QStringLiteral("column")].toInt(), 1);
    QCOMPARE(labels.at(5)[QStringLiteral("row")].toInt(), 0);
    // A preset for this run only: 2 x 8.
    r = cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("labels"), QStringLiteral("--preset"),
             QStringLiteral("2"), QStringLiteral("--out"), work(QStringLiteral("b.pdf")), QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    labels = json(r.out)[QStringLiteral("labels")].toArray();
    QCOMPARE(labels.at(8)[QStringLiteral("column")].toInt(), 1);
    QCOMPARE(labels.at(16)[QStringLiteral("sheet")].toInt(), 2);
    QCOMPARE(json(r.out)[QStringLiteral("sheets")].toInt(), 5);

    const QString pdf = work(QStringLiteral("test.pdf"));
    // The test page prints no members: one sheet and an empty labels array.
    r = cli({QStringLiteral("--db"), db(), QStringLiteral("members"), QStringLiteral("labels"), QStringLiteral("--test-page"),
             QStringLiteral("--out"), pdf, QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(json(r.out)[QStringLiteral("sheets")].toInt(), 1);
    QVERIFY(json(r.out)[QStringLiteral("labels")].toArray().isEmpty());
    if (!m_pdfTools)
        QSKIP("poppler-utils are not installed");
    QCOMPARE(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf, 1);
    QVERIFY(!text.contains(QStringLiteral("Meier")));
    // 3 labels across, 5 down, five lines of X each.
    int runs = 0;
    // Each run of ten or more X counts once; 3 columns, the 5 stored rows and five lines a label
    // give 75.
    for (auto it = QRegularExpression(QStringLiteral("X{10,}")).globalMatch(text); it.hasNext(); it.next())
        ++runs;
    QCOMPARE(runs, 3 * 5 * 5);
}

void TstReportsCli::pageSettingsLimitsAndLocks_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Address labels lock page columns, margins and HTML options, but their font may be changed.
    QTest::newRow("labels keep one column") << QStringList{"TFMemberAddressLabel", "--columns", "2"} << 2 << "page columns";
    QTest::newRow("labels keep their margins") << QStringList{"TFMemberAddressLabel", "--margins", "10,10,10,10"} << 2 << "margin";
    QTest::newRow("labels have no HTML") << QStringList{"TFMemberAddressLabel", "--html-width", "600"} << 2 << "HTML";
    QTest::newRow("label font") << QStringList{"TFMemberAddressLabel", "--var-font", "DejaVu Sans"} << 0 << "";
    // Margins must lie between 0 and 100 and the footer size between 10 and 300.
    QTest::newRow("margin above 100") << QStringList{"TFMemberList", "--margins", "101,10,15,15"} << 2 << "between 0 and 100";
    QTest::newRow("foot size") << QStringList{"TFMemberList", "--foot-size", "5"} << 2 << "between 10 and 300";
    QTest::newRow("template with a comma") << QStringList{"TFMemberList", "--html-template", "a,b.htt"} << 2 << "comma";
    // The message for an unknown list names TFMemberList among the valid sections.
    QTest::newRow("unknown list") << QStringList{"TFNothing", "--columns", "2"} << 2 << "TFMemberList";
    // An image given with an empty third field is stored with 100 there.
    QTest::newRow("preset and images") << QStringList{"TFMemberList", "--preset", "1", "--image", "7;9;;2;logo.png", "--image", ";;;;"}
                                       << 0 << "";
}

// Runs report options and compares exit code and stderr. A refused run must leave the whole
// settings list unchanged; an accepted one must have stored PrnMargin under the section named
// first.
void TstReportsCli::pageSettingsLimitsAndLocks()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::CliRun before = cli({QStringLiteral("settings"), QStringLiteral("list")});
    const test::CliRun r = cli(QStringList{QStringLiteral("report"), QStringLiteral("options")} + args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    if (exitCode != 0) {
        // Refused: nothing stored.
        QCOMPARE(cli({QStringLiteral("settings"), QStringLiteral("list")}).out, before.out);
        return;
    }
    const QString section = args.first();
    const QString margins = cli({QStringLiteral("settings"), QStringLiteral("get"), section, QStringLiteral("PrnMargin")}).out.trimmed();
    QVERIFY(!margins.isEmpty());
    if (args.contains(QStringLiteral("--preset"))) {
        // The preset writes its own margin value, and the stored image line shows 100 in the empty
        // third field.
        QCOMPARE(margins, QStringLiteral("130;130;110;100;2;150;1;0;1200;500"));
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(1).contains(QStringLiteral("7;9;100;2;logo.png")));
    }
}

QTEST_GUILESS_MAIN(TstReportsCli)
#include "tst_reportscli.moc"
