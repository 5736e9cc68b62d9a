// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/nationregions.h"

#include "core/textcodec.h"

#include <QFile>

namespace zirmel::swim {

TNationRegions &TNationRegions::instance()
{
    // Built once on first call through a function-local static; if the resource cannot be opened
    // the table is parsed from empty text, so every lookup answers the empty text and every list
    // is empty.
    static TNationRegions table = [] {
        QFile file(QStringLiteral(":/swim/OXANATIONREGIONSTATEDATA"));
        return TNationRegions(file.open(QIODevice::ReadOnly) ? core::decodeUtf8OrWindows1252(file.readAll())
                                                             : QString());
    }();
    return table;
}

TNationRegions::TNationRegions(const QString &iniText)
{
    for (const QString &line : core::splitLines(iniText)) {
        // A section header starts a new, empty entry list; names and lists stay parallel, so
        // m_sectionNames.at(i) names m_sections.at(i).
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // For "[NATIONS]" close is 8 and mid(1, 7) gives "NATIONS"; with no closing bracket
            // the rest of the line is taken. Names are upper-cased so section() can match any
            // case.
            m_sectionNames.append(line.mid(1, close < 0 ? -1 : close - 1).trimmed().toUpper());
            m_sections.append(QList<Entry>());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first header are skipped, and so are lines with no key before '=' (no
        // '=' at all, or '=' in column 0).
        if (m_sections.isEmpty() || eq <= 0)
            continue;
        // Names keep their trailing blanks as read; only the code is trimmed.
        m_sections.last().append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    m_nations = section(QStringLiteral("NATIONS"));
    m_nationsDe = section(QStringLiteral("NATIONS_DE"));
    m_postcodes = section(QStringLiteral("POSTCODES"));
    m_postcodesDe = section(QStringLiteral("POSTCODES_DE"));
    m_nationPostcodes = section(QStringLiteral("NATIONS_POSTCODES"));
}

QList<TNationRegions::Entry> TNationRegions::section(const QString &name) const
{
    // A section name that occurs twice resolves to its first occurrence; the entries are returned
    // as a copy.
    const qsizetype i = m_sectionNames.indexOf(name.toUpper());
    return i < 0 ? QList<Entry>() : m_sections.at(i);
}

QString TNationRegions::lookup(const QList<Entry> &entries, const QString &code)
{
    // A linear scan, so for a code listed twice the earlier line wins.
    for (const Entry &e : entries)
        if (e.code.compare(code, Qt::CaseInsensitive) == 0)
            return e.name;
    return QString();
}

QList<TNationRegions::Choice> TNationRegions::choices(const QList<Entry> &entries)
{
    QList<Choice> list;
    list.reserve(entries.size());
    for (const Entry &e : entries)
        list.append({e.code, e.code + QStringLiteral(" - ") + e.name});
    return list;
}

QString TNationRegions::NationName(const QString &nationCode, bool german) const
{
    // An empty German name counts as missing and falls back to the English section.
    if (german) {
        const QString name = lookup(m_nationsDe, nationCode);
        if (!name.isEmpty())
            return name;
    }
    return lookup(m_nations, nationCode);
}

QString TNationRegions::PostcodeName(const QString &postcode, bool german) const
{
    if (german) {
        const QString name = lookup(m_postcodesDe, postcode);
        if (!name.isEmpty())
            return name;
    }
    return lookup(m_postcodes, postcode);
}

QString TNationRegions::PostcodeOfNation(const QString &nationCode) const
{
    return lookup(m_nationPostcodes, nationCode);
}

QString TNationRegions::NationOfPostcode(const QString &postcode) const
{
    // Without this check an empty prefix would match a NATIONS_POSTCODES line whose value is
    // empty.
    if (postcode.isEmpty())
        return QString();
    // Reverse lookup: it matches on the value side and returns the key, so the line with key "AUT"
    // and value "AT" turns "at" into "AUT".
    for (const Entry &e : m_nationPostcodes)
        if (e.name.compare(postcode, Qt::CaseInsensitive) == 0)
            return e.code;
    return QString();
}

void TNationRegions::loadNation(const QString &nationCode)
{
    // The same code in any case keeps the cached lists; switching nations re-reads both sections.
    if (m_nationLoaded && m_loadedNation.compare(nationCode, Qt::CaseInsensitive) == 0)
        return;
    m_nationLoaded = true;
    m_loadedNation = nationCode;
    if (nationCode.isEmpty()) {
        m_states.clear();
        m_regions.clear();
        return;
    }
    m_states = section(QStringLiteral("STATES_") + nationCode);
    const qsizetype i = m_sectionNames.indexOf((QStringLiteral("REGIONS_") + nationCode).toUpper());
    // Looked up here rather than through section() so that a missing REGIONS_ section can be told
    // apart from an empty one.
    m_regions = i < 0 ? m_states : m_sections.at(i);
}

QString TNationRegions::RegionName(const QString &regionCode, const QString &nationCode)
{
    // The nation is loaded even for an empty region code, so the cache moves to this nation either
    // way.
    loadNation(nationCode);
    return regionCode.isEmpty() ? QString() : lookup(m_regions, regionCode);
}

QString TNationRegions::StateName(const QString &stateCode, const QString &nationCode)
{
    loadNation(nationCode);
    return stateCode.isEmpty() ? QString() : lookup(m_states, stateCode);
}

int TNationRegions::StateWordItem(const QString &nationCode)
{
    const QString code = nationCode.toUpper();
    // Compared after upper-casing, so "sui" gives 1 too.
    if (code == u"SUI" || code == u"LIE")
        return 1;
    if (code == u"GER" || code == u"AUT")
        return 2;
    return 3;
}

QList<TNationRegions::Choice> TNationRegions::FillNations(bool german) const
{
    // Only codes of the NATIONS section are listed, in file order; a code found only in NATIONS_DE
    // does not appear.
    QList<Choice> list = choices(m_nations);
    if (german)
        for (Choice &c : list)
            c.display = c.code + QStringLiteral(" - ") + NationName(c.code, true);
    return list;
}

QList<TNationRegions::Choice> TNationRegions::FillPostcodes() const
{
    return choices(m_postcodes);
}

QList<TNationRegions::Choice> TNationRegions::FillRegions(const QString &nationCode)
{
    loadNation(nationCode);
    return choices(m_regions);
}

QList<TNationRegions::Choice> TNationRegions::FillStates(const QString &nationCode)
{
    loadNation(nationCode);
    return choices(m_states);
}

void TNationRegions::SelectRegistrationNation(const QString &nationCode)
{
    // Cached like loadNation: the same nation in any case keeps the kinds already read.
    if (m_registrationLoaded && m_registrationNation.compare(nationCode, Qt::CaseInsensitive) == 0)
        return;
    m_registrationLoaded = true;
    m_registrationNation = nationCode;
    m_registrationKinds = nationCode.isEmpty() ? QList<Entry>() : section(QStringLiteral("REGISTRATIONS_") + nationCode);
}

int TNationRegions::RegistrationKindCount() const
{
    // With no kinds this still returns 1, and index 0 then yields an empty code and name through
    // the bounds checks below.
    return std::max<int>(1, int(m_registrationKinds.size()));
}

QString TNationRegions::RegistrationKindCode(int i) const
{
    return (i >= 0 && i < m_registrationKinds.size()) ? m_registrationKinds.at(i).code : QString();
}

QString TNationRegions::RegistrationKindName(int i) const
{
    return (i >= 0 && i < m_registrationKinds.size()) ? m_registrationKinds.at(i).name : QString();
}

} // namespace zirmel::swim
