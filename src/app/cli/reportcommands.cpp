// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/printout.h"

#include "core/oxainifile.h"
#include "core/oxameminifile.h"
#include "reports/demoreport.h"
#include "reports/documentchange.h"
#include "reports/pdfdevice.h"
#include "reports/reportrunner.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

namespace {

using core::Error;

// Collects the section names from `listDocumentProfiles`, so the help lists exactly the sections
// `options` accepts; they fill the %1 placeholder at the end.
QString reportUsage()
{
    QStringList sections;
    for (const reports::ListDocumentProfile &p : reports::listDocumentProfiles())
        sections << p.section;
    return QStringLiteral(
               "Usage: zirmel-cli report demo --out FILE [options]\n"
               "       zirmel-cli report options SECTION [changes] [--json]\n\n"
               "demo runs the demonstration list of the report engine without a printer.\n\n"
               "Options of demo (and of every printing command):\n")
        + PrintoutOptions::usage()
        + QStringLiteral(
               "  --repeat N      print the table N times (default 3)\n\n"
               "Output: the written files, one per line (CSV) or {\"files\": [...]}.\n\n"
               "options stores the page settings of a list (section %1) as the print options\n"
               "window does, within its limits; a value the list does not let change exits 2.\n"
               "  --preset 0|1            first the preset: 1 column portrait, or 2 columns landscape\n"
               "  --margins T,B,L,R       margins in mm (0 to 100)\n"
               "  --gap MM                gap between page columns\n"
               "  --columns N             page columns\n"
               "  --landscape, --portrait the orientation\n"
               "  --head-per-column, --head-per-sheet  head and foot lines per page column or sheet\n"
               "  --address TOP,LEFT      position of a letter's address in mm\n"
               "  --var-font NAME, --fix-font NAME  the proportional and the fixed-pitch font\n"
               "  --foot-size PCT         size of the foot lines in percent (10 to 300)\n"
               "  --foot-left TEXT, --foot-center TEXT, --foot-right TEXT  a foot line; repeat for\n"
               "                          more lines, give \"\" alone to clear (\"Seite @PAGE@\")\n"
               "  --image ENTRY           a picture on every sheet: \"x mm;y mm;scale %;align 0-2;file\";\n"
               "                          repeat for more, \"\" alone clears them\n"
               "  --html-template FILE    the template of HTML output\n"
               "  --html-width N          width of HTML tables in pixels (-1: in percent)\n"
               "Output: the stored settings as CSV (header row) or one JSON object.")
            .arg(sections.join(QStringLiteral(", ")));
}

// `runReport` passes the arguments with the verb still in them, so `positional(1, 1)` accepts
// exactly that one word "demo". Any further positional argument fails to parse.
int runDemo(Context &ctx, const QStringList &args)
{
    Options options;
    PrintoutOptions::declare(options);
    options.value(QStringLiteral("repeat")).positional(1, 1);
    if (core::Status parsed = options.parse(args); !parsed)
        return ctx.fail(parsed.error());
    const core::Result<PrintoutOptions> out = PrintoutOptions::read(options);
    if (!out)
        return ctx.fail(out.error());
    // `--repeat` defaults to 3. A non-number fails in `getInt`, and a value below 1 is a usage
    // error, so the demo always prints the table at least once.
    const core::Result<int> repeat = options.getInt(QStringLiteral("repeat"), 3);
    if (!repeat)
        return ctx.fail(repeat.error());
    if (*repeat < 1)
        return ctx.usageError(QStringLiteral("--repeat must be at least 1"));

    // The demo report is run like every printing command: the runner reports progress on `err`,
    // and the written files are listed on `out` as CSV or JSON.
    reports::DemoReport demo(*repeat);
    reports::ReportRunner runner(demo);
    TerminalProgress progress(ctx.err);
    runner.setProgress(progress);
    const core::Result<QStringList> files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out->json);
    return ExitOk;
}

// Trims the text before converting, so " 12 " gives 12, while "12mm" or an empty part gives a
// usage error naming the option. No range is checked here.
core::Result<int> number(const QString &text, const QString &option)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return Error(Error::Usage, QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(option, text));
    return n;
}

// Repeated text options: every value a line; a single empty value clears the list.
std::optional<QStringList> lines(const Options &options, const QString &name)
{
    // Absent gives nullopt, which leaves the stored lines unchanged. A single empty value gives an
    // empty list, which clears them. Otherwise all values are kept in order, so `--foot-left ""
    // --foot-left x` keeps an empty first line.
    if (!options.has(name))
        return std::nullopt;
    QStringList values = options.getAll(name);
    if (values.size() == 1 && values.first().isEmpty())
        return QStringList();
    return values;
}

// Lengths are divided by 10 with integer division, so a stored 254 is shown as 25; `landscape`
// becomes true for any non-zero value. The object reflects the whole document, not only what
// changed.
QJsonObject documentObject(const QString &section, reports::TOxaDocument &d)
{
    return QJsonObject{
        {QStringLiteral("section"), section},
        {QStringLiteral("margins"), QStringLiteral("%1,%2,%3,%4").arg(d.MarginTop / 10).arg(d.MarginBottom / 10)
                                        .arg(d.MarginLeft / 10).arg(d.MarginRight / 10)},
        {QStringLiteral("gap"), d.ColumnGap / 10},
        {QStringLiteral("columns"), d.ColumnCount},
        {QStringLiteral("landscape"), d.Landscape != 0},
        {QStringLiteral("headpercolumn"), d.HeadOnColumn},
        {QStringLiteral("address"), QStringLiteral("%1,%2").arg(d.AddressTop / 10).arg(d.AddressLeft / 10)},
        {QStringLiteral("varfont"), d.VarFont},
        {QStringLiteral("fixfont"), d.FixFont},
        {QStringLiteral("footsize"), d.FooterFontPercent},
        {QStringLiteral("footleft"), QJsonArray::fromStringList(d.FootLeft)},
        {QStringLiteral("footcenter"), QJsonArray::fromStringList(d.FootCenter)},
        {QStringLiteral("footright"), QJsonArray::fromStringList(d.FootRight)},
        {QStringLiteral("images"), QJsonArray::fromStringList(d.Images)},
        {QStringLiteral("htmltemplate"), d.HtmlTemplate},
        {QStringLiteral("htmlwidth"), d.HTMLWidth},
        {QStringLiteral("format"), d.FormatDescription()},
    };
}

// Resolves the section's profile and rejects conflicting flags. It collects the given values into
// a `DocumentChange`, applies it on top of the stored settings, saves them back, and prints the
// result.
int runOptions(Context &ctx, const QStringList &args)
{
    Options options;
    options.positional(2, 2).flag(QStringLiteral("json")).flag(QStringLiteral("landscape")).flag(QStringLiteral("portrait"))
        .flag(QStringLiteral("head-per-column")).flag(QStringLiteral("head-per-sheet"));
    for (const char *name : {"preset", "margins", "gap", "columns", "address", "var-font", "fix-font", "foot-size",
                             "foot-left", "foot-center", "foot-right", "image", "html-template", "html-width"})
        options.value(QString::fromLatin1(name));
    if (core::Status parsed = options.parse(args); !parsed)
        return ctx.fail(parsed.error());
    // Index 1 because index 0 is the verb "options"; `positional(2, 2)` guarantees both are
    // present.
    const QString section = options.args().at(1);
    const reports::ListDocumentProfile *profile = reports::findListDocumentProfile(section);
    if (!profile) {
        QStringList known;
        for (const reports::ListDocumentProfile &p : reports::listDocumentProfiles())
            known << p.section;
        return ctx.usageError(QStringLiteral("no list keeps its page settings in \"%1\" (known: %2)")
                                  .arg(section, known.join(QStringLiteral(", "))));
    }
    if (options.has(QStringLiteral("landscape")) && options.has(QStringLiteral("portrait")))
        return ctx.usageError(QStringLiteral("--landscape and --portrait exclude each other"));
    if (options.has(QStringLiteral("head-per-column")) && options.has(QStringLiteral("head-per-sheet")))
        return ctx.usageError(QStringLiteral("--head-per-column and --head-per-sheet exclude each other"));

    reports::DocumentChange change;
    // An absent option leaves its target empty, so `ApplyDocumentChange` keeps that setting. A
    // present one must parse as a whole number.
    auto intOption = [&](const char *name, std::optional<int> &target) -> core::Status {
        const QString key = QString::fromLatin1(name);
        if (!options.has(key))
            return {};
        core::Result<int> n = number(options.get(key), key);
        if (!n)
            return n.error();
        target = *n;
        return {};
    };
    // The five integer options are read in this order, and the first malformed value ends the
    // command before anything is loaded or saved.
    for (const auto &[name, target] : {std::pair<const char *, std::optional<int> *>{"preset", &change.preset},
                                       {"gap", &change.gap},
                                       {"columns", &change.columns},
                                       {"foot-size", &change.footerPercent},
                                       {"html-width", &change.htmlWidth}})
        if (core::Status st = intOption(name, *target); !st)
            return ctx.fail(st.error());
    // Exactly four comma-separated parts are needed: "10,10,15" is a usage error, "10, 10, 15, 15"
    // works because each part is trimmed, and "10,,15,15" fails on the empty part.
    if (options.has(QStringLiteral("margins"))) {
        const QStringList items = options.get(QStringLiteral("margins")).split(u',');
        if (items.size() != 4)
            return ctx.usageError(QStringLiteral("--margins needs four numbers: top,bottom,left,right"));
        std::array<int, 4> m{};
        for (int i = 0; i < 4; ++i) {
            core::Result<int> n = number(items.at(i), QStringLiteral("margins"));
            if (!n)
                return ctx.fail(n.error());
            m[std::size_t(i)] = *n;
        }
        change.margins = m;
    }
    // Same scheme as the margins, with two parts, top then left.
    if (options.has(QStringLiteral("address"))) {
        const QStringList items = options.get(QStringLiteral("address")).split(u',');
        if (items.size() != 2)
            return ctx.usageError(QStringLiteral("--address needs two numbers: top,left"));
        std::array<int, 2> a{};
        for (int i = 0; i < 2; ++i) {
            core::Result<int> n = number(items.at(i), QStringLiteral("address"));
            if (!n)
                return ctx.fail(n.error());
            a[std::size_t(i)] = *n;
        }
        change.address = a;
    }
    // Set only when one of the pair was given; the exclusion checks above guarantee it is never
    // both, so `landscape` alone decides the value.
    if (options.has(QStringLiteral("landscape")) || options.has(QStringLiteral("portrait")))
        change.landscape = options.has(QStringLiteral("landscape"));
    if (options.has(QStringLiteral("head-per-column")) || options.has(QStringLiteral("head-per-sheet")))
        change.headOnColumn = options.has(QStringLiteral("head-per-column"));
    if (options.has(QStringLiteral("var-font")))
        change.varFont = options.get(QStringLiteral("var-font"));
    if (options.has(QStringLiteral("fix-font")))
        change.fixFont = options.get(QStringLiteral("fix-font"));
    if (options.has(QStringLiteral("html-template")))
        change.htmlTemplate = options.get(QStringLiteral("html-template"));
    // Always assigned, because `lines` already returns nullopt for an absent option.
    change.footLeft = lines(options, QStringLiteral("foot-left"));
    change.footCenter = lines(options, QStringLiteral("foot-center"));
    change.footRight = lines(options, QStringLiteral("foot-right"));
    change.images = lines(options, QStringLiteral("image"));

    // The changes are stored in the settings file, so without one there is nothing to load from or
    // save to.
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return ctx.fail(Error(QStringLiteral("no settings file")));
    // The paper of the built-in PDF printer, as a run without a printer takes it.
    reports::PdfDevice paper{QString()};
    reports::TOxaDocument document;
    document.SetPrinter(&paper);
    // The profile's options are set before loading and applying, then the change goes on top of
    // the stored values; `profile->html` tells the apply step whether HTML settings belong to this
    // list.
    document.SetOptions(profile->options);
    document.LoadFromIni(*ini, profile->section);
    if (core::Status applied = reports::ApplyDocumentChange(document, change, profile->html); !applied)
        return ctx.fail(applied.error());
    // The save is followed by a status check on the settings file, since that is where a write
    // failure shows.
    document.SaveToIni(*ini, profile->section);
    if (!ini->status())
        return ctx.fail(ini->status().error());

    const QJsonObject object = documentObject(profile->section, document);
    if (options.has(QStringLiteral("json"))) {
        writeJson(ctx.out, object);
        return ExitOk;
    }
    // A fixed key order gives a stable CSV layout: a header row of the upper-cased keys, then one
    // value row.
    const QStringList keys = {QStringLiteral("section"), QStringLiteral("margins"), QStringLiteral("gap"),
                              QStringLiteral("columns"), QStringLiteral("landscape"), QStringLiteral("headpercolumn"),
                              QStringLiteral("address"), QStringLiteral("varfont"), QStringLiteral("fixfont"),
                              QStringLiteral("footsize"), QStringLiteral("footleft"), QStringLiteral("footcenter"),
                              QStringLiteral("footright"), QStringLiteral("images"), QStringLiteral("htmltemplate"),
                              QStringLiteral("htmlwidth"), QStringLiteral("format")};
    QStringList header, row;
    for (const QString &key : keys) {
        header << key.toUpper();
        const QJsonValue v = object.value(key);
        // Array values become one cell with lines joined by newlines, booleans become 1 or 0, and
        // numbers are written as whole numbers.
        if (v.isArray()) {
            QStringList items;
            for (const QJsonValue &item : v.toArray())
                items << item.toString();
            row << items.join(u'\n');
        } else if (v.isBool()) {
            row << (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (v.isDouble()) {
            row << QString::number(v.toInt());
        } else {
            row << v.toString();
        }
    }
    writeCsvRow(ctx.out, header);
    writeCsvRow(ctx.out, row);
    return ExitOk;
}

// Either help condition prints the same text: the first catches "--help" or "-h" as the verb, the
// second catches "--help" after a verb. Then the verb is dispatched with the full argument list.
int runReport(Context &ctx, const QStringList &args)
{
    const QString verb = args.value(0);
    if (verb == u"--help" || verb == u"-h" || (args.contains(QStringLiteral("--help")) && verb.isEmpty())) {
        ctx.out << reportUsage() << Qt::endl;
        return ExitOk;
    }
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << reportUsage() << Qt::endl;
        return ExitOk;
    }
    if (verb == u"demo")
        return runDemo(ctx, args);
    if (verb == u"options")
        return runOptions(ctx, args);
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("report needs demo or options")
                                         : QStringLiteral("unknown report: %1 (known: demo, options)").arg(verb));
}

} // namespace

// `needsGui` is set for this command, unlike the registrations command.
void registerReportCommands(Registry &registry)
{
    Command report;
    report.name = QStringLiteral("report");
    report.summary = QStringLiteral("print a list to PDF, PNG or HTML (report demo); page settings (report options)");
    report.usage = reportUsage();
    report.run = runReport;
    report.needsGui = true;
    registry.add(std::move(report));
}

} // namespace zirmel::cli
