// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfeventbrowse.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/meetstate.h"
#include "meets/structurecopy.h"
#include "ui/core/uiservices.h"
#include "ui/meets/tfeventedit.h"
#include "ui/meets/tfmeetselect.h"
#include "ui/meets/tfsessionbrowse.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace zirmel::ui {

// Reads the meet's display text only when the meets table is open and has a current row; otherwise
// m_meetText stays empty and showEvent leaves the caption alone.
TFEventBrowse::TFEventBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FEventBrowse"));
    setWindowTitle(QStringLiteral("Veranstaltung - Wettkampfstruktur"));
    if (m_dm.TblMeets().isOpen() && !m_dm.TblMeets().isEmpty())
        m_meetText = m_dm.TblMeets().asString(QStringLiteral("PlaceDatePoolDisplay"));
    // The grid works on the data module's shared events dataset, so the editor and the delete
    // handler below act on whatever row is current here.
    setDataSet(&m_dm.CDSetEvents());
    // The event number is both the key and the search field, so typing in the browse looks for an
    // event by its number.
    setKeyField(QStringLiteral("NUMB"));
    setSearchField(QStringLiteral("NUMB"));
    setSearchAllowed(true);
    setColumns({{QStringLiteral("SessionDisplay"), QStringLiteral("Abschn.")},
                {QStringLiteral("NUMB"), QStringLiteral("Nr.")},
                {QStringLiteral("EventtypDisplay"), QStringLiteral("Lauf")},
                {QStringLiteral("StyleDisplay"), QStringLiteral("Schwimmart")},
                {QStringLiteral("SexDisplay"), QStringLiteral("Geschlecht")},
                {QStringLiteral("AgeDisplay"), QStringLiteral("Alter")},
                {QStringLiteral("FEE"), QStringLiteral("Startgeld")}});
    // New and edit each open a modal editor on the stack; it works on the same events dataset and
    // is destroyed when its exec() returns.
    onNew = [this] {
        TFEventEdit editor(m_dm, this);
        editor.newEvent();
    };
    onEdit = [this] {
        TFEventEdit editor(m_dm, this);
        editor.editEvent();
    };
    // Deleting writes to the database at once through deleteEvent; a failure is only reported on
    // the status line and the browse stays open.
    onDelete = [this] {
        if (core::Status st = TFEventEdit::deleteEvent(m_dm); !st)
            core::ShowStatusError(st.error().message);
    };
    chooseMeet = [this](int initial) { return TFMeetSelect::choose(m_dm, initial, this); };

    auto *extra = new QHBoxLayout;
    auto *sessions = new QPushButton(QStringLiteral("&Abschnitte"));
    sessions->setObjectName(QStringLiteral("BtnSessions"));
    auto *copy = new QPushButton(QStringLiteral("Struktur &kopieren"));
    copy->setObjectName(QStringLiteral("BtnCopyStructure"));
    copy->setToolTip(QStringLiteral("Die Abschnitte und Wettkämpfe einer anderen Veranstaltung übernehmen"));
    // Without auto-default, a focused button does not become the dialog's default button, so Enter
    // is not taken by these extra buttons.
    for (QPushButton *b : {sessions, copy}) {
        b->setAutoDefault(false);
        extra->addWidget(b);
    }
    extra->addStretch(1);
    connect(sessions, &QPushButton::clicked, this, &TFEventBrowse::openSessions);
    connect(copy, &QPushButton::clicked, this, &TFEventBrowse::copyStructure);
    // The extra row goes just below the base window's first layout item, and only when that layout
    // is a box layout; otherwise the two buttons are not placed in the window.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertLayout(1, extra);
    updateButtons();
    resize(700, 520);
}

bool TFEventBrowse::showFor(db::TDmoClub &dm, QWidget *parent)
{
    // A team meet or another wrong type stops here; an empty message means a silent refusal with
    // no warning box.
    if (core::Status st = meets::CheckMeetType(dm, meets::MeetKind::Ordinary); !st) {
        if (!st.error().message.isEmpty())
            warningBox(st.error().message, parent);
        return false;
    }
    if (core::Status st = dm.LoadSessionsEvents(); !st) {
        warningBox(st.error().message, parent);
        return false;
    }
    {
        TFEventBrowse window(dm, parent);
        window.browse();
    }
    // The busy cursor stays until the function returns, covering the state refresh.
    BusyCursor busy;
    if (auto state = meets::RefreshMeetState(dm); !state)
        core::ShowStatusError(state.error().message);
    return true;
}

void TFEventBrowse::openSessions()
{
    TFSessionBrowse sessions(m_dm, this);
    sessions.browse();
}

void TFEventBrowse::copyStructure()
{
    const int current = m_dm.currentMeetId();
    // When the structure query fails, only the rows still unwritten in the two datasets decide
    // whether the question is asked.
    auto has = meets::MeetHasStructure(m_dm.connection(), current);
    // Rows not yet written count as well.
    const bool existing = (has && *has) || !m_dm.CDSetEvents().isEmpty() || !m_dm.CDSetSessions().isEmpty();
    // With no chooser set, source is -1 and nothing is copied; choosing the current meet itself is
    // ignored as well.
    const int source = chooseMeet ? chooseMeet(current) : -1;
    if (source <= 0 || source == current)
        return;
    // The overwrite question is asked only after a source meet was chosen, so cancelling the
    // choice never shows it.
    if (existing && !yesNoQuestion(core::GetText(core::text::MeetHasEventsOrSessions), this))
        return;
    BusyCursor busy;
    if (auto copied = meets::CopyStructureIntoCurrentMeet(m_dm, source); !copied)
        core::ShowStatusError(copied.error().message);
    // Setting the dataset again makes the grid show the copied events.
    setDataSet(&m_dm.CDSetEvents());
}

void TFEventBrowse::showEvent(QShowEvent *event)
{
    // The caption comes translated when the window is first shown; the meet follows it.
    TOxaFBrowseDataSet::showEvent(event);
    // The endsWith check keeps repeated shows from adding the meet text twice.
    if (!m_meetText.isEmpty() && !windowTitle().endsWith(m_meetText))
        setWindowTitle(windowTitle() + u' ' + m_meetText);
}

void TFEventBrowse::done(int result)
{
    // Pending event changes are written before closing; a failed write is reported, but the window
    // still closes.
    if (m_dm.CDSetEvents().isOpen())
        if (core::Status st = m_dm.CDSetEvents().ApplyUpdates(0); !st)
            core::ShowStatusError(st.error().message);
    TOxaFBrowseDataSet::done(result);
}

} // namespace zirmel::ui
