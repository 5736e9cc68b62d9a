// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "core/dateformat.h"
#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/memberlist.h"
#include "db/members.h"
#include "db/membertexts.h"
#include "support/days.h"
#include "support/testsupport.h"
#include "swim/nationregions.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;
using zirmel::test::day;

// Tests of member texts, the member list, member rules, and club, group and role rules. Each runs
// on a database that init builds fresh with clubs 1 to 3, five groups, roles 1 and 2, and members
// 4, 7, 9 and 12.
class TstMembers : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; several checks compare German messages, which need the German
    // texts loaded.
    void initTestCase();
    void init();
    void cleanup();

    // texts
    void birthdayNumbers_data();
    void birthdayNumbers();
    void birthdayMarks_data();
    void birthdayMarks();
    void notesRoundTrip_data();
    void notesRoundTrip();
    void notesOfOtherFormsAreRead();
    void postalLines_data();
    void postalLines();
    void addressBlocks_data();
    void addressBlocks();

    // list of the member panel
    void listQuery_data();
    void listQuery();
    void listFiltersAndOrders();
    void birthdateOrderStartsAtToday();
    void quickSearch_data();
    void quickSearch();
    void newAndSavedMembersMirrorInList();

    // rules
    void groupCounts();
    void unknownGroupPosition();
    void inputChecks_data();
    void inputChecks();
    void renumbering();
    void deletingCarriesIntoOtherTables();
    void deletingIsRefusedForRecords();
    void familyAndSameName();

    // clubs, groups, roles
    void groupCodeRule_data();
    void groupCodeRule();
    void groupCodeEdits_data();
    void groupCodeEdits();
    void renamingAGroupTouchesOnlyItsMembers();
    void deletingAGroup();
    void newGroupSortCodes();
    void deletingClubsAndRoles();
    void choiceLabels();

private:
    // Inserts one member with the given number and names; extra holds further column assignments.
    void addMember(int id, const QString &last, const QString &first, const QString &extra = QString(),
                   const TOxaParams &params = {});
    // Reads one member's GROUPS text straight from the database.
    QString memberGroups(int id);

    // Shared by all test functions; init deletes and recreates the database file in it.
    QTemporaryDir m_dir;
    QString m_path;
    // Released in cleanup so the database file is closed before the next init removes it.
    std::unique_ptr<TDmoClub> m_dm;
};

void TstMembers::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
}

// Seeds the data most tests rely on. Group C3 has member 4 as coach, member 9 is the only inactive
// one, and member 12 has no birth date. Members 4 and 7 share postal code and street.
// BIRTHDAYINYEAR is set by hand the way birthdayNumbers computes it: 20 Jun gives 172, 1 Mar 61,
// 19 Jun 171, and no date 399.
void TstMembers::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("members.db"));
    QFile::remove(m_path);
    QVERIFY(CreateClubDatabase(m_path));
    m_dm = std::make_unique<TDmoClub>();
    QVERIFY(m_dm->Open(m_path));
    TOxaADOConnection &c = m_dm->connection();
    QVERIFY(execOk(c, QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern'), "
                                     "(2, 'AAR', 'Aarefische'), (3, 'ZUG', 'Zug')")));
    QVERIFY(execOk(c, QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, MEMBERCOUNT, COACHID) values "
                                     "('A1', 'Anfänger', 1, 1, 0), ('B2', 'Fortgeschrittene', 2, 1, 0), "
                                     "('C3', 'Masters', 3, 0, 4), ('SW1', 'Schwimmer', 4, 2, 0), ('A', 'A', 5, 2, 0)")));
    QVERIFY(execOk(c, QStringLiteral("insert into ROLES (ROLESID, CODE, NAME, SORTCODE) values (1, 'PR', 'Präsident', 1), "
                                     "(2, 'KA', 'Kassier', 2)")));
    addMember(4, QStringLiteral("Meier"), QStringLiteral("Anna"),
              QStringLiteral("SEX=1, ACTIVE=1, CLUBSID1=1, GROUPS='A1,B2', ZIP='3000', PLACE='Bern', STREET='Gasse 1', "
                             "BIRTHDATE=:PB, BIRTHDAYINYEAR=172, ROLESID2=2"),
              {{QStringLiteral("PB"), day(1990, 6, 20)}});
    addMember(7, QStringLiteral("Müller"), QStringLiteral("Jürg"),
              QStringLiteral("SEX=0, ACTIVE=1, CLUBSID1=2, GROUPS='SW1, A', ZIP='3000', PLACE='Bern', STREET='Gasse 1', "
                             "BIRTHDATE=:PB, BIRTHDAYINYEAR=61, ROLESID1=2"),
              {{QStringLiteral("PB"), day(1985, 3, 1)}});
    addMember(9, QStringLiteral("Aebi"), QStringLiteral("Zoë"),
              QStringLiteral("SEX=1, ACTIVE=0, CLUBSID1=3, GROUPS='A;B2', ZIP='8000', PLACE='Zürich', "
                             "BIRTHDATE=:PB, BIRTHDAYINYEAR=171"),
              {{QStringLiteral("PB"), day(2001, 6, 19)}});
    addMember(12, QStringLiteral("Naber"), QStringLiteral("Max"),
              QStringLiteral("SEX=0, ACTIVE=1, CLUBSID1=1, GROUPS='SW1', ZIP='1000', PLACE='Lausanne', BIRTHDAYINYEAR=399"));
    // With the counter at 12, the first BeginNew in the tests yields 13.
    QVERIFY(c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 12));
    // The data module's tables are refreshed so they hold the rows inserted above by plain SQL.
    m_dm->TblClubs().RefreshKeep();
    m_dm->TblGroups().RefreshKeep();
    m_dm->TblRoles().RefreshKeep();
    m_dm->TblMembersShow().RefreshKeep();
}

void TstMembers::cleanup()
{
    m_dm.reset();
}

// Builds one insert from extra, written as "COLUMN=value, COLUMN=value". Each value is pasted into
// the SQL as written, so text needs its own quotes. The last and first names always go in as
// parameters, so a name with an apostrophe needs no quoting.
void TstMembers::addMember(int id, const QString &last, const QString &first, const QString &extra,
                           const TOxaParams &params)
{
    QStringList names = {QStringLiteral("MEMBERSID"), QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME")};
    QStringList values = {QString::number(id), QStringLiteral(":PLAST"), QStringLiteral(":PFIRST")};
    // Assignments are separated by ", " before the next field name.
    static const QRegularExpression cut(QStringLiteral(", (?=[A-Z0-9]+=)"));
    for (const QString &pair : extra.split(cut, Qt::SkipEmptyParts)) {
        names << pair.section(u'=', 0, 0);
        // Everything after the first "=" is the value, so a value may itself contain "=".
        values << pair.section(u'=', 1);
    }
    // The caller's parameters, such as :PB for a birth date, go in alongside PLAST and PFIRST.
    TOxaParams p = params;
    p.append({QStringLiteral("PLAST"), last});
    p.append({QStringLiteral("PFIRST"), first});
    QVERIFY(execOk(m_dm->connection(),
                   QStringLiteral("insert into MEMBERS (%1) values (%2)").arg(names.join(u','), values.join(u',')), p));
}

QString TstMembers::memberGroups(int id)
{
    auto v = m_dm->connection().SelectValue(QStringLiteral("select GROUPS from MEMBERS where MEMBERSID = :PID"), QString(),
                                            QString(), {{QStringLiteral("PID"), id}});
    // A missing value gives "?", which then fails the comparison instead of reading an empty
    // optional.
    return v ? v->toString() : QStringLiteral("?");
}

// ---------------------------------------------------------------- texts

void TstMembers::birthdayNumbers_data()
{
    // The numbers count days in a year that has 29 February. So 1 March is 61 in any year, and 31
    // December is 366 even in a common year. A missing date gives 399, above every real day.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::newRow("28 Feb") << QDate(2001, 2, 28) << 59;
    QTest::newRow("29 Feb") << QDate(2000, 2, 29) << 60;
    QTest::newRow("1 Mar leap") << QDate(2000, 3, 1) << 61;
    QTest::newRow("1 Mar") << QDate(2001, 3, 1) << 61;
    QTest::newRow("31 Dec") << QDate(2001, 12, 31) << 366;
    QTest::newRow("31 Dec leap") << QDate(2004, 12, 31) << 366;
    QTest::newRow("1 Jan") << QDate(1950, 1, 1) << 1;
    QTest::newRow("none") << QDate() << 399;
}

void TstMembers::birthdayNumbers()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    // An invalid QDate is passed as an empty DateValue, the case that must give 399.
    QCOMPARE(BirthdayInYear(date.isValid() ? core::DateValue::fromDate(date) : core::DateValue()), number);
}

void TstMembers::birthdayMarks_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("mark");
    // With today on 10 March, day 70, a birthday counts as Recent from 7 days before through
    // today, and as Coming for the 8 days after. 3 March (63) is 7 back and red; 2 March (62) is 8
    // back and none. 18 March (78) is 8 ahead and green; 19 March (79) is none.
    const int none = int(BirthdayMark::None), red = int(BirthdayMark::Recent), green = int(BirthdayMark::Coming);
    QTest::newRow("today") << QDate(1990, 3, 10) << red;
    QTest::newRow("3 Mar") << QDate(1990, 3, 3) << red;
    QTest::newRow("2 Mar") << QDate(1990, 3, 2) << none;
    QTest::newRow("11 Mar") << QDate(1990, 3, 11) << green;
    QTest::newRow("18 Mar") << QDate(1990, 3, 18) << green;
    QTest::newRow("19 Mar") << QDate(1990, 3, 19) << none;
    // 29 February is day 60, 10 days back, outside the window.
    QTest::newRow("29 Feb of a leap year") << QDate(1992, 2, 29) << none;
    QTest::newRow("no birth date") << QDate() << none;
}

void TstMembers::birthdayMarks()
{
    QFETCH(QDate, birthday);
    QFETCH(int, mark);
    // Today is turned into the same kind of day number as the row, so the mark depends only on the
    // two numbers.
    const int today = BirthdayInYear(core::DateValue::fromDate(QDate(2026, 3, 10)));
    const int row = BirthdayInYear(birthday.isValid() ? core::DateValue::fromDate(birthday) : core::DateValue());
    QCOMPARE(int(BirthdayMarkOf(today, row)), mark);
}

// Each case is a list of category names and texts that must survive StoreNotes followed by
// ReadNotes; an empty name is the unnamed category.
void TstMembers::notesRoundTrip_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("one") << QStringList{QStringLiteral("Adresse")} << QStringList{QStringLiteral("Zeile 1\r\nZeile 2")};
    QTest::newRow("empty text between") << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
                                        << QStringList{QStringLiteral("x"), QString(), QStringLiteral("y")};
    QTest::newRow("empty lines inside and at the end")
        << QStringList{QStringLiteral("Medizin")} << QStringList{QStringLiteral("a\r\n\r\nb\r\n")};
    QTest::newRow("unnamed first") << QStringList{QString(), QStringLiteral("Zwei")}
                                   << QStringList{QStringLiteral("frei"), QStringLiteral("z")};
}

// Compares name by name after dropping a final CR LF from the expected texts. It then stores what
// was read again and expects the identical text, so storing and reading agree in both directions.
void TstMembers::notesRoundTrip()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QList<NoteCategory> categories;
    for (qsizetype i = 0; i < names.size(); ++i)
        categories.append({names.at(i), texts.at(i)});
    const QVariant stored = StoreNotes(categories);
    QVERIFY(!stored.isNull());
    QList<NoteCategory> back = ReadNotes(stored.toString());
    // A memo keeps no line break at its very end.
    for (NoteCategory &c : categories)
        if (c.text.endsWith(QStringLiteral("\r\n")))
            c.text.chop(2);
    QCOMPARE(back.size(), categories.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        QCOMPARE(back.at(i).name, categories.at(i).name);
        QCOMPARE(back.at(i).text, categories.at(i).text);
    }
    // Storing what was read gives the same text again.
    QCOMPARE(StoreNotes(back).toString(), stored.toString());
}

void TstMembers::notesOfOtherFormsAreRead()
{
    // A note with no name and no text, or only blanks, is stored as a null value.
    QCOMPARE(StoreNotes({{QString(), QString()}}), QVariant());
    QCOMPARE(StoreNotes({{QString(), QStringLiteral("  ")}, {QString(), QString()}}), QVariant());
    // A named category with no text still keeps its "@name" line, followed by an empty line.
    QCOMPARE(StoreNotes({{QStringLiteral("A"), QString()}}).toString(), QStringLiteral("@A\r\n\r\n"));
    // Text before the first "@" line becomes the unnamed first category, with its leading empty
    // lines dropped; each "@" line starts a named one.
    const QList<NoteCategory> plain = ReadNotes(QStringLiteral("\r\n\r\nfrei\r\nzwei\r\n@Kat\r\ninhalt"));
    QCOMPARE(plain.size(), 2);
    QCOMPARE(plain.at(0), (NoteCategory{QString(), QStringLiteral("frei\r\nzwei")}));
    QCOMPARE(plain.at(1), (NoteCategory{QStringLiteral("Kat"), QStringLiteral("inhalt")}));
    // An empty text reads back as one unnamed, empty category, never as an empty list.
    QCOMPARE(ReadNotes(QString()), (QList<NoteCategory>{{QString(), QString()}}));
    // Lone LF line ends are turned into CR LF.
    QCOMPARE(ReadNotes(QStringLiteral("a\nb")).at(0).text, QStringLiteral("a\r\nb"));
}

// PostalLine orders the parts by nation. CH gives zip then place, US gives "place, state zip", CA
// and UK give "place, zip", and AU gives "state zip". A missing part drops out together with its
// separator, as the rows without state, place or zip show.
void TstMembers::postalLines_data()
{
    QTest::addColumn<QString>("nation");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("line");
    QTest::newRow("CH") << "CH" << "BE" << "3000" << "Bern" << "3000 Bern";
    QTest::newRow("none") << "" << "" << "" << "Bern" << "Bern";
    QTest::newRow("US") << "US" << "CA" << "90210" << "Beverly Hills" << "Beverly Hills, CA 90210";
    QTest::newRow("CA without state") << "CA" << "" << "H2X" << "Montreal" << "Montreal, H2X";
    QTest::newRow("AU without place") << "AU" << "NSW" << "2000" << "" << "NSW 2000";
    QTest::newRow("UK") << "UK" << "KEN" << "CT1 2AB" << "Canterbury" << "Canterbury, CT1 2AB";
    QTest::newRow("UK without zip") << "UK" << "" << "" << "London" << "London";
}

void TstMembers::postalLines()
{
    QFETCH(QString, nation);
    QFETCH(QString, state);
    QFETCH(QString, zip);
    QFETCH(QString, place);
    QFETCH(QString, line);
    QCOMPARE(PostalLine(nation, state, zip, place), line);
}

void TstMembers::addressBlocks_data()
{
    QTest::addColumn<QString>("nation");
    QTest::addColumn<bool>("withName");
    QTest::addColumn<QString>("block");
    // The nation's line is taken from the same table the code uses, so the expected block need not
    // spell the name out.
    const QString austria = swim::TNationRegions::instance().PostcodeName(QStringLiteral("AT"));
    // With the name, the title and then last name before first name come first, and the second
    // street line goes before the street.
    QTest::newRow("home with name") << "CH" << true << "Dr.\r\nMeier Anna\r\nc/o Huber\r\nGasse 1\r\n3000 Bern";
    // An empty nation counts as the home nation CH passed to AddressBlock, so no nation line is
    // added.
    QTest::newRow("home without name") << "" << false << "c/o Huber\r\nGasse 1\r\n3000 Bern";
    // A nation other than home adds its name as a last line.
    QTest::newRow("abroad") << "AT" << false << QStringLiteral("c/o Huber\r\nGasse 1\r\n3000 Bern\r\n") + austria;
}

void TstMembers::addressBlocks()
{
    QFETCH(QString, nation);
    QFETCH(bool, withName);
    QFETCH(QString, block);
    MemberAddress a;
    a.title = QStringLiteral("Dr.");
    a.lastName = QStringLiteral("Meier");
    a.firstName = QStringLiteral("Anna");
    a.street = QStringLiteral("Gasse 1");
    a.street2 = QStringLiteral("c/o Huber");
    a.zip = QStringLiteral("3000");
    a.place = QStringLiteral("Bern");
    a.addressNation = nation;
    QCOMPARE(AddressBlock(a, withName, QStringLiteral("CH"), false), block);
}

// ---------------------------------------------------------------- list

void TstMembers::listQuery_data()
{
    // active 0 lists active members, 1 inactive ones and 2 both; sex 0 gives SEX <> 1, 1 gives SEX
    // = 1 and 2 both. Clubs are sorted with repeats removed, so 3, 1, 3 becomes in (1,3). A meet
    // number adds a subquery on RESULTS, and no filter at all leaves out the where clause.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QList<int>>("clubs");
    QTest::addColumn<int>("meet");
    QTest::addColumn<QString>("where");
    QTest::newRow("nothing") << "" << 2 << 2 << QList<int>() << 0 << "";
    // A letter becomes a range from the letter to the letter followed by ZZZZZ, given as the last
    // parameter.
    QTest::newRow("letter") << "M" << 2 << 2 << QList<int>() << 0 << "LASTNAME between :PLETTER and :PLETTEREND";
    QTest::newRow("defaults") << "" << 0 << 2 << QList<int>() << 0 << "(ACTIVE <> 0)";
    QTest::newRow("inactive women") << "" << 1 << 1 << QList<int>() << 0 << "(ACTIVE = 0) and (SEX = 1)";
    QTest::newRow("men of clubs") << "" << 2 << 0 << QList<int>{3, 1, 3} << 0 << "CLUBSID1 in (1,3) and (SEX <> 1)";
    QTest::newRow("meet") << "" << 2 << 2 << QList<int>() << 5 << "((MEMBERSID in (select MEMBERSID from RESULTS";
}

void TstMembers::listQuery()
{
    QFETCH(QString, letter);
    QFETCH(int, active);
    QFETCH(int, sex);
    QFETCH(QList<int>, clubs);
    QFETCH(int, meet);
    QFETCH(QString, where);
    MemberListFilter f;
    f.letter = letter.isEmpty() ? QChar() : letter.at(0);
    f.active = active;
    f.sex = sex;
    f.clubs = clubs;
    f.meetId = meet;
    const MemberListStatement q = MemberListQuery(f);
    QVERIFY(q.sql.startsWith(QStringLiteral("select MEMBERSID,LASTNAME,FIRSTNAME,ZIP,PLACE,SEX,BIRTHDATE,BIRTHDAYINYEAR,"
                                            "CLUBSID1,GROUPS from MEMBERS")));
    if (where.isEmpty())
        QVERIFY(!q.sql.contains(QStringLiteral("where")));
    else
        QVERIFY2(q.sql.contains(QStringLiteral(" where ") + where), qPrintable(q.sql));
    // For M the upper bound is MZZZZZ.
    if (!letter.isEmpty())
        QCOMPARE(q.params.last().second.toString(), letter + QStringLiteral("ZZZZZ"));
}

// With the default filter only active members are listed, by name: 4, 7 and 12, leaving out the
// inactive 9. Refresh's second argument picks the current row, and 0 picks the first.
void TstMembers::listFiltersAndOrders()
{
    MemberList list(*m_dm);
    MemberListFilter f;
    QVERIFY(list.Refresh(f, 0));
    QCOMPARE(list.memberIds(), QStringLiteral("4;7;12"));     // active only, by name
    QCOMPARE(list.currentId(), 4);
    f.active = 2;
    // Letter M over all members gives 4 and 7, and 7 is current because it was asked for.
    f.letter = u'M';
    QVERIFY(list.Refresh(f, 7));
    QCOMPARE(list.memberIds(), QStringLiteral("4;7"));
    QCOMPARE(list.currentId(), 7);
    QCOMPARE(list.list().asString(QStringLiteral("FullnameDisplay")), QStringLiteral("Müller Jürg"));
    QCOMPARE(list.list().asString(QStringLiteral("ClubDisplay")), QStringLiteral("AAR"));
    f.letter = QChar();
    f.groupPattern = QStringLiteral("a*, sw1");         // typed in lower case
    // Upper-cased, the pattern matches A1 of member 4 and SW1 of members 7 and 12; member 9 holds
    // only A and B2 and is left out.
    QVERIFY(list.Refresh(f, 12));
    QCOMPARE(list.memberIds(), QStringLiteral("4;7;12"));   // "A*" needs a character after the A
    f.groupPattern = QStringLiteral("B2");
    f.clubs = {1, 3};
    QVERIFY(list.Refresh(f, 12));
    // Group B2 within clubs 1 and 3 leaves members 9 and 4, in name order.
    QCOMPARE(list.memberIds(), QStringLiteral("9;4"));
    QCOMPARE(list.currentId(), 9);                      // 12 is no longer listed
    f = MemberListFilter();
    f.active = 2;
    QVERIFY(list.Refresh(f, 0));
    // Number order gives 4, 7, 9, 12. Club code order starts with 7, whose club AAR sorts first.
    // Place order starts with the two Bern members.
    QVERIFY(list.SetOrder(QStringLiteral("NUMBER")));
    QCOMPARE(list.memberIds(), QStringLiteral("4;7;9;12"));
    QVERIFY(list.SetOrder(QStringLiteral("CODE")));
    QCOMPARE(list.memberIds().section(u';', 0, 0), QStringLiteral("7"));
    QVERIFY(list.SetOrder(QStringLiteral("PLACE")));
    QCOMPARE(list.memberIds().section(u';', 0, 1), QStringLiteral("4;7"));
    // An order name the list does not know is refused with a German message naming it.
    const core::Status bad = list.SetOrder(QStringLiteral("ZIP"));
    QVERIFY(!bad);
    QCOMPARE(bad.error().message, QStringLiteral("ZIP unbekannter Index!"));
}

void TstMembers::birthdateOrderStartsAtToday()
{
    MemberList list(*m_dm);
    MemberListFilter f;
    f.active = 2;
    QVERIFY(list.Refresh(f, 0));
    // The birthdate order runs by day number in the year, with members who have no date last. The
    // current row becomes the first member whose day is on or after the given date, so 20 June
    // (172) lands on member 4.
    QVERIFY(list.SetOrder(QStringLiteral("BIRTHDATE"), core::DateValue::fromDate(QDate(2026, 6, 20))));
    QCOMPARE(list.memberIds(), QStringLiteral("7;9;4;12"));   // 1 Mar, 19 Jun, 20 Jun, none
    QCOMPARE(list.currentId(), 4);
    // 1 December is day 336, and only the missing date's 399 comes at or after it, so member 12
    // becomes current.
    QVERIFY(list.SetOrder(QStringLiteral("BIRTHDATE"), core::DateValue::fromDate(QDate(2026, 12, 1))));
    QCOMPARE(list.currentId(), 12);                              // only the one without date is left
}

// QuickSearch reads the text according to the current order. NAME takes a last-name prefix and,
// after a blank, a first-name prefix, and a first name that matches nothing still lands on the
// last-name match. PLACE takes a postal code then a name, CODE a club code prefix then a name, and
// BIRTHDATE a date. found is the expected member, or -1 when the position must not move.
void TstMembers::quickSearch_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::newRow("name prefix") << "NAME" << "mü" << 7;
    QTest::newRow("name and first name") << "NAME" << "meier an" << 4;
    QTest::newRow("first name does not match, last name does") << "NAME" << "naber x" << 12;
    QTest::newRow("nothing matches") << "NAME" << "xy" << -1;
    QTest::newRow("place: postal code and name") << "PLACE" << "3000 mü" << 7;
    QTest::newRow("club code prefix") << "CODE" << "sc nab" << 12;
    QTest::newRow("number") << "NUMBER" << "1" << 12;
    // Text that is not a number leaves the position unchanged.
    QTest::newRow("number not a number") << "NUMBER" << "x1" << -1;
    QTest::newRow("birth date") << "BIRTHDATE" << "1.3.1985" << 7;
    QTest::newRow("birth date that is none") << "BIRTHDATE" << "3.x" << -1;
}

void TstMembers::quickSearch()
{
    QFETCH(QString, order);
    QFETCH(QString, text);
    QFETCH(int, found);
    MemberList list(*m_dm);
    MemberListFilter f;
    f.active = 2;
    QVERIFY(list.Refresh(f, 0));
    QVERIFY(list.SetOrder(order));
    // The list is moved to its first row so that a search finding nothing can be checked against a
    // known position.
    list.list().first();
    const int before = list.currentId();
    list.QuickSearch(text);
    QCOMPARE(list.currentId(), found < 0 ? before : found);
}

void TstMembers::newAndSavedMembersMirrorInList()
{
    MemberList list(*m_dm);
    MemberListFilter f;
    f.active = 2;
    QVERIFY(list.Refresh(f, 0));
    // BeginNew takes the next number, 13, from the counter at 12, and starts a row with SEX 0 and
    // ACTIVE set.
    auto id = list.BeginNew();
    QVERIFY(id);
    QCOMPARE(*id, 13);
    TOxaADOClientDataSet &cur = list.current();
    QCOMPARE(cur.asInteger(QStringLiteral("SEX")), 0);
    QVERIFY(cur.asBoolean(QStringLiteral("ACTIVE")));
    cur.setValue(QStringLiteral("LASTNAME"), QStringLiteral("Zwahlen"));
    cur.setValue(QStringLiteral("FIRSTNAME"), QStringLiteral("Eva"));
    cur.setValue(QStringLiteral("GROUPS"), QStringLiteral("C3"));
    cur.setValue(QStringLiteral("BIRTHDATE"), day(2000, 2, 29));
    // Save gets the opening state and the number to store under. It works out BIRTHDAYINYEAR, 60
    // for 29 February, and adds one to the count of the new group C3, which starts at 0.
    QVERIFY(list.Save(MemberOpening{13, QString(), core::DateValue()}, 13));
    QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select BIRTHDAYINYEAR from MEMBERS where MEMBERSID = 13")), 60);
    QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'C3'")), 1);
    QCOMPARE(list.currentId(), 13);
    QCOMPARE(list.list().asString(QStringLiteral("FullnameDisplay")), QStringLiteral("Zwahlen Eva"));
    // The member info kept by the data module shows the new member too.
    QCOMPARE(m_dm->MemberInfo(13).lastName, QStringLiteral("Zwahlen"));

    // Edit with a new number: the list row follows, the old number is gone.
    QVERIFY(list.list().locate(QStringLiteral("MEMBERSID"), 4));
    QVERIFY(list.BeginEdit());
    // The opening state is taken before any field changes, so it holds the number, groups and
    // birth date the record was opened with.
    const MemberOpening opening{4, cur.asString(QStringLiteral("GROUPS")), cur.asDateTime(QStringLiteral("BIRTHDATE"))};
    cur.setValue(QStringLiteral("FIRSTNAME"), QStringLiteral("Anne"));
    // Saving under 40 stores the member with that number and removes number 4.
    QVERIFY(list.Save(opening, 40));
    QCOMPARE(list.currentId(), 40);
    QCOMPARE(list.list().asString(QStringLiteral("FIRSTNAME")), QStringLiteral("Anne"));
    QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 4")), 0);
    QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 40")), 1);

    // A save that fails after the record was written (the new number is taken) keeps the
    // changes: the next try writes them.
    auto firstName = [this](int number) {
        return m_dm->connection()
            .SelectValue(QStringLiteral("select FIRSTNAME from MEMBERS where MEMBERSID = :P"), QString(), QString(),
                         {{QStringLiteral("P"), number}})
            .value()
            .toString();
    };
    QVERIFY(list.BeginEdit());
    const MemberOpening opening40{40, cur.asString(QStringLiteral("GROUPS")), cur.asDateTime(QStringLiteral("BIRTHDATE"))};
    cur.setValue(QStringLiteral("FIRSTNAME"), QStringLiteral("Berta"));
    // 13 is now taken by the new member, so the save fails, and the database still shows the name
    // saved before. A second save under the free number 41 writes the pending change.
    QVERIFY(!list.Save(opening40, 13));
    QCOMPARE(firstName(40), QStringLiteral("Anne"));
    QVERIFY(list.Save(opening40, 41));
    QCOMPARE(firstName(41), QStringLiteral("Berta"));
    QCOMPARE(list.currentId(), 41);

    // A cancelled new member leaves no row; its number stays used.
    auto again = list.BeginNew();
    QVERIFY(again);
    list.CancelEdit();
    // Members 7, 9, 12, 13 and 41 remain.
    QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEMBERS")), 5);
    QCOMPARE(list.list().recordCount(), 5);
    QCOMPARE(*list.BeginNew(), *again + 1);
}

// ---------------------------------------------------------------- rules

void TstMembers::groupCounts()
{
    // UpdateGroupCounts takes the group texts before and after an edit. Codes only in the old text
    // lose one, codes only in the new text gain one, and codes in both stay. Comma, semicolon and
    // blank all separate codes, and XX, which has no group, does not make the call fail. So A1
    // goes from 1 to 0, B2 stays at 1 and C3 goes from 0 to 1.
    Members members(*m_dm);
    QVERIFY(members.UpdateGroupCounts(QStringLiteral("A1,B2"), QStringLiteral("B2;C3 XX")));
    TOxaADOConnection &c = m_dm->connection();
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'B2'")), 1);
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'C3'")), 1);
    // The shared table shows the new counts.
    QCOMPARE(m_dm->TblGroups().lookup(QStringLiteral("GROUPSID"), {QStringLiteral("C3")}, QStringLiteral("MEMBERCOUNT")).toInt(), 1);
    // Codes compare exactly.
    QVERIFY(members.UpdateGroupCounts(QStringLiteral("a1"), QStringLiteral("A1")));
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), 1);
}

void TstMembers::unknownGroupPosition()
{
    Members members(*m_dm);
    // The result is the 1-based position of the first code with no group, or 0 when every code is
    // known or the text is empty; X is the second code, so 2.
    QCOMPARE(*members.UnknownGroupPosition(QStringLiteral("A1, B2;C3")), 0);
    QCOMPARE(*members.UnknownGroupPosition(QStringLiteral("A1, X;C3")), 2);
    QCOMPARE(*members.UnknownGroupPosition(QString()), 0);
}

void TstMembers::inputChecks_data()
{
    QTest::addColumn<QString>("column");    // the column typed differently; MEMBERSID: the number
    QTest::addColumn<QVariant>("value");    // a text as typed, a date in the short format, a number
    QTest::addColumn<QString>("failing");   // the column the error names; empty: the input passes
    // Each case changes one field of member 4's data as the dialog shows it, or none at all.
    QTest::newRow("as it was") << QString() << QVariant() << QString();
    QTest::newRow("unknown group") << "GROUPS" << QVariant(QStringLiteral("A1, X")) << "GROUPS";
    QTest::newRow("group in small letters") << "GROUPS" << QVariant(QStringLiteral("a1;sw1")) << QString();
    QTest::newRow("no such day") << "ENTRYDATE" << QVariant(QStringLiteral("30.02.2020")) << "ENTRYDATE";
    // 30.12.1899 is refused, and the next day is the first one accepted.
    QTest::newRow("the epoch") << "BIRTHDATE" << QVariant(QStringLiteral("30.12.1899")) << "BIRTHDATE";
    QTest::newRow("the day after it") << "BIRTHDATE" << QVariant(QStringLiteral("31.12.1899")) << QString();
    QTest::newRow("empty date") << "EXITDATE" << QVariant(QString()) << QString();
    QTest::newRow("licence date") << "REGVALIDDATE" << QVariant(QStringLiteral("bald")) << "REGVALIDDATE";
    // As in the unchanged data, NATION takes a code like SUI and ADDRESSNATION a postal code like
    // CH; swapping them fails.
    QTest::newRow("postal code as nation") << "NATION" << QVariant(QStringLiteral("CH")) << "NATION";
    QTest::newRow("nation as postal code") << "ADDRESSNATION" << QVariant(QStringLiteral("SUI")) << "ADDRESSNATION";
    // An empty nation is allowed.
    QTest::newRow("no nation") << "NATION" << QVariant(QString()) << QString();
    // 7 belongs to another member, while 50 is free.
    QTest::newRow("number taken") << "MEMBERSID" << QVariant(7) << "MEMBERSID";
    QTest::newRow("number 0") << "MEMBERSID" << QVariant(0) << "MEMBERSID";
    QTest::newRow("free number") << "MEMBERSID" << QVariant(50) << QString();
}

void TstMembers::inputChecks()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(QString, failing);
    // Anna (4) as the dialog shows her.
    MemberInput input;
    input.number = 4;
    input.texts = {{QStringLiteral("GROUPS"), QStringLiteral("A1,B2")},
                   {QStringLiteral("BIRTHDATE"), core::FormatDate(false, QDate(1990, 6, 20))},
                   {QStringLiteral("ENTRYDATE"), core::FormatDate(false, QDate(2001, 1, 1))},
                   {QStringLiteral("EXITDATE"), QString()},
                   {QStringLiteral("NATION"), QStringLiteral("SUI")},
                   {QStringLiteral("ADDRESSNATION"), QStringLiteral("CH")}};
    // The number column replaces input.number; any other column replaces or adds its text in
    // input.texts.
    if (column == u"MEMBERSID")
        input.number = value.toInt();
    else if (value.typeId() == QMetaType::QDate)
        input.texts.insert(column, core::FormatDate(false, value.toDate()));
    else if (!column.isEmpty())
        input.texts.insert(column, value.toString());
    // The second argument is the member being edited, so its own number 4 does not count as taken.
    const core::Status st = Members(*m_dm).CheckInput(input, 4);
    // A passing case must pass; a failing one must fail with BadInput, naming the expected field.
    QCOMPARE(st.ok(), failing.isEmpty());
    if (!st.ok()) {
        QCOMPARE(st.error().field, failing);
        QCOMPARE(st.error().code, core::Error::BadInput);
    }
}

void TstMembers::renumbering()
{
    TOxaADOConnection &c = m_dm->connection();
    // Member 4 is referenced from results, relay positions, judges, meets and registrations, as
    // coach of C3 and inside a filter's text list of numbers. RenumberMember must move every one
    // of these references.
    QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID) values (1, 4, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 4)")));
    QVERIFY(execOk(c, QStringLiteral("insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 1, 4, 0)")));
    QVERIFY(execOk(c, QStringLiteral("insert into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (4, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into REGISTRATIONS (REGISTRATIONSID, MEMBERSID, CODE) values (1, 4, 'SW')")));
    QVERIFY(execOk(c, QStringLiteral("insert into FILTERS (FILTERSID, NAME, MEMBERS) values (5, 'F', '12, 4,40')")));
    Members members(*m_dm);
    // 7 belongs to another member, so the move is refused with a German message.
    const core::Status taken = members.RenumberMember(4, 7);
    QVERIFY(!taken);
    QCOMPARE(taken.error().message, QStringLiteral("Diese Mitgliedsnummer ist bereits vergeben."));
    QVERIFY(members.RenumberMember(4, 50));
    for (const char *table : {"MEMBERS", "RESULTS", "RELAYSPOS", "JUDGES", "MEMBERSMEETS", "REGISTRATIONS"}) {
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from %1 where MEMBERSID = 4").arg(QLatin1String(table))), 0);
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from %1 where MEMBERSID = 50").arg(QLatin1String(table))), 1);
    }
    QCOMPARE(selectInt(c, QStringLiteral("select COACHID from GROUPS where GROUPSID = 'C3'")), 50);
    auto list = c.SelectValue(QStringLiteral("select MEMBERS from FILTERS where FILTERSID = 5"));
    // Only the whole number 4 is replaced, so 40 in the same list stays; the list is written back
    // with ", " between numbers.
    QCOMPARE(list->toString(), QStringLiteral("12, 50, 40"));
    // 50 is above the counter's 12, so the counter is raised to 50 and the next number handed out
    // is 51.
    QCOMPARE(selectInt(c, QStringLiteral("select LASTUID from UIDTABLE where NAME = 'GEN_MEMBERSID'")), 50);
    QCOMPARE(*m_dm->connection().NextId(QStringLiteral("GEN_MEMBERSID")), 51);
    // A lower number leaves the counter alone.
    QVERIFY(members.RenumberMember(50, 2));
    // The counter, now 51 after NextId, stays at 51 because 2 is below it.
    QCOMPARE(selectInt(c, QStringLiteral("select LASTUID from UIDTABLE where NAME = 'GEN_MEMBERSID'")), 51);
}

void TstMembers::deletingCarriesIntoOtherTables()
{
    TOxaADOConnection &c = m_dm->connection();
    // Member 4 has result 1 with a split and a team position, swims in relay 1 with member 7,
    // judges, has a registration, coaches C3 and belongs to A1 and B2. Member 7's result 2 and
    // lone relay 2 serve as a control.
    QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID) values (1, 4, 1, 1), "
                                     "(2, 7, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (1, 50, 300), (2, 50, 310)")));
    QVERIFY(execOk(c, QStringLiteral("insert into TEAMSPOS (TEAMSID, NUMB, RESULTSID) values (1, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, AGETOTAL) values (1, 1, 1, 120), "
                                     "(2, 1, 1, 100)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 4), (1, 2, 7), (2, 1, 7)")));
    QVERIFY(execOk(c, QStringLiteral("insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 1, 4, 0)")));
    QVERIFY(execOk(c, QStringLiteral("insert into REGISTRATIONS (REGISTRATIONSID, MEMBERSID, CODE) values (1, 4, 'SW')")));
    Members members(*m_dm);
    QVERIFY(members.DeleteMember(4));
    for (const char *table : {"MEMBERS", "RESULTS", "RELAYSPOS", "JUDGES", "REGISTRATIONS"})
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from %1 where MEMBERSID = 4").arg(QLatin1String(table))), 0);
    // Only the split of member 7's result remains, and the team position of result 1 is gone.
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from SPLITS")), 1);
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from TEAMSPOS")), 0);
    // The relay member 4 swam in has its age total reset to 0, while relay 2, without member 4,
    // keeps 100.
    QCOMPARE(selectInt(c, QStringLiteral("select AGETOTAL from RELAYS where RELAYSID = 1")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select AGETOTAL from RELAYS where RELAYSID = 2")), 100);
    // Coach and group counts are cleared: C3 has no coach, and A1 and B2 drop from 1 to 0.
    QCOMPARE(selectInt(c, QStringLiteral("select COACHID from GROUPS where GROUPSID = 'C3'")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'B2'")), 0);
    // The data module's member info gives id 0 for a member that no longer exists.
    QCOMPARE(m_dm->MemberInfo(4).id, 0);
}

void TstMembers::deletingIsRefusedForRecords()
{
    TOxaADOConnection &c = m_dm->connection();
    QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID) values (1, 4, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) values (1, 1, 1)")));
    Members members(*m_dm);
    // A result listed in RECORDS blocks deleting the member, and nothing changes: the member row
    // and the group count stay.
    const core::Status st = members.DeleteMember(4);
    QVERIFY(!st);
    QCOMPARE(st.error().message, QStringLiteral("Dieses Resultat ist ein Rekord und kann nicht gelöscht werden."));
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 4")), 1);
    QCOMPARE(selectInt(c, QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), 1);

    // A swimmer of a relay record keeps the record's line-up whole.
    QVERIFY(execOk(c, QStringLiteral("delete from RECORDS")));
    QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, STYLESID) values (1, 1, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 4)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID) values (1, 1, 1)")));
    // A relay record on a relay the member swam in blocks the delete too, and the relay position
    // stays; once the record is gone, the delete goes through and removes the position.
    QVERIFY(!members.DeleteMember(4));
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from RELAYSPOS where MEMBERSID = 4")), 1);
    QVERIFY(execOk(c, QStringLiteral("delete from RRECORDS")));
    QVERIFY(members.DeleteMember(4));
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from RELAYSPOS where MEMBERSID = 4")), 0);
}

void TstMembers::familyAndSameName()
{
    Members members(*m_dm);
    addMember(20, QStringLiteral("Meier"), QStringLiteral("Beat"),
              QStringLiteral("ZIP='3000', STREET='Gasse 1', PLACE='Thun', BIRTHDATE=:PB"), {{QStringLiteral("PB"), day(1899, 12, 31)}});
    addMember(21, QStringLiteral("O'Brien"), QStringLiteral("Liam"), QStringLiteral("ZIP='3000', PLACE='Bern'"));
    // Family finds members with the same postal code, street and last name. The place is not
    // compared, so member 20 in Thun joins member 4.
    auto family = members.Family(QStringLiteral("3000"), QStringLiteral("Gasse 1"), QStringLiteral("Meier"));
    QVERIFY(family);
    QCOMPARE(family->size(), 2);
    const QString text = Members::FamilyText(*family, false);
    // FamilyText writes a heading, an empty line and one line per member. Each line is indented by
    // ten blanks and gives first name, last name and birth year. Member 20's date of 31.12.1899
    // shows no year.
    QCOMPARE(text, QStringLiteral("An dieser Adresse wohnen:\r\n\r\n          Anna Meier,  1990\r\n          Beat Meier"));
    // With true the last name is written in capitals.
    QVERIFY(Members::FamilyText(*family, true).contains(QStringLiteral("Anna MEIER")));
    // An apostrophe and an empty street make a valid query.
    auto obrien = members.Family(QStringLiteral("3000"), QString(), QStringLiteral("O'Brien"));
    QVERIFY(obrien);
    QCOMPARE(obrien->size(), 1);
    // SameLastName leaves out the member given, 4, so only member 20 remains.
    auto others = members.SameLastName(QStringLiteral("Meier"), 4);
    QVERIFY(others);
    QCOMPARE(others->size(), 1);
    QCOMPARE(others->first().place, QStringLiteral("Thun"));
    // AddressFields returns member 7's values in the order of addressCopyFields, street first.
    auto address = members.AddressFields(7);
    QVERIFY(address);
    QCOMPARE(address->size(), addressCopyFields().size());
    QCOMPARE(address->at(0), QStringLiteral("Gasse 1"));
}

// ---------------------------------------------------------------- clubs, groups, roles

void TstMembers::groupCodeRule_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // Upper-case letters including Ä, and digits, are valid; lower case, hyphen, blank, empty text
    // and É are not.
    QTest::newRow("ÄB1") << QStringLiteral("ÄB1") << true;
    QTest::newRow("digits") << QStringLiteral("2024") << true;
    QTest::newRow("lower case") << QStringLiteral("Ab1") << false;
    QTest::newRow("hyphen") << QStringLiteral("A-1") << false;
    QTest::newRow("blank") << QStringLiteral("A 1") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("other accent") << QStringLiteral("É1") << false;
}

void TstMembers::groupCodeRule()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(IsValidGroupCode(code), valid);
}

void TstMembers::groupCodeEdits_data()
{
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("removed");
    // Only the whole code SW1 changes, so SW10 stays. Replacing keeps the separators; removing
    // takes the separator that joined the code with it, so "A, SW1, B" becomes "A, B".
    QTest::newRow("comma and blank") << "SW1, A" << "SW2, A" << "A";
    QTest::newRow("semicolon") << "A;SW1" << "A;SW2" << "A";
    QTest::newRow("middle") << "A, SW1, B" << "A, SW2, B" << "A, B";
    QTest::newRow("similar codes stay") << "SW10 SW1" << "SW10 SW2" << "SW10";
    QTest::newRow("alone") << "SW1" << "SW2" << "";
}

void TstMembers::groupCodeEdits()
{
    QFETCH(QString, groups);
    QFETCH(QString, replaced);
    QFETCH(QString, removed);
    QCOMPARE(ReplaceGroupCode(groups, QStringLiteral("SW1"), QStringLiteral("SW2")), replaced);
    QCOMPARE(RemoveGroupCode(groups, QStringLiteral("SW1")), removed);
    // Removing the first code also removes the separator after it.
    QCOMPARE(RemoveGroupCode(QStringLiteral("A;B"), QStringLiteral("A")), QStringLiteral("B"));
}

void TstMembers::renamingAGroupTouchesOnlyItsMembers()
{
    TOxaADOTable &groups = m_dm->TblGroups();
    QVERIFY(groups.locate(QStringLiteral("GROUPSID"), QStringLiteral("SW1")));
    // The row's GROUPSID is changed in the shared table first. PostGroup gets the old code, saves
    // the row and rewrites the GROUPS text of each member holding SW1. It returns how many it
    // changed: members 7 and 12.
    groups.setValue(QStringLiteral("GROUPSID"), QStringLiteral("SW2"));
    ClubRules rules(*m_dm);
    auto changed = rules.PostGroup(QStringLiteral("SW1"));
    QVERIFY(changed);
    QCOMPARE(*changed, 2);
    QCOMPARE(memberGroups(7), QStringLiteral("SW2, A"));
    QCOMPARE(memberGroups(12), QStringLiteral("SW2"));
    QCOMPARE(memberGroups(4), QStringLiteral("A1,B2"));
    QCOMPARE(memberGroups(9), QStringLiteral("A;B2"));
    // A code that exists already is refused and nothing changes.
    QVERIFY(groups.locate(QStringLiteral("GROUPSID"), QStringLiteral("A1")));
    // B2 exists, so saving A1 as B2 fails, and cancel drops the pending change on the table row.
    groups.setValue(QStringLiteral("GROUPSID"), QStringLiteral("B2"));
    auto refused = rules.PostGroup(QStringLiteral("A1"));
    QVERIFY(!refused);
    QCOMPARE(refused.error().message,
             QStringLiteral("Die Gruppe kann nicht gespeichert werden. Ist der Code bereits vergeben?"));
    groups.cancel();
    QCOMPARE(memberGroups(4), QStringLiteral("A1,B2"));
}

void TstMembers::deletingAGroup()
{
    ClubRules rules(*m_dm);
    // Deleting group A takes the code from members 9 and 7, leaves member 4's A1 as it is, and
    // removes the group row from the shared table.
    auto changed = rules.DeleteGroup(QStringLiteral("A"));
    QVERIFY(changed);
    QCOMPARE(*changed, 2);
    QCOMPARE(memberGroups(9), QStringLiteral("B2"));
    QCOMPARE(memberGroups(7), QStringLiteral("SW1"));
    QCOMPARE(memberGroups(4), QStringLiteral("A1,B2"));
    QVERIFY(!m_dm->TblGroups().locate(QStringLiteral("GROUPSID"), QStringLiteral("A")));
}

void TstMembers::newGroupSortCodes()
{
    TOxaADOConnection &c = m_dm->connection();
    // Removes SW1 and A, leaving A1, B2 and C3 with sort codes 1 to 3.
    QVERIFY(execOk(c, QStringLiteral("delete from GROUPS where SORTCODE > 3")));
    m_dm->TblGroups().RefreshKeep();
    QCOMPARE(ClubRules::NewGroupSortCode(2, true, false, false), 2);
    QCOMPARE(ClubRules::NewGroupSortCode(3, true, true, true), 4);
    QCOMPARE(ClubRules::NewGroupSortCode(3, true, true, false), 3);
    QCOMPARE(ClubRules::NewGroupSortCode(0, false, false, false), 1);

    TOxaADOTable &groups = m_dm->TblGroups();
    QVERIFY(groups.append());
    groups.setValue(QStringLiteral("GROUPSID"), QStringLiteral("N"));
    ClubRules rules(*m_dm);
    // PostNewGroup(2) puts N at sort code 2 and shifts B2 and C3 up by one.
    QVERIFY(rules.PostNewGroup(2));
    auto order = c.SelectList(QStringLiteral("select GROUPSID || '=' || SORTCODE as S from GROUPS order by SORTCODE"));
    QCOMPARE(*order, QStringLiteral("A1=1,N=2,B2=3,C3=4"));
    QVERIFY(groups.append());
    groups.setValue(QStringLiteral("GROUPSID"), QStringLiteral("L"));
    // With these arguments NewGroupSortCode gives 5, so L goes after C3 and no other group moves.
    QVERIFY(rules.PostNewGroup(ClubRules::NewGroupSortCode(4, true, true, true)));
    order = c.SelectList(QStringLiteral("select GROUPSID || '=' || SORTCODE as S from GROUPS order by SORTCODE"));
    QCOMPARE(*order, QStringLiteral("A1=1,N=2,B2=3,C3=4,L=5"));
}

void TstMembers::deletingClubsAndRoles()
{
    TOxaADOConnection &c = m_dm->connection();
    QVERIFY(execOk(c, QStringLiteral("insert into REGISTRATIONS (REGISTRATIONSID, MEMBERSID, CODE, CLUBSID) values (1, 4, 'SW', 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID) values (1, 1, 2)")));
    ClubRules rules(*m_dm);
    // Deleting club 1 sets CLUBSID1 of its members 4 and 12, and the club of the registration, to
    // 0 before removing the club row.
    QVERIFY(rules.DeleteClub(1));
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEMBERS where CLUBSID1 = 1")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select CLUBSID1 from MEMBERS where MEMBERSID = 12")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select CLUBSID from REGISTRATIONS")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from CLUBS where CLUBSID = 1")), 0);
    // A club that relays swam for stays.
    const core::Status refused = rules.DeleteClub(2);
    QVERIFY(!refused);
    QVERIFY(refused.error().message.startsWith(QStringLiteral("Der Datensatz kann nicht gelöscht werden.")));
    QCOMPARE(selectInt(c, QStringLiteral("select CLUBSID1 from MEMBERS where MEMBERSID = 7")), 2);
    // So does a club with a record list of its own.
    QVERIFY(execOk(c, QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CLUBSID) values (9, 'Zuger Rekorde', 3)")));
    QVERIFY(!rules.DeleteClub(3));
    QCOMPARE(selectInt(c, QStringLiteral("select CLUBSID from RECORDLISTS where RECORDLISTSID = 9")), 3);

    // DeleteRole clears role 2 from all three role columns of the members and removes the role,
    // leaving role 1.
    QVERIFY(rules.DeleteRole(2));
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEMBERS where ROLESID1 = 2 or ROLESID2 = 2 or ROLESID3 = 2")), 0);
    QCOMPARE(selectInt(c, QStringLiteral("select count(*) from ROLES")), 1);
}

void TstMembers::choiceLabels()
{
    ClubRules rules(*m_dm);
    // The first argument picks clubs (true) or roles (false); an empty list gives "all" with no
    // hint.
    ChoiceCaption none = rules.ChoiceLabel(true, QString());
    QCOMPARE(none.label, QStringLiteral("Alle Vereine"));
    QVERIFY(none.hint.isEmpty());
    // The unknown number 99 is dropped and the numbers are rewritten; one club gives "only" with
    // its name, which doubles as the hint.
    ChoiceCaption one = rules.ChoiceLabel(true, QStringLiteral("99; 2"));
    QCOMPARE(one.ids, QStringLiteral("2"));
    QCOMPARE(one.label, QStringLiteral("nur Aarefische"));
    QCOMPARE(one.hint, one.label);
    // Several entries give a hint listing their names one per line, with the numbers returned
    // separated by ", ".
    ChoiceCaption roles = rules.ChoiceLabel(false, QStringLiteral("1,2"));
    QCOMPARE(roles.ids, QStringLiteral("1, 2"));
    QCOMPARE(roles.hint, QStringLiteral("Präsident\nKassier"));
}

QTEST_GUILESS_MAIN(TstMembers)
#include "tst_members.moc"
