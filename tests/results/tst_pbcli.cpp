// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include "core/datevalue.h"
#include "db/generator.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <tuple>

using namespace zirmel;
using zirmel::test::runCli;

namespace {

// (member, style, pool) of a best.
using Slot = std::tuple<int, int, int>;

} // namespace

// Runs the "pb" command of the command line tool against one generated club file and checks its
// output against SQL queries that read the same file on their own, so both sides can be compared
// slot by slot.
class TstPbCli : public QObject
{
    Q_OBJECT
private slots:
    // Builds the club file once for all test functions. The generator is given a seed, and the
    // sizes are chosen so the period checks below find more than 100 bests. If generation fails,
    // the generator's message is printed and the test case stops.
    void initTestCase();

    void bestsAgreeWithSql_data();
    void bestsAgreeWithSql();
    void newBestsAgreeWithSql();
    void rowsOfOneMember();
    void wrongInput_data();
    void wrongInput();
    void printedSheet();
    void printedSheetInYards();
    void printedFilterInPages();
    void honourListHoldsTheNewBests();
    void timeTable();

private:
    // Puts "--db" and the generated file in front of every argument list, so each run reads the
    // shared file. The tests that change data pass their own copy instead.
    QStringList db(const QStringList &args) const { return QStringList{QStringLiteral("--db"), m_path} + args; }
    // Independent: the fastest time per member, style and pool with the event date in [from, to].
    QMap<Slot, int> sqlBests(double from, double to, int pool);
    // Independent: whether the earliest result with the member's best ever time lies in [from, to].
    QMap<Slot, bool> sqlIsNew(double from, double to);

    // Holds the generated file and every PDF or copy written by the tests; QTemporaryDir removes
    // the directory with the test object.
    QTemporaryDir m_dir;
    QString m_path;
};

void TstPbCli::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("club.db"));
    db::GeneratorOptions o;
    o.members = 300;
    o.meets = 60;
    o.results = 12000;
    o.seed = 11;
    auto summary = db::GenerateClubDatabase(m_path, o);
    QVERIFY2(summary, summary ? "" : qPrintable(summary.error().message));
}

// Opens a connection of its own and returns an empty map if the file or the query does not open.
// The callers then fail on their size guards rather than passing with nothing to compare. Times of
// 10 or less are left out on both sides of the comparison.
QMap<Slot, int> TstPbCli::sqlBests(double from, double to, int pool)
{
    QMap<Slot, int> bests;
    db::TOxaADOConnection c;
    if (!c.OpenFile(m_path))
        return bests;
    auto q = c.NewQuery(QStringLiteral("select R.MEMBERSID as MEMBERSID, R.STYLESID as STYLESID, M.POOL as POOL, "
                                       "min(R.TOTALTIME) as BEST from RESULTS R, MEETS M where R.MEETSID = M.MEETSID "
                                       "and R.TOTALTIME > 10 and R.EVENTDATE >= :PFROM and R.EVENTDATE <= :PTO "
                                       "and (:PPOOL < 0 or M.POOL = :PPOOL) group by R.MEMBERSID, R.STYLESID, M.POOL"));
    // PPOOL appears twice in the query and is bound once. A pool of -1 makes ":PPOOL < 0" true, so
    // every pool is counted; 0 or 1 keeps only that pool.
    q->setParams({{QStringLiteral("PFROM"), from}, {QStringLiteral("PTO"), to}, {QStringLiteral("PPOOL"), pool}});
    if (!q->open())
        return bests;
    for (; !q->eof(); q->next())
        bests.insert({q->asInteger(QStringLiteral("MEMBERSID")), q->asInteger(QStringLiteral("STYLESID")),
                      q->asInteger(QStringLiteral("POOL"))},
                     q->asInteger(QStringLiteral("BEST")));
    return bests;
}

// Works in two steps. The CTE finds each slot's best time over all dates. The subquery then takes
// the earliest EVENTDATE on which exactly that time was swum. For example, if 58.00 was swum in
// May and again in June, the May date is the first date, so a June-only period marks the slot as
// not new.
QMap<Slot, bool> TstPbCli::sqlIsNew(double from, double to)
{
    QMap<Slot, bool> isNew;
    db::TOxaADOConnection c;
    if (!c.OpenFile(m_path))
        return isNew;
    auto q = c.NewQuery(QStringLiteral(
        "with B as (select R.MEMBERSID as MID, R.STYLESID as SID, M.POOL as POOL, min(R.TOTALTIME) as BEST "
        "from RESULTS R, MEETS M where R.MEETSID = M.MEETSID and R.TOTALTIME > 10 group by R.MEMBERSID, R.STYLESID, M.POOL) "
        "select B.MID as MEMBERSID, B.SID as STYLESID, B.POOL as POOL, "
        "(select min(R.EVENTDATE) from RESULTS R, MEETS M where R.MEETSID = M.MEETSID and R.MEMBERSID = B.MID "
        "and R.STYLESID = B.SID and M.POOL = B.POOL and R.TOTALTIME = B.BEST) as FIRSTDATE from B"));
    if (!q->open())
        return isNew;
    for (; !q->eof(); q->next()) {
        // FIRSTDATE is on the same day-number scale as the from and to values made by
        // DateValue::days, so a plain numeric comparison with inclusive bounds decides the flag.
        const double d = q->value(QStringLiteral("FIRSTDATE")).toDouble();
        isNew.insert({q->asInteger(QStringLiteral("MEMBERSID")), q->asInteger(QStringLiteral("STYLESID")),
                      q->asInteger(QStringLiteral("POOL"))},
                     d >= from && d <= to);
    }
    return isNew;
}

// An empty course adds no --course argument. The "one day" row uses equal bounds to check that
// both ends of the period are inclusive.
void TstPbCli::bestsAgreeWithSql_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("course");
    QTest::addColumn<bool>("absolute");
    QTest::newRow("two years") << "2021-01-01" << "2022-12-31" << "" << false;
    QTest::newRow("one season LCM") << "2022-10-01" << "2023-09-30" << "LCM" << false;
    QTest::newRow("absolute only") << "2020-01-01" << "2024-12-31" << "" << true;
    QTest::newRow("one day") << "2014-03-08" << "2014-03-08" << "SCM" << false;
}

// The CSV output has a header and then 12 comma fields per row. The fields used are 0 MEMBERSID, 2
// STYLESID, 4 POOL, 6 TIME_VALUE, 7 DATE and 11 NEW; they are read by position after the header is
// checked.
void TstPbCli::bestsAgreeWithSql()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, course);
    QFETCH(bool, absolute);
    QStringList args{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--from"), from, QStringLiteral("--to"), to};
    if (!course.isEmpty())
        args << QStringLiteral("--course") << course;
    if (absolute)
        args << QStringLiteral("--absolute");
    const test::CliRun run = runCli(db(args));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), QStringLiteral("MEMBERSID,RESULTSID,STYLESID,STYLE,POOL,TIME,TIME_VALUE,DATE,PLACE,POINTS,RECORDS,NEW"));

    const double f = core::DateValue::fromDate(QDate::fromString(from, Qt::ISODate)).days();
    const double t = core::DateValue::fromDate(QDate::fromString(to, Qt::ISODate)).days();
    // Maps the course text to the pool numbers in MEETS: SCM becomes 0, any other given course
    // (here LCM) becomes 1, and no course becomes -1, which disables the pool filter in sqlBests.
    const int pool = course.isEmpty() ? -1 : course == u"SCM" ? 0 : 1;
    const QMap<Slot, int> expected = sqlBests(f, t, pool);
    const QMap<Slot, bool> isNew = sqlIsNew(f, t);
    // Guards against a pass that checks nothing, for example when the query returns no rows.
    QVERIFY(expected.size() > 100);

    QMap<Slot, int> listed;
    int newCount = 0;
    for (const QString &line : std::as_const(lines)) {
        // Meet places hold no commas in the generated club, so a plain split is safe here.
        const QStringList f8 = line.split(u',');
        QCOMPARE(f8.size(), 12);
        const Slot slot{f8.at(0).toInt(), f8.at(2).toInt(), f8.at(4).toInt()};
        // The CLI lists each (member, style, pool) at most once; a second line for the same slot
        // fails here and prints that line.
        QVERIFY2(!listed.contains(slot), qPrintable(line));
        listed.insert(slot, f8.at(6).toInt());
        // The NEW column is "1" exactly when the SQL side finds the slot's first best-ever date
        // inside the period.
        QCOMPARE(f8.at(11) == u"1", isNew.value(slot));
        newCount += f8.at(11) == u"1";
        const QDate day = QDate::fromString(f8.at(7), Qt::ISODate);
        QVERIFY(day >= QDate::fromString(from, Qt::ISODate) && day <= QDate::fromString(to, Qt::ISODate));
    }
    // With --absolute, only new bests are listed. So every listed row is new, the listed slots are
    // exactly the SQL slots flagged new, and their number must fall below all period bests. The
    // times of the listed slots must still equal the SQL period bests.
    if (absolute) {
        QCOMPARE(newCount, listed.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(listed.contains(it.key()), isNew.value(it.key()));
        QVERIFY(listed.size() < expected.size());
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            QCOMPARE(it.value(), expected.value(it.key()));
    } else {
        // Without --absolute, the listing matches sqlBests exactly, both in its keys and in its
        // TIME_VALUE times.
        QCOMPARE(listed, expected);
    }
}

// "pb new" over 2022 as JSON must hold exactly the slots that sqlIsNew flags for that year. At
// least 50 such slots are required so the comparison has something to check.
void TstPbCli::newBestsAgreeWithSql()
{
    const QString from = QStringLiteral("2022-01-01"), to = QStringLiteral("2022-12-31");
    const test::CliRun run = runCli(db({QStringLiteral("pb"), QStringLiteral("new"), QStringLiteral("--from"), from,
                                        QStringLiteral("--to"), to, QStringLiteral("--json")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
    const double f = core::DateValue::fromDate(QDate(2022, 1, 1)).days();
    const double t = core::DateValue::fromDate(QDate(2022, 12, 31)).days();
    const QMap<Slot, int> bests = sqlBests(f, t, -1);
    const QMap<Slot, bool> isNew = sqlIsNew(f, t);
    std::set<Slot> expected;
    for (auto it = isNew.cbegin(); it != isNew.cend(); ++it)
        if (it.value())
            expected.insert(it.key());
    QVERIFY(expected.size() > 50);

    QDate lastDate;
    int lastMember = 0;
    // Checks the order only between neighbouring rows of the same member: their dates may not
    // fall. Each row must also carry a name and a birth year after 1900.
    for (const QJsonValue &v : rows) {
        const QJsonObject o = v.toObject();
        const int member = o.value(QStringLiteral("MEMBERSID")).toInt();
        const QDate day = QDate::fromString(o.value(QStringLiteral("DATE")).toString(), Qt::ISODate);
        // Each member's new bests come together, by date.
        if (member == lastMember)
            QVERIFY(lastDate <= day);
        lastMember = member;
        lastDate = day;
        QVERIFY(!o.value(QStringLiteral("NAME")).toString().isEmpty());
        QVERIFY(o.value(QStringLiteral("BIRTHYEAR")).toInt() > 1900);
    }
    // The count per member and pool agrees with the independent set (the STYLE column is text).
    QMap<std::pair<int, int>, int> perMemberPool, expectedPerMemberPool;
    // Counts rows per (member, pool), because the JSON style is text and cannot be matched to
    // STYLESID directly. Every expected new slot must also have a period best.
    for (const QJsonValue &v : rows)
        ++perMemberPool[{v.toObject().value(QStringLiteral("MEMBERSID")).toInt(), v.toObject().value(QStringLiteral("POOL")).toInt()}];
    for (const Slot &s : std::as_const(expected)) {
        ++expectedPerMemberPool[{std::get<0>(s), std::get<2>(s)}];
        QVERIFY(bests.contains(s));
    }
    QCOMPARE(perMemberPool, expectedPerMemberPool);
}

// Takes the first member of the --all listing over a wide period. It then asks for that member
// alone, ordered by time, and expects the same rows as whole JSON objects, with times that never
// fall.
void TstPbCli::rowsOfOneMember()
{
    const test::CliRun all = runCli(db({QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--from"),
                                        QStringLiteral("2000-01-01"), QStringLiteral("--to"), QStringLiteral("2030-12-31"),
                                        QStringLiteral("--json")}));
    QCOMPARE(all.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(all.out.toUtf8()).array();
    QVERIFY(!rows.isEmpty());
    const int member = rows.at(0).toObject().value(QStringLiteral("MEMBERSID")).toInt();
    QList<QJsonObject> expected;
    for (const QJsonValue &v : rows)
        if (v.toObject().value(QStringLiteral("MEMBERSID")).toInt() == member)
            expected.append(v.toObject());

    const test::CliRun one = runCli(db({QStringLiteral("pb"), QStringLiteral("--member"), QString::number(member),
                                        QStringLiteral("--from"), QStringLiteral("2000-01-01"), QStringLiteral("--to"),
                                        QStringLiteral("2030-12-31"), QStringLiteral("--order"), QStringLiteral("time"),
                                        QStringLiteral("--json")}));
    QCOMPARE(one.exitCode, 0);
    const QJsonArray byTime = QJsonDocument::fromJson(one.out.toUtf8()).array();
    QCOMPARE(byTime.size(), expected.size());
    // Starts at 0, so the first time always passes the ordering check.
    int last = 0;
    for (const QJsonValue &v : byTime) {
        const int time = v.toObject().value(QStringLiteral("TIME_VALUE")).toInt();
        QVERIFY(time >= last);
        last = time;
        QVERIFY(expected.contains(v.toObject()));
        // Over all time every best is the best ever.
        QCOMPARE(v.toObject().value(QStringLiteral("NEW")).toInt(), 1);
    }
}

// Each row gives the arguments, the expected exit code and a piece of the error text. The member
// and filter names that do not exist expect 1; arguments that are rejected outright expect 2.
void TstPbCli::wrongInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown member") << QStringList{QStringLiteral("pb"), QStringLiteral("--member"), QStringLiteral("999999")}
                                    << 1 << "no member 999999";
    QTest::newRow("period backwards") << QStringList{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--from"),
                                                     QStringLiteral("2023-05-01"), QStringLiteral("--to"), QStringLiteral("2023-04-30")}
                                      << 2 << "before it starts";
    QTest::newRow("bad date") << QStringList{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--to"), QStringLiteral("1.5.2023")}
                              << 2 << "YYYY-MM-DD";
    QTest::newRow("unknown order") << QStringList{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--order"), QStringLiteral("NAME")}
                                   << 2 << "unknown --order";
    QTest::newRow("member and all") << QStringList{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--member"), QStringLiteral("1")}
                                    << 2 << "either";
    QTest::newRow("unknown filter") << QStringList{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--filter"), QStringLiteral("nosuch")}
                                    << 1 << "nosuch";
    QTest::newRow("new without period") << QStringList{QStringLiteral("pb"), QStringLiteral("new")} << 2 << "--from";
}

// Besides the exit code and the message on stderr, a failing run must write nothing to stdout.
void TstPbCli::wrongInput()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::CliRun run = runCli(db(args));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// Prints the first listed member's sheet with statistics and a comparison date of 2019-01-01. Page
// 1 must show every TIME that member has in the period. Printing for a member that does not exist
// must end with exit code 1.
void TstPbCli::printedSheet()
{
    const QStringList period{QStringLiteral("--from"), QStringLiteral("2021-01-01"), QStringLiteral("--to"), QStringLiteral("2023-12-31")};
    const test::CliRun all = runCli(db(QStringList{QStringLiteral("pb"), QStringLiteral("--all"), QStringLiteral("--json")} + period));
    const QJsonArray rows = QJsonDocument::fromJson(all.out.toUtf8()).array();
    QVERIFY(!rows.isEmpty());
    const int member = rows.at(0).toObject().value(QStringLiteral("MEMBERSID")).toInt();
    const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
    const test::CliRun print = runCli(db(QStringList{QStringLiteral("pb"), QStringLiteral("print"), QStringLiteral("--member"),
                                                     QString::number(member), QStringLiteral("--stats"), QStringLiteral("--compare"),
                                                     QStringLiteral("2019-01-01"), QStringLiteral("--out"), pdf}
                                         + period));
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    // Only the first page is read, so the test relies on this member's times fitting on page 1.
    const QString text = test::pdfText(pdf, 1);
    for (const QJsonValue &v : rows) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("MEMBERSID")).toInt() == member)
            QVERIFY2(text.contains(r.value(QStringLiteral("TIME")).toString()), qPrintable(text));
    }
    // The comparison date is held at the day before the period.
    QVERIFY2(text.contains(QStringLiteral("2020")), qPrintable(text));
    const test::CliRun wrong = runCli(db({QStringLiteral("pb"), QStringLiteral("print"), QStringLiteral("--member"),
                                          QStringLiteral("999999"), QStringLiteral("--out"), pdf}));
    QCOMPARE(wrong.exitCode, 1);
}

// Changes a copy, so the shared file stays as generated for the other tests. POOL 2 is set on the
// meet with the lowest id, and a member with a time above 10 at that meet is chosen.
void TstPbCli::printedSheetInYards()
{
    // A copy of the club where one meet was swum in yards.
    const QString copy = m_dir.filePath(QStringLiteral("yards.db"));
    QVERIFY(QFile::copy(m_path, copy));
    int member = 0;
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(copy));
        auto meet = c.SelectValue(QStringLiteral("select min(MEETSID) from MEETS"));
        QVERIFY(meet);
        QVERIFY(c.ExecSQL(QStringLiteral("update MEETS set POOL = 2 where MEETSID = :PID"), {{QStringLiteral("PID"), meet->toInt()}}));
        auto m = c.SelectValue(QStringLiteral("select min(MEMBERSID) from RESULTS where MEETSID = :PID and TOTALTIME > 10"), QString(),
                               QVariant(), {{QStringLiteral("PID"), meet->toInt()}});
        QVERIFY(m);
        member = m->toInt();
    }
    const QString pdf = m_dir.filePath(QStringLiteral("yards.pdf"));
    const test::CliRun print = runCli({QStringLiteral("--db"), copy, QStringLiteral("pb"), QStringLiteral("print"), QStringLiteral("--member"),
                                       QString::number(member), QStringLiteral("--from"), QStringLiteral("1990-01-01"),
                                       QStringLiteral("--to"), QStringLiteral("2030-12-31"), QStringLiteral("--out"), pdf});
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    // Matches a distance written with a "y" unit, for example "100y " in the printed text; \b
    // keeps it from matching inside a longer token.
    static const QRegularExpression yards(QStringLiteral("\\b\\d+y\\s"));
    const QString text = test::pdfText(pdf, 1);
    QVERIFY2(yards.match(text).hasMatch(), qPrintable(text));
}

// The filter row sets YOBMIN and YOBMAX to 1800 and lists three member ids as "a,b,c". With
// --multi, the output directory must then hold one member_<id>.htm per member, index.html, and no
// other member pages.
void TstPbCli::printedFilterInPages()
{
    // A stored filter of three members with results (nobody by birth year, three added by number);
    // with --multi each gets a page of his own.
    const QString copy = m_dir.filePath(QStringLiteral("filter.db"));
    QVERIFY(QFile::copy(m_path, copy));
    QList<int> members;
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(copy));
        auto q = c.NewQuery(QStringLiteral("select distinct MEMBERSID from RESULTS where TOTALTIME > 10 order by MEMBERSID limit 3"));
        QVERIFY(q->open());
        for (; !q->eof(); q->next())
            members << q->asInteger(QStringLiteral("MEMBERSID"));
        // The query is closed before ExecSQL runs on the same connection.
        q->close();
        QCOMPARE(members.size(), 3);
        QVERIFY(c.ExecSQL(QStringLiteral("insert into FILTERS (FILTERSID, NAME, YOBMIN, YOBMAX, MEMBERS) values (9901, 'Drei', 1800, 1800, :PIDS)"),
                          {{QStringLiteral("PIDS"), QStringLiteral("%1,%2,%3").arg(members.at(0)).arg(members.at(1)).arg(members.at(2))}}));
    }
    QTemporaryDir out;
    const test::CliRun print = runCli({QStringLiteral("--db"), copy, QStringLiteral("pb"), QStringLiteral("print"), QStringLiteral("--filter"),
                                       QStringLiteral("Drei"), QStringLiteral("--from"), QStringLiteral("1990-01-01"), QStringLiteral("--to"),
                                       QStringLiteral("2030-12-31"), QStringLiteral("--multi"), QStringLiteral("--out"), out.path()});
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    const QDir dir(out.path());
    for (int member : std::as_const(members))
        QVERIFY2(QFile::exists(dir.filePath(QStringLiteral("member_%1.htm").arg(member))), qPrintable(dir.entryList().join(u',')));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("index.html"))));
    QCOMPARE(dir.entryList({QStringLiteral("member_*.htm")}, QDir::Files).size(), 3);
}

// Takes the new bests of 2022-01-01 to 2022-03-31 as JSON, then prints the honour list for the
// same period. Every row's name, and its time followed by ";", must appear somewhere in the PDF.
void TstPbCli::honourListHoldsTheNewBests()
{
    const QStringList period{QStringLiteral("--from"), QStringLiteral("2022-01-01"), QStringLiteral("--to"), QStringLiteral("2022-03-31")};
    const test::CliRun news = runCli(db(QStringList{QStringLiteral("pb"), QStringLiteral("new"), QStringLiteral("--json")} + period));
    const QJsonArray rows = QJsonDocument::fromJson(news.out.toUtf8()).array();
    QVERIFY(!rows.isEmpty());
    const QString pdf = m_dir.filePath(QStringLiteral("honour.pdf"));
    const test::CliRun print = runCli(db(QStringList{QStringLiteral("pb"), QStringLiteral("honour"), QStringLiteral("--with-records"),
                                                     QStringLiteral("--out"), pdf} + period));
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    QString text;
    // Joins the text of all pages, since the list may run over more than one page.
    for (int page = 1, pages = test::pdfPages(pdf); page <= pages; ++page)
        text += test::pdfText(pdf, page);
    // Collapses line breaks and runs of blanks to single spaces, so a name or a time split across
    // lines still matches.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const QJsonValue &v : rows) {
        const QJsonObject r = v.toObject();
        QVERIFY2(text.contains(r.value(QStringLiteral("NAME")).toString()), qPrintable(r.value(QStringLiteral("NAME")).toString()));
        QVERIFY2(text.contains(QStringLiteral(" ") + r.value(QStringLiteral("TIME")).toString() + u';'),
                 qPrintable(r.value(QStringLiteral("TIME")).toString()));
    }
}

// Prints the time table defined in the source tree's liste2.ztb, restricted to LCM. Page 1 must
// show 50 m headings and no 25 m ones. A table file that does not exist must end with exit code 1.
void TstPbCli::timeTable()
{
    const QString pdf = m_dir.filePath(QStringLiteral("table.pdf"));
    const QString ztb = test::sourceDir() + QStringLiteral("/resources/defs/liste2.ztb");
    const test::CliRun print = runCli(db({QStringLiteral("pb"), QStringLiteral("table"), ztb, QStringLiteral("--course"),
                                          QStringLiteral("LCM"), QStringLiteral("--from"), QStringLiteral("2000-01-01"),
                                          QStringLiteral("--to"), QStringLiteral("2030-12-31"), QStringLiteral("--out"), pdf}));
    QVERIFY2(print.exitCode == 0, qPrintable(print.err));
    QVERIFY(test::pdfText(pdf, 1).contains(QStringLiteral("(50m)")));
    QVERIFY(!test::pdfText(pdf, 1).contains(QStringLiteral("(25m)")));
    const test::CliRun missing = runCli(db({QStringLiteral("pb"), QStringLiteral("table"), m_dir.filePath(QStringLiteral("none.ztb")),
                                            QStringLiteral("--out"), pdf}));
    QCOMPARE(missing.exitCode, 1);
}

QTEST_GUILESS_MAIN(TstPbCli)
#include "tst_pbcli.moc"
