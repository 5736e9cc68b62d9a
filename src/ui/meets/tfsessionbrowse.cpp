// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfsessionbrowse.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/sessionrules.h"
#include "ui/common/formfields.h"
#include "ui/meets/dateedit.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <optional>

namespace zirmel::ui {

using fields::label;

// The list browses the data module's cached sessions keyed by NUMB. The field panel below it edits
// the current row, reading it in loadFields() and writing it back in storeFields().
TFSessionBrowse::TFSessionBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FSessionBrowse"));
    setWindowTitle(QStringLiteral("Veranstaltung - Abschnitte bearbeiten"));
    setDataSet(&m_dm.CDSetSessions());
    setKeyField(QStringLiteral("NUMB"));
    setColumns({{QStringLiteral("NUMB"), QStringLiteral("Nr.")},
                {QStringLiteral("STARTDATE"), QStringLiteral("Datum")},
                {QStringLiteral("STARTTIME"), QStringLiteral("Zeit")},
                {QStringLiteral("NAME"), QStringLiteral("Name")}});
    // The current session's fields are stored first. If they are invalid (day outside the meet,
    // bad time, duplicate number), no new session is added and the focus stays on the faulty
    // field.
    onNew = [this] {
        if (!storeFields())
            return;
        if (core::Status st = addSession(); !st)
            core::ShowStatusError(core::GetText(core::text::NewRecordCannotBeCreated) + u' ' + st.error().message);
    };
    // A failed delete shows the generic message followed by the dataset's own error text.
    onDelete = [this] {
        if (core::Status st = deleteSession(); !st)
            core::ShowStatusError(core::GetText(core::text::RecordCannotBeDeleted) + u' ' + st.error().message);
    };

    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("PnlSession"));
    auto *form = new QFormLayout(fields);
    m_number = new QSpinBox;
    m_number->setObjectName(QStringLiteral("ENumb"));
    m_number->setRange(0, 999);
    m_date = new DateEdit;
    m_date->setObjectName(QStringLiteral("EStartDate"));
    m_time = new QLineEdit;
    m_time->setObjectName(QStringLiteral("EStartTime"));
    // Five characters fit a time of day such as "09:30".
    m_time->setMaxLength(5);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("EName"));
    m_name->setMaxLength(50);
    form->addRow(label(QStringLiteral("LblNumb"), QStringLiteral("&Nummer:"), m_number), m_number);
    form->addRow(label(QStringLiteral("LblStartDate"), QStringLiteral("&Datum:"), m_date), m_date);
    form->addRow(label(QStringLiteral("LblStartTime"), QStringLiteral("&Beginn:"), m_time), m_time);
    form->addRow(label(QStringLiteral("LblName"), QStringLiteral("N&ame:"), m_name), m_name);
    // The panel is appended only when the base window's layout is a box layout; otherwise it stays
    // unplaced.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(fields);
    // Each field writes the session as soon as its edit is finished, not only when the row changes
    // or the window closes.
    connect(m_date, &DateEdit::valueEdited, this, [this] { storeFields(); });
    connect(m_time, &QLineEdit::editingFinished, this, [this] { storeFields(); });
    connect(m_name, &QLineEdit::editingFinished, this, [this] { storeFields(); });
    connect(m_number, &QSpinBox::editingFinished, this, [this] { storeFields(); });
    // The fields are reloaded both on a row change and after a dataset reset, so they always show
    // the current session.
    connect(&m_dm.CDSetSessions(), &db::DataSet::currentChanged, this, &TFSessionBrowse::loadFields);
    connect(&m_dm.CDSetSessions(), &db::DataSet::resetDone, this, &TFSessionBrowse::loadFields);
    updateButtons();
    loadFields();
    resize(520, 420);
}

core::DateValue TFSessionBrowse::firstDay() const
{
    return m_dm.TblMeets().asDateTime(QStringLiteral("MINDATE"));
}

core::DateValue TFSessionBrowse::lastDay() const
{
    return m_dm.TblMeets().asDateTime(QStringLiteral("MAXDATE"));
}

void TFSessionBrowse::loadFields()
{
    const db::DataSet &s = m_dm.CDSetSessions();
    const bool has = s.isOpen() && !s.isEmpty();
    // While m_loading is set, storeFields() returns at once, so values being loaded are never
    // written back as edits.
    m_loading = true;
    m_number->setValue(has ? s.asInteger(QStringLiteral("NUMB")) : 0);
    m_date->setValue(has ? s.asDateTime(QStringLiteral("STARTDATE")) : core::DateValue());
    m_time->setText(has ? s.asDateTime(QStringLiteral("STARTTIME")).timeOfDayText() : QString());
    m_name->setText(has ? s.asString(QStringLiteral("NAME")) : QString());
    // With no open or non-empty dataset, the fields are cleared and disabled, so nothing can be
    // typed for a session that does not exist.
    for (QWidget *w : std::initializer_list<QWidget *>{m_number, m_date, m_time, m_name})
        w->setEnabled(has);
    m_loading = false;
}

bool TFSessionBrowse::storeFields()
{
    db::DataSet &s = m_dm.CDSetSessions();
    // With nothing to write to, storing counts as success, so onNew and done() are not blocked.
    if (m_loading || !s.isOpen() || s.isEmpty())
        return true;
    // Commits the typed date text first, so value() reflects what the user typed rather than the
    // last committed date.
    m_date->commitText();
    const core::DateValue day = m_date->value();
    // The day must lie within the meet's MINDATE..MAXDATE, which are read from the meet table.
    if (!meets::WithinMeetDays(day, firstDay(), lastDay())) {
        core::ShowStatusError(core::GetText(core::text::DateNotWithinMeetDays));
        m_date->setFocus();
        return false;
    }
    const std::optional<core::DateValue> typed = core::DateValue::fromTimeOfDayText(m_time->text());
    if (!typed) {
        core::ShowStatusError(core::GetText(core::text::InvalidInput));
        m_time->setFocus();
        return false;
    }
    // An empty field stores no time; midnight typed stores 0.
    const QVariant time = m_time->text().trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(typed->days());
    // Session numbers are unique within the meet.
    const int numb = s.fieldIndex(QStringLiteral("NUMB"));
    // recNo() is 1-based and row is 0-based, so the current session is skipped. Example: with
    // recNo 2, row 1 is skipped, and if row 0 holds NUMB 3 while the field shows 3, the store is
    // refused.
    for (int row = 0; row < s.recordCount(); ++row)
        if (row != s.recNo() - 1 && s.valueAt(row, numb).toInt() == m_number->value()) {
            core::ShowStatusError(core::GetText(core::text::InvalidInput));
            m_number->setFocus();
            return false;
        }
    // STARTTIME is compared by both value and null-ness. An empty field stores a null double and
    // midnight stores 0, and these two may compare equal as values.
    const bool changed = s.asInteger(QStringLiteral("NUMB")) != m_number->value()
        || !(s.asDateTime(QStringLiteral("STARTDATE")) == day) || s.value(QStringLiteral("STARTTIME")) != time
        || s.isNull(QStringLiteral("STARTTIME")) != time.isNull() || s.asString(QStringLiteral("NAME")) != m_name->text();
    // When nothing differs, the dataset is not put into edit mode, so it stays unmodified.
    if (!changed)
        return true;
    s.edit();
    s.setValue(QStringLiteral("NUMB"), m_number->value());
    s.setValue(QStringLiteral("STARTDATE"), day.days());
    s.setValue(QStringLiteral("STARTTIME"), time);
    s.setValue(QStringLiteral("NAME"), m_name->text());
    // On a failed post, the edit is cancelled and the fields are reloaded from the stored values,
    // so the panel matches the dataset again.
    if (core::Status st = s.post(); !st) {
        s.cancel();
        core::ShowStatusError(st.error().message);
        loadFields();
        return false;
    }
    return true;
}

core::Status TFSessionBrowse::addSession()
{
    db::DataSet &s = m_dm.CDSetSessions();
    // A closed dataset fails with an empty message.
    if (!s.isOpen())
        return core::Error(core::Error::Failed, QString());
    const int number = meets::NextSessionNumber(s);
    // With no sessions yet there is no shown day to copy, so an unset day is passed to
    // ClampToMeetDays.
    const core::DateValue shown = s.isEmpty() ? core::DateValue() : m_date->value();
    const core::DateValue day = meets::ClampToMeetDays(shown, firstDay(), lastDay());
    if (core::Status st = s.append(); !st)
        return st;
    s.setValue(QStringLiteral("NUMB"), number);
    // An unset day is stored as a null STARTDATE.
    s.setValue(QStringLiteral("STARTDATE"), day.isSet() ? QVariant(day.days()) : QVariant());
    if (core::Status st = s.post(); !st) {
        s.cancel();
        return st;
    }
    // Reloads the panel so it shows the appended session.
    loadFields();
    return {};
}

core::Status TFSessionBrowse::deleteSession()
{
    db::DataSet &s = m_dm.CDSetSessions();
    // With no session to delete, the call succeeds without doing anything.
    if (!s.isOpen() || s.isEmpty())
        return {};
    return s.deleteRecord();
}

void TFSessionBrowse::showEvent(QShowEvent *event)
{
    TOxaFBrowseDataSet::showEvent(event);
    // Runs on every show: an open but empty session set gets its first session here.
    if (m_dm.CDSetSessions().isOpen() && m_dm.CDSetSessions().isEmpty())
        if (core::Status st = addSession(); !st)
            core::ShowStatusError(st.error().message);
}

void TFSessionBrowse::done(int result)
{
    // An invalid field keeps the window open, with the message already shown.
    if (!storeFields())
        return;
    db::TOxaADOClientDataSet &sessions = m_dm.CDSetSessions();
    if (sessions.isOpen()) {
        // Writes the cached session changes. If that fails, the window stays open and the cache is
        // kept.
        if (core::Status st = sessions.ApplyUpdates(0); !st) {
            core::ShowStatusError(st.error().message);
            return;
        }
        // The events are written with the events window.
        if (auto n = meets::ClearMissingSessions(m_dm.CDSetEvents(), sessions); !n)
            core::ShowStatusError(n.error().message);
    }
    // The window closes even when clearing the missing sessions failed; only its message is shown.
    TOxaFBrowseDataSet::done(result);
}

} // namespace zirmel::ui
