// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"
#include "db/memberfilter.h"
#include "db/oxaadotable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zirmel::db {

class TDmoClub;

// The persons of a list, chosen by a filter reference: a cursor of its own over MEMBERS that
// runs the filter, sorts, splits into group entries (and by sex), collects families, and hands
// the persons to a list in a fixed order together with the values its columns ask for.
//
// Iteration: StartPasses; while NextPass: FirstEntry .. NextEntry; per entry FirstMember ..
// NextMember; after each member NextFamilyMember as long as it yields.
class TMemberTable
{
public:
    using Callback = std::function<bool(const DataSet &members)>;

    explicit TMemberTable(TDmoClub &module);
    ~TMemberTable();
    TMemberTable(const TMemberTable &) = delete;
    TMemberTable &operator=(const TMemberTable &) = delete;

    // What a run found: the persons counted, the summary of the entries ("A1 (4),   B2 (7)";
    // empty with one entry) and whether it was cancelled (the entries so far are kept).
    struct TRunResult
    {
        int count = 0;
        QString summary;
        bool cancelled = false;
    };
    // Builds the group entries for a filter reference. Progress shows C/35 and every 25 persons
    // read G/102; a cancel stops early. The callback, when given, must pass for every person.
    core::Result<TRunResult> Run(const QString &reference, core::Progress *progress = nullptr,
                                 const Callback &callback = {});
    // The same for a filter that is not stored (a choice made on the command line).
    core::Result<TRunResult> RunFilter(const FilterRow &row, core::Progress *progress = nullptr,
                                       const Callback &callback = {});
    // The meet lists' run: the system filter with every person, split as asked; only a person's
    // first group counts.
    core::Result<TRunResult> QuickRun(bool splitBySex, bool splitByGroups, bool newPagePerGroup,
                                      core::Progress *progress = nullptr);

    // The member panel's listed ids (";"-joined) for references of kind -2; set by the panel.
    static void setPanelMemberIds(std::function<QString()> provider);

    bool splitBySex() const { return m_sexSplit; }
    bool newPagePerGroup() const { return m_newPage; }
    bool groupHtmlLinks() const { return m_htmlGroupLinks; }
    int count() const { return m_count; }
    // The entries as texts: markers ("X " men, " X" women), group code, then the member ids, ";"-
    // separated.
    QStringList entryTexts() const;

    // ---- iteration
    void StartPasses();
    bool NextPass();
    // 0 men, 1 women.
    int currentPass() const { return m_pass; }
    bool FirstEntry();
    bool NextEntry();
    QString entryGroupCode() const;
    QString entryGroupName() const;
    QString entryCoachName() const;
    bool FirstMember();
    bool NextMember();
    // The first call after a member yields the first of its household (persons at the same
    // postal code, street and last name, at least collectAge old, in the current entry, not yet
    // delivered); later calls the others. A younger person stands alone.
    bool NextFamilyMember();
    bool MemberIsInCurrentEntry(int id);

    int collectAge = 99;
    // Full names as web links (HTML lists).
    bool htmlLinks = false;

    // ---- the current person
    const DataSet &members() const { return m_members; }
    int currentMemberId() const;
    // A column variable: "@FULLNAME_LF", "@FULLNAME_FL", "@ZIPPLACE", "@GROUPNAME n", "@ROLENAME n"
    // (matched without regard to case), a field of MEMBERS (its text; 0 numbers and unset dates
    // give an empty text), or any other text as it stands.
    QString Value(const QString &name) const;
    // Current year minus year of birth; 99 without birth date.
    int Age() const;
    // The age under the meet's age rule; 99 when unknown.
    int AgeAtMeet(int meetId) const;
    QString BirthDateText() const;
    // Year of birth mod 100 without leading zero; empty without birth date.
    QString YearOfBirth2() const;
    core::DateValue EntryDate() const;
    QString EntryDateText() const;
    QString Email() const;
    QString IdText() const;
    int Sex() const;
    QString AddressBlock(bool withName) const;

    // The membership fee of the current person: the sum over its groups with a fee (the second
    // and further family members of a group pay the reduced share), and the groups' names.
    struct TFee
    {
        double amount = 0.0;
        QString groupNames;
    };
    core::Result<TFee> MembershipFee();

    // Changes a field of the current person (the fee-paid flag, for example); the data module's
    // member table is read again when this table goes.
    core::Status SetMemberValue(const QString &field, const QVariant &value);

private:
    struct Entry
    {
        bool men = false;
        bool women = false;
        QString code;
        QList<int> ids;
    };
    struct Group
    {
        QString code;
        QString name;
        int coachId = 0;
        double fee = 0.0;
        int fee2 = 0;
    };

    core::Status openMembers();
    core::Status loadGroups();
    core::Status setOrder(const QString &indexName);
    bool gotoMember(int id);
    bool isWoman() const;
    bool entryInPass(const Entry &e) const;
    bool memberTaken(int pos) const;
    bool seekMember(int from);
    void addTo(Entry &e, int id, bool woman);
    core::Result<TRunResult> run(const QString &reference, core::Progress *progress, const Callback &callback,
                                 bool quick);
    core::Result<TRunResult> run(const FilterReference &ref, const FilterRow *row, core::Progress *progress,
                                 const Callback &callback, bool quick);
    QString familyKey() const;
    int ageOfRow() const;
    QString fieldText(const QString &field) const;
    core::Result<int> familyHead(const QString &groupCode);

    TDmoClub &m_module;
    TOxaADOTable m_members;
    QHash<int, int> m_rowOfId;          // MEMBERSID -> recNo in the current order
    QList<Group> m_groups;              // by SORTCODE
    QHash<QString, int> m_groupIndex;
    QList<Entry> m_entries;
    int m_count = 0;
    bool m_sexSplit = false;
    bool m_newPage = false;
    bool m_htmlGroupLinks = false;
    bool m_hasMen = false;
    bool m_hasWomen = false;
    int m_pass = -1;
    int m_entry = -1;
    int m_memberPos = -1;
    QSet<int> m_delivered;
    // Family collection of the current person.
    bool m_familyStarted = false;
    QList<int> m_familyQueue;
    int m_familyOf = 0;
    QHash<QString, int> m_heads;        // group code + family key -> head id
    bool m_changed = false;
};

} // namespace zirmel::db
