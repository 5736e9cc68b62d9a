// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/clubrules.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "db/dmoclub.h"
#include "db/membertexts.h"

namespace zirmel::db {

using core::Error;

namespace {

// A character counts as a separator exactly when it is in core::commonSeparators; everything else
// is part of a code.
bool isSeparator(QChar c)
{
    return core::commonSeparators.contains(c);
}

// A GROUPS text cut into its codes, each with the separators written before it.
struct Piece
{
    QString before;
    QString code;
};

// Each code is a maximal run of non-separator characters, and its Piece holds the separators just
// before it. Separators after the last code go to *tail. Taking ';' and ' ' as separators, "A; B;"
// gives {"", "A"}, {"; ", "B"} and tail ";". A text of only separators gives no pieces, with the
// whole text in *tail.
QList<Piece> pieces(const QString &text, QString *tail)
{
    QList<Piece> list;
    QString seps;
    QString code;
    for (QChar c : text) {
        if (isSeparator(c)) {
            if (!code.isEmpty()) {
                list.append({seps, code});
                seps.clear();
                code.clear();
            }
            seps += c;
        } else {
            code += c;
        }
    }
    // The last code has no separator after it to flush it, so it is appended here.
    if (!code.isEmpty()) {
        list.append({seps, code});
        seps.clear();
    }
    *tail = seps;
    return list;
}

// Rebuilds the text in the opposite way to pieces, so joining the unchanged pieces and tail of a
// text gives that text back.
QString join(const QList<Piece> &list, const QString &tail)
{
    QString text;
    for (const Piece &p : list)
        text += p.before + p.code;
    return text + tail;
}

// Members whose GROUPS text changes under edit; each changed one is written.
core::Result<int> rewriteMemberGroups(TOxaADOConnection &c, const QString &code,
                                      const std::function<QString(const QString &)> &edit)
{
    // Empty and null GROUPS texts are left out by the query, so edit never sees them.
    auto q = c.NewQuery(QStringLiteral("select MEMBERSID, GROUPS from MEMBERS where GROUPS is not null and GROUPS <> ''"));
    if (auto st = q->open(); !st)
        return st.error();
    // The new texts are collected first and written only after the query is closed, so MEMBERS is
    // not updated while it is still being read.
    QList<std::pair<int, QString>> changes;
    for (; !q->eof(); q->next()) {
        const QString groups = q->asString(QStringLiteral("GROUPS"));
        // GroupCodes decides membership, so only members whose list really holds the code are
        // edited and counted.
        if (!GroupCodes(groups).contains(code))
            continue;
        changes.append({q->asInteger(QStringLiteral("MEMBERSID")), edit(groups)});
    }
    q->close();
    // A failing update returns at once. Rows written before it are left to the caller's
    // transaction to roll back or keep.
    for (const auto &[id, groups] : std::as_const(changes))
        if (auto r = c.ExecSQL(QStringLiteral("update MEMBERS set GROUPS = :PGROUPS where MEMBERSID = :PID"),
                               {{QStringLiteral("PGROUPS"), groups}, {QStringLiteral("PID"), id}});
            !r)
            return r.error();
    return int(changes.size());
}

} // namespace

// Lower-case letters and other accented letters are refused. For example, "A1" and "Ö" pass, while
// "a1", "A-1" and "" fail.
bool IsValidGroupCode(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (QChar c : code) {
        const bool ok = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'Ä' || c == u'Ö' || c == u'Ü';
        if (!ok)
            return false;
    }
    return true;
}

// Only whole codes that match exactly (case counts) are replaced, every occurrence of them, and
// the separators stay in place. Taking ';' as a separator, "A;B;A" with A to C gives "C;B;C", and
// "AB" is untouched.
QString ReplaceGroupCode(const QString &groups, const QString &oldCode, const QString &newCode)
{
    QString tail;
    QList<Piece> list = pieces(groups, &tail);
    for (Piece &p : list)
        if (p.code == oldCode)
            p.code = newCode;
    return join(list, tail);
}

QString RemoveGroupCode(const QString &groups, const QString &code)
{
    QString tail;
    QList<Piece> list = pieces(groups, &tail);
    // The index is not advanced after a removal, so a repeated code is removed each time it
    // appears.
    for (qsizetype i = 0; i < list.size();) {
        if (list.at(i).code != code) {
            ++i;
            continue;
        }
        // The first code keeps what stood before it; a later one takes its separator along.
        if (i == 0 && list.size() > 1)
            list[1].before = list.at(0).before;
        list.removeAt(i);
    }
    // A list that loses all its codes becomes a null QString, and its trailing separators are
    // dropped with it.
    if (list.isEmpty())
        return QString();
    return join(list, tail);
}

// The connection reference is taken once from the module; every rule runs its SQL and transactions
// on it.
ClubRules::ClubRules(TDmoClub &module) : m_module(module), m_connection(module.connection()) {}

// The transaction starts before the post so that the group row and the members' rewritten lists
// commit or roll back together. An empty oldCode (a new group) or an unchanged code skips the
// member rewrite.
core::Result<int> ClubRules::PostGroup(const QString &oldCode)
{
    TOxaADOTable &groups = m_module.TblGroups();
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started().error();
    // The new code is read from the edit buffer before post, while the row still holds what the
    // user typed.
    const QString newCode = groups.asString(QStringLiteral("GROUPSID"));
    if (auto st = groups.post(); !st)
        return Error(Error::BadInput, core::GetText(core::text::GroupCannotBeSaved));
    int changed = 0;
    if (!oldCode.isEmpty() && oldCode != newCode) {
        auto n = rewriteMemberGroups(m_connection, oldCode, [&](const QString &g) {
            return ReplaceGroupCode(g, oldCode, newCode);
        });
        if (!n) {
            // After a rollback the posted group row no longer matches the database, so TblGroups
            // is read again.
            tx.rollback();
            groups.RefreshKeep();
            return n.error();
        }
        changed = *n;
    }
    if (auto st = tx.commit(); !st) {
        groups.RefreshKeep();
        return st.error();
    }
    // The member view and the module's caches are refreshed only when some member's list actually
    // changed.
    if (changed > 0) {
        m_module.TblMembersShow().RefreshKeep();
        m_module.dropCaches();
    }
    return changed;
}

// For example, with no groups the result is 1. With current sort code 4, the current group last
// and afterLast set, it is 5. In every other case it is 4, so the new group takes the current
// place and PostNewGroup moves the old one down.
int ClubRules::NewGroupSortCode(int currentSortCode, bool hasGroups, bool currentIsLast, bool afterLast)
{
    if (!hasGroups)
        return 1;
    return currentIsLast && afterLast ? currentSortCode + 1 : currentSortCode;
}

core::Status ClubRules::PostNewGroup(int sortCode)
{
    TOxaADOTable &groups = m_module.TblGroups();
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started();
    // Groups are shifted before the new row is posted, so the new sort code is free. With sortCode
    // 3, the codes 3 and 4 become 4 and 5, and the new group gets 3.
    if (auto r = m_connection.ExecSQL(QStringLiteral("update GROUPS set SORTCODE = SORTCODE + 1 where SORTCODE >= :PSORT"),
                                      {{QStringLiteral("PSORT"), sortCode}});
        !r)
        return r.error();
    groups.setValue(QStringLiteral("SORTCODE"), sortCode);
    if (auto st = groups.post(); !st) {
        tx.rollback();
        return Error(Error::BadInput, core::GetText(core::text::GroupCannotBeSaved));
    }
    if (auto st = tx.commit(); !st)
        return st;
    // The shifted sort codes of the other groups were written by SQL, so the table is read again
    // to show them.
    groups.RefreshKeep();
    return {};
}

core::Result<int> ClubRules::DeleteGroup(const QString &code)
{
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started().error();
    // Members are rewritten before the group row is deleted, and both happen in one transaction.
    auto n = rewriteMemberGroups(m_connection, code, [&](const QString &g) { return RemoveGroupCode(g, code); });
    if (!n)
        return n.error();
    if (auto r = m_connection.ExecSQL(QStringLiteral("delete from GROUPS where GROUPSID = :PCODE"),
                                      {{QStringLiteral("PCODE"), code}});
        !r)
        return r.error();
    if (auto st = tx.commit(); !st)
        return st.error();
    m_module.TblGroups().RefreshKeep();
    if (*n > 0) {
        m_module.TblMembersShow().RefreshKeep();
        m_module.dropCaches();
    }
    return *n;
}

core::Status ClubRules::DeleteClub(int clubId)
{
    // One parameter set serves every count and statement below, binding the club id as :PID.
    const TOxaParams p = {{QStringLiteral("PID"), clubId}};
    // Results would lose the club they swam for, and a club's record list would silently
    // take every club's results.
    const struct
    {
        const char *table;
        const char *what;
    } keepers[] = {{"RELAYS", "Staffeln"}, {"TEAMS", "Mannschaften"}, {"MEMBERSMEETS", "Vereine an Veranstaltungen"},
                  {"RECORDLISTS", "Rekordlisten"}};
    QStringList refs;
    for (const auto &k : keepers) {
        auto n = m_connection.SelectValue(
            QStringLiteral("select count(*) from %1 where CLUBSID = :PID").arg(QLatin1String(k.table)), QString(), 0, p);
        if (!n)
            return n.error();
        if (n->toInt() > 0)
            refs << QStringLiteral("%1: %2").arg(QString::fromUtf8(k.what)).arg(n->toInt());
    }
    if (!refs.isEmpty())
        return Error(Error::BadInput, core::GetText(core::text::RecordCannotBeDeleted) + QStringLiteral(" (") + refs.join(QStringLiteral(", ")) + u')');
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started();
    // 0 stands for "no club" in MEMBERS.CLUBSID1 and REGISTRATIONS.CLUBSID. The references are
    // cleared before the CLUBS row is deleted, all in one transaction.
    static const char *const statements[] = {
        "update MEMBERS set CLUBSID1 = 0 where CLUBSID1 = :PID",
        "update REGISTRATIONS set CLUBSID = 0 where CLUBSID = :PID",
        "delete from CLUBS where CLUBSID = :PID",
    };
    for (const char *sql : statements)
        if (auto r = m_connection.ExecSQL(QString::fromLatin1(sql), p); !r)
            return r.error();
    if (auto st = tx.commit(); !st)
        return st;
    m_module.TblClubs().RefreshKeep();
    m_module.TblMembersShow().RefreshKeep();
    m_module.dropCaches();
    return {};
}

core::Status ClubRules::DeleteRole(int roleId)
{
    const TOxaParams p = {{QStringLiteral("PID"), roleId}};
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started();
    // A member holds up to three roles, in ROLESID1 to ROLESID3; each slot holding this role is
    // set to 0.
    for (int i = 1; i <= 3; ++i)
        if (auto r = m_connection.ExecSQL(QStringLiteral("update MEMBERS set ROLESID%1 = 0 where ROLESID%1 = :PID").arg(i), p);
            !r)
            return r.error();
    if (auto r = m_connection.ExecSQL(QStringLiteral("delete from ROLES where ROLESID = :PID"), p); !r)
        return r.error();
    if (auto st = tx.commit(); !st)
        return st;
    m_module.TblRoles().RefreshKeep();
    m_module.TblMembersShow().RefreshKeep();
    m_module.dropCaches();
    return {};
}

// The ids are split like a group list. Each token's value comes from core::DigitsValue, so "03"
// and "3" count as the same id.
ChoiceCaption ClubRules::ChoiceLabel(bool clubs, const QString &ids)
{
    TOxaADOTable &table = clubs ? m_module.TblClubs() : m_module.TblRoles();
    const QString key = clubs ? QStringLiteral("CLUBSID") : QStringLiteral("ROLESID");
    QStringList kept;
    QStringList names;
    for (const QString &token : GroupCodes(ids)) {
        const qint64 id = core::DigitsValue(token);
        // Ids outside 1 to the largest int, repeats, and ids without a row in the table are
        // dropped. For example, "3, 3, 99" with no club 99 keeps only "3".
        if (id <= 0 || id > 2147483647 || kept.contains(QString::number(id)))
            continue;
        const QVariant name = table.lookup(key, {int(id)}, QStringLiteral("NAME"));
        if (!name.isValid())
            continue;
        kept << QString::number(id);
        names << name.toString();
    }
    ChoiceCaption l;
    l.ids = kept.join(QStringLiteral(", "));
    // No id left gives the "all clubs" or "all roles" text with no hint. One id gives "only" plus
    // its name, which is also the hint. Several ids give a count, with their names one per line as
    // the hint.
    if (kept.isEmpty()) {
        l.label = core::GetText(clubs ? core::text::AllClubs : core::text::AllRoles);
    } else if (kept.size() == 1) {
        l.label = core::GetText(core::text::OnlyPrefix) + names.first();
        l.hint = l.label;
    } else {
        l.label = core::Format(core::GetText(clubs ? core::text::ClubCount : core::text::RoleCount), int(kept.size()));
        l.hint = names.join(u'\n');
    }
    return l;
}

core::Result<bool> ClubRules::LeaderValid(int memberId)
{
    // 0 means no leader and is accepted without a query.
    if (memberId == 0)
        return true;
    auto n = m_connection.SelectValue(QStringLiteral("select count(*) from MEMBERS where MEMBERSID = :PID"), QString(), 0,
                                      {{QStringLiteral("PID"), memberId}});
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

} // namespace zirmel::db
