// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/clubchoice.h"
#include "app/cli/printout.h"

#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "reports/memberprintlists.h"
#include "reports/reportrunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;

// Returns the usage lines for the four member printouts; the text is shown to users, so it has to
// match the options that runMemberListPrint declares for each kind.
QString memberListUsage()
{
    return QStringLiteral(
        "       zirmel-cli --db FILE members print letters [--text-file F] [--half] [--address] [--fixed-font]\n"
        "                                [choice] --out FILE [output]\n"
        "       zirmel-cli --db FILE members print notes [--categories \"Training;Arzt\"] [--all-members]\n"
        "                                [--page-per-member] [choice] --out FILE [output]\n"
        "       zirmel-cli --db FILE members print anniversary --base-year YYYY [--years X1,X2,X3,X4,5,10,...]\n"
        "                                [choice] (--out FILE [output] | --json)\n"
        "       zirmel-cli --db FILE members print attendance --month YYYY-MM [--title TEXT] [choice]\n"
        "                                --out FILE [output]\n"
        "letters: a short letter with the text of F (UTF-8) to each member or household, a sheet each\n"
        "or with --half two a sheet; --address prints the address for a window envelope (whole\n"
        "sheets). notes: the members' notes, only the categories given, --all-members also members\n"
        "without notes. anniversary: members whose years of membership in the base year are in\n"
        "the chosen set (X1 joined that year, X2 every 5, X3 every 10, X4 every 25 years, or a\n"
        "number; default X3,X4,5); --json gives [{\"MEMBERSID\", \"NAME\", \"ENTRYDATE\", \"YEARS\"}].\n"
        "attendance: an empty attendance sheet for the month.\n");
}

// Lets a caller tell whether a word names one of the printouts handled by runMemberListPrint; the
// four words are the same as its branches.
bool isMemberListName(const QString &word)
{
    return word == u"letters" || word == u"notes" || word == u"anniversary" || word == u"attendance";
}

int runMemberListPrint(Context &ctx, const QStringList &args)
{
    // args[0] is the kind of printout, and the options are parsed from args.mid(1), so the kind
    // itself is never seen as a positional word.
    const QString kind = args.value(0);
    Options opts;
    PrintoutOptions::declare(opts);
    declareMemberChoice(opts);
    // No positional words are accepted after the kind. Each kind adds only its own options, and
    // any kind other than letters, notes and anniversary gets the attendance options.
    opts.positional(0, 0);
    if (kind == u"letters")
        opts.value(QStringLiteral("text-file")).flag(QStringLiteral("half")).flag(QStringLiteral("address"))
            .flag(QStringLiteral("fixed-font"));
    else if (kind == u"notes")
        opts.value(QStringLiteral("categories")).flag(QStringLiteral("all-members")).flag(QStringLiteral("page-per-member"));
    else if (kind == u"anniversary")
        opts.value(QStringLiteral("base-year")).value(QStringLiteral("years"));
    else
        opts.value(QStringLiteral("month")).value(QStringLiteral("title"));
    if (auto st = opts.parse(args.mid(1)); !st)
        return ctx.fail(st.error());
    // The anniversary list with --json and no --out only prints rows, so the printout options are
    // not read and out stays empty. Every later use of out comes after the rowsOnly branch has
    // returned.
    const bool rowsOnly = kind == u"anniversary" && opts.has(QStringLiteral("json")) && !opts.has(QStringLiteral("out"));
    std::optional<PrintoutOptions> out;
    if (!rowsOnly) {
        const core::Result<PrintoutOptions> read = PrintoutOptions::read(opts);
        if (!read)
            return ctx.fail(read.error());
        out = *read;
    }
    QString letterText;
    // The letter text is read whole and decoded as UTF-8 before the database is opened, so an
    // unreadable file fails without touching the club data.
    if (kind == u"letters" && opts.has(QStringLiteral("text-file"))) {
        QFile f(opts.get(QStringLiteral("text-file")));
        if (!f.open(QIODevice::ReadOnly))
            return ctx.fail(Error(Error::Failed, QStringLiteral("%1 cannot be read: %2").arg(f.fileName(), f.errorString())));
        letterText = QString::fromUtf8(f.readAll());
    }
    int baseYear = 0;
    QStringList years;
    if (kind == u"anniversary") {
        // With no --base-year the default 0 fails the range check below and gives the usage error.
        const core::Result<int> y = opts.getInt(QStringLiteral("base-year"), 0);
        if (!y)
            return ctx.fail(y.error());
        if (*y < 1900 || *y > 2099)
            return ctx.usageError(QStringLiteral("--base-year YYYY (1900 to 2099) is required"));
        baseYear = *y;
        if (opts.has(QStringLiteral("years"))) {
            // The list is upper-cased, split on commas with empty parts dropped, and each word is
            // trimmed in place. For example, "x3, 25,," becomes X3 and 25, which are both
            // accepted, while 0 or 501 is refused.
            years = opts.get(QStringLiteral("years")).toUpper().split(u',', Qt::SkipEmptyParts);
            for (QString &w : years) {
                w = w.trimmed();
                bool number = false;
                const int n = w.toInt(&number);
                if (!(w == u"X1" || w == u"X2" || w == u"X3" || w == u"X4" || (number && n > 0 && n <= 500)))
                    return ctx.usageError(QStringLiteral("--years takes X1, X2, X3, X4 and numbers of years, not \"%1\"").arg(w));
            }
        }
    }
    QDate month;
    if (kind == u"attendance") {
        // Appending "-01" lets the YYYY-MM value parse as the first day of that month; a missing
        // or malformed --month gives an invalid date and the usage error.
        month = QDate::fromString(opts.get(QStringLiteral("month")) + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
        if (!month.isValid() || month.year() < 1900 || month.year() > 2099)
            return ctx.usageError(QStringLiteral("--month YYYY-MM is required"));
    }

    const core::ConfigSettings settings = loadedSettings();
    db::TDmoClub dm;
    // The name case and country settings are copied into the data module before it is opened.
    dm.upperCaseNames = settings.upperCaseNames();
    dm.featureCountry = settings.featureCountry();
    if (auto st = openClubModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    // The member choice is read against the open database, so it can only be checked after
    // openClubModule has succeeded.
    const core::Result<reports::MemberChoice> choice = readCheckedMemberChoice(dm, opts);
    if (!choice)
        return ctx.fail(choice.error());

    std::unique_ptr<reports::MemberFilterList> list;
    QString section;
    if (kind == u"letters") {
        auto l = std::make_unique<reports::MemberSimpleLetter>(dm);
        l->text = letterText;
        l->halfPage = opts.has(QStringLiteral("half"));
        // The window-envelope address needs a whole sheet, so --address has no effect together
        // with --half.
        l->doAddress = opts.has(QStringLiteral("address")) && !l->halfPage;
        l->fixedFont = opts.has(QStringLiteral("fixed-font"));
        l->defaultCountry = settings.defaultAddressCountry();
        section = reports::MemberSimpleLetter::Section;
        list = std::move(l);
    } else if (kind == u"notes") {
        auto l = std::make_unique<reports::MemberNotes>(dm);
        l->categories = opts.get(QStringLiteral("categories"));
        l->allMembers = opts.has(QStringLiteral("all-members"));
        l->pagePerMember = opts.has(QStringLiteral("page-per-member"));
        // For notes, the fixed font comes from the Mitglieder section of the global settings and
        // is on only when the stored integer is 1. Without global settings, the list keeps its own
        // default.
        if (const core::TOxaIniFile *ini = core::globalSettings())
            l->fixedFont = ini->readInteger(QStringLiteral("Mitglieder"), QStringLiteral("rgrNotizFont"), 0) == 1;
        l->defaultCountry = settings.defaultAddressCountry();
        section = reports::MemberNotes::Section;
        list = std::move(l);
    } else if (kind == u"anniversary") {
        auto l = std::make_unique<reports::MemberAnniversaryList>(dm);
        l->baseYear = baseYear;
        // Without --years the list keeps its own default set of years.
        if (!years.isEmpty())
            l->years = years;
        section = reports::MemberAnniversaryList::Section;
        list = std::move(l);
    } else {
        auto l = std::make_unique<reports::AttendanceSheet>(dm);
        l->month = month;
        l->title = opts.get(QStringLiteral("title"));
        section = reports::AttendanceSheet::Section;
        list = std::move(l);
    }
    // An empty index file setting falls back to index.html.
    list->indexFileName = settings.htmlIndexFile().isEmpty() ? QStringLiteral("index.html") : settings.htmlIndexFile();
    list->setChoice(*choice);
    TerminalProgress progress(ctx.err);
    if (rowsOnly) {
        // The cast holds because rowsOnly is true only for the anniversary kind, whose list is a
        // MemberAnniversaryList. Each row becomes one JSON object with the four keys of the usage
        // text, with the entry date in ISO form.
        auto rows = static_cast<reports::MemberAnniversaryList &>(*list).Rows(&progress);
        if (!rows)
            return ctx.fail(rows.error());
        QJsonArray array;
        for (const auto &r : *rows)
            array.append(QJsonObject{{QStringLiteral("MEMBERSID"), r.id},
                                     {QStringLiteral("NAME"), r.name},
                                     {QStringLiteral("ENTRYDATE"), r.entryDate.toString(Qt::ISODate)},
                                     {QStringLiteral("YEARS"), r.years}});
        writeJson(ctx.out, array);
        return ExitOk;
    }
    // With --multi the selection is built first, so that the member table can then be asked
    // whether the choice starts a new page per group; a choice without one is a usage error.
    if (out->multi) {
        const auto selection = list->BuildSelection(&progress);
        if (!selection)
            return ctx.fail(selection.error());
        if (!list->memberTable().newPagePerGroup())
            return ctx.usageError(QStringLiteral("--multi needs a choice with a page per group (--page-per-group, or a "
                                                 "filter that asks for one)"));
    }
    reports::ReportRunner runner(*list);
    runner.setProgress(progress);
    // The document layout is read from the ini section of the chosen printout kind before
    // runPrintout writes the files.
    if (const core::TOxaIniFile *ini = core::globalSettings())
        runner.report().Document.LoadFromIni(*ini, section);
    const core::Result<QStringList> files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out->json);
    return ExitOk;
}

} // namespace zirmel::cli
