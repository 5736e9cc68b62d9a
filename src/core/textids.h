// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

// Named ids of the message texts that the code fetches from the language files' sections G
// (general), C (club), S (swim terms) and Z (texts of our own). The comment of each is its German
// text. A text that is
// not yet needed by the code has no name here; the language-file test checks every name below.

#include <array>

namespace zirmel::core {

struct TextId
{
    char16_t section;
    int number;
};

namespace text {

// Soll dieser Eintrag wirklich gelöscht werden?  %s  %s
inline constexpr TextId ReallyDeleteEntry{u'C', 1};
// Diese Gruppe hat keine Mitglieder.
inline constexpr TextId GroupHasNoMembers{u'C', 2};
// Diese Gruppe hat %d Mitglieder.
inline constexpr TextId GroupHasMembers{u'C', 3};
// Daten werden gelöscht...
inline constexpr TextId DeletingData{u'C', 4};
// Die aktuelle Gruppe ist die letzte Gruppe. Soll die neue Gruppe nach ihr eingefügt …
inline constexpr TextId CurrentGroupIsLast{u'C', 5};
// Vereine, Gruppen und Funktionen werden abgeglichen...
inline constexpr TextId MergingClubsGroupsRoles{u'C', 6};
// Mitglieder werden abgeglichen...
inline constexpr TextId MergingMembers{u'C', 13};
// Sortiert nach:
inline constexpr TextId SortedBy{u'C', 14};
// Name;Datum;Code;Nummer
inline constexpr TextId MemberSortOrders{u'C', 15};
// Unbekannte Mitgliedsnummer.
inline constexpr TextId UnknownMemberNumber{u'C', 16};
// %d Mitglieder angepasst.
inline constexpr TextId GroupMembersChanged{u'C', 17};
// %d Mitglieder angepasst.
inline constexpr TextId MembersChangedByGroupEdit{u'C', 18};
// Unbekannter Gruppencode an Stelle %d.
inline constexpr TextId UnknownGroupCodeAt{u'C', 19};
// An dieser Adresse wohnen:
inline constexpr TextId PersonsAtAddress{u'C', 20};
// Diese Mitgliedsnummer ist bereits vergeben.
inline constexpr TextId MemberNumberInUse{u'C', 21};
// Die Gruppe kann nicht gespeichert werden. Ist der Code bereits vergeben?
inline constexpr TextId GroupCannotBeSaved{u'C', 22};
// Die letzte Variante kann nicht gelöscht werden.
inline constexpr TextId LastFilterCannotBeDeleted{u'C', 23};
// Neue Variante
inline constexpr TextId NewFilter{u'C', 24};
// Ausgeschlossen
inline constexpr TextId Excluded{u'C', 26};
// Alle Gruppen
inline constexpr TextId AllGroups{u'C', 27};
// , nach Gruppen getrennt
inline constexpr TextId SplitByGroups{u'C', 28};
// , nicht nach Gruppen getrennt
inline constexpr TextId NotSplitByGroups{u'C', 29};
// Alle Mitglieder
inline constexpr TextId AllMembers{u'C', 30};
// Gruppen:
inline constexpr TextId GroupsLabel{u'C', 31};
// Mitglieder
inline constexpr TextId Members{u'C', 32};
// Auswahl der Mitglieder bearbeiten
inline constexpr TextId EditChoiceMembers{u'C', 33};
// Nur Mitglieder:
inline constexpr TextId OnlyMembers{u'C', 34};
// Mitglieder werden ausgewählt...
inline constexpr TextId SelectingMembers{u'C', 35};
// %d Mitglieder
inline constexpr TextId MemberCount{u'C', 36};
// Familien zusammenfassen ab Alter:
inline constexpr TextId GroupFamiliesFromAge{u'C', 37};
// Die Listendefinition %s enthält keine Spalten.
inline constexpr TextId ListDefinitionWithoutColumns{u'C', 38};
// Datum;Nummer
inline constexpr TextId MeetSortOrders{u'C', 53};
// Die Veranstaltung kann nicht gespeichert werden. Ist die Nummer bereits vergeben?
inline constexpr TextId MeetCannotBeSaved{u'C', 54};
// Diese Veranstaltung hat bereits Wettkämpfe. Bei einem Mannschaftswettkampf werden sie …
inline constexpr TextId MeetHasEventsTeam{u'C', 55};
// %d Mitglieder gedruckt...
inline constexpr TextId MembersPrinted{u'C', 67};
// Unbekannte Veranstaltungsnummer.
inline constexpr TextId UnknownMeetNumber{u'C', 73};
// Dieses Resultat ist ein Rekord und kann nicht gelöscht werden.
inline constexpr TextId RecordResultCannotBeDeleted{u'C', 78};
// Für dieses Mitglied müssen Geschlecht und Geburtsdatum erfasst sein.
inline constexpr TextId MemberNeedsSexAndBirthDate{u'C', 88};
// Vereinsrekorde
inline constexpr TextId ClubRecordsTitle{u'C', 108};
// a.K.
inline constexpr TextId ExhibitionShort{u'C', 110};
// o.R.
inline constexpr TextId NotRankedShort{u'C', 111};
// Pkt.
inline constexpr TextId PointsSuffix{u'C', 143};
// Datensicherung der Vereinsdatenbank
inline constexpr TextId BackupClubDatabase{u'C', 144};
// Mitgliedsnummer wird geändert...
inline constexpr TextId ChangingMemberNumber{u'C', 152};
// Die Daten haben ein unbekanntes oder veraltetes Format und können nicht gelesen werden.
inline constexpr TextId UnknownOrOutdatedFormat{u'C', 156};
// Soll die Variante %s auf die Grundeinstellungen zurückgesetzt werden?
inline constexpr TextId ResetFilterToDefaults{u'C', 160};
// Das Wettkampfprogramm wird erstellt...
inline constexpr TextId BuildingProgramEvents{u'C', 183};
// Diese Funktion ist nur bei einem Mannschaftswettkampf möglich.
inline constexpr TextId OnlyForTeamCompetitions{u'C', 187};
// Diese Funktion ist nur bei einem normalen Wettkampf möglich.
inline constexpr TextId OnlyForOrdinaryMeets{u'C', 191};
// Die Veranstaltung hat bereits Wettkämpfe oder Abschnitte. Diese werden ersetzt. …
inline constexpr TextId MeetHasEventsOrSessions{u'C', 195};
// (Vereine: %s)
inline constexpr TextId ClubsInParentheses{u'C', 200};
// Punkte-Rangliste
inline constexpr TextId PointsRanking{u'C', 201};
// Die Datei %s wurde übertragen.
inline constexpr TextId FileTransferred{u'C', 202};
// Alle Vereine
inline constexpr TextId AllClubs{u'C', 213};
// %d Vereine
inline constexpr TextId ClubCount{u'C', 214};
// Suchen
inline constexpr TextId Search{u'C', 215};
// Mitglieder aus der Mitgliederliste
inline constexpr TextId MembersOfMemberList{u'C', 216};
// %d Funktionen
inline constexpr TextId RoleCount{u'C', 217};
// Alle Funktionen
inline constexpr TextId AllRoles{u'C', 218};
// Das Datum liegt nicht innerhalb der Tage der Veranstaltung.
inline constexpr TextId DateNotWithinMeetDays{u'C', 219};
// (alle Disziplinen)
inline constexpr TextId AllStyles{u'C', 222};
// Es gibt keine andere Person mit diesem Namen.
inline constexpr TextId NoOtherPersonWithName{u'C', 230};
// Abschnitt
inline constexpr TextId SessionLabel{u'C', 237};
// Vereine:
inline constexpr TextId ClubsLabel{u'C', 246};
// mindestens ein Schwimmer;alle Schwimmer
inline constexpr TextId RelaySwimmerRules{u'C', 248};
// Soll diese Rekordliste gelöscht werden?
inline constexpr TextId DeleteRecordList{u'C', 249};
// Lizenz
inline constexpr TextId Registration{u'C', 250};
// (keine)
inline constexpr TextId NoneInParentheses{u'C', 252};
// Alle Mitglieder wählen
inline constexpr TextId ChooseAllMembers{u'C', 253};
// Die Mitglieder der Mitgliederliste wählen
inline constexpr TextId ChooseMembersShown{u'C', 254};
// Diese Veranstaltung enthält Rekorde und kann nicht gelöscht werden.
inline constexpr TextId MeetHoldsRecords{u'C', 256};
// Die Datenbank %s existiert nicht. Soll sie neu angelegt werden?
inline constexpr TextId DatabaseDoesNotExistCreate{u'G', 1};
// Das Verzeichnis kann nicht erstellt werden.
inline constexpr TextId FolderCannotBeCreated{u'G', 2};
// Neu
inline constexpr TextId New{u'G', 3};
// bis
inline constexpr TextId RangeTo{u'G', 7};
// nur
inline constexpr TextId OnlyPrefix{u'G', 8};
// Total
inline constexpr TextId Total{u'G', 9};
// Die Datei %s ist bereits vorhanden. Soll sie überschrieben werden?
inline constexpr TextId FileExistsReplace{u'G', 10};
// (kein Bild)
inline constexpr TextId NoImage{u'G', 11};
// - neu
inline constexpr TextId NewSuffix{u'G', 14};
// Der neue Datensatz kann nicht angelegt werden.
inline constexpr TextId NewRecordCannotBeCreated{u'G', 15};
// Der Datensatz kann nicht bearbeitet werden.
inline constexpr TextId RecordCannotBeEdited{u'G', 16};
// Der Datensatz kann nicht gelöscht werden.
inline constexpr TextId RecordCannotBeDeleted{u'G', 17};
// Die Daten wurden erfolgreich übernommen.
inline constexpr TextId DataTakenOver{u'G', 36};
// Beim Schreiben der Datei ist ein Fehler aufgetreten.
inline constexpr TextId ErrorWritingFile{u'G', 41};
// Ungültige oder fehlende Eingabe.
inline constexpr TextId InvalidInput{u'G', 45};
// Einstellungen werden geladen...
inline constexpr TextId LoadingSettings{u'G', 46};
// Das Verzeichnis %s existiert nicht.
inline constexpr TextId FolderDoesNotExist{u'G', 51};
// Hochformat
inline constexpr TextId Portrait{u'G', 52};
// Querformat
inline constexpr TextId Landscape{u'G', 53};
// ,  (unbekanntes Papierformat)
inline constexpr TextId UnknownPaperSize{u'G', 54};
// Seite
inline constexpr TextId PageLabel{u'G', 55};
// Testseite
inline constexpr TextId TestPage{u'G', 56};
// Eine Testseite drucken
inline constexpr TextId PrintTestPage{u'G', 57};
// HTML
inline constexpr TextId Html{u'G', 58};
// Als HTML-Datei speichern
inline constexpr TextId SaveAsHtmlFile{u'G', 59};
// (Kopie %d von %d)
inline constexpr TextId CopyOfCount{u'G', 60};
// Seite %d von %d
inline constexpr TextId PageOfPages{u'G', 61};
// Keine Fußzeilen
inline constexpr TextId NoFooterLines{u'G', 62};
// %d Fußzeilen
inline constexpr TextId FooterLines{u'G', 63};
// Soll der Vorgang abgebrochen werden?
inline constexpr TextId WantCancelOperation{u'G', 68};
// links;rechts;zentriert
inline constexpr TextId Alignments{u'G', 69};
// Januar;Februar;März;April;Mai;Juni;Juli;August;September;Oktober;November;Dezember
inline constexpr TextId MonthNames{u'G', 70};
// Jan;Feb;Mär;Apr;Mai;Jun;Jul;Aug;Sep;Okt;Nov;Dez
inline constexpr TextId MonthShortNames{u'G', 71};
// Sonntag;Montag;Dienstag;Mittwoch;Donnerstag;Freitag;Samstag
inline constexpr TextId DayNames{u'G', 72};
// So;Mo;Di;Mi;Do;Fr;Sa
inline constexpr TextId DayShortNames{u'G', 73};
// Diese Datei ist keine Datensicherung der Vereinsdaten.
inline constexpr TextId NotAClubBackup{u'G', 74};
// Diese Datei ist keine Datensicherung dieses Programms (die Informationsdatei fehlt).
inline constexpr TextId NotOurBackup{u'G', 75};
// Der Datenbanktreiber ist nicht verfügbar. Das Programm wird beendet.
inline constexpr TextId DatabaseDriverMissing{u'G', 76};
// Die Reorganisation der Datenbank ist abgeschlossen.
inline constexpr TextId ReorganisationComplete{u'G', 77};
// Die Datei kann nicht geschrieben werden.
inline constexpr TextId FileCannotBeWritten{u'G', 78};
// Postausgang - nicht gesendete Nachrichten;Postausgang - alle Nachrichten
inline constexpr TextId OutboxCaptions{u'G', 80};
// (%d)
inline constexpr TextId CountInParentheses{u'G', 81};
// Für dieses Programm ist keine Versionsangabe verfügbar.
inline constexpr TextId NoVersionInformation{u'G', 84};
// Datensicherung vom %s
inline constexpr TextId BackupMadeOn{u'G', 86};
// Tabelle %s wird geladen...
inline constexpr TextId LoadingTable{u'G', 87};
// Die Datei existiert nicht. Soll sie neu erstellt werden?
inline constexpr TextId FileDoesNotExistCreate{u'G', 90};
// Verzeichnis auswählen
inline constexpr TextId SelectFolder{u'G', 91};
// Die Datei existiert nicht.
inline constexpr TextId FileDoesNotExist{u'G', 92};
// Alle Dateien (*.*)|*.*|HTML-Dateien (*.htm)|*.htm
inline constexpr TextId HtmlFileFilter{u'G', 95};
// HTML-Ausgabe: %s
inline constexpr TextId HtmlOutput{u'G', 96};
// Dokument wird aufbereitet...
inline constexpr TextId PreparingDocument{u'G', 97};
// %d Datensätze verarbeitet...
inline constexpr TextId RecordsProcessed{u'G', 99};
// Auswählen...
inline constexpr TextId SelectEllipsis{u'G', 100};
// %d Datensätze geschrieben...
inline constexpr TextId RecordsWritten{u'G', 101};
// %d Mitglieder gelesen...
inline constexpr TextId MembersRead{u'G', 102};
// %d Etiketten...
inline constexpr TextId Labels{u'G', 103};
// Die Datensicherung wurde erstellt.
inline constexpr TextId BackupBeenCreated{u'G', 105};
// Das Verzeichnis kann nicht erstellt werden.
inline constexpr TextId OutputFolderCannotBeCreated{u'G', 107};
// HTML-Vorlagen (*.htt)|*.htt|Alle Dateien (*.*)|*.*
inline constexpr TextId HtmlTemplateFilter{u'G', 108};
// Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|Alle …
inline constexpr TextId ImageFileFilter{u'G', 109};
// E-Mails werden gesendet...
inline constexpr TextId SendingEMails{u'G', 111};
// %d von %d Bytes gesendet
inline constexpr TextId BytesSent{u'G', 114};
// Offline
inline constexpr TextId Offline{u'G', 120};
// Online
inline constexpr TextId Online{u'G', 121};
// %d von %d Bytes empfangen
inline constexpr TextId BytesReceived{u'G', 122};
// Empfang abgeschlossen.
inline constexpr TextId DownloadComplete{u'G', 123};
// Übertragung abgeschlossen.
inline constexpr TextId UploadComplete{u'G', 128};
// Sie verwenden bereits die neueste Programmversion.
inline constexpr TextId LatestVersionInUse{u'G', 129};
// Eine neuere Version des Programms ist verfügbar:
inline constexpr TextId NewerVersionAvailable{u'G', 131};
// mehrere Dateien
inline constexpr TextId SeveralFiles{u'G', 132};
// Das Verzeichnis enthält bereits Dateien, die dabei überschrieben werden können. …
inline constexpr TextId FolderHoldsFiles{u'G', 133};
// Der Fehlerbericht konnte nicht gesendet werden.
inline constexpr TextId ErrorReportNotSent{u'G', 135};
// Datei wird hochgeladen...
inline constexpr TextId UploadingFile{u'G', 136};
// Datei wird heruntergeladen...
inline constexpr TextId DownloadingFile{u'G', 137};
// Download fehlgeschlagen
inline constexpr TextId DownloadFailed{u'G', 140};
// %d Einträge
inline constexpr TextId Entries{u'G', 145};
// Deutsch (Schweiz);Deutsch;Französisch;Englisch …
inline constexpr TextId LanguageNames{u'G', 149};
// Suchen nach
inline constexpr TextId SearchBy{u'G', 152};
// Fehler in Zeile %d: %s
inline constexpr TextId ErrorLine{u'G', 154};
// Alle Disziplinen werden gelöscht und durch die Standard-Disziplinen ersetzt. Fortfahren?
inline constexpr TextId StylesWillBeReplaced{u'G', 155};
// Die Datensicherung stammt von einer neueren Programmversion und kann nicht geladen werden.
inline constexpr TextId BackupFromNewerVersion{u'G', 156};
// Freistil;Delphin;Rücken;Brust;Vierlagen;Beinschlag;frei
inline constexpr TextId StrokeNames{u'S', 2};
// 25m-Bahn
inline constexpr TextId Pool25m{u'S', 21};
// 50m-Bahn
inline constexpr TextId Pool50m{u'S', 22};
// 25y-Bahn
inline constexpr TextId Pool25y{u'S', 23};
// Diese Region ist in der Liste nicht vorhanden. Trotzdem übernehmen?
inline constexpr TextId RegionNotListed{u'S', 36};
// Unbekannter Ländercode.
inline constexpr TextId UnknownCountryCode{u'S', 45};
// 33m-Bahn
inline constexpr TextId Pool33m{u'S', 58};
// Startschwimmer Staffel;Offizielle Zwischenzeit;außer Konkurrenz;ohne Rang
inline constexpr TextId ResultMarks{u'S', 61};
// Vorlauf/direkter Endlauf;Swim-Off;Halbfinal;Final
inline constexpr TextId RoundNames{u'S', 62};
// (alle Bahnen)
inline constexpr TextId AllPools{u'S', 63};
// Änderungen verwerfen?
inline constexpr TextId DiscardChanges{u'Z', 1};
// Resultate;Meldungen;Staffeln;Zwischenzeiten;Wettkämpfe;Mitglieder;Lizenzen;Mannschaften …
inline constexpr TextId DependentKinds{u'Z', 2};
// Damit werden auch gelöscht:
inline constexpr TextId AlsoDeleted{u'Z', 3};
// Den Verein verlieren:
inline constexpr TextId LoseTheClub{u'Z', 4};
// Noch nicht verfügbar
inline constexpr TextId NotYetAvailable{u'Z', 5};
// Drucken
inline constexpr TextId PrintTitle{u'Z', 6};
// Rot: Geburtstag in den letzten 7 Tagen, grün: Geburtstag in den nächsten 8 Tagen
inline constexpr TextId BirthdayColourLegend{u'Z', 7};
// Neues Mitglied
inline constexpr TextId NewMemberTitle{u'Z', 8};
// Neue Gruppe
inline constexpr TextId NewGroupTitle{u'Z', 9};
// Kanton;Bundesland;Staat
inline constexpr TextId StateWords{u'Z', 10};
// Nationalität der Person (nicht Wohnort!).
inline constexpr TextId NationalityHint{u'Z', 11};

// Messages of the command line (zirmel-cli).
// Dieser Befehl braucht --db DATEI
inline constexpr TextId CliNeedsDb{u'Z', 40};
// Die Option %s braucht einen Wert
inline constexpr TextId CliOptionNeedsValue{u'Z', 41};
// Unbekannte Option: %s
inline constexpr TextId CliUnknownOption{u'Z', 42};
// Argument fehlt
inline constexpr TextId CliMissingArgument{u'Z', 43};
// Unerwartetes Argument: %s
inline constexpr TextId CliUnexpectedArgument{u'Z', 44};
// --%s braucht eine ganze Zahl, nicht "%s"
inline constexpr TextId CliNeedsWholeNumber{u'Z', 45};
// Unbekannte Sprache: %s
inline constexpr TextId CliUnknownLanguage{u'Z', 46};
// Kein Befehl angegeben
inline constexpr TextId CliNoCommand{u'Z', 47};
// Unbekannter Befehl: %s
inline constexpr TextId CliUnknownCommand{u'Z', 48};
// Die Datenbankdatei existiert nicht: %s
inline constexpr TextId CliDatabaseMissing{u'Z', 49};
// Die Datenbank ist von einem anderen Programm gesperrt (%s).
inline constexpr TextId CliDatabaseLocked{u'Z', 50};
// Die Datei kann nicht als Datenbank gelesen werden: %s (%s)
inline constexpr TextId CliDatabaseUnreadable{u'Z', 51};
// Die Datei ist keine Zirmel-Datenbank (keine SQLite-Datenbankdatei): %s
inline constexpr TextId CliNotADatabase{u'Z', 52};
// Die Datenbankdatei ist schreibgeschützt: %s
inline constexpr TextId CliDatabaseWriteProtected{u'Z', 53};
// %s angelegt (Struktur %s)
inline constexpr TextId CliCreated{u'Z', 54};
// %d Mitglieder hinzugefügt
inline constexpr TextId CliMembersAdded{u'Z', 55};
// , %d Vereine
inline constexpr TextId CliClubsAdded{u'Z', 56};
// , %d Gruppen
inline constexpr TextId CliGroupsAdded{u'Z', 57};
// Veranstaltung %d gelöscht (%s)
inline constexpr TextId CliMeetDeleted{u'Z', 58};
// %d neue Rekordeinträge gespeichert
inline constexpr TextId CliRecordEntriesStored{u'Z', 59};
// Alle Bahnen
inline constexpr TextId AllPoolsChoice{u'Z', 12};
// %d Mitglieder werden geändert. Fortfahren?
inline constexpr TextId MassMarkQuestion{u'Z', 13};
// Abgebrochen: die geschriebenen Datensätze bleiben in der Datei.
inline constexpr TextId ExportCancelled{u'Z', 14};
// %s, Summe Alter: %s, %s
inline constexpr TextId RelayAgeSum{u'Z', 15};
// Veranstaltung - Resultate erfassen: %s, %s, %s
inline constexpr TextId MeetResultsTitle{u'Z', 16};
// Ungültige Altersklassen: %s
inline constexpr TextId InvalidAgeGroups{u'Z', 17};
// Der Verein gilt für alle Resultate des Schwimmers an dieser Veranstaltung.
inline constexpr TextId ClubAppliesToMeet{u'Z', 18};

// Every name above, for the language-file test.
inline constexpr std::array all{
    ReallyDeleteEntry,
    GroupHasNoMembers,
    GroupHasMembers,
    DeletingData,
    CurrentGroupIsLast,
    MergingClubsGroupsRoles,
    MergingMembers,
    SortedBy,
    MemberSortOrders,
    UnknownMemberNumber,
    GroupMembersChanged,
    MembersChangedByGroupEdit,
    UnknownGroupCodeAt,
    PersonsAtAddress,
    MemberNumberInUse,
    GroupCannotBeSaved,
    LastFilterCannotBeDeleted,
    NewFilter,
    Excluded,
    AllGroups,
    SplitByGroups,
    NotSplitByGroups,
    AllMembers,
    GroupsLabel,
    Members,
    EditChoiceMembers,
    OnlyMembers,
    SelectingMembers,
    MemberCount,
    GroupFamiliesFromAge,
    ListDefinitionWithoutColumns,
    MeetSortOrders,
    MeetCannotBeSaved,
    MeetHasEventsTeam,
    MembersPrinted,
    UnknownMeetNumber,
    RecordResultCannotBeDeleted,
    MemberNeedsSexAndBirthDate,
    ClubRecordsTitle,
    ExhibitionShort,
    NotRankedShort,
    PointsSuffix,
    BackupClubDatabase,
    ChangingMemberNumber,
    UnknownOrOutdatedFormat,
    ResetFilterToDefaults,
    BuildingProgramEvents,
    OnlyForTeamCompetitions,
    OnlyForOrdinaryMeets,
    MeetHasEventsOrSessions,
    ClubsInParentheses,
    PointsRanking,
    FileTransferred,
    AllClubs,
    ClubCount,
    Search,
    MembersOfMemberList,
    RoleCount,
    AllRoles,
    DateNotWithinMeetDays,
    AllStyles,
    NoOtherPersonWithName,
    SessionLabel,
    ClubsLabel,
    RelaySwimmerRules,
    DeleteRecordList,
    Registration,
    NoneInParentheses,
    ChooseAllMembers,
    ChooseMembersShown,
    MeetHoldsRecords,
    DatabaseDoesNotExistCreate,
    FolderCannotBeCreated,
    New,
    RangeTo,
    OnlyPrefix,
    Total,
    FileExistsReplace,
    NoImage,
    NewSuffix,
    NewRecordCannotBeCreated,
    RecordCannotBeEdited,
    RecordCannotBeDeleted,
    DataTakenOver,
    ErrorWritingFile,
    InvalidInput,
    LoadingSettings,
    FolderDoesNotExist,
    Portrait,
    Landscape,
    UnknownPaperSize,
    PageLabel,
    TestPage,
    PrintTestPage,
    Html,
    SaveAsHtmlFile,
    CopyOfCount,
    PageOfPages,
    NoFooterLines,
    FooterLines,
    WantCancelOperation,
    Alignments,
    MonthNames,
    MonthShortNames,
    DayNames,
    DayShortNames,
    NotAClubBackup,
    NotOurBackup,
    DatabaseDriverMissing,
    ReorganisationComplete,
    FileCannotBeWritten,
    OutboxCaptions,
    CountInParentheses,
    NoVersionInformation,
    BackupMadeOn,
    LoadingTable,
    FileDoesNotExistCreate,
    SelectFolder,
    FileDoesNotExist,
    HtmlFileFilter,
    HtmlOutput,
    PreparingDocument,
    RecordsProcessed,
    SelectEllipsis,
    RecordsWritten,
    MembersRead,
    Labels,
    BackupBeenCreated,
    OutputFolderCannotBeCreated,
    HtmlTemplateFilter,
    ImageFileFilter,
    SendingEMails,
    BytesSent,
    Offline,
    Online,
    BytesReceived,
    DownloadComplete,
    UploadComplete,
    LatestVersionInUse,
    NewerVersionAvailable,
    SeveralFiles,
    FolderHoldsFiles,
    ErrorReportNotSent,
    UploadingFile,
    DownloadingFile,
    DownloadFailed,
    Entries,
    LanguageNames,
    SearchBy,
    ErrorLine,
    StylesWillBeReplaced,
    BackupFromNewerVersion,
    StrokeNames,
    Pool25m,
    Pool50m,
    Pool25y,
    RegionNotListed,
    UnknownCountryCode,
    Pool33m,
    ResultMarks,
    RoundNames,
    AllPools,
    DiscardChanges,
    DependentKinds,
    AlsoDeleted,
    LoseTheClub,
    NotYetAvailable,
    PrintTitle,
    BirthdayColourLegend,
    NewMemberTitle,
    NewGroupTitle,
    StateWords,
    NationalityHint,
    CliNeedsDb,
    CliOptionNeedsValue,
    CliUnknownOption,
    CliMissingArgument,
    CliUnexpectedArgument,
    CliNeedsWholeNumber,
    CliUnknownLanguage,
    CliNoCommand,
    CliUnknownCommand,
    CliDatabaseMissing,
    CliDatabaseLocked,
    CliDatabaseUnreadable,
    CliNotADatabase,
    CliDatabaseWriteProtected,
    CliCreated,
    CliMembersAdded,
    CliClubsAdded,
    CliGroupsAdded,
    CliMeetDeleted,
    CliRecordEntriesStored,
    AllPoolsChoice,
    MassMarkQuestion,
    ExportCancelled,
    RelayAgeSum,
    MeetResultsTitle,
    InvalidAgeGroups,
    ClubAppliesToMeet,
};

} // namespace text
} // namespace zirmel::core
