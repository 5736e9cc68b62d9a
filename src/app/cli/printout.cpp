// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/printout.h"

#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "reports/reportrunner.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <cstdio>
#include <unistd.h>

namespace zirmel::cli {

using core::Error;

// Declares --out, --copies, --dpi and --now as options that take a value, and --multi and --json
// as flags. Each command calls this before parsing so that read() can find them afterwards.
void PrintoutOptions::declare(Options &options)
{
    options.value(QStringLiteral("out")).value(QStringLiteral("copies")).value(QStringLiteral("dpi"))
        .value(QStringLiteral("now")).flag(QStringLiteral("multi")).flag(QStringLiteral("json"));
}

QString PrintoutOptions::usage()
{
    return QStringLiteral(
        "  --out FILE      where to write (required); the kind of output follows the extension:\n"
        "                  .pdf a PDF file (the built-in PDF printer), .html or .htm one HTML page,\n"
        "                  .png one PNG image per sheet (FILE-1.png, FILE-2.png ...)\n"
        "  --multi         FILE is a folder: one HTML page per group and index.html\n"
        "  --copies N      copies of a PDF or PNG print (default 1)\n"
        "  --now YYYY-MM-DDTHH:MM  the moment the list is dated (default: now)\n"
        "  --dpi N         resolution of PNG pages (default 150)\n"
        "  --json          list the written files as {\"files\": [...]} instead of CSV\n");
}

// Checks the options in a fixed order and stops at the first problem. --out must be given,
// --copies and --dpi must be integers in range, --now must match the format, and without --multi
// the extension must name a known output. The extension is lowercased, so list.PDF passes. With
// --multi no extension is checked, because --out is then a folder.
core::Result<PrintoutOptions> PrintoutOptions::read(const Options &options)
{
    PrintoutOptions p;
    p.out = options.get(QStringLiteral("out"));
    if (p.out.isEmpty())
        return Error(Error::Usage, QStringLiteral("--out FILE is required"));
    p.multi = options.has(QStringLiteral("multi"));
    p.json = options.has(QStringLiteral("json"));
    const core::Result<int> copies = options.getInt(QStringLiteral("copies"), 1);
    const core::Result<int> dpi = options.getInt(QStringLiteral("dpi"), 150);
    // The first failed integer conversion is reported, --copies before --dpi, before either range
    // is looked at.
    for (const core::Result<int> *r : {&copies, &dpi})
        if (!*r)
            return r->error();
    // Both bounds are inclusive: --copies 999 and --dpi 10 pass, while --dpi 5 fails with the one
    // message shared by both options.
    if (*copies < 1 || *copies > 999 || *dpi < 10 || *dpi > 1200)
        return Error(Error::Usage, QStringLiteral("--copies must be 1 to 999, --dpi 10 to 1200"));
    p.copies = *copies;
    p.dpi = *dpi;
    // Without --now, p.now stays invalid, and runPrintout then leaves the report's own time alone.
    if (options.has(QStringLiteral("now"))) {
        p.now = QDateTime::fromString(options.get(QStringLiteral("now")), QStringLiteral("yyyy-MM-ddTHH:mm"));
        if (!p.now.isValid())
            return Error(Error::Usage, QStringLiteral("--now needs YYYY-MM-DDTHH:MM, not \"%1\"").arg(options.get(QStringLiteral("now"))));
    }
    if (!p.multi) {
        const QString suffix = QFileInfo(p.out).suffix().toLower();
        if (suffix != u"pdf" && suffix != u"html" && suffix != u"htm" && suffix != u"png")
            return Error(Error::Usage, QStringLiteral("--out must end in .pdf, .html, .htm or .png (or use --multi with a folder)"));
    }
    return p;
}

// The terminal test looks at the process's stderr descriptor once, at construction, not at the
// stream that is written to.
TerminalProgress::TerminalProgress(QTextStream &err) : m_err(err), m_tty(isatty(fileno(stderr)) != 0)
{
}

TerminalProgress::~TerminalProgress()
{
    // Ends the progress line so that later output starts on a fresh line. Nothing is written when
    // no text was ever shown.
    if (m_tty && m_shown)
        m_err << '\n' << Qt::flush;
}

void TerminalProgress::setText(const QString &text)
{
    if (!m_tty || text.isEmpty())
        return;
    // The carriage return goes back to the start of the line, and each text is cut or padded to
    // exactly 70 characters. A short text after a long one therefore leaves none of the old
    // characters behind.
    m_err << '\r' << text.left(70).leftJustified(70) << Qt::flush;
    m_shown = true;
}

// Sets the copies and, when given, the fixed time on the runner's report before any output is
// produced, then picks the writer from --multi and the extension. Errors from the PDF and HTML
// writers are collected in status and returned after the branch. The PNG writer returns its page
// list or its error directly.
core::Result<QStringList> runPrintout(reports::ReportRunner &runner, const PrintoutOptions &options)
{
    reports::TOxaReport &report = runner.report();
    report.Copies = options.copies;
    if (options.now.isValid())
        report.FixedNow = options.now;
    QStringList files;
    core::Status status;
    if (options.multi) {
        status = runner.toHtml(options.out, true);
        if (status) {
            // With --multi the returned list is read back from the folder: every .htm and .html
            // file in it, sorted by name.
            const QDir folder(options.out);
            for (const QString &name : folder.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name))
                files << folder.filePath(name);
        }
    } else {
        const QString suffix = QFileInfo(options.out).suffix().toLower();
        if (suffix == u"pdf") {
            status = runner.toPdf(options.out);
            files << options.out;
        } else if (suffix == u"png") {
            // Drops the four characters of the extension and appends the page pattern, so
            // out/list.png becomes out/list-%1.png. The suffix test was case-insensitive, so .PNG
            // is dropped the same way.
            core::Result<QStringList> pages = runner.toPng(options.out.left(options.out.size() - 4) + QStringLiteral("-%1.png"), options.dpi);
            if (!pages)
                return pages.error();
            files = *pages;
        } else {
            status = runner.toHtml(options.out);
            files << options.out;
        }
    }
    if (!status)
        return status.error();
    return files;
}

void writeFiles(Context &ctx, const QStringList &files, bool json, const QJsonObject &extra)
{
    if (json) {
        // extra is copied, and any files key it already has is replaced by the written list.
        // Without --json, extra is not printed at all.
        QJsonObject object = extra;
        object.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
        writeJson(ctx.out, object);
        return;
    }
    for (const QString &f : files)
        writeCsvRow(ctx.out, {f});
}

core::ConfigSettings loadedSettings()
{
    // Starts from the current directory and keeps the ConfigSettings defaults when no global
    // settings file is loaded.
    core::ConfigSettings settings(QDir::currentPath());
    if (const core::TOxaIniFile *ini = core::globalSettings())
        settings.load(*ini);
    return settings;
}

void declareMemberChoice(Options &options)
{
    options.value(QStringLiteral("filter")).value(QStringLiteral("groups")).value(QStringLiteral("collect-age"))
        .flag(QStringLiteral("split-groups")).flag(QStringLiteral("page-per-group")).flag(QStringLiteral("split-sex"));
}

QString memberChoiceUsage()
{
    return QStringLiteral(
        "  --filter NAME       the members a stored filter chooses (default: all members)\n"
        "  --groups MASK       instead: the active members whose groups match the mask\n"
        "  --split-groups      a part per group (with --groups: the matching groups)\n"
        "  --page-per-group    each group on a new page (HTML with --multi: a page per group)\n"
        "  --split-sex         men first, then women\n"
        "  --collect-age N     from this age on the adults of a household are one unit (99)\n");
}

core::Result<reports::MemberChoice> readMemberChoice(db::TDmoClub &dm, const Options &options)
{
    // --collect-age is read even when no member option is given (default 99). With neither
    // --filter nor any choice option, the choice is returned default-constructed apart from that
    // age.
    reports::MemberChoice choice;
    const core::Result<int> age = options.getInt(QStringLiteral("collect-age"), 99);
    if (!age)
        return age.error();
    choice.collectAge = *age;
    // --groups alone, or any one of the three flags, makes the choice ad hoc. --filter together
    // with any of them is refused.
    const bool adHoc = options.has(QStringLiteral("groups")) || options.has(QStringLiteral("split-groups"))
        || options.has(QStringLiteral("page-per-group")) || options.has(QStringLiteral("split-sex"));
    if (options.has(QStringLiteral("filter"))) {
        if (adHoc)
            return Error(Error::Usage, QStringLiteral("--filter and the choice options (--groups ...) exclude each other"));
        auto stored = db::StoredFilterReference(dm, options.get(QStringLiteral("filter")));
        if (!stored)
            return stored.error();
        choice.reference = *stored;
    } else if (adHoc) {
        db::FilterRow row;
        row.id = 0;
        row.groups = options.get(QStringLiteral("groups"));
        // --page-per-group implies splitting by group. So --page-per-group alone gives groupsSplit
        // and groupsNewPage both true, with an empty group mask.
        row.groupsSplit = options.has(QStringLiteral("split-groups")) || options.has(QStringLiteral("page-per-group"));
        row.groupsNewPage = options.has(QStringLiteral("page-per-group"));
        row.sex = options.has(QStringLiteral("split-sex")) ? 1 : 0;
        choice.filter = row;
    }
    return choice;
}

} // namespace zirmel::cli
