// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/defaultfiles.h"

#include "core/language.h"
#include "core/textcodec.h"
#include "core/textids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zirmel::reports {

using core::Error;

namespace {

// Pairs a built-in definition file name with the date that decides whether a user's copy of it is
// kept or replaced.
struct DefaultEntry
{
    const char *name;
    int year, month, day;
};

// The expire dates: a user's copy changed after them is kept, an older one replaced.
constexpr DefaultEntry defaultEntries[] = {
    {"demo.ztb", 2003, 5, 1},   {"liste1.ztb", 2003, 5, 1}, {"liste2.ztb", 2003, 5, 1},
    {"liste3.ztb", 2003, 5, 1}, {"liste4.ztb", 2003, 1, 26}, {"demo.lst", 2003, 6, 28},
    {"liste1.lst", 2002, 8, 23}, {"liste2.lst", 2002, 8, 23}, {"liste3.lst", 2003, 5, 1},
    {"liste4.lst", 2003, 5, 1}, {"liste5.lst", 2003, 5, 1}, {"liste6.lst", 2003, 6, 29},
    {"liste7.lst", 2003, 5, 1}, {"liste8.lst", 2003, 5, 1}, {"liste9.lst", 2003, 6, 29},
    {"demo.rdf", 2003, 5, 1},   {"liste1.rdf", 2003, 5, 1}, {"liste2.rdf", 2003, 5, 1},
    {"example.htm", 2003, 6, 5},
};

// Builds one TOxaDefFile per table entry, in table order, with the expire time at midnight of its
// date. The text comes from the ":/defs/" resource of the same name. An entry whose resource
// cannot be opened is still listed, with empty Content.
QList<TOxaDefFile> loadDefaults()
{
    QList<TOxaDefFile> files;
    for (const DefaultEntry &e : defaultEntries) {
        TOxaDefFile f;
        f.FileName = QString::fromLatin1(e.name);
        f.ExpireDate = QDateTime(QDate(e.year, e.month, e.day), QTime(0, 0));
        QFile resource(QStringLiteral(":/defs/") + f.FileName);
        if (resource.open(QIODevice::ReadOnly))
            f.Content = core::decodeUtf8OrWindows1252(resource.readAll());
        files.append(f);
    }
    return files;
}

// Turns the ";"-separated exclude setting into trimmed names, dropping blank items. For example "
// demo.lst ; ;LISTE1.ztb" gives ["demo.lst", "LISTE1.ztb"]. Callers compare against this list
// without regard to case.
QStringList excludedNames(const QString &exclude)
{
    QStringList names;
    for (const QString &item : exclude.split(u';', Qt::SkipEmptyParts)) {
        const QString name = item.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// A file name only: a definition folder is the one place these names may reach.
bool isPlainName(const QString &name)
{
    // Rejects both separators and the two dot names, so the result of joining the name to a folder
    // cannot leave that folder.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

} // namespace

// Failed and any value outside the enum both reach the final return and give "failed".
QString DefFileOutcome::actionText() const
{
    switch (action) {
    case Written: return QStringLiteral("written");
    case Kept: return QStringLiteral("kept");
    case Excluded: return QStringLiteral("excluded");
    case Failed: break;
    }
    return QStringLiteral("failed");
}

const QList<TOxaDefFile> &defaultDefinitionFiles()
{
    // A function-local static is built once, on the first call, and lives until the program ends.
    // References and pointers handed out by this function and by findDefaultDefinitionFile
    // therefore stay valid.
    static const QList<TOxaDefFile> files = loadDefaults();
    return files;
}

const TOxaDefFile *findDefaultDefinitionFile(const QString &fileName)
{
    for (const TOxaDefFile &f : defaultDefinitionFiles())
        if (f.FileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString FindFileIgnoringCase(const QString &folder, const QString &fileName)
{
    // An empty folder, or a name that is not a plain file name, yields "not found" and never
    // touches the file system.
    if (folder.isEmpty() || !isPlainName(fileName))
        return QString();
    const QDir dir(folder);
    // The exact spelling is tried first, which avoids a directory listing in the common case.
    // Hidden files are included in the scan, and the first case-insensitive match in listing order
    // wins.
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return QString();
}

// Each default file gets exactly one outcome, appended in the order of defaultDefinitionFiles. The
// exclusion check comes before mkpath, so an excluded file never causes a folder to be created.
QList<DefFileOutcome> WriteDefaultFiles(const QString &folder, const QString &exclude, const QString &exeDir)
{
    const QStringList excluded = excludedNames(exclude);
    QList<DefFileOutcome> outcomes;
    for (const TOxaDefFile &file : defaultDefinitionFiles()) {
        DefFileOutcome outcome;
        outcome.fileName = file.FileName;
        const QString dirPath = file.UseExeDir ? exeDir : folder;
        outcome.path = QDir(dirPath).filePath(file.FileName);
        if (excluded.contains(file.FileName, Qt::CaseInsensitive)) {
            outcome.action = DefFileOutcome::Excluded;
            outcomes.append(outcome);
            continue;
        }
        if (dirPath.isEmpty() || !QDir().mkpath(dirPath)) {
            outcome.action = DefFileOutcome::Failed;
            outcome.reason = dirPath + u' ' + core::GetText(core::text::FolderCannotBeCreated);
            outcomes.append(outcome);
            continue;
        }
        const QString existing = FindFileIgnoringCase(dirPath, file.FileName);
        if (!existing.isEmpty()) {
            // A match in a different case is overwritten under its own name, so no second file
            // differing only in case appears.
            outcome.path = existing;
            // Replacement happens only when the existing file is strictly older than the expire
            // date. A file changed exactly at that date is kept.
            if (QFileInfo(existing).lastModified() >= file.ExpireDate) {
                outcome.action = DefFileOutcome::Kept;
                outcomes.append(outcome);
                continue;
            }
        }
        QString text = file.Content;
        // Collapsing "\r\n" first stops the next step from doubling carriage returns. For example
        // "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\n', QStringLiteral("\r\n"));
        QSaveFile out(outcome.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit()) {
            outcome.action = DefFileOutcome::Failed;
            outcome.reason = out.errorString();
        } else {
            outcome.action = DefFileOutcome::Written;
        }
        outcomes.append(outcome);
    }
    return outcomes;
}

core::Result<QString> ResolveDefinitionFile(const QString &name, const QString &folder)
{
    // The name is tried as given, relative to the working directory or as an absolute path, before
    // the folder and the built-ins are tried.
    if (QFileInfo(name).isFile())
        return name;
    if (isPlainName(name)) {
        const QString inFolder = FindFileIgnoringCase(folder, name);
        if (!inFolder.isEmpty())
            return inFolder;
        if (const TOxaDefFile *f = findDefaultDefinitionFile(name))
            return QString(QStringLiteral(":/defs/") + f->FileName);
    }
    return Error(Error::NotFound, QStringLiteral("The definition file %1 does not exist.").arg(name)).at(name);
}

} // namespace zirmel::reports
