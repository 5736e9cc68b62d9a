// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "reports/demoreport.h"
#include "reports/reportrunner.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <unistd.h>

namespace zirmel::cli {

namespace {

using core::Error;

// The page line of a run on a terminal; nothing when stderr is a file or a pipe.
class TerminalProgress : public core::Progress
{
public:
    explicit TerminalProgress(QTextStream &err) : m_err(err), m_tty(isatty(fileno(stderr)) != 0) {}
    ~TerminalProgress() override
    {
        if (m_tty && m_shown)
            m_err << '\n' << Qt::flush;
    }
    void setText(const QString &text) override
    {
        if (!m_tty || text.isEmpty())
            return;
        m_err << '\r' << text.left(70).leftJustified(70) << Qt::flush;
        m_shown = true;
    }

private:
    QTextStream &m_err;
    bool m_tty;
    bool m_shown = false;
};

const QString reportUsage = QStringLiteral(
    "Usage: zirmel-cli report demo --out FILE [options]\n\n"
    "Runs the demonstration list of the report engine without a printer.\n"
    "The kind of output follows the extension of FILE:\n"
    "  .pdf          a PDF file (the built-in PDF printer)\n"
    "  .html, .htm   one HTML page\n"
    "  .png          one PNG image per sheet: FILE-1.png, FILE-2.png ...\n"
    "  with --multi  FILE is a folder: one HTML page per group and index.html\n\n"
    "Options:\n"
    "  --out FILE      where to write (required)\n"
    "  --multi         multi-file HTML output into the folder FILE\n"
    "  --copies N      copies of a PDF or PNG print (default 1)\n"
    "  --repeat N      print the table N times (default 3)\n"
    "  --dpi N         resolution of PNG pages (default 150)\n"
    "  --json          list the written files as JSON instead of CSV\n\n"
    "Output: the written files, one per line (CSV) or {\"files\": [...]}.");

int runReport(Context &ctx, const QStringList &args)
{
    Options options;
    options.value(QStringLiteral("out")).value(QStringLiteral("copies")).value(QStringLiteral("repeat"))
        .value(QStringLiteral("dpi")).flag(QStringLiteral("multi")).flag(QStringLiteral("json")).positional(1, 1);
    if (core::Status parsed = options.parse(args); !parsed)
        return ctx.fail(parsed.error());
    if (options.wantsHelp()) {
        ctx.out << reportUsage << Qt::endl;
        return ExitOk;
    }
    if (options.args().first() != u"demo")
        return ctx.usageError(QStringLiteral("unknown report: %1 (known: demo)").arg(options.args().first()));
    const QString out = options.get(QStringLiteral("out"));
    if (out.isEmpty())
        return ctx.usageError(QStringLiteral("report demo needs --out FILE"));
    const core::Result<int> copies = options.getInt(QStringLiteral("copies"), 1);
    const core::Result<int> repeat = options.getInt(QStringLiteral("repeat"), 3);
    const core::Result<int> dpi = options.getInt(QStringLiteral("dpi"), 150);
    for (const core::Result<int> *r : {&copies, &repeat, &dpi})
        if (!*r)
            return ctx.fail(r->error());
    if (*copies < 1 || *repeat < 1 || *dpi < 10 || *dpi > 1200)
        return ctx.usageError(QStringLiteral("--copies and --repeat must be at least 1, --dpi 10 to 1200"));

    const bool multi = options.has(QStringLiteral("multi"));
    const QString suffix = QFileInfo(out).suffix().toLower();
    reports::DemoReport demo(*repeat);
    reports::ReportRunner runner(demo);
    TerminalProgress progress(ctx.err);
    runner.setProgress(progress);
    runner.report().Copies = *copies;

    QStringList files;
    core::Status status;
    if (multi) {
        status = runner.toHtml(out, true);
        if (status) {
            const QDir folder(out);
            for (const QString &name : folder.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name))
                files << folder.filePath(name);
        }
    } else if (suffix == u"pdf") {
        status = runner.toPdf(out);
        files << out;
    } else if (suffix == u"html" || suffix == u"htm") {
        status = runner.toHtml(out);
        files << out;
    } else if (suffix == u"png") {
        const QString base = out.left(out.size() - 4);
        core::Result<QStringList> pages = runner.toPng(base + QStringLiteral("-%1.png"), *dpi);
        if (pages)
            files = *pages;
        else
            status = pages.error();
    } else {
        return ctx.usageError(QStringLiteral("--out must end in .pdf, .html, .htm or .png (or use --multi with a folder)"));
    }
    if (!status)
        return ctx.fail(status.error());

    if (options.has(QStringLiteral("json"))) {
        writeJson(ctx.out, QJsonObject{{QStringLiteral("files"), QJsonArray::fromStringList(files)}});
    } else {
        for (const QString &f : std::as_const(files))
            writeCsvRow(ctx.out, {f});
    }
    return ExitOk;
}

} // namespace

void registerReportCommands(Registry &registry)
{
    Command report;
    report.name = QStringLiteral("report");
    report.summary = QStringLiteral("print a list to PDF, PNG or HTML (report demo --out FILE)");
    report.usage = reportUsage;
    report.run = runReport;
    report.needsGui = true;
    registry.add(std::move(report));
}

} // namespace zirmel::cli
