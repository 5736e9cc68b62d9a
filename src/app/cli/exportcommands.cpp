// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/clubchoice.h"
#include "app/cli/printout.h"

#include "db/dmoclub.h"
#include "reports/memberexport.h"

#include <QFileInfo>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;

// Returns the help text for the members export verb, naming the options that runMemberExport
// declares and checks.
QString memberExportUsage()
{
    return QStringLiteral(
        "       zirmel-cli --db FILE members export all|address|fee [choice] [--only-unpaid]\n"
        "                                --out FILE.txt|FILE.dbf [--force] [--json]\n\n"
        "export writes the chosen members for a mail merge: all every field of the member table\n"
        "(one record per member), address one address per member or household (ADDRESS1 ..\n"
        "ADDRESS5), fee the address with name, fee and groups of up to nine members of the\n"
        "household (NAME1 .. NAME9, FEE1 .., GROUPS1 ..), TOTAL and FREE1 .. FREE6; --only-unpaid\n"
        "leaves out members whose fee is paid. FILE.txt is tab-separated UTF-8 text, FILE.dbf a\n"
        "dBase III table (Windows-1252). An existing file is replaced only with --force. Prints\n"
        "the number of records (with --json {\"file\", \"records\"}).\n");
}

// Checks every argument before the database is opened, then opens the club read-only. It reads and
// checks the member choice against that database, hands everything to MemberExport::Run and prints
// only the record count on stdout.
int runMemberExport(Context &ctx, const QStringList &args)
{
    Options opts;
    declareMemberChoice(opts);
    // positional(1, 1) demands exactly one bare argument, the export kind word read just below.
    opts.value(QStringLiteral("out")).flag(QStringLiteral("only-unpaid")).flag(QStringLiteral("force"))
        .flag(QStringLiteral("json")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString what = opts.args().first();
    reports::ExportKind kind;
    if (what == u"all")
        kind = reports::ExportKind::AllFields;
    else if (what == u"address")
        kind = reports::ExportKind::Addresses;
    else if (what == u"fee")
        kind = reports::ExportKind::Fees;
    else
        return ctx.usageError(QStringLiteral("members export needs all, address or fee, not \"%1\"").arg(what));
    const QString out = opts.get(QStringLiteral("out"));
    // The suffix is lower-cased, so out.DBF counts as dbf; an empty --out has an empty suffix and
    // fails the same test.
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (out.isEmpty() || (suffix != u"txt" && suffix != u"dbf"))
        return ctx.usageError(QStringLiteral("--out FILE.txt (tab-separated text) or FILE.dbf (dBase) is required"));
    // --only-unpaid is refused for all and address instead of being ignored.
    if (opts.has(QStringLiteral("only-unpaid")) && kind != reports::ExportKind::Fees)
        return ctx.usageError(QStringLiteral("--only-unpaid belongs to the fee export"));

    const core::ConfigSettings settings = loadedSettings();
    db::TDmoClub dm;
    // Name case and country handling come from the loaded settings and are set on the module
    // before it is opened.
    dm.upperCaseNames = settings.upperCaseNames();
    dm.featureCountry = settings.featureCountry();
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    // The choice is read only after opening because readCheckedMemberChoice checks it against the
    // open module.
    const core::Result<reports::MemberChoice> choice = readCheckedMemberChoice(dm, opts);
    if (!choice)
        return ctx.fail(choice.error());

    reports::MemberExport exporter(dm);
    exporter.kind = kind;
    // Only the two suffixes accepted above reach this point, so anything that is not dbf is text.
    exporter.fileType = suffix == u"dbf" ? reports::ExportFileType::DBase : reports::ExportFileType::Text;
    exporter.choice = *choice;
    exporter.onlyUnpaid = opts.has(QStringLiteral("only-unpaid"));
    exporter.replace = opts.has(QStringLiteral("force"));
    exporter.defaultCountry = settings.defaultAddressCountry();
    // Progress goes to stderr so that stdout carries only the count or the JSON.
    TerminalProgress progress(ctx.err);
    const auto summary = exporter.Run(out, &progress);
    if (!summary)
        return ctx.fail(summary.error());
    if (opts.has(QStringLiteral("json")))
        writeJson(ctx.out, QJsonObject{{QStringLiteral("file"), out},
                                       {QStringLiteral("records"), summary->records},
                                       {QStringLiteral("cancelled"), summary->cancelled}});
    else
        writeCsvRow(ctx.out, {QString::number(summary->records)});
    // A cancelled run still exits with ExitOk; the partial file stays, and only this stderr note
    // and the JSON "cancelled" field tell it apart.
    if (summary->cancelled)
        ctx.err << QStringLiteral("Cancelled: the %1 records written so far stay in %2.").arg(summary->records).arg(out)
                << Qt::endl;
    return ExitOk;
}

} // namespace zirmel::cli
