// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/swimterms.h"
#include "core/textids.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace zirmel::core {

// The texts of the program in the chosen language, read from the language file "zirmel.x<code>".
// Message sections G (general), C (club) and S (swim terms) hold entry n on line n after their
// header; form sections are named after window classes and are applied by the window layer.
// One object per process (see instance()); used on the user-interface thread only.
class TLanguage
{
public:
    static constexpr int LanguageCount = 25;    // indexes 0 .. 24
    static constexpr int AutoLanguage = 24;     // "xx": choose by the platform language; no file
    static constexpr int FallbackLanguage = 3;  // "us"

    // The process's language object; the first call creates it and chooses the language
    // (see create()).
    static TLanguage &instance();
    // Replaces the process's object and chooses its languages: storedLanguage is the index kept
    // in the settings (-1 = not chosen: the platform locale decides), printLanguage and
    // helpLanguage likewise (-1 = the screen language). An empty directory means
    // defaultDirectory(), an empty locale the system's.
    static TLanguage &create(int storedLanguage, int printLanguage = -1, int helpLanguage = -1,
                             const QString &directory = QString(), const QString &platformLocale = QString());

    // Two-letter code of language index ("de" for 1); empty for an index out of range.
    static QString languageCode(int index);
    // Index of a code; -1 when unknown.
    static int languageIndex(const QString &code);
    // The language index the platform locale name (e.g. "de_CH") asks for; the fallback for
    // any language without a file of its own.
    static int languageForLocale(const QString &localeName);

    TLanguage() = default;

    // Folder of the language and help files: beside the executable, else ../share/zirmel/.
    static QString defaultDirectory();
    void setDirectory(const QString &directory) { m_directory = directory; }
    QString directory() const { return m_directory; }

    QString LanguageFileName(int index) const;
    QString HelpFileName(int index) const;

    // Loads the file of language index; false (and nothing changed) when it does not exist.
    // With retranslate the retranslate hook (the window layer) runs afterwards.
    bool LoadLanguage(int index, bool retranslate);
    // Takes the lines and sections of a language file's bytes (UTF-8, else Windows-1252), as
    // LoadLanguage does with the file; nothing else changes (language index, swim terms, hooks).
    void parse(const QByteArray &bytes);
    // Entry n of message section G, C or S; with item > 0 only that ";"-item. Empty when absent.
    QString GetText(QChar section, int n, int item = 0) const;
    // The lines of a form section (caption line first); empty when the section is absent.
    QStringList formSection(const QString &name) const;
    // Replaces the swim term table from section S of the loaded file.
    void LoadSwimTerms();
    const SwimTerms &swimTerms() const { return m_swimTerms; }

    void UsePrintLanguage();
    void UseScreenLanguage();
    void SetHelpLanguage(int index);
    QString helpFile() const;

    int ScreenLanguage = 0;
    int PrintLanguage = 0;
    int HelpLanguage = FallbackLanguage;
    int SavedLanguage = AutoLanguage;
    QString DumpPrefix;

    // Fired after every successful load, after the swim terms were reloaded (the window layer
    // assigns its keyboard accelerators again).
    std::function<void()> OnChange;
    // Set by the window layer: translates every open window again.
    std::function<void()> retranslateAll;

    // The whole loaded file, one entry per line.
    const QStringList &lines() const { return m_lines; }
    bool isLoaded() const { return !m_lines.isEmpty(); }

private:
    qsizetype sectionIndex(const QString &name) const;
    QString sectionEntry(const QString &name) const;

    QString m_directory;
    QStringList m_lines;
    // Section name -> "line" or "line;count" for names longer than one character.
    QStringList m_sectionNames;
    QStringList m_sectionValues;
    QList<qsizetype> m_sectionEnds; // index of the line after each section
    SwimTerms m_swimTerms;
};

// GetText of the process's language object. Code fetches every text it shows this way:
// GetText(core::text::PageLabel) or GetText(core::text::StrokeNames, 3).
QString GetText(QChar section, int n, int item = 0);

} // namespace zirmel::core
