// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/commandset.h"

#include "core/language.h"
#include "core/textids.h"

#include <QStringList>

namespace zirmel::core {

namespace {

// Builds a plain command entry from its UTF-16 name. The caption stays empty and there are no
// children; here, only submenus and the member-lists entry carry a caption of their own.
MenuEntry cmd(const char16_t *name)
{
    return {MenuEntry::Command, QString::fromUtf16(name), QString(), {}};
}

// A separator has neither a name nor a caption. It only marks a break between groups of entries.
MenuEntry sep()
{
    return {MenuEntry::Separator, QString(), QString(), {}};
}

// Builds a submenu with its own name and caption. The child list is moved into the entry rather
// than copied.
MenuEntry sub(const char16_t *name, const QString &caption, QList<MenuEntry> entries)
{
    return {MenuEntry::Submenu, QString::fromUtf16(name), caption, std::move(entries)};
}

} // namespace

// Defines every command as name, category, tag, caption (with & marking the mnemonic) and status
// hint. The function-local static is built once, on the first call, and lives until the program
// ends. findCommand keeps pointers into it, so the list must stay unchanged after it is built.
const QList<CommandDef> &commandDefs()
{
    // The tag is 1 for the two commands that create a meet, 100 for the help commands and 0
    // otherwise. computeCommandStates treats a tag above zero as "enabled without a current meet"
    // for categories that start with "meet". ActMeetResultBrowse is filed under "meet", so it
    // needs a current meet.
    static const QList<CommandDef> defs = {
        {QStringLiteral("ActDataBackup"), QStringLiteral("file"), 0, QStringLiteral("Daten &sichern..."),
         QStringLiteral("Die Vereinsdatenbank in ein Archiv sichern")},
        {QStringLiteral("ActDataRestore"), QStringLiteral("file"), 0, QStringLiteral("Daten &wiederherstellen..."),
         QStringLiteral("Die Vereinsdatenbank aus einem Archiv wiederherstellen")},
        {QStringLiteral("ActShowOutbox"), QStringLiteral("file"), 0, QStringLiteral("&Postausgang..."),
         QStringLiteral("Die wartenden E-Mails anzeigen und versenden")},
        {QStringLiteral("ActReorg"), QStringLiteral("file"), 0, QStringLiteral("Datenbank &reorganisieren"),
         QStringLiteral("Zähler, Gruppen und Veranstaltungsdaten nachführen und die Datenbank bereinigen")},
        {QStringLiteral("ActStylesEdit"), QStringLiteral("file"), 0, QStringLiteral("Schwimm&arten bearbeiten..."),
         QStringLiteral("Die Liste der Schwimmarten bearbeiten")},
        {QStringLiteral("ActSelectLanguage"), QStringLiteral("file"), 0, QStringLiteral("Sprache aus&wählen..."),
         QStringLiteral("Sprache der Anzeige, der Ausdrucke und der Hilfe wählen")},
        {QStringLiteral("ActConfig"), QStringLiteral("file"), 0, QStringLiteral("&Einstellungen..."),
         QStringLiteral("Datenbank, Verzeichnisse und Programmeinstellungen")},
        {QStringLiteral("ActTerminate"), QStringLiteral("file"), 0, QStringLiteral("&Beenden"),
         QStringLiteral("Das Programm beenden")},
        {QStringLiteral("ActClubBrowse"), QStringLiteral("member"), 0, QStringLiteral("&Vereine..."),
         QStringLiteral("Die Liste der Vereine bearbeiten")},
        {QStringLiteral("ActGroupBrowse"), QStringLiteral("member"), 0, QStringLiteral("&Gruppen..."),
         QStringLiteral("Die Trainingsgruppen bearbeiten")},
        {QStringLiteral("ActRolesBrowse"), QStringLiteral("member"), 0, QStringLiteral("&Funktionen..."),
         QStringLiteral("Die Vereinsfunktionen bearbeiten")},
        {QStringLiteral("ActMemberInsert"), QStringLiteral("member"), 0, QStringLiteral("&Neues Mitglied..."),
         QStringLiteral("Ein neues Mitglied erfassen")},
        {QStringLiteral("ActMemberEdit"), QStringLiteral("member"), 0, QStringLiteral("Mitglied &bearbeiten..."),
         QStringLiteral("Die Daten des gewählten Mitglieds bearbeiten")},
        {QStringLiteral("ActMemberDelete"), QStringLiteral("member"), 0, QStringLiteral("Mitglied &löschen"),
         QStringLiteral("Das gewählte Mitglied löschen")},
        {QStringLiteral("ActMemberSearch"), QStringLiteral("member"), 0, QStringLiteral("Mitglied &suchen"),
         QStringLiteral("Ein Mitglied über den Namen suchen")},
        {QStringLiteral("ActMemberAddrToClipboard"), QStringLiteral("member"), 0, QStringLiteral("Adresse in &Zwischenablage"),
         QStringLiteral("Die Adresse des gewählten Mitglieds in die Zwischenablage kopieren")},
        {QStringLiteral("ActReportNotes"), QStringLiteral("member"), 0, QStringLiteral("N&otizen drucken..."),
         QStringLiteral("Die Notizen der Mitglieder drucken")},
        {QStringLiteral("ActMemberJubilaeumList"), QStringLiteral("member"), 0, QStringLiteral("&Jubiläumsliste..."),
         QStringLiteral("Geburtstage und Vereinsjubiläen auflisten")},
        {QStringLiteral("ActMemberAddrLabels"), QStringLiteral("member"), 0, QStringLiteral("&Adressetiketten..."),
         QStringLiteral("Adressetiketten drucken")},
        {QStringLiteral("ActMemberSimpleLetter"), QStringLiteral("member"), 0, QStringLiteral("&Kurzbrief..."),
         QStringLiteral("Einen Kurzbrief an die gewählten Mitglieder drucken")},
        {QStringLiteral("ActMemberEmail"), QStringLiteral("member"), 0, QStringLiteral("&E-Mail an Mitglieder..."),
         QStringLiteral("Eine E-Mail an die gewählten Mitglieder in den Postausgang stellen")},
        {QStringLiteral("ActMemberExportAddress"), QStringLiteral("member"), 0, QStringLiteral("&Adressen..."),
         QStringLiteral("Die Adressen für einen Serienbrief exportieren")},
        {QStringLiteral("ActMemberExportAll"), QStringLiteral("member"), 0, QStringLiteral("A&lle Daten..."),
         QStringLiteral("Alle Mitgliederdaten exportieren")},
        {QStringLiteral("ActMemberExportFee"), QStringLiteral("member"), 0, QStringLiteral("&Beitragsdaten..."),
         QStringLiteral("Die Beitragsdaten exportieren")},
        {QStringLiteral("ActMemberFeeFlag"), QStringLiteral("member"), 0, QStringLiteral("Beiträge als &bezahlt markieren..."),
         QStringLiteral("Die Beiträge der gewählten Mitglieder als bezahlt markieren")},
        {QStringLiteral("ActMemberFeeList"), QStringLiteral("member"), 0, QStringLiteral("Beitrags&liste..."),
         QStringLiteral("Die Liste der Mitgliederbeiträge drucken")},
        {QStringLiteral("ActMemberFeeBill"), QStringLiteral("member"), 0, QStringLiteral("Beitrags&rechnungen..."),
         QStringLiteral("Rechnungen für die Mitgliederbeiträge drucken")},
        {QStringLiteral("ActAttendanceEmptyList"), QStringLiteral("member"), 0, QStringLiteral("&Leere Anwesenheitsliste..."),
         QStringLiteral("Eine leere Anwesenheitsliste drucken")},
        {QStringLiteral("ActRegistrationPrintList"), QStringLiteral("registration"), 0, QStringLiteral("Lizenzliste &drucken..."),
         QStringLiteral("Die Liste der Lizenzen drucken")},
        {QStringLiteral("ActRegistrationExport"), QStringLiteral("registration"), 0, QStringLiteral("Lizenzen &exportieren..."),
         QStringLiteral("Die Lizenzdaten für den Verband exportieren")},
        {QStringLiteral("ActRegistrationSetFlags"), QStringLiteral("registration"), 0, QStringLiteral("Lizenzen &markieren..."),
         QStringLiteral("Die Lizenzen als erneuert markieren")},
        {QStringLiteral("ActMeetNew"), QStringLiteral("meet"), 1, QStringLiteral("&Neue Veranstaltung..."),
         QStringLiteral("Eine neue Veranstaltung erfassen")},
        {QStringLiteral("ActMeetNewLenex"), QStringLiteral("meet"), 1, QStringLiteral("Neue Veranstaltung aus &Lenex-Datei..."),
         QStringLiteral("Eine neue Veranstaltung mit ihren Wettkämpfen aus einer Lenex-Ausschreibung erstellen")},
        {QStringLiteral("ActMeetDelete"), QStringLiteral("meet"), 0, QStringLiteral("Veranstaltung &löschen"),
         QStringLiteral("Die aktuelle Veranstaltung mit allen Meldungen und Resultaten löschen")},
        {QStringLiteral("ActMeetMainData"), QStringLiteral("meet"), 0, QStringLiteral("Veranstaltung &bearbeiten..."),
         QStringLiteral("Die Daten der aktuellen Veranstaltung bearbeiten")},
        {QStringLiteral("ActEventBrowse"), QStringLiteral("meet"), 0, QStringLiteral("&Wettkämpfe..."),
         QStringLiteral("Die Abschnitte und Wettkämpfe der aktuellen Veranstaltung bearbeiten")},
        {QStringLiteral("ActEntryEmptyList"), QStringLiteral("meet"), 0, QStringLiteral("Leeres &Einschreibeformular..."),
         QStringLiteral("Ein leeres Meldeformular für die gewählten Mitglieder drucken")},
        {QStringLiteral("ActEntryReachedLimits"), QStringLiteral("meet"), 0, QStringLiteral("Erreichte Li&miten..."),
         QStringLiteral("Die Schwimmer auflisten, die die Limiten erreicht haben")},
        {QStringLiteral("ActEntryEEdit"), QStringLiteral("meet"), 0, QStringLiteral("Einzel&meldungen..."),
         QStringLiteral("Die Einzelmeldungen des gewählten Mitglieds bearbeiten")},
        {QStringLiteral("ActEntryREdit"), QStringLiteral("meet"), 0, QStringLiteral("&Staffelmeldungen..."),
         QStringLiteral("Die Staffelmeldungen der aktuellen Veranstaltung bearbeiten")},
        {QStringLiteral("ActMeetEntriesByName"), QStringLiteral("meetReport"), 0, QStringLiteral("Meldungen nach &Namen..."),
         QStringLiteral("Die Meldungen nach Schwimmern geordnet drucken")},
        {QStringLiteral("ActMeetEntriesByEvent"), QStringLiteral("meetReport"), 0, QStringLiteral("Meldungen nach &Wettkämpfen..."),
         QStringLiteral("Die Meldungen nach Wettkämpfen geordnet drucken")},
        {QStringLiteral("ActMeetBegleitFormular"), QStringLiteral("meetReport"), 0, QStringLiteral("&Begleitformular..."),
         QStringLiteral("Das Begleitformular zu den Meldungen drucken")},
        {QStringLiteral("ActMeetNamesList"), QStringLiteral("meetReport"), 0, QStringLiteral("Namens&liste..."),
         QStringLiteral("Die Namensliste der Schwimmer, Begleiter und Kampfrichter drucken")},
        {QStringLiteral("ActMeetSplitsList"), QStringLiteral("meetReport"), 0, QStringLiteral("Formular für &Zwischenzeiten..."),
         QStringLiteral("Ein Formular für Zwischenzeiten drucken")},
        {QStringLiteral("ActMeetAufgebote"), QStringLiteral("meetReport"), 0, QStringLiteral("&Aufgebote..."),
         QStringLiteral("Die Aufgebote an die Schwimmer versenden oder drucken")},
        {QStringLiteral("ActMeetExportELenex"), QStringLiteral("meetExchange"), 0, QStringLiteral("&Lenex..."),
         QStringLiteral("Die Meldungen als Lenex-Datei exportieren")},
        {QStringLiteral("ActMeetExportESdif"), QStringLiteral("meetExchange"), 0, QStringLiteral("&SDIF..."),
         QStringLiteral("Die Meldungen als SDIF-Datei exportieren")},
        {QStringLiteral("ActMeetExportEDsv"), QStringLiteral("meetExchange"), 0, QStringLiteral("&DSV..."),
         QStringLiteral("Die Meldungen als DSV-Datei exportieren")},
        {QStringLiteral("ActMeetExportAquabec"), QStringLiteral("meetExchange"), 0, QStringLiteral("&Aquabec..."),
         QStringLiteral("Die Meldungen für Aquabec exportieren")},
        {QStringLiteral("ActMeetExportKnzb"), QStringLiteral("meetExchange"), 0, QStringLiteral("&KNZB..."),
         QStringLiteral("Die Meldungen für KNZB exportieren")},
        {QStringLiteral("ActMeetExportVNuoto"), QStringLiteral("meetExchange"), 0, QStringLiteral("&VNuoto..."),
         QStringLiteral("Die Meldungen für VNuoto exportieren")},
        {QStringLiteral("ActMeetImportELenex"), QStringLiteral("meetExchange"), 0, QStringLiteral("Meldungen aus Lenex &importieren..."),
         QStringLiteral("Wettkämpfe und Meldungen aus einer Lenex-Datei übernehmen")},
        {QStringLiteral("ActFsnTeamBrowse"), QStringLiteral("fsn"), 0, QStringLiteral("&Mannschaften..."),
         QStringLiteral("Die Mannschaften der Vereinsmeisterschaft zusammenstellen")},
        {QStringLiteral("ActFsnTeamEntryPrint"), QStringLiteral("fsn"), 0, QStringLiteral("Mannschaftsmeldung &drucken..."),
         QStringLiteral("Die Mannschaftsmeldung auf dem Verbandsformular drucken")},
        {QStringLiteral("ActMeetResultBrowse"), QStringLiteral("meet"), 0, QStringLiteral("Resultate der &Veranstaltung..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung erfassen und bearbeiten")},
        {QStringLiteral("ActEResultBrowse"), QStringLiteral("result"), 0, QStringLiteral("&Einzelresultate..."),
         QStringLiteral("Alle Einzelresultate durchsuchen")},
        {QStringLiteral("ActRResultBrowse"), QStringLiteral("result"), 0, QStringLiteral("&Staffelresultate..."),
         QStringLiteral("Alle Staffelresultate durchsuchen")},
        {QStringLiteral("ActMeetImportRLenex"), QStringLiteral("meetExchange"), 0, QStringLiteral("&Lenex..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung aus einer Lenex-Datei übernehmen")},
        {QStringLiteral("ActMeetImportRSDif"), QStringLiteral("meetExchange"), 0, QStringLiteral("&SDIF..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung aus einer SDIF-Datei übernehmen")},
        {QStringLiteral("ActMeetImportRDsv4"), QStringLiteral("meetExchange"), 0, QStringLiteral("&DSV..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung aus einer DSV-Datei übernehmen")},
        {QStringLiteral("ActMeetImportRAquabec"), QStringLiteral("meetExchange"), 0, QStringLiteral("&Aquabec..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung aus Aquabec übernehmen")},
        {QStringLiteral("ActMeetImportRPce3"), QStringLiteral("meetExchange"), 0, QStringLiteral("&PCE..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung aus PCE übernehmen")},
        {QStringLiteral("ActMeetImportRWAS"), QStringLiteral("meetExchange"), 0, QStringLiteral("&W.A.S...."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung aus W.A.S. übernehmen")},
        {QStringLiteral("ActRecordListBrowse"), QStringLiteral("record"), 0, QStringLiteral("&Rekordlisten..."),
         QStringLiteral("Die Rekordlisten und ihre Rekorde bearbeiten")},
        {QStringLiteral("ActRecordPrintList"), QStringLiteral("record"), 0, QStringLiteral("Rekordliste &drucken..."),
         QStringLiteral("Die Rekordlisten drucken")},
        {QStringLiteral("ActRecordPrintHistory"), QStringLiteral("record"), 0, QStringLiteral("Rekord&historie drucken..."),
         QStringLiteral("Die Entwicklung der Rekorde drucken")},
        {QStringLiteral("ActPersonalBestShow"), QStringLiteral("personalbest"), 0, QStringLiteral("&Anzeigen..."),
         QStringLiteral("Die persönlichen Bestzeiten des gewählten Mitglieds anzeigen")},
        {QStringLiteral("ActPersonalBestPrint"), QStringLiteral("personalbest"), 0, QStringLiteral("&Drucken..."),
         QStringLiteral("Die persönlichen Bestzeiten des gewählten Mitglieds drucken")},
        {QStringLiteral("ActPersonalBestList"), QStringLiteral("personalbest"), 0, QStringLiteral("Bestzeiten&liste..."),
         QStringLiteral("Die Bestzeiten mehrerer Mitglieder als Liste drucken")},
        {QStringLiteral("ActPersonalBestTable"), QStringLiteral("personalbest"), 0, QStringLiteral("Bestzeiten&tabelle..."),
         QStringLiteral("Die Bestzeiten mehrerer Mitglieder als Tabelle drucken")},
        {QStringLiteral("ActPersonalBestNew"), QStringLiteral("personalbest"), 0, QStringLiteral("&Neue Bestzeiten..."),
         QStringLiteral("Die in einem Zeitraum neu erzielten Bestzeiten drucken")},
        {QStringLiteral("ActRankingShow"), QStringLiteral("ranking"), 0, QStringLiteral("Bestenliste &anzeigen..."),
         QStringLiteral("Eine Bestenliste anzeigen")},
        {QStringLiteral("ActRankingPrintAll"), QStringLiteral("ranking"), 0, QStringLiteral("&Alle Bestenlisten drucken..."),
         QStringLiteral("Die Bestenlisten aller Schwimmarten drucken")},
        {QStringLiteral("ActRankingPrintBatch"), QStringLiteral("ranking"), 0, QStringLiteral("Bestenlisten nach &Definition drucken..."),
         QStringLiteral("Bestenlisten nach einer Definitionsdatei drucken")},
        {QStringLiteral("ActRankingPrintAgeGroupFirst"), QStringLiteral("ranking"), 0, QStringLiteral("&Jahrgangsbeste drucken..."),
         QStringLiteral("Die Besten jedes Jahrgangs drucken")},
        {QStringLiteral("ActRRankingShow"), QStringLiteral("ranking"), 0, QStringLiteral("&Staffel-Bestenliste anzeigen..."),
         QStringLiteral("Eine Bestenliste der Staffeln anzeigen")},
        {QStringLiteral("ActRankingIps"), QStringLiteral("ranking"), 0, QStringLiteral("&Punkte-Rangliste..."),
         QStringLiteral("Die Resultate nach Punkten rangieren")},
        {QStringLiteral("ActResultReport"), QStringLiteral("result"), 0, QStringLiteral("&Resultatliste..."),
         QStringLiteral("Eine Liste der Resultate drucken")},
        {QStringLiteral("ActExportJSData"), QStringLiteral("ranking"), 0, QStringLiteral("&HTML/JavaScript-Export..."),
         QStringLiteral("Bestzeiten als JavaScript-Dateien für die Vereins-Webseite schreiben")},
        {QStringLiteral("ActMeetResults"), QStringLiteral("meetReport"), 0, QStringLiteral("&Resultatliste der Veranstaltung..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung drucken")},
        {QStringLiteral("ActMeetExportRLenex"), QStringLiteral("meetExchange"), 0, QStringLiteral("Resultate als &Lenex exportieren..."),
         QStringLiteral("Die Resultate der aktuellen Veranstaltung als Lenex-Datei schreiben")},
        {QStringLiteral("ActIpsCalculator"), QStringLiteral("ranking"), 0, QStringLiteral("&Punkterechner..."),
         QStringLiteral("Punkte und Zeiten der Punktetabellen berechnen und Bahnlängen umrechnen")},
        {QStringLiteral("ActImportZM2002"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus der &Vorgängerversion 2002..."),
         QStringLiteral("Die ganze Datenbank der Vorgängerversion 2002 übernehmen")},
        {QStringLiteral("ActImportAquaplus"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus &AQUA-PLUS..."),
         QStringLiteral("Mitglieder und Resultate aus AQUA-PLUS übernehmen")},
        {QStringLiteral("ActImportHytek"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus &Hy-Tek..."),
         QStringLiteral("Mitglieder und Resultate aus Hy-Tek übernehmen")},
        {QStringLiteral("ActImportWinBest"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus &WinBest..."),
         QStringLiteral("Mitglieder und Resultate aus WinBest übernehmen")},
        {QStringLiteral("ActImportVarinataDos"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus Varinata (&DOS)..."),
         QStringLiteral("Mitglieder und Resultate aus Varinata für DOS übernehmen")},
        {QStringLiteral("ActImportWASforDos"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus W.A.S. für D&OS..."),
         QStringLiteral("Mitglieder und Resultate aus W.A.S. für DOS übernehmen")},
        {QStringLiteral("ActImportSwissSDS"), QStringLiteral("import"), 0, QStringLiteral("Übernahme aus &SDS..."),
         QStringLiteral("Mitglieder und Resultate aus SDS übernehmen")},
        {QStringLiteral("ActImportSwimReg"), QStringLiteral("registration"), 0, QStringLiteral("&Lizenzdaten importieren..."),
         QStringLiteral("Vereine und Mitglieder aus den Lizenzdaten des Verbandes übernehmen")},
        {QStringLiteral("ActHlpContent"), QStringLiteral("help"), 100, QStringLiteral("&Inhalt"),
         QStringLiteral("Das Inhaltsverzeichnis der Hilfe")},
        {QStringLiteral("ActHlpIndex"), QStringLiteral("help"), 100, QStringLiteral("In&dex"),
         QStringLiteral("Der Index der Hilfe")},
        {QStringLiteral("ActVersionInfo"), QStringLiteral("help"), 100, QStringLiteral("I&nfo..."),
         QStringLiteral("Programmversion und Mitwirkende")},
        {QStringLiteral("ActShowSystemInfo"), QStringLiteral("help"), 100, QStringLiteral("&Systeminfo..."),
         QStringLiteral("Informationen über das System und Kontrolle der Programmversion")},
        {QStringLiteral("ActWWWHomepage"), QStringLiteral("help"), 100, QStringLiteral("Zirmel im &Internet"),
         QStringLiteral("Die Webseite des Programms öffnen")},
    };
    // The reference stays valid for the rest of the program, so callers may keep it.
    return defs;
}

// Looks a command up by its exact, case-sensitive name. An unknown name gives a null pointer,
// because QHash::value returns a default-constructed pointer for a missing key.
const CommandDef *findCommand(const QString &name)
{
    // The immediately invoked lambda fills the index once, on the first call; later calls only
    // read it.
    static const QHash<QString, const CommandDef *> index = [] {
        QHash<QString, const CommandDef *> h;
        // Storing addresses is valid because the list is a static const that is never changed or
        // reallocated. If two definitions shared a name, insert would keep the later one.
        for (const CommandDef &d : commandDefs())
            h.insert(d.name, &d);
        // Returned by value into the static, so the temporary hash is built only once.
        return h;
    }();
    // Each lookup is a single hash access instead of a scan of the whole list.
    return index.value(name);
}

// Describes the main menu bar as eight menus, each with an object name, a caption and its entries.
// Commands are referred to by name only, and nothing here checks those names against commandDefs.
const QList<MenuDef> &mainMenus()
{
    // Submenus are nested one level, inside the member, meet, result and evaluation menus. The
    // member menu also holds a MemberLists entry, which has a name and caption but no children; it
    // is built inline because no helper makes that kind.
    static const QList<MenuDef> menus = {
        {QStringLiteral("MFile"), QStringLiteral("&Datei"),
         {cmd(u"ActDataBackup"), cmd(u"ActDataRestore"), sep(), cmd(u"ActShowOutbox"), cmd(u"ActReorg"), sep(),
          cmd(u"ActStylesEdit"), cmd(u"ActSelectLanguage"), cmd(u"ActConfig"), sep(), cmd(u"ActTerminate")}},
        {QStringLiteral("MClub"), QStringLiteral("&Verein"),
         {cmd(u"ActClubBrowse"), cmd(u"ActGroupBrowse"), cmd(u"ActRolesBrowse")}},
        {QStringLiteral("MMember"), QStringLiteral("&Mitglieder"),
         {cmd(u"ActMemberInsert"), cmd(u"ActMemberEdit"), cmd(u"ActMemberDelete"), cmd(u"ActMemberSearch"),
          cmd(u"ActMemberAddrToClipboard"), sep(),
          {MenuEntry::MemberLists, QStringLiteral("MMemberLists"), QStringLiteral("&Listen drucken"), {}},
          cmd(u"ActReportNotes"), cmd(u"ActMemberJubilaeumList"), sep(), cmd(u"ActMemberAddrLabels"),
          cmd(u"ActMemberSimpleLetter"), cmd(u"ActMemberEmail"), sep(),
          sub(u"MMemberExport", QStringLiteral("&Datenexport"),
              {cmd(u"ActMemberExportAddress"), cmd(u"ActMemberExportAll"), cmd(u"ActMemberExportFee")}),
          sub(u"MMemberFee", QStringLiteral("&Beiträge"),
              {cmd(u"ActMemberFeeFlag"), cmd(u"ActMemberFeeList"), cmd(u"ActMemberFeeBill")}),
          sub(u"MAttendance", QStringLiteral("&Anwesenheitskontrolle"), {cmd(u"ActAttendanceEmptyList")}),
          sub(u"MRegistration", QStringLiteral("Li&zenzierung"),
              {cmd(u"ActRegistrationPrintList"), cmd(u"ActRegistrationExport"), sep(),
               cmd(u"ActRegistrationSetFlags")})}},
        {QStringLiteral("MMeet"), QStringLiteral("V&eranstaltungen"),
         {cmd(u"ActMeetNew"), cmd(u"ActMeetNewLenex"), cmd(u"ActMeetDelete"), cmd(u"ActMeetMainData"),
          cmd(u"ActEventBrowse"), sep(), cmd(u"ActEntryEmptyList"), cmd(u"ActEntryReachedLimits"), sep(),
          cmd(u"ActEntryEEdit"), cmd(u"ActEntryREdit"), sep(),
          sub(u"MMeetLists", QStringLiteral("Listen &drucken"),
              {cmd(u"ActMeetEntriesByName"), cmd(u"ActMeetEntriesByEvent"), cmd(u"ActMeetBegleitFormular"),
               cmd(u"ActMeetNamesList"), sep(), cmd(u"ActMeetSplitsList")}),
          cmd(u"ActMeetAufgebote"), sep(),
          sub(u"MMeetExport", QStringLiteral("Meldungen e&xportieren"),
              {cmd(u"ActMeetExportELenex"), cmd(u"ActMeetExportESdif"), cmd(u"ActMeetExportEDsv"),
               cmd(u"ActMeetExportAquabec"), cmd(u"ActMeetExportKnzb"), cmd(u"ActMeetExportVNuoto")}),
          cmd(u"ActMeetImportELenex"), sep(),
          sub(u"MFsnMeet", QStringLiteral("Vereinsmeisterschaften &FSN"),
              {cmd(u"ActFsnTeamBrowse"), cmd(u"ActFsnTeamEntryPrint")})}},
        {QStringLiteral("MResult"), QStringLiteral("&Resultate"),
         {cmd(u"ActMeetResultBrowse"), sep(), cmd(u"ActEResultBrowse"), cmd(u"ActRResultBrowse"),
          sub(u"MResultImport", QStringLiteral("&Import Resultate"),
              {cmd(u"ActMeetImportRLenex"), cmd(u"ActMeetImportRSDif"), cmd(u"ActMeetImportRDsv4"),
               cmd(u"ActMeetImportRAquabec"), cmd(u"ActMeetImportRPce3"), cmd(u"ActMeetImportRWAS")}),
          sep(), cmd(u"ActRecordListBrowse")}},
        {QStringLiteral("MEvaluation"), QStringLiteral("&Auswertung"),
         {sub(u"MRecords", QStringLiteral("&Rekorde"), {cmd(u"ActRecordPrintList"), cmd(u"ActRecordPrintHistory")}),
          sub(u"MPersonalBest", QStringLiteral("&Persönliche Bestzeiten"),
              {cmd(u"ActPersonalBestShow"), cmd(u"ActPersonalBestPrint"), sep(), cmd(u"ActPersonalBestList"),
               cmd(u"ActPersonalBestTable"), cmd(u"ActPersonalBestNew")}),
          sub(u"MRanking", QStringLiteral("&Bestenlisten"),
              {cmd(u"ActRankingShow"), cmd(u"ActRankingPrintAll"), cmd(u"ActRankingPrintBatch"), sep(),
               cmd(u"ActRankingPrintAgeGroupFirst"), sep(), cmd(u"ActRRankingShow")}),
          cmd(u"ActRankingIps"), sep(), cmd(u"ActResultReport"), cmd(u"ActExportJSData"), sep(),
          sub(u"MMeetResults", QStringLiteral("Resultate &Veranstaltung"),
              {cmd(u"ActMeetResults"), cmd(u"ActMeetExportRLenex")})}},
        {QStringLiteral("MExtra"), QStringLiteral("E&xtra"),
         {cmd(u"ActIpsCalculator"), sep(), cmd(u"ActImportZM2002"), cmd(u"ActImportAquaplus"), cmd(u"ActImportHytek"),
          cmd(u"ActImportWinBest"), cmd(u"ActImportVarinataDos"), cmd(u"ActImportWASforDos"),
          cmd(u"ActImportSwissSDS"), cmd(u"ActImportSwimReg")}},
        {QStringLiteral("MHelp"), QStringLiteral("&Hilfe"),
         {cmd(u"ActHlpContent"), cmd(u"ActHlpIndex"), sep(), cmd(u"ActVersionInfo"), cmd(u"ActShowSystemInfo"), sep(),
          cmd(u"ActWWWHomepage")}},
    };
    // Like commandDefs, the list is built once and returned by reference.
    return menus;
}

// Gives the meet panel's context menu as command names, where the string "-" stands for a
// separator rather than a command. Every command named here has the category "meet".
const QStringList &meetPanelMenu()
{
    static const QStringList menu = {
        QStringLiteral("ActMeetMainData"), QStringLiteral("ActMeetDelete"), QStringLiteral("ActEventBrowse"),
        QStringLiteral("-"), QStringLiteral("ActEntryEmptyList"), QStringLiteral("ActEntryReachedLimits"),
        QStringLiteral("-"), QStringLiteral("ActEntryREdit"),
    };
    // The static list is built once and returned by reference.
    return menu;
}

// Gives the member panel's context menu, using the same "-" separator marker as the meet panel
// menu. Apart from ActMemberDelete, it names only commands that computeCommandStates gates on a
// selected member.
const QStringList &memberPanelMenu()
{
    static const QStringList menu = {
        QStringLiteral("ActMemberDelete"), QStringLiteral("ActMemberAddrToClipboard"), QStringLiteral("-"),
        QStringLiteral("ActEntryEEdit"), QStringLiteral("ActPersonalBestShow"), QStringLiteral("ActPersonalBestPrint"),
    };
    // The static list is built once and returned by reference.
    return menu;
}

// Returns the set of enabled command names, plus two menu visibility flags. A command absent from
// the set is disabled. For example, with no current meet, ActMeetNew (tag 1) is enabled, but
// ActMeetDelete (tag 0) is not.
CommandStates computeCommandStates(const CommandContext &context)
{
    CommandStates states;
    // A member id above zero counts as a selected member; zero or a negative id means none.
    const bool m = context.currentMemberId > 0;
    // These commands also need a selected member. ActMemberEdit with currentMemberId 0 stays
    // disabled.
    static const QStringList needMember = {
        QStringLiteral("ActMemberEdit"), QStringLiteral("ActMemberDelete"), QStringLiteral("ActMemberAddrToClipboard"),
        QStringLiteral("ActPersonalBestShow"), QStringLiteral("ActPersonalBestPrint"),
    };
    // Every definition is visited once, in list order. The rules below run in sequence, and the
    // last two replace the result of the ones before them.
    for (const CommandDef &d : commandDefs()) {
        // A command missing from context.available is skipped entirely, so it can never appear in
        // the enabled set.
        if (!context.available.contains(d.name))
            continue;
        bool on = true;
        // The prefix test covers "meet", "meetReport" and "meetExchange". Commands in other
        // categories never depend on the current meet, so help commands (tag 100) stay enabled.
        if (d.category.startsWith(QStringLiteral("meet")))
            on = context.hasCurrentMeet || d.tag > 0;
        // The && keeps any earlier meet-based refusal, so a member-bound meet command needs both
        // conditions.
        if (needMember.contains(d.name))
            on = on && m;
        // This assignment replaces the tag rule above. ActEventBrowse needs a current meet that is
        // also ordinary, and is off when the meet is not ordinary.
        if (d.name == u"ActEventBrowse")
            on = context.hasCurrentMeet && context.currentMeetIsOrdinary;
        // ActEntryEEdit is not in needMember, so its member check is made only here. Like
        // ActEventBrowse, the assignment overrides the category rule.
        if (d.name == u"ActEntryEEdit")
            on = m && context.hasCurrentMeet;
        // Only enabled names are stored; a disabled command is simply left out of the set.
        if (on)
            states.enabled.insert(d.name);
    }
    // The two visibility flags are copied straight from the context and do not depend on which
    // commands are available.
    states.fsnMenuVisible = context.featureCountrySUI;
    states.registrationMenuVisible = context.registrationMenu;
    return states;
}

// Returns the "not yet available" text in the current language, looked up through GetText by its
// text id.
QString notYetAvailableHint()
{
    return GetText(core::text::NotYetAvailable);
}

} // namespace zirmel::core
