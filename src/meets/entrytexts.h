// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/language.h"
#include "core/textids.h"

// The language-file texts of entry times and entries, by what they say.
namespace zirmel::meets::entrytexts {

// "Unbekannte Mitgliedsnummer."
inline QString unknownMember() { return core::GetText(core::text::UnknownMemberNumber); }
// "%s kann an der Veranstaltung %s an keinem Wettkampf starten."
inline QString noEventForMember() { return core::GetText(u'C', 58); }
// "Keine Limite erreicht (beste Leistung %d%%)"
inline QString noLimitMet() { return core::GetText(u'C', 71); }
// "Unbekannte Veranstaltungsnummer."
inline QString unknownMeet() { return core::GetText(core::text::UnknownMeetNumber); }
// "Meldezeiten ab %s"
inline QString entryTimesFrom() { return core::GetText(u'C', 74); }
// "Korrektur Meldezeiten: %d%%"
inline QString entryTimeCorrection() { return core::GetText(u'C', 75); }
// "Die Meldung für %s hat bereits eine Endzeit.\NSoll sie trotzdem gelöscht werden?"
inline QString deleteTimedEntry() { return core::GetText(u'C', 77); }
// "Dieses Resultat ist ein Rekord und kann nicht gelöscht werden."
inline QString resultIsRecord() { return core::GetText(core::text::RecordResultCannotBeDeleted); }
// " Einzelstarts" / " Staffelstarts"
inline QString individualStarts() { return core::GetText(u'C', 80); }
inline QString relayStarts() { return core::GetText(u'C', 81); }
// "Meldungen"
inline QString entries() { return core::GetText(u'C', 103); }
// "Löschen"
inline QString deleteChoice() { return core::GetText(u'C', 124); }
// "%d Datensätze geprüft..."
inline QString rowsChecked() { return core::GetText(u'C', 164); }
// "gültig bis %s" / "keine Lizenz"
inline QString registrationValid() { return core::GetText(u'C', 224); }
inline QString noRegistration() { return core::GetText(u'C', 225); }
// "Die Meldung von %s an der Veranstaltung %s für %s passt zu keinem Wettkampf."
inline QString orphanEntry() { return core::GetText(u'C', 226); }
// "\NDiese Meldung hat bereits eine Endzeit."
inline QString orphanHasTime() { return core::GetText(u'C', 227); }
// "Bestzeiten ab %s"
inline QString bestTimesFrom() { return core::GetText(u'C', 228); }
// "Diese Staffel ist ein Rekord und kann nicht bearbeitet werden."
inline QString relayIsRecord() { return core::GetText(u'C', 231); }
// "Die Zusammensetzung der Staffel entspricht nicht den Bedingungen des Wettkampfs ..."
inline QString relayDoesNotFit() { return core::GetText(u'C', 232); }
// "Diese Staffel hat bereits eine Endzeit in einer anderen Disziplin ..."
inline QString relayTimedOtherStyle() { return core::GetText(u'C', 233); }
// "Ungültige Meldungen: "
inline QString invalidEntries() { return core::GetText(u'C', 235); }
// "Umgerechnet"
inline QString converted() { return core::GetText(u'C', 255); }
// "Alter pro Schwimmer;Total Alter alle Schwimmer"
inline QString relayAgeRule(int rule) { return core::GetText(u'C', 260, rule + 1); }

} // namespace zirmel::meets::entrytexts
