// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "core/dateformat.h"
#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "support/days.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;
using zirmel::test::day;

// Qt Test case for TDmoClub. Each slot gets a new club database from init in a temporary
// directory, with the module created but not yet opened. Each slot opens it itself, some after
// changing the file through a separate connection or after setting the hooks that Open calls.
class TstDmoClub : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every slot. The file is removed before CreateClubDatabase because the temporary
    // directory lives as long as the test object, so the database changed by the previous slot
    // would still be there. The fixture rows are then written with plain SQL, outside the module.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_module = std::make_unique<TDmoClub>();
        m_path = m_dir.filePath(QStringLiteral("club.db"));
        QFile::remove(m_path);
        // Only the schema comes from here. Clubs, meets and members are inserted below, so any row
        // the tests count beyond these was added by the module itself.
        QVERIFY(CreateClubDatabase(m_path).ok());
        TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_path).ok());
        // Two clubs, two meets (home and abroad), members of both sexes, a relay.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into CLUBS (CLUBSID, CODE, NAME, SHORTNAME, LSC, NATION) values "
            "(1, 'SCZ', 'Schwimmclub Zürich', 'SC Zürich', 'RZO', 'SUI'), (2, '', 'Gäste', 'Gäste', '', 'GER')")));
        // Meet 1 spans two days with POOL 0 and meet 2 lasts one day with POOL 1. displayFields
        // expects 25m for the first and 50m for the second, and the two-day span gives the
        // "9./10.3" form of DateDisplay.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEETS (MEETSID, NAME, PLACE, NATION, MINDATE, MAXDATE, POOL, AGECALCTYPE, AGEDATE) values "
            "(1, 'Heimmeeting', 'Zürich', 'SUI', :PD1, :PD2, 0, 0, :PAGE), (2, 'Auswärts', 'München', 'GER', :PD3, :PD3, 1, 0, :PAGE)"),
            {{QStringLiteral("PD1"), day(2024, 3, 9)}, {QStringLiteral("PD2"), day(2024, 3, 10)},
             {QStringLiteral("PD3"), day(2024, 5, 4)}, {QStringLiteral("PAGE"), day(2024, 12, 31)}}));
        // Member 3 has ACTIVE 0 and CLUBSID1 2. openSetsUpTables relies on this when the filtered
        // members table shows two of three rows, and clubAtMeetAndPeople relies on it when it
        // expects club 2 for that member. The doubled quote is SQL escaping for one apostrophe.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, BIRTHDATE, CLUBSID1, ACTIVE) values "
            "(1, 'O''Neill', 'Zoë', 1, :PB1, 1, 1), (2, 'Müller', 'Jürg', 0, :PB2, 1, 1), (3, 'Aebi', 'Anna', 1, :PB1, 2, 0)"),
            {{QStringLiteral("PB1"), day(2012, 6, 1)}, {QStringLiteral("PB2"), day(2010, 2, 1)}}));
    }
    // Destroying the module after each slot means the next slot starts without tables, hooks or
    // caches left over from this one.
    void cleanup() { m_module.reset(); }

    // With STYLES emptied, Open must call onStylesEmpty exactly once. At that point the clubs
    // table must not yet be open, so the hook can fill the styles before the rest loads. The hook
    // writes the defaults through the module's own connection and refreshes TblStyles. Afterwards
    // 47 styles exist and style 24 has a relay name.
    void openWithoutStyles()
    {
        TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_path).ok());
        QVERIFY(execOk(c, QStringLiteral("delete from STYLES")));
        c.Close();
        // Starts as true, so the check for false below passes only if the hook really ran and saw
        // the clubs table closed.
        bool clubsOpenWhenAsked = true;
        int calls = 0;
        // The lambda captures locals by reference. It stays valid only while this slot runs, and
        // cleanup drops the module afterwards.
        m_module->onStylesEmpty = [&](TDmoClub &m) {
            ++calls;
            clubsOpenWhenAsked = m.TblClubs().isOpen();
            QVERIFY(WriteDefaultStyles(m.connection()).ok());
            m.TblStyles().RefreshKeep();
        };
        QVERIFY(m_module->Open(m_path).ok());
        QCOMPARE(calls, 1);
        QVERIFY(!clubsOpenWhenAsked);
        QCOMPARE(m_module->TblStyles().recordCount(), 47);
        QCOMPARE(m_module->StyleName(24, false), QStringLiteral("4 x 100m Freistil"));
    }

    // Checks what Open prepares. The attach directory handed to onConnectionOpened lies beside the
    // file: for club.db it is club-attach. FILTERS holds the system row and "All", with the
    // counter already at 3. The "All" filter has a YOBMAX of 2099, and the record lists dataset is
    // open and sorted by SORTCODE.
    void openSetsUpTables()
    {
        QString attach;
        m_module->onConnectionOpened = [&](TOxaADOConnection &, const QString &dir) { attach = dir; };
        QVERIFY(m_module->Open(m_path).ok());
        QCOMPARE(attach, m_dir.filePath(QStringLiteral("club-attach")));
        QCOMPARE(m_module->connection().SelectList(QStringLiteral("select FILTERSID || ':' || NAME from FILTERS order by FILTERSID")).value(),
                 QStringLiteral("1:@@SYSTEM@@,2:All"));
        QCOMPARE(m_module->connection().NextId(QStringLiteral("GEN_FILTERSID")).value(), 3);
        QCOMPARE(m_module->TblFilters().asInteger(QStringLiteral("YOBMAX")), 2099);
        QVERIFY(m_module->CDSetRecordlists().isOpen());
        QCOMPARE(m_module->CDSetRecordlists().indexName(), QStringLiteral("SORTCODE"));
        // Opening again does not add filter rows, and opening and closing write nothing.
        QVERIFY(m_module->Close().ok());
        // The file bytes are taken after Close and compared after a further Open/Close pair. Equal
        // bytes show that opening a database that already has its filter rows writes nothing at
        // all. It also adds no duplicate filters, as the count of 2 shows.
        const QByteArray before = test::readFile(m_path);
        QVERIFY(m_module->Open(m_path).ok());
        QCOMPARE(selectInt(m_module->connection(), QStringLiteral("select count(*) from FILTERS")), 2);
        QVERIFY(m_module->Close().ok());
        QCOMPARE(test::readFile(m_path), before);
        QVERIFY(m_module->Open(m_path).ok());
        // The members table shows only active members once filtering is on.
        m_module->TblMembersShow().setFiltered(true);
        QCOMPARE(m_module->TblMembersShow().recordCount(), 2);
    }

    // Opening a database whose FILTERS table is empty must not create the system rows. The
    // unchanged bytes after Open and Close prove this. Only the explicit EnsureSystemFilters call
    // inserts them.
    void systemFiltersAreNotWrittenByOpening()
    {
        // (The counter has handed out 1 and 2 already: "All" gets 3.)
        // A database made before the system rows came with it: opening leaves it alone, the
        // quick run (which writes its row anyway) adds them.
        {
            // The inner block ends this connection's lifetime before the file bytes are read and
            // the module opens it.
            TOxaADOConnection c;
            QVERIFY(c.OpenFile(m_path).ok());
            QVERIFY(execOk(c, QStringLiteral("delete from FILTERS")));
        }
        const QByteArray before = test::readFile(m_path);
        QVERIFY(m_module->Open(m_path).ok());
        QCOMPARE(selectInt(m_module->connection(), QStringLiteral("select count(*) from FILTERS")), 0);
        QVERIFY(m_module->Close().ok());
        QCOMPARE(test::readFile(m_path), before);
        QVERIFY(m_module->Open(m_path).ok());
        QVERIFY(m_module->EnsureSystemFilters().ok());
        QCOMPARE(m_module->connection().SelectList(QStringLiteral("select FILTERSID || ':' || NAME from FILTERS order by FILTERSID")).value(),
                 QStringLiteral("1:@@SYSTEM@@,3:All"));
        // The module's own filters table shows both new rows without reopening the module.
        QCOMPARE(m_module->TblFilters().recordCount(), 2);
    }

    // With the file set to read-only, a plain Open fails with a message containing
    // "write-protected". Opening with OpenMode::ReadOnly succeeds and reads all three members,
    // because the members table is not filtered here. It refuses a delete, and the file bytes are
    // unchanged after Close.
    void writeProtectedFileOpensForReading()
    {
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = test::readFile(m_path);
        // (root writes whatever the mode says.)
        if (::geteuid() != 0) {
            auto st = m_module->Open(m_path);
            QVERIFY(!st);
            QVERIFY(st.error().message.contains(QStringLiteral("write-protected")));
        }
        // The members table is not filtered here, so the inactive member counts too, giving 3.
        QVERIFY(m_module->Open(m_path, TOxaADOConnection::OpenMode::ReadOnly).ok());
        QCOMPARE(m_module->TblMembersShow().recordCount(), 3);
        QVERIFY(!m_module->connection().ExecSQL(QStringLiteral("delete from MEMBERS")));
        QVERIFY(m_module->Close().ok());
        QCOMPARE(test::readFile(m_path), before);
        // The write permission is given back so the file is writable again after this slot.
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
    }

    // Covers the computed display columns. featureCountry names the home nation, so the meet held
    // in SUI shows its place alone and an empty NationDisplay. The meet abroad gets " (GER)" after
    // the place, in both the table column and MeetInfo.placeText.
    void displayFields()
    {
        m_module->featureCountry = QStringLiteral("SUI");
        // ApplyDateFormats is a free function, so these formats stay in effect for the slots that
        // run after this one in the same process. The session heading test uses FormatDate with
        // them.
        core::ApplyDateFormats(QStringLiteral("d.m.yy"), QStringLiteral("d. mmmm yyyy"));
        QVERIFY(m_module->Open(m_path).ok());
        TOxaADOTable &meets = m_module->TblMeetsShow();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        QCOMPARE(meets.asString(QStringLiteral("PlaceDisplay")), QStringLiteral("Zürich"));
        QCOMPARE(meets.asString(QStringLiteral("NationDisplay")), QString());
        // The lists show the whole year even with a two-digit short format; the one-line text keeps it.
        QCOMPARE(meets.asString(QStringLiteral("DateDisplay")), QStringLiteral("9./10.3.2024"));
        // The one-line text joins place, short date and course with ", ". POOL 0 becomes "25m",
        // and MeetInfo(2).courseText shows that POOL 1 becomes "50m".
        QCOMPARE(meets.asString(QStringLiteral("PlaceDatePoolDisplay")), QStringLiteral("Zürich, 9./10.3.24, 25m"));
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 2));
        QCOMPARE(meets.asString(QStringLiteral("PlaceDisplay")), QStringLiteral("München (GER)"));
        QCOMPARE(meets.asString(QStringLiteral("NationDisplay")), QStringLiteral("GER"));
        QCOMPARE(m_module->MeetInfo(2).placeText, QStringLiteral("München (GER)"));
        QCOMPARE(m_module->MeetInfo(2).courseText, QStringLiteral("50m"));

        TOxaADOTable &members = m_module->TblMembersShow();
        QVERIFY(members.locate(QStringLiteral("MEMBERSID"), 1));
        // The full name is the last name, a space, then the first name. The stored apostrophe
        // comes back as one character.
        QCOMPARE(members.asString(QStringLiteral("FullnameDisplay")), QStringLiteral("O'Neill Zoë"));

        TOxaADOConnection &c = m_module->connection();
        // Result 1 has RANK 0 and result 2 has RANK 3, so RankDisplay shows "-" for the first and
        // "3." for the second. TOTALTIME 623040 is expected to be shown as "1:02.34" after
        // trimming the padding.
        QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTDATE, TOTALTIME, RANK) values "
                                         "(1, 1, 2, 2, :PD, 623040, 0), (2, 2, 1, 13, :PD, 0, 3)"),
                       {{QStringLiteral("PD"), day(2024, 5, 4)}}));
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TEAMNUMB, STYLESID, SEX, ENTRYSEX, "
                                         "MINAGE, MAXAGE, ENTRYMINAGE, ENTRYMAXAGE, TOTALTIME, RANK) values "
                                         "(1, 1, 1, 0, 24, 1, 1, 0, 99, 10, 12, 0, 0), (2, 1, 1, 2, 24, 2, 2, 0, 99, 0, 99, 0, 1)")));
        // This row places member 1 in club 2 for meet 2. Result 1's ClubCodeDisplay therefore
        // takes club 2's empty code rather than the SCZ code of CLUBSID1.
        QVERIFY(execOk(c, QStringLiteral("insert into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (1, 2, 2)")));
        // An empty condition selects every result, so both inserted rows can be located.
        QVERIFY(m_module->SetResultsCondition(QString(), true).ok());
        TOxaADOClientDataSet &r = m_module->CDSetResults();
        QVERIFY(r.locate(QStringLiteral("RESULTSID"), 1));
        QCOMPARE(r.asString(QStringLiteral("RankDisplay")), QStringLiteral("-"));
        QCOMPARE(r.asString(QStringLiteral("TimeDisplay")).trimmed(), QStringLiteral("1:02.34"));
        QCOMPARE(r.asString(QStringLiteral("FullnameDisplay")), QStringLiteral("O'Neill Zoë"));
        // YOBDisplay shows only the last two digits of the birth year.
        QCOMPARE(r.asString(QStringLiteral("YOBDisplay")), QStringLiteral("12"));
        QCOMPARE(r.asString(QStringLiteral("ClubCodeDisplay")), QString());     // club 2 has an empty code
        QCOMPARE(r.asString(QStringLiteral("PlaceDisplay")), QStringLiteral("München (GER)"));
        QCOMPARE(r.asString(QStringLiteral("StyleDisplay")), QStringLiteral("100m Freistil"));
        QVERIFY(r.locate(QStringLiteral("RESULTSID"), 2));
        QCOMPARE(r.asString(QStringLiteral("RankDisplay")), QStringLiteral("3."));

        // The condition text carries a named parameter. The map binds PMEET to meet 1, where both
        // relays were inserted.
        QVERIFY(m_module->SetRelaysCondition(QStringLiteral("MEETSID = :PMEET"), {{QStringLiteral("PMEET"), 1}}).ok());
        TOxaADOClientDataSet &rel = m_module->CDSetRelays();
        QVERIFY(rel.locate(QStringLiteral("RELAYSID"), 1));
        // SEX 1 gives "Damen" after the club's short name. TEAMNUMB 0 adds no number, while relay
        // 2 with SEX 2 and TEAMNUMB 2 gives "mixed 2". Entry ages 10 and 12 show as "10-12", and
        // ages 0 to 99 show as "allg.".
        QCOMPARE(rel.asString(QStringLiteral("NameDisplay")), QStringLiteral("SC Zürich Damen"));
        QCOMPARE(rel.asString(QStringLiteral("EntryAgeDisplay")), QStringLiteral("10-12"));
        QCOMPARE(rel.asString(QStringLiteral("AgeDisplay")), QStringLiteral("allg."));
        QVERIFY(rel.locate(QStringLiteral("RELAYSID"), 2));
        QCOMPARE(rel.asString(QStringLiteral("NameDisplay")), QStringLiteral("SC Zürich mixed 2"));
        QCOMPARE(rel.asString(QStringLiteral("RankDisplay")), QStringLiteral("1."));

        // The display joins code, LSC and nation with " / ". Club 2 has an empty code and an empty
        // LSC, and gives "? / GER": the missing code becomes "?" and the missing LSC is dropped.
        const TClubInfo club = m_module->ClubInfo(1);
        QCOMPARE(club.display, QStringLiteral("SCZ / RZO / SUI"));
        QCOMPARE(m_module->ClubInfo(2).display, QStringLiteral("? / GER"));
        // For an unknown id, ClubInfo returns an empty name but keeps the id that was asked for.
        QCOMPARE(m_module->ClubInfo(77).name, QString());
        QCOMPARE(m_module->ClubInfo(77).id, 77);
        // "1; 2" is split on the semicolon and the codes are joined with ", ". Club 2's empty code
        // leaves an empty last entry.
        QCOMPARE(m_module->ClubCodes(QStringLiteral("1; 2")), QStringLiteral("SCZ, "));
        // Both an unknown id and id 0 give sex -1.
        QCOMPARE(m_module->MemberInfo(99).sex, -1);
        QCOMPARE(m_module->MemberInfo(0).sex, -1);
        QCOMPARE(m_module->MemberInfo(2).displayName, QStringLiteral("Müller Jürg"));
        m_module->upperCaseNames = true;
        // With the third argument true, only the last name is upper-cased. With a link and the
        // fifth argument true, the name is wrapped in an anchor that opens a new window.
        QCOMPARE(FullName(QStringLiteral("Müller"), QStringLiteral("Jürg"), true), QStringLiteral("MÜLLER Jürg"));
        QCOMPARE(FullName(QStringLiteral("A"), QString(), false, QStringLiteral("http://x"), true),
                 QStringLiteral("<a href=\"http://x\" target=\"_blank\">A</a>"));
    }

    // Sessions and events are written through a separate connection. GEN_EVENTSID is set to 2 so
    // new events get keys after the inserted ones. LoadSessionsEvents then loads the sessions and
    // events of the meet located in TblMeets into client datasets and records that meet's id.
    void sessionsAndEvents()
    {
        TOxaADOConnection c0;
        QVERIFY(c0.OpenFile(m_path).ok());
        // Session 1 starts at 9.5/24 of a day, which NameDisplay shows as 09:30. Session 2 has
        // date and time 0, and its name has "?" in place of both.
        QVERIFY(execOk(c0, QStringLiteral("insert into SESSIONS (SESSIONSID, MEETSID, NUMB, STARTDATE, STARTTIME) values "
                                          "(1, 1, 1, :PD, :PT), (2, 1, 2, 0, 0)"),
                       {{QStringLiteral("PD"), day(2024, 3, 9)}, {QStringLiteral("PT"), 9.5 / 24}}));
        // Event 1 has MAXAGE 0, and its name shows "10-0" as stored. Event 2 uses relay style 24,
        // which is the only one left when relay-only events are shown.
        QVERIFY(execOk(c0, QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, SESSIONNUMB, NUMB, EVENTTYP, STYLESID, SEX, MINAGE, MAXAGE, "
                                          "LIMITMAX0, LIMITMIN0) values (1, 1, 1, 1, 0, 2, 1, 10, 0, 900000, 0), "
                                          "(2, 1, 2, 2, 0, 24, 0, 0, 99, 0, 0)")));
        QVERIFY(c0.SetCounter(QStringLiteral("GEN_EVENTSID"), 2).ok());
        c0.Close();
        QVERIFY(m_module->Open(m_path).ok());
        QVERIFY(m_module->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        auto loaded = m_module->LoadSessionsEvents();
        QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error().message));
        QCOMPARE(m_module->loadedMeetId(), 1);
        TOxaADOClientDataSet &s = m_module->CDSetSessions();
        QCOMPARE(s.indexName(), QStringLiteral("NUMBER"));
        s.first();
        // A session name is its number, date and time joined by " - ". The date part follows the
        // current format, so only the two ends are checked.
        QVERIFY(s.asString(QStringLiteral("NameDisplay")).startsWith(QStringLiteral("1 - ")));
        QVERIFY(s.asString(QStringLiteral("NameDisplay")).endsWith(QStringLiteral(" - 09:30")));
        s.next();
        QCOMPARE(s.asString(QStringLiteral("NameDisplay")), QStringLiteral("2 - ?"));

        TOxaADOClientDataSet &e = m_module->CDSetEvents();
        e.first();
        QCOMPARE(e.asString(QStringLiteral("NameDisplay")), QStringLiteral("1 - 100m Freistil, Damen, 10-0"));
        // The heading is expected to end in the same session text, with the date in the long
        // format.
        const QString heading = m_module->SessionHeading();
        QVERIFY2(heading.endsWith(QStringLiteral("1 - ") + core::FormatDate(true, QDate(2024, 3, 9)) + QStringLiteral(" - 09:30")),
                 qPrintable(heading));
        // A new event repeats the current one; a MAXAGE of 0 becomes 99.
        QVERIFY(e.append().ok());
        // The new row takes STYLESID, MINAGE and MEETSID from event 1, which was current when
        // append was called.
        QCOMPARE(e.asInteger(QStringLiteral("STYLESID")), 2);
        QCOMPARE(e.asInteger(QStringLiteral("MINAGE")), 10);
        QCOMPARE(e.asInteger(QStringLiteral("MAXAGE")), 99);
        QCOMPARE(e.asInteger(QStringLiteral("MEETSID")), 1);
        // The new event gets its own number, 3, before it is posted.
        e.setValue(QStringLiteral("NUMB"), 3);
        QVERIFY(e.post().ok());
        // Only event 2 has a relay style, so one row remains. Turning the filter off shows the two
        // loaded events plus the posted one.
        m_module->setRelayOnlyEvents(true);
        QCOMPARE(e.recordCount(), 1);
        m_module->setRelayOnlyEvents(false);
        QCOMPARE(e.recordCount(), 3);

        const TEventInfo info = m_module->EventSummary(1);
        QCOMPARE(info.eventNumber, 1);
        QCOMPARE(info.style.id, 2);
        QCOMPARE(info.minAge, 10);
        QCOMPARE(info.limitMax[0], 900000);
        // For an event that does not exist, minAge comes back as 99.
        QCOMPARE(m_module->EventSummary(9).minAge, 99);

        // Switching to another meet writes the events of the first.
        QVERIFY(m_module->TblMeets().locate(QStringLiteral("MEETSID"), 2));
        loaded = m_module->LoadSessionsEvents();
        QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : loaded.error().message));
        QCOMPARE(m_module->CDSetEvents().recordCount(), 0);
        QCOMPARE(selectInt(m_module->connection(), QStringLiteral("select count(*) from EVENTS where MEETSID = 1")), 3);
    }

    void stylesAndChoices()
    {
        QVERIFY(m_module->Open(m_path).ok());
        // Style 24 has relayCount 1. An unknown style reports distance -1.
        QCOMPARE(m_module->StyleInfo(24).relayCount, 1);
        QCOMPARE(m_module->StyleInfo(999).distance, -1);
        // With true, the name comes back with a leading space.
        QCOMPARE(m_module->StyleName(2, true), QStringLiteral(" 100m Freistil"));
        QCOMPARE(m_module->StyleIdOf(0, 0, 2).value(), 2);
        // 3000 m freestyle is no default style: it is added after the highest id.
        QCOMPARE(m_module->StyleIdOf(0, 0, 10).value(), 51);
        QCOMPARE(selectInt(m_module->connection(), QStringLiteral("select DISTANCE from STYLES where STYLESID = 51")), 10);
        QCOMPARE(m_module->StyleIdOf(0, 0, 10).value(), 51);
        // A distance of -1 is passed through as -1.
        QCOMPARE(m_module->StyleIdOf(0, 0, -1).value(), -1);
        // The first entry carries the number 0, and the relay names follow from the second entry
        // on.
        const core::TOxaStringList relays = m_module->StyleChoices(false, true, true);
        QCOMPARE(relays.numberAt(0), 0);
        QCOMPARE(relays.at(1), QStringLiteral("4 x 50m Freistil"));
        QCOMPARE(m_module->StyleChoices(true, false, false).count(), 27);     // 26 default ones and 3000 m
        QCOMPARE(m_module->CourseChoices(false, false).size(), 5);
        core::TOxaStringList clubs;
        // One string is added per club row, so the two fixture clubs give 2.
        m_module->ClubsIntoStrings(clubs);
        QCOMPARE(clubs.count(), 2);
    }

    // With no MEMBERSMEETS row, MemberClubAtMeet falls back to the member's CLUBSID1, and an
    // unknown member gives -1. Setting another club writes a row. Setting the home club back keeps
    // one row, and club 0 deletes it, after which the fallback gives 1 again.
    void clubAtMeetAndPeople()
    {
        QVERIFY(m_module->Open(m_path).ok());
        TOxaADOConnection &c = m_module->connection();
        QCOMPARE(m_module->MemberClubAtMeet(1, 1), 1);
        QCOMPARE(m_module->MemberClubAtMeet(99, 1), -1);
        QVERIFY(m_module->SetMemberClubAtMeet(1, 1, 2).ok());
        QCOMPARE(m_module->MemberClubAtMeet(1, 1), 2);
        QVERIFY(m_module->SetMemberClubAtMeet(1, 1, 1).ok());
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEMBERSMEETS")), 1);
        QVERIFY(m_module->SetMemberClubAtMeet(1, 1, 0).ok());
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEMBERSMEETS")), 0);
        QCOMPARE(m_module->MemberClubAtMeet(1, 1), 1);

        // Participants: results of the meet, swimmers of its relays sorted in by name.
        QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB) values "
                                         "(1, 2, 1, 2, 1), (2, 1, 1, 2, 0)")));
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, STYLESID, EVENTNUMB) values (1, 1, 1, 24, 2)")));
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 3), (1, 2, 2)")));
        QVERIFY(execOk(c, QStringLiteral("insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 1, 3, 0)")));
        // Participants works on the meet located here.
        QVERIFY(m_module->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        auto people = m_module->Participants(false, true);
        QVERIFY(people.ok());
        QStringList names;
        for (const TMemberInfo &m : *people)
            names << m.displayName + u'/' + QString::number(m.clubId);
        QCOMPARE(names.join(u','), QStringLiteral("Aebi Anna/2,Müller Jürg/1,O'Neill Zoë/1"));
        // With the flags swapped, only one member is returned.
        auto entered = m_module->Participants(true, false);
        QCOMPARE(entered->size(), 1);
        auto ids = m_module->MemberIdsOfMeet(0, true, true, true, false, false);
        // The ids come back in ascending order and comma-joined by toText.
        QCOMPARE(ids->toText(), QStringLiteral("1,2,3"));
        QCOMPARE(m_module->MemberIdsOfMeet(1, true, false, false, true, false)->toText(), QStringLiteral("2"));
        // Results and relays of meet 1 use styles 2 and 24, yet only one style is counted.
        QCOMPARE(m_module->StylesOfMeet(1)->size(), 1);
    }

    // SetDutyMemberList accepts "," and ";" as separators. Replacing "5,9" with "5;7" keeps member
    // 5's JUDGES row with its id, drops 9 and adds 7. For duty type 1, FirstDutyMember gives 0
    // while nobody is set. SetDutyMember replaces the one member, and 0 clears the list.
    void duties()
    {
        QVERIFY(m_module->Open(m_path).ok());
        QVERIFY(m_module->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        TOxaADOConnection &c = m_module->connection();
        QVERIFY(execOk(c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME) values (5, 'E'), (7, 'G'), (9, 'I')")));
        QVERIFY(m_module->SetDutyMemberList(4, QStringLiteral("5,9")).ok());
        const QString idsBefore = c.SelectList(QStringLiteral("select JUDGESID from JUDGES where MEMBERSID = 5")).value();
        QVERIFY(m_module->SetDutyMemberList(4, QStringLiteral("5;7")).ok());
        QCOMPARE(c.SelectList(QStringLiteral("select MEMBERSID from JUDGES where TYP = 4 order by MEMBERSID")).value(), QStringLiteral("5,7"));
        QCOMPARE(c.SelectList(QStringLiteral("select JUDGESID from JUDGES where MEMBERSID = 5")).value(), idsBefore);
        auto members = m_module->DutyMembers(4);
        QCOMPARE(members->size(), 2);
        QCOMPARE(members->first().lastName, QStringLiteral("E"));

        QCOMPARE(m_module->FirstDutyMember(1).value(), 0);
        QVERIFY(m_module->SetDutyMember(1, 9).ok());
        QCOMPARE(m_module->FirstDutyMember(1).value(), 9);
        QVERIFY(m_module->SetDutyMember(1, 7).ok());
        QCOMPARE(m_module->DutyMemberList(1).value(), QStringLiteral("7"));
        QVERIFY(m_module->SetDutyMember(1, 0).ok());
        QCOMPARE(m_module->DutyMemberList(1).value(), QString());
    }

    // Results 1 and 2 are at meet 1 (POOL 0) and result 3 is at meet 2 (POOL 1). In list 1, result
    // 1 (600000) beats result 2 (650000). Result 3 is faster still but stays current in its own
    // pool slot. In list 2, result 2 is the only record, so it is current there, and list 0
    // reports it current too.
    void recordMarks()
    {
        QVERIFY(m_module->Open(m_path).ok());
        TOxaADOConnection &c = m_module->connection();
        // Two lists; in list 2 (a youth list) the slower time is the current record.
        QVERIFY(execOk(c, QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CODE) values (1, 'Club', 'CR'), (2, 'Jugend', 'JR')")));
        QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) values "
                                         "(1, 1, 1, 2, 600000), (2, 3, 1, 2, 650000), (3, 3, 2, 2, 590000)")));
        QVERIFY(execOk(c, QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) values (1, 1, 1), (2, 2, 1), (3, 2, 2), (4, 3, 1)")));
        RecordMarks &marks = m_module->recordMarks();
        QVERIFY(marks.IsCurrentRecord(1, 1));
        QVERIFY(!marks.IsCurrentRecord(2, 1));
        QVERIFY(marks.IsCurrentRecord(2, 2));
        QVERIFY(marks.IsCurrentRecord(2, 0));
        QVERIFY(marks.IsCurrentRecord(3, 0));       // 50 m pool: a slot of its own
        // Without the second flag, every list holding the result is named. With it, only lists
        // where the result is current are named, and an unknown result gives an empty string.
        QCOMPARE(marks.RecordCodes(2, false).value(), QStringLiteral("CR,JR"));
        QCOMPARE(marks.RecordCodes(2, true).value(), QStringLiteral("JR"));
        QCOMPARE(marks.RecordCodes(9, true).value(), QString());
        QCOMPARE(marks.HasRecord(2, 1, false).value(), true);
        QCOMPARE(marks.HasRecord(2, 1, true).value(), false);
        // A faster record in list 2 takes over once the marks are rebuilt.
        QVERIFY(execOk(c, QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) values (5, 1, 2)")));
        // Moving the counter to 5 lets the record appended below get a key after the rows inserted
        // by hand.
        QVERIFY(c.SetCounter(QStringLiteral("GEN_RECORDSID"), 5).ok());
        // The marks still answer from what they built before, so the direct insert does not show
        // yet.
        QVERIFY(marks.IsCurrentRecord(2, 2));
        m_module->CDSetRecordlists().close();
        QVERIFY(m_module->CDSetRecordlists().open().ok());
        QVERIFY(m_module->SetRecordsCondition(QStringLiteral("RECORDLISTSID = 2")).ok());
        QCOMPARE(m_module->CDSetRecords().asString(QStringLiteral("RecordListText")), QStringLiteral("Jugend"));
        QVERIFY(m_module->CDSetRecords().append().ok());
        // A new record row is approved today by default.
        QVERIFY(m_module->CDSetRecords().asDateTime(QStringLiteral("APPROVED")) == core::DateValue::today());
        m_module->CDSetRecords().setValue(QStringLiteral("RESULTSID"), 3);
        QVERIFY(m_module->CDSetRecords().post().ok());
        QVERIFY(m_module->SetRecordsCondition(QString()).ok());
        // After the record lists are reopened and the records posted and reloaded, result 1
        // (600000) beats result 2 in list 2, and result 2 is no longer current there.
        QVERIFY(!marks.IsCurrentRecord(2, 2));
    }

    // SetResultsCondition rereads only when the condition changes. The lower-case spelling counts
    // as the same condition, so the third result stays unseen. The parameterised text counts as
    // new and reads all 3.
    void conditionsAndChildren()
    {
        QVERIFY(m_module->Open(m_path).ok());
        TOxaADOConnection &c = m_module->connection();
        QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID) values (1, 1, 1, 2), (2, 2, 1, 2)")));
        QVERIFY(execOk(c, QStringLiteral("insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (1, 50, 300000)")));
        QVERIFY(m_module->SetResultsCondition(QStringLiteral("MEETSID = 1"), false).ok());
        QCOMPARE(m_module->CDSetResults().recordCount(), 2);
        // The same condition again reads nothing anew.
        QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID) values (3, 1, 1, 2)")));
        QVERIFY(m_module->SetResultsCondition(QStringLiteral("meetsid = 1"), false).ok());
        QCOMPARE(m_module->CDSetResults().recordCount(), 2);
        QVERIFY(m_module->SetResultsCondition(QStringLiteral("MEETSID = :PM"), false, {{QStringLiteral("PM"), 1}}).ok());
        QCOMPARE(m_module->CDSetResults().recordCount(), 3);

        QVERIFY(m_module->CDSetResults().locate(QStringLiteral("RESULTSID"), 1));
        // Loads the splits of the current result, which is result 1 as located above. A new split
        // row takes its RESULTSID from that result.
        QVERIFY(m_module->LoadSplits(-1).ok());
        TOxaADOClientDataSet &s = m_module->CDSetSplits();
        QCOMPARE(s.recordCount(), 1);
        QCOMPARE(s.asString(QStringLiteral("DistanceDisplay")), QStringLiteral("50m"));
        QVERIFY(s.append().ok());
        QCOMPARE(s.asInteger(QStringLiteral("RESULTSID")), 1);
        s.setValue(QStringLiteral("DISTANCE"), 100);
        QVERIFY(s.post().ok());
        // Applying the results writes their splits first.
        m_module->CDSetResults().setValue(QStringLiteral("RANK"), 4);
        QVERIFY(m_module->CDSetResults().post().ok());
        // ApplyResults writes the pending splits before the results and closes the splits dataset.
        // The table then has 2 splits for result 1 and the changed rank.
        QVERIFY(m_module->ApplyResults().ok());
        QVERIFY(!s.isOpen());
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from SPLITS where RESULTSID = 1")), 2);
        QCOMPARE(selectInt(c, QStringLiteral("select RANK from RESULTS where RESULTSID = 1")), 4);

        // New result rows take their key from the counter and no time.
        QVERIFY(m_module->CDSetResults().append().ok());
        QVERIFY(m_module->CDSetResults().asInteger(QStringLiteral("RESULTSID")) > 0);
        QCOMPARE(m_module->CDSetResults().asInteger(QStringLiteral("TOTALTIME")), 0);
        // The appended row is dropped, so it never reaches the table.
        m_module->CDSetResults().cancel();

        // Closing the module writes what is pending.
        QVERIFY(m_module->SetRegistrationsMember(1).ok());
        QVERIFY(m_module->CDSetRegistrations().append().ok());
        m_module->CDSetRegistrations().setValue(QStringLiteral("MEMBERSID"), 1);
        QVERIFY(m_module->CDSetRegistrations().post().ok());
        QVERIFY(m_module->Close().ok());
        TOxaADOConnection check;
        QVERIFY(check.OpenFile(m_path).ok());
        QCOMPARE(selectInt(check, QStringLiteral("select count(*) from REGISTRATIONS")), 1);
    }

    // Days of the year are numbered as if every year were a leap year. 28 Feb is 59, 29 Feb is 60,
    // 1 Mar is 61 in any year, and 31 Dec is 366. A null date gives 399.
    void birthdayNumbers_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("number");
        QTest::newRow("none") << QDate() << 399;
        QTest::newRow("1 Jan") << QDate(2001, 1, 1) << 1;
        QTest::newRow("28 Feb") << QDate(2001, 2, 28) << 59;
        QTest::newRow("29 Feb") << QDate(2004, 2, 29) << 60;
        QTest::newRow("1 Mar") << QDate(2001, 3, 1) << 61;
        QTest::newRow("1 Mar leap") << QDate(2004, 3, 1) << 61;
        QTest::newRow("31 Dec") << QDate(2001, 12, 31) << 366;
    }
    // Each row's QDate is turned into a DateValue before it is numbered.
    void birthdayNumbers()
    {
        QFETCH(QDate, date);
        QFETCH(int, number);
        QCOMPARE(BirthdayInYear(core::DateValue::fromDate(date)), number);
    }

private:
    // One directory for the whole test object. Every slot reuses club.db inside it.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TDmoClub> m_module;
};

QTEST_GUILESS_MAIN(TstDmoClub)
#include "tst_dmoclub.moc"
