// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/language.h"

// The language-file texts of backups, transfers and the outbox, by what they say.
namespace zirmel::safety::texts {

// "Die Datei %s ist bereits vorhanden. Soll sie überschrieben werden?"
inline QString fileExists() { return core::GetText(u'G', 10); }
// "Die Daten wurden erfolgreich übernommen."
inline QString restored() { return core::GetText(u'G', 36); }
// "Diese Datei ist keine Datensicherung der Vereinsdaten."
inline QString wrongArchiveKind() { return core::GetText(u'G', 74); }
// "Diese Datei ist keine Datensicherung dieses Programms (die Informationsdatei fehlt)."
inline QString notOurArchive() { return core::GetText(u'G', 75); }
// "Postausgang - nicht gesendete Nachrichten;Postausgang - alle Nachrichten"
inline QString outboxCaption(bool all) { return core::GetText(u'G', 80, all ? 2 : 1); }
// "(%d)": the number of unsent messages after the tab caption.
inline QString pendingCount() { return core::GetText(u'G', 81); }
// "Datensicherung vom %s"
inline QString backupOf() { return core::GetText(u'G', 86); }
// "Tabelle %s wird geladen..."
inline QString loadingTable() { return core::GetText(u'G', 87); }
// "%d Datensätze verarbeitet..."
inline QString recordsProcessed() { return core::GetText(u'G', 99); }
// "%d Datensätze geschrieben..."
inline QString recordsWritten() { return core::GetText(u'G', 101); }
// "Die Datensicherung wurde erstellt."
inline QString backupCreated() { return core::GetText(u'G', 105); }
// "E-Mails werden gesendet..."
inline QString sendingMails() { return core::GetText(u'G', 111); }
// "Offline" / "Online"
inline QString offline() { return core::GetText(u'G', 120); }
inline QString online() { return core::GetText(u'G', 121); }
// "Die Datensicherung stammt von einer neueren Programmversion und kann nicht geladen werden."
inline QString newerArchive() { return core::GetText(u'G', 156); }
// "Daten werden gelöscht..."
inline QString deletingData() { return core::GetText(u'C', 4); }
// "Vereine, Gruppen und Funktionen werden abgeglichen..."
inline QString mergingClubs() { return core::GetText(u'C', 6); }
// "Mitglieder werden abgeglichen..."
inline QString mergingMembers() { return core::GetText(u'C', 13); }
// "Datensicherung der Vereinsdatenbank"
inline QString backupInfo() { return core::GetText(u'C', 144); }
// "Die Daten haben ein unbekanntes oder veraltetes Format und können nicht gelesen werden."
inline QString olderArchive() { return core::GetText(u'C', 156); }
// "Die Datei %s wurde übertragen."
inline QString transferred() { return core::GetText(u'C', 202); }

} // namespace zirmel::safety::texts
