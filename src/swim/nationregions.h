// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QList>
#include <QString>

namespace zirmel::swim {

// The nation and region table the program carries (resource OXANATIONREGIONSTATEDATA): nation
// codes, postal prefixes, states, regional federations and registration kinds with their names.
// Codes compare without regard to case; the first matching line counts; an unknown code gives
// the empty text.
class TNationRegions
{
public:
    // The process's table, read on first use.
    static TNationRegions &instance();

    // A table from an INI text (tests, other data); instance() reads the carried resource.
    explicit TNationRegions(const QString &iniText);

    struct Entry
    {
        QString code;
        QString name;
    };
    // An entry of a drop-down list: the code, shown as "code - name".
    struct Choice
    {
        QString code;
        QString display;
    };

    // The English name of a nation code ("SUI" -> "Switzerland"); with german the German name
    // where the table has one, else the English one.
    QString NationName(const QString &nationCode, bool german = false) const;
    QString PostcodeName(const QString &postcode, bool german = false) const;
    // "AUT" -> "AT".
    QString PostcodeOfNation(const QString &nationCode) const;
    // "at" -> "AUT": the first nation whose postal prefix is this one.
    QString NationOfPostcode(const QString &postcode) const;
    // Names in a nation's region or state list; empty for an empty code.
    QString RegionName(const QString &regionCode, const QString &nationCode);
    QString StateName(const QString &stateCode, const QString &nationCode);

    // The word for a nation's states, as an item of a list "Kanton;Bundesland;Staat": 1 for
    // Switzerland and Liechtenstein, 2 for Germany and Austria, 3 for every other nation.
    static int StateWordItem(const QString &nationCode);
    // Every nation, "GER - Germany" (with german: "GER - Deutschland", English where no German
    // name is known), in the order of the codes.
    QList<Choice> FillNations(bool german = false) const;
    QList<Choice> FillPostcodes() const;
    // A nation without regional federations of its own lists its states as regions.
    QList<Choice> FillRegions(const QString &nationCode);
    QList<Choice> FillStates(const QString &nationCode);

    void SelectRegistrationNation(const QString &nationCode);
    // At least 1, so that a window always shows one registration panel.
    int RegistrationKindCount() const;
    // Code and name of kind i (0-based); empty when the nation has no kinds.
    QString RegistrationKindCode(int i) const;
    QString RegistrationKindName(int i) const;

    // The lines of a section in file order; empty when there is no such section.
    QList<Entry> section(const QString &name) const;

private:
    void loadNation(const QString &nationCode);
    static QString lookup(const QList<Entry> &entries, const QString &code);
    static QList<Choice> choices(const QList<Entry> &entries);

    QList<QString> m_sectionNames;  // upper case
    QList<QList<Entry>> m_sections;
    QList<Entry> m_nations;
    QList<Entry> m_nationsDe;
    QList<Entry> m_postcodes;
    QList<Entry> m_postcodesDe;
    QList<Entry> m_nationPostcodes;
    QString m_loadedNation;
    bool m_nationLoaded = false;
    QList<Entry> m_states;
    QList<Entry> m_regions;
    QString m_registrationNation;
    bool m_registrationLoaded = false;
    QList<Entry> m_registrationKinds;
};

} // namespace zirmel::swim
