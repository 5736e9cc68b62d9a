// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/oxamask.h"
#include "core/result.h"
#include "db/oxaadoclientdataset.h"
#include "db/oxaadodataset.h"
#include "db/memberregistrations.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::db {

class TDmoClub;

// The filter inputs of the member panel.
struct MemberListFilter
{
    QChar letter;               // null: no letter button down
    QString groupPattern;       // a TOxaMask text; empty: no condition
    QList<int> clubs;           // CLUBSID1 values; empty: every club
    int meetId = 0;             // above 0: only persons with results, relay legs or duties there
    int active = 0;             // 0 active only, 1 inactive only, 2 all
    int sex = 2;                // 0 men only, 1 women only, 2 both
};

// The list query of the member panel for the inputs: the statement and its values.
struct MemberListStatement
{
    QString sql;
    TOxaParams params;
    // Clubs too many for one id list are checked in memory instead.
    QList<int> clubsInMemory;
};
MemberListStatement MemberListQuery(const MemberListFilter &filter);

// How the birth date column marks a birthday: today or in the past 7 days, in the next 8 days.
enum class BirthdayMark { None, Recent, Coming };
BirthdayMark BirthdayMarkOf(int todayNumber, int rowNumber);

// What the edit dialog remembers when it opens, to carry changes into other tables on saving.
struct MemberOpening
{
    int number = 0;
    QString groups;
    core::DateValue birthDate;
};

// The model of the member panel: the narrow list of persons (CDSetMembers) for the filter
// inputs, its orders and quick search, and the full record of the current person
// (CDSetCurrMember) that the edit dialog edits. The list rows are never written back: they
// mirror what the full record saved.
class MemberList
{
public:
    explicit MemberList(TDmoClub &module);
    ~MemberList();
    MemberList(const MemberList &) = delete;
    MemberList &operator=(const MemberList &) = delete;

    TOxaADOClientDataSet &list() { return m_list; }
    TOxaADOClientDataSet &current() { return m_current; }

    // Reloads the list for the inputs; keepId becomes current again, else the first row.
    core::Status Refresh(const MemberListFilter &filter, int keepId);
    const MemberListFilter &filter() const { return m_filter; }
    // "NAME", "NUMBER", "PLACE", "BIRTHDATE" or "CODE"; another name is an assertion. After the
    // switch the first row is current; with "BIRTHDATE" the first whose birthday is not past.
    core::Status SetOrder(const QString &order, core::DateValue today = core::DateValue::today());
    QString order() const { return m_order; }
    // The column title of an order ("Name, Vorname" ...).
    static QString OrderTitle(const QString &order);
    static const QStringList &orders();

    // MEMBERSID of the current list row; 0 when the list is empty.
    int currentId() const;
    // The ids of all listed rows in list order, joined by ";".
    QString memberIds() const;
    // The quick search of the current order (prefixes, case ignored); false leaves the row.
    bool QuickSearch(const QString &text);

    // The full record for a member (an id of -1 closes it to no row).
    core::Status OpenCurrent(int id);
    void CloseCurrent();
    int currentRecordId() const { return m_currentId; }

    // A new person: a number from the counter, a list row and a full-record row with the
    // defaults. The number, or an assertion for a bad key.
    core::Result<int> BeginNew();
    // Opens the full record of the current list row for editing.
    core::Status BeginEdit();
    // Drops the unsaved new list row and the full record's changes.
    void CancelEdit();
    // Saves the full record (birthday number set), copies it into the list row with the number
    // newNumber, and carries the changes into the other tables: group counts, a new number, the
    // relay ages after a new birth date; with them, in the same transaction, the registration
    // panels. After a failure nothing is written and the changes are kept for another try.
    core::Status Save(const MemberOpening &opening, int newNumber, const QList<RegistrationPanel> &registrations = {});

    // Empties both datasets (the data module closes).
    void Close();

private:
    void setUpDataSets();
    void calcFields(DataRow &r);
    bool locateOrder(const QStringList &fields, const QVariantList &values);

    TDmoClub &m_module;
    TOxaADOClientDataSet m_list;
    TOxaADOClientDataSet m_current;
    MemberListFilter m_filter;
    core::TOxaMask m_groupMask;
    QList<int> m_clubsInMemory;
    QString m_order = QStringLiteral("NAME");
    int m_currentId = -1;
    bool m_newRow = false;
};

} // namespace zirmel::db
