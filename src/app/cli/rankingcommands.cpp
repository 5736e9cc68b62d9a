// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/rankingcommands.h"

#include "app/cli/pbsupport.h"
#include "app/cli/printout.h"
#include "core/datevalue.h"
#include "core/language.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "db/pointrankingquery.h"
#include "meets/meetrules.h"
#include "results/agegroupbests.h"
#include "reports/printlanguageguard.h"
#include "reports/agegroupreport.h"
#include "reports/pointrankingreport.h"
#include "reports/rankingbatch.h"
#include "reports/rankingreport.h"
#include "reports/recordreport.h"
#include "reports/reportrunner.h"
#include "results/timesdataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>


namespace zirmel::cli {

using core::Error;
using core::Result;

namespace {

// Every command here only reads. It fails at once when the context holds no database path, and
// otherwise opens the database read-only with tables loaded on first use.
core::Status openReadOnly(Context &ctx, db::TDmoClub &dm)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return meets::OpenDataModule(dm, *path, db::TOxaADOConnection::OpenMode::ReadOnly, db::TDmoClub::TableLoading::OnFirstUse);
}

// Parses the text as a Lenex style, then returns the first database style with the same relay
// count, distance and stroke, so the result carries the database's id. Text that does not parse is
// a usage error; a valid style that the database lacks is NotFound.
Result<swim::StyleRecord> findStyle(db::TDmoClub &dm, const QString &text)
{
    const swim::StyleRecord wanted = swim::StyleFromLenexText(text);
    if (!wanted.isValid())
        return Error(Error::Usage, QStringLiteral("unknown style: %1 (e.g. \"100 FREE\")").arg(text));
    for (const swim::StyleRow &row : dm.styles().rows()) {
        const swim::StyleRecord &s = row.style;
        if (s.relayCount == wanted.relayCount && s.distance == wanted.distance && s.stroke == wanted.stroke)
            return s;
    }
    return Error(Error::NotFound, QStringLiteral("the database has no style %1").arg(text));
}

// CODE,CODE,... to a comma list of club ids.
Result<QString> clubIds(db::TDmoClub &dm, const QString &codes)
{
    QStringList ids;
    // Each code is trimmed and empty parts are skipped, so " A , ,B" looks up A and B. An empty
    // option gives an empty string, which callers check before asking the database for club codes.
    for (const QString &code : codes.split(u',', Qt::SkipEmptyParts)) {
        auto id = dm.ClubIdOfCode(code.trimmed());
        if (!id)
            return id.error();
        // A lookup that succeeds but returns an id of zero or less means the code is unknown.
        if (*id <= 0)
            return Error(Error::NotFound, QStringLiteral("there is no club with the code %1").arg(code.trimmed()));
        // The ids are joined in the order given, for example 12,34.
        ids << QString::number(*id);
    }
    return ids.join(u',');
}

// Every check that needs no database runs first, so a usage mistake fails before the file is
// opened. Styles and club codes are then resolved against the open database, and only then is the
// ranking configured and printed. positional(0, 0) declares no bare words, so a verb that
// runRankingExtension passes on here does not fit.
int runRankingPrint(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.flag(QStringLiteral("all-results"))
        .value(QStringLiteral("style"))
        .value(QStringLiteral("course"))
        .value(QStringLiteral("sex"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .value(QStringLiteral("age"))
        .value(QStringLiteral("count"))
        .value(QStringLiteral("groups"))
        .value(QStringLiteral("clubs"))
        .value(QStringLiteral("age-basis"))
        .value(QStringLiteral("list-type"))
        .value(QStringLiteral("date-format"))
        .value(QStringLiteral("title"))
        .positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    const QStringList styleTexts = opts.getAll(QStringLiteral("style"));
    if (styleTexts.isEmpty())
        return ctx.usageError(QStringLiteral("--style is required, e.g. \"100 FREE\""));
    auto pool = courseOption(opts);
    if (!pool)
        return ctx.fail(pool.error());
    // This command sets no defaults: an absent --from or --to stays an invalid date and leaves
    // that side of the period open.
    auto period = readPeriod(opts, QDate(), QDate());
    if (!period)
        return ctx.fail(period.error());
    // -1 stands for both sexes. W is accepted as well as F, in either case.
    int sex = -1;
    const QString sexText = opts.get(QStringLiteral("sex")).toUpper();
    if (sexText == u"M")
        sex = swim::Men;
    else if (sexText == u"F" || sexText == u"W")
        sex = swim::Women;
    else if (!sexText.isEmpty())
        return ctx.usageError(QStringLiteral("unknown sex: %1 (M or F)").arg(opts.get(QStringLiteral("sex"))));
    // Without --age the window is 0 to 99. --age 10-12 gives 10 and 12. "10", "-5" (whose first
    // part is empty) and "12-10" are all refused.
    int minAge = 0, maxAge = 99;
    if (opts.has(QStringLiteral("age"))) {
        const QStringList parts = opts.get(QStringLiteral("age")).split(u'-');
        bool okMin = false, okMax = false;
        if (parts.size() == 2) {
            minAge = parts.at(0).trimmed().toInt(&okMin);
            maxAge = parts.at(1).trimmed().toInt(&okMax);
        }
        if (!okMin || !okMax || minAge > maxAge)
            return ctx.usageError(QStringLiteral("--age needs MIN-MAX, e.g. 10-12, not \"%1\"").arg(opts.get(QStringLiteral("age"))));
    }
    auto count = opts.getInt(QStringLiteral("count"), 10);
    if (!count)
        return ctx.fail(count.error());
    if (*count < 1)
        return ctx.usageError(QStringLiteral("--count must be at least 1"));
    // The list type is given as 1 to 3 and passed to SetLayout as 0 to 2.
    auto listType = opts.getInt(QStringLiteral("list-type"), 3);
    if (!listType)
        return ctx.fail(listType.error());
    if (*listType < 1 || *listType > 3)
        return ctx.usageError(QStringLiteral("--list-type must be 1, 2 or 3"));
    const QString dateFormat = opts.get(QStringLiteral("date-format"), QStringLiteral("mm.yy"));
    if (dateFormat != u"mm.yy" && dateFormat != u"dd.mm" && dateFormat != u"mm.dd")
        return ctx.usageError(QStringLiteral("--date-format must be mm.yy, dd.mm or mm.dd"));
    const QString basis = opts.get(QStringLiteral("age-basis"), QStringLiteral("meet"));
    if (basis != u"meet" && basis != u"end")
        return ctx.usageError(QStringLiteral("--age-basis must be meet or end"));
    // The period has no defaults in this command, so --age-basis end has no end date unless --to
    // is given.
    if (basis == u"end" && !period->second.isValid())
        return ctx.usageError(QStringLiteral("--age-basis end needs --to"));

    db::TDmoClub dm;
    if (auto st = openReadOnly(ctx, dm); !st)
        return ctx.fail(st.error());
    QList<swim::StyleRecord> styles;
    for (const QString &text : styleTexts) {
        auto style = findStyle(dm, text);
        if (!style)
            return ctx.fail(style.error());
        if (style->isRelay())
            return ctx.usageError(QStringLiteral("the printed ranking takes individual styles, not %1").arg(text));
        styles.append(*style);
    }
    auto clubs = clubIds(dm, opts.get(QStringLiteral("clubs")));
    if (!clubs)
        return ctx.fail(clubs.error());

    reports::PrintLanguageGuard language;
    reports::TRankingReport ranking(dm);
    results::TRankingDataSet &ds = ranking.dataSet();
    // Both dates stay unset when no period is given. With only --from, the upper bound becomes the
    // latest date of the times data. With only --to, the lower bound stays unset.
    core::DateValue maxDate, minDate;
    if (period->first.isValid() || period->second.isValid()) {
        maxDate = period->second.isValid() ? core::DateValue::fromDate(period->second) : results::TTimesDataSet::latestDate();
        minDate = period->first.isValid() ? core::DateValue::fromDate(period->first) : core::DateValue();
    }
    // meet selects AgeByMeetRule and end selects AgeByBirthYearMode. The second argument is true
    // unless --all-results is given.
    ds.SetRankingPeriod(basis == u"meet" ? results::TRankingDataSet::AgeByMeetRule : results::TRankingDataSet::AgeByBirthYearMode,
                        !opts.has(QStringLiteral("all-results")), maxDate, minDate);
    ds.SetAgeWindow(minAge, maxAge);
    ds.SetPool(*pool);
    ds.SetSex(sex);
    ds.SetGroupMask(opts.get(QStringLiteral("groups")));
    ds.SetClubs(*clubs);
    ranking.SetStyles(styles);
    ranking.SetLayout(*count, *listType - 1, dateFormat);
    ranking.SetHeading(opts.get(QStringLiteral("title")));
    ranking.SetPeriod(period->first, period->second);

    // The runner draws the terminal progress line while runPrintout writes the output chosen by
    // the options read earlier.
    reports::ReportRunner runner(ranking);
    TerminalProgress progress(ctx.err);
    runner.setProgress(progress);
    auto files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out->json);
    return ExitOk;
}

// The verb counts as a positional, so positional(2, 2) takes exactly the word batch and the
// definition file, which args().value(1) reads. PrintoutOptions is not used here: --out may be a
// folder without --multi, and --copies, --dpi and --multi are not declared.
int runRankingBatch(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("out"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .value(QStringLiteral("count"))
        .value(QStringLiteral("title"))
        .value(QStringLiteral("now"))
        .flag(QStringLiteral("json"))
        .positional(2, 2);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString out = opts.get(QStringLiteral("out"));
    if (out.isEmpty())
        return ctx.usageError(QStringLiteral("--out DIR or --out FILE.pdf is required"));
    const QDate today = QDate::currentDate();
    // The period defaults to the 365 days before today, through today.
    auto period = readPeriod(opts, today.addDays(-365), today);
    if (!period)
        return ctx.fail(period.error());
    // 0 stands for no --count. A given value must be at least 1, so 0 reaches setCount only when
    // the option is absent.
    auto count = opts.getInt(QStringLiteral("count"), 0);
    if (!count)
        return ctx.fail(count.error());
    if (opts.has(QStringLiteral("count")) && *count < 1)
        return ctx.usageError(QStringLiteral("--count must be at least 1"));
    QDateTime now;
    if (opts.has(QStringLiteral("now"))) {
        now = QDateTime::fromString(opts.get(QStringLiteral("now")), QStringLiteral("yyyy-MM-ddTHH:mm"));
        if (!now.isValid())
            return ctx.usageError(QStringLiteral("--now needs YYYY-MM-DDTHH:MM"));
    }
    const QString defPath = opts.args().value(1);
    // The output is one PDF when --out ends in .pdf, in any case. Any other name is treated as a
    // folder of HTML pages.
    const bool pdf = out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);

    db::TDmoClub dm;
    if (auto st = openReadOnly(ctx, dm); !st)
        return ctx.fail(st.error());
    reports::PrintLanguageGuard language;
    // The print language is read after the guard is set up. It is used both to load the definition
    // and, without --title, to pick the definition's title.
    const int printLanguage = core::TLanguage::instance().PrintLanguage;
    auto batch = reports::RdfBatch::Load(defPath, printLanguage);
    if (!batch)
        return ctx.fail(batch.error());
    const QString title = opts.has(QStringLiteral("title")) ? opts.get(QStringLiteral("title"))
                                                           : batch->Title(core::TLanguage::languageCode(printLanguage));
    reports::RankingBatchReport report(dm, *batch, period->first, period->second);
    report.setCount(*count);
    report.setTitle(title);
    // The settings may name the index page; check() accepts only a plain file name.
    if (const QString index = loadedSettings().htmlIndexFile(); !index.isEmpty())
        report.setIndexName(index);
    // The definition is checked before the folder is made or anything is written. An error prints
    // the definition's file name, the line and the message, and the command fails.
    if (auto st = report.check(); !st) {
        ctx.err << "zirmel-cli: " << QFileInfo(defPath).fileName() << ':' << st.error().line << ": " << st.error().message
                << Qt::endl;
        return ExitFailure;
    }
    // mkpath also succeeds when the folder already exists.
    if (!pdf && !QDir().mkpath(out))
        return ctx.fail(Error(Error::Failed, QStringLiteral("cannot create the folder %1").arg(out)));

    reports::ReportRunner runner(report);
    TerminalProgress progress(ctx.err);
    runner.setProgress(progress);
    if (now.isValid())
        runner.report().FixedNow = now;
    const core::Status st = pdf ? runner.toPdf(out) : runner.toHtml(out, true);
    if (!st)
        return ctx.fail(st.error());
    // The list names the pages in the report's order, then the index when the report wrote one. It
    // is built from the report, not read back from the folder.
    QStringList files;
    if (pdf) {
        files << out;
    } else {
        for (const reports::RankingBatchPage &p : report.pages())
            files << QDir(out).filePath(p.fileName);
        if (report.writesIndex())
            files << QDir(out).filePath(report.indexName());
    }
    // With --json, each page's file, title and line value are listed next to the file list.
    if (opts.has(QStringLiteral("json"))) {
        QJsonArray pages;
        for (const reports::RankingBatchPage &p : report.pages())
            pages.append(QJsonObject{{QStringLiteral("file"), p.fileName}, {QStringLiteral("title"), p.title},
                                     {QStringLiteral("line"), p.line}});
        writeJson(ctx.out, QJsonObject{{QStringLiteral("files"), QJsonArray::fromStringList(files)},
                                       {QStringLiteral("pages"), pages}});
    } else {
        for (const QString &f : std::as_const(files))
            writeCsvRow(ctx.out, {f});
    }
    return ExitOk;
}

// Splits on commas, trims, and skips empty parts, so "3, 5," gives 3 and 5 and an empty text gives
// an empty list. Duplicates are kept. Any part that is not an integer fails, naming the option and
// the whole text.
Result<QList<int>> integerList(const QString &text, const QString &option)
{
    QList<int> ids;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok)
            return Error(Error::Usage, QStringLiteral("--%1 needs numbers separated by commas, not \"%2\"").arg(option, text));
        ids << id;
    }
    return ids;
}

// --style given several times, individual styles of the database.
Result<QList<int>> styleIdsOption(db::TDmoClub &dm, const Options &opts)
{
    const QStringList texts = opts.getAll(QStringLiteral("style"));
    if (texts.isEmpty())
        return Error(Error::Usage, QStringLiteral("--style is required, e.g. \"100 FREE\""));
    QList<int> ids;
    for (const QString &text : texts) {
        auto style = findStyle(dm, text);
        if (!style)
            return style.error();
        if (style->isRelay())
            return Error(Error::Usage, QStringLiteral("%1 is a relay; this list takes individual styles").arg(text));
        ids << style->id;
    }
    return ids;
}

// --out decides the mode. With it, the bests are printed through PrintoutOptions. Without it, they
// go to stdout as CSV, or with --json as one JSON array. The single positional is the verb
// agegroups.
int runAgeGroups(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.value(QStringLiteral("style"))
        .value(QStringLiteral("groups"))
        .value(QStringLiteral("course"))
        .value(QStringLiteral("clubs"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // The groups are parsed here to refuse bad or empty text. The text itself goes to setGroups
    // below, and the parsed bounds label the output rows.
    auto groups = results::AgeGroupBests::parseGroups(opts.get(QStringLiteral("groups")));
    if (!groups || groups->isEmpty())
        return ctx.usageError(QStringLiteral("--groups needs age groups such as \"9-10,11-12\""));
    auto pool = courseOption(opts);
    if (!pool)
        return ctx.fail(pool.error());
    auto period = readPeriod(opts, QDate(), QDate());
    if (!period)
        return ctx.fail(period.error());
    // PrintoutOptions::read is called only when --out is present, because it requires that option.
    const bool print = opts.has(QStringLiteral("out"));
    std::optional<PrintoutOptions> out;
    if (print) {
        auto o = PrintoutOptions::read(opts);
        if (!o)
            return ctx.fail(o.error());
        out = *o;
    }
    db::TDmoClub dm;
    if (auto st = openReadOnly(ctx, dm); !st)
        return ctx.fail(st.error());
    auto styles = styleIdsOption(dm, opts);
    if (!styles)
        return ctx.fail(styles.error());
    auto clubs = clubIds(dm, opts.get(QStringLiteral("clubs")));
    if (!clubs)
        return ctx.fail(clubs.error());
    results::AgeGroupBests bests(dm);
    bests.setGroups(opts.get(QStringLiteral("groups")));
    bests.setPool(*pool);
    bests.setClubs(*clubs);
    bests.setPeriod(period->first, period->second);
    if (auto st = bests.collect(*styles); !st)
        return ctx.fail(st.error());
    if (print) {
        reports::PrintLanguageGuard language;
        reports::AgeGroupFirstReport report(dm, bests, *styles, *pool, clubs->isEmpty() ? QString() : dm.ClubCodes(*clubs));
        reports::ReportRunner runner(report);
        auto files = runPrintout(runner, *out);
        if (!files)
            return ctx.fail(files.error());
        writeFiles(ctx, *files, out->json);
        return ExitOk;
    }
    const QStringList header{QStringLiteral("AGEGROUP"), QStringLiteral("STYLE"), QStringLiteral("SEX"), QStringLiteral("MEMBERSID"),
                             QStringLiteral("NAME"), QStringLiteral("BIRTHYEAR"), QStringLiteral("TIME"), QStringLiteral("DATE")};
    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, header);
    // Rows come group by group, then style by style in --style order, men before women. A sex with
    // no best for that group and style gets no row.
    for (qsizetype g = 0; g < groups->size(); ++g)
        for (int style : std::as_const(*styles)) {
            const auto best = bests.best(int(g), style);
            for (int sex = 0; sex < 2; ++sex) {
                const results::AgeGroupBest &b = best[sex];
                if (!b.isSet())
                    continue;
                // The label is MIN-MAX, for example 9-10.
                const QString group = QStringLiteral("%1-%2").arg(groups->at(g).first).arg(groups->at(g).second);
                const QStringList fields{group, styleCode(dm.styles().style(style)), sex == 0 ? QStringLiteral("M") : QStringLiteral("F"),
                                         QString::number(b.memberId), b.name, b.birthYear > 0 ? QString::number(b.birthYear) : QString(),
                                         swim::FormatSwimTime(b.time, true).trimmed(), b.date.toString(Qt::ISODate)};
                if (json) {
                    QJsonObject o;
                    for (int i = 0; i < header.size(); ++i)
                        o.insert(header.at(i), i == 3 || i == 5 ? QJsonValue(fields.at(i).toInt()) : QJsonValue(fields.at(i)));
                    array.append(o);
                } else {
                    writeCsvRow(ctx.out, fields);
                }
            }
        }
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

// The defaults of PointRankingSettings supply the period and the length when --from, --to or
// --length are missing. Options are checked before the database is opened; styles and clubs are
// resolved after.
int runPoints(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.value(QStringLiteral("style"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .value(QStringLiteral("sex-mode"))
        .value(QStringLiteral("course"))
        .value(QStringLiteral("clubs"))
        .value(QStringLiteral("age-groups"))
        .value(QStringLiteral("length"))
        .positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    swim::PointRankingSettings settings;
    auto pool = courseOption(opts);
    if (!pool)
        return ctx.fail(pool.error());
    settings.pool = *pool;
    auto period = readPeriod(opts, settings.from, settings.to);
    if (!period)
        return ctx.fail(period.error());
    settings.from = period->first;
    settings.to = period->second;
    // The mode is lowercased first, so M and F match m and f.
    const QString mode = opts.get(QStringLiteral("sex-mode"), QStringLiteral("together")).toLower();
    if (mode == u"together")
        settings.sexMode = swim::PointRankingSettings::Together;
    else if (mode == u"separate")
        settings.sexMode = swim::PointRankingSettings::Separate;
    else if (mode == u"m")
        settings.sexMode = swim::PointRankingSettings::MenOnly;
    else if (mode == u"f")
        settings.sexMode = swim::PointRankingSettings::WomenOnly;
    else
        return ctx.usageError(QStringLiteral("--sex-mode must be together, separate, M or F"));
    // The age groups are only validated here; the settings keep the text as given.
    if (opts.has(QStringLiteral("age-groups"))) {
        if (!results::AgeGroupBests::parseGroups(opts.get(QStringLiteral("age-groups"))))
            return ctx.usageError(QStringLiteral("--age-groups needs age groups such as \"10-12, 13-14\""));
        settings.ageGroups = opts.get(QStringLiteral("age-groups"));
    }
    auto length = opts.getInt(QStringLiteral("length"), settings.length);
    if (!length)
        return ctx.fail(length.error());
    if (*length < 1)
        return ctx.usageError(QStringLiteral("--length must be at least 1"));
    settings.length = *length;
    const bool print = opts.has(QStringLiteral("out"));
    std::optional<PrintoutOptions> out;
    if (print) {
        auto o = PrintoutOptions::read(opts);
        if (!o)
            return ctx.fail(o.error());
        out = *o;
    }
    db::TDmoClub dm;
    if (auto st = openReadOnly(ctx, dm); !st)
        return ctx.fail(st.error());
    auto styles = styleIdsOption(dm, opts);
    if (!styles)
        return ctx.fail(styles.error());
    settings.styleIds = *styles;
    auto clubs = clubIds(dm, opts.get(QStringLiteral("clubs")));
    if (!clubs)
        return ctx.fail(clubs.error());
    // The joined id list from clubIds is split back into integers for the settings.
    for (const QString &id : clubs->split(u',', Qt::SkipEmptyParts))
        settings.clubIds << id.toInt();
    // One progress line serves both the ranking query and, when printing, the runner.
    TerminalProgress progress(ctx.err);
    auto ranking = db::ReadPointRanking(dm.connection(), dm.styles(), settings, progress);
    if (!ranking)
        return ctx.fail(ranking.error());
    if (print) {
        reports::PrintLanguageGuard language;
        reports::PointRankingReport report(dm, *ranking, clubs->isEmpty() ? QString() : dm.ClubCodes(*clubs));
        reports::ReportRunner runner(report);
        runner.setProgress(progress);
        auto files = runPrintout(runner, *out);
        if (!files)
            return ctx.fail(files.error());
        writeFiles(ctx, *files, out->json);
        return ExitOk;
    }
    const QStringList header{QStringLiteral("AGEGROUP"), QStringLiteral("SEX"), QStringLiteral("RANK"), QStringLiteral("MEMBERSID"),
                             QStringLiteral("NAME"), QStringLiteral("BIRTHYEAR"), QStringLiteral("STYLE"), QStringLiteral("TIME"),
                             QStringLiteral("POINTS"), QStringLiteral("DATE")};
    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, header);
    for (const swim::TPointRankingList &list : ranking->lists()) {
        // Ranks restart at 1 in each list and follow the order of its entries.
        int rank = 0;
        for (const swim::TPointRankingRec &r : list.entries()) {
            // A sex condition of 0 prints M, 1 prints F, and any other value prints X.
            const QStringList fields{QStringLiteral("%1-%2").arg(list.minAge()).arg(list.maxAge()),
                                     list.sexCondition() == 0 ? QStringLiteral("M") : list.sexCondition() == 1 ? QStringLiteral("F") : QStringLiteral("X"),
                                     QString::number(++rank), QString::number(r.memberId), dm.MemberInfo(r.memberId).displayName,
                                     r.birthYear > 0 ? QString::number(r.birthYear) : QString(), styleCode(dm.styles().style(r.styleId)),
                                     swim::FormatSwimTime(r.time, true).trimmed(), QString::number(r.points),
                                     r.eventDate.date().toString(Qt::ISODate)};
            if (json) {
                QJsonObject o;
                // RANK, MEMBERSID, BIRTHYEAR and POINTS become JSON numbers, and an empty birth
                // year becomes 0.
                for (int i = 0; i < header.size(); ++i)
                    o.insert(header.at(i), i == 2 || i == 3 || i == 5 || i == 8 ? QJsonValue(fields.at(i).toInt()) : QJsonValue(fields.at(i)));
                array.append(o);
            } else {
                writeCsvRow(ctx.out, fields);
            }
        }
    }
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

} // namespace

// Two modes: the current records of the listed lists per course and sex, or with --history the
// records set within a period, where --list may be empty. All usage checks run before the database
// is opened.
int runRecordPrint(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.value(QStringLiteral("list"))
        .value(QStringLiteral("course"))
        .value(QStringLiteral("sex"))
        .flag(QStringLiteral("together"))
        .flag(QStringLiteral("history"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    auto lists = integerList(opts.get(QStringLiteral("list")), QStringLiteral("list"));
    if (!lists)
        return ctx.fail(lists.error());
    const bool history = opts.has(QStringLiteral("history"));
    if (!history && lists->isEmpty())
        return ctx.usageError(QStringLiteral("--list ID[,ID...] is required"));
    QList<int> pools;
    // Courses default to all three. SCM, LCM and SCY map to Pool25m, Pool50m and Pool25y, and any
    // other name is refused. The courses only reach the current-records printout.
    for (const QString &course : opts.get(QStringLiteral("course"), QStringLiteral("SCM,LCM,SCY")).split(u',', Qt::SkipEmptyParts)) {
        const QString c = course.trimmed().toUpper();
        const int pool = c == u"SCM" ? swim::Pool25m : c == u"LCM" ? swim::Pool50m : c == u"SCY" ? swim::Pool25y : -1;
        if (pool < 0)
            return ctx.usageError(QStringLiteral("unknown course: %1 (SCM, LCM or SCY)").arg(course));
        pools << pool;
    }
    const QString sexText = opts.get(QStringLiteral("sex")).toUpper();
    if (!sexText.isEmpty() && sexText != u"M" && sexText != u"F")
        return ctx.usageError(QStringLiteral("unknown sex: %1 (M or F)").arg(opts.get(QStringLiteral("sex"))));
    // --together prints both sexes side by side, so it cannot be combined with --sex.
    if (opts.has(QStringLiteral("together")) && !sexText.isEmpty())
        return ctx.usageError(QStringLiteral("--together needs both sexes (no --sex)"));
    QDate from, to;
    // History mode requires both ends, even though readPeriod would accept either one missing.
    // Without --history the dates stay unset and unused.
    if (history) {
        if (!opts.has(QStringLiteral("from")) || !opts.has(QStringLiteral("to")))
            return ctx.usageError(QStringLiteral("records print --history needs --from and --to"));
        auto period = readPeriod(opts, QDate(), QDate());
        if (!period)
            return ctx.fail(period.error());
        from = period->first;
        to = period->second;
    }

    db::TDmoClub dm;
    if (auto st = openReadOnly(ctx, dm); !st)
        return ctx.fail(st.error());
    // Every list named must exist.
    for (int id : std::as_const(*lists)) {
        // One query runs per list id, and the command stops at the first id that has no row.
        auto q = dm.connection().NewQuery(QStringLiteral("select RECORDLISTSID from RECORDLISTS where RECORDLISTSID = :PID"));
        q->setParams({{QStringLiteral("PID"), id}});
        if (auto st = q->open(); !st)
            return ctx.fail(st.error());
        const bool found = !q->eof();
        q->close();
        if (!found)
            return ctx.fail(Error(Error::NotFound, QStringLiteral("there is no record list %1 (see \"zirmel-cli records lists\")").arg(id)));
    }
    reports::PrintLanguageGuard language;
    std::unique_ptr<reports::ReportClient> client;
    if (history) {
        client = std::make_unique<reports::RecordHistoryPrint>(dm, *lists, from, to);
    } else {
        // M or F prints one sex only. Otherwise --together puts both sexes side by side, and the
        // default is men then women.
        const int kind = sexText == u"M" ? reports::TRecordReport::MenOnly
                         : sexText == u"F" ? reports::TRecordReport::WomenOnly
                         : opts.has(QStringLiteral("together")) ? reports::TRecordReport::SideBySide
                                                                 : reports::TRecordReport::MenThenWomen;
        client = std::make_unique<reports::RecordListsPrint>(dm, *lists, pools, kind);
    }
    reports::ReportRunner runner(*client);
    TerminalProgress progress(ctx.err);
    runner.setProgress(progress);
    auto files = runPrintout(runner, *out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out->json);
    return ExitOk;
}

QString recordPrintUsage()
{
    return QStringLiteral(
        "       zirmel-cli --db FILE records print --list ID[,ID...] [--course SCM,LCM,SCY] [--sex M|F]\n"
        "                  [--together] --out FILE\n"
        "       zirmel-cli --db FILE records print --history --from D --to D [--list ID,...] --out FILE\n"
        "print writes the current records of the lists (each course, men then women, or side by side\n"
        "with --together), or with --history the records set within the period, list by list.\n");
}

// Dispatches on the first argument: batch, agegroups and points have their own commands, and any
// other call containing --out is the printed ranking. nullopt means none of these commands took
// the call.
std::optional<int> runRankingExtension(Context &ctx, const QStringList &args)
{
    const QString verb = args.value(0);
    if (verb == u"batch")
        return runRankingBatch(ctx, args);
    if (verb == u"agegroups")
        return runAgeGroups(ctx, args);
    if (verb == u"points")
        return runPoints(ctx, args);
    if (args.contains(QStringLiteral("--out")))
        return runRankingPrint(ctx, args);
    return std::nullopt;
}

QString rankingExtensionUsage()
{
    return QStringLiteral(
        "       zirmel-cli --db FILE rankings --style STYLE [--style STYLE]... [the filters above]\n"
        "                  [--groups MASK] [--clubs CODE,...] [--age-basis meet|end] [--list-type 1|2|3]\n"
        "                  [--date-format mm.yy|dd.mm|mm.dd] [--title TEXT] --out FILE\n"
        "       zirmel-cli --db FILE rankings batch DEF.rdf --out DIR|FILE.pdf [--from D] [--to D]\n"
        "                  [--count N] [--title TEXT] [--json]\n"
        "       zirmel-cli --db FILE rankings agegroups --style STYLE... --groups \"9-10,11-12\" [--course C]\n"
        "                  [--clubs CODE,...] [--from D] [--to D] (--out FILE | --json)\n"
        "       zirmel-cli --db FILE rankings points --style STYLE... [--from D] [--to D]\n"
        "                  [--sex-mode together|separate|M|F] [--course C] [--clubs CODE,...]\n"
        "                  [--age-groups TEXT] [--length N] (--out FILE | --json)\n"
        "With --out the ranking is printed (default 10 lines per style, three columns). batch checks\n"
        "the definition first (an error prints FILE:LINE: message, nothing is written), then writes\n"
        "one page per EXECUTE and the index into DIR, or everything into one PDF; the period\n"
        "defaults to the last 365 days. agegroups lists the fastest man and woman per age group and\n"
        "style (AGEGROUP,STYLE,SEX,MEMBERSID,NAME,BIRTHYEAR,TIME,DATE); points the points ranking.\n");
}

} // namespace zirmel::cli
