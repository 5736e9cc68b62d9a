// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/clubchoice.h"
#include "app/cli/printout.h"

#include "core/money.h"
#include "core/textformat.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "db/groupfees.h"
#include "db/membermarks.h"
#include "reports/memberfees.h"
#include "reports/memberprinttexts.h"
#include "reports/reportrunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;

namespace {

// Help text for the groups command, shown for --help and stored as the command's usage in
// registerFeeCommands.
QString groupsUsage()
{
    return QStringLiteral(
        "Usage: zirmel-cli --db FILE groups list [--json]\n"
        "       zirmel-cli --db FILE groups set CODE [--name TEXT] [--fee AMOUNT] [--reduction PERCENT]\n\n"
        "list prints the groups in display order: CSV with the header CODE,NAME,FEE,REDUCTION,MEMBERS\n"
        "(FEE as \"150.00\"; with --json also fee_cents), or a JSON array.\n"
        "set changes a group's name, its fee (AMOUNT as \"11.10\" or \"11,10\", read exactly) or the\n"
        "reduction in percent (0 to 100) that the further members of a family pay less.\n");
}

// Joins the fee verbs' own text with the shared member-choice help and the printout option help,
// so those two parts are written only once.
QString feesUsage()
{
    return QStringLiteral(
        "Usage: zirmel-cli --db FILE fees list [choice] [--only-unpaid] [--details] (--out FILE [output] | --json)\n"
        "       zirmel-cli --db FILE fees bills [choice] [--only-unpaid] [--message-file F] [--fixed-font]\n"
        "                                      --out FILE [output]\n"
        "       zirmel-cli --db FILE fees mark (--paid|--unpaid) --groups MASK --yes [--json]\n\n"
        "list prints the fee list (group subtotals; with two groups or more the grand total, each\n"
        "member counted once) or writes it as JSON: {\"currency\", \"units\": [{\"group\", \"members\":\n"
        "[{\"MEMBERSID\", \"name\", \"groups\", \"fee\", \"fee_cents\", \"paid\"}], \"total\", \"total_cents\"}],\n"
        "\"groups\": [{\"code\", \"name\", \"total\", \"total_cents\"}], \"total\", \"total_cents\"}.\n"
        "bills prints a letter per member or household (each member once per run) with the\n"
        "message of the text file F (UTF-8) below the fees.\n"
        "mark sets (--paid) or clears (--unpaid) the fee-paid mark of every member whose groups\n"
        "match MASK (an empty MASK matches every member). Without --yes it only prints how many\n"
        "members it would reach and exits 1; with --yes all marks change in one transaction.\n"
        "Output: {\"matched\", \"changed\"} (CSV matched,changed).\n\n"
        "The choice of members:\n")
        + memberChoiceUsage() + QStringLiteral("\nOutput options:\n") + PrintoutOptions::usage();
}

// Takes no positional arguments and only reads the database. It prints the groups in the order
// ListGroupFees returns them, either as one JSON array or as CSV with a header row.
int runGroupsList(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    db::TDmoClub dm;
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    const auto groups = db::ListGroupFees(dm);
    if (!groups)
        return ctx.fail(groups.error());
    if (opts.has(QStringLiteral("json"))) {
        QJsonArray array;
        for (const db::GroupFee &g : *groups)
            array.append(QJsonObject{{QStringLiteral("CODE"), g.code},
                                     {QStringLiteral("NAME"), g.name},
                                     {QStringLiteral("FEE"), core::PlainMoneyCents(g.feeCents)},
                                     {QStringLiteral("fee_cents"), g.feeCents},
                                     {QStringLiteral("REDUCTION"), g.reduction},
                                     {QStringLiteral("MEMBERS"), g.members}});
        writeJson(ctx.out, array);
        return ExitOk;
    }
    // The header row is written even when the group list is empty, so the CSV always has at least
    // one line.
    writeCsvRow(ctx.out, {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("FEE"), QStringLiteral("REDUCTION"),
                          QStringLiteral("MEMBERS")});
    for (const db::GroupFee &g : *groups)
        writeCsvRow(ctx.out, {g.code, g.name, core::PlainMoneyCents(g.feeCents), QString::number(g.reduction),
                              QString::number(g.members)});
    return ExitOk;
}

// Each of --name, --fee and --reduction is optional; an option that is not given stays an empty
// optional when it is passed to SetGroupFee. All values are checked before the database is opened
// read-write, so bad input never opens it for writing.
int runGroupsSet(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("name")).value(QStringLiteral("fee")).value(QStringLiteral("reduction")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    std::optional<QString> name;
    std::optional<qint64> fee;
    std::optional<int> reduction;
    if (opts.has(QStringLiteral("name")))
        name = opts.get(QStringLiteral("name"));
    if (opts.has(QStringLiteral("fee"))) {
        // ParseMoneyCents yields whole cents or nothing, for example "11,10" or "11.10" become
        // 1110. An unparsable or negative amount is a usage error.
        fee = core::ParseMoneyCents(opts.get(QStringLiteral("fee")));
        if (!fee || *fee < 0)
            return ctx.usageError(QStringLiteral("--fee %1: %2").arg(opts.get(QStringLiteral("fee")), reports::texts::invalidInput()));
    }
    if (opts.has(QStringLiteral("reduction"))) {
        bool ok = false;
        // The value is trimmed, so " 50" is accepted, while "12.5" or "50%" fail toInt. The bounds
        // are inclusive, so 0 and 100 both pass.
        const int r = opts.get(QStringLiteral("reduction")).trimmed().toInt(&ok);
        if (!ok || r < 0 || r > 100)
            return ctx.usageError(QStringLiteral("--reduction must be a whole percent from 0 to 100, not \"%1\"")
                                      .arg(opts.get(QStringLiteral("reduction"))));
        reduction = r;
    }
    db::TDmoClub dm;
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    if (auto st = db::SetGroupFee(dm, opts.args().first(), name, fee, reduction); !st)
        return ctx.fail(st.error());
    return ExitOk;
}

// --help anywhere in the arguments wins over the verb. args.value(0) gives an empty string when no
// verb is given, which selects the "needs list or set" message.
int runGroups(Context &ctx, const QStringList &args)
{
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << groupsUsage() << Qt::endl;
        return ExitOk;
    }
    const QString verb = args.value(0);
    if (verb == u"list")
        return runGroupsList(ctx, args.mid(1));
    if (verb == u"set")
        return runGroupsSet(ctx, args.mid(1));
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("groups needs list or set")
                                         : QStringLiteral("unknown groups command: %1").arg(verb));
}

// Walks passes, then entries, then units, then members. It writes one "units" object per unit,
// labelled with its entry's group code, and one "groups" object per entry in every pass.
QJsonObject feeJson(const reports::FeeRunData &data, const QString &currency)
{
    QJsonArray units;
    QJsonArray groups;
    for (const reports::FeePass &pass : data.passes)
        for (const reports::FeeEntry &entry : pass.entries) {
            for (const reports::FeeUnit &unit : entry.units) {
                QJsonArray members;
                for (const reports::FeeMember &m : unit.members)
                    members.append(QJsonObject{{QStringLiteral("MEMBERSID"), m.id},
                                               {QStringLiteral("name"), m.fullName},
                                               {QStringLiteral("groups"), m.groupNames},
                                               {QStringLiteral("fee"), core::PlainMoneyCents(m.cents)},
                                               {QStringLiteral("fee_cents"), m.cents},
                                               {QStringLiteral("paid"), m.paid}});
                // The unit total comes from unit.totalCents(), not from adding up the member fees
                // written above.
                units.append(QJsonObject{{QStringLiteral("group"), entry.code},
                                         {QStringLiteral("members"), members},
                                         {QStringLiteral("total"), core::PlainMoneyCents(unit.totalCents())},
                                         {QStringLiteral("total_cents"), unit.totalCents()}});
            }
            groups.append(QJsonObject{{QStringLiteral("code"), entry.code},
                                      {QStringLiteral("name"), entry.name},
                                      {QStringLiteral("total"), core::PlainMoneyCents(entry.totalCents)},
                                      {QStringLiteral("total_cents"), entry.totalCents}});
        }
    // The grand total is data.totalCents as the report computed it, not a sum over the "groups"
    // totals.
    return QJsonObject{{QStringLiteral("currency"), currency},
                       {QStringLiteral("units"), units},
                       {QStringLiteral("groups"), groups},
                       {QStringLiteral("total"), core::PlainMoneyCents(data.totalCents)},
                       {QStringLiteral("total_cents"), data.totalCents}};
}

// fees list and fees bills share everything but the list itself.
int runFeePrintout(Context &ctx, const QStringList &args, bool bills)
{
    // Both verbs share the printout, choice and only-unpaid options; bills add the message file
    // and fixed font, and the list adds details.
    Options opts;
    PrintoutOptions::declare(opts);
    declareMemberChoice(opts);
    opts.flag(QStringLiteral("only-unpaid")).positional(0, 0);
    if (bills)
        opts.value(QStringLiteral("message-file")).flag(QStringLiteral("fixed-font"));
    else
        opts.flag(QStringLiteral("details"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Only the list can skip the printout: with --json and no --out it collects the data and
    // prints JSON without building a report. Bills always go through PrintoutOptions::read.
    const bool jsonOnly = !bills && opts.has(QStringLiteral("json")) && !opts.has(QStringLiteral("out"));
    std::optional<PrintoutOptions> out;
    if (!jsonOnly) {
        const core::Result<PrintoutOptions> read = PrintoutOptions::read(opts);
        if (!read)
            return ctx.fail(read.error());
        out = *read;
    }
    QString message;
    // The message file is read whole as UTF-8 before the database is opened, so an unreadable file
    // fails early with Error::Failed.
    if (bills && opts.has(QStringLiteral("message-file"))) {
        QFile f(opts.get(QStringLiteral("message-file")));
        if (!f.open(QIODevice::ReadOnly))
            return ctx.fail(Error(Error::Failed, QStringLiteral("%1 cannot be read: %2").arg(f.fileName(), f.errorString())));
        message = QString::fromUtf8(f.readAll());
    }
    const core::ConfigSettings settings = loadedSettings();
    db::TDmoClub dm;
    dm.upperCaseNames = settings.upperCaseNames();
    dm.featureCountry = settings.featureCountry();
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    const core::Result<reports::MemberChoice> choice = readCheckedMemberChoice(dm, opts);
    if (!choice)
        return ctx.fail(choice.error());

    // Either report is held through the FeePrintout base. Its section name is chosen together with
    // it, and that name later selects the ini layout.
    std::unique_ptr<reports::FeePrintout> list;
    QString section;
    if (bills) {
        auto b = std::make_unique<reports::FeeBills>(dm);
        b->message = message;
        b->fixedFont = opts.has(QStringLiteral("fixed-font"));
        section = reports::FeeBills::Section;
        list = std::move(b);
    } else {
        auto l = std::make_unique<reports::FeeList>(dm);
        l->details = opts.has(QStringLiteral("details"));
        section = reports::FeeList::Section;
        list = std::move(l);
    }
    list->onlyUnpaid = opts.has(QStringLiteral("only-unpaid"));
    list->currency = settings.currencyCode();
    list->defaultCountry = settings.defaultAddressCountry();
    // An empty htmlIndexFile setting falls back to index.html.
    list->indexFileName = settings.htmlIndexFile().isEmpty() ? QStringLiteral("index.html") : settings.htmlIndexFile();
    list->setChoice(*choice);
    TerminalProgress progress(ctx.err);
    // The JSON path needs only Collect and the data it fills; the selection and runner below are
    // never built.
    if (jsonOnly) {
        if (auto st = list->Collect(&progress); !st)
            return ctx.fail(st.error());
        writeJson(ctx.out, feeJson(list->data(), list->currency));
        return ExitOk;
    }
    // --multi is checked only after the selection is built, and it reads the page-per-group
    // setting from the member table at that point. out is set here because jsonOnly is false.
    const auto selection = list->BuildSelection(&progress);
    if (!selection)
        return ctx.fail(selection.error());
    if (out->multi && !list->memberTable().newPagePerGroup())
        return ctx.usageError(QStringLiteral("--multi needs a choice with a page per group (--page-per-group, or a filter "
                                             "that asks for one)"));
    reports::ReportRunner runner(*list);
    runner.setProgress(progress);
    // The stored layout is loaded only when global settings exist; otherwise the document keeps
    // the layout it was built with.
    if (const core::TOxaIniFile *ini = core::globalSettings())
        runner.report().Document.LoadFromIni(*ini, section);
    const core::Result<QStringList> files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    // The extra JSON fields always include total_cents. The static_cast is valid because bills
    // always created a FeeBills above.
    QJsonObject extra{{QStringLiteral("total_cents"), list->data().totalCents}};
    if (bills)
        extra.insert(QStringLiteral("bills"), static_cast<reports::FeeBills &>(*list).billsPrinted());
    writeFiles(ctx, *files, out->json, extra);
    return ExitOk;
}

// Exactly one of --paid and --unpaid must be given: equal has() results mean both or neither.
// --groups must be present but may be empty. The module is opened read-write even for a dry run,
// and the mask is checked against the database before any counting.
int runFeeMark(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("paid")).flag(QStringLiteral("unpaid")).value(QStringLiteral("groups"))
        .flag(QStringLiteral("yes")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    if (opts.has(QStringLiteral("paid")) == opts.has(QStringLiteral("unpaid")))
        return ctx.usageError(QStringLiteral("fees mark needs either --paid or --unpaid"));
    if (!opts.has(QStringLiteral("groups")))
        return ctx.usageError(QStringLiteral("fees mark needs --groups MASK (an empty MASK: every member)"));
    const QString mask = opts.get(QStringLiteral("groups"));
    db::TDmoClub dm;
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    if (auto st = checkGroupMask(dm, mask); !st)
        return ctx.fail(st.error());
    const bool json = opts.has(QStringLiteral("json"));
    // Without --yes it reports the matched count with 0 changed and exits with ExitFailure, so a
    // script cannot mistake a dry run for success.
    if (!opts.has(QStringLiteral("yes"))) {
        const auto ids = db::MembersInGroups(dm, mask);
        if (!ids)
            return ctx.fail(ids.error());
        writeMarkCount(ctx, json, int(ids->size()), 0);
        ctx.err << QStringLiteral("%1 members would be changed; nothing was written (confirm with --yes).").arg(ids->size())
                << Qt::endl;
        return ExitFailure;
    }
    // true sets the paid mark and false clears it; the result carries both the matched and the
    // changed counts.
    const auto count = db::MarkFeesPaid(dm, mask, opts.has(QStringLiteral("paid")));
    if (!count)
        return ctx.fail(count.error());
    writeMarkCount(ctx, json, count->matched, count->changed);
    // The human-readable count goes to stderr, leaving stdout to the count row or JSON.
    ctx.err << core::Format(reports::texts::membersChanged(), count->changed) << Qt::endl;
    return ExitOk;
}

// list and bills share runFeePrintout and differ only in its bills flag.
int runFees(Context &ctx, const QStringList &args)
{
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << feesUsage() << Qt::endl;
        return ExitOk;
    }
    const QString verb = args.value(0);
    if (verb == u"list")
        return runFeePrintout(ctx, args.mid(1), false);
    if (verb == u"bills")
        return runFeePrintout(ctx, args.mid(1), true);
    if (verb == u"mark")
        return runFeeMark(ctx, args.mid(1));
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("fees needs list, bills or mark")
                                         : QStringLiteral("unknown fees command: %1").arg(verb));
}

} // namespace

// Registers groups and fees. Only fees gets guiVerbs, and those name list and bills but not mark.
void registerFeeCommands(Registry &registry)
{
    Command groups;
    groups.name = QStringLiteral("groups");
    groups.summary = QStringLiteral("list the groups with their fees, change a group's fee");
    groups.usage = groupsUsage();
    groups.run = runGroups;
    registry.add(std::move(groups));

    Command fees;
    fees.name = QStringLiteral("fees");
    fees.summary = QStringLiteral("fee list and fee bills, mark fees as paid");
    fees.usage = feesUsage();
    fees.run = runFees;
    fees.guiVerbs = {QStringLiteral("list"), QStringLiteral("bills")};
    registry.add(std::move(fees));
}

} // namespace zirmel::cli
