// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dependents.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/oxaadoconnection.h"

#include <QStringList>

namespace zirmel::db {

namespace {

struct Count
{
    DependentKind kind;
    const char *sql; // counts rows for the key :PID
};

// Runs each query with the id bound to :PID and keeps only the kinds whose count is above 0, in
// the order the counts are given. Example: counts 5, 0 and 2 for Results, Entries and Relays give
// [{Results, 5}, {Relays, 2}]. The first failing query ends the run, and its error is returned in
// place of the counts gathered so far.
core::Result<Dependents> countAll(TOxaADOConnection &c, int id, std::initializer_list<Count> counts)
{
    // All queries share one parameter set; the meet's Splits query names :PID twice.
    const TOxaParams p{{QStringLiteral("PID"), id}};
    Dependents list;
    for (const Count &k : counts) {
        auto n = c.SelectValue(QString::fromLatin1(k.sql), QString(), 0, p);
        if (!n)
            return n.error();
        // QVariant::toInt gives 0 for a NULL or non-numeric value, so such a count is dropped like
        // a zero.
        if (n->toInt() > 0)
            list.append({k.kind, n->toInt()});
    }
    return list;
}

// A result row waits for its result while it has neither a time nor a status (rows written by
// other programs may leave either null).
#define ENTRY_ROW "coalesce(TOTALTIME, 0) = 0 and coalesce(RESULTTYP, 0) = 0"

} // namespace

// Results and Entries split the same RESULTS rows by ENTRY_ROW, so together they count each result
// row of the meet once. Splits adds the split times of the meet's results to those of its relays,
// summing both subqueries into one value.
core::Result<Dependents> MeetDependents(TOxaADOConnection &c, int meetId)
{
    return countAll(c, meetId, {
        {DependentKind::Results, "select count(*) from RESULTS where MEETSID = :PID and not (" ENTRY_ROW ")"},
        {DependentKind::Entries, "select count(*) from RESULTS where MEETSID = :PID and " ENTRY_ROW},
        {DependentKind::Relays, "select count(*) from RELAYS where MEETSID = :PID"},
        {DependentKind::Splits, "select (select count(*) from SPLITS where RESULTSID in "
                                "(select RESULTSID from RESULTS where MEETSID = :PID)) + (select count(*) from RSPLITS "
                                "where RELAYSID in (select RELAYSID from RELAYS where MEETSID = :PID))"},
        {DependentKind::Events, "select count(*) from EVENTS where MEETSID = :PID"},
        {DependentKind::Teams, "select count(*) from TEAMS where MEETSID = :PID"},
        {DependentKind::JudgeDuties, "select count(*) from JUDGES where MEETSID = :PID"},
    });
}

// Only the splits of the member's own results are counted; relay splits stay with the relay, and
// the member's places in relays count as RelayLegs.
core::Result<Dependents> MemberDependents(TOxaADOConnection &c, int memberId)
{
    return countAll(c, memberId, {
        {DependentKind::Results, "select count(*) from RESULTS where MEMBERSID = :PID and not (" ENTRY_ROW ")"},
        {DependentKind::Entries, "select count(*) from RESULTS where MEMBERSID = :PID and " ENTRY_ROW},
        {DependentKind::Splits, "select count(*) from SPLITS where RESULTSID in "
                                "(select RESULTSID from RESULTS where MEMBERSID = :PID)"},
        {DependentKind::RelayLegs, "select count(*) from RELAYSPOS where MEMBERSID = :PID"},
        {DependentKind::JudgeDuties, "select count(*) from JUDGES where MEMBERSID = :PID"},
    });
}

// Members are matched by CLUBSID1 alone.
core::Result<Dependents> ClubDependents(TOxaADOConnection &c, int clubId)
{
    return countAll(c, clubId, {
        {DependentKind::Members, "select count(*) from MEMBERS where CLUBSID1 = :PID"},
        {DependentKind::Registrations, "select count(*) from REGISTRATIONS where CLUBSID = :PID"},
    });
}

// Rows here refer to the club; a non-empty list means at least one such row exists.
core::Result<Dependents> ClubKeepers(TOxaADOConnection &c, int clubId)
{
    return countAll(c, clubId, {
        {DependentKind::Relays, "select count(*) from RELAYS where CLUBSID = :PID"},
        {DependentKind::Teams, "select count(*) from TEAMS where CLUBSID = :PID"},
        {DependentKind::ClubsAtMeets, "select count(*) from MEMBERSMEETS where CLUBSID = :PID"},
        {DependentKind::RecordLists, "select count(*) from RECORDLISTS where CLUBSID = :PID"},
    });
}

#undef ENTRY_ROW

// int(kind) is the index into the DependentKinds text list, so adding or reordering a kind needs
// the text list changed the same way.
QString DependentName(DependentKind kind)
{
    // Z/2: "Resultate;Meldungen;Staffeln;Zwischenzeiten;Wettkämpfe;Mitglieder;Lizenzen;
    // Mannschaften;Vereine an Veranstaltungen;Rekordlisten;Staffelstarts;Kampfrichtereinsätze"
    return core::GetText(core::text::DependentKinds, int(kind));
}

// Each part reads "name: count"; an empty list gives an empty string.
QString DescribeDependents(const Dependents &dependents, const QString &separator)
{
    QStringList parts;
    for (const DependentCount &d : dependents)
        parts << QStringLiteral("%1: %2").arg(DependentName(d.kind)).arg(d.count);
    return parts.join(separator);
}

// The sum of all counts; an empty list gives 0.
int DependentTotal(const Dependents &dependents)
{
    int total = 0;
    for (const DependentCount &d : dependents)
        total += d.count;
    return total;
}

// Each section is a heading, a break, then its parts joined by the same indented break, so every
// kind sits on its own indented line under its heading. Example: "Delete?" with deleted [{Results,
// 3}] gives "Delete?", a blank line, the AlsoDeleted heading, then "   <name>: 3".
QString DeletionQuestion(const QString &question, const Dependents &deleted, const Dependents &losing)
{
    const QString lineBreak = QStringLiteral("\n   ");
    QString text = question;
    // Z/3 "Damit werden auch gelöscht:", Z/4 "Den Verein verlieren:"
    if (!deleted.isEmpty())
        text += QStringLiteral("\n\n") + core::GetText(core::text::AlsoDeleted) + lineBreak + DescribeDependents(deleted, lineBreak);
    // The losing section always follows the deleted one; an empty list leaves its section out,
    // heading included.
    if (!losing.isEmpty())
        text += QStringLiteral("\n\n") + core::GetText(core::text::LoseTheClub) + lineBreak + DescribeDependents(losing, lineBreak);
    return text;
}

} // namespace zirmel::db
