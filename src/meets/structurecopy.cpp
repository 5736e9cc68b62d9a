// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/structurecopy.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"

namespace zirmel::meets {

namespace {

// The session columns copied besides the new key and the target's MEETSID.
const QStringList sessionFields{QStringLiteral("NUMB"), QStringLiteral("STARTDATE"), QStringLiteral("STARTTIME"),
                                QStringLiteral("NAME")};

QStringList eventFields()
{
    // AGECALCTYPE is copied too: a relay event summed over its swimmers stays one.
    QStringList f{QStringLiteral("SESSIONNUMB"), QStringLiteral("NUMB"), QStringLiteral("EVENTTYP"),
                  QStringLiteral("STYLESID"), QStringLiteral("SEX"), QStringLiteral("MINAGE"), QStringLiteral("MAXAGE"),
                  QStringLiteral("AGECALCTYPE"), QStringLiteral("FEE")};
    // Pools 0 to 4 add ten limit columns after the nine fixed ones, LIMITMAX0, LIMITMIN0 up to
    // LIMITMAX4, LIMITMIN4.
    for (int pool = 0; pool <= 4; ++pool)
        f << QStringLiteral("LIMITMAX%1").arg(pool) << QStringLiteral("LIMITMIN%1").arg(pool);
    return f;
}

// Copies the rows of one table; rows counts sessions and events together for the status line.
core::Status copyRows(db::TOxaADOConnection &c, const QString &table, const QString &keyField, const QStringList &fields,
                      int source, int target, int &rows)
{
    // Reading in key order makes the copies get their new keys in the source's order.
    auto q = c.NewQuery(QStringLiteral("select * from %1 where MEETSID = :PMEET order by %2").arg(table, keyField));
    q->setParam(QStringLiteral("PMEET"), source);
    if (auto st = q->open(); !st)
        return st;
    // Every column is bound to a parameter named P plus the column: for SESSIONS the key is
    // PSESSIONSID, its counter GEN_SESSIONSID, the meet PMEETSID.
    QStringList columns{keyField, QStringLiteral("MEETSID")};
    columns << fields;
    auto insert = c.NewInsert(table, columns.join(u','));
    const QString counter = QStringLiteral("GEN_") + keyField;
    for (; !q->eof(); q->next()) {
        // A failed key or insert returns at once, so CopyMeetStructure never reaches its commit.
        auto key = c.NextId(counter);
        if (!key)
            return key.error();
        db::TOxaParams p{{u'P' + keyField, *key}, {QStringLiteral("PMEETSID"), target}};
        for (const QString &f : fields)
            p.append({u'P' + f, q->value(f)});
        insert->setParams(p);
        if (auto r = insert->execSQL(); !r)
            return r.error();
        // rows runs on across both tables: with 3 sessions and 4 events the status shows at row 5
        // (the second event), not again at 7.
        if (++rows % 5 == 0)
            core::ShowStatusText(core::Format(core::GetText(core::text::RecordsProcessed), rows));
    }
    return {};
}

} // namespace

core::Result<bool> MeetHasStructure(db::TOxaADOConnection &c, int meetId)
{
    // One query adds both counts, so either a session or an event is enough for true.
    auto n = c.SelectValue(QStringLiteral("select (select count(*) from EVENTS where MEETSID = :PMEET) + "
                                          "(select count(*) from SESSIONS where MEETSID = :PMEET)"),
                           QString(), 0, {{QStringLiteral("PMEET"), meetId}});
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

core::Result<int> CopyMeetStructure(db::TOxaADOConnection &c, int sourceMeetId, int targetMeetId)
{
    // Copying a meet onto itself would delete the very rows it reads, so it is refused with 0
    // rows.
    if (sourceMeetId == targetMeetId)
        return 0;
    int rows = 0;
    // The lambda lets every failure return before tx.commit(); the status line is cleared after it
    // on either outcome.
    core::Status st = [&]() -> core::Status {
        db::Transaction tx(c);
        if (!tx.started())
            return tx.started();
        // The target's old events and sessions go first, so afterwards it holds only the copies.
        for (const char *sql : {"delete from EVENTS where MEETSID = :PMEET", "delete from SESSIONS where MEETSID = :PMEET"})
            if (auto r = c.ExecSQL(QString::fromLatin1(sql), {{QStringLiteral("PMEET"), targetMeetId}}); !r)
                return r.error();
        // Sessions are copied before events; both add to the same row count.
        if (auto s = copyRows(c, QStringLiteral("SESSIONS"), QStringLiteral("SESSIONSID"), sessionFields, sourceMeetId,
                              targetMeetId, rows);
            !s)
            return s;
        if (auto s = copyRows(c, QStringLiteral("EVENTS"), QStringLiteral("EVENTSID"), eventFields(), sourceMeetId,
                              targetMeetId, rows);
            !s)
            return s;
        return tx.commit();
    }();
    core::ShowStatusText(QString());
    if (!st)
        return st.error();
    return rows;
}

core::Result<int> CopyStructureIntoCurrentMeet(db::TDmoClub &dm, int sourceMeetId)
{
    // A target of 0 or less means no current meet, and nothing is copied.
    const int target = dm.currentMeetId();
    if (target <= 0 || sourceMeetId == target)
        return 0;
    // The cache is written and closed before the database rows change under it.
    if (auto st = dm.ApplyAndCloseSessionsEvents(); !st)
        return st.error();
    auto copied = CopyMeetStructure(dm.connection(), sourceMeetId, target);
    // The cache is reloaded even after a failed copy; a reload error is returned only when the
    // copy succeeded, otherwise the copy's error stands.
    if (auto st = dm.LoadSessionsEvents(); !st && copied)
        return st.error();
    return copied;
}

} // namespace zirmel::meets
