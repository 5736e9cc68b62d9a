// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zirmel::db {

class TDmoClub;
class TOxaADOConnection;

// A person as the family and same-name lists show them.
struct ListedPerson
{
    int id = 0;
    QString firstName;
    QString lastName;
    QString place;
    core::DateValue birthDate;
};

// The fields "Adresse von..." copies from another member, in this order.
const QStringList &addressCopyFields();

// The date columns of a member that the member dialog edits as text, in the dialog's order.
const QStringList &memberDateColumns();
// A member's date as typed: 0 for an empty text, nothing for a text that is no date after
// 30 December 1899.
std::optional<core::DateValue> MemberDateFromText(const QString &text);

// What the member dialog holds when it is saved: the text of each column it shows as text (the
// code for the nation columns), and the number typed.
struct MemberInput
{
    QHash<QString, QString> texts;
    int number = 0;
};

// The rules that keep what depends on a member consistent: group counts, group leaders, relay
// ages, and the rows of other tables when a member is deleted or gets another number. Every
// change that touches several rows is one transaction; the shared tables of the data module are
// read again afterwards.
class Members
{
public:
    explicit Members(TDmoClub &module);

    // MEMBERCOUNT of the groups follows a member's change of GROUPS: codes only in the new list
    // gain 1, codes only in the old list lose 1 (codes compared exactly; unknown codes skipped).
    core::Status UpdateGroupCounts(const QString &oldGroups, const QString &newGroups);
    // The 1-based position of the first code of groups that names no group; 0 when all exist.
    core::Result<int> UnknownGroupPosition(const QString &groups);
    core::Result<bool> MemberExists(int id);
    // Checks what the member dialog saves, in this order: the group codes (C/19 with the position
    // of the first unknown code), the date columns (G/45), NATION and ADDRESSNATION (S/45: no such
    // nation, postal code list for the address), and a number other than numberAtOpening (C/21:
    // not above 0, or taken). The Error names the column in its field.
    core::Status CheckInput(const MemberInput &input, int numberAtOpening);

    // Deletes a member with its results (and their splits and team places), relay positions,
    // duties, registrations and clubs at meets; the groups it led lose their leader, the relays
    // it swam in are marked for a new age total. Refused (nothing changed) while a record list
    // holds one of its results.
    core::Status DeleteMember(int id, core::Progress &progress = core::noProgress());
    // Gives a member another number, carried into every table that refers to it (group leaders,
    // results, relay positions, duties, clubs at meets, registrations, the member lists of the
    // filters); the counter is raised past it when needed. Refused when the number is taken.
    core::Status RenumberMember(int oldId, int newId);
    // The relays the member swam in get their age total computed again.
    core::Status ResetRelayAges(int memberId);

    // Everyone at the address: the same postal code, street and last name, by first name.
    core::Result<QList<ListedPerson>> Family(const QString &zip, const QString &street, const QString &lastName);
    // The text of "Familie": C/20, then per person a line with the name and the year of birth.
    static QString FamilyText(const QList<ListedPerson> &family, bool upperCaseNames);
    // The other persons with this last name (exactly), for "Adresse von...".
    core::Result<QList<ListedPerson>> SameLastName(const QString &lastName, int exceptId);
    // The address fields (addressCopyFields) of a member, in that order; empty when unknown.
    core::Result<QStringList> AddressFields(int memberId);

private:
    core::Status renumber(int oldId, int newId);

    TDmoClub &m_module;
    TOxaADOConnection &m_connection;
};

} // namespace zirmel::db
