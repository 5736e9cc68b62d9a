// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/infos.h"
#include "results/timesdataset.h"
#include "swim/oxapoints.h"

namespace zirmel::results {

// Individual results across meets: every list that reads results goes through it. Set the
// filters, Open, walk the rows with next() and read them through the accessors, which also give
// what a row implies (display texts, the swimmer's age at the meet, points).
//
// The club of a row is the one the swimmer swam for at that meet: the MEMBERSMEETS row's club
// when there is one above 0, else the member's own club. A result without a MEMBERSMEETS row is
// therefore never dropped by the join, and counts for the member's own club.
class TResultDataSet : public TTimesDataSet
{
public:
    explicit TResultDataSet(db::TDmoClub &dm) : TTimesDataSet(dm) {}

    // Also clears the member.
    void Reset() override;
    // Only the results of one member (0: all).
    void SetMember(int memberId) { m_member = memberId; }
    int member() const { return m_member; }

    // Builds the statement and opens it. kind: see OpenKind. withMember adds the member's name
    // columns and the club swum for.
    core::Status Open(int kind, bool withMember);
    // The statement Open runs and the values it binds.
    QString statementText(int kind, bool withMember, db::TOxaParams *params) const;

    // ---- the current row
    int ResultId() const;
    int MemberId() const;
    // Last name and first name (last name in capitals when the settings ask for it); with html
    // and a web address the name links to it.
    QString MemberName(bool html = false) const;
    core::DateValue BirthDate() const;
    QString RegistrationId() const;
    QString Groups() const;
    // The club swum for at the meet (needs withMember or a club filter).
    int ClubId() const;
    db::TClubInfo ClubInfo() const;
    // The points of the time under the meet's point table in the meet's pool.
    int Points();
    // The most points any sex and age could get for the time under that table.
    int PointsMax();
    // AgeForMeet with the meet's rule; 99 without a birth date.
    int AgeForMeet() const;
    // The year of reference minus the year of birth; 99 without a birth date.
    int AgeByBirthYear(core::DateValue reference) const;
    // The codes of the record lists the result stands in, joined with ",".
    QString RecordCodes(bool currentOnly) const;

protected:
    swim::TOxaPoints m_points;

private:
    void selectPointTable();

    int m_member = 0;
    int m_pointsTable = -1;
    int m_pointsPool = -1;
};

} // namespace zirmel::results
