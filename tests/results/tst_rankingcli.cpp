// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include "db/generator.h"
#include "reports/thtmlfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using zirmel::test::runCli;

class TstRankingCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void batchWritesPagesAndIndex();
    void batchPagesAgreeWithRankings();
    void batchWithoutIndex();
    void batchErrors_data();
    void batchErrors();
    void printedRankingHoldsTheRows();
    void printOptionsAreChecked_data();
    void printOptionsAreChecked();
    void recordPrintHoldsTheRecords_data();
    void recordPrintHoldsTheRecords();
    void recordHistory();
    void ageGroupsAndPoints();

private:
    QStringList db(const QStringList &args) const { return QStringList{QStringLiteral("--db"), m_path} + args; }
    QByteArray dbHash() const;
    QString writeRdf(const QString &name, const QString &text);

    QTemporaryDir m_dir;
    QString m_path;
    QString m_liste1;
};

void TstRankingCli::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("club.db"));
    db::GeneratorOptions o;
    o.members = 300;
    o.meets = 50;
    o.results = 12000;
    o.seed = 5;
    auto summary = db::GenerateClubDatabase(m_path, o);
    QVERIFY2(summary, summary ? "" : qPrintable(summary.error().message));
    m_liste1 = test::sourceDir() + QStringLiteral("/resources/defs/liste1.rdf");
    QVERIFY(QFile::exists(m_liste1));
}

QByteArray TstRankingCli::dbHash() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString TstRankingCli::writeRdf(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(name);
    test::writeFile(path, text.toUtf8());
    return path;
}

// Runs a batch over the shipped definition for 2010 to 2024 and checks four things: the database
// file is byte-for-byte unchanged, the output folder holds exactly the index and four pages, the
// index links them in order, and the JSON summary counts four pages.
void TstRankingCli::batchWritesPagesAndIndex()
{
    // Hashes before the run, so a write to the database during the batch changes the hash compared
    // afterwards.
    const QByteArray before = dbHash();
    const QString out = m_dir.filePath(QStringLiteral("pages"));
    const test::CliRun run = runCli(db({QStringLiteral("rankings"), QStringLiteral("batch"), m_liste1, QStringLiteral("--out"), out,
                                        QStringLiteral("--from"), QStringLiteral("2010-01-01"), QStringLiteral("--to"),
                                        QStringLiteral("2024-12-31"), QStringLiteral("--json")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(dbHash(), before);
    // entryList is sorted by name and lists only files, so the comparison fixes the order and
    // fails on any extra or missing page.
    const QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{QStringLiteral("index.html"), QStringLiteral("men25m.htm"), QStringLiteral("men50m.htm"),
                                 QStringLiteral("women25m.htm"), QStringLiteral("women50m.htm")}));
    // The index takes the name of the settings (default "index.html").
    const QString index = QString::fromUtf8(test::readFile(QDir(out).filePath(QStringLiteral("index.html"))));
    // Captures each link's target and visible text; a text can't contain '<', so any markup inside
    // a link text ends the match. Static, so it is compiled once.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\">([^<]*)</a>"));
    QStringList targets, texts;
    for (auto it = link.globalMatch(index); it.hasNext();) {
        const auto m = it.next();
        targets << m.captured(1);
        texts << m.captured(2);
    }
    // Four targets and no "index.html", so the index doesn't link to itself.
    QCOMPARE(targets, (QStringList{QStringLiteral("men25m.htm"), QStringLiteral("men50m.htm"), QStringLiteral("women25m.htm"),
                                   QStringLiteral("women50m.htm")}));
    // The [Text] translation of the placeholder in the print language, then the file's own text.
    QVERIFY2(texts.at(0).endsWith(QStringLiteral(", 25m")) && !texts.at(0).contains(u'<'), qPrintable(texts.at(0)));
    const QStringList men = {QStringLiteral("Men"), QStringLiteral("M&auml;nner"), QStringLiteral("Herren"), QStringLiteral("Hommes")};
    // chopped(5) drops the five characters ", 25m" checked above, so "Herren, 25m" leaves
    // "Herren"; any of the four listed words passes, with the umlaut in its HTML-escaped form.
    QVERIFY2(men.contains(texts.at(0).chopped(5)), qPrintable(texts.at(0)));
    // Each page links back to the index.
    for (const QString &page : std::as_const(targets))
        QVERIFY(QString::fromUtf8(test::readFile(QDir(out).filePath(page))).contains(QStringLiteral("href=\"index.html\"")));
    // With --json the batch prints a JSON object on stdout whose "pages" array must hold one entry
    // per written page.
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(o.value(QStringLiteral("pages")).toArray().size(), 4);
}

// Prints one page through a hand-written definition and checks that it lists the same rows, in the
// same order, as the plain best list with matching filters. The test relies on SEX: Damen, POOL:
// 25m, FR and BA matching --sex F, --course SCM, FREE and BACK.
void TstRankingCli::batchPagesAgreeWithRankings()
{
    // AGECALCTYPE meetdate and a wide age window: the same walk as the plain best list.
    const QString rdf = writeRdf(QStringLiteral("one.rdf"),
                                 QStringLiteral("[Header]\ncbxTitle=One\n[Rankings]\nCLEAR:\nSTYLES: 100 FR, 50 BA\nSEX: Damen\n"
                                                "POOL: 25m\nAGECALCTYPE: meetdate\nAGE: 0 - 200\nCOUNT: 8\nLISTTYPE: 1\n"
                                                "EXECUTE: \"w.htm\" \"W\"\n"));
    // Each batch test uses its own folder under m_dir, so files from other tests can't satisfy its
    // checks.
    const QString out = m_dir.filePath(QStringLiteral("one"));
    const test::CliRun run = runCli(db({QStringLiteral("rankings"), QStringLiteral("batch"), rdf, QStringLiteral("--out"), out,
                                        QStringLiteral("--from"), QStringLiteral("2012-01-01"), QStringLiteral("--to"),
                                        QStringLiteral("2020-12-31")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString page = QString::fromUtf8(test::readFile(QDir(out).filePath(QStringLiteral("w.htm"))));
    // The search start carries over from 100 FREE to 50 BACK, so the second style's rows must come
    // after the first style's rows, in the order given by STYLES.
    qsizetype from = 0;
    for (const QString &style : {QStringLiteral("100 FREE"), QStringLiteral("50 BACK")}) {
        const test::CliRun json = runCli(db({QStringLiteral("rankings"), QStringLiteral("--style"), style, QStringLiteral("--course"),
                                             QStringLiteral("SCM"), QStringLiteral("--sex"), QStringLiteral("F"),
                                             QStringLiteral("--from"), QStringLiteral("2012-01-01"), QStringLiteral("--to"),
                                             QStringLiteral("2020-12-31"), QStringLiteral("--count"), QStringLiteral("8"),
                                             QStringLiteral("--json")}));
        QCOMPARE(json.exitCode, 0);
        const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), 8);
        // Every row in order: name, then its time further on in the page.
        for (const QJsonValue &v : rows) {
            // The name is escaped the way the page escapes text, so a name with '&' or an umlaut
            // matches its HTML form.
            const QString name = reports::THtmlFile::Escape(v.toObject().value(QStringLiteral("name")).toString());
            const qsizetype at = page.indexOf(name, from);
            QVERIFY2(at >= 0, qPrintable(name));
            // Moves past the matched name, so each row must appear after the previous one; a
            // repeated name matches its next occurrence.
            from = at + name.size();
            // The time only has to appear somewhere after its name, not before the next name.
            QVERIFY(page.indexOf(v.toObject().value(QStringLiteral("time")).toString(), from) >= 0);
        }
    }
    // No index link back without an index? This file has one: the default.
    QVERIFY(QFile::exists(QDir(out).filePath(QStringLiteral("index.html"))));
}

void TstRankingCli::batchWithoutIndex()
{
    const QString rdf = writeRdf(QStringLiteral("noindex.rdf"),
                                 QStringLiteral("[Header]\ncbxTitle=A & B\nHtmlNoIndexFile=1\n[Rankings]\nSTYLES: 50 FR\n"
                                                "EXECUTE: \"a.htm\" \"A\"\nEXECUTE: \"b.html\" \"B\"\n"));
    const QString out = m_dir.filePath(QStringLiteral("noindex"));
    const test::CliRun run = runCli(db({QStringLiteral("rankings"), QStringLiteral("batch"), rdf, QStringLiteral("--out"), out}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Exactly the two pages and no index.html.
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("a.htm"), QStringLiteral("b.html")}));
    const QString a = QString::fromUtf8(test::readFile(QDir(out).filePath(QStringLiteral("a.htm"))));
    QVERIFY(!a.contains(QStringLiteral("index.html")));
    // The title is data.
    QVERIFY(a.contains(QStringLiteral("A &amp; B")));
}

void TstRankingCli::batchErrors_data()
{
    QTest::addColumn<QString>("rankings");
    QTest::addColumn<int>("line");
    QTest::newRow("page outside") << "STYLES: 50 FR\nEXECUTE: \"a.htm\" \"A\"\nEXECUTE: \"../x.htm\" \"X\"" << 6;
    QTest::newRow("unknown command") << "STYLES: 50 FR\nEXECUTE: \"a.htm\" \"A\"\nPRINT: now" << 6;
    QTest::newRow("bad stroke") << "STYLES: 50 FR\nEXECUTE: \"a.htm\" \"A\"\nSTYLES: 50 XX" << 6;
    QTest::newRow("missing quotes") << "STYLES: 50 FR\nEXECUTE: a.htm" << 5;
}

// A faulty definition must exit with 1, report "bad.rdf:<line>:", write no output folder and leave
// the database unchanged. In three rows a valid EXECUTE comes before the bad line, so the whole
// file has to be checked before any page is written.
void TstRankingCli::batchErrors()
{
    QFETCH(QString, rankings);
    QFETCH(int, line);
    // Every row writes the same file name, so each row overwrites the previous definition.
    const QString rdf = writeRdf(QStringLiteral("bad.rdf"), QStringLiteral("[Header]\ncbxTitle=x\n[Rankings]\n") + rankings);
    const QString out = m_dir.filePath(QStringLiteral("bad"));
    const QByteArray before = dbHash();
    const test::CliRun run = runCli(db({QStringLiteral("rankings"), QStringLiteral("batch"), rdf, QStringLiteral("--out"), out}));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("bad.rdf:%1:").arg(line)), qPrintable(run.err));
    // The folder itself must not exist, not just be empty.
    QVERIFY(!QFileInfo::exists(out));
    QCOMPARE(dbHash(), before);
}

// Prints the top six 200 MEDLEY men long course to a PDF with list type 1, then asks for the same
// filters as JSON; every JSON name and time must appear in the text of page one.
void TstRankingCli::printedRankingHoldsTheRows()
{
    const QString pdf = m_dir.filePath(QStringLiteral("ranking.pdf"));
    const QStringList filters{QStringLiteral("--style"), QStringLiteral("200 MEDLEY"), QStringLiteral("--sex"), QStringLiteral("M"),
                              QStringLiteral("--course"), QStringLiteral("LCM"), QStringLiteral("--count"), QStringLiteral("6")};
    // The print and the JSON run share the same filters list, so they must select the same rows.
    const test::CliRun print = runCli(db(QStringList{QStringLiteral("rankings")} + filters
                                         + QStringList{QStringLiteral("--list-type"), QStringLiteral("1"), QStringLiteral("--out"), pdf}));
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    const test::CliRun json = runCli(db(QStringList{QStringLiteral("rankings")} + filters + QStringList{QStringLiteral("--json")}));
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 6);
    const QString text = test::pdfText(pdf, 1);
    // The text must not equal the literal marker compared here, so the row checks below never run
    // against it.
    QVERIFY(text != u"pdftotext failed");
    for (const QJsonValue &v : rows) {
        const QJsonObject r = v.toObject();
        QVERIFY2(text.contains(r.value(QStringLiteral("name")).toString()), qPrintable(text));
        QVERIFY(text.contains(r.value(QStringLiteral("time")).toString()));
    }
}

// Each row adds one bad option to an otherwise valid print. The list type 4, the date format "yy"
// and a period whose start is after its end expect exit 2; the unknown club "NOPE" expects exit 1.
void TstRankingCli::printOptionsAreChecked_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("list type") << QStringList{QStringLiteral("--list-type"), QStringLiteral("4")} << 2;
    QTest::newRow("date format") << QStringList{QStringLiteral("--date-format"), QStringLiteral("yy")} << 2;
    QTest::newRow("unknown club") << QStringList{QStringLiteral("--clubs"), QStringLiteral("NOPE")} << 1;
    QTest::newRow("period backwards") << QStringList{QStringLiteral("--from"), QStringLiteral("2020-01-02"), QStringLiteral("--to"),
                                                     QStringLiteral("2020-01-01")} << 2;
}

// Every row asks for the same PDF path, and no row may create it, so the options are rejected
// before any output is written.
void TstRankingCli::printOptionsAreChecked()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const QString pdf = m_dir.filePath(QStringLiteral("never.pdf"));
    const test::CliRun run = runCli(db(QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("50 FREE")}
                                       + args + QStringList{QStringLiteral("--out"), pdf}));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!QFile::exists(pdf));
}

// The same record print in two layouts; the second adds --together.
void TstRankingCli::recordPrintHoldsTheRecords_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("men then women") << QStringList();
    QTest::newRow("side by side") << QStringList{QStringLiteral("--together")};
}

// The first data row copies the shared database, generates record list 1 in the copy and keeps it
// for the second row and for recordHistory. It then reads the records as JSON and checks that each
// individual record's name, time and two-digit year appear in the text of all printed pages.
void TstRankingCli::recordPrintHoldsTheRecords()
{
    QFETCH(QStringList, options);
    // A copy with the record history generated; the shared database stays as it is.
    const QString copy = m_dir.filePath(QStringLiteral("records.db"));
    // Only the first data row creates the copy, so generation runs once.
    if (!QFile::exists(copy)) {
        QVERIFY(QFile::copy(m_path, copy));
        const test::CliRun gen = runCli({QStringLiteral("--db"), copy, QStringLiteral("records"), QStringLiteral("generate"),
                                         QStringLiteral("--list"), QStringLiteral("1")});
        QVERIFY2(gen.exitCode == 0, qPrintable(gen.err));
    }
    const test::CliRun show = runCli({QStringLiteral("--db"), copy, QStringLiteral("records"), QStringLiteral("show"),
                                      QStringLiteral("--list"), QStringLiteral("1"), QStringLiteral("--json")});
    QCOMPARE(show.exitCode, 0);
    const QJsonArray records = QJsonDocument::fromJson(show.out.toUtf8()).array();
    // More than 30 records, so the loop below checks a real amount of data.
    QVERIFY(records.size() > 30);
    const QString pdf = m_dir.filePath(QStringLiteral("records.pdf"));
    const test::CliRun print = runCli(QStringList{QStringLiteral("--db"), copy, QStringLiteral("records"), QStringLiteral("print"),
                                                  QStringLiteral("--list"), QStringLiteral("1"), QStringLiteral("--out"), pdf}
                                      + options);
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    QString text;
    // The page count is read once, in the loop's initialiser; the text of pages 1 to pages is
    // appended in order.
    for (int page = 1, pages = test::pdfPages(pdf); page <= pages; ++page)
        text += test::pdfText(pdf, page);
    QVERIFY(!text.isEmpty());
    for (const QJsonValue &v : records) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("relay")).toBool())
            continue;   // a team text is not the name the record book shows
        QVERIFY2(text.contains(r.value(QStringLiteral("name")).toString()), qPrintable(r.value(QStringLiteral("name")).toString()));
        QVERIFY2(text.contains(r.value(QStringLiteral("time")).toString()), qPrintable(r.value(QStringLiteral("time")).toString()));
        const QDate d = QDate::fromString(r.value(QStringLiteral("date")).toString(), Qt::ISODate);
        // The year is checked as two digits with a leading zero: 2007 gives "07", 2010 gives "10".
        QVERIFY(text.contains(QString::number(d.year() % 100).rightJustified(2, u'0')));
    }
}

// Relies on recordPrintHoldsTheRecords having made records.db; QtTest runs slots in declaration
// order, so that slot runs first.
void TstRankingCli::recordHistory()
{
    const QString copy = m_dir.filePath(QStringLiteral("records.db"));
    QVERIFY2(QFile::exists(copy), "recordPrintHoldsTheRecords makes the copy");
    const QString pdf = m_dir.filePath(QStringLiteral("history.pdf"));
    // Both history runs share these arguments and write the same PDF, so the second run overwrites
    // the first.
    const QStringList base{QStringLiteral("--db"), copy, QStringLiteral("records"), QStringLiteral("print"), QStringLiteral("--history"),
                           QStringLiteral("--out"), pdf};
    const test::CliRun run = runCli(base + QStringList{QStringLiteral("--from"), QStringLiteral("2000-01-01"), QStringLiteral("--to"),
                                                       QStringLiteral("2030-12-31")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The end year of the wide period must be printed on page one.
    QVERIFY(test::pdfText(pdf, 1).contains(QStringLiteral("2030")));
    // A period without records prints nothing, not even its dates.
    const test::CliRun none = runCli(base + QStringList{QStringLiteral("--from"), QStringLiteral("1950-01-01"), QStringLiteral("--to"),
                                                        QStringLiteral("1950-12-31")});
    QVERIFY2(none.exitCode == 0, qPrintable(none.err));
    // The 1950 run must leave no trace of its own year on page one.
    QVERIFY(!test::pdfText(pdf, 1).contains(QStringLiteral("1950")));
    // Record list 77 must be rejected with exit code 1.
    const test::CliRun unknown = runCli({QStringLiteral("--db"), copy, QStringLiteral("records"), QStringLiteral("print"),
                                         QStringLiteral("--list"), QStringLiteral("77"), QStringLiteral("--out"), pdf});
    QCOMPARE(unknown.exitCode, 1);
}

// Checks the age-group ranking against the best list, rejects a bad group list, checks that points
// are in order within each sex, and checks that a printed points list holds the JSON times.
void TstRankingCli::ageGroupsAndPoints()
{
    // The groups "10-11" and "11 - 12" overlap and are spaced differently; both forms must be
    // accepted.
    const test::CliRun groups = runCli(db({QStringLiteral("rankings"), QStringLiteral("agegroups"), QStringLiteral("--style"),
                                           QStringLiteral("100 FREE"), QStringLiteral("--groups"), QStringLiteral("10-11, 11 - 12"),
                                           QStringLiteral("--course"), QStringLiteral("SCM"), QStringLiteral("--json")}));
    QVERIFY2(groups.exitCode == 0, qPrintable(groups.err));
    const QJsonArray rows = QJsonDocument::fromJson(groups.out.toUtf8()).array();
    // Four rows come back for the two groups.
    QCOMPARE(rows.size(), 4);
    // Each group's man is no slower than the fastest man of the best list in that group's ages.
    for (const QJsonValue &v : rows) {
        const QJsonObject r = v.toObject();
        const QString ages = r.value(QStringLiteral("AGEGROUP")).toString();
        // The row's AGEGROUP text is passed unchanged to --age, so both commands must read the
        // same format; the group's TIME must equal the best list's first time.
        const test::CliRun best = runCli(db({QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 FREE"),
                                             QStringLiteral("--course"), QStringLiteral("SCM"), QStringLiteral("--sex"),
                                             r.value(QStringLiteral("SEX")).toString(), QStringLiteral("--age"), ages,
                                             QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--json")}));
        const QJsonObject first = QJsonDocument::fromJson(best.out.toUtf8()).object().value(QStringLiteral("rows")).toArray().at(0).toObject();
        QCOMPARE(r.value(QStringLiteral("TIME")).toString(), first.value(QStringLiteral("time")).toString());
    }
    const test::CliRun bad = runCli(db({QStringLiteral("rankings"), QStringLiteral("agegroups"), QStringLiteral("--style"),
                                        QStringLiteral("100 FREE"), QStringLiteral("--groups"), QStringLiteral("ten")}));
    // "ten" is no age range, so the command rejects it with exit 2.
    QCOMPARE(bad.exitCode, 2);

    // Two styles, sexes ranked separately and five places each, which gives ten rows.
    const test::CliRun points = runCli(db({QStringLiteral("rankings"), QStringLiteral("points"), QStringLiteral("--style"),
                                           QStringLiteral("100 FREE"), QStringLiteral("--style"), QStringLiteral("50 BACK"),
                                           QStringLiteral("--from"), QStringLiteral("2000-01-01"), QStringLiteral("--sex-mode"),
                                           QStringLiteral("separate"), QStringLiteral("--length"), QStringLiteral("5"),
                                           QStringLiteral("--json")}));
    QVERIFY2(points.exitCode == 0, qPrintable(points.err));
    const QJsonArray ranked = QJsonDocument::fromJson(points.out.toUtf8()).array();
    QCOMPARE(ranked.size(), 10);
    // Only neighbours of the same sex are compared, so the points must not rise within a sex; the
    // step where the sex changes is not checked.
    for (int i = 1; i < ranked.size(); ++i)
        if (ranked.at(i).toObject().value(QStringLiteral("SEX")) == ranked.at(i - 1).toObject().value(QStringLiteral("SEX")))
            QVERIFY(ranked.at(i).toObject().value(QStringLiteral("POINTS")).toInt()
                    <= ranked.at(i - 1).toObject().value(QStringLiteral("POINTS")).toInt());
    const QString pdf = m_dir.filePath(QStringLiteral("points.pdf"));
    // The print uses one style and the default sex mode; the JSON run below repeats the same
    // arguments, and every TIME it returns must be on page one of the PDF.
    const test::CliRun print = runCli(db({QStringLiteral("rankings"), QStringLiteral("points"), QStringLiteral("--style"),
                                          QStringLiteral("100 FREE"), QStringLiteral("--length"), QStringLiteral("5"),
                                          QStringLiteral("--out"), pdf}));
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    const test::CliRun together = runCli(db({QStringLiteral("rankings"), QStringLiteral("points"), QStringLiteral("--style"),
                                             QStringLiteral("100 FREE"), QStringLiteral("--length"), QStringLiteral("5"),
                                             QStringLiteral("--json")}));
    const QString text = test::pdfText(pdf, 1);
    for (const QJsonValue &v : QJsonDocument::fromJson(together.out.toUtf8()).array())
        QVERIFY2(text.contains(v.toObject().value(QStringLiteral("TIME")).toString()), qPrintable(text));
}

QTEST_GUILESS_MAIN(TstRankingCli)
#include "tst_rankingcli.moc"
