// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include "core/datevalue.h"
#include "db/generator.h"
#include "db/oxaadoconnection.h"
#include "swim/swimcodes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using zirmel::test::runCli;

namespace {

// Parses the CLI's standard output. Anything that is not a JSON array goes through the document's
// object, which is empty for invalid JSON, so later lookups find no keys and the comparisons fail.
QJsonValue jsonOf(const test::CliRun &run)
{
    const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// Any other text, including the empty string, gives -1. bestPerSwimmer reads -1 as no course
// filter, and recordListRoundTrip as a record to skip.
int poolOf(const QString &course)
{
    return course == u"SCM" ? 0 : course == u"LCM" ? 1 : course == u"SCY" ? 2 : -1;
}

} // namespace

class TstResultCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void rankingsAgreeWithBestPerSwimmer_data();
    void rankingsAgreeWithBestPerSwimmer();
    void rankingOptions();
    void relayRanking();
    void wrongUsage_data();
    void wrongUsage();
    void recordListRoundTrip();

private:
    // Puts --db and the test database path in front of every argument list.
    QStringList db(const QStringList &args) const { return QStringList{QStringLiteral("--db"), m_path} + args; }
    // The independent best list: each swimmer's fastest time, fastest first.
    QList<std::pair<int, int>> bestPerSwimmer(int style, int pool, int sex);

    QTemporaryDir m_dir;
    QString m_path;
};

// All tests share one generated database of 400 members, 60 meets and 15000 results, built with
// the fixed seed 7.
void TstResultCli::initTestCase()
{
    m_path = m_dir.filePath(QStringLiteral("club.db"));
    db::GeneratorOptions o;
    o.members = 400;
    o.meets = 60;
    o.results = 15000;
    o.seed = 7;
    auto summary = db::GenerateClubDatabase(m_path, o);
    QVERIFY2(summary, summary ? "" : qPrintable(summary.error().message));
}

// Computes the expected ranking straight from SQL, independently of the CLI: each member's minimum
// TOTALTIME for the style, counting only times above 10. Pool and sex conditions are added only
// when those values are 0 or more. Equal best times have no defined order, so the test compares
// times by position and (member, time) pairs as a set.
QList<std::pair<int, int>> TstResultCli::bestPerSwimmer(int style, int pool, int sex)
{
    db::TOxaADOConnection c;
    if (!c.OpenFile(m_path))
        return {};
    QString sql = QStringLiteral("select R.MEMBERSID as MEMBERSID, min(R.TOTALTIME) as BEST from RESULTS R, MEETS M, MEMBERS P "
                                 "where R.MEETSID = M.MEETSID and R.MEMBERSID = P.MEMBERSID and R.STYLESID = :PSTYLE "
                                 "and R.TOTALTIME > 10");
    db::TOxaParams p{{QStringLiteral("PSTYLE"), style}};
    // Each condition adds its parameter at the same time, so the SQL and the bound names always
    // match.
    if (pool >= 0) {
        sql += QStringLiteral(" and M.POOL = :PPOOL");
        p.append({QStringLiteral("PPOOL"), pool});
    }
    if (sex >= 0) {
        sql += QStringLiteral(" and P.SEX = :PSEX");
        p.append({QStringLiteral("PSEX"), sex});
    }
    auto q = c.NewQuery(sql + QStringLiteral(" group by R.MEMBERSID order by BEST"));
    q->setParams(p);
    QList<std::pair<int, int>> rows;
    // A failed open returns an empty list, which the caller's size check then rejects.
    if (!q->open())
        return rows;
    for (; !q->eof(); q->next())
        rows.append({q->asInteger(QStringLiteral("MEMBERSID")), q->asInteger(QStringLiteral("BEST"))});
    q->close();
    return rows;
}

void TstResultCli::rankingsAgreeWithBestPerSwimmer_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("styleId");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("sex");
    QTest::newRow("100 free SCM F") << "100 FREE" << 2 << "SCM" << "F";
    QTest::newRow("50 back LCM M") << "50 BACK" << 9 << "LCM" << "M";
    QTest::newRow("200 medley M") << "200 MEDLEY" << 18 << "" << "M";
    QTest::newRow("100 breast SCM") << "100 BREAST" << 13 << "SCM" << "";
}

void TstResultCli::rankingsAgreeWithBestPerSwimmer()
{
    QFETCH(QString, style);
    QFETCH(int, styleId);
    QFETCH(QString, course);
    QFETCH(QString, sex);
    // A count of 100000 is far above the 400 generated members, so every swimmer is listed rather
    // than the default 50.
    QStringList args{QStringLiteral("rankings"), QStringLiteral("--style"), style, QStringLiteral("--json"),
                     QStringLiteral("--count"), QStringLiteral("100000")};
    if (!course.isEmpty())
        args << QStringLiteral("--course") << course;
    if (!sex.isEmpty())
        args << QStringLiteral("--sex") << sex;
    const test::CliRun run = runCli(db(args));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject o = jsonOf(run).toObject();
    QCOMPARE(o.value(QStringLiteral("style_id")).toInt(), styleId);
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();

    // Sex "M" maps to 0, "F" to 1 and empty to -1 (no filter), the MEMBERS.SEX codes the SQL
    // compares against.
    const QList<std::pair<int, int>> expected =
        bestPerSwimmer(styleId, poolOf(course), sex.isEmpty() ? -1 : sex == u"M" ? 0 : 1);
    // Guards against a case with too little data to show anything.
    QVERIFY(expected.size() > 20);
    QCOMPARE(rows.size(), expected.size());
    QSet<std::pair<int, int>> listed;
    QString previousRank;
    int previousTime = 0;
    // A time equal to the previous row's repeats that rank; otherwise the rank is the 1-based
    // position with a dot. For example, times 6000, 6000, 6100 give "1.", "1.", "3.". The first
    // row never matches previousTime 0, because every time is above 10.
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject r = rows.at(i).toObject();
        const int time = r.value(QStringLiteral("time_value")).toInt();
        QCOMPARE(time, expected.at(i).second);
        listed.insert({r.value(QStringLiteral("MEMBERSID")).toInt(), time});
        const QString rank = r.value(QStringLiteral("rank")).toString();
        QCOMPARE(rank, time == previousTime ? previousRank : QString::number(i + 1) + u'.');
        previousRank = rank;
        previousTime = time;
    }
    // Comparing sets of (member, time) lets tied swimmers appear in either order.
    const QSet<std::pair<int, int>> best(expected.begin(), expected.end());
    QCOMPARE(listed, best);

    // Most swimmers of the generated club have no MEMBERSMEETS rows at all; they are listed.
    db::TOxaADOConnection c;
    QVERIFY(c.OpenFile(m_path));
    auto without = c.SelectIntegers(QStringLiteral("select MEMBERSID from MEMBERS P where not exists "
                                                   "(select 1 from MEMBERSMEETS MM where MM.MEMBERSID = P.MEMBERSID)"));
    QVERIFY(without);
    const QSet<int> noEntry(without->begin(), without->end());
    QVERIFY(std::any_of(listed.begin(), listed.end(), [&](const std::pair<int, int> &e) { return noEntry.contains(e.first); }));

    // The default length is 50.
    args.removeAt(args.indexOf(QStringLiteral("--count")) + 1);
    // The value was removed first, on the line above. Removing the flag first would make indexOf
    // return -1, and removeAt(0) would then drop "rankings".
    args.removeAt(args.indexOf(QStringLiteral("--count")));
    const test::CliRun top = runCli(db(args));
    // The min() covers a case with fewer than 50 swimmers.
    QCOMPARE(jsonOf(top).toObject().value(QStringLiteral("rows")).toArray().size(), std::min<qsizetype>(50, expected.size()));
}

void TstResultCli::rankingOptions()
{
    const QStringList base{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 FREE"),
                           QStringLiteral("--sex"), QStringLiteral("F"), QStringLiteral("--count"), QStringLiteral("100000")};
    // --all-results lists every result instead of one per swimmer. The row count must therefore
    // equal the plain SQL count of women's (SEX 1) results of style 2 with times above 10.
    const test::CliRun all = runCli(db(base + QStringList{QStringLiteral("--all-results"), QStringLiteral("--json")}));
    QCOMPARE(all.exitCode, 0);
    db::TOxaADOConnection c;
    QVERIFY(c.OpenFile(m_path));
    auto rows = c.SelectValue(QStringLiteral("select count(*) from RESULTS R, MEMBERS P where R.MEMBERSID = P.MEMBERSID "
                                             "and R.STYLESID = 2 and R.TOTALTIME > 10 and P.SEX = 1"));
    QVERIFY(rows);
    QCOMPARE(jsonOf(all).toObject().value(QStringLiteral("rows")).toArray().size(), rows->toInt());

    // A period and an age window only narrow the list; every row lies in them.
    const test::CliRun narrow = runCli(db(base + QStringList{QStringLiteral("--from"), QStringLiteral("2015-01-01"),
                                                             QStringLiteral("--to"), QStringLiteral("2018-12-31"),
                                                             QStringLiteral("--age"), QStringLiteral("10-14"),
                                                             QStringLiteral("--json")}));
    QVERIFY2(narrow.exitCode == 0, qPrintable(narrow.err));
    const QJsonArray list = jsonOf(narrow).toObject().value(QStringLiteral("rows")).toArray();
    QVERIFY(!list.isEmpty());
    for (const QJsonValue &v : list) {
        const QDate d = QDate::fromString(v.toObject().value(QStringLiteral("date")).toString(), Qt::ISODate);
        QVERIFY(d >= QDate(2015, 1, 1) && d <= QDate(2018, 12, 31));
        // Age here is the year of the swim minus the birth year, which must lie between 10 and 14
        // inclusive.
        const int age = d.year() - v.toObject().value(QStringLiteral("birth_year")).toInt();
        QVERIFY2(age >= 10 && age <= 14, qPrintable(QString::number(age)));
    }

    // Without --json the output is CSV: a header plus one line per row, so --count 3 gives 4 lines
    // and the first data row starts with rank "1.".
    const test::CliRun csv = runCli(db(QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("50 FREE"),
                                                   QStringLiteral("--count"), QStringLiteral("3")}));
    QCOMPARE(csv.exitCode, 0);
    const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first(), QStringLiteral("RANK,MEMBERSID,NAME,BIRTHYEAR,CLUB,TIME,DATE,MEET,POINTS"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("1.,")));
}

void TstResultCli::relayRanking()
{
    const test::CliRun run = runCli(db({QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("4x100 FREE"),
                                        QStringLiteral("--json")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonObject o = jsonOf(run).toObject();
    // 24 is the 4x100 freestyle style id, the same as Free4x100 in the other test files.
    QCOMPARE(o.value(QStringLiteral("style_id")).toInt(), 24);
    const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
    QVERIFY(!rows.isEmpty());
    int previous = 0;
    for (const QJsonValue &v : rows) {
        const int time = v.toObject().value(QStringLiteral("time_value")).toInt();
        // Times must not decrease, though ties are allowed, and each row must carry a relay id.
        QVERIFY(time >= previous);
        QVERIFY(v.toObject().value(QStringLiteral("RELAYSID")).toInt() > 0);
        previous = time;
    }
}

void TstResultCli::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");   // a part of the message; empty: any message
    // Exit code 2 marks arguments that fail parsing or checking: a missing or unknown style, a bad
    // course, a single age instead of a range, a non-ISO date, an unknown records verb. Exit code
    // 1 marks valid arguments that name something absent from the database.
    QTest::newRow("no style") << QStringList{QStringLiteral("rankings")} << 2 << QString();
    QTest::newRow("bad style") << QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 CRAWL")} << 2 << QString();
    QTest::newRow("bad course") << QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 FREE"),
                                               QStringLiteral("--course"), QStringLiteral("XYZ")} << 2 << QString();
    QTest::newRow("bad age") << QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 FREE"),
                                            QStringLiteral("--age"), QStringLiteral("12")} << 2 << QString();
    QTest::newRow("bad date") << QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 FREE"),
                                             QStringLiteral("--from"), QStringLiteral("1.1.2010")} << 2 << QString();
    QTest::newRow("records verb") << QStringList{QStringLiteral("records"), QStringLiteral("print")} << 2 << QString();
    QTest::newRow("unknown list") << QStringList{QStringLiteral("records"), QStringLiteral("show"), QStringLiteral("--list"),
                                                 QStringLiteral("999")} << 1 << QString();
    QTest::newRow("unknown meet") << QStringList{QStringLiteral("records"), QStringLiteral("check"), QStringLiteral("--meet"),
                                                 QStringLiteral("99999")} << 1
                                  << QStringLiteral("there is no meet 99999");
    QTest::newRow("unknown club") << QStringList{QStringLiteral("records"), QStringLiteral("add"), QStringLiteral("--name"),
                                                 QStringLiteral("X"), QStringLiteral("--club"), QStringLiteral("NOPE")} << 1
                                  << QStringLiteral("there is no club with the code NOPE");
}

void TstResultCli::wrongUsage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::CliRun run = runCli(db(args));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!run.err.isEmpty());
    // An empty expected message matches any stderr, since contains() with an empty string is true;
    // the isEmpty check above still requires some message.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TstResultCli::recordListRoundTrip()
{
    test::CliRun run = runCli(db({QStringLiteral("records"), QStringLiteral("add"), QStringLiteral("--name"),
                                  QStringLiteral("Offene Rekorde"), QStringLiteral("--code"), QStringLiteral("OR")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // records add prints the new list's id on standard output.
    const QString list = run.out.trimmed();
    // An id above 1, and two lists after adding, mean the generated database already holds one
    // list.
    QVERIFY(list.toInt() > 1);
    run = runCli(db({QStringLiteral("records"), QStringLiteral("lists"), QStringLiteral("--json")}));
    QCOMPARE(jsonOf(run).toArray().size(), 2);

    // generate prints the number of entries it inserted, which must be positive so that there is a
    // record to beat.
    run = runCli(db({QStringLiteral("records"), QStringLiteral("generate"), QStringLiteral("--list"), list}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(run.out.trimmed().toInt() > 0);
    run = runCli(db({QStringLiteral("records"), QStringLiteral("show"), QStringLiteral("--list"), list, QStringLiteral("--json")}));
    QCOMPARE(run.exitCode, 0);
    const QJsonArray records = jsonOf(run).toArray();
    QVERIFY(!records.isEmpty());

    // A faster swim of the first record's style, course and sex at a new meet, by a swimmer without
    // a MEMBERSMEETS row there.
    QJsonObject first;
    // The first record that is not a relay and has a known course sets the style, course and sex
    // of the new swim.
    for (const QJsonValue &v : records)
        if (!v.toObject().value(QStringLiteral("relay")).toBool() && poolOf(v.toObject().value(QStringLiteral("course")).toString()) >= 0) {
            first = v.toObject();
            break;
        }
    QVERIFY(!first.isEmpty());
    const int style = first.value(QStringLiteral("style_id")).toInt();
    const int pool = poolOf(first.value(QStringLiteral("course")).toString());
    const int sex = first.value(QStringLiteral("sex")).toString() == u"M" ? 0 : 1;
    // The stored time is converted to hundredths, lowered by 50 (half a second) and converted
    // back, rather than having 50 subtracted from the stored value directly.
    const int faster = swim::HundredthsToSwimTime(swim::SwimTimeToHundredths(first.value(QStringLiteral("time_value")).toInt()) - 50);
    const QDate day(2030, 3, 1);
    int meet = 0;
    int result = 0;
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_path));
        // New ids are one above the current maxima, so they cannot collide with generated rows.
        meet = c.SelectValue(QStringLiteral("select max(MEETSID) + 1 from MEETS")).valueOr(0).toInt();
        result = c.SelectValue(QStringLiteral("select max(RESULTSID) + 1 from RESULTS")).valueOr(0).toInt();
        // The swimmer is the lowest member id of the record's sex born after 2000-03-01 and before
        // 2014-03-01, that is, aged between 16 and 30 on the meet day. Dates are bound as
        // DateValue day numbers.
        const int member = c.SelectValue(QStringLiteral("select min(MEMBERSID) from MEMBERS where SEX = :PSEX and BIRTHDATE > :PFROM "
                                                        "and BIRTHDATE < :PTO"),
                                         QString(), 0,
                                         {{QStringLiteral("PSEX"), sex},
                                          {QStringLiteral("PFROM"), core::DateValue::fromDate(day.addYears(-30)).days()},
                                          {QStringLiteral("PTO"), core::DateValue::fromDate(day.addYears(-16)).days()}})
                               .valueOr(0)
                               .toInt();
        QVERIFY(member > 0);
        // The meet covers only the new day, which is also its age date. Its POOL is the record's
        // course, so the swim falls in the same slot as the record.
        const double d = core::DateValue::fromDate(day).days();
        QVERIFY(c.ExecSQL(QStringLiteral("insert into MEETS (MEETSID, NAME, PLACE, MINDATE, MAXDATE, AGEDATE, POOL, AGECALCTYPE, IPSYEAR) "
                                         "values (:PID, 'Zukunft', 'Bern', :PDAY, :PDAY, :PDAY, :PPOOL, 0, 2002)"),
                          {{QStringLiteral("PID"), meet}, {QStringLiteral("PDAY"), d}, {QStringLiteral("PPOOL"), pool}}));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTDATE, TOTALTIME, "
                                         "EVENTTYP, EVENTNUMB) values (:PID, :PMEMBER, :PMEET, :PSTYLE, :PDAY, :PTIME, 0, 1)"),
                          {{QStringLiteral("PID"), result}, {QStringLiteral("PMEMBER"), member}, {QStringLiteral("PMEET"), meet},
                           {QStringLiteral("PSTYLE"), style}, {QStringLiteral("PDAY"), d}, {QStringLiteral("PTIME"), faster}}));
        // The connection is closed before the CLI opens the same file.
        c.Close();
    }
    // check --accept for the new meet reports the records beaten there and enters them. Rows of
    // other lists are filtered out, so only this list's outcome is counted.
    run = runCli(db({QStringLiteral("records"), QStringLiteral("check"), QStringLiteral("--meet"), QString::number(meet),
                     QStringLiteral("--accept"), QStringLiteral("--json")}));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QJsonArray mine;
    for (const QJsonValue &v : jsonOf(run).toArray())
        if (v.toObject().value(QStringLiteral("RECORDLISTSID")).toInt() == list.toInt())
            mine.append(v);
    // The list gets exactly one entry: the new result with the faster time.
    QCOMPARE(mine.size(), 1);
    QCOMPARE(mine.at(0).toObject().value(QStringLiteral("RESULTSID")).toInt(), result);
    QCOMPARE(mine.at(0).toObject().value(QStringLiteral("time_value")).toInt(), faster);

    run = runCli(db({QStringLiteral("records"), QStringLiteral("show"), QStringLiteral("--list"), list, QStringLiteral("--json")}));
    bool found = false;
    // Every shown row for the same style, course and sex must now carry the faster time and the
    // new meet's name.
    for (const QJsonValue &v : jsonOf(run).toArray()) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("style_id")).toInt() == style && poolOf(r.value(QStringLiteral("course")).toString()) == pool
            && r.value(QStringLiteral("sex")).toString() == first.value(QStringLiteral("sex")).toString()) {
            QCOMPARE(r.value(QStringLiteral("time_value")).toInt(), faster);
            QCOMPARE(r.value(QStringLiteral("meet")).toString(), QStringLiteral("Zukunft"));
            found = true;
        }
    }
    QVERIFY(found);
}

QTEST_GUILESS_MAIN(TstResultCli)
#include "tst_resultcli.moc"
