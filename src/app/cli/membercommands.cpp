// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "db/memberimport.h"
#include "db/membertable.h"
#include "meets/meetrules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace zirmel::cli {

using core::Error;

namespace {

QString membersUsage()
{
    return QStringLiteral(
        "Usage: zirmel-cli --db FILE members list [--filter NAME] [--json]\n"
        "       zirmel-cli --db FILE members import FILE.csv\n\n"
        "list prints the members that the stored filter NAME selects (all members without\n"
        "--filter), in the filter's order: CSV with the header row\n"
        "MEMBERSID,LASTNAME,FIRSTNAME,BIRTHDATE,SEX,CLUB,GROUPS,ACTIVE (dates as YYYY-MM-DD,\n"
        "SEX as M or F, CLUB the club's code, ACTIVE 1 or 0), or a JSON array of objects.\n"
        "import adds the members of a spreadsheet's CSV file: a header row naming MEMBERS\n"
        "fields (at least LASTNAME and FIRSTNAME; CLUB is the club's code, created when\n"
        "missing; GROUPS the group codes, created when missing), UTF-8 or Windows-1252,\n"
        "comma or semicolon. Dates as YYYY-MM-DD or D.M.YYYY, SEX as M/F or 0/1. All rows or\n"
        "none: a bad row names its line and field and nothing is imported.");
}

// Opens the data module on --db.
core::Status openModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return meets::OpenDataModule(dm, *path, mode);
}

int runList(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("filter")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    QString reference;
    if (opts.has(QStringLiteral("filter"))) {
        const QString name = opts.get(QStringLiteral("filter"));
        auto id = db::StoredFilterId(dm, name);
        if (!id)
            return ctx.fail(id.error());
        if (*id == 0)
            return ctx.fail(Error(Error::NotFound, QStringLiteral("There is no filter named \"%1\".").arg(name)));
        reference = QStringLiteral("0@%1@").arg(*id);
    }
    db::TMemberTable table(dm);
    auto run = table.Run(reference);
    if (!run)
        return ctx.fail(run.error());

    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, {QStringLiteral("MEMBERSID"), QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"),
                              QStringLiteral("BIRTHDATE"), QStringLiteral("SEX"), QStringLiteral("CLUB"),
                              QStringLiteral("GROUPS"), QStringLiteral("ACTIVE")});
    // A person in several groups is listed once.
    QSet<int> done;
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool m = table.FirstMember(); m; m = table.NextMember()) {
                const int id = table.currentMemberId();
                if (done.contains(id))
                    continue;
                done.insert(id);
                const db::TOxaDataSet &r = table.members();
                const core::DateValue birth = r.asDateTime(QStringLiteral("BIRTHDATE"));
                const QString birthText = birth.isSet() ? birth.date().toString(Qt::ISODate) : QString();
                const QString sex = r.asInteger(QStringLiteral("SEX")) == 1 ? QStringLiteral("F") : QStringLiteral("M");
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
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return ctx.fail(Error(Error::Failed, QStringLiteral("%1 cannot be read: %2").arg(file, f.errorString())));
    const QByteArray bytes = f.readAll();
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto summary = db::ImportMembersCsv(dm, bytes, file);
    if (!summary)
        return ctx.fail(summary.error());
    ctx.err << summary->members << " members added";
    if (summary->clubs > 0)
        ctx.err << ", " << summary->clubs << " clubs";
    if (summary->groups > 0)
        ctx.err << ", " << summary->groups << " groups";
    ctx.err << Qt::endl;
    return ExitOk;
}

int runMembers(Context &ctx, const QStringList &args)
{
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << membersUsage() << Qt::endl;
        return ExitOk;
    }
    const QString verb = args.value(0);
    if (verb == u"list")
        return runList(ctx, args.mid(1));
    if (verb == u"import")
        return runImport(ctx, args.mid(1));
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("members needs list or import")
                                         : QStringLiteral("unknown members command: %1").arg(verb));
}

} // namespace

void registerMemberCommands(Registry &registry)
{
    registry.add({QStringLiteral("members"), QStringLiteral("list members by a filter, import a member list"),
                  membersUsage(), runMembers});
}

} // namespace zirmel::cli
