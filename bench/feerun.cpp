// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The fee run and the member exports on the generated club (3,000 members): the fee list and a
// bill per member to PDF, the export of every field as text and as dBase, and the fee-paid mark
// on every member. Each run builds its selection as a print or an export does.
#include "benchclub.h"

#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/membermarks.h"
#include "reports/memberexport.h"
#include "reports/memberfees.h"
#include "reports/pdfdevice.h"
#include "reports/reportrunner.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace zirmel;
using namespace zirmel::reports;

namespace {

// One temporary folder holds every output file; it is created on first use and removed at exit,
// and each benchmark reuses one file name in it on every iteration.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

db::TDmoClub &club()
{
    // A static module, opened on first call by the lambda below; the bool only makes the open run
    // once, and a failed open stops the program through qFatal.
    static db::TDmoClub dm;
    static const bool opened = [] {
        const QString &path = bench::generatedClubFile();
        if (auto st = dm.Open(path); !st)
            qFatal("opening it: %s", qPrintable(st.error().message));
        return true;
    }();
    (void)opened;
    return dm;
}

// Each iteration builds a detailed fee list in CHF and prints it to fees.pdf; the list, the runner
// and the device are made anew every time.
void feeListToPdf(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(QStringLiteral("fees.pdf"));
    int pages = 0;
    for (auto _ : state) {
        FeeList list(dm);
        list.details = true;
        list.currency = QStringLiteral("CHF");
        ReportRunner runner(list);
        PdfDevice device(file);
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        // pages keeps the count of the last iteration for the counter set after the loop.
        pages = device.pageCount();
        state.counters["members"] = list.data().members;
    }
    state.counters["pages"] = pages;
}

// The same with households from 18 on: the family collection of a large club.
void feeListOfHouseholdsToPdf(benchmark::State &state)
{
    // Uses the same module and the same output steps as feeListToPdf, with a member choice set on
    // the list instead of the detail and currency fields.
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(QStringLiteral("fees-households.pdf"));
    for (auto _ : state) {
        FeeList list(dm);
        MemberChoice choice;
        choice.collectAge = 18;
        list.setChoice(choice);
        ReportRunner runner(list);
        PdfDevice device(file);
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        state.counters["pages"] = device.pageCount();
        state.counters["members"] = list.data().members;
    }
}

void billsToPdf(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(QStringLiteral("bills.pdf"));
    for (auto _ : state) {
        FeeBills bills(dm);
        bills.currency = QStringLiteral("CHF");
        bills.message = QStringLiteral("Bitte bezahlen Sie den Beitrag innert 30 Tagen.");
        ReportRunner runner(bills);
        PdfDevice device(file);
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        state.counters["pages"] = device.pageCount();
        state.counters["bills"] = bills.billsPrinted();
    }
}

// Shared body of the two export benchmarks. The file type picks both the export format and the
// file name, all.txt for text and all.dbf otherwise. replace is set to true on every run, because
// each iteration writes the same file name.
void exportAll(benchmark::State &state, ExportFileType type)
{
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(type == ExportFileType::Text ? QStringLiteral("all.txt") : QStringLiteral("all.dbf"));
    for (auto _ : state) {
        MemberExport exporter(dm);
        exporter.fileType = type;
        exporter.replace = true;
        const auto summary = exporter.Run(file);
        if (!summary)
            state.SkipWithError("export failed");
        else
            state.counters["records"] = summary->records;
    }
    // Size of the file left by the last iteration; QFileInfo reports 0 when no file was written.
    state.counters["bytes"] = double(QFileInfo(file).size());
}

void textExportAll(benchmark::State &state)
{
    exportAll(state, ExportFileType::Text);
}

void dBaseExportAll(benchmark::State &state)
{
    exportAll(state, ExportFileType::DBase);
}

// paid flips after each iteration, so consecutive runs set opposite values on the same shared
// module.
void markAllMembers(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    bool paid = true;
    for (auto _ : state) {
        const auto count = db::MarkFeesPaid(dm, QString(), paid);
        if (!count)
            state.SkipWithError("mark failed");
        else
            state.counters["changed"] = count->changed;
        paid = !paid;
    }
}

} // namespace

BENCHMARK(feeListToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(feeListOfHouseholdsToPdf)->Unit(benchmark::kMillisecond);
// Registered with a single iteration, unlike the other benchmarks here, whose counts the library
// chooses.
BENCHMARK(billsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(textExportAll)->Unit(benchmark::kMillisecond);
BENCHMARK(dBaseExportAll)->Unit(benchmark::kMillisecond);
BENCHMARK(markAllMembers)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Text needs the font system of a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication reads QT_QPA_PLATFORM when it is constructed, so the variable is set above
    // first; a value already present in the environment is kept.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
