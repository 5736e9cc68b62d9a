// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/clubchoice.h"
#include "app/cli/printout.h"

#include "core/environment.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/membermarks.h"
#include "db/registrationrenewals.h"
#include "exchange/lenex/registrationfile.h"
#include "reports/memberprinttexts.h"
#include "reports/registrationrenewallist.h"
#include "reports/reportrunner.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace zirmel::cli {

using core::Error;

namespace {

// Builds the help text shared by `--help` and the registered command; the output options of
// `PrintoutOptions` are appended at the end because only `list` prints through them.
QString registrationsUsage()
{
    return QStringLiteral(
        "Usage: zirmel-cli --db FILE registrations mark (--set|--clear) --groups MASK [--body CODE,...] --yes [--json]\n"
        "       zirmel-cli --db FILE registrations list (--out FILE [output] | --json)\n"
        "       zirmel-cli --db FILE registrations export --out FILE.ktf [--force]\n\n"
        "The bodies are those of the registration country of the settings (Config, feature country).\n"
        "mark sets or clears the renewal mark of the members whose groups match MASK (an empty\n"
        "MASK matches every member) for the bodies given (default: every body); setting adds a\n"
        "missing registration. Without --yes it only prints how many members it would reach and\n"
        "exits 1; with --yes every mark changes in one transaction. Output {\"matched\", \"changed\"}.\n"
        "list prints the registrations to renew body by body, or writes them as JSON: [{\"body\",\n"
        "\"name\", \"birthdate\", \"club\", \"number\", \"valid_until\"}].\n"
        "export writes the members marked for renewal as a Lenex registration file in a .ktf\n"
        "container (a club per registration club, a person with its licence number each).\n\n"
        "Output options:\n") + PrintoutOptions::usage();
}

// Reads the feature country from the loaded settings on each call; `mark` uses it to pick the
// registration bodies it accepts, while `list` and `export` read the same value from their own
// settings copy.
QString country()
{
    return loadedSettings().featureCountry();
}

// Parses the options, resolves the body codes, and opens the club module read-write. It checks the
// group mask and then either reports a dry-run count or changes the marks through
// `db::MarkRegistrations`.
int runMark(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("set")).flag(QStringLiteral("clear")).value(QStringLiteral("groups"))
        .value(QStringLiteral("body")).flag(QStringLiteral("yes")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Equality rejects both cases at once: neither flag given, or both given.
    if (opts.has(QStringLiteral("set")) == opts.has(QStringLiteral("clear")))
        return ctx.usageError(QStringLiteral("registrations mark needs either --set or --clear"));
    // Tests for presence rather than for an empty value, because an empty mask is valid and
    // matches every member.
    if (!opts.has(QStringLiteral("groups")))
        return ctx.usageError(QStringLiteral("registrations mark needs --groups MASK (an empty MASK: every member)"));
    const QList<db::RegistrationBody> known = db::RegistrationBodies(country());
    QStringList bodies;
    if (opts.has(QStringLiteral("body"))) {
        // Empty parts are skipped, so "A,,B" gives two codes. A value made only of commas leaves
        // `bodies` empty, since the every-body default below applies only when `--body` is absent.
        for (const QString &b : opts.get(QStringLiteral("body")).split(u',', Qt::SkipEmptyParts)) {
            const QString code = b.trimmed();
            const bool found = std::any_of(known.cbegin(), known.cend(), [&](const db::RegistrationBody &k) {
                return k.code.compare(code, Qt::CaseInsensitive) == 0;
            });
            if (!found)
                return ctx.fail(Error(Error::NotFound, QStringLiteral("There is no registration body %1.").arg(code)));
            // Stores the known code's own spelling and skips repeats: with a known body "ABC",
            // "--body abc,ABC" yields the single entry "ABC".
            for (const db::RegistrationBody &k : known)
                if (k.code.compare(code, Qt::CaseInsensitive) == 0 && !bodies.contains(k.code))
                    bodies << k.code;
        }
    } else {
        // Without `--body`, every body of the country is used, in the order `RegistrationBodies`
        // returns them.
        for (const db::RegistrationBody &k : known)
            bodies << k.code;
    }
    const QString mask = opts.get(QStringLiteral("groups"));
    db::TDmoClub dm;
    // The read-write mode is chosen before `--yes` is looked at, so a dry run also opens the
    // database for writing.
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    // The mask is validated against the club data before anything is counted or written.
    if (auto st = checkGroupMask(dm, mask); !st)
        return ctx.fail(st.error());
    const bool json = opts.has(QStringLiteral("json"));
    // Dry run: it counts the members matching the mask regardless of bodies, reports them with 0
    // changed, and returns `ExitFailure`, so a script can tell that nothing was written.
    if (!opts.has(QStringLiteral("yes"))) {
        const auto ids = db::MembersInGroups(dm, mask);
        if (!ids)
            return ctx.fail(ids.error());
        writeMarkCount(ctx, json, int(ids->size()), 0);
        ctx.err << QStringLiteral("%1 members would be changed; nothing was written (confirm with --yes).").arg(ids->size())
                << Qt::endl;
        return ExitFailure;
    }
    // After the check above, `--clear` is the only alternative to `--set`, so the flag alone gives
    // the direction.
    const auto count = db::MarkRegistrations(dm, mask, bodies, opts.has(QStringLiteral("set")));
    if (!count)
        return ctx.fail(count.error());
    // The machine-readable result goes to `out`; the human message with the matched count goes to
    // `err`.
    writeMarkCount(ctx, json, count->matched, count->changed);
    ctx.err << core::Format(reports::texts::membersChanged(), count->matched) << Qt::endl;
    return ExitOk;
}

// Has two modes: `--json` without `--out` writes the renewal rows as a JSON array, and every other
// combination prints the renewal list report through the report runner.
int runList(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // With "--json" alone, `rowsOnly` is true; with "--json --out x.pdf" it is false, and `--json`
    // then only sets the format of the written file list.
    const bool rowsOnly = opts.has(QStringLiteral("json")) && !opts.has(QStringLiteral("out"));
    std::optional<PrintoutOptions> out;
    if (!rowsOnly) {
        const core::Result<PrintoutOptions> read = PrintoutOptions::read(opts);
        if (!read)
            return ctx.fail(read.error());
        // The list is produced as one file, so a `multi` printout is refused as a usage error.
        if (read->multi)
            return ctx.usageError(QStringLiteral("the registration list is one file: no --multi"));
        out = *read;
    }
    const core::ConfigSettings settings = loadedSettings();
    db::TDmoClub dm;
    // Set before opening so that `FullName` in the JSON rows follows the configured upper-case
    // setting.
    dm.upperCaseNames = settings.upperCaseNames();
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    if (rowsOnly) {
        const auto rows = db::RenewalRows(dm, settings.featureCountry());
        if (!rows)
            return ctx.fail(rows.error());
        QJsonArray array;
        // Each row becomes one object: unset dates become empty strings, set ones ISO
        // "yyyy-MM-dd", and the club short name is looked up per row.
        for (const db::RenewalRow &r : *rows)
            array.append(QJsonObject{
                {QStringLiteral("body"), r.body},
                {QStringLiteral("MEMBERSID"), r.memberId},
                {QStringLiteral("name"), db::FullName(r.lastName, r.firstName, dm.upperCaseNames, QString(), false)},
                {QStringLiteral("birthdate"), r.birthDate.isSet() ? r.birthDate.date().toString(Qt::ISODate) : QString()},
                {QStringLiteral("club"), dm.ClubInfo(r.clubId).shortName},
                {QStringLiteral("number"), r.number},
                {QStringLiteral("valid_until"), r.validUntil.isSet() ? r.validUntil.date().toString(Qt::ISODate) : QString()}});
        writeJson(ctx.out, array);
        return ExitOk;
    }
    // The report gets the country before running; page settings come from the list's section of
    // the global settings file when one exists, otherwise the document keeps its defaults.
    reports::RegistrationRenewalList list(dm);
    list.country = settings.featureCountry();
    TerminalProgress progress(ctx.err);
    reports::ReportRunner runner(list);
    runner.setProgress(progress);
    if (const core::TOxaIniFile *ini = core::globalSettings())
        runner.report().Document.LoadFromIni(*ini, reports::RegistrationRenewalList::Section);
    // `out` is always filled on this path, because `rowsOnly` is false here.
    const core::Result<QStringList> files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out->json);
    return ExitOk;
}

// Requires `--out`, forces a ".ktf" suffix, refuses an existing file without `--force`, and
// reports how many persons the exported file holds.
int runExport(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("out")).flag(QStringLiteral("force")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    QString out = opts.get(QStringLiteral("out"));
    if (out.isEmpty())
        return ctx.usageError(QStringLiteral("--out FILE.ktf is required"));
    // Replaces only the last suffix, compared in lower case: "regs.xml" becomes "regs.ktf", "regs"
    // becomes "regs.ktf", "a.tar.gz" becomes "a.tar.ktf", and "regs.KTF" is kept.
    if (QFileInfo(out).suffix().toLower() != u"ktf")
        out = (QFileInfo(out).suffix().isEmpty() ? out : out.left(out.size() - QFileInfo(out).suffix().size() - 1))
            + QStringLiteral(".ktf");
    // The existence check runs on the renamed path, so it protects the file actually written.
    if (QFileInfo::exists(out) && !opts.has(QStringLiteral("force")))
        return ctx.fail(Error(Error::Failed, core::Format(reports::texts::fileExists(), out)).at(out));
    const core::ConfigSettings settings = loadedSettings();
    db::TDmoClub dm;
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    const core::Result<int> persons = exchange::ExportRenewalFile(dm, settings.featureCountry(), out);
    if (!persons)
        return ctx.fail(persons.error());
    // JSON gives the file and the person count; otherwise a single CSV field holds the count.
    if (opts.has(QStringLiteral("json")))
        writeJson(ctx.out, QJsonObject{{QStringLiteral("file"), out}, {QStringLiteral("persons"), *persons}});
    else
        writeCsvRow(ctx.out, {QString::number(*persons)});
    return ExitOk;
}

// `--help` anywhere in the arguments, even after a verb, prints the usage. Otherwise the first
// argument picks the verb and the rest are passed on without it.
int runRegistrations(Context &ctx, const QStringList &args)
{
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << registrationsUsage() << Qt::endl;
        return ExitOk;
    }
    const QString verb = args.value(0);
    if (verb == u"mark")
        return runMark(ctx, args.mid(1));
    if (verb == u"list")
        return runList(ctx, args.mid(1));
    if (verb == u"export")
        return runExport(ctx, args.mid(1));
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("registrations needs mark, list or export")
                                         : QStringLiteral("unknown registrations command: %1").arg(verb));
}

} // namespace

// The usage text is built once, at registration, and stored in the command.
void registerRegistrationCommands(Registry &registry)
{
    Command registrations;
    registrations.name = QStringLiteral("registrations");
    registrations.summary = QStringLiteral("mark registrations for renewal, list and export them");
    registrations.usage = registrationsUsage();
    registrations.run = runRegistrations;
    registrations.guiVerbs = {QStringLiteral("list")};
    registry.add(std::move(registrations));
}

} // namespace zirmel::cli
