// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// A list of about 100 sheets (the demonstration list, repeated) rendered to PDF, to HTML and
// laid out on the recording surface, which shows what the layout costs without drawing.
#include "reports/demoreport.h"
#include "reports/pdfdevice.h"
#include "reports/recordingdevice.h"
#include "reports/reportrunner.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zirmel::reports;

namespace {

// 266 repetitions of the 23 styles with their group titles fill 100 landscape sheets of two
// page columns.
constexpr int repeat = 266;

void layoutOnly(benchmark::State &state)
{
    int sheets = 0;
    for (auto _ : state) {
        DemoReport demo(repeat);
        ReportRunner runner(demo);
        RecordingDevice device;
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        sheets = device.sheets();
    }
    state.counters["sheets"] = sheets;
}

void toPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.pdf"));
    int sheets = 0;
    for (auto _ : state) {
        DemoReport demo(repeat);
        ReportRunner runner(demo);
        PdfDevice device(file, 9, int(state.range(0)));
        if (!runner.toDevice(device).ok())
            state.SkipWithError("run failed");
        sheets = device.pageCount();
    }
    state.counters["sheets"] = sheets;
    state.counters["bytes"] = double(QFileInfo(file).size());
}

void toHtml(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.htm"));
    for (auto _ : state) {
        DemoReport demo(repeat);
        ReportRunner runner(demo);
        if (!runner.toHtml(file).ok())
            state.SkipWithError("run failed");
    }
    state.counters["bytes"] = double(QFileInfo(file).size());
}

} // namespace

BENCHMARK(layoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(toPdf)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(toHtml)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Text needs the font system of a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
