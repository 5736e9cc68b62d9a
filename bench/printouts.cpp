// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The member printouts on the generated club (3,000 members, 500 meets, 200,000 results): the
// member list of liste1.lst over every member to PDF and to HTML, and 3,000 address labels on
// 100 sheets to PDF. Each run builds its selection of members as a print does.
#include "benchclub.h"

#include "db/dmoclub.h"
#include "db/generator.h"
#include "reports/addresslabels.h"
#include "reports/memberdefinitionlist.h"
#include "reports/pdfdevice.h"
#include "reports/recordingdevice.h"
#include "reports/reportrunner.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace zirmel;
using namespace zirmel::reports;

namespace {

// Returns one temporary folder, created on the first call and shared by every benchmark in this
// program. Each run writes to the same file name, so a file read after the loop is the one written
// by the last iteration.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The lambda runs only on the first call, so the club file is opened read-only once and all four
// benchmarks share it. A failed open is fatal and ends the whole program. The flag exists only to
// run the lambda, and the cast silences its unused warning.
db::TDmoClub &club()
{
    static db::TDmoClub dm;
    static const bool opened = [] {
        const QString &path = bench::generatedClubFile();
        if (auto st = dm.Open(path, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
            qFatal("opening it: %s", qPrintable(st.error().message));
        return true;
    }();
    (void)opened;
    return dm;
}

// Each iteration builds a new list, runner and PDF device, so the cost of selecting the members is
// timed on every run and not only once.
void memberListToPdf(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(QStringLiteral("liste1.pdf"));
    int pages = 0;
    int members = 0;
    for (auto _ : state) {
        MemberDefinitionList list(dm);
        list.options.definitionFile = QStringLiteral(":/defs/liste1.lst");
        list.options.title = QStringLiteral("Members list");
        ReportRunner runner(list);
        PdfDevice device(file);
        // A skip does not leave the body at once, so the counts below are still taken from the
        // failed run.
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        pages = device.pageCount();
        members = list.membersPrinted();
    }
    // These counters hold the values of the last iteration only; they are not summed.
    state.counters["pages"] = pages;
    state.counters["members"] = members;
    // QFileInfo gives 0 when the file does not exist, so a run that wrote nothing reports 0 bytes.
    state.counters["bytes"] = double(QFileInfo(file).size());
}

void memberListToHtml(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(QStringLiteral("liste1.htm"));
    int members = 0;
    for (auto _ : state) {
        MemberDefinitionList list(dm);
        list.options.definitionFile = QStringLiteral(":/defs/liste1.lst");
        list.options.title = QStringLiteral("Members list");
        ReportRunner runner(list);
        // The HTML route takes a file path instead of a device, so there is no page count to
        // report.
        if (!runner.toHtml(file).ok())
            state.SkipWithError("run failed");
        members = list.membersPrinted();
    }
    state.counters["members"] = members;
    state.counters["bytes"] = double(QFileInfo(file).size());
}

// The same list laid out without drawing: what the engine and the member values cost.
void memberListLayoutOnly(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    for (auto _ : state) {
        MemberDefinitionList list(dm);
        list.options.definitionFile = QStringLiteral(":/defs/liste1.lst");
        ReportRunner runner(list);
        // The recording device writes no file, so the time covers layout and member values without
        // any output.
        RecordingDevice device;
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
    }
}

void addressLabelsToPdf(benchmark::State &state)
{
    db::TDmoClub &dm = club();
    const QString file = folder().filePath(QStringLiteral("labels.pdf"));
    int pages = 0;
    int labels = 0;
    for (auto _ : state) {
        AddressLabels list(dm);
        // Labels are counted from the placed list rather than the page count; for example, 3,000
        // labels on 30 per sheet give the 100 sheets.
        list.options.memberIds = true;
        list.options.sender = QStringLiteral("Schwimmclub Muster, Postfach, 3000 Bern");
        ReportRunner runner(list);
        PdfDevice device(file);
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        pages = device.pageCount();
        labels = int(list.placed().size());
    }
    state.counters["pages"] = pages;
    state.counters["labels"] = labels;
    state.counters["bytes"] = double(QFileInfo(file).size());
}

} // namespace

BENCHMARK(memberListToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(memberListToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(memberListLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(addressLabelsToPdf)->Unit(benchmark::kMillisecond);

// The GUI application is created after the platform variable is set so the offscreen plugin is
// picked up. Qt and then the benchmark library each remove the options they know from argv, and
// any argument left over ends the run with 1.
int main(int argc, char **argv)
{
    // Text needs the font system of a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
