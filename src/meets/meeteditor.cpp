// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meeteditor.h"

#include "core/language.h"
#include "core/statusline.h"
#include "db/dmoclub.h"
#include "db/maintenance.h"
#include "meets/fixedprogramme.h"
#include "meets/meetstate.h"

#include <optional>

namespace zirmel::meets {

using core::Error;

namespace {

Error fieldError(int textNumber, QChar section, const QString &field)
{
    Error e(Error::BadInput, core::GetText(section, textNumber));
    e.field = field;
    return e;
}

// The amount of a fee field when its text was changed; nothing when it was left as shown.
core::Result<std::optional<double>> changedFee(const QString &typed, const QString &shown, const QString &field)
{
    if (typed.trimmed() == shown.trimmed())
        return std::optional<double>();
    const std::optional<double> amount = ParseFeeText(typed);
    if (!amount)
        return fieldError(45, u'G', field);
    return amount;
}

} // namespace

MeetEditor::MeetEditor(db::TDmoClub &dm, db::TOxaADOTable &meets) : m_dm(dm), m_meets(meets) {}

bool MeetEditor::isNewMeet() const
{
    return m_meets.state() == db::DataSet::Insert;
}

void MeetEditor::remember()
{
    m_number = m_meets.asInteger(QStringLiteral("MEETSID"));
    // A new meet counts as an ordinary one: choosing a team type builds its programme.
    m_type = isNewMeet() ? 0 : m_meets.asInteger(QStringLiteral("MEETTYPE"));
    m_firstDay = m_meets.asDateTime(QStringLiteral("MINDATE"));
}

core::Status MeetEditor::begin(bool full)
{
    m_full = full;
    m_sessionsLoaded = m_dm.loadedMeetId() >= 0;
    remember();
    if (auto st = CloseMeetDatasets(m_dm); !st)
        return st;
    m_fees = FeeTexts();
    return full ? refillFees() : core::Status();
}

core::Status MeetEditor::refillFees()
{
    auto fees = ReadFeeTexts(m_dm.connection(), m_number);
    if (!fees)
        return fees.error();
    m_fees = *fees;
    return {};
}

core::Result<TypeChangeImpact> MeetEditor::typeChangeImpact() const
{
    return TypeChangeImpactOf(m_dm.connection(), m_number);
}

core::Result<bool> MeetEditor::needsTypeQuestion() const
{
    const int type = m_meets.asInteger(QStringLiteral("MEETTYPE"));
    if (type < 1 || type == m_type || isNewMeet())
        return false;
    auto impact = typeChangeImpact();
    if (!impact)
        return impact.error();
    return impact->needsQuestion();
}

core::Status MeetEditor::commit(const QString &individualFee, const QString &relayFee)
{
    if (m_meets.state() != db::DataSet::Edit && m_meets.state() != db::DataSet::Insert)
        return Error(Error::Assertion, QStringLiteral("Die Veranstaltung ist nicht in Bearbeitung."));
    const bool inserting = isNewMeet();
    const int number = m_meets.asInteger(QStringLiteral("MEETSID"));
    const int type = m_meets.asInteger(QStringLiteral("MEETTYPE"));
    const core::DateValue firstDay = m_meets.asDateTime(QStringLiteral("MINDATE"));
    if (number < 1)
        return fieldError(54, u'C', numberField);

    std::optional<double> fee, relayAmount;
    if (m_full) {
        auto a = changedFee(individualFee, m_fees.individual, feeField);
        if (!a)
            return a.error();
        auto b = changedFee(relayFee, m_fees.relay, relayFeeField);
        if (!b)
            return b.error();
        fee = *a;
        relayAmount = *b;
    }
    const bool typeChange = type >= 1 && type != m_type;
    const bool renumbered = number != m_number;

    db::TOxaADOConnection &c = m_dm.connection();
    {
        db::Transaction tx(c);
        if (!tx.started())
            return tx.started();
        if (renumbered) {
            if (auto st = RenumberMeetReferences(c, m_number, number); !st) {
                Error e = st.error();
                e.field = numberField;
                return e;
            }
        }
        if (fee)
            if (auto r = SetEventFees(c, number, false, *fee); !r)
                return r.error();
        if (relayAmount)
            if (auto r = SetEventFees(c, number, true, *relayAmount); !r)
                return r.error();
        if (typeChange) {
            if (auto r = DeleteRelaysAndTeams(c, number); !r)
                return r.error();
            if (auto st = BuildFixedProgramme(c, number, type, firstDay); !st)
                return st;
        }
        if (!inserting && !(firstDay == m_firstDay))
            // Relay ages follow the first day; they are computed again when needed.
            if (auto r = c.ExecSQL(QStringLiteral("update RELAYS set AGETOTAL = 0 where MEETSID = :PMEET"),
                                   {{QStringLiteral("PMEET"), number}});
                !r)
                return r.error();
        // The row goes last: when it cannot be stored (a number in use), nothing else was.
        if (auto st = m_meets.post(); !st) {
            Error e = fieldError(54, u'C', numberField);
            if (!st.error().message.isEmpty())
                e.record = st.error().message;
            return e;
        }
        if (auto st = tx.commit(); !st) {
            m_meets.RefreshKeep();
            return st;
        }
    }

    // The meet is saved; what follows only brings derived values and caches up to date, so a
    // failure there is shown but does not make the save a failure (the row is no longer in
    // edit mode, and a second OK could not save it again).
    QString followUpError;
    auto note = [&followUpError](const core::Status &st) {
        if (!st && followUpError.isEmpty())
            followUpError = st.error().message;
    };
    if (auto dates = db::Maintenance(m_dm).EventDatesCheck(number); !dates)
        note(dates.error());
    if (renumbered)
        m_dm.TblFilters().RefreshKeep();
    db::TOxaADOTable &other = &m_meets == &m_dm.TblMeets() ? m_dm.TblMeetsShow() : m_dm.TblMeets();
    if (other.state() == db::DataSet::Browse)
        other.RefreshKeep();
    m_dm.dropCaches();
    if (typeChange || renumbered)
        if (auto state = RefreshMeetState(m_dm, number); !state)
            note(state.error());
    // From what was saved, not from the table's row: a filtered table may have moved on to
    // another meet when the saved one no longer passes the filter.
    m_number = number;
    m_type = type;
    m_firstDay = firstDay;
    if (m_full)
        note(refillFees());
    if (followUpError.isEmpty())
        core::ShowStatusText(QString());
    else
        core::ShowStatusError(followUpError);
    return {};
}

void MeetEditor::cancel()
{
    m_meets.cancel();
}

core::Status MeetEditor::finish()
{
    if (m_sessionsLoaded && m_dm.currentMeetId() > 0)
        return m_dm.LoadSessionsEvents();
    return {};
}

} // namespace zirmel::meets
