// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"

#include "core/dateformat.h"
#include "core/textcodec.h"
#include "core/textids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <memory>

namespace zirmel::core {

namespace {

// Language file codes by language index. Every function here uses this order, and the table length
// equals LanguageCount.
const char *const languageCodes[TLanguage::LanguageCount] = {
    "ch", "de", "fr", "us", "it", "nl", "es", "ru", "dk", "pl", "pt", "fi", "is",
    "se", "no", "at", "ca", "hu", "cz", "si", "hr", "tr", "mx", "uk", "xx",
};

// Longest entry text GetText returns; longer lines are cut to this length.
constexpr qsizetype maxEntryLength = 999;

// Holds the process's single language object; assigning a new one in create() destroys the earlier
// one.
std::unique_ptr<TLanguage> &processLanguage()
{
    static std::unique_ptr<TLanguage> language;
    return language;
}

} // namespace

TLanguage &TLanguage::instance()
{
    std::unique_ptr<TLanguage> &language = processLanguage();
    // The first call creates the object with no stored choice, so the platform locale decides.
    if (!language)
        return create(-1);
    return *language;
}

TLanguage &TLanguage::create(int storedLanguage, int printLanguage, int helpLanguage, const QString &directory,
                             const QString &platformLocale)
{
    auto language = std::make_unique<TLanguage>();
    language->m_directory = directory.isEmpty() ? defaultDirectory() : directory;

    // An out-of-range stored index counts as not chosen; AutoLanguage also lets the locale decide.
    int chosen = storedLanguage < 0 || storedLanguage >= LanguageCount ? AutoLanguage : storedLanguage;
    if (chosen == AutoLanguage)
        chosen = languageForLocale(platformLocale.isEmpty() ? QLocale::system().name() : platformLocale);
    // If the chosen file cannot be opened, the fallback is tried. If that fails too, nothing is
    // loaded and ScreenLanguage keeps its initial 0.
    if (!language->LoadLanguage(chosen, true))
        language->LoadLanguage(FallbackLanguage, true);

    language->SavedLanguage = AutoLanguage;
    const int screen = language->ScreenLanguage;
    // Print and help indexes must name a language with a file, so AutoLanguage and anything beyond
    // it fall back to the screen language.
    language->PrintLanguage = printLanguage >= 0 && printLanguage < AutoLanguage ? printLanguage : screen;
    language->SetHelpLanguage(helpLanguage >= 0 && helpLanguage < AutoLanguage ? helpLanguage : screen);

    processLanguage() = std::move(language);
    return *processLanguage();
}

QString TLanguage::languageCode(int index)
{
    if (index < 0 || index >= LanguageCount)
        return QString();
    return QString::fromLatin1(languageCodes[index]);
}

int TLanguage::languageIndex(const QString &code)
{
    // The match ignores case: "DE" and "de" both give 1.
    for (int i = 0; i < LanguageCount; ++i)
        if (code.compare(QLatin1String(languageCodes[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TLanguage::languageForLocale(const QString &localeName)
{
    // "de_CH", "de-CH" or "gsw": language, then the country that picks a variant.
    const QString name = localeName.toLower().replace(u'-', u'_');
    const QString lang = name.section(u'_', 0, 0);
    const QString country = name.section(u'_', 1, 1).left(2);
    if (lang == u"gsw")
        return 0;
    if (lang == u"de")
        return country == u"ch" ? 0 : country == u"at" ? 15 : 1;
    if (lang == u"en")
        return country == u"gb" ? 23 : 3;
    if (lang == u"es")
        return country == u"mx" ? 22 : 6;
    if (lang == u"fr")
        return country == u"ca" ? 16 : 2;
    // Languages with a single variant map directly; the three Norwegian locale names share one
    // index.
    struct Plain { const char16_t *lang; int index; };
    static const Plain plain[] = {
        {u"cs", 18}, {u"da", 8}, {u"fi", 11}, {u"hu", 17}, {u"is", 12}, {u"it", 4}, {u"nl", 5},
        {u"nb", 14}, {u"nn", 14}, {u"no", 14}, {u"pl", 9}, {u"pt", 10}, {u"ru", 7}, {u"hr", 20},
        {u"sv", 13}, {u"tr", 21}, {u"sl", 19},
    };
    for (const Plain &p : plain)
        if (lang == QStringView(p.lang))
            return p.index;
    // Any unlisted language, e.g. "zh", uses the fallback.
    return FallbackLanguage;
}

QString TLanguage::defaultDirectory()
{
    // Without an application object there is no executable folder, and the current folder is used.
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        // Either language file marks the executable's own folder as the place of the files.
        if (QFileInfo::exists(appDir + QStringLiteral("/zirmel.xde")) || QFileInfo::exists(appDir + QStringLiteral("/zirmel.xus")))
            return appDir;
        const QString shared = QDir::cleanPath(appDir + QStringLiteral("/../share/zirmel"));
        if (QFileInfo(shared).isDir())
            return shared;
    }
    return appDir.isEmpty() ? QDir::currentPath() : appDir;
}

QString TLanguage::LanguageFileName(int index) const
{
    // AutoLanguage has no file, so it and out-of-range indexes give an empty name, which
    // LoadLanguage treats as not found.
    if (index < 0 || index >= AutoLanguage)
        return QString();
    return m_directory + QStringLiteral("/zirmel.x") + languageCode(index);
}

QString TLanguage::HelpFileName(int index) const
{
    if (index < 0 || index >= AutoLanguage)
        return QString();
    // Index 1 gives "<directory>/zirmel-xde.hlp".
    return m_directory + QStringLiteral("/zirmel-x") + languageCode(index) + QStringLiteral(".hlp");
}

bool TLanguage::LoadLanguage(int index, bool retranslate)
{
    const QString fileName = LanguageFileName(index);
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The old lines are replaced only after a successful open, so a failed load leaves the
    // previous language in place.
    parse(file.readAll());
    ScreenLanguage = index;
    // Every load, the temporary switch to the print language too, brings the swim terms of
    // that language; OnChange only adds what the windows need.
    LoadSwimTerms();
    SetDateNames(GetText(core::text::MonthNames).split(u';'), GetText(core::text::MonthShortNames).split(u';'), GetText(core::text::DayNames).split(u';'),
                 GetText(core::text::DayShortNames).split(u';'));

    // UsePrintLanguage and UseScreenLanguage pass false, so a temporary switch does not
    // retranslate the windows.
    if (retranslate && retranslateAll)
        retranslateAll();
    if (OnChange)
        OnChange();
    return true;
}

void TLanguage::parse(const QByteArray &bytes)
{
    QStringList lines = splitLines(decodeUtf8OrWindows1252(bytes));

    QStringList names;
    QStringList values;
    QList<qsizetype> ends;
    qsizetype open = -1; // index in names of the section whose line count is still missing
    qsizetype openLine = 0;
    auto closeSection = [&](qsizetype count) {
        if (open >= 0 && names.at(open).size() > 1)
            values[open] += u';' + QString::number(count);
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!line.startsWith(u'['))
            continue;
        // The number of lines between the previous header and this one; it is ignored when no
        // section is open yet.
        closeSection(i - openLine - 1);
        if (open >= 0)
            ends << i;
        // The name is the header without its first and last characters, so "[G]" gives "G".
        names << line.mid(1, line.size() - 2);
        // The value starts as the index of the first line after the header.
        values << QString::number(i + 1);
        open = names.size() - 1;
        openLine = i;
    }
    // The last section does not own the file's last line.
    closeSection(lines.size() - openLine - 2);
    // A file without any header leaves all section lists empty.
    if (open >= 0)
        ends << lines.size();

    m_lines = std::move(lines);
    m_sectionNames = std::move(names);
    m_sectionValues = std::move(values);
    m_sectionEnds = std::move(ends);
}

qsizetype TLanguage::sectionIndex(const QString &name) const
{
    // The first of two sections with the same name counts.
    for (qsizetype i = 0; i < m_sectionNames.size(); ++i)
        if (m_sectionNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TLanguage::sectionEntry(const QString &name) const
{
    const qsizetype i = sectionIndex(name);
    return i < 0 ? QString() : m_sectionValues.at(i);
}

QString TLanguage::GetText(QChar section, int n, int item) const
{
    // A missing section, or an entry beyond the end of its section, gives no text rather than
    // some unrelated line of the file.
    const qsizetype s = sectionIndex(QString(section));
    if (s < 0 || n < 1)
        return QString();
    bool ok = false;
    // For a one-letter section the value is just the start line; a value carrying ";count" would
    // fail here and give no text.
    const qsizetype base = m_sectionValues.at(s).toLongLong(&ok);
    if (!ok)
        return QString();
    const qsizetype index = base + n - 1;
    if (index >= m_sectionEnds.at(s))
        return QString();
    const QString &line = m_lines.at(index);
    const qsizetype eq = line.indexOf(u'=');
    QString text = (eq >= 0 ? line.mid(eq + 1) : line).left(maxEntryLength);
    // In the file, "\N" stands for a line break and "_" for a blank.
    text.replace(QStringLiteral("\\N"), QStringLiteral("\n"));
    text.replace(u'_', u' ');
    // Items count from 1: item 2 of "a;b;c" is "b".
    if (item > 0)
        return text.section(u';', item - 1, item - 1);
    return text;
}

QStringList TLanguage::formSection(const QString &name) const
{
    const QString entry = sectionEntry(name);
    const qsizetype semi = entry.indexOf(u';');
    // One-letter sections carry no count and so give no form lines.
    if (semi < 0)
        return QStringList();
    const qsizetype first = entry.left(semi).toLongLong();
    const qsizetype count = entry.mid(semi + 1).toLongLong();
    // A start or count of zero, or a negative one, gives an empty list.
    if (first * count <= 0)
        return QStringList();
    return m_lines.mid(first, count);
}

void TLanguage::LoadSwimTerms()
{
    auto load = [this](QString &term, int n) {
        const QString text = GetText(u'S', n);
        // A language file without the entry keeps the German default rather than losing the term.
        if (!text.isEmpty())
            term = text;
    };
    const QStringList pools = {GetText(core::text::Pool25m), GetText(core::text::Pool50m), GetText(core::text::Pool25y), GetText(core::text::Pool33m)};
    // Pool lengths are replaced only when at least one of the four entries exists; missing entries
    // leave empty items in the ";"-list.
    if (!pools.join(QString()).isEmpty())
        m_swimTerms.poolLengths = pools.join(u';');
    load(m_swimTerms.relayCounts, 1);
    load(m_swimTerms.strokeNames, 2);
    load(m_swimTerms.strokeNames2, 28);
    load(m_swimTerms.strokeShortNames, 6);
    load(m_swimTerms.sexNames, 3);
    load(m_swimTerms.sexLetters, 4);
    load(m_swimTerms.resultStatus, 5);
    load(m_swimTerms.generalCategory, 7);
    load(m_swimTerms.ageGroupFormat, 9);
    load(m_swimTerms.youngerFormat, 10);
    load(m_swimTerms.olderFormat, 11);
    load(m_swimTerms.roundCodes, 12);
    load(m_swimTerms.roundNames, 8);
    load(m_swimTerms.recordNames, 13);
    load(m_swimTerms.squadFormat, 29);
}

void TLanguage::UsePrintLanguage()
{
    // When the print and screen languages match, nothing is switched and nothing is saved.
    if (PrintLanguage == ScreenLanguage)
        return;
    SavedLanguage = ScreenLanguage;
    // A failed load leaves the screen language loaded, so no restore is marked.
    if (!LoadLanguage(PrintLanguage, false))
        SavedLanguage = AutoLanguage;
}

void TLanguage::UseScreenLanguage()
{
    // Restores only after a UsePrintLanguage that actually changed the loaded language.
    if (SavedLanguage == AutoLanguage)
        return;
    LoadLanguage(SavedLanguage, false);
    SavedLanguage = AutoLanguage;
}

void TLanguage::SetHelpLanguage(int index)
{
    // A missing help file falls back to FallbackLanguage, whose own file is not checked.
    HelpLanguage = QFileInfo::exists(HelpFileName(index)) ? index : FallbackLanguage;
}

QString TLanguage::helpFile() const
{
    return HelpFileName(HelpLanguage);
}

QString SwimTerms::item(const QString &list, int k)
{
    if (k < 1)
        return QString();
    return list.section(u';', k - 1, k - 1);
}

const SwimTerms &swimTerms()
{
    // Creates the language object on first use, as the GetText below does.
    return TLanguage::instance().swimTerms();
}

QString GetText(QChar section, int n, int item)
{
    return TLanguage::instance().GetText(section, n, item);
}

} // namespace zirmel::core
