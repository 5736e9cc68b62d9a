// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/infos.h"
#include "meets/meetentries.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

namespace zirmel::results {
class TEResultStyleData;
}

namespace zirmel::meets {

// One item of the entry-time selection menu. A title or a separator chooses nothing.
struct EntryTimeMenuItem
{
    enum Kind { Title, Separator, Choice };
    Kind kind = Choice;
    QString text;                   // "kurz :\t1:05.30"; the title holds a tab before its date part
    swim::SwimTime time = swim::NoTime;
    int entryTimePool = 0;          // ENTRYTIMEPOOL the choice sets (0: the letter stays blank)
};

// The entry time of one event row: what the field holds, its proposal from the member's bests,
// the one-percent buttons, the selection menu and the percentage label. The window draws the
// field and the menu; all the arithmetic is here.
class TMeetEntryTime
{
public:
    enum ButtonTag { ButtonFaster = 0, ButtonSlower = 1, ButtonMenu = 2, ButtonResults = 3 };

    void setMeet(const EntryMeet &meet) { m_meet = meet; }
    void SetEvent(const db::TEventInfo &event) { m_event = event; }
    const db::TEventInfo &event() const { return m_event; }
    void SetMember(int memberId, bool penalised);
    int memberId() const { return m_member; }
    bool penalised() const { return m_penalised; }
    // The collector's data of the event's style; nullptr where the member has none. The entry
    // time only points at them.
    void SetStyleData(const results::TEResultStyleData *allTime, const results::TEResultStyleData *entryPeriod);

    swim::TimeEditValue value() const { return m_value; }
    void setValue(const swim::TimeEditValue &value) { m_value = value; }
    void clear() { m_value = {}; }
    bool isEmpty() const { return !swim::IsRealTime(m_value.time); }

    // The proposal: with the correction flag the entry-period best converted to the meet's pool,
    // with the pool of most points; else the entry-period best in the meet's pool. Then the meet's
    // entry-time correction. No time when there is no best (time 0).
    swim::TimeEditValue Proposal() const;
    // Fills an empty field with the proposal; true when it did.
    bool Propose();
    // "103%" (the all-time best in the meet's pool against the field's time), or empty.
    QString PercentText() const;
    // ButtonFaster / ButtonSlower change the time by one percent; the others do nothing here.
    void Button(int tag);
    // The selection menu, built anew on each call.
    QList<EntryTimeMenuItem> Menu(const QString &styleName) const;
    // Puts a menu choice into the field; titles and separators change nothing.
    void Choose(const EntryTimeMenuItem &item);

private:
    EntryMeet m_meet;
    db::TEventInfo m_event;
    int m_member = 0;
    bool m_penalised = false;
    const results::TEResultStyleData *m_allTime = nullptr;
    const results::TEResultStyleData *m_entryPeriod = nullptr;
    swim::TimeEditValue m_value;
};

} // namespace zirmel::meets
