// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/entrycheck.h"

#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrytexts.h"
#include "meets/meetentries.h"
#include "swim/swimcodes.h"

namespace zirmel::meets {

// The list texts of the invalid entries in the order found: individual entries first, then relays,
// each sorted by event number and style.
QStringList EntryCheckResult::lines() const
{
    QStringList l;
    for (const InvalidEntry &e : invalid)
        l << e.text;
    return l;
}

namespace {

// A pending change of event number, gathered during both reads and written only afterwards; relay
// chooses between the RELAYS and RESULTS tables, and id is the row's key there.
struct Renumber
{
    bool relay;
    int id;
    int number;
};

} // namespace

core::Result<EntryCheckResult> CheckEntries(db::TDmoClub &dm, const MeetEvents &meet, core::Progress &progress)
{
    auto &c = dm.connection();
    EntryCheckResult result;
    QList<Renumber> changes;
    int count = 0;
    // One counter runs across both queries: every tenth row, with individual and relay rows
    // counted together, updates the progress text, and every row checks for a cancel. Example: 25
    // individual rows and 5 relays show 10, 20 and 30.
    const auto tick = [&]() -> bool {
        if (++count % 10 == 0)
            progress.setText(core::Format(entrytexts::rowsChecked(), count));
        return !progress.cancelled();
    };
    const db::TOxaParams meetParam{{QStringLiteral("PMEET"), meet.meet().id}};

    // Only EVENTTYP 0 rows are checked; the order by event, style and id gives the invalid list
    // its order.
    auto q = c.NewQuery(QStringLiteral(
        "select RESULTSID,EVENTNUMB,STYLESID,ENTRYTIME,FIRSTNAME,LASTNAME,M.SEX as SEX,BIRTHDATE from RESULTS R, MEMBERS M "
        "where R.MEMBERSID = M.MEMBERSID and R.EVENTTYP = 0 and MEETSID = :PMEET order by EVENTNUMB,STYLESID,RESULTSID"));
    q->setParams(meetParam);
    if (auto st = q->open(); !st)
        return st.error();
    for (; !q->eof(); q->next()) {
        if (!tick())
            return core::Error(core::Error::Cancelled, QStringLiteral("cancelled"));
        const int stored = q->asInteger(QStringLiteral("EVENTNUMB"));
        const int style = q->asInteger(QStringLiteral("STYLESID"));
        const int age = meet.meet().ageOf(q->asDateTime(QStringLiteral("BIRTHDATE")));
        // A swimmer passes the same age in both age arguments, where a relay passes its
        // ENTRYMAXAGE and ENTRYMINAGE; a result of 0 marks an entry that fits no event.
        const int n = meet.AssignEventNumber(stored, style, age, age, q->asInteger(QStringLiteral("SEX")));
        const int id = q->asInteger(QStringLiteral("RESULTSID"));
        // A 0 is written back too when it differs from the stored number, so renumbered also
        // counts entries that lost their event.
        if (n != stored)
            changes.append({false, id, n});
        if (n == 0) {
            const QString name = db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                                              dm.upperCaseNames);
            result.invalid.append({InvalidEntry::Individual, id,
                                   name + QStringLiteral(",   ") + dm.StyleName(style, false) + QStringLiteral("  ")
                                       + swim::FormatEntryTime(q->asInteger(QStringLiteral("ENTRYTIME")))});
        } else {
            ++result.individual;
        }
    }
    q->close();

    auto r = c.NewQuery(QStringLiteral(
        "select SHORTNAME,RELAYSID,TEAMNUMB,EVENTNUMB,STYLESID,ENTRYTIME,ENTRYSEX,ENTRYMINAGE,ENTRYMAXAGE from RELAYS R, CLUBS C "
        "where R.CLUBSID = C.CLUBSID and R.EVENTTYP = 0 and MEETSID = :PMEET order by EVENTNUMB,STYLESID,RELAYSID"));
    r->setParams(meetParam);
    if (auto st = r->open(); !st)
        return st.error();
    for (; !r->eof(); r->next()) {
        if (!tick())
            return core::Error(core::Error::Cancelled, QStringLiteral("cancelled"));
        const int stored = r->asInteger(QStringLiteral("EVENTNUMB"));
        const int style = r->asInteger(QStringLiteral("STYLESID"));
        const int sex = r->asInteger(QStringLiteral("ENTRYSEX"));
        const int n = meet.AssignEventNumber(stored, style, r->asInteger(QStringLiteral("ENTRYMAXAGE")),
                                             r->asInteger(QStringLiteral("ENTRYMINAGE")), sex);
        const int id = r->asInteger(QStringLiteral("RELAYSID"));
        if (n != stored)
            changes.append({true, id, n});
        // Relay lines show the club's short name, the sex and the team number, then the style and
        // the entry time.
        if (n == 0) {
            result.invalid.append(
                {InvalidEntry::Relay, id,
                 QStringLiteral("%1 %2 %3,   ")
                         .arg(r->asString(QStringLiteral("SHORTNAME")), swim::SexName(sex))
                         .arg(r->asInteger(QStringLiteral("TEAMNUMB")))
                     + dm.StyleName(style, false) + QStringLiteral("  ")
                     + swim::FormatEntryTime(r->asInteger(QStringLiteral("ENTRYTIME")))});
        } else {
            ++result.relays;
        }
    }
    r->close();

    // Writes happen only after both reads, in one transaction; returning before the commit, on a
    // cancel or a failed update, leaves the stored numbers as they were.
    if (!changes.isEmpty()) {
        db::Transaction t(c);
        if (!t.started())
            return t.started().error();
        for (const Renumber &ch : changes) {
            if (progress.cancelled())
                return core::Error(core::Error::Cancelled, QStringLiteral("cancelled"));
            const QString sql = ch.relay ? QStringLiteral("update RELAYS set EVENTNUMB = :PN where RELAYSID = :PID")
                                         : QStringLiteral("update RESULTS set EVENTNUMB = :PN where RESULTSID = :PID");
            if (auto x = c.ExecSQL(sql, {{QStringLiteral("PN"), ch.number}, {QStringLiteral("PID"), ch.id}}); !x)
                return x.error();
        }
        if (auto st = t.commit(); !st)
            return st.error();
    }
    // Counts every changed row, whether the entry is valid or not.
    result.renumbered = int(changes.size());

    // Each part appears only when its count is above 0, with a comma only when both do; with no
    // valid entries the summary ends after the colon.
    result.summary = entrytexts::entries() + QStringLiteral(": ");
    if (result.individual > 0)
        result.summary += QString::number(result.individual) + entrytexts::individualStarts();
    if (result.individual > 0 && result.relays > 0)
        result.summary += QStringLiteral(", ");
    if (result.relays > 0)
        result.summary += QString::number(result.relays) + entrytexts::relayStarts();
    // Shows the number of invalid entries, or "-" when there are none.
    result.listLabel = entrytexts::invalidEntries()
                       + (result.invalid.isEmpty() ? QStringLiteral("-") : QString::number(result.invalid.size()));
    return result;
}

} // namespace zirmel::meets
