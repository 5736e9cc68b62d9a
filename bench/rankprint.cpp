// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Personal bests, printed rankings and ranking batches on the generated club.
#include "benchclub.h"

#include "db/dmoclub.h"
#include "db/generator.h"
#include "reports/personalbestreport.h"
#include "reports/rankingbatch.h"
#include "reports/rdfbatch.h"
#include "reports/reportrunner.h"
#include "results/personalbests.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

using namespace zirmel;

namespace {

std::unique_ptr<db::TDmoClub> &openModule()
{
    static std::unique_ptr<db::TDmoClub> dm;
    return dm;
}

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

const QDate seasonStart(2023, 10, 1);
const QDate seasonEnd(2024, 9, 30);

// Personal bests of every member for a season: one pass over the results.
void personalBestsAllMembers(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    results::PersonalBests pb(dm);
    pb.setPeriod(seasonStart, seasonEnd);
    for (auto _ : state) {
        qsizetype rows = 0;
        auto st = pb.loadEach({}, [&](int) {
            rows += pb.rows().size();
            return true;
        });
        if (!st)
            state.SkipWithError(qPrintable(st.error().message));
        state.counters["rows"] = double(rows);
    }
}
BENCHMARK(personalBestsAllMembers)->Unit(benchmark::kMillisecond);

// The same one member at a time through the prepared statement.
void personalBestsMemberByMember(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    results::PersonalBests pb(dm);
    pb.setPeriod(seasonStart, seasonEnd);
    for (auto _ : state) {
        qsizetype rows = 0;
        for (int member = 1; member <= 3000; ++member) {
            if (auto st = pb.load(member); !st)
                state.SkipWithError(qPrintable(st.error().message));
            rows += pb.rows().size();
        }
        state.counters["rows"] = double(rows);
    }
}
BENCHMARK(personalBestsMemberByMember)->Unit(benchmark::kMillisecond);

// The new personal bests of a season over all members (the honour list's data).
void honourListSeason(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    results::PersonalBests pb(dm);
    pb.setPeriod(seasonStart, seasonEnd);
    pb.setWithPoints(false);
    for (auto _ : state) {
        qsizetype items = 0;
        auto st = pb.loadEach({}, [&](int) {
            if (pb.hasNews())
                items += pb.newBests().size();
            return true;
        });
        if (!st)
            state.SkipWithError(qPrintable(st.error().message));
        state.counters["bests"] = double(items);
    }
}
BENCHMARK(honourListSeason)->Unit(benchmark::kMillisecond);

// The honour list of a season printed to PDF (hundreds of pages on the generated club).
void honourListSeasonPdf(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    QTemporaryDir out;
    for (auto _ : state) {
        reports::HonourListReport report(dm, {}, seasonStart, seasonEnd);
        reports::ReportRunner runner(report);
        if (auto st = runner.toPdf(out.filePath(QStringLiteral("honour.pdf"))); !st)
            state.SkipWithError(qPrintable(st.error().message));
        state.counters["members"] = report.membersPrinted();
    }
}
BENCHMARK(honourListSeasonPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// A batch of 40 rankings (men and women, both pools, ten age groups; four styles each) to HTML.
void rankingBatch40(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    QString text = QStringLiteral("[Header]\ncbxTitle=Bench\n[Text]\n<men>=Men\n[Rankings]\nCLEAR:\n"
                                  "STYLES: 50 FR, 100 FR, 100 BA, 200 IM\nCOUNT: 10\n");
    int n = 0;
    for (int age = 8; age < 18; ++age)
        for (const char *sex : {"m", "w"})
            for (const char *pool : {"25m", "50m"}) {
                text += QStringLiteral("AGE: %1\nSEX: %2\nPOOL: %3\nEXECUTE: \"r%4.htm\" \"<men> %1\"\n")
                            .arg(age)
                            .arg(QLatin1String(sex), QLatin1String(pool))
                            .arg(++n);
            }
    const reports::RdfBatch batch = reports::RdfBatch::Parse(text, 0);
    QTemporaryDir out;
    for (auto _ : state) {
        reports::RankingBatchReport report(dm, batch, QDate(2015, 1, 1), QDate(2024, 12, 31));
        report.setTitle(QStringLiteral("Bench"));
        if (auto st = report.check(); !st)
            state.SkipWithError(qPrintable(st.error().message));
        reports::ReportRunner runner(report);
        if (auto st = runner.toHtml(out.path(), true); !st)
            state.SkipWithError(qPrintable(st.error().message));
        state.counters["pages"] = double(report.pages().size());
    }
}
BENCHMARK(rankingBatch40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Text needs the font system of a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openModule().reset();
    return 0;
}
