// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/language.h"
#include "core/textids.h"

// The language-file texts of the fee run, the member letters and lists, the member exports and
// the registration lists, by what they say.
namespace zirmel::reports::texts {

// "Präsenzliste %s"
inline QString attendanceTitle() { return core::GetText(u'C', 40); }
// "Name;Gruppen;Adresse;Beitrag": item 1 to 4.
inline QString feeColumn(int item) { return core::GetText(u'C', 41, item); }
// "Gesamttotal: "
inline QString grandTotal() { return core::GetText(u'C', 42); }
// "%d Mitglieder wurden geändert."
inline QString membersChanged() { return core::GetText(u'C', 43); }
// "Notizen"
inline QString notesTitle() { return core::GetText(u'C', 44); }
// "Notizen - Rubriken: "
inline QString notesCategoriesTitle() { return core::GetText(u'C', 45); }
// "Tel.: "
inline QString phonePrefix() { return core::GetText(u'C', 46); }
// "Rechnung Mitgliederbeiträge"
inline QString feeBillTitle() { return core::GetText(u'C', 47); }
// "Mitteilung auf den Rechnungen"
inline QString feeBillMessageCaption() { return core::GetText(u'C', 48); }
// "Text Kurzbrief"
inline QString letterTextCaption() { return core::GetText(u'C', 49); }
// " (höchstens %d Zeilen)"
inline QString letterLineLimit() { return core::GetText(u'C', 50); }
// "Kurzbrief an "
inline QString letterTo() { return core::GetText(u'C', 51); }
// "%d Mitglieder gedruckt..."
inline QString membersPrinted() { return core::GetText(core::text::MembersPrinted); }
// "%d Mitglieder bearbeitet..."
inline QString membersDone() { return core::GetText(u'C', 162); }
// "Neueintritte (0 Jahre);alle 5 Jahre;alle 10 Jahre;alle 25 Jahre"
inline QString anniversaryChoices() { return core::GetText(u'C', 244); }
// "Eintritt"
inline QString entryColumn() { return core::GetText(u'C', 245); }
// "Lizenz": the caption of a body without a name.
inline QString registrationBody() { return core::GetText(core::text::Registration); }
// "Zu erneuernde Lizenzen"
inline QString registrationsToRenew() { return core::GetText(u'C', 251); }
// "Total"
inline QString total() { return core::GetText(core::text::Total); }
// "Die Datei %s ist bereits vorhanden.\NSoll sie überschrieben werden?"
inline QString fileExists() { return core::GetText(core::text::FileExistsReplace); }
// "Beim Schreiben der Datei ist ein Fehler aufgetreten."
inline QString writeError() { return core::GetText(core::text::ErrorWritingFile); }
// "Ungültige oder fehlende Eingabe."
inline QString invalidInput() { return core::GetText(core::text::InvalidInput); }
// "Die Datei kann nicht geschrieben werden."
inline QString cannotWrite() { return core::GetText(core::text::FileCannotBeWritten); }
// "%d Datensätze geschrieben..."
inline QString recordsWritten() { return core::GetText(core::text::RecordsWritten); }
// "%d Briefe..."
inline QString lettersDone() { return core::GetText(u'G', 104); }
// "%s Jahre": item 1.
inline QString years() { return core::GetText(u'S', 9, 1); }
// "Geburtsdatum"
inline QString birthDate() { return core::GetText(u'S', 30); }

} // namespace zirmel::reports::texts
