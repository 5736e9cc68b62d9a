// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::db {

class TOxaADOConnection;

// The rows that go with a meet, member or club when it is deleted (or that keep it), so that a
// question can name them before anything is lost.
enum class DependentKind {
    Results = 1,   // result rows with a time or a status
    Entries,       // result rows that wait for their result
    Relays,
    Splits,        // split times of results and relays
    Events,
    Members,       // members that lose the club
    Registrations, // registrations that lose the club
    Teams,
    ClubsAtMeets,
    RecordLists,
    RelayLegs,     // places in relays
    JudgeDuties,
};

struct DependentCount
{
    DependentKind kind;
    int count = 0;
};

// Only kinds with a count above 0, in the order of DependentKind.
using Dependents = QList<DependentCount>;

// What deleting the meet deletes with it.
core::Result<Dependents> MeetDependents(TOxaADOConnection &connection, int meetId);
// What deleting the member deletes with it.
core::Result<Dependents> MemberDependents(TOxaADOConnection &connection, int memberId);
// What loses the club when it is deleted (members, registrations).
core::Result<Dependents> ClubDependents(TOxaADOConnection &connection, int clubId);
// What refers to the club so that it is not deleted (relays, teams, clubs at meets, record lists).
core::Result<Dependents> ClubKeepers(TOxaADOConnection &connection, int clubId);

// The kind's name in the screen language ("Resultate").
QString DependentName(DependentKind kind);
// "Resultate: 357, Staffeln: 12" in the screen language (the parts joined by separator); empty
// without dependents.
QString DescribeDependents(const Dependents &dependents, const QString &separator = QStringLiteral(", "));
int DependentTotal(const Dependents &dependents);
// The question asked before deleting: question, then what is deleted with it (Z/3) and what
// loses a reference (Z/4), each kind on a line of its own; question alone without either.
QString DeletionQuestion(const QString &question, const Dependents &deleted, const Dependents &losing = {});

} // namespace zirmel::db
