// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "benchclub.h"

#include "db/dmoclub.h"
#include "db/generator.h"
#include "meets/entrycheck.h"
#include "meets/limitslist.h"
#include "meets/meetentries.h"
#include "meets/meetrules.h"
#include "results/eresultinfo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

using namespace zirmel;

namespace {

// The last meet of the generated club gets 1,000 more entries so that the check has as many to
// go through.
std::unique_ptr<db::TDmoClub> &openModule()
{
    // Held in a static unique_ptr rather than a static object, so main can destroy the module
    // after Shutdown while the QCoreApplication still exists.
    static std::unique_ptr<db::TDmoClub> dm;
    return dm;
}

int lastMeet(db::TDmoClub &dm)
{
    // The query orders the meets so that the one with the latest MINDATE comes first, ties going
    // to the highest MEETSID.
    return dm.connection().SelectValue(QStringLiteral("select MEETSID from MEETS order by MINDATE desc, MEETSID desc"))->toInt();
}

db::TDmoClub &module()
{
    // Built on the first call only; later calls return the same module, so the extra entries are
    // inserted once per run.
    std::unique_ptr<db::TDmoClub> &dm = openModule();
    if (!dm) {
        dm = std::make_unique<db::TDmoClub>();
        if (auto st = meets::OpenDataModule(*dm, bench::generatedClubFile(), db::TOxaADOConnection::OpenMode::ReadWrite,
                                            db::TDmoClub::TableLoading::OnFirstUse);
            !st)
            qFatal("opening the benchmark database: %s", qPrintable(st.error().message));
        auto &c = dm->connection();
        // New rows take RESULTSID 5,000,000 plus MEMBERSID. There is one row for each member with
        // no row in this meet yet, in ascending member order, all in the style of the meet's
        // lowest-numbered event.
        const int meet = lastMeet(*dm);
        // Existing rows with EVENTTYP 0 are counted so that the insert adds only the difference to
        // 1,000. For example, 620 entries give a limit of 380, and qMax keeps the limit at 0 once
        // there are 1,000 or more.
        const int entries = c.SelectValue(QStringLiteral("select count(*) from RESULTS where MEETSID = :P and EVENTTYP = 0"),
                                          QString(), 0, {{QStringLiteral("P"), meet}})->toInt();
        // Entries of members without a row there, in the meet's first events' styles.
        auto r = c.ExecSQL(QStringLiteral(
            "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, ENTRYTIME, ENTRYTIMEPOOL, "
            "TOTALTIME, RESULTTYP, RANK) select 5000000 + M.MEMBERSID, M.MEMBERSID, :P, "
            "(select STYLESID from EVENTS where MEETSID = :P order by NUMB limit 1), 0, 0, 0, 0, 0, 0, 0 "
            "from MEMBERS M where M.MEMBERSID not in (select MEMBERSID from RESULTS where MEETSID = :P) "
            "order by M.MEMBERSID limit :PN"),
            {{QStringLiteral("P"), meet}, {QStringLiteral("PN"), qMax(0, 1000 - entries)}});
        // A failed insert stops the run, since the benchmarks below rely on the added entries.
        if (!r)
            qFatal("adding entries: %s", qPrintable(r.error().message));
    }
    return *dm;
}

// One member's bests in the three periods of the entry window, for every style of the last meet.
void collectorOfOneMember(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    auto meet = meets::MeetEvents::Load(dm, lastMeet(dm));
    if (!meet) {
        state.SkipWithError(qPrintable(meet.error().message));
        return;
    }
    // Collects each style id once, in the order of the meet's rows, leaving out relays (relayCount
    // not 0).
    QList<int> styles;
    QSet<int> seen;
    for (const auto &r : meet->rows())
        if (!seen.contains(r.style.id) && r.style.relayCount == 0) {
            seen.insert(r.style.id);
            styles << r.style.id;
        }
    // Takes the 20 members with the most results, so that each Load has many results to go
    // through.
    const QList<int> members = *dm.connection().SelectIntegers(
        QStringLiteral("select MEMBERSID from RESULTS group by MEMBERSID order by count(*) desc limit 20"));
    results::TEResultInfo info(dm);
    // The entry periods are added once before the loop; each iteration only loads another member
    // into the same info.
    meet->AddEntryPeriods(info);
    int i = 0;
    for (auto _ : state) {
        // i++ % members.size() cycles through the list, so with 20 members the 21st iteration
        // loads the first member again.
        if (auto st = info.Load(members[i++ % members.size()], styles); !st)
            state.SkipWithError(qPrintable(st.error().message));
        benchmark::DoNotOptimize(info.PoolsWithResult(0));
    }
    state.counters["styles"] = double(styles.size());
}
BENCHMARK(collectorOfOneMember)->Unit(benchmark::kMillisecond);

// The limits list of all members for the last meet.
void limitsListOfAllMembers(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    auto meet = meets::MeetEvents::Load(dm, lastMeet(dm));
    // All members, ordered by last name, go to LimitsList in a single call per iteration.
    const QList<int> members = *dm.connection().SelectIntegers(QStringLiteral("select MEMBERSID from MEMBERS order by LASTNAME"));
    meets::LimitsOptions o;
    o.withUnlimited = true;
    // Keeps the size of the last successful list for the lines counter set after the loop.
    qsizetype lines = 0;
    for (auto _ : state) {
        auto r = meets::LimitsList(dm, *meet, members, o);
        if (!r)
            state.SkipWithError(qPrintable(r.error().message));
        else
            lines = r->size();
    }
    state.counters["members"] = double(members.size());
    state.counters["lines"] = double(lines);
}
BENCHMARK(limitsListOfAllMembers)->Unit(benchmark::kMillisecond);

// The entry check of the last meet (1,000 and more entries).
void checkEntriesOfAMeet(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    auto meet = meets::MeetEvents::Load(dm, lastMeet(dm));
    int checked = 0;
    for (auto _ : state) {
        auto r = meets::CheckEntries(dm, *meet);
        if (!r)
            state.SkipWithError(qPrintable(r.error().message));
        else
            checked = r->individual + r->relays + int(r->invalid.size());
    }
    state.counters["entries"] = checked;
}
BENCHMARK(checkEntriesOfAMeet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The module is destroyed here, after Shutdown and before app goes out of scope, rather than
    // among the static destructors after main returns.
    openModule().reset();
    return 0;
}
