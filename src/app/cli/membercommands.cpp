// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/clubchoice.h"
#include "app/cli/printout.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/oxameminifile.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "db/memberimport.h"
#include "db/membertable.h"
#include "meets/meetrules.h"
#include "reports/addresslabels.h"
#include "reports/defaultfiles.h"
#include "reports/memberdefinitionlist.h"
#include "reports/pdfdevice.h"
#include "reports/reportrunner.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace zirmel::cli {

using core::Error;

namespace {

// Implements the members command. runMembers sends each verb to its own function: list walks a
// TMemberTable and prints each member once as CSV or JSON; import reads a CSV file and adds its
// rows through ImportMembersCsv; print lays out a definition-file list with MemberDefinitionList;
// labels places addresses on label sheets in a PDF with AddressLabels; export and member-list
// printing go to functions defined elsewhere. The print functions take page settings from the
// global settings file and send their output through a ReportRunner. Because print and labels are
// registered as guiVerbs, main starts a GUI application for them. The help text is put together
// from the usage pieces of list printing, export, member choice and output options.
QString membersUsage()
{
    return QStringLiteral(
        "Usage: zirmel-cli --db FILE members list [--filter NAME] [--json]\n"
        "       zirmel-cli --db FILE members import FILE.csv\n"
        "       zirmel-cli --db FILE members print DEF.lst [choice] [--head TEXT]... --out FILE [output]\n"
        "       zirmel-cli --db FILE members labels [choice] [label options] --out FILE.pdf [output]\n")
        + memberListUsage() + memberExportUsage() + QStringLiteral("\n"
        "list prints the members that the stored filter NAME selects (all members without\n"
        "--filter), in the filter's order: CSV with the header row\n"
        "MEMBERSID,LASTNAME,FIRSTNAME,BIRTHDATE,SEX,CLUB,GROUPS,ACTIVE (dates as YYYY-MM-DD,\n"
        "SEX as M or F, CLUB the club's code, ACTIVE 1 or 0), or a JSON array of objects.\n"
        "import adds the members of a spreadsheet's CSV file: a header row naming MEMBERS\n"
        "fields (at least LASTNAME and FIRSTNAME; CLUB is the club's code, created when\n"
        "missing; GROUPS the group codes, created when missing), UTF-8 or Windows-1252,\n"
        "comma or semicolon. Dates as YYYY-MM-DD or D.M.YYYY, SEX as M/F or 0/1. All rows or\n"
        "none: a bad row names its line and field and nothing is imported.\n\n"
        "print prints the member list of a definition file (DEF.lst as given, else in the\n"
        "definition folder, else the built-in default of that name) with its page settings\n"
        "(report options TFMemberList); --head TEXT adds a line below the title (repeatable).\n"
        "labels prints the members' addresses on sheets of labels, geometry from the settings\n"
        "section AdressLabels (zirmel-cli settings set AdressLabels KEY VALUE):\n"
        "  --skip N          labels left empty at the start of the first sheet\n"
        "  --per-address N   labels per address (default from the settings, 1)\n"
        "  --sender TEXT     a small line at the top of every label\n"
        "  --ids             the member numbers at the top right of every label\n"
        "  --preset 0-5      a sheet type for this run only: 0 A4 3x10 70/29.7, 1 A4 3x11 70/27,\n"
        "                    2 A4 2x8 105/37.1, 3 A4 2x7 105/42.4, 4 Letter 3x10, 5 Letter 2x10\n"
        "  --test-page       one sheet with every label filled with X, no member read\n"
        "  With --json also \"sheets\" and \"labels\": [{\"sheet\", \"column\", \"row\",\n"
        "  \"members\": [ids]}] (sheets from 1, columns and rows from 0).\n\n"
        "The choice of members:\n")
        + memberChoiceUsage() + QStringLiteral("\nOutput options:\n") + PrintoutOptions::usage();
}

// Opens the data module on --db.
core::Status openModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode)
{
    // Without a usable --db the error from requireDb is returned as the status.
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return meets::OpenDataModule(dm, *path, mode, db::TDmoClub::TableLoading::OnFirstUse);
}

int runList(Context &ctx, const QStringList &args)
{
    Options opts;
    // list takes no positional arguments; --filter names a stored filter.
    opts.value(QStringLiteral("filter")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    QString reference;
    if (opts.has(QStringLiteral("filter"))) {
        // The filter name is turned into the reference Run works with; without --filter the
        // reference stays empty.
        auto stored = db::StoredFilterReference(dm, opts.get(QStringLiteral("filter")));
        if (!stored)
            return ctx.fail(stored.error());
        reference = *stored;
    }
    db::TMemberTable table(dm);
    auto run = table.Run(reference);
    if (!run)
        return ctx.fail(run.error());

    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    // Only CSV gets a header row; JSON is collected into the array and written once at the end.
    if (!json)
        writeCsvRow(ctx.out, {QStringLiteral("MEMBERSID"), QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"),
                              QStringLiteral("BIRTHDATE"), QStringLiteral("SEX"), QStringLiteral("CLUB"),
                              QStringLiteral("GROUPS"), QStringLiteral("ACTIVE")});
    // A person in several groups is listed once.
    QSet<int> done;
    // Passes, entries and members nest; the same member can come up under several entries, and
    // only the first time is printed.
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool m = table.FirstMember(); m; m = table.NextMember()) {
                const int id = table.currentMemberId();
                if (done.contains(id))
                    continue;
                done.insert(id);
                const db::DataSet &r = table.members();
                const core::DateValue birth = r.asDateTime(QStringLiteral("BIRTHDATE"));
                const QString birthText = birth.isSet() ? birth.date().toString(Qt::ISODate) : QString();
                // SEX 1 is written as F, any other value as M.
                const QString sex = r.asInteger(QStringLiteral("SEX")) == 1 ? QStringLiteral("F") : QStringLiteral("M");
                // The club column holds the code of the member's first club, read through
                // CLUBSID1.
                const QString club = dm.ClubInfo(r.asInteger(QStringLiteral("CLUBSID1"))).code;
                const bool active = r.asBoolean(QStringLiteral("ACTIVE"));
                if (json) {
                    array.append(QJsonObject{{QStringLiteral("MEMBERSID"), id},
                                             {QStringLiteral("LASTNAME"), r.asString(QStringLiteral("LASTNAME"))},
                                             {QStringLiteral("FIRSTNAME"), r.asString(QStringLiteral("FIRSTNAME"))},
                                             {QStringLiteral("BIRTHDATE"), birthText},
                                             {QStringLiteral("SEX"), sex},
                                             {QStringLiteral("CLUB"), club},
                                             {QStringLiteral("GROUPS"), r.asString(QStringLiteral("GROUPS"))},
                                             {QStringLiteral("ACTIVE"), active}});
                } else {
                    writeCsvRow(ctx.out, {QString::number(id), r.asString(QStringLiteral("LASTNAME")),
                                          r.asString(QStringLiteral("FIRSTNAME")), birthText, sex, club,
                                          r.asString(QStringLiteral("GROUPS")),
                                          active ? QStringLiteral("1") : QStringLiteral("0")});
                }
            }
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

int runImport(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString file = opts.args().first();
    // The whole file is read before the database opens, so an unreadable file fails without
    // touching the database.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return ctx.fail(Error(Error::Failed, QStringLiteral("%1 cannot be read: %2").arg(file, f.errorString())));
    const QByteArray bytes = f.readAll();
    db::TDmoClub dm;
    // Import is the only verb in this file that opens the database for writing.
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    // Per the help text, any bad row aborts the whole import; the returned summary counts members,
    // clubs and groups added.
    auto summary = db::ImportMembersCsv(dm, bytes, file);
    if (!summary)
        return ctx.fail(summary.error());
    // The message is built in pieces on stderr, for example "12 members added, 2 clubs"; clubs and
    // groups appear only when above zero.
    ctx.err << Message(core::text::CliMembersAdded, QStringLiteral("%d members added"), summary->members);
    if (summary->clubs > 0)
        ctx.err << Message(core::text::CliClubsAdded, QStringLiteral(", %d clubs"), summary->clubs);
    if (summary->groups > 0)
        ctx.err << Message(core::text::CliGroupsAdded, QStringLiteral(", %d groups"), summary->groups);
    ctx.err << Qt::endl;
    return ExitOk;
}

// The module on --db for a printout, with the display settings of the settings file.
core::Status openForPrinting(Context &ctx, db::TDmoClub &dm, const core::ConfigSettings &settings)
{
    // The display settings are put on the module before it opens.
    dm.upperCaseNames = settings.upperCaseNames();
    dm.featureCountry = settings.featureCountry();
    return openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly);
}

int runPrint(Context &ctx, const QStringList &args)
{
    Options opts;
    // print accepts the output options, the member choice, any number of --head lines and exactly
    // one positional argument, the definition file.
    PrintoutOptions::declare(opts);
    declareMemberChoice(opts);
    opts.value(QStringLiteral("head")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const core::Result<PrintoutOptions> out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    const core::ConfigSettings settings = loadedSettings();
    // The definition file is resolved before the database opens, so an unknown name fails without
    // reading any members.
    const core::Result<QString> definition =
        reports::ResolveDefinitionFile(opts.args().first(), settings.definitionDirectory());
    if (!definition)
        return ctx.fail(definition.error());

    db::TDmoClub dm;
    if (auto st = openForPrinting(ctx, dm, settings); !st)
        return ctx.fail(st.error());
    const core::Result<reports::MemberChoice> choice = readMemberChoice(dm, opts);
    if (!choice)
        return ctx.fail(choice.error());

    reports::MemberDefinitionList list(dm);
    list.options.definitionFile = *definition;
    list.options.headLines = opts.getAll(QStringLiteral("head"));
    // An empty index-file setting falls back to index.html.
    list.indexFileName = settings.htmlIndexFile().isEmpty() ? QStringLiteral("index.html") : settings.htmlIndexFile();
    if (auto st = list.LoadDefinition(); !st)
        return ctx.fail(st.error());
    const core::TLanguage &language = core::TLanguage::instance();
    // The title is taken in the print language, not the message language.
    list.options.title = list.definition().Title(core::TLanguage::languageCode(language.PrintLanguage));
    list.setChoice(*choice);
    TerminalProgress progress(ctx.err);
    // Progress is reported on stderr while the selection is built.
    const auto selection = list.BuildSelection(&progress);
    if (!selection)
        return ctx.fail(selection.error());
    // The page-per-group check is made only after the selection is built; --multi without it is a
    // usage error.
    if (out->multi && !list.memberTable().newPagePerGroup())
        return ctx.usageError(QStringLiteral("--multi needs a choice with a page per group (--page-per-group, or a filter "
                                             "that asks for one)"));

    reports::ReportRunner runner(list);
    runner.setProgress(progress);
    // The page settings come from the list's section of the settings file when global settings
    // exist.
    if (const core::TOxaIniFile *ini = core::globalSettings())
        runner.report().Document.LoadFromIni(*ini, reports::MemberDefinitionList::Section);
    const core::Result<QStringList> files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out->json);
    return ExitOk;
}

// labels always writes one PDF; --test-page prints a single sheet of X-filled labels without
// reading members.
int runLabels(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    declareMemberChoice(opts);
    opts.value(QStringLiteral("skip")).value(QStringLiteral("per-address")).value(QStringLiteral("sender"))
        .value(QStringLiteral("preset")).flag(QStringLiteral("ids")).flag(QStringLiteral("test-page")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const core::Result<PrintoutOptions> out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    // The suffix is compared in lower case, so --out a.PDF is accepted; --multi is always refused.
    if (out->multi || QFileInfo(out->out).suffix().toLower() != u"pdf")
        return ctx.usageError(QStringLiteral("labels are printed into a PDF file: --out FILE.pdf"));
    // Defaults when an option is missing: skip 0, preset -1 and per-address -1.
    const core::Result<int> skip = opts.getInt(QStringLiteral("skip"), 0);
    const core::Result<int> preset = opts.getInt(QStringLiteral("preset"), -1);
    const core::Result<int> perAddress = opts.getInt(QStringLiteral("per-address"), -1);
    // A value that is not a number fails here, before the range checks.
    for (const core::Result<int> *r : {&skip, &preset, &perAddress})
        if (!*r)
            return ctx.fail(r->error());
    // preset and per-address ranges are checked only when given, so their -1 defaults pass; --skip
    // -1, --preset 6 and --per-address 101 are refused.
    if (*skip < 0 || (opts.has(QStringLiteral("preset")) && (*preset < 0 || *preset > 5))
        || (opts.has(QStringLiteral("per-address")) && (*perAddress < 0 || *perAddress > 100)))
        return ctx.usageError(QStringLiteral("--skip must not be negative, --preset must be 0 to 5, --per-address 0 to 100"));
    const core::ConfigSettings settings = loadedSettings();

    db::TDmoClub dm;
    if (auto st = openForPrinting(ctx, dm, settings); !st)
        return ctx.fail(st.error());
    const core::Result<reports::MemberChoice> choice = readMemberChoice(dm, opts);
    if (!choice)
        return ctx.fail(choice.error());

    // The stored geometry, with the run's own number of labels per address on top.
    core::TOxaMemIniFile geometry;
    if (const core::TOxaIniFile *ini = core::globalSettings())
        geometry.copySection(*ini, reports::LabelSettings::Section);
    if (opts.has(QStringLiteral("per-address")))
        geometry.writeInteger(reports::LabelSettings::Section, QStringLiteral("edtCount"), *perAddress);

    reports::AddressLabels labels(dm);
    labels.settingsFile = &geometry;
    // -1 when no --preset was given.
    labels.presetForRun = *preset;
    labels.options.choice = *choice;
    labels.options.skipFirst = *skip;
    labels.options.sender = opts.get(QStringLiteral("sender"));
    labels.options.memberIds = opts.has(QStringLiteral("ids"));
    labels.options.defaultCountry = settings.defaultAddressCountry();
    TerminalProgress progress(ctx.err);
    reports::ReportRunner runner(labels);
    runner.setProgress(progress);
    if (const core::TOxaIniFile *ini = core::globalSettings())
        runner.report().Document.LoadFromIni(*ini, reports::AddressLabels::Section);
    runner.report().Copies = out->copies;
    // The report's current time is fixed only when the output options supply a valid one.
    if (out->now.isValid())
        runner.report().FixedNow = out->now;
    reports::PdfDevice device(out->out);
    const core::Status status = runner.toDevice(device, opts.has(QStringLiteral("test-page")));
    if (!status)
        return ctx.fail(status.error());
    // Each placed label becomes a JSON object with its sheet, column, row and member numbers.
    QJsonArray placed;
    for (const reports::AddressLabels::Placed &p : labels.placed()) {
        QJsonArray ids;
        for (int id : p.members)
            ids.append(id);
        placed.append(QJsonObject{{QStringLiteral("sheet"), p.sheet},
                                  {QStringLiteral("column"), p.column},
                                  {QStringLiteral("row"), p.row},
                                  {QStringLiteral("members"), ids}});
    }
    // A test page always counts as one sheet.
    const int sheets = opts.has(QStringLiteral("test-page")) ? 1 : labels.sheets();
    // The label list and the sheet count go to writeFiles together with the json flag.
    writeFiles(ctx, {out->out}, out->json,
               QJsonObject{{QStringLiteral("sheets"), sheets}, {QStringLiteral("labels"), placed}});
    return ExitOk;
}

int runMembers(Context &ctx, const QStringList &args)
{
    // --help anywhere in the arguments prints the full members help, as in "members labels
    // --help".
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << membersUsage() << Qt::endl;
        return ExitOk;
    }
    const QString verb = args.value(0);
    if (verb == u"list")
        return runList(ctx, args.mid(1));
    if (verb == u"import")
        return runImport(ctx, args.mid(1));
    // print checks for a member list name first; any other name is treated as a definition file,
    // so the order of these two tests matters.
    if (verb == u"print" && isMemberListName(args.value(1)))
        return runMemberListPrint(ctx, args.mid(1));
    if (verb == u"print")
        return runPrint(ctx, args.mid(1));
    if (verb == u"export")
        return runMemberExport(ctx, args.mid(1));
    if (verb == u"labels")
        return runLabels(ctx, args.mid(1));
    // With no verb at all, the message lists the verbs members accepts.
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("members needs list, import, print, labels or export")
                                         : QStringLiteral("unknown members command: %1").arg(verb));
}

} // namespace

void registerMemberCommands(Registry &registry)
{
    Command members;
    members.name = QStringLiteral("members");
    members.summary = QStringLiteral("list, import and print members (lists of definition files, labels)");
    members.usage = membersUsage();
    members.run = runMembers;
    // main's drawsText reads these verbs, so "members print" and "members labels" get a GUI
    // application, while list, import and export do not.
    members.guiVerbs = {QStringLiteral("print"), QStringLiteral("labels")};
    registry.add(std::move(members));
}

} // namespace zirmel::cli
