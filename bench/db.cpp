// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "benchclub.h"

#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/infos.h"
#include "db/maintenance.h"
#include "db/oxaadoclientdataset.h"
#include "db/oxaadoconnection.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace zirmel;
using namespace zirmel::db;

namespace {

// Copies the generated club to a file of the given name in the same temporary folder, so a
// benchmark that writes leaves the shared file as it was. An older copy of that name is removed
// first, because QFile::copy does not overwrite an existing target.
QString scratchCopy(const QString &name)
{
    const QString copy = QFileInfo(bench::generatedClubFile()).absolutePath() + u'/' + name;
    QFile::remove(copy);
    QFile::copy(bench::generatedClubFile(), copy);
    return copy;
}

// Each iteration opens the database through OpenClubDatabase on a fresh TOxaADOConnection and
// closes it again, so no state carries over between iterations.
void openWithUpgradeCheck(benchmark::State &state)
{
    const QString path = bench::generatedClubFile();
    for (auto _ : state) {
        TOxaADOConnection c;
        // SkipWithError does not leave the current iteration, so the connection is still closed
        // below even when opening failed.
        if (auto st = OpenClubDatabase(c, path); !st)
            state.SkipWithError(qPrintable(st.error().message));
        c.Close();
    }
}
BENCHMARK(openWithUpgradeCheck)->Unit(benchmark::kMillisecond);

// Same pattern as openWithUpgradeCheck, but through TDmoClub::Open and Close on a new module each
// iteration.
void openDataModule(benchmark::State &state)
{
    const QString path = bench::generatedClubFile();
    for (auto _ : state) {
        TDmoClub module;
        if (auto st = module.Open(path); !st)
            state.SkipWithError(qPrintable(st.error().message));
        (void)module.Close();
    }
}
BENCHMARK(openDataModule)->Unit(benchmark::kMillisecond);

// Reorganise changes the file, so each iteration starts from a fresh copy. Copying, opening and
// destroying the module run with timing paused, so only the Reorganise call is measured.
void reorganisation(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = scratchCopy(QStringLiteral("reorg.db"));
        auto module = std::make_unique<TDmoClub>();
        if (auto st = module->Open(path); !st)
            state.SkipWithError(qPrintable(st.error().message));
        state.ResumeTiming();
        auto report = Maintenance(*module).Reorganise();
        if (!report)
            state.SkipWithError(qPrintable(report.error().message));
        state.PauseTiming();
        // Resetting the module here, outside the timing, drops it before the next iteration's
        // scratchCopy replaces the same file.
        module.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(reorganisation)->Unit(benchmark::kMillisecond)->Iterations(3);

// Works on a scratch copy rather than the shared file, opened once outside the loop; each
// iteration draws 10,000 numbers from the same counter.
void nextId10000(benchmark::State &state)
{
    const QString path = scratchCopy(QStringLiteral("counters.db"));
    TOxaADOConnection c;
    if (auto st = OpenClubDatabase(c, path); !st)
        state.SkipWithError(qPrintable(st.error().message));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(c.NextId(QStringLiteral("GEN_RESULTSID")).valueOr(0));
    }
    // Items are the numbers drawn, iterations times 10,000; for example, 5 iterations report
    // 50,000 items.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(nextId10000)->Unit(benchmark::kMillisecond);

// The member panel's list: the query of the member list with its three display fields.
void memberList3000(benchmark::State &state)
{
    TDmoClub module;
    if (auto st = module.Open(bench::generatedClubFile()); !st)
        state.SkipWithError(qPrintable(st.error().message));
    // The whole list is rebuilt each iteration: the query, the three calculated fields, the name
    // index, opening and switching to that index.
    for (auto _ : state) {
        TOxaADOClientDataSet list(&module.connection(),
                                  QStringLiteral("select MEMBERSID,LASTNAME,FIRSTNAME,ZIP,PLACE,SEX,BIRTHDATE,BIRTHDAYINYEAR,"
                                                 "CLUBSID1,GROUPS from MEMBERS "),
                                  QStringLiteral("MEMBERSID"));
        (void)list.AddCalcField(QStringLiteral("FullnameDisplay"), FieldType::String, 100);
        (void)list.AddCalcField(QStringLiteral("ClubDisplay"), FieldType::String, 20);
        (void)list.AddCalcField(QStringLiteral("BirthdateDisplay"), FieldType::String, 15);
        // The handler captures the module by reference for the club lookup; it only lives as long
        // as this iteration's list, which the module outlasts.
        list.onCalcFields = [&module](DataRow &r) {
            r.setValue(QStringLiteral("FullnameDisplay"),
                       FullName(r.asString(QStringLiteral("LASTNAME")), r.asString(QStringLiteral("FIRSTNAME")), false));
            r.setValue(QStringLiteral("ClubDisplay"), module.ClubInfo(r.asInteger(QStringLiteral("CLUBSID1"))).code);
            const core::DateValue b = r.asDateTime(QStringLiteral("BIRTHDATE"));
            // An unset birth date shows as an empty string rather than as a formatted default
            // date.
            r.setValue(QStringLiteral("BirthdateDisplay"), b.isSet() ? b.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        };
        list.AddIndex(QStringLiteral("NAME"), QStringLiteral("LASTNAME;FIRSTNAME"));
        if (auto st = list.open(); !st)
            state.SkipWithError(qPrintable(st.error().message));
        (void)list.setIndexName(QStringLiteral("NAME"));
        benchmark::DoNotOptimize(list.recordCount());
    }
    // Items are counted as 3,000 per iteration, the member count of the generated club, rather
    // than the record count read.
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(memberList3000)->Unit(benchmark::kMillisecond);

// Walking all results: the forward cursor lists use, and the cached dataset with display fields.
void walkResultsForward(benchmark::State &state)
{
    TOxaADOConnection c;
    if (auto st = OpenClubDatabase(c, bench::generatedClubFile()); !st)
        state.SkipWithError(qPrintable(st.error().message));
    for (auto _ : state) {
        // A new query is opened and walked to eof each iteration. Summing TOTALTIME and passing
        // the sum to DoNotOptimize makes every row's value be read.
        auto q = c.NewQuery(QStringLiteral("select * from RESULTS where TOTALTIME > 10 order by STYLESID, TOTALTIME"));
        qint64 sum = 0;
        if (auto st = q->open(); !st)
            state.SkipWithError(qPrintable(st.error().message));
        for (; !q->eof(); q->next())
            sum += q->asInteger(QStringLiteral("TOTALTIME"));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(walkResultsForward)->Unit(benchmark::kMillisecond);

// The module is opened once; each iteration only reloads its cached results dataset under a new
// condition.
void cachedResults200k(benchmark::State &state)
{
    TDmoClub module;
    if (auto st = module.Open(bench::generatedClubFile()); !st)
        state.SkipWithError(qPrintable(st.error().message));
    int n = 0;
    for (auto _ : state) {
        // A new condition each time, so that the dataset reads anew.
        if (auto st = module.SetResultsCondition(QStringLiteral("RESULTSID > %1").arg(n++ % 2), false); !st)
            state.SkipWithError(qPrintable(st.error().message));
        benchmark::DoNotOptimize(module.CDSetResults().recordCount());
    }
}
BENCHMARK(cachedResults200k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The Qt application object is made before the benchmark library parses its flags and lives until
// every benchmark has finished. Arguments the library does not know end the program with status 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
