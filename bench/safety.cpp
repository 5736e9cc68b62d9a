// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "benchclub.h"

#include "db/clubdatabase.h"
#include "db/generator.h"
#include "db/oxaadoconnection.h"
#include "db/tablefile.h"
#include "safety/backup.h"
#include "safety/backuparchive.h"
#include "safety/restore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace zirmel;

// Backups of the generated club (3,000 members, 500 meets, 200,000 results: 1,055,356 rows in
// the 22 tables), their restore and the member merge. Each benchmark reports the peak memory of
// the process so far ("peak_MB"); run one at a time (--benchmark_filter) to see its own.
namespace {

// One temporary folder holds the archive and all scratch copies; it is removed at exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// An archive of the club, made once.
const QString &archiveFile()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("club.zip"));
        db::TOxaADOConnection c;
        if (!db::OpenClubDatabase(c, bench::generatedClubFile(), db::TOxaADOConnection::OpenMode::ReadOnly))
            qFatal("opening the benchmark database");
        auto r = safety::CreateBackup(c, p, safety::BackupOptions{});
        if (!r)
            qFatal("the benchmark archive: %s", qPrintable(r.error().message));
        return p;
    }();
    return path;
}

// The side files with the -wal and -shm suffixes are removed too, so none left from an earlier
// copy stays beside the fresh one.
QString scratchCopy(const QString &name)
{
    const QString copy = folder().filePath(name);
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(copy + suffix);
    QFile::copy(bench::generatedClubFile(), copy);
    return copy;
}

void reportPeak(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so 524,288 gives 512 MB.
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void backup(benchmark::State &state)
{
    db::TOxaADOConnection c;
    if (auto st = db::OpenClubDatabase(c, bench::generatedClubFile(), db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        state.SkipWithError(qPrintable(st.error().message));
    safety::BackupOptions options;
    // Each iteration writes the same archive name, so overwriting must be allowed.
    options.overwrite = true;
    // The benchmark argument, 1 or 6, sets the compression level.
    options.compressionLevel = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        auto r = safety::CreateBackup(c, folder().filePath(QStringLiteral("bench.zip")), options);
        if (!r)
            state.SkipWithError(qPrintable(r.error().message));
        else
            bytes = r->bytes;
    }
    // Bytes of the last successful iteration, divided by 1,048,576 to give MB.
    state.counters["archive_MB"] = double(bytes) / (1024.0 * 1024.0);
    reportPeak(state);
}
BENCHMARK(backup)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(3);

void readArchive(benchmark::State &state)
{
    for (auto _ : state) {
        safety::BackupArchive archive;
        if (auto st = archive.open(archiveFile()); !st)
            state.SkipWithError(qPrintable(st.error().message));
        qint64 rows = 0;
        for (const QString &table : safety::BackupTables()) {
            auto reader = archive.openTable(table);
            if (!reader) {
                state.SkipWithError(qPrintable(reader.error().message));
                break;
            }
            // A read error counts as the end of the table, since valueOr gives false.
            while ((*reader)->next().valueOr(false))
                ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    reportPeak(state);
}
BENCHMARK(readArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

void fullRestore(benchmark::State &state)
{
    for (auto _ : state) {
        // The copy, the connection and opening the archive are untimed; only the restore is
        // measured. Each run restores into a fresh copy.
        state.PauseTiming();
        const QString target = scratchCopy(QStringLiteral("restore.db"));
        auto c = std::make_unique<db::TOxaADOConnection>();
        if (auto st = db::OpenClubDatabase(*c, target); !st)
            state.SkipWithError(qPrintable(st.error().message));
        safety::BackupArchive archive;
        if (auto st = archive.open(archiveFile()); !st)
            state.SkipWithError(qPrintable(st.error().message));
        state.ResumeTiming();
        auto r = safety::RestoreFull(*c, archive);
        if (!r)
            state.SkipWithError(qPrintable(r.error().message));
        state.PauseTiming();
        // The connection is held in a unique_ptr so it can be closed here, inside the pause.
        c.reset();
        state.ResumeTiming();
    }
    reportPeak(state);
}
BENCHMARK(fullRestore)->Unit(benchmark::kMillisecond)->Iterations(3);

void memberMerge(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = scratchCopy(QStringLiteral("merge.db"));
        auto c = std::make_unique<db::TOxaADOConnection>();
        if (auto st = db::OpenClubDatabase(*c, target); !st)
            state.SkipWithError(qPrintable(st.error().message));
        safety::BackupArchive archive;
        if (auto st = archive.open(archiveFile()); !st)
            state.SkipWithError(qPrintable(st.error().message));
        state.ResumeTiming();
        // Timed like the restore above: only the merge runs between ResumeTiming and PauseTiming.
        auto r = safety::MergeMembers(*c, archive);
        if (!r)
            state.SkipWithError(qPrintable(r.error().message));
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    reportPeak(state);
}
BENCHMARK(memberMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Settings of the run's own, never the user's.
    QTemporaryDir config;
    // The variable is set before the application object is built. config is declared first, so it
    // outlives app.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
