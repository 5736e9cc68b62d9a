// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "benchclub.h"

#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/oxaadoconnection.h"
#include "results/rankingdataset.h"
#include "results/recordbook.h"
#include "results/recordgenerator.h"
#include "results/recordnewchecker.h"
#include "swim/stylelist.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace zirmel;

namespace {

// Style id passed to SetStyle and ResultDataSet as 100 m freestyle by the benchmarks below.
constexpr int Free100 = 2;

// Copies the generated club file beside it, so writing benchmarks never change the shared file.
// The old copy is removed first because QFile::copy does not overwrite an existing target. The
// results of remove and copy are not checked.
QString scratchCopy(const QString &name)
{
    const QString copy = QFileInfo(bench::generatedClubFile()).absolutePath() + u'/' + name;
    QFile::remove(copy);
    QFile::copy(bench::generatedClubFile(), copy);
    return copy;
}

// The data module on the club file, closed before the application object goes.
std::unique_ptr<db::TDmoClub> &openModule()
{
    static std::unique_ptr<db::TDmoClub> dm;
    return dm;
}

// Creates and opens the module on the first call; every later call returns the same one. A failed
// open is fatal.
db::TDmoClub &module()
{
    std::unique_ptr<db::TDmoClub> &dm = openModule();
    if (!dm) {
        dm = std::make_unique<db::TDmoClub>();
        if (auto st = dm->Open(bench::generatedClubFile()); !st)
            qFatal("opening the benchmark database: %s", qPrintable(st.error().message));
    }
    return *dm;
}

// The best 50 women of 100 m freestyle, short course, one result each.
void rankingTop50(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    results::TRankingDataSet ds(dm);
    ds.SetStyle(Free100);
    ds.SetSex(1);
    ds.SetPool(0);
    for (auto _ : state) {
        if (auto st = ds.OpenRanking(); !st)
            state.SkipWithError(qPrintable(st.error().message));
        int n = 0;
        // NextQualifying returns false while a qualifying row was reached, so the loop stops at 50
        // rows or at the first true. With only 30 qualifying rows, n ends at 30.
        while (n < 50 && !ds.NextQualifying())
            ++n;
        benchmark::DoNotOptimize(n);
        // Closed each run so the next OpenRanking starts from the top again.
        ds.close();
    }
}
BENCHMARK(rankingTop50)->Unit(benchmark::kMillisecond);

// The same over every course and sex, with the member columns (the command line's default).
void rankingTop50AllCourses(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    // Sex and pool are not set here, unlike the benchmark above.
    results::TRankingDataSet ds(dm);
    ds.SetStyle(Free100);
    for (auto _ : state) {
        if (auto st = ds.OpenRanking(); !st)
            state.SkipWithError(qPrintable(st.error().message));
        int n = 0;
        while (n < 50 && !ds.NextQualifying()) {
            // Reading the member name on each row makes the member columns part of the timed work.
            benchmark::DoNotOptimize(ds.MemberName());
            ++n;
        }
        ds.close();
    }
}
BENCHMARK(rankingTop50AllCourses)->Unit(benchmark::kMillisecond);

// Every row of 100 m freestyle with its points under its meet's table.
void pointsOfAStyle(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    results::TResultDataSet ds(dm);
    ds.SetStyle(Free100);
    qint64 rows = 0;
    for (auto _ : state) {
        if (auto st = ds.Open(results::KindTimes, false); !st)
            state.SkipWithError(qPrintable(st.error().message));
        qint64 sum = 0;
        // Reset each run, so the counter after the loop is the row count of the last run.
        rows = 0;
        for (; !ds.eof(); ds.next()) {
            // Summing the points forces them to be computed for every row.
            sum += ds.Points();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        ds.close();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(pointsOfAStyle)->Unit(benchmark::kMillisecond);

// Every style, course and sex with the whole history: argument 0 a new list without club,
// 1 the generated club list (club 1, results swum for the club).
void generateAllRecords(benchmark::State &state)
{
    int inserted = 0;
    for (auto _ : state) {
        // Copying the file, opening it and building the options are untimed; only GenerateRecords
        // and nothing else is measured. Every iteration starts from a fresh copy, so all three
        // runs do the same work.
        state.PauseTiming();
        auto dm = std::make_unique<db::TDmoClub>();
        if (auto st = dm->Open(scratchCopy(QStringLiteral("records.db"))); !st)
            state.SkipWithError(qPrintable(st.error().message));
        results::GenerateOptions o;
        if (state.range(0) == 0) {
            results::RecordListData data;
            data.name = QStringLiteral("Alle");
            // If AddList fails, valueOr gives list id 0.
            o.listId = results::RecordBook(*dm).AddList(data).valueOr(0);
        } else {
            o.listId = 1;
            // List 1 already holds entries, so they are deleted before the new ones are written.
            o.deleteExisting = true;
        }
        o.pools = {0, 1, 2, 3, 4};
        o.sexes = {0, 1};
        // Every style in the module's sorted list is added, together with pools 0 to 4 and both
        // sexes.
        for (const swim::StyleRow &row : dm->styles().sortedRows())
            o.styleIds << row.style.id;
        state.ResumeTiming();
        auto summary = results::GenerateRecords(*dm, o);
        if (!summary)
            state.SkipWithError(qPrintable(summary.error().message));
        else
            inserted = summary->inserted;
        // Closing is untimed and its status is ignored.
        state.PauseTiming();
        (void)dm->Close();
        state.ResumeTiming();
    }
    state.counters["entries"] = inserted;
}
BENCHMARK(generateAllRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

// The results and relays of the meet with the most results, checked against every list (the
// cache of current records is filled for each run, as a check run does).
void newRecordCheckOfAMeet(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    // The meet and its row ids are looked up once, before the loop, so the queries are not timed.
    // If the query fails, valueOr gives meet 0.
    const int meet = dm.connection()
                         .SelectValue(QStringLiteral("select MEETSID from RESULTS group by MEETSID order by count(*) desc limit 1"))
                         .valueOr(0)
                         .toInt();
    const db::TOxaParams p{{QStringLiteral("PMEET"), meet}};
    const QList<int> results = dm.connection().SelectIntegers(
        QStringLiteral("select RESULTSID from RESULTS where MEETSID = :PMEET and TOTALTIME > 10"), p).valueOr({});
    const QList<int> relays = dm.connection().SelectIntegers(
        QStringLiteral("select RELAYSID from RELAYS where MEETSID = :PMEET and TOTALTIME > 10"), p).valueOr({});
    int proposals = 0;
    for (auto _ : state) {
        // A new checker each run starts with an empty queue.
        results::RecordNewChecker checker(dm);
        for (int id : results)
            checker.QueueResult(id);
        for (int id : relays)
            checker.QueueRelay(id);
        if (auto st = checker.CheckQueued(); !st)
            state.SkipWithError(qPrintable(st.error().message));
        proposals = int(checker.Proposals().size());
    }
    // The results counter is the sum of queued results and relays.
    state.counters["results"] = double(results.size() + relays.size());
    state.counters["proposals"] = proposals;
}
BENCHMARK(newRecordCheckOfAMeet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A core application is enough here, since nothing draws text. The module is reset after
    // Shutdown, while the application object still exists.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openModule().reset();
    return 0;
}
