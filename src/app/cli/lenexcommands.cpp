// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <array>
#include <vector>

namespace zirmel::cli {

using core::Error;
using exchange::TLenex;
using exchange::TLnxAbstractElement;
using exchange::LenexTag;

namespace {

// The element counts the check reports, in this order.
const std::pair<const char *, LenexTag> countedTags[] = {
    {"clubs", exchange::lxtCLUB},     {"persons", exchange::lxtPERSON}, {"relays", exchange::lxtRELAY},
    {"events", exchange::lxtEVENT},   {"entries", exchange::lxtENTRY},  {"results", exchange::lxtRESULT},
    {"splits", exchange::lxtSPLIT},   {"records", exchange::lxtRECORD},
};

using TagCounts = std::array<int, 256>;

// Record lists hold swimmers, clubs and splits of their own; of them only the records count.
void countTags(const TLnxAbstractElement *root, TagCounts &counts)
{
    // Walks the tree depth-first with an explicit stack. Each entry carries whether it lies below
    // a RECORDLISTS element; there only RECORD elements are counted. For example, in RECORDLISTS >
    // RECORDLIST > RECORD > SWIMMER, RECORD is counted but SWIMMER is not. counts is indexed by
    // the tag value, so every tag must be below 256.
    std::vector<std::pair<const TLnxAbstractElement *, bool>> open{{root, false}};
    while (!open.empty()) {
        const auto [element, inRecords] = open.back();
        open.pop_back();
        if (!inRecords || element->Tag() == exchange::lxtRECORD)
            ++counts[element->Tag()];
        // Only containers have children. The stack order reverses the sibling order, which does
        // not matter for counting.
        if (const exchange::TLnxAbstractObject *container = element->AsContainer()) {
            // RECORDLISTS itself is counted normally under its own tag; only its descendants are
            // filtered.
            const bool records = inRecords || element->Tag() == exchange::lxtRECORDLISTS;
            for (const auto &child : container->Children())
                open.push_back({child.get(), records});
        }
    }
}

// kind, severity, line, column and message are always present. offset appears only when it is not
// negative and is stored as a double, element and detail only when they are non-empty, and count
// only when it is not 1.
QJsonObject problemJson(const exchange::Problem &p)
{
    QJsonObject o{{QStringLiteral("kind"), exchange::ProblemKindName(p.kind)},
                  {QStringLiteral("severity"), p.isError() ? QStringLiteral("error") : QStringLiteral("warning")},
                  {QStringLiteral("line"), p.line},
                  {QStringLiteral("column"), p.column},
                  {QStringLiteral("message"), exchange::ProblemMessage(p)}};
    if (p.offset >= 0)
        o.insert(QStringLiteral("offset"), double(p.offset));
    if (!p.element.isEmpty())
        o.insert(QStringLiteral("element"), p.element);
    if (!p.detail.isEmpty())
        o.insert(QStringLiteral("detail"), p.detail);
    if (p.count != 1)
        o.insert(QStringLiteral("count"), p.count);
    return o;
}

// Gives an empty string unless the caller marks the date valid and it is set; otherwise it gives
// the ISO form, such as 2024-05-31.
QString isoDate(core::DateValue date, bool valid)
{
    return valid && date.isSet() ? date.date().toString(Qt::ISODate) : QString();
}

// Always prints the report, even for an unreadable or faulty document, and only then sets exit
// status 1.
int runCheck(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString file = opts.args().first();

    TLenex doc;
    // The import windows index a document only once it has loaded without errors; so does the check.
    if (doc.LoadFromFile(file) && !doc.HasErrors())
        doc.BuildIndex();

    // With no root, the version is an empty string and no counts are gathered.
    const QString version = doc.Root() ? doc.Root()->ChildText(exchange::lxtVERSION) : QString();
    const QString dialect = TLenex::DialectName(doc.Dialect());
    struct Competition
    {
        QString name, first, last;
    };
    QList<Competition> competitions;
    // SelectCompetition changes the document's current competition, so Competition, FirstDate and
    // LastDate must be read after each call. An index with no competition element is skipped.
    for (int i = 0; i < doc.CompetitionCount(); ++i) {
        doc.SelectCompetition(i);
        if (!doc.Competition())
            continue;
        // A day count at or above TLenex::NoFirstDate means no first date, which leaves first_date
        // empty. The last date is passed as valid, and isoDate still checks that it is set.
        const bool hasFirst = doc.FirstDate().days() < TLenex::NoFirstDate;
        competitions.append({doc.Competition()->ChildText(exchange::lxtNAME), isoDate(doc.FirstDate(), hasFirst),
                             isoDate(doc.LastDate(), true)});
    }
    // The braces zero all 256 counters, so tags that are never seen report 0.
    TagCounts counts{};
    if (doc.Root())
        countTags(doc.Root(), counts);

    if (opts.has(QStringLiteral("json"))) {
        QJsonArray list;
        for (const Competition &c : competitions)
            list.append(QJsonObject{{QStringLiteral("name"), c.name},
                                    {QStringLiteral("first_date"), c.first},
                                    {QStringLiteral("last_date"), c.last}});
        QJsonObject countObject;
        // The count keys follow the order of countedTags.
        for (const auto &[name, tag] : countedTags)
            countObject.insert(QLatin1String(name), counts[tag]);
        QJsonArray problems;
        for (const exchange::Problem &p : doc.Problems())
            problems.append(problemJson(p));
        writeJson(ctx.out, QJsonObject{{QStringLiteral("version"), version},
                                       {QStringLiteral("dialect"), dialect},
                                       {QStringLiteral("competitions"), list},
                                       {QStringLiteral("counts"), countObject},
                                       {QStringLiteral("errors"), QJsonArray::fromStringList(doc.Errors())},
                                       {QStringLiteral("warnings"), QJsonArray::fromStringList(doc.Warnings())},
                                       {QStringLiteral("problems"), problems}});
    } else {
        // Every CSV row has four columns; the columns that do not apply to a row are left empty.
        writeCsvRow(ctx.out, {QStringLiteral("KIND"), QStringLiteral("NAME"), QStringLiteral("VALUE"),
                              QStringLiteral("EXTRA")});
        writeCsvRow(ctx.out, {QStringLiteral("version"), QString(), version, QString()});
        writeCsvRow(ctx.out, {QStringLiteral("dialect"), QString(), dialect, QString()});
        for (const Competition &c : competitions)
            writeCsvRow(ctx.out, {QStringLiteral("competition"), c.name, c.first, c.last});
        for (const auto &[name, tag] : countedTags)
            writeCsvRow(ctx.out, {QStringLiteral("count"), QLatin1String(name), QString::number(counts[tag]), QString()});
        // Errors first, then warnings; NAME is the problem's kind.
        for (const exchange::Severity severity : {exchange::Severity::Error, exchange::Severity::Warning}) {
            for (const exchange::Problem &p : doc.Problems()) {
                if (p.severity == severity)
                    writeCsvRow(ctx.out, {p.isError() ? QStringLiteral("error") : QStringLiteral("warning"),
                                          exchange::ProblemKindName(p.kind), exchange::ProblemMessage(p), QString()});
            }
        }
    }
    // Errors make the check fail even though the document loaded and all its output was printed.
    if (!doc.Root() || doc.HasErrors()) {
        ctx.err << file << ": " << (doc.Root() ? QStringLiteral("the document has errors")
                                                : QStringLiteral("not a readable Lenex document"))
                << Qt::endl;
        return ExitFailure;
    }
    return ExitOk;
}

// Takes exactly two positional arguments. The output suffix, compared case-insensitively, picks
// the container before IN is read, so a bad name costs no load.
int runRewrite(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.positional(2, 2);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString in = opts.args().at(0);
    const QString out = opts.args().at(1);
    const QString suffix = QFileInfo(out).suffix().toLower();
    // 0 is only a placeholder; every branch either sets a kind or returns.
    int kind = 0;
    if (suffix == u"lef")
        kind = TLenex::lxPlain;
    else if (suffix == u"lxf")
        kind = TLenex::lxZipped;
    else if (suffix == u"knf")
        kind = TLenex::lxScrambledKnf;
    else if (suffix == u"lxb")
        kind = TLenex::lxZippedLxb;
    else
        return ctx.usageError(QStringLiteral("the output must end in .lef, .lxf, .knf or .lxb: %1").arg(out));

    TLenex doc;
    const bool loaded = doc.LoadFromFile(in);
    // Every value that does not reach the output is named: what the reader could not take is
    // among the warnings.
    for (const exchange::Problem &p : doc.Problems())
        ctx.err << in << ": " << (p.isError() ? "error: " : "warning: ") << exchange::ProblemMessage(p) << '\n';
    if (!loaded)
        return ctx.fail(Error(Error::BadInput, QStringLiteral("not a readable Lenex document")).at(in));
    // The document is saved even when it has errors; in that case OUT is written and the exit
    // status is still ExitFailure.
    if (core::Status st = doc.SaveToFile(out, kind); !st)
        return ctx.fail(st.error());
    return doc.HasErrors() ? ExitFailure : ExitOk;
}

// Help text for the lenex command, shown for --help and stored as its usage at registration.
QString lenexUsage()
{
    return QStringLiteral("Usage: zirmel-cli lenex check FILE [--json]\n"
                          "       zirmel-cli lenex rewrite IN OUT\n"
                          "check reads a .lef file or a zipped container (.lxf, .zip, .lxb, .knf, .ktf)\n"
                          "of either dialect (the early element-based one or Lenex 3.0, decided by the\n"
                          "content) and prints the document version, the dialect (\"early\" or \"3.0\"),\n"
                          "the competitions with their first and last dates, the counts of clubs,\n"
                          "persons, relays, events, entries, results, splits and records, and every\n"
                          "error and warning. CSV columns: KIND (version, dialect, competition, count,\n"
                          "error, warning), NAME (for errors and warnings the problem's kind), VALUE,\n"
                          "EXTRA (a competition's last date). --json lists the problems also as\n"
                          "objects with kind, severity, line, column, offset, element and message.\n"
                          "A zipped entry may unpack to MaxUnpackedMB of section [Special] (512).\n"
                          "Exit status 1 when the document has errors or cannot be read.\n"
                          "rewrite reads IN and writes the document again to OUT; the extension of OUT\n"
                          "(.lef, .lxf, .knf, .lxb) chooses the container. The output is always of the\n"
                          "early dialect, so rewrite also turns a Lenex 3.0 file into it; every value\n"
                          "of IN that does not reach OUT is named among the warnings on stderr.");
}

// --help anywhere in the arguments wins; an empty verb selects the "needs check or rewrite"
// message.
int runLenex(Context &ctx, const QStringList &args)
{
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << lenexUsage() << Qt::endl;
        return ExitOk;
    }
    const QString verb = args.value(0);
    if (verb == u"check")
        return runCheck(ctx, args.mid(1));
    if (verb == u"rewrite")
        return runRewrite(ctx, args.mid(1));
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("lenex needs check or rewrite")
                                         : QStringLiteral("unknown lenex command: %1").arg(verb));
}

} // namespace

// Registers the lenex command with no guiVerbs; unlike the fee commands, it is filled in with a
// single brace list.
void registerLenexCommands(Registry &registry)
{
    registry.add({QStringLiteral("lenex"), QStringLiteral("check and rewrite Lenex files"),
                  lenexUsage(),
                  runLenex});
}

} // namespace zirmel::cli
