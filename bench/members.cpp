// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/memberlist.h"
#include "db/membertable.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using namespace zirmel;
using namespace zirmel::db;

namespace {

// A synthetic club of 3,000 members (few meets: the member lists do not read results), made
// once per run, with one stored filter: women born 1980 to 2010, split into groups, by name.
// main() closes it while the application object still exists.
struct BenchClub
{
    QTemporaryDir dir;
    TDmoClub dm;
};

std::unique_ptr<BenchClub> &club()
{
    static std::unique_ptr<BenchClub> instance;
    return instance;
}

TDmoClub &module()
{
    std::unique_ptr<BenchClub> &c = club();
    if (c)
        return c->dm;
    c = std::make_unique<BenchClub>();
    TDmoClub &dm = c->dm;
    const QString path = c->dir.filePath(QStringLiteral("club.db"));
    GeneratorOptions options;
    options.members = 3000;
    options.meets = 20;
    options.results = 5000;
    if (auto r = GenerateClubDatabase(path, options); !r)
        qFatal("generating the benchmark database: %s", qPrintable(r.error().message));
    if (auto st = dm.Open(path); !st)
        qFatal("opening it: %s", qPrintable(st.error().message));
    auto r = dm.connection().ExecSQL(QStringLiteral(
        "insert into FILTERS (FILTERSID, NAME, SORTCODE, ACTIVE, SEX, GROUPSSPLIT, YOBMIN, YOBMAX, NAMEMIN, NAMEMAX, "
        "REGISTRATION) values (50, 'Bench', 0, 2, 3, 1, 1980, 2010, 'A', 'Z', 0)"));
    if (!r)
        qFatal("adding the filter: %s", qPrintable(r.error().message));
    return dm;
}

// The member panel's list: query, group pattern, calculated fields and the name order.
void openMemberPanelList(benchmark::State &state)
{
    TDmoClub &dm = module();
    MemberList list(dm);
    MemberListFilter filter;
    filter.active = 2;
    for (auto _ : state) {
        if (auto st = list.Refresh(filter, 0); !st)
            state.SkipWithError(qPrintable(st.error().message));
        benchmark::DoNotOptimize(list.list().recordCount());
    }
    state.counters["members"] = list.list().recordCount();
}
BENCHMARK(openMemberPanelList)->Unit(benchmark::kMillisecond);

void memberPanelListWithGroupPattern(benchmark::State &state)
{
    TDmoClub &dm = module();
    MemberList list(dm);
    MemberListFilter filter;
    filter.active = 2;
    filter.groupPattern = QStringLiteral("A*, B*, !BX");
    for (auto _ : state) {
        if (auto st = list.Refresh(filter, 0); !st)
            state.SkipWithError(qPrintable(st.error().message));
        benchmark::DoNotOptimize(list.list().recordCount());
    }
    state.counters["listed"] = list.list().recordCount();
}
BENCHMARK(memberPanelListWithGroupPattern)->Unit(benchmark::kMillisecond);

void memberPanelOrderSwitch(benchmark::State &state)
{
    TDmoClub &dm = module();
    MemberList list(dm);
    MemberListFilter filter;
    filter.active = 2;
    (void)list.Refresh(filter, 0);
    int i = 0;
    for (auto _ : state) {
        (void)list.SetOrder(MemberList::orders().at(i++ % MemberList::orders().size()));
        benchmark::DoNotOptimize(list.currentId());
    }
}
BENCHMARK(memberPanelOrderSwitch)->Unit(benchmark::kMillisecond);

// A stored filter over all members: compile, test, group entries and the sex passes.
void runFilter(benchmark::State &state)
{
    TDmoClub &dm = module();
    TMemberTable table(dm);
    int count = 0;
    for (auto _ : state) {
        auto r = table.Run(QStringLiteral("0@50@"));
        if (!r)
            state.SkipWithError(qPrintable(r.error().message));
        else
            count = r->count;
    }
    state.counters["selected"] = count;
}
BENCHMARK(runFilter)->Unit(benchmark::kMillisecond);

// The same with iterating every person and asking a column value and the fee.
void runFilterAndIterate(benchmark::State &state)
{
    TDmoClub &dm = module();
    TMemberTable table(dm);
    for (auto _ : state) {
        (void)table.Run(QStringLiteral("0@50@"));
        int n = 0;
        table.StartPasses();
        while (table.NextPass())
            for (bool e = table.FirstEntry(); e; e = table.NextEntry())
                for (bool m = table.FirstMember(); m; m = table.NextMember()) {
                    benchmark::DoNotOptimize(table.Value(QStringLiteral("@FULLNAME_LF")));
                    benchmark::DoNotOptimize(table.MembershipFee());
                    ++n;
                }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(runFilterAndIterate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    club().reset();
    return 0;
}
