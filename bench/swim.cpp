// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxapoints.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

#include <random>

using namespace zirmel::swim;

namespace {

// One million entries; each benchmark reports its rate per item through SetItemsProcessed, so the
// size shows in the item count and not in the per-item time.
constexpr int PairCount = 1000000;

// One input for the points, parsing and formatting benchmarks: a style, a sex value and a time
// worked out from that style's distance.
struct Pair
{
    StyleRecord style;
    int sex;
    SwimTime time;
};

// A seeded mix of the default individual and relay styles with times around their base times.
const QList<Pair> &pairs()
{
    // Built by the lambda on the first call only, and shared by every benchmark; the fixed seed
    // yields the same list on each run, so results from different runs compare.
    static const QList<Pair> list = [] {
        std::mt19937 rng(20260101);
        QList<StyleRow> rows = defaultStyles();
        QList<Pair> l;
        l.reserve(PairCount);
        // Picks any row of the default styles with equal chance.
        std::uniform_int_distribution<int> pick(0, int(rows.size()) - 1);
        std::uniform_real_distribution<double> factor(0.95, 1.6);
        for (int i = 0; i < PairCount; ++i) {
            const StyleRecord s = rows.at(pick(rng)).style;
            // About 1.3 s per 25 m swum, roughly a good club swimmer.
            const double seconds = s.totalMetres() / 25.0 * 13.0 * factor(rng) / 10.0;
            // The sex value alternates 0 and 1 by index, so both occur equally often.
            l.append({s, i % 2, SecondsToSwimTime(seconds)});
        }
        return l;
    }();
    return list;
}

const QList<QString> &timeTexts()
{
    // Made from pairs(), one text per pair in the same order, and formatted ahead of time so that
    // BM_ParseSwimTime times parsing alone.
    static const QList<QString> texts = [] {
        QList<QString> l;
        l.reserve(PairCount);
        for (const Pair &p : pairs())
            l.append(FormatSwimTime(p.time, true));
        return l;
    }();
    return texts;
}

// Selecting the table and setting the course happen before the timed loop, so only Points calls
// are measured; passing the sum to DoNotOptimize keeps the compiler from dropping them.
void pointsOfPairs(benchmark::State &state, int tableId, int pool)
{
    const QList<Pair> &list = pairs();
    TOxaPoints points;
    points.Select(tableId);
    points.SetCourse(pool);
    for (auto _ : state) {
        long long sum = 0;
        for (const Pair &p : list)
            sum += points.Points(p.style, p.sex, p.time, 99);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}

void BM_PointsIps2002(benchmark::State &state)
{
    pointsOfPairs(state, 2002, 0);
}

void BM_PointsDsv(benchmark::State &state)
{
    pointsOfPairs(state, 1001, 1);
}

void BM_PointsWorldAquatics(benchmark::State &state)
{
    pointsOfPairs(state, 20241, 1);
}

void BM_TimeForPointsIps(benchmark::State &state)
{
    const QList<Pair> &list = pairs();
    TOxaPoints points;
    points.Select(2002);
    points.SetCourse(0);
    // Only the first 100000 pairs; the asked-for points run through 300..1099 by i % 800, e.g. i =
    // 850 asks for 350.
    const qsizetype n = 100000;
    for (auto _ : state) {
        long long sum = 0;
        for (qsizetype i = 0; i < n; ++i)
            sum += points.TimeForPoints(list.at(i).style, list.at(i).sex, 300 + int(i % 800));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ParseSwimTime(benchmark::State &state)
{
    const QList<QString> &texts = timeTexts();
    for (auto _ : state) {
        long long sum = 0;
        for (const QString &t : texts)
            sum += ParseSwimTime(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}

void BM_FormatSwimTime(benchmark::State &state)
{
    const QList<Pair> &list = pairs();
    for (auto _ : state) {
        // Adding up the lengths makes each formatted string count as used.
        qsizetype length = 0;
        for (const Pair &p : list)
            length += FormatSwimTime(p.time, true).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * list.size());
}

} // namespace

// Milliseconds, because one pass handles up to a million items.
BENCHMARK(BM_PointsIps2002)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsDsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsWorldAquatics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeForPointsIps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSwimTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSwimTime)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
