// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "reports/memberfilterlist.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zirmel::reports {

// The fee run's money is whole cents throughout: every printed total is the sum of the amounts
// printed above it.

struct FeeMember
{
    int id = 0;
    QString fullName;
    QString firstName;
    QString groupNames;         // the groups that make up the fee, ", "-joined
    qint64 cents = 0;
    bool paid = false;
    QString postalLine;
    QString address;            // the address block with name
    QStringList free;           // FREE1 .. FREE6
};

// A member, or a household collected into one letter.
struct FeeUnit
{
    QList<FeeMember> members;
    QString lastName;           // in capitals when names are printed so
    QString addressWithoutName;

    qint64 totalCents() const;
    // "Anna, Beat MEIER" for a household; empty for one member.
    QString familyLine() const;
    // One member: its address block; a household: the family line above the address.
    QString address() const;
};

struct FeeEntry
{
    QString code;               // empty: the entry without group
    QString name;
    QList<FeeUnit> units;
    qint64 totalCents = 0;      // sum of the units, as the group's subtotal prints it
};

struct FeePass
{
    QList<FeeEntry> entries;
    qint64 totalCents = 0;      // each member once, though a split may list it in several groups
    int entriesWithFees = 0;
};

struct FeeRunData
{
    QList<FeePass> passes;
    qint64 totalCents = 0;      // each member of the run once
    int members = 0;            // distinct members
    bool cancelled = false;

    // The units for letters and exports: each member once, in list order (a member a split
    // lists in a second group is left out there; a unit left empty goes).
    QList<FeeUnit> distinctUnits() const;
};

// Collects the fees of the selection the table holds (after its Run): passes, entries, units.
// Groups are read once, family heads once per household and group.
core::Result<FeeRunData> CollectFees(db::TMemberTable &table, bool upperCaseNames, const QString &defaultCountry,
                                     core::Progress *progress = nullptr);

// The common part of the fee list and the bills: the selection (optionally without members
// whose fee is paid) and the collected fees.
class FeePrintout : public MemberFilterList
{
public:
    explicit FeePrintout(db::TDmoClub &dm);

    bool onlyUnpaid = false;
    QString currency;           // the currency code of the settings
    QString defaultCountry;

    // Builds the selection when marked and collects the fees.
    core::Status Collect(core::Progress *progress = nullptr);
    const FeeRunData &data() const { return m_data; }

    void initReport(TOxaReport &report) override;

protected:
    bool AcceptMember(const db::DataSet &member) override;
    void PrintMember(TOxaReport &report) override;

    FeeRunData m_data;
};

// The fee list (TFMemberFeeList): members grouped by the filter's groups, subtotal per group,
// and with two groups or more a grand total that counts each member once.
class FeeList : public FeePrintout
{
public:
    static const QString Section;

    explicit FeeList(db::TDmoClub &dm);

    bool details = false;

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;
    bool hasPageHead() const override { return true; }
    void pageHead(TOxaReport &report) override;
};

// The fee bills (TFMemberFeeBill): a letter per member or household, each member once per run.
class FeeBills : public FeePrintout
{
public:
    static const QString Section;

    explicit FeeBills(db::TDmoClub &dm);

    QString message;            // printed below the fee table
    bool fixedFont = false;

    int billsPrinted() const { return m_bills; }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

private:
    int m_bills = 0;
};

} // namespace zirmel::reports
