// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "meets/meetcascade.h"
#include "meets/meetfees.h"

namespace zirmel::db {
class TDmoClub;
class TOxaADOTable;
} // namespace zirmel::db

namespace zirmel::meets {

// What saving a meet in the meet dialog changes, without the dialog: the meet row (in edit or
// insert mode in one of the data module's meet tables) is posted together with what follows
// from it (a new number in every table and filter that refers to the meet, the fees of its
// events, the fixed programme of a team meet type, relay ages after a new first day), in one
// transaction.
class MeetEditor
{
public:
    MeetEditor(db::TDmoClub &dm, db::TOxaADOTable &meets);

    // Opening: remembers the number, type and first day, writes and closes the cached datasets
    // of the meet (remembering whether sessions and events were loaded) and, with full, reads
    // the fee texts of the events.
    core::Status begin(bool full);
    // Reads the fee texts again (after the events window).
    core::Status refillFees();

    bool isFull() const { return m_full; }
    bool isNewMeet() const;
    int numberAtOpening() const { return m_number; }
    int typeAtOpening() const { return m_type; }
    core::DateValue firstDayAtOpening() const { return m_firstDay; }
    const FeeTexts &feeTexts() const { return m_fees; }

    // True when the new type is a team meet type other than the one at opening and the meet
    // has events, relays or teams that the change would replace (the user is asked, C/55).
    core::Result<bool> needsTypeQuestion() const;
    core::Result<TypeChangeImpact> typeChangeImpact() const;

    // Saves. The fee texts are those typed (ignored unless full; a text equal to the one shown
    // changes nothing). Errors name the field: "MEETSID" (C/54: not saved, number in use),
    // "FEE" or "RELAYFEE" (G/45: not an amount); any other error leaves the database as it was.
    // The row stays in edit mode after a failure. Once the row is saved the result is success;
    // a later step that fails (event dates, meet state, fee texts) is shown on the status line.
    core::Status commit(const QString &individualFee = QString(), const QString &relayFee = QString());
    // Discards the changes of the row.
    void cancel();
    // After the dialog: sessions and events are loaded again when they were loaded at opening.
    core::Status finish();

    static inline const QString numberField = QStringLiteral("MEETSID");
    static inline const QString feeField = QStringLiteral("FEE");
    static inline const QString relayFeeField = QStringLiteral("RELAYFEE");

private:
    void remember();

    db::TDmoClub &m_dm;
    db::TOxaADOTable &m_meets;
    bool m_full = false;
    bool m_sessionsLoaded = false;
    int m_number = 0;
    int m_type = 0;
    core::DateValue m_firstDay;
    FeeTexts m_fees;
};

} // namespace zirmel::meets
