// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "benchclub.h"

#include "db/dmoclub.h"
#include "db/generator.h"
#include "meets/meetresultinserts.h"
#include "meets/meetrules.h"
#include "meets/resultbrowse.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using namespace zirmel;

namespace {

// Id of the meet this file writes into. clearMeet deletes its rows by this id but keeps the MEETS
// row.
constexpr int NewMeet = 900000;
// Results / 4 = 750 members with four results each. At 4 splits per result this gives 12,000
// splits, and 300 relays of 4 legs give 1,200 legs.
constexpr int Results = 3000;
constexpr int SplitsPerResult = 4;
constexpr int Relays = 300;
constexpr int Legs = 4;
// 100 m freestyle (25 m splits) and 4 x 50 m freestyle.
constexpr int Free100 = 2;
constexpr int Free4x50 = 21;

// Opens the generated club file itself read-write, not a copy, with tables loaded on first use. It
// inserts the meet row once, on the first call, and a failure in either step is fatal.
db::TDmoClub &module()
{
    static std::unique_ptr<db::TDmoClub> dm;
    if (!dm) {
        const QString &path = bench::generatedClubFile();
        dm = std::make_unique<db::TDmoClub>();
        if (auto st = meets::OpenDataModule(*dm, path, db::TOxaADOConnection::OpenMode::ReadWrite,
                                            db::TDmoClub::TableLoading::OnFirstUse);
            !st)
            qFatal("opening the benchmark database: %s", qPrintable(st.error().message));
        auto r = dm->connection().ExecSQL(QStringLiteral("insert into MEETS (MEETSID, NAME, PLACE, MINDATE, MAXDATE, AGEDATE, POOL) "
                                                         "values (:P, 'Bench', 'Bern', 46000, 46001, 46000, 1)"),
                                          {{QStringLiteral("P"), NewMeet}});
        if (!r)
            qFatal("adding the meet: %s", qPrintable(r.error().message));
    }
    return *dm;
}

// The members and clubs the writes go to: 750 members with four results each, 300 relays spread
// over the clubs by team number.
const QList<int> &memberIds()
{
    // The query runs once; later calls return the same list.
    static const QList<int> ids = *module().connection().SelectIntegers(
        QStringLiteral("select MEMBERSID from MEMBERS order by MEMBERSID limit %1").arg(Results / 4));
    return ids;
}

const QList<int> &clubIds()
{
    static const QList<int> ids = *module().connection().SelectIntegers(QStringLiteral("select CLUBSID from CLUBS order by CLUBSID"));
    return ids;
}

// Writes the whole meet: each member gets four results with four splits, then the relays go club
// by club. Per-row statuses are ignored; only Finish decides failure.
void writeMeet(benchmark::State &state, db::TDmoClub &dm)
{
    meets::TMeetResultInserts w(dm);
    if (auto st = w.Create(NewMeet, false); !st)
        state.SkipWithError(qPrintable(st.error().message));
    const core::DateValue day(46000);
    for (int member : memberIds()) {
        (void)w.StartMember(member, true);
        for (int event = 1; event <= 4; ++event) {
            // Integer arithmetic: member 1234 at event 2 gives 6000 + 234 + 2 = 6236, with splits
            // 1559, 3118, 4677 and 6236 at 25, 50, 75 and 100 m.
            const swim::SwimTime time = 6000 + member % 1000 + event;
            (void)w.WriteResult(Free100, event, QStringLiteral("+065"), day, 0, event, time, 0);
            for (int s = 1; s <= SplitsPerResult; ++s)
                (void)w.WriteSplit(time * s / SplitsPerResult, 25 * s);
        }
    }
    const QList<int> &clubs = clubIds();
    // Rounds 300 / clubs upward. With 7 clubs, (300 + 6) / 7 = 43, and the written < Relays test
    // stops the last club short at 300 in all.
    const int perClub = (Relays + int(clubs.size()) - 1) / int(clubs.size());
    int written = 0;
    for (int club : clubs) {
        (void)w.StartClub(club);
        for (int team = 1; team <= perClub && written < Relays; ++team, ++written) {
            meets::TeamComposition t;
            // Team parity alternates the relay sex.
            t.sex = team % 2;
            (void)w.WriteRelay(team, t, day, team, 12000 + team, 0, 50, Free4x50);
            for (int leg = 1; leg <= Legs; ++leg)
                (void)w.WriteRelayPosition(leg, memberIds().at((written * Legs + leg) % memberIds().size()), QString());
        }
    }
    auto s = w.Finish();
    // On failure the counters are left unset.
    if (!s) {
        state.SkipWithError(qPrintable(s.error().message));
        return;
    }
    // Inserted and reused are added, so a new write and a rewrite report the same totals.
    state.counters["results"] = s->resultsInserted + s->resultsReused;
    state.counters["splits"] = s->splits;
    state.counters["relays"] = s->relaysInserted + s->relaysReused;
    state.counters["legs"] = s->positions;
}

// Child rows go first because their deletes find the parents through RESULTS and RELAYS by meet.
// Statuses are ignored.
void clearMeet(db::TDmoClub &dm)
{
    auto &c = dm.connection();
    const db::TOxaParams p{{QStringLiteral("P"), NewMeet}};
    for (const char *sql : {"delete from SPLITS where RESULTSID in (select RESULTSID from RESULTS where MEETSID = :P)",
                            "delete from RESULTS where MEETSID = :P",
                            "delete from RELAYSPOS where RELAYSID in (select RELAYSID from RELAYS where MEETSID = :P)",
                            "delete from RELAYS where MEETSID = :P"})
        (void)c.ExecSQL(QString::fromLatin1(sql), p);
}

// 3,000 results with 12,000 splits and 300 relays with 1,200 legs into an empty meet, with the
// record cache filled, the relay ages computed and the commit.
void writeNewMeet(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    // Calling both here runs their one-time queries before timing starts.
    memberIds();
    clubIds();
    for (auto _ : state) {
        // The clear is untimed, so each timed run writes into an empty meet.
        state.PauseTiming();
        clearMeet(dm);
        state.ResumeTiming();
        writeMeet(state, dm);
    }
}
BENCHMARK(writeNewMeet)->Unit(benchmark::kMillisecond);

// The same again over the rows already there: every result and relay reused.
void writeMeetAgain(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    // This untimed first write fills the meet, so every timed write finds its rows already there.
    clearMeet(dm);
    writeMeet(state, dm);
    for (auto _ : state)
        writeMeet(state, dm);
}
BENCHMARK(writeMeetAgain)->Unit(benchmark::kMillisecond);

// The rows of the largest meet as the meet's result list reads them, with splits and legs.
void readLargestMeet(benchmark::State &state)
{
    db::TDmoClub &dm = module();
    // The meet is rewritten first, so the read has rows no matter which benchmarks ran before.
    clearMeet(dm);
    writeMeet(state, dm);
    meets::ResultSearch s;
    s.meetId = NewMeet;
    for (auto _ : state) {
        auto individual = meets::ReadResults(dm, s, false, meets::ResultOrder::Style);
        auto relays = meets::ReadResults(dm, s, true, meets::ResultOrder::Style);
        benchmark::DoNotOptimize(individual);
        benchmark::DoNotOptimize(relays);
    }
}
BENCHMARK(readLargestMeet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
