// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zirmel::reports {

// One of the definition files the program carries (list definitions, rankings, the sample web
// page). It is written into the definition folder when it is missing there or older than its
// expire date.
struct TOxaDefFile
{
    QString FileName;       // without folder
    QDateTime ExpireDate;   // an existing file older than this is replaced
    QString Content;        // the text, lines separated by "\n"
    bool UseExeDir = false; // into the program's folder instead of the definition folder
};

// The 19 default files, in the order they are written.
const QList<TOxaDefFile> &defaultDefinitionFiles();
// The built-in default file of that name (any case); nullptr when there is none.
const TOxaDefFile *findDefaultDefinitionFile(const QString &fileName);

// What the write-out did with one file.
struct DefFileOutcome
{
    enum Action { Written, Kept, Excluded, Failed };

    QString fileName;
    Action action = Kept;
    QString path;       // where the file is (or would be)
    QString reason;     // why a write failed

    // "written", "kept", "excluded", "failed".
    QString actionText() const;
};

// Writes the default files into folder (made with its parents when missing; exeDir for files
// with UseExeDir). A file is written when no file of its name (in any case) exists there, or when
// that file was last changed before the expire date; it is replaced through a temporary file, so
// a failed write leaves the old file whole. exclude is the settings' DefFileAutoCreateExclude,
// file names separated by ";" (any case): those files are never touched. A failure of one file
// is reported in its outcome and the others are still written.
QList<DefFileOutcome> WriteDefaultFiles(const QString &folder, const QString &exclude,
                                        const QString &exeDir = QString());

// The path of a definition file: name as given when it exists, else the file of that name (any
// case) in folder, else the built-in default (a resource path ":/defs/..."). An error names the
// file when none of them exists. A name with a folder is taken as given only.
core::Result<QString> ResolveDefinitionFile(const QString &name, const QString &folder);

// The file of that name in folder, compared without regard to case; empty when there is none.
QString FindFileIgnoringCase(const QString &folder, const QString &fileName);

} // namespace zirmel::reports
