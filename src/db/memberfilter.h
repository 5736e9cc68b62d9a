// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/oxacontainers.h"
#include "core/oxamask.h"
#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace zirmel::db {

class TDmoClub;
class DataSet;

// The text by which a list names its choice of persons: kind "@" filter id "@" order "@" member
// ids. Kind 0..4: a stored filter (the editor page that was open); -1: the listed ids only, in
// the given order (0 name, 1 postal code, 2 number, 3 club); -2: the member panel's persons.
// An empty reference means all members.
struct FilterReference
{
    static constexpr int KindIds = -1;
    static constexpr int KindPanel = -2;

    bool empty = true;
    int kind = 0;
    int filterId = -1;          // -1 when field 2 is no number
    int order = 0;
    QString memberIds;

    static FilterReference parse(const QString &text);
    QString text() const;
    bool isStoredFilter() const { return !empty && kind >= 0 && kind <= 4; }
};

// A FILTERS row as values.
struct FilterRow
{
    int id = 0;
    QString name;
    int sortCode = 0;
    int active = 0;
    int sex = 0;
    QString groups;
    bool groupsSplit = false;
    bool groupsNewPage = false;
    bool groupsHtmlLinks = false;
    QString groupsPrn;
    int yobMin = 1900;
    int yobMax = 2099;
    bool notYob = false;
    QString nameMin = QStringLiteral("A");
    QString nameMax = QStringLiteral("Z");
    bool notName = false;
    QString zip;
    bool notZip = false;
    QString members;
    bool notMembers = false;
    QString roles;
    bool notRoles = false;
    QString meets;
    bool notMeets = false;
    core::DateValue entryMin, entryMax;
    bool notEntry = false;
    core::DateValue exitMin, exitMax;
    bool notExit = false;
    QString clubs;
    bool notClubs = false;
    int registration = 0;
    core::DateValue regValidDateMin;
    core::DateValue lastMedicalMin, lastMedicalMax;
    bool notLastMedical = false;
    core::DateValue nextMedicalMin, nextMedicalMax;
    bool notNextMedical = false;
    std::array<int, 6> freeOperator{};
    std::array<QString, 6> freeValue;

    // The current row of a FILTERS dataset; null numbers of the year range count as no
    // condition.
    static FilterRow from(const DataSet &filters);
};

// The texts a filter description uses; German by default, the editor passes its translated
// labels.
struct FilterLabels
{
    QString years = QStringLiteral("Nur Jahrgänge:");
    QString names = QStringLiteral("Nur Namen:");
    QString zip = QStringLiteral("Nur Orte (PLZ):");
    QString members = QStringLiteral("Zusätzliche Mitglieder:");
    QString entry = QStringLiteral("Nur Eintritte:");
    QString exit = QStringLiteral("Nur Austritte:");
    QString lastMedical = QStringLiteral("Letzte medizinische Kontrolle:");
    QString nextMedical = QStringLiteral("Nächste medizinische Kontrolle:");
    QString clubs = QStringLiteral("Nur Vereine:");
    QString validUntil = QStringLiteral("mindestens gültig bis");
    QString meets = QStringLiteral("Veranstaltungen:");
    QString variant = QStringLiteral("Variante:");
    QStringList activeChoices = {QStringLiteral("nur aktive Personen"), QStringLiteral("nur inaktive Personen"),
                                 QStringLiteral("alle Personen")};
    QStringList sexChoices = {QStringLiteral("Damen und Herren zusammen"), QStringLiteral("Damen und Herren getrennt"),
                              QStringLiteral("nur Herren"), QStringLiteral("nur Damen")};
    QStringList registrationChoices = {QStringLiteral("alle Mitglieder"), QStringLiteral("nur lizenzierte Mitglieder"),
                                       QStringLiteral("nur nicht-lizenzierte Mitglieder")};
    QStringList sortChoices = {QStringLiteral("sortiert nach Name"), QStringLiteral("sortiert nach PLZ"),
                               QStringLiteral("sortiert nach Nummer"), QStringLiteral("sortiert nach Verein")};
    // Captions of FREE1 .. FREE6 as the member dialog shows them (ending in ":"); empty: from
    // the settings.
    QStringList freeCaptions;

    // The labels the editor window last showed (its translation); the German ones until then.
    static const FilterLabels &current();
    static void setCurrent(const FilterLabels &labels);
};

// The operator texts of the free-field comparisons, 1 .. 7 ("=" .. "MASK").
QString FreeOperatorText(int op);

// The description of a filter: one line "- text" per condition, negated conditions collected
// at the end under C/26; C/30 when there is no condition. The club codes come from clubCodes
// (ids -> ", "-joined codes).
QString FilterDescription(const FilterRow &row, const FilterLabels &labels,
                          const std::function<QString(const QString &)> &clubCodes);

// A compiled filter: the tests of a FILTERS row against member rows.
class MemberFilter
{
public:
    // Prepares the tests; the member ids of the meets come from the module. The callback, when
    // given, must also pass for a member.
    core::Status Compile(const FilterRow &row, TDmoClub *module = nullptr,
                         std::function<bool(const DataSet &members)> callback = {});
    // The evaluation for the current row of a dataset with the MEMBERS columns.
    bool Test(const DataSet &members) const;

private:
    void bindFields(const DataSet &members) const;

    FilterRow m_row;
    core::TOxaMask m_groups;
    core::TOxaMask m_zip;
    std::array<core::TOxaMask, 6> m_freeMasks;
    core::TOxaIntegerSet m_members;
    core::TOxaIntegerSet m_roles;
    core::TOxaIntegerSet m_meetMembers;
    core::TOxaIntegerSet m_clubs;
    std::function<bool(const DataSet &)> m_callback;
    // Field columns of the dataset last tested (names resolved once).
    mutable const DataSet *m_boundTo = nullptr;
    mutable int m_boundFieldCount = -1;
    mutable QList<int> m_cols;
};

// FILTERSID of the stored filter with this name (compared exactly; the system rows are no stored
// filters); 0 when there is none.
core::Result<int> StoredFilterId(TDmoClub &module, const QString &name);
// The filter reference of the stored filter with this name; NotFound ("There is no filter named
// ...") when there is none.
core::Result<QString> StoredFilterReference(TDmoClub &module, const QString &name);

// The short text of a reference for a choice frame's label.
QString FilterShortText(const QString &reference, TDmoClub &module);
// The long text (the label's hint): the listed persons' names, or the filter description,
// preceded by "@" when it is longer than 2 characters.
QString FilterLongText(const QString &reference, TDmoClub &module);

} // namespace zirmel::db
