// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/printout.h"

#include "core/deffiles.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "meets/meetrules.h"
#include "reports/defaultfiles.h"
#include "reports/lstdefinition.h"
#include "reports/rdfbatch.h"
#include "reports/tztbfile.h"
#include "swim/stylelist.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;

namespace {

// The same text serves "deffiles --help" and the help text of the registry entry.
QString usage()
{
    return QStringLiteral(
        "Usage: zirmel-cli [--lang CODE] deffiles list [--kind lst|ztb|rdf] [--json]\n"
        "       zirmel-cli deffiles write [--dir DIR] [--json]\n"
        "       zirmel-cli [--db FILE] deffiles check FILE [--json]\n\n"
        "The list definition files of the definition folder (the settings' EDefinitionDirectory):\n"
        "member lists (.lst), time summaries (.ztb) and ranking batches (.rdf).\n\n"
        "list     FILE,TITLE,CAPTION of every file with a title, by kind and name; TITLE in the\n"
        "         screen language, CAPTION as the menu shows it (\"&A.  Members list\").\n"
        "write    writes the program's 19 default files into the folder (or DIR) where they are\n"
        "         missing or outdated: FILE,ACTION (written, kept, excluded). The settings' key\n"
        "         DefFileAutoCreateExclude of [Config] names files that are never touched.\n"
        "check    reads FILE (as given, else in the folder, else a built-in default) and shows\n"
        "         what the program takes from it:\n"
        "         .lst  LINE,COLUMNS,BODYHEIGHT per record line\n"
        "         .ztb  COLUMN,STYLEID,HEADING,TIMEFONT,START,TIMEWIDTH,NAMEWIDTH per time column\n"
        "               (STYLEID -1 for the combined 800/1500 column, 0 for no style: a warning)\n"
        "               with --db the styles of that database, else the default styles\n"
        "         .rdf  LINE,COMMAND,ARGUMENT per command\n"
        "         A file the program refuses exits 1 with the message and its line.\n"
        "With --json the rows are objects whose keys are the column names in lower case.");
}

// The rows of a table: CSV with a header, or a JSON array of objects with lower-case keys.
void writeTable(Context &ctx, const QStringList &columns, const QList<QStringList> &rows, bool json,
                const QList<int> &numericColumns = {})
{
    // Columns listed in numericColumns become JSON integers via toInt, so text that is not a
    // number becomes 0. A row shorter than the column list gives "" or 0 for the missing cells
    // through value(i).
    if (json) {
        QJsonArray array;
        for (const QStringList &row : rows) {
            QJsonObject o;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const QString key = columns.at(i).toLower();
                if (numericColumns.contains(int(i)))
                    o.insert(key, row.value(i).toInt());
                else
                    o.insert(key, row.value(i));
            }
            array.append(o);
        }
        writeJson(ctx.out, array);
        return;
    }
    writeCsvRow(ctx.out, columns);
    for (const QStringList &row : rows)
        writeCsvRow(ctx.out, row);
}

int runList(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("kind")).value(QStringLiteral("dir")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // All three kinds are listed by default, in the order lst, ztb, rdf, so the rows are grouped
    // by kind. --kind is lower-cased before the check, so "ZTB" is accepted.
    QStringList kinds = {QStringLiteral("lst"), QStringLiteral("ztb"), QStringLiteral("rdf")};
    if (opts.has(QStringLiteral("kind"))) {
        const QString kind = opts.get(QStringLiteral("kind")).toLower();
        if (!kinds.contains(kind))
            return ctx.usageError(QStringLiteral("--kind must be lst, ztb or rdf"));
        kinds = {kind};
    }
    // --dir, when given, replaces the definition folder of the settings.
    const QString folder = opts.get(QStringLiteral("dir"), loadedSettings().definitionDirectory());
    // Titles and captions are looked up for the screen language, not the print language.
    const QString code = core::TLanguage::languageCode(core::TLanguage::instance().ScreenLanguage);
    QList<QStringList> rows;
    for (const QString &kind : std::as_const(kinds)) {
        const core::DefinitionFileList files = core::ListDefinitionFiles(folder, QStringLiteral("*.") + kind, code);
        // paths, titles and menuCaptions are parallel lists read with the same index. Only the
        // file name of each path is printed.
        for (qsizetype i = 0; i < files.paths.size(); ++i)
            rows.append({QFileInfo(files.paths.at(i)).fileName(), files.titles.at(i), files.menuCaptions.at(i)});
    }
    writeTable(ctx, {QStringLiteral("FILE"), QStringLiteral("TITLE"), QStringLiteral("CAPTION")}, rows,
               opts.has(QStringLiteral("json")));
    return ExitOk;
}

int runWrite(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("dir")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString folder = opts.get(QStringLiteral("dir"), loadedSettings().definitionDirectory());
    // Without --dir and without a definition folder in the settings there is nowhere to write,
    // which is bad input and exits 1.
    if (folder.isEmpty())
        return ctx.fail(Error(Error::BadInput, QStringLiteral("no definition folder is set")));
    const core::TOxaIniFile *ini = core::globalSettings();
    // Without a settings file the exclude list is empty, so no default file is excluded.
    const QString exclude =
        ini ? ini->readString(QStringLiteral("Config"), QStringLiteral("DefFileAutoCreateExclude")) : QString();
    const QList<reports::DefFileOutcome> outcomes = reports::WriteDefaultFiles(folder, exclude);
    QList<QStringList> rows;
    int failures = 0;
    // Every outcome gets a row, including failed ones. A failure is also reported on the message
    // stream with its path and reason, and the command exits 1 after printing the whole table.
    for (const reports::DefFileOutcome &o : outcomes) {
        rows.append({o.fileName, o.actionText()});
        if (o.action == reports::DefFileOutcome::Failed) {
            ++failures;
            ctx.err << "zirmel-cli: " << o.path << ": " << o.reason << Qt::endl;
        }
    }
    writeTable(ctx, {QStringLiteral("FILE"), QStringLiteral("ACTION")}, rows, opts.has(QStringLiteral("json")));
    return failures > 0 ? ExitFailure : ExitOk;
}

int runCheck(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString name = opts.args().first();
    // The name is resolved as given, else in the definition folder, else as a built-in default.
    // The suffix below is taken from the name as typed, not from the resolved path.
    const core::Result<QString> path = reports::ResolveDefinitionFile(name, loadedSettings().definitionDirectory());
    if (!path)
        return ctx.fail(path.error());
    const bool json = opts.has(QStringLiteral("json"));
    const QString suffix = QFileInfo(name).suffix().toLower();
    // The print language is passed to the .lst and .rdf loaders; .ztb files are loaded with the
    // styles instead.
    const int printLanguage = core::TLanguage::instance().PrintLanguage;

    if (suffix == u"lst") {
        const core::Result<reports::LstDefinition> d = reports::LstDefinition::Load(*path, printLanguage);
        if (!d)
            return ctx.fail(d.error());
        QList<QStringList> rows;
        // Each record line gives one row numbered from 1, with the single BodyHeight repeated on
        // every row. A definition with two lines gives rows 1 and 2.
        for (qsizetype i = 0; i < d->LineColumns.size(); ++i)
            rows.append({QString::number(i + 1), d->LineColumns.at(i), QString::number(d->BodyHeight)});
        writeTable(ctx, {QStringLiteral("LINE"), QStringLiteral("COLUMNS"), QStringLiteral("BODYHEIGHT")}, rows, json, {0, 2});
        return ExitOk;
    }
    if (suffix == u"ztb" || suffix == u"rdf") {
        // The styles of the given database, else the ones a new database gets.
        swim::ClubStyles styles(swim::defaultStyles());
        db::TDmoClub dm;
        // With --db the styles come from that database, opened read-only; a failed open exits 1
        // before the file is read.
        if (!ctx.dbPath.isEmpty()) {
            if (auto st = meets::OpenDataModule(dm, ctx.dbPath, db::TOxaADOConnection::OpenMode::ReadOnly,
                                                db::TDmoClub::TableLoading::OnFirstUse);
                !st)
                return ctx.fail(st.error());
            styles = dm.styles();
        }
        if (suffix == u"ztb") {
            const core::Result<reports::TZtbFile> z = reports::TZtbFile::Load(*path, styles);
            if (!z)
                return ctx.fail(z.error());
            // Warnings go to the message stream as name:line and do not stop the check.
            for (const reports::TZtbFile::Warning &w : z->Warnings)
                ctx.err << "zirmel-cli: warning: " << name << ':' << w.line << ": " << w.message << Qt::endl;
            QList<QStringList> rows;
            // One row per time column. The font, start and width values belong to the whole file
            // and repeat on every row.
            for (int i = 0; i < z->TimeColCount(); ++i)
                rows.append({QString::number(i + 1), QString::number(z->Columns.at(i).styleId), z->Heading(i, styles),
                             QString::number(z->TimeFontPercent()), QString::number(z->StartWidth()),
                             QString::number(z->TimeColumnWidth()), QString::number(z->NameColumnWidth())});
            writeTable(ctx,
                       {QStringLiteral("COLUMN"), QStringLiteral("STYLEID"), QStringLiteral("HEADING"), QStringLiteral("TIMEFONT"),
                        QStringLiteral("START"), QStringLiteral("TIMEWIDTH"), QStringLiteral("NAMEWIDTH")},
                       rows, json, {0, 1, 3, 4, 5, 6});
            return ExitOk;
        }
        const core::Result<reports::RdfBatch> b = reports::RdfBatch::Load(*path, printLanguage);
        if (!b)
            return ctx.fail(b.error());
        // The check pass: every command runs, nothing is printed.
        if (core::Status st = b->Run(styles, {}); !st)
            return ctx.fail(core::Error(st.error()).at(name, st.error().line));
        QList<QStringList> rows;
        for (const reports::RdfCommand &c : b->Commands)
            rows.append({QString::number(c.line), c.keyword, c.argument});
        writeTable(ctx, {QStringLiteral("LINE"), QStringLiteral("COMMAND"), QStringLiteral("ARGUMENT")}, rows, json, {0});
        return ExitOk;
    }
    // Any other suffix, or none, is wrong usage.
    return ctx.usageError(QStringLiteral("%1 is no list definition (.lst, .ztb or .rdf)").arg(name));
}

int runDefFiles(Context &ctx, const QStringList &args)
{
    // --help is honoured anywhere in the arguments, not only first, and prints to the output with
    // exit 0.
    if (args.contains(QStringLiteral("--help"))) {
        ctx.out << usage() << Qt::endl;
        return ExitOk;
    }
    // value(0) gives an empty verb when there are no arguments, which selects the "needs list,
    // write or check" message. mid(1) passes each handler the arguments after the verb.
    const QString verb = args.value(0);
    if (verb == u"list")
        return runList(ctx, args.mid(1));
    if (verb == u"write")
        return runWrite(ctx, args.mid(1));
    if (verb == u"check")
        return runCheck(ctx, args.mid(1));
    return ctx.usageError(verb.isEmpty() ? QStringLiteral("deffiles needs list, write or check")
                                         : QStringLiteral("unknown deffiles command: %1").arg(verb));
}

} // namespace

void registerDefFileCommands(Registry &registry)
{
    registry.add({QStringLiteral("deffiles"), QStringLiteral("list, write and check the list definition files"), usage(),
                  runDefFiles});
}

} // namespace zirmel::cli
