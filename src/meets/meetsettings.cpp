// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetsettings.h"

#include "db/oxaadoconnection.h"
#include "db/oxaadotable.h"

namespace zirmel::meets {

using core::Error;

void MeetSettings::load(const db::TOxaADOTable &meets)
{
    // An unopened or empty table gives meet 0 and an empty text, so a later save returns NotFound.
    const bool has = meets.isOpen() && !meets.isEmpty();
    m_meetId = has ? meets.asInteger(QStringLiteral("MEETSID")) : 0;
    m_ini.setText(has ? meets.asString(QStringLiteral("DATA")) : QString());
}

core::Status MeetSettings::load(db::TOxaADOConnection &c, int meetId)
{
    // If the query fails, the error is returned before any assignment, so the object keeps its
    // previous meet and text.
    auto text = c.SelectValue(QStringLiteral("select DATA from MEETS where MEETSID = :PMEET"), QString(), QString(),
                              {{QStringLiteral("PMEET"), meetId}});
    if (!text)
        return text.error();
    m_meetId = meetId;
    m_ini.setText(text->toString());
    return {};
}

core::Status MeetSettings::save(db::TOxaADOTable &meets)
{
    if (m_meetId <= 0)
        return Error(Error::NotFound, QString());
    // current means the table's row is this meet. A row in insert state is not edited here; the
    // text goes by key instead.
    const bool current = meets.isOpen() && !meets.isEmpty() && meets.asInteger(QStringLiteral("MEETSID")) == m_meetId;
    if (!current || meets.state() == db::DataSet::Insert) {
        if (!meets.connection())
            return Error(Error::Failed, QStringLiteral("The database is not open."));
        if (auto st = save(*meets.connection()); !st)
            return st;
        // The table is re-read only in browse state, so that it shows the text just written by
        // key.
        if (meets.state() == db::DataSet::Browse)
            meets.RefreshKeep();
        return {};
    }
    const QString text = m_ini.text();
    // An unchanged text posts nothing, so the row is never put into edit state.
    if (meets.asString(QStringLiteral("DATA")) == text)
        return {};
    meets.edit();
    meets.setValue(QStringLiteral("DATA"), text);
    if (auto st = meets.post(); !st) {
        // A failed post is cancelled, so the table leaves edit state and keeps its old value.
        meets.cancel();
        return st;
    }
    return {};
}

core::Status MeetSettings::save(db::TOxaADOConnection &c)
{
    if (m_meetId <= 0)
        return Error(Error::NotFound, QString());
    auto r = c.ExecSQL(QStringLiteral("update MEETS set DATA = :PDATA where MEETSID = :PMEET"),
                       {{QStringLiteral("PDATA"), m_ini.text()}, {QStringLiteral("PMEET"), m_meetId}});
    if (!r)
        return r.error();
    // Zero affected rows means no MEETS row has this id.
    if (*r == 0)
        return Error(Error::NotFound, QStringLiteral("The meet %1 does not exist.").arg(m_meetId));
    return {};
}

} // namespace zirmel::meets
