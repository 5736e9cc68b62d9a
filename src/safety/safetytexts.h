// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/language.h"
#include "core/textids.h"

// The language-file texts of backups, transfers and the outbox, by what they say.
namespace zirmel::safety::texts {

// "Die Datei %s ist bereits vorhanden. Soll sie überschrieben werden?"
inline QString fileExists() { return core::GetText(core::text::FileExistsReplace); }
// "Die Daten wurden erfolgreich übernommen."
inline QString restored() { return core::GetText(core::text::DataTakenOver); }
// "Diese Datei ist keine Datensicherung der Vereinsdaten."
inline QString wrongArchiveKind() { return core::GetText(core::text::NotAClubBackup); }
// "Diese Datei ist keine Datensicherung dieses Programms (die Informationsdatei fehlt)."
inline QString notOurArchive() { return core::GetText(core::text::NotOurBackup); }
// "Postausgang - nicht gesendete Nachrichten;Postausgang - alle Nachrichten"
inline QString outboxCaption(bool all) { return core::GetText(core::text::OutboxCaptions, all ? 2 : 1); }
// "(%d)": the number of unsent messages after the tab caption.
inline QString pendingCount() { return core::GetText(core::text::CountInParentheses); }
// "Datensicherung vom %s"
inline QString backupOf() { return core::GetText(core::text::BackupMadeOn); }
// "Tabelle %s wird geladen..."
inline QString loadingTable() { return core::GetText(core::text::LoadingTable); }
// "%d Datensätze verarbeitet..."
inline QString recordsProcessed() { return core::GetText(core::text::RecordsProcessed); }
// "%d Datensätze geschrieben..."
inline QString recordsWritten() { return core::GetText(core::text::RecordsWritten); }
// "Die Datensicherung wurde erstellt."
inline QString backupCreated() { return core::GetText(core::text::BackupBeenCreated); }
// "E-Mails werden gesendet..."
inline QString sendingMails() { return core::GetText(core::text::SendingEMails); }
// "Offline" / "Online"
inline QString offline() { return core::GetText(core::text::Offline); }
inline QString online() { return core::GetText(core::text::Online); }
// "Die Datensicherung stammt von einer neueren Programmversion und kann nicht geladen werden."
inline QString newerArchive() { return core::GetText(core::text::BackupFromNewerVersion); }
// "Daten werden gelöscht..."
inline QString deletingData() { return core::GetText(core::text::DeletingData); }
// "Vereine, Gruppen und Funktionen werden abgeglichen..."
inline QString mergingClubs() { return core::GetText(core::text::MergingClubsGroupsRoles); }
// "Mitglieder werden abgeglichen..."
inline QString mergingMembers() { return core::GetText(core::text::MergingMembers); }
// "Datensicherung der Vereinsdatenbank"
inline QString backupInfo() { return core::GetText(core::text::BackupClubDatabase); }
// "Die Daten haben ein unbekanntes oder veraltetes Format und können nicht gelesen werden."
inline QString olderArchive() { return core::GetText(core::text::UnknownOrOutdatedFormat); }
// "Die Datei %s wurde übertragen."
inline QString transferred() { return core::GetText(core::text::FileTransferred); }

} // namespace zirmel::safety::texts
