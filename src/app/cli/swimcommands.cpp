// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "swim/oxapoints.h"
#include "swim/oxapointtables.h"
#include "swim/oxatimeconverter.h"
#include "swim/style.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;
using core::Result;

namespace {

// Wraps a message as an Error of kind Usage, so the option helpers below can return it and their
// callers hand it to ctx.fail unchanged.
Error usage(const QString &message)
{
    return Error(Error::Usage, message);
}

// SCM, LCM, SCY (or a pool's short text such as "25m").
Result<int> poolOption(const Options &opts, const QString &name)
{
    // The option is required: an empty text fails at once, and the error message names the option,
    // such as "--course-from". The three course codes are compared after toUpper, so "lcm" gives
    // Pool50m.
    const QString text = opts.get(name);
    if (text.isEmpty())
        return usage(QStringLiteral("--%1 is required (SCM, LCM or SCY)").arg(name));
    const QString upper = text.toUpper();
    if (upper == u"SCM")
        return int(swim::Pool25m);
    if (upper == u"LCM")
        return int(swim::Pool50m);
    if (upper == u"SCY")
        return int(swim::Pool25y);
    // Any other text goes to PoolFromText as typed, not uppercased. A negative result means no
    // pool matched and becomes a usage error.
    const int pool = swim::PoolFromText(text);
    if (pool < 0)
        return usage(QStringLiteral("unknown course: %1 (SCM, LCM or SCY)").arg(text));
    return pool;
}

// Matching is case-insensitive, and both "F" and "W" give Women. The empty check comes after the
// matches; an empty text matches none of them, so the order does not change the result.
Result<int> sexOption(const Options &opts)
{
    const QString text = opts.get(QStringLiteral("sex")).toUpper();
    if (text == u"M")
        return int(swim::Men);
    if (text == u"F" || text == u"W")
        return int(swim::Women);
    if (text == u"X")
        return int(swim::Mixed);
    if (text.isEmpty())
        return usage(QStringLiteral("--sex is required (M or F)"));
    // The message repeats the raw option text, not the uppercased copy used for matching.
    return usage(QStringLiteral("unknown sex: %1 (M or F)").arg(opts.get(QStringLiteral("sex"))));
}

// Parses Lenex text such as "4x100 MEDLEY" into a StyleRecord. A text that parses to an invalid
// record is a usage error, the same as a missing option.
Result<swim::StyleRecord> styleOption(const Options &opts)
{
    const QString text = opts.get(QStringLiteral("style"));
    if (text.isEmpty())
        return usage(QStringLiteral("--style is required, e.g. \"100 FREE\" or \"4x100 MEDLEY\""));
    const swim::StyleRecord style = swim::StyleFromLenexText(text);
    if (!style.isValid())
        return usage(QStringLiteral("unknown style: %1 (e.g. \"100 FREE\", \"4x100 MEDLEY\")").arg(text));
    return style;
}

// An absent --time is not caught here on its own. The text goes to ParseSwimTime like any other,
// and only IsRealTime decides whether it is accepted.
Result<swim::SwimTime> timeOption(const Options &opts)
{
    const QString text = opts.get(QStringLiteral("time"));
    const swim::SwimTime time = swim::ParseSwimTime(text);
    if (!swim::IsRealTime(time))
        return usage(QStringLiteral("not a swim time: %1 (e.g. 1:02.34 or 21.35)").arg(text));
    return time;
}

// The formatted text is trimmed of leading and trailing whitespace, so plain and JSON output carry
// no padding.
QString timeText(swim::SwimTime time)
{
    return swim::FormatSwimTime(time, true).trimmed();
}

// With --json, the value is written as a one-key object. Without it, a string is printed as is and
// any other value through toInteger, followed by a newline.
void printValue(Context &ctx, bool json, const QString &key, const QJsonValue &value)
{
    if (json)
        writeJson(ctx.out, QJsonObject{{key, value}});
    else
        ctx.out << (value.isString() ? value.toString() : QString::number(value.toInteger())) << '\n';
}

// Takes exactly two positionals: a verb and its argument. "parse" prints the stored value of a
// time text, and "format" prints the text of a stored value; for example, 623040 prints as
// "1:02.34".
int runTime(Context &ctx, const QStringList &args)
{
    Options opts;
    // Because positional(2, 2) is checked in parse, at(0) and at(1) below are in range once
    // parsing succeeds.
    opts.flag(QStringLiteral("json")).positional(2, 2);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString verb = opts.args().at(0);
    const QString arg = opts.args().at(1);
    const bool json = opts.has(QStringLiteral("json"));
    if (verb == u"parse") {
        // The parse result is printed without any IsRealTime check, so an unreadable text still
        // prints whatever ParseSwimTime returns.
        printValue(ctx, json, QStringLiteral("value"), swim::ParseSwimTime(arg));
        return ExitOk;
    }
    if (verb == u"format") {
        bool ok = false;
        // A value that is not an integer, or that overflows int, sets ok to false and is reported
        // as a usage error.
        const int value = arg.toInt(&ok);
        if (!ok)
            return ctx.usageError(QStringLiteral("not a swim time value: %1").arg(arg));
        printValue(ctx, json, QStringLiteral("text"), timeText(value));
        return ExitOk;
    }
    // Any verb other than parse or format falls through to here.
    return ctx.usageError(QStringLiteral("unknown time command: %1 (parse or format)").arg(verb));
}

// Text mode prints each table at once, as its id, a tab and its listText. JSON mode gathers one
// object per table and writes the whole array at the end. An empty registry prints nothing in text
// mode and "[]" in JSON mode.
int runPointTables(Context &ctx, bool json)
{
    QJsonArray rows;
    for (const swim::TOxaPointTableInfo &info : swim::TOxaPointTables::instance().infos()) {
        if (json)
            rows.append(QJsonObject{{QStringLiteral("id"), info.id}, {QStringLiteral("name"), info.name},
                                    {QStringLiteral("version"), info.version}});
        else
            ctx.out << info.id << '\t' << info.listText() << '\n';
    }
    if (json)
        writeJson(ctx.out, rows);
    return ExitOk;
}

// Has two modes. "points tables" lists the registered tables. Otherwise it scores one swim: with
// --time it prints the points, and with --points it prints the time.
int runPoints(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json"))
        .value(QStringLiteral("table"))
        .value(QStringLiteral("course"))
        .value(QStringLiteral("sex"))
        .value(QStringLiteral("style"))
        .value(QStringLiteral("time"))
        .value(QStringLiteral("points"))
        .value(QStringLiteral("age"))
        .positional(0, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const bool json = opts.has(QStringLiteral("json"));
    // The only positional accepted is "tables". Any value options given next to it are parsed but
    // ignored.
    if (!opts.args().isEmpty()) {
        if (opts.args().first() != u"tables")
            return ctx.usageError(QStringLiteral("unknown points command: %1").arg(opts.args().first()));
        return runPointTables(ctx, json);
    }

    if (!opts.has(QStringLiteral("table")))
        return ctx.usageError(QStringLiteral("--table is required (see \"zirmel-cli points tables\")"));
    bool okId = false;
    // The table id must parse as an integer and be registered. A text such as "abc" and an
    // unregistered number give the same error.
    const int id = opts.get(QStringLiteral("table")).toInt(&okId);
    const swim::TOxaPointTables &registry = swim::TOxaPointTables::instance();
    if (!okId || !registry.isRegistered(id))
        return ctx.usageError(QStringLiteral("unknown point table: %1 (see \"zirmel-cli points tables\")")
                                  .arg(opts.get(QStringLiteral("table"))));
    // Course, sex, style and age are checked in this order, so only the first faulty option is
    // reported.
    const auto pool = poolOption(opts, QStringLiteral("course"));
    if (!pool)
        return ctx.fail(pool.error());
    const auto sex = sexOption(opts);
    if (!sex)
        return ctx.fail(sex.error());
    const auto style = styleOption(opts);
    if (!style)
        return ctx.fail(style.error());
    // --age defaults to 99 when it is not given.
    const auto age = opts.getInt(QStringLiteral("age"), 99);
    if (!age)
        return ctx.fail(age.error());
    // The two has() results are equal when both or neither are given, so exactly one of --time or
    // --points must be present.
    if (opts.has(QStringLiteral("time")) == opts.has(QStringLiteral("points")))
        return ctx.usageError(QStringLiteral("give either --time or --points"));

    // The table is selected before its coverage is checked and before the course is set; table()
    // is read from the selection just made.
    swim::TOxaPoints points;
    points.Select(id);
    if (!points.table().coversCourse(*pool))
        return ctx.usageError(QStringLiteral("table %1 (%2) does not score the course %3")
                                  .arg(id)
                                  .arg(registry.Find(id).listText(), opts.get(QStringLiteral("course"))));
    points.SetCourse(*pool);

    // Time mode: the time is validated only now, so a bad --time is reported after every other
    // option has passed.
    if (opts.has(QStringLiteral("time"))) {
        const auto time = timeOption(opts);
        if (!time)
            return ctx.fail(time.error());
        printValue(ctx, json, QStringLiteral("points"), points.Points(*style, *sex, *time, *age));
        return ExitOk;
    }
    // The --points branch is reached only when --points is present, so the default 0 is never used
    // here.
    const auto wanted = opts.getInt(QStringLiteral("points"), 0);
    if (!wanted)
        return ctx.fail(wanted.error());
    // A result of zero or less means the table has no time for that score. It is reported as
    // NotFound rather than as a usage error.
    const swim::SwimTime time = points.TimeForPoints(*style, *sex, *wanted, *age);
    if (time <= 0)
        return ctx.fail(Error(Error::NotFound, QStringLiteral("table %1 gives no time for %2 points in %3")
                                                   .arg(id)
                                                   .arg(*wanted)
                                                   .arg(opts.get(QStringLiteral("style")))));
    printValue(ctx, json, QStringLiteral("time"), timeText(time));
    return ExitOk;
}

// Converts a time from one course to another. It takes no positionals, and every value option
// except --json is required.
int runConvert(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json"))
        .value(QStringLiteral("course-from"))
        .value(QStringLiteral("course-to"))
        .value(QStringLiteral("sex"))
        .value(QStringLiteral("style"))
        .value(QStringLiteral("time"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const auto from = poolOption(opts, QStringLiteral("course-from"));
    if (!from)
        return ctx.fail(from.error());
    const auto to = poolOption(opts, QStringLiteral("course-to"));
    if (!to)
        return ctx.fail(to.error());
    const auto sex = sexOption(opts);
    if (!sex)
        return ctx.fail(sex.error());
    // Only sex values 0 and 1 go on to the converter. Any value sexOption returns above 1 is
    // reported as an unknown sex, with the raw text.
    if (*sex > 1)
        return ctx.usageError(QStringLiteral("unknown sex: %1 (M or F)").arg(opts.get(QStringLiteral("sex"))));
    const auto style = styleOption(opts);
    if (!style)
        return ctx.fail(style.error());
    const auto time = timeOption(opts);
    if (!time)
        return ctx.fail(time.error());

    // The sex is set on the converter before Convert, which takes only the style, time and the two
    // courses.
    swim::TOxaTimeConverter converter;
    converter.setSex(*sex);
    const swim::SwimTime converted = converter.Convert(*style, *time, *from, *to);
    // A converted time of zero or less is reported as NotFound, quoting the raw --time and --style
    // texts.
    if (converted <= 0)
        return ctx.fail(Error(Error::NotFound,
                              QStringLiteral("%1 in %2 cannot be converted: it scores no IPS points there")
                                  .arg(opts.get(QStringLiteral("time")), opts.get(QStringLiteral("style")))));
    printValue(ctx, opts.has(QStringLiteral("json")), QStringLiteral("time"), timeText(converted));
    return ExitOk;
}

} // namespace

// Registers the three swim commands. Each entry gives a name, a one-line summary, the help text
// and the handler that receives the remaining arguments.
void registerSwimCommands(Registry &registry)
{
    registry.add({QStringLiteral("time"), QStringLiteral("read and write swim times"),
                  QStringLiteral("Usage: zirmel-cli time parse TEXT [--json]\n"
                                 "       zirmel-cli time format VALUE [--json]\n"
                                 "parse prints the stored value of a time text (1:02.3 gives 623100);\n"
                                 "format prints the text of a stored value (623040 gives 1:02.34)."),
                  runTime});
    registry.add({QStringLiteral("points"), QStringLiteral("point tables: points of a time, time for points"),
                  QStringLiteral("Usage: zirmel-cli points tables [--json]\n"
                                 "       zirmel-cli points --table ID --course SCM|LCM|SCY --sex M|F\n"
                                 "                         --style STYLE (--time TIME | --points N) [--age N] [--json]\n"
                                 "tables lists every point table: id, a tab, name and version.\n"
                                 "STYLE as in Lenex: \"50 FREE\", \"200 MEDLEY\", \"4x100 FREE\" (strokes FREE, BACK,\n"
                                 "BREAST, FLY, MEDLEY). With --time the points are printed, with --points the\n"
                                 "slowest time that scores them. --sex X scores mixed relays where a table has them."),
                  runPoints});
    registry.add({QStringLiteral("convert"), QStringLiteral("convert a swim time to another course"),
                  QStringLiteral("Usage: zirmel-cli convert --course-from SCM|LCM|SCY --course-to SCM|LCM|SCY\n"
                                 "                          --sex M|F --style STYLE --time TIME [--json]\n"
                                 "Converts through the points of the IPS table 2002: the time's points in the\n"
                                 "first course, then the slowest time that scores as many in the second."),
                  runConvert});
}

} // namespace zirmel::cli
