// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/maintenance.h"

#include "core/language.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "db/dmoclub.h"
#include "db/schema.h"
#include "swim/age.h"
#include "swim/oxapointtables.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QDate>
#include <QSet>

#include <algorithm>

namespace zirmel::db {

using core::Error;

namespace {

// Looks up the text by its section letter and entry number; a "%d" in it is replaced by the count,
// otherwise the count is appended after a blank. For 20: "%d rows" gives "20 rows", "Rows" gives
// "Rows 20", and an empty text gives "20".
QString formatCount(int section, int entry, qint64 n)
{
    QString t = core::GetText(QChar(char16_t(section)), entry);
    if (t.contains(u"%d"))
        return t.replace(QStringLiteral("%d"), QString::number(n));
    return (t.isEmpty() ? QString() : t + u' ') + QString::number(n);
}

// Returning this from inside a run skips the commit, so nothing the run wrote is committed.
core::Status cancelled()
{
    return Error(Error::Cancelled, QStringLiteral("Cancelled."));
}

core::Result<int> exec(TOxaADOConnection &c, const QString &sql, const TOxaParams &params = {})
{
    return c.ExecSQL(sql, params);
}

} // namespace

// One count per schema table, in the order schemaTables lists them; the first failing count
// returns its error and drops the counts gathered so far.
core::Result<QList<std::pair<QString, int>>> CountTableRows(TOxaADOConnection &connection)
{
    QList<std::pair<QString, int>> counts;
    for (const TableDef &t : schemaTables()) {
        auto n = connection.SelectValue(QStringLiteral("select count(*) from %1").arg(t.name), QString(), 0);
        if (!n)
            return n.error();
        counts.append({t.name, n->toInt()});
    }
    return counts;
}

// ---------------------------------------------------------------- relay ages

core::Result<int> Maintenance::relayAges(const QString &condition, const TOxaParams &params, core::Progress &progress)
{
    // Only relays without an age total are picked. The caller's condition is joined with "and" and
    // filled from params, e.g. RelayAges("MEETSID = :PMEET", {{"PMEET", 7}}) limits the run to
    // meet 7.
    TOxaADOConnection &c = m_module.connection();
    // This run has always taken the limit itself for a time.
    QString sql = QStringLiteral("select * from RELAYS where (AGETOTAL = 0 or AGETOTAL is null) and (TOTALTIME >= %1)")
                      .arg(swim::NoTimeLimit);
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    auto relays = c.NewQuery(sql);
    relays->setParams(params);
    if (auto st = relays->open(); !st)
        return st.error();
    // The rows are read first: the loop writes into the same table.
    struct Relay
    {
        int id, meet, sex;
    };
    QList<Relay> list;
    for (; !relays->eof(); relays->next())
        list.append({relays->asInteger(QStringLiteral("RELAYSID")), relays->asInteger(QStringLiteral("MEETSID")),
                     relays->asInteger(QStringLiteral("SEX"))});
    relays->close();

    // The three statements are prepared once and reused for every relay with new parameters,
    // opened and closed around each use.
    auto swimmers = c.NewQuery(QStringLiteral("select MEMBERSID from RELAYSPOS where RELAYSID = :PID"));
    auto update = c.NewUpdate(QStringLiteral("RELAYS"), QStringLiteral("MINAGE,MAXAGE,AGETOTAL,SEX"), QStringLiteral("RELAYSID = :PRELAYSID"));
    auto meetQuery = c.NewQuery(QStringLiteral("select AGECALCTYPE, AGEDATE from MEETS where MEETSID = :PID"));
    int done = 0;
    for (const Relay &r : std::as_const(list)) {
        if (progress.cancelled())
            return cancelled().error();
        // 255 marks that no swimmer's sex has been seen yet; youngest starts at 99 and oldest at 0
        // so the first counted age sets both.
        int sex = 255, youngest = 99, oldest = 0, total = 0, counted = 0;
        meetQuery->setParam(QStringLiteral("PID"), r.meet);
        if (auto st = meetQuery->open(); !st)
            return st.error();
        const bool meetExists = !meetQuery->eof();
        const int ageType = meetQuery->asInteger(QStringLiteral("AGECALCTYPE"));
        const core::DateValue ageDate = meetQuery->asDateTime(QStringLiteral("AGEDATE"));
        meetQuery->close();
        // A relay whose meet row is gone gets no swimmers counted and ends with ages 0 to 99.
        if (meetExists) {
            swimmers->setParam(QStringLiteral("PID"), r.id);
            if (auto st = swimmers->open(); !st)
                return st.error();
            for (; !swimmers->eof(); swimmers->next()) {
                const TMemberInfo m = m_module.MemberInfo(swimmers->asInteger(QStringLiteral("MEMBERSID")));
                // Members that MemberInfo does not know come back with id 0 and are left out of
                // sex, ages and total.
                if (m.id == 0)
                    continue;
                const int age = swim::AgeForMeet(ageType, ageDate, m.birthDate);
                // The first known swimmer sets the sex and any different one makes it 2: swimmers
                // of sex 0, 0 and 1 give 2.
                if (sex == 255)
                    sex = m.sex;
                else if (sex != m.sex)
                    sex = 2;
                youngest = std::min(youngest, age);
                oldest = std::max(oldest, age);
                total += age;
                ++counted;
            }
            swimmers->close();
        }
        // With nobody counted the relay gets the widest range 0 to 99 and a total of 0; since
        // AGETOTAL then stays 0, a later run selects the relay again.
        if (counted == 0) {
            youngest = 0;
            oldest = 99;
        }
        // Without a known swimmer the relay keeps the sex it has: 255 is no sex.
        if (sex == 255)
            sex = r.sex;
        update->setParams({{QStringLiteral("PMINAGE"), youngest}, {QStringLiteral("PMAXAGE"), oldest},
                           {QStringLiteral("PAGETOTAL"), total}, {QStringLiteral("PSEX"), sex},
                           {QStringLiteral("PRELAYSID"), r.id}});
        if (auto w = update->execSQL(); !w)
            return w.error();
        // The text is updated every tenth relay, after 10, 20, 30 and so on.
        if (++done % 10 == 0)
            progress.setText(formatCount('C', 165, done));
    }
    // An empty text clears the progress line once the run ends.
    progress.setText(QString());
    return done;
}

// Runs relayAges in its own transaction and commits only when every relay was written; Reorganise
// calls relayAges directly inside its own larger transaction instead.
core::Result<int> Maintenance::RelayAges(const QString &condition, const TOxaParams &params, core::Progress &progress)
{
    Transaction tx(m_module.connection());
    if (!tx.started())
        return tx.started().error();
    auto n = relayAges(condition, params, progress);
    if (!n)
        return n;
    if (auto st = tx.commit(); !st)
        return st.error();
    return n;
}

// ---------------------------------------------------------------- event dates

core::Result<int> Maintenance::eventDates(int meetId, core::Progress &progress)
{
    TOxaADOConnection &c = m_module.connection();
    int done = 0;
    // RESULTS and RELAYS are treated alike, the key column being the table name plus ID. A meetId
    // of 0 or below covers every meet, as Reorganise's -1 does.
    for (const char *t : {"RESULTS", "RELAYS"}) {
        const QString table = QString::fromLatin1(t);
        QString sql = QStringLiteral("select %1ID, EVENTDATE,MINDATE,MAXDATE from %1 R, MEETS M where (EVENTDATE is null or "
                                     "EVENTDATE < MINDATE or EVENTDATE > MAXDATE) and R.MEETSID = M.MEETSID").arg(table);
        TOxaParams params;
        if (meetId > 0) {
            sql += QStringLiteral(" and M.MEETSID = :PMEET");
            params.append({QStringLiteral("PMEET"), meetId});
        }
        auto q = c.NewQuery(sql);
        q->setParams(params);
        if (auto st = q->open(); !st)
            return st.error();
        // The changes are gathered and the query closed before any update runs against the same
        // table.
        QList<std::pair<int, double>> changes;
        for (; !q->eof(); q->next()) {
            const double min = q->asFloat(QStringLiteral("MINDATE"));
            const double max = q->asFloat(QStringLiteral("MAXDATE"));
            double d = q->isNull(QStringLiteral("EVENTDATE")) ? min : q->asFloat(QStringLiteral("EVENTDATE"));
            // Dates are clamped into the meet's MINDATE to MAXDATE range: with 100 to 102, a null
            // date becomes 100, 99 becomes 100 and 105 becomes 102. If MAXDATE lies before MINDATE
            // only the lower bound applies.
            d = d < min ? min : (d > max && max >= min ? max : d);
            // Column 0 is the table's key, RESULTSID or RELAYSID.
            changes.append({q->value(0).toInt(), d});
        }
        q->close();
        auto update = c.NewUpdate(table, QStringLiteral("EVENTDATE"), table + QStringLiteral("ID = :PID"));
        for (const auto &[id, date] : std::as_const(changes)) {
            if (progress.cancelled())
                return cancelled().error();
            update->setParams({{QStringLiteral("PEVENTDATE"), date}, {QStringLiteral("PID"), id}});
            if (auto w = update->execSQL(); !w)
                return w.error();
            // Progress every 50 rows, counted across both tables together.
            if (++done % 50 == 0)
                progress.setText(formatCount('C', 163, done));
        }
    }
    progress.setText(QString());
    return done;
}

// Same pattern as RelayAges: the transaction is committed only when every date was written.
core::Result<int> Maintenance::EventDatesCheck(int meetId, core::Progress &progress)
{
    Transaction tx(m_module.connection());
    if (!tx.started())
        return tx.started().error();
    auto n = eventDates(meetId, progress);
    if (!n)
        return n;
    if (auto st = tx.commit(); !st)
        return st.error();
    return n;
}

// ---------------------------------------------------------------- members at meets

core::Result<int> Maintenance::completeMembersMeets(core::Progress &progress)
{
    TOxaADOConnection &c = m_module.connection();
    // The clubs are ordered by member count, highest first; the value read serves as the most
    // frequent club, given below to members whose CLUBSID1 is 0 or less.
    auto common = c.SelectValue(QStringLiteral("select CLUBSID1, count(*) as ANZ from MEMBERS where CLUBSID1 > 0 "
                                               "group by CLUBSID1 order by 2 desc"), QString(), 0);
    if (!common)
        return common.error();
    const int mostFrequent = common->toInt();
    int done = 0;
    // The row of the member at the meet is looked up by its key; a meet of null has none, as
    // "not (MEETSID in ...)" would have it.
    for (const char *sql : {"select distinct R.MEETSID as MEETSID, R.MEMBERSID as MEMBERSID, CLUBSID1 as CLUBSID "
                            "from RESULTS R, MEMBERS P where R.MEMBERSID = P.MEMBERSID and R.MEETSID is not null "
                            "and not exists (select 1 from MEMBERSMEETS MM where MM.MEMBERSID = R.MEMBERSID "
                            "and MM.MEETSID = R.MEETSID)",
                            "select distinct R.MEETSID as MEETSID, RP.MEMBERSID as MEMBERSID, CLUBSID1 as CLUBSID "
                            "from RELAYS as R, RELAYSPOS as RP, MEMBERS as P where RP.MEMBERSID = P.MEMBERSID "
                            "and R.RELAYSID = RP.RELAYSID and R.MEETSID is not null "
                            "and not exists (select 1 from MEMBERSMEETS MM where MM.MEMBERSID = RP.MEMBERSID "
                            "and MM.MEETSID = R.MEETSID)"}) {
        // Both queries use distinct, so several results or relay legs of one member at one meet
        // yield a single pair per query.
        auto q = c.NewQuery(QString::fromLatin1(sql));
        if (auto st = q->open(); !st)
            return st.error();
        struct Row
        {
            int meet, member, club;
        };
        // The pairs are read into a list and the query closed before SetMemberClubAtMeet is called
        // for each of them.
        QList<Row> rows;
        for (; !q->eof(); q->next())
            rows.append({q->asInteger(QStringLiteral("MEETSID")), q->asInteger(QStringLiteral("MEMBERSID")),
                         q->asInteger(QStringLiteral("CLUBSID"))});
        q->close();
        for (const Row &r : std::as_const(rows)) {
            if (progress.cancelled())
                return cancelled().error();
            // A club of 0 or below falls back to the most frequent club.
            if (auto st = m_module.SetMemberClubAtMeet(r.member, r.meet, r.club > 0 ? r.club : mostFrequent); !st)
                return st.error();
            if (++done % 10 == 0)
                progress.setText(formatCount('C', 164, done));
        }
    }
    progress.setText(QString());
    return done;
}

// Wraps completeMembersMeets in a transaction that is committed only on full success.
core::Result<int> Maintenance::CompleteMembersMeets(core::Progress &progress)
{
    Transaction tx(m_module.connection());
    if (!tx.started())
        return tx.started().error();
    auto n = completeMembersMeets(progress);
    if (!n)
        return n;
    if (auto st = tx.commit(); !st)
        return st.error();
    return n;
}

// ---------------------------------------------------------------- reorganisation

core::Status Maintenance::repairMembers(ReorgReport &report, core::Progress &progress)
{
    TOxaADOConnection &c = m_module.connection();
    // Every count is zeroed first and written again below from the members that remain;
    // groupCounts holds every existing code, each starting at 0.
    if (auto r = exec(c, QStringLiteral("update GROUPS set MEMBERCOUNT = 0")); !r)
        return r.error();
    QHash<QString, int> groupCounts;
    // The codes come back as one string joined by \x1f and are split again, empty pieces skipped.
    for (const QString &g : c.SelectList(QStringLiteral("select GROUPSID from GROUPS"), QString(), u'\x1f').valueOr(QString()).split(u'\x1f', Qt::SkipEmptyParts))
        groupCounts.insert(g, 0);
    QSet<int> clubs, roles;
    // Sets of the existing club and role keys; a member's reference to any other key is cleared
    // below.
    if (auto l = c.SelectIntegers(QStringLiteral("select CLUBSID from CLUBS")); l)
        clubs = QSet<int>(l->begin(), l->end());
    else
        return l.error();
    if (auto l = c.SelectIntegers(QStringLiteral("select ROLESID from ROLES")); l)
        roles = QSet<int>(l->begin(), l->end());
    else
        return l.error();

    // birthday is -1 for a null BIRTHDAYINYEAR, a value BirthdayInYear never returns, so such a
    // row always counts as changed.
    struct Member
    {
        int id;
        QString groups;
        int club, role[3], birthday;
        core::DateValue birth;
    };
    // All members are read and the query closed before any update, since an update may change the
    // very key the rows are read by.
    QList<Member> members;
    auto q = c.NewQuery(QStringLiteral("select MEMBERSID, GROUPS, CLUBSID1, ROLESID1, ROLESID2, ROLESID3, BIRTHDATE, BIRTHDAYINYEAR from MEMBERS"));
    if (auto st = q->open(); !st)
        return st;
    for (; !q->eof(); q->next())
        members.append({q->asInteger(QStringLiteral("MEMBERSID")), q->asString(QStringLiteral("GROUPS")),
                        q->asInteger(QStringLiteral("CLUBSID1")),
                        {q->asInteger(QStringLiteral("ROLESID1")), q->asInteger(QStringLiteral("ROLESID2")), q->asInteger(QStringLiteral("ROLESID3"))},
                        q->isNull(QStringLiteral("BIRTHDAYINYEAR")) ? -1 : q->asInteger(QStringLiteral("BIRTHDAYINYEAR")),
                        q->asDateTime(QStringLiteral("BIRTHDATE"))});
    q->close();
    // usedIds holds every key present, so a key handed out below never repeats one.
    QSet<int> usedIds;
    for (const Member &m : std::as_const(members))
        usedIds.insert(m.id);

    auto update = c.NewUpdate(QStringLiteral("MEMBERS"),
                              QStringLiteral("MEMBERSID,GROUPS,CLUBSID1,ROLESID1,ROLESID2,ROLESID3,BIRTHDAYINYEAR"),
                              QStringLiteral("MEMBERSID = :POLDID"));
    int done = 0;
    for (Member &m : members) {
        if (progress.cancelled())
            return cancelled();
        QStringList kept;
        // Tokens are numbered from 1. Codes that GROUPS does not know are dropped and the rest
        // counted: "A;X;B" with X unknown keeps A and B, written back comma-joined as "A,B".
        const int n = core::TokenCount(m.groups, core::commonSeparators);
        for (int i = 1; i <= n; ++i) {
            const QString code = core::GetToken(m.groups, core::commonSeparators, i);
            auto it = groupCounts.find(code);
            if (it == groupCounts.end())
                continue;
            ++it.value();
            kept << code;
        }
        const QString groups = kept.join(u',');
        int newId = m.id;
        // A member with key 0 gets a new one from the GEN_MEMBERSID counter, drawn again for as
        // long as it hits a key in use.
        if (m.id == 0) {
            // A counter behind the table (which this run mends later) must not hand out a key
            // that is taken.
            do {
                auto id = c.NextId(QStringLiteral("GEN_MEMBERSID"));
                if (!id)
                    return id.error();
                newId = *id;
            } while (usedIds.contains(newId));
            usedIds.insert(newId);
        }
        const int club = clubs.contains(m.club) ? m.club : 0;
        int role[3];
        for (int i = 0; i < 3; ++i)
            role[i] = roles.contains(m.role[i]) ? m.role[i] : 0;
        // Recomputed from BIRTHDATE each time, so a stored value that disagrees is overwritten.
        const int birthday = BirthdayInYear(m.birth);
        // Only rows that differ in some field are written; the row is found by its old key POLDID,
        // so MEMBERSID itself can be replaced.
        const bool changed = newId != m.id || groups != m.groups || club != m.club || role[0] != m.role[0]
            || role[1] != m.role[1] || role[2] != m.role[2] || birthday != m.birthday;
        if (changed) {
            update->setParams({{QStringLiteral("PMEMBERSID"), newId}, {QStringLiteral("PGROUPS"), groups},
                               {QStringLiteral("PCLUBSID1"), club}, {QStringLiteral("PROLESID1"), role[0]},
                               {QStringLiteral("PROLESID2"), role[1]}, {QStringLiteral("PROLESID3"), role[2]},
                               {QStringLiteral("PBIRTHDAYINYEAR"), birthday}, {QStringLiteral("POLDID"), m.id}});
            if (auto w = update->execSQL(); !w)
                return w.error();
            ++report.membersChanged;
        }
        // Progress every 50 members.
        if (++done % 50 == 0)
            progress.setText(formatCount('C', 162, done));
    }
    auto count = c.NewUpdate(QStringLiteral("GROUPS"), QStringLiteral("MEMBERCOUNT"), QStringLiteral("GROUPSID = :PID"));
    // Every group is written, so a group that no member names ends with a count of 0.
    for (auto it = groupCounts.cbegin(); it != groupCounts.cend(); ++it) {
        count->setParams({{QStringLiteral("PMEMBERCOUNT"), it.value()}, {QStringLiteral("PID"), it.key()}});
        if (auto w = count->execSQL(); !w)
            return w.error();
        ++report.groupsCounted;
    }
    progress.setText(QString());
    if (report.membersChanged > 0)
        report.details << QStringLiteral("MEMBERS: %1 rows mended").arg(report.membersChanged);
    return {};
}

core::Status Maintenance::repairMeets(ReorgReport &report, core::Progress &progress)
{
    TOxaADOTable &meets = m_module.TblMeets();
    const swim::TOxaPointTables &tables = swim::TOxaPointTables::instance();
    TOxaADOConnection &c = m_module.connection();
    // Per meet the query gives the number of results plus relays, the highest TOTALTIME among them
    // (0 when there is none) and the number of events.
    auto state = c.NewQuery(QStringLiteral(
        "select (select count(*) from RESULTS where MEETSID = :PID) + (select count(*) from RELAYS where MEETSID = :PID) as ROWSCOUNT, "
        "max(coalesce((select max(TOTALTIME) from RESULTS where MEETSID = :PID), 0), "
        "coalesce((select max(TOTALTIME) from RELAYS where MEETSID = :PID), 0)) as TOPTIME, "
        "(select count(*) from EVENTS where MEETSID = :PID) as EVENTCOUNT"));
    int done = 0;
    // The meets the meet panel shows: the table's own filter decides.
    return meets.ForEach([&](DataSet &m) -> core::Status {
        if (progress.cancelled())
            return cancelled();
        const int id = m.asInteger(QStringLiteral("MEETSID"));
        bool changed = false;
        // Writes only a null field or one whose value differs, so an unchanged row does not count
        // as changed.
        auto set = [&](const QString &field, int value) {
            if (m.isNull(field) || m.asInteger(field) != value) {
                m.setValue(field, value);
                changed = true;
            }
        };
        set(QStringLiteral("IPSYEAR"), tables.tableForMeet(m.asInteger(QStringLiteral("IPSYEAR")),
                                                           m.asDateTime(QStringLiteral("MAXDATE")).date()));
        state->setParam(QStringLiteral("PID"), id);
        if (auto st = state->open(); !st)
            return st;
        // MeetStateOf receives whether any result or relay exists, the top time and whether any
        // event exists.
        const int meetState = swim::MeetStateOf(state->asInteger(QStringLiteral("ROWSCOUNT")) > 0,
                                                state->asInteger(QStringLiteral("TOPTIME")),
                                                state->asInteger(QStringLiteral("EVENTCOUNT")) > 0);
        state->close();
        set(QStringLiteral("MEETSTATE"), meetState);
        // A correction of 0 is replaced by 100; any other value is kept.
        for (const char *f : {"ETIMECORRECTION", "LIMITCORRECTION"})
            if (m.asInteger(QString::fromLatin1(f)) == 0)
                set(QString::fromLatin1(f), 100);
        // Posted even when nothing changed.
        if (auto st = m.post(); !st)
            return st;
        if (changed)
            ++report.meetsChanged;
        if (++done % 10 == 0)
            progress.setText(formatCount('C', 212, done));
        return {};
    });
}

// Two passes: first rows lacking part of their key, then rows whose parent row is gone. Each table
// with deletions adds a detail line, and the totals go to the report.
core::Status Maintenance::deleteBrokenRows(ReorgReport &report)
{
    TOxaADOConnection &c = m_module.connection();
    // Rows with a missing key part.
    static const char *const keyParts[][4] = {
        {"EVENTS", "MEETSID", "STYLESID", nullptr}, {"JUDGES", "MEETSID", "MEMBERSID", nullptr},
        {"MEMBERSMEETS", "MEETSID", "MEMBERSID", "CLUBSID"}, {"RECORDS", "RESULTSID", "RECORDLISTSID", nullptr},
        {"RELAYS", "CLUBSID", "MEETSID", "STYLESID"}, {"RELAYSPOS", "RELAYSID", "NUMB", nullptr},
        {"RRECORDS", "RELAYSID", "RECORDLISTSID", nullptr}, {"RSPLITS", "RELAYSID", "DISTANCE", nullptr},
        {"RESULTS", "MEMBERSID", "MEETSID", "STYLESID"}, {"SESSIONS", "MEETSID", nullptr, nullptr},
        {"SPLITS", "RESULTSID", "DISTANCE", nullptr}, {"TEAMS", "MEETSID", "CLUBSID", nullptr},
        {"TEAMSPOS", "TEAMSID", "NUMB", nullptr},
    };
    // Each entry becomes one delete, e.g. "delete from RELAYS where (CLUBSID is null) or (MEETSID
    // is null) or (STYLESID is null)". Every entry names at least one column, so the condition is
    // never empty.
    for (const auto &k : keyParts) {
        QStringList conds;
        for (int i = 1; i < 4 && k[i]; ++i)
            conds << QStringLiteral("(%1 is null)").arg(QString::fromLatin1(k[i]));
        auto n = exec(c, QStringLiteral("delete from %1 where %2").arg(QString::fromLatin1(k[0]), conds.join(QStringLiteral(" or "))));
        if (!n)
            return n.error();
        if (*n > 0)
            report.details << QStringLiteral("%1: %2 rows without key deleted").arg(QString::fromLatin1(k[0])).arg(*n);
        report.rowsWithoutKeyDeleted += *n;
    }
    // Rows whose parent row is gone, parents first so that their children follow in one run:
    // the table and its references (column, parent table; the parent's key has the same name).
    // A parent is looked up by its key ("not exists"), which is what "not in" means here since
    // keys are never null, without building the list of every parent key for each table.
    static const char *const orphans[][5] = {
        {"RESULTS", "MEETSID", "MEETS", "MEMBERSID", "MEMBERS"},
        {"RELAYS", "MEETSID", "MEETS", nullptr, nullptr},
        {"SESSIONS", "MEETSID", "MEETS", nullptr, nullptr},
        {"EVENTS", "MEETSID", "MEETS", nullptr, nullptr},
        {"TEAMS", "MEETSID", "MEETS", nullptr, nullptr},
        {"JUDGES", "MEETSID", "MEETS", "MEMBERSID", "MEMBERS"},
        {"MEMBERSMEETS", "MEETSID", "MEETS", "MEMBERSID", "MEMBERS"},
        {"REGISTRATIONS", "MEMBERSID", "MEMBERS", nullptr, nullptr},
        {"SPLITS", "RESULTSID", "RESULTS", nullptr, nullptr},
        {"RSPLITS", "RELAYSID", "RELAYS", nullptr, nullptr},
        {"RELAYSPOS", "RELAYSID", "RELAYS", "MEMBERSID", "MEMBERS"},
        {"RECORDS", "RESULTSID", "RESULTS", "RECORDLISTSID", "RECORDLISTS"},
        {"RRECORDS", "RELAYSID", "RELAYS", "RECORDLISTSID", "RECORDLISTS"},
        {"TEAMSPOS", "TEAMSID", "TEAMS", "RESULTSID", "RESULTS"},
    };
    // Each column and parent pair adds one condition: a RESULTS row is deleted when its MEETSID
    // names no meet or its MEMBERSID names no member, while a null reference is kept. As RESULTS
    // precedes SPLITS, a result deleted here takes its splits with it in the same run.
    for (const auto &o : orphans) {
        const QString table = QString::fromLatin1(o[0]);
        QStringList conds;
        for (int i = 1; i < 5 && o[i]; i += 2)
            conds << QStringLiteral("(%2 is not null and not exists (select 1 from %3 P where P.%2 = %1.%2))")
                         .arg(table, QString::fromLatin1(o[i]), QString::fromLatin1(o[i + 1]));
        auto n = exec(c, QStringLiteral("delete from %1 where %2").arg(table, conds.join(QStringLiteral(" or "))));
        if (!n)
            return n.error();
        if (*n > 0)
            report.details << QStringLiteral("%1: %2 orphan rows deleted").arg(table).arg(*n);
        report.orphansDeleted += *n;
    }
    return {};
}

// Each counter is set to the largest key now in its table; an empty table gives a null maximum,
// which toInt reads as 0.
core::Status Maintenance::setCounters(ReorgReport &report)
{
    TOxaADOConnection &c = m_module.connection();
    for (const CounterDef &d : counterTables()) {
        auto max = c.SelectValue(QStringLiteral("select max(%1) from %2").arg(d.keyField, d.table), QString(), 0);
        if (!max)
            return max.error();
        if (auto st = c.SetCounter(d.counter, max->toInt()); !st)
            return st;
        // The outbox takes its keys from OXA_GLOBAL_UID; GEN_OUTBOXID is read by nothing.
        if (d.table == u"OUTBOX")
            if (auto st = c.RaiseCounter(QStringLiteral("OXA_GLOBAL_UID"), max->toInt()); !st)
                return st;
        // countersSet grows by one for each counterTables entry.
        ++report.countersSet;
    }
    return {};
}

// Checks that the file is open, remembers the current meet, disables table controls, runs every
// repair in one transaction, then closes, compacts and reopens the file. On failure nothing is
// committed and the file is neither closed nor compacted.
core::Result<ReorgReport> Maintenance::Reorganise(core::Progress &progress)
{
    ReorgReport report;
    TOxaADOConnection &c = m_module.connection();
    if (!m_module.isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    const int meet = m_module.currentMeetId();
    // Controls stay disabled for the whole run and are enabled again on both the failure and the
    // success path.
    m_module.DisableTableControls();
    auto run = [&]() -> core::Status {
        Transaction tx(c);
        if (!tx.started())
            return tx.started();
        // Null result times become 0 before the member pass; after it, both RESULTS and RELAYS get
        // the same update so the later steps that read TOTALTIME see numbers.
        for (const char *sql : {"update RESULTS set TOTALTIME = 0 where TOTALTIME is null"})
            if (auto r = exec(c, QString::fromLatin1(sql)); !r)
                return r.error();
        if (auto st = repairMembers(report, progress); !st)
            return st;
        for (const char *sql : {"update RESULTS set TOTALTIME = 0 where TOTALTIME is null",
                                "update RELAYS set TOTALTIME = 0 where TOTALTIME is null"})
            if (auto r = exec(c, QString::fromLatin1(sql)); !r)
                return r.error();
        if (auto st = repairMeets(report, progress); !st)
            return st;
        if (auto st = deleteBrokenRows(report); !st)
            return st;
        // Runs after broken and orphan rows are deleted, so no member-at-meet row is made from a
        // result whose meet or member was removed.
        auto added = completeMembersMeets(progress);
        if (!added)
            return added.error();
        report.membersAtMeetsAdded = *added;
        auto dates = eventDates(-1, progress);
        if (!dates)
            return dates.error();
        report.eventDatesMended = *dates;
        // Relays matching RealTimeCondition on TOTALTIME get AGETOTAL 0, so relayAges, which
        // selects AGETOTAL 0 or null, works out their ages afresh.
        if (auto r = exec(c, QStringLiteral("update RELAYS set AGETOTAL = 0 where ") + RealTimeCondition(QStringLiteral("TOTALTIME"))); !r)
            return r.error();
        auto ages = relayAges(QString(), {}, progress);
        if (!ages)
            return ages.error();
        report.relayAgesComputed = *ages;
        // Comes last, after new member keys were handed out and rows deleted, so each counter
        // matches the final largest key.
        if (auto st = setCounters(report); !st)
            return st;
        return tx.commit();
    };
    core::Status st = run();
    // The progress text is cleared on both the failure and the success path.
    progress.setText(QString());
    if (!st) {
        // The tables may hold rows of the rolled-back run.
        for (TOxaADOTable *t : {&m_module.TblMeets(), &m_module.TblMeetsShow(), &m_module.TblMembersShow(), &m_module.TblGroups()})
            t->RefreshKeep();
        // Caches are dropped only on failure here; the success path closes and reopens the module
        // instead.
        m_module.dropCaches();
        m_module.EnableTableControls();
        return st.error();
    }
    m_module.EnableTableControls();

    // The file name is read before Close, because the reopen needs it. A failed compaction does
    // not stop the reopen; its message goes into the report, while a failed close or reopen fails
    // the call.
    const QString path = m_module.fileName();
    if (auto closed = m_module.Close(); !closed)
        return closed.error();
    const core::Status compacted = TOxaADOConnection::CompactFile(path);
    if (auto opened = m_module.Open(path, TOxaADOConnection::OpenMode::ReadWrite, m_module.tableLoading()); !opened)
        return opened.error();
    if (!compacted)
        report.details << QStringLiteral("The file was not compacted: %1").arg(compacted.error().message);
    // The meet that was current before the run is selected again in the reopened table, if there
    // was one.
    if (meet > 0)
        m_module.TblMeets().locate(QStringLiteral("MEETSID"), meet);
    // The members callback is called only when one is set.
    if (m_module.onMembersChanged)
        m_module.onMembersChanged();
    report.message = core::GetText(core::text::ReorganisationComplete);
    return report;
}

// ---------------------------------------------------------------- delete all

core::Status Maintenance::DeleteAllData()
{
    TOxaADOConnection &c = m_module.connection();
    // All tables are emptied in one transaction; a failing delete returns before the commit.
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    // The tables of the classic list first, then every child table, so that no new row meets
    // leftovers of the old data.
    for (const char *t : {"FILTERS", "GROUPS", "RESULTS", "RELAYS", "MEETS", "MEMBERS", "ROLES", "RECORDLISTS", "CLUBS",
                          "UIDTABLE", "SPLITS", "RSPLITS", "RELAYSPOS", "RECORDS", "RRECORDS", "SESSIONS", "EVENTS",
                          "REGISTRATIONS", "MEMBERSMEETS", "TEAMS", "TEAMSPOS", "JUDGES", "OUTBOX"})
        if (auto r = exec(c, QStringLiteral("delete from %1").arg(QString::fromLatin1(t))); !r)
            return r.error();
    if (auto st = tx.commit(); !st)
        return st;
    // Caches and record marks are dropped only after a successful commit.
    m_module.dropCaches();
    m_module.recordMarks().drop();
    return {};
}

} // namespace zirmel::db
