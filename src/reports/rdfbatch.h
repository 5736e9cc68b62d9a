// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "core/translationsection.h"
#include "swim/style.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace zirmel::swim {
class ClubStyles;
}

namespace zirmel::reports {

// The settings of a ranking batch at one of its commands; CLEAR gives these defaults (except
// the styles).
struct RdfSettings
{
    QList<int> styles;          // STYLES ids, in order; 0 for a style the database lacks
    QList<swim::StyleRecord> styleRecords;   // the same styles as records
    int pool = -1;              // pool code; -1 every pool
    int sex = -1;               // 0 men, 1 women, -1 both
    int minAge = 0;
    int maxAge = 99;
    bool ageAtMeetDate = false; // AGECALCTYPE meetdate; else the end of the period
    QString groups;             // pattern of group codes; empty: all
    QString clubs;              // pattern of club codes; empty: all
    bool oneResultPerSwimmer = true;
    int count = 10;
    int listType = 3;
    QString dateFormat = QStringLiteral("mm.yy");

    // Everything but the styles back to the defaults.
    void clear();
};

// A page name of a batch: a plain file name, no folder part, "..", drive or leading blank.
bool IsPlainPageName(const QString &name);

// One command line of the [Rankings] section.
struct RdfCommand
{
    int line = 0;           // 1-based line of the file
    QString keyword;        // up to and including the first ":", in capitals; empty without ":"
    QString argument;       // the rest, trimmed
};

// An EXECUTE command as the batch reaches it.
struct RdfExecute
{
    int line = 0;
    QString fileName;       // the first quoted text
    QString title;          // the second, its <keys> translated; the file name when that is empty
    RdfSettings settings;
};

// A ranking batch definition (".rdf"): a header (title, HtmlNoIndexFile), translations of the
// keys used in titles, and the commands of the last section [Rankings], one per line.
class RdfBatch
{
public:
    // The file (UTF-8, else Windows-1252); language is the index of the print language.
    static core::Result<RdfBatch> Load(const QString &path, int language);
    static RdfBatch Parse(const QString &text, int language);

    bool HtmlNoIndexFile = false;
    QList<RdfCommand> Commands;

    QString Title(const QString &languageCode) const;
    QString Translate(const QString &text) const { return m_texts.TranslateTags(text); }

    // Runs the commands from fresh settings: each changes the settings, each EXECUTE calls
    // onExecute (which may end the batch with an error). The first error ends it as
    // Format(G/154, line, message) with the line: "unknown command!", "unknown swim style !"
    // or onExecute's own.
    core::Status Run(const swim::ClubStyles &styles,
                     const std::function<core::Status(const RdfExecute &)> &onExecute) const;

private:
    QString m_title;
    QHash<QString, QString> m_titles;
    core::TOxaTranslationSection m_texts;
};

} // namespace zirmel::reports
