// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "core/dateformat.h"
#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "db/membertable.h"
#include "support/days.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::day;

namespace {

// Wraps a calendar date as the core::DateValue that the FilterRow date limits take, so rows can
// set entry and registration limits from plain numbers.
core::DateValue date(int y, int m, int d)
{
    return core::DateValue::fromDate(QDate(y, m, d));
}

// A progress that stops after a number of detail lines.
class StopAfter : public core::Progress
{
public:
    // m_left counts down once per detail line, so StopAfter(1) reports cancelled right after the
    // first detail. Text lines never count down.
    explicit StopAfter(int details) : m_left(details) {}
    // Keeps every heading text so a test can check how many headings a run sent and what they
    // said.
    void setText(const QString &text) override { texts << text; }
    void setDetail(const QString &) override { --m_left; }
    // Uses <= 0 rather than == 0 because setDetail keeps counting down after the limit, and
    // cancelled() must stay true.
    bool cancelled() const override { return m_left <= 0; }
    QStringList texts;

private:
    int m_left;
};

} // namespace

// Qt Test calls init before each test function and each data row, and cleanup after it. Every test
// therefore starts from the same freshly built database of six members, three groups, two clubs,
// one role and one meet.
class TstMemberFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void references_data();
    void references();
    void conditions_data();
    void conditions();
    void listedMembers();
    void meetsAndCallback();
    void descriptions_data();
    void descriptions();
    void shortAndLongTexts();

    void newFilterSelectsActiveMembers();
    void idsAndEmptyReference();
    void sexSplitPasses();
    void groupEntries();
    void quickRunTakesTheFirstGroup();
    void missingFilterGivesNoEntries();
    void cancelledRunKeepsWhatItHas();
    void familiesWithCollectAge();
    void feesWithReduction();
    void memberValues();

private:
    // Stores a new FILTERS row and returns its id. The row starts from the reset values, then the
    // given SQL assignments are applied to it.
    int addFilter(const QString &assignments, const TOxaParams &params = {});
    // Compiles a FilterRow and returns the MEMBERSID of every member that passes. The list is in
    // primary key order, so expected lists are ascending ids.
    QList<int> testMembers(const FilterRow &row);
    // Walks every pass, entry and member in delivery order. With withFamily, each delivered person
    // ends with -1 after the family members NextFamilyMember yields.
    QList<int> iterate(TMemberTable &t, bool withFamily = false);

    QTemporaryDir m_dir;
    std::unique_ptr<TDmoClub> m_dm;
    // Filter ids start at 10 and grow per addFilter. init resets the counter, so each test's first
    // filter is 10.
    int m_nextFilter = 10;
};

void TstMemberFilter::initTestCase()
{
    // The expected descriptions and short texts are German, so the German texts must be loaded
    // before any test runs.
    QVERIFY(test::loadGermanTexts());
}

void TstMemberFilter::init()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("filters.db"));
    // The temporary directory lives as long as the test object, so the file from the previous test
    // is removed first and CreateClubDatabase always starts fresh.
    QFile::remove(path);
    QVERIFY(CreateClubDatabase(path));
    m_dm = std::make_unique<TDmoClub>();
    QVERIFY(m_dm->Open(path));
    TOxaADOConnection &c = m_dm->connection();
    // The club codes SCB and AAR are what the descriptions test expects when ClubCodes turns the
    // ids "1,2" into text.
    QVERIFY(execOk(c, QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern'), (2, 'AAR', 'Aare')")));
    // A1 has coach 12 (Meier Beat) and fees 100/50. B2 has 80 with a MEMBERFEE2 of 0, so it gives
    // no reduction. C3 has no members and is never given a group entry.
    QVERIFY(execOk(c, QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, COACHID, MEMBERFEE, MEMBERFEE2) values "
                                     "('A1', 'Anfänger', 1, 12, 100, 50), ('B2', 'Fortgeschrittene', 2, 0, 80, 0), "
                                     "('C3', 'Leer', 3, 0, 0, 0)")));
    QVERIFY(execOk(c, QStringLiteral("insert into ROLES (ROLESID, CODE, NAME) values (1, 'PR', 'Präsident')")));
    // The meet's age date of 2024-12-31 makes AgeAtMeet(1) for a member born 1980-05-01 come out
    // as 2024 - 1980 = 44.
    QVERIFY(execOk(c, QStringLiteral("insert into MEETS (MEETSID, NAME, AGECALCTYPE, AGEDATE) values (1, 'M', 0, :PD)"),
                   {{QStringLiteral("PD"), day(2024, 12, 31)}}));
    // id, last, first, sex, active, birth year, zip, street, club, groups, role1, registration, free1, entry date
    const struct
    {
        int id;
        const char *last, *first;
        int sex, active, year;
        const char *zip, *street;
        int club;
        const char *groups;
        int role;
        const char *reg;
        const char *free1;
        int entryYear;
    } members[] = {
        {11, "Meier", "Anna", 1, 1, 1980, "3000", "Gasse 1", 1, "A1,B2", 1, "R1", "rot", 2000},
        {12, "Meier", "Beat", 0, 1, 1978, "3000", "Gasse 1", 1, "A1", 0, "", "blau", 2010},
        {13, "Meier", "Carla", 1, 1, 2015, "3000", "Gasse 1", 1, "A1", 0, "", "", 0},
        {14, "Mueller", "Dora", 1, 1, 1990, "3012", "Weg 2", 2, "B2", 0, "R2", "rot", 2020},
        {15, "Naber", "Emil", 0, 0, 2001, "8000", "Platz 3", 2, "", 0, "", "gruen", 0},
        {16, "Meier", "Fritz", 0, 1, 1975, "3000", "Gasse 1", 1, "B2", 0, "", "", 0},
    };
    // Every birth date is 1 May of the given year. Members 11, 12, 13 and 16 share Gasse 1 with
    // zip 3000, which is the household the family and fee tests rely on. Member 15 is the only
    // inactive one and has no group. Member 11's role 1 goes into ROLESID3, not ROLESID1.
    for (const auto &m : members) {
        // Only member 11 gets a registration valid to 2030; all others get 2020. So a minimum
        // valid date of 2025 keeps 11 and drops 14. An entry year of 0 stores 0.0, which acts as
        // an early date: it passes a max-only entry limit but fails any minimum.
        QVERIFY(execOk(c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, ACTIVE, BIRTHDATE, ZIP, "
                                         "STREET, CLUBSID1, GROUPS, ROLESID3, REGISTRATIONID, REGVALIDDATE, FREE1, ENTRYDATE, "
                                         "PLACE, EMAIL) values (:PID, :PLAST, :PFIRST, :PSEX, :PACTIVE, :PBIRTH, :PZIP, "
                                         ":PSTREET, :PCLUB, :PGROUPS, :PROLE, :PREG, :PVALID, :PFREE, :PENTRY, 'Bern', 'x@y.ch')"),
                       {{QStringLiteral("PID"), m.id},
                        {QStringLiteral("PLAST"), QString::fromLatin1(m.last)},
                        {QStringLiteral("PFIRST"), QString::fromLatin1(m.first)},
                        {QStringLiteral("PSEX"), m.sex},
                        {QStringLiteral("PACTIVE"), m.active},
                        {QStringLiteral("PBIRTH"), day(m.year, 5, 1)},
                        {QStringLiteral("PZIP"), QString::fromLatin1(m.zip)},
                        {QStringLiteral("PSTREET"), QString::fromLatin1(m.street)},
                        {QStringLiteral("PCLUB"), m.club},
                        {QStringLiteral("PGROUPS"), QString::fromLatin1(m.groups)},
                        {QStringLiteral("PROLE"), m.role},
                        {QStringLiteral("PREG"), QString::fromLatin1(m.reg)},
                        {QStringLiteral("PVALID"), m.id == 11 ? day(2030, 1, 1) : day(2020, 1, 1)},
                        {QStringLiteral("PFREE"), QString::fromLatin1(m.free1)},
                        {QStringLiteral("PENTRY"), m.entryYear ? day(m.entryYear, 1, 1) : 0.0}}));
    }
    // Member 14 has a result in meet 1 and member 15 judges it. This is why the "1, 0" meets
    // condition passes both 14 and 15.
    QVERIFY(execOk(c, QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID) values (1, 14, 1, 1)")));
    QVERIFY(execOk(c, QStringLiteral("insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 1, 15, 0)")));
    // The members, meets, roles and clubs tables are refreshed after the plain SQL inserts, so the
    // filter and member table code that read them see the new rows.
    m_dm->TblMembersShow().RefreshKeep();
    m_dm->TblMeetsShow().RefreshKeep();
    m_dm->TblRoles().RefreshKeep();
    m_dm->TblClubs().RefreshKeep();
    m_nextFilter = 10;
}

void TstMemberFilter::cleanup()
{
    // Destroys the data module before the next init removes and recreates the database file.
    m_dm.reset();
}

int TstMemberFilter::addFilter(const QString &assignments, const TOxaParams &params)
{
    TOxaADOTable &f = m_dm->TblFilters();
    const int id = m_nextFilter++;
    // QVERIFY returns from the function it sits in, and a bare return only compiles in a void
    // function. Wrapping it in a void lambda lets addFilter, which returns int, still stop its
    // step on failure.
    [&] {
        QVERIFY(f.append());
        f.setValue(QStringLiteral("FILTERSID"), id);
        f.setValue(QStringLiteral("NAME"), QStringLiteral("F%1").arg(id));
        DataRow r = f.currentRecord();
        // Gives the row the reset values. A filter with no assignments then behaves as a fresh
        // filter that selects only active members, which is the count 5 checked in
        // newFilterSelectsActiveMembers.
        TDmoClub::ResetFilterRow(r);
        QVERIFY(f.post());
    }();
    // The assignments are spliced into the SQL as raw text; only the values in params are bound.
    if (!assignments.isEmpty())
        [&] {
            QVERIFY(execOk(m_dm->connection(),
                           QStringLiteral("update FILTERS set %1 where FILTERSID = %2").arg(assignments).arg(id), params));
        }();
    // The update above went through the connection, not the table, so the table is refreshed
    // before Run or FilterShortText look the filter up.
    f.RefreshKeep();
    return id;
}

QList<int> TstMemberFilter::testMembers(const FilterRow &row)
{
    MemberFilter filter;
    [&] { QVERIFY(filter.Compile(row, m_dm.get())); }();
    TOxaADOTable members(&m_dm->connection(), QStringLiteral("MEMBERS"));
    [&] { QVERIFY(members.open()); }();
    (void)members.setIndexName(QStringLiteral("PRIMARYKEY"));
    QList<int> passed;
    for (members.first(); !members.eof(); members.next())
        if (filter.Test(members))
            passed << members.asInteger(QStringLiteral("MEMBERSID"));
    return passed;
}

QList<int> TstMemberFilter::iterate(TMemberTable &t, bool withFamily)
{
    QList<int> ids;
    // The call order is StartPasses, then NextPass, then FirstEntry/NextEntry, then
    // FirstMember/NextMember. A member listed under two groups is therefore yielded once per
    // entry.
    t.StartPasses();
    while (t.NextPass())
        for (bool e = t.FirstEntry(); e; e = t.NextEntry())
            for (bool m = t.FirstMember(); m; m = t.NextMember()) {
                if (!withFamily) {
                    ids << t.currentMemberId();
                    continue;
                }
                while (t.NextFamilyMember())
                    ids << t.currentMemberId();
                // Without the -1 marker, the test could not tell which family members were
                // delivered with which person.
                ids << -1;      // end of one delivered person with its family
            }
    return ids;
}

// ---------------------------------------------------------------- references

void TstMemberFilter::references_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("filterId");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("ids");
    // An empty text is an empty reference with kind 0 and filterId -1. Stored filters use
    // "kind@filterId@order@ids"; kind -1 carries member ids and kind -2 means the member list
    // panel.
    QTest::newRow("empty") << "" << true << 0 << -1 << 0 << "";
    QTest::newRow("stored filter") << "2@7@0@" << false << 2 << 7 << 0 << "";
    QTest::newRow("ids") << "-1@@2@12, 15" << false << -1 << -1 << 2 << "12, 15";
    QTest::newRow("panel") << "-2" << false << -2 << -1 << 0 << "";
    // A filter id that is not a number parses as -1, not 0.
    QTest::newRow("filter id no number") << "0@x@" << false << 0 << -1 << 0 << "";
}

void TstMemberFilter::references()
{
    QFETCH(QString, text);
    QFETCH(bool, empty);
    QFETCH(int, kind);
    QFETCH(int, filterId);
    QFETCH(int, order);
    QFETCH(QString, ids);
    const FilterReference r = FilterReference::parse(text);
    QCOMPARE(r.empty, empty);
    QCOMPARE(r.kind, kind);
    QCOMPARE(r.filterId, filterId);
    QCOMPARE(r.order, order);
    QCOMPARE(r.memberIds, ids);
    // Checks that text() writes the filter id back so that parse reads the same id, for every
    // non-empty reference that names a filter.
    if (!empty && filterId >= 0)
        QCOMPARE(FilterReference::parse(r.text()).filterId, filterId);
}

// ---------------------------------------------------------------- conditions

void TstMemberFilter::conditions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QList<int>>("passing");
    QTest::addColumn<QList<int>>("negated");        // empty: the condition has no negation
    using L = QList<int>;
    // The base of every row: ACTIVE 2 (everybody), so one condition at a time is seen.
    QTest::newRow("active only") << "active" << QVariant(0) << L{11, 12, 13, 14, 16} << L{};
    // ACTIVE 1 selects only the inactive member, and ACTIVE 2 selects everybody, which is why 2 is
    // the neutral base in conditions().
    QTest::newRow("inactive only") << "active" << QVariant(1) << L{15} << L{};
    QTest::newRow("men only") << "sex" << QVariant(2) << L{12, 15, 16} << L{};
    QTest::newRow("women only") << "sex" << QVariant(3) << L{11, 13, 14} << L{};
    // SEX 1 passes everybody: it only splits the output into passes, as sexSplitPasses shows.
    QTest::newRow("sex split selects all") << "sex" << QVariant(1) << L{11, 12, 13, 14, 15, 16} << L{};
    // Matches against each member's comma-separated GROUPS list. Member 11 passes through "A1,B2".
    QTest::newRow("groups") << "groups" << QVariant(QStringLiteral("B2")) << L{11, 14, 16} << L{};
    // Limits are inclusive: births in 1978, 1980 and 1990 pass.
    QTest::newRow("years") << "years" << QVariant(QStringLiteral("1978-1990")) << L{11, 12, 14} << L{13, 15, 16};
    QTest::newRow("names M to MZ") << "names" << QVariant(QStringLiteral("M-MZ")) << L{11, 12, 13, 14, 16} << L{15};
    QTest::newRow("names N") << "names" << QVariant(QStringLiteral("N-N")) << L{15} << L{11, 12, 13, 14, 16};
    QTest::newRow("postal codes") << "zip" << QVariant(QStringLiteral("301*")) << L{14} << L{11, 12, 13, 15, 16};
    QTest::newRow("entry date only max") << "entry" << QVariant(QStringLiteral("-2012")) << L{11, 12, 13, 15, 16} << L{14};
    QTest::newRow("entry date range") << "entry" << QVariant(QStringLiteral("2005-2030")) << L{12, 14} << L{11, 13, 15, 16};
    QTest::newRow("clubs") << "clubs" << QVariant(QStringLiteral("2")) << L{14, 15} << L{11, 12, 13, 16};
    // Member 11 passes although its role is in ROLESID3, so roles are checked beyond the first
    // role slot. Ids are separated by "; " here.
    QTest::newRow("roles") << "roles" << QVariant(QStringLiteral("1; 5")) << L{11} << L{12, 13, 14, 15, 16};
    QTest::newRow("registered") << "registration" << QVariant(1) << L{11, 14} << L{};
    // The value 3 exists only in this test. conditions() turns it into registration 1 plus a
    // minimum valid date of 2025-01-01, which drops 14, whose registration runs to 2020.
    QTest::newRow("registered and valid") << "registration" << QVariant(3) << L{11} << L{};
    QTest::newRow("not registered") << "registration" << QVariant(2) << L{12, 13, 15, 16} << L{};
    QTest::newRow("free equal") << "free" << QVariant(QStringLiteral("1=rot")) << L{11, 14} << L{};
    // Both the empty FREE1 values and "blau" pass here, while "gruen" and "rot" do not.
    QTest::newRow("free less") << "free" << QVariant(QStringLiteral("5=c")) << L{12, 13, 16} << L{};
    QTest::newRow("free mask") << "free" << QVariant(QStringLiteral("7=g*")) << L{15} << L{};
    QTest::newRow("meets") << "meets" << QVariant(QStringLiteral("1, 0")) << L{14, 15} << L{11, 12, 13, 16};
}

void TstMemberFilter::conditions()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QList<int>, passing);
    QFETCH(QList<int>, negated);
    // Each row runs unnegated first. The negated pass only runs where the row lists a negated
    // result.
    for (bool negate : {false, true}) {
        if (negate && negated.isEmpty())
            continue;
        FilterRow r;
        r.active = 2;
        const QString text = value.toString();
        if (field == u"active") {
            r.active = value.toInt();
        } else if (field == u"sex") {
            r.sex = value.toInt();
        } else if (field == u"groups") {
            r.groups = text;
        } else if (field == u"years") {
            // "1978-1990" splits on '-' into the minimum 1978 and the maximum 1990.
            r.yobMin = text.section(u'-', 0, 0).toInt();
            r.yobMax = text.section(u'-', 1, 1).toInt();
            r.notYob = negate;
        } else if (field == u"names") {
            r.nameMin = text.section(u'-', 0, 0);
            r.nameMax = text.section(u'-', 1, 1);
            r.notName = negate;
        } else if (field == u"zip") {
            r.zip = text;
            r.notZip = negate;
        } else if (field == u"entry") {
            // A missing side such as in "-2012" reads as 0 and becomes an empty DateValue, which
            // leaves that side unlimited.
            const int min = text.section(u'-', 0, 0).toInt();
            const int max = text.section(u'-', 1, 1).toInt();
            r.entryMin = min ? date(min, 1, 1) : core::DateValue();
            r.entryMax = max ? date(max, 1, 1) : core::DateValue();
            r.notEntry = negate;
        } else if (field == u"clubs") {
            r.clubs = text;
            r.notClubs = negate;
        } else if (field == u"roles") {
            r.roles = text;
            r.notRoles = negate;
        } else if (field == u"registration") {
            r.registration = value.toInt() == 3 ? 1 : value.toInt();
            if (value.toInt() == 3)
                r.regValidDateMin = date(2025, 1, 1);
        } else if (field == u"free") {
            // Index 0 is the first free field. section(u'=', 1) keeps everything after the first
            // '=', so the value itself may contain '='.
            r.freeOperator[0] = text.section(u'=', 0, 0).toInt();
            r.freeValue[0] = text.section(u'=', 1);
        } else if (field == u"meets") {
            r.meets = text;
            r.notMeets = negate;
        }
        QCOMPARE(testMembers(r), negate ? negated : passing);
    }
}

void TstMemberFilter::listedMembers()
{
    FilterRow r;                           // the reset values: active members only
    // Listed members are added to those the other conditions pass. The active-only base passes 11,
    // 12, 13, 14 and 16, and listing 15 brings in the inactive member.
    r.members = QStringLiteral("12, 15");
    QCOMPARE(testMembers(r), (QList<int>{11, 12, 13, 14, 15, 16}));
    // Group B2 passes 11, 14 and 16, and the listed 12 and 15 are added on top.
    r.groups = QStringLiteral("B2");
    QCOMPARE(testMembers(r), (QList<int>{11, 12, 14, 15, 16}));
    // With notMembers the listed ids are removed instead: the active members minus 12. Member 15
    // was never active.
    r.notMembers = true;
    r.groups.clear();
    QCOMPARE(testMembers(r), (QList<int>{11, 13, 14, 16}));
}

void TstMemberFilter::meetsAndCallback()
{
    FilterRow r;
    r.active = 2;
    MemberFilter filter;
    // The callback is combined with the row: everybody by ACTIVE 2, but only members whose SEX is
    // 0.
    QVERIFY(filter.Compile(r, m_dm.get(), [](const DataSet &m) { return m.asInteger(QStringLiteral("SEX")) == 0; }));
    TOxaADOTable members(&m_dm->connection(), QStringLiteral("MEMBERS"));
    QVERIFY(members.open());
    QVERIFY(members.setIndexName(QStringLiteral("PRIMARYKEY")));
    QList<int> passed;
    for (members.first(); !members.eof(); members.next())
        if (filter.Test(members))
            passed << members.asInteger(QStringLiteral("MEMBERSID"));
    QCOMPARE(passed, (QList<int>{12, 15, 16}));
}

void TstMemberFilter::descriptions_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("lines");
    // A fresh filter describes only its active-only condition, with a leading "- ".
    QTest::newRow("fresh filter") << "" << QStringList{QStringLiteral("- nur aktive Personen")};
    QTest::newRow("everybody") << "all" << QStringList{QStringLiteral("Alle Mitglieder")};
    QTest::newRow("women, groups split")
        << "women groups" << QStringList{QStringLiteral("- nur aktive Personen"), QStringLiteral("- nur Damen"),
                                         QStringLiteral("- Gruppen: A1, nach Gruppen getrennt")};
    // With no minimum, the entry line reads " bis <date>" with an empty start. A negated condition
    // is listed under the "*** Ausgeschlossen ***" heading.
    QTest::newRow("only max date, negated names")
        << "dates names" << QStringList{QStringLiteral("- Nur Eintritte:  bis ") + core::FormatDate(false, QDate(2012, 1, 1)),
                                        QStringLiteral("*** Ausgeschlossen ***"),
                                        QStringLiteral("- Nur Namen: M* bis MZ*")};
    QTest::newRow("clubs, registration, free")
        << "clubs reg free" << QStringList{QStringLiteral("- Nur Vereine: SCB, AAR"),
                                           QStringLiteral("- nur lizenzierte Mitglieder, mindestens gültig bis ") +
                                               core::FormatDate(false, QDate(2025, 1, 1)),
                                           QStringLiteral("- Frei 1: <> \"x\"")};
}

void TstMemberFilter::descriptions()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, lines);
    FilterRow r;
    // ACTIVE 2 with nothing else set gives the single text "Alle Mitglieder".
    if (setup.contains(u"all"))
        r.active = 2;
    if (setup.contains(u"women")) {
        r.sex = 3;
        r.groups = QStringLiteral("A1");
        r.groupsSplit = true;
    }
    // "dates" also sets ACTIVE 2, so no active-only line appears in that row's description.
    if (setup.contains(u"dates")) {
        r.active = 2;
        r.entryMax = date(2012, 1, 1);
    }
    if (setup.contains(u"names")) {
        r.nameMin = QStringLiteral("M");
        r.nameMax = QStringLiteral("MZ");
        r.notName = true;
    }
    // The club ids "1,2" reach the text only through the ClubCodes callback given to
    // FilterDescription, which yields "SCB, AAR". Free operator 2 is shown as "<>".
    if (setup.contains(u"clubs")) {
        r.active = 2;
        r.clubs = QStringLiteral("1,2");
        r.registration = 1;
        r.regValidDateMin = date(2025, 1, 1);
        r.freeOperator[0] = 2;
        r.freeValue[0] = QStringLiteral("x");
    }
    FilterLabels labels;
    labels.freeCaptions = QStringList{QStringLiteral("Frei 1:")};
    const QString text = FilterDescription(r, labels, [this](const QString &ids) { return m_dm->ClubCodes(ids); });
    // Every description except the single "Alle Mitglieder" text ends with CRLF. The condition
    // adds it to each row, and the "all" row then replaces the whole expectation.
    QString expected = lines.join(QStringLiteral("\r\n"));
    if (!lines.first().startsWith(u'-') || lines.size() > 1 || setup.isEmpty())
        expected += QStringLiteral("\r\n");
    if (setup == u"all")
        expected = lines.first();
    QCOMPARE(text, expected);
}

void TstMemberFilter::shortAndLongTexts()
{
    const int id = addFilter(QStringLiteral("NAME = 'Damen', SEX = 3"));
    // Kind 1 points to the stored filter, whose short text is "Variante: " plus the filter's NAME.
    const QString ref = QStringLiteral("1@%1@0@").arg(id);
    QCOMPARE(FilterShortText(ref, *m_dm), QStringLiteral("Variante: Damen"));
    // The long text starts with '@' and, unlike FilterDescription, has no trailing CRLF.
    QCOMPARE(FilterLongText(ref, *m_dm), QStringLiteral("@- nur aktive Personen\r\n- nur Damen"));
    // A stored filter id that does not exist falls back to the same short text as an empty
    // reference.
    QCOMPARE(FilterShortText(QStringLiteral("1@999@0@"), *m_dm), QStringLiteral("Alle Mitglieder"));
    QCOMPARE(FilterShortText(QString(), *m_dm), QStringLiteral("Alle Mitglieder"));
    QCOMPARE(FilterShortText(QStringLiteral("-2"), *m_dm), QStringLiteral("Mitglieder aus der Mitgliederliste"));
    QCOMPARE(FilterShortText(QStringLiteral("-1@@0@12,15"), *m_dm), QStringLiteral("Nur Mitglieder: 12,15"));
    // For an id list, the long text lists each member as "last first", one per line, in name
    // order.
    QCOMPARE(FilterLongText(QStringLiteral("-1@@0@12,15"), *m_dm), QStringLiteral("@Meier Beat\r\nNaber Emil"));
    QCOMPARE(FilterLongText(QString(), *m_dm), QString());
}

// ---------------------------------------------------------------- member table

void TstMemberFilter::newFilterSelectsActiveMembers()
{
    const int id = addFilter(QString());
    TMemberTable t(*m_dm);
    auto r = t.Run(QStringLiteral("0@%1@").arg(id));
    QVERIFY(r);
    QCOMPARE(r->count, 5);
    QVERIFY(r->summary.isEmpty());
    // Member 15 is missing because it is inactive.
    QCOMPARE(iterate(t), (QList<int>{11, 12, 13, 16, 14}));     // by name, then first name
}

void TstMemberFilter::idsAndEmptyReference()
{
    TMemberTable t(*m_dm);
    // Ids may be separated by spaces. Delivery follows name order (Meier before Naber), not the
    // order the ids were given in.
    auto r = t.Run(QStringLiteral("-1@@2@15 12"));
    QVERIFY(r);
    QCOMPARE(r->count, 2);
    QCOMPARE(iterate(t), (QList<int>{12, 15}));
    // An empty reference selects all six members, including the inactive 15.
    r = t.Run(QString());
    QCOMPARE(r->count, 6);
    QCOMPARE(iterate(t), (QList<int>{11, 12, 13, 16, 14, 15}));
    // The panel callback is static, so it must be cleared afterwards or later tests would still
    // see it. The panel's order 16, 11 is kept, not re-sorted by name.
    TMemberTable::setPanelMemberIds([] { return QStringLiteral("16;11"); });
    r = t.Run(QStringLiteral("-2"));
    QCOMPARE(r->count, 2);
    QCOMPARE(iterate(t), (QList<int>{16, 11}));
    TMemberTable::setPanelMemberIds({});
    // With a callback only those it passes.
    r = t.Run(QString(), nullptr, [](const DataSet &m) { return m.asString(QStringLiteral("ZIP")) == u"3000"; });
    // The four Gasse 1 members are the only ones with zip 3000.
    QCOMPARE(r->count, 4);
}

void TstMemberFilter::sexSplitPasses()
{
    const int split = addFilter(QStringLiteral("SEX = 1, ACTIVE = 2, GROUPSSPLIT = 1"));
    TMemberTable t(*m_dm);
    auto r = t.Run(QStringLiteral("1@%1@").arg(split));
    QVERIFY(r);
    // SEX 1 turns on the split, so Run produces one pass per sex.
    QVERIFY(t.splitBySex());
    QStringList seen;
    t.StartPasses();
    while (t.NextPass())
        for (bool e = t.FirstEntry(); e; e = t.NextEntry()) {
            QString part = QString::number(t.currentPass()) + u':' + t.entryGroupCode() + u'=';
            for (bool m = t.FirstMember(); m; m = t.NextMember())
                part += QString::number(t.currentMemberId()) + u' ';
            seen << part.trimmed();
        }
    // Men first, each pass only through the groups that have persons of that sex.
    QCOMPARE(seen, (QStringList{QStringLiteral("0:A1=12"), QStringLiteral("0:B2=16"), QStringLiteral("0:=15"),
                                QStringLiteral("1:A1=11 13"), QStringLiteral("1:B2=11 14")}));
    const int women = addFilter(QStringLiteral("SEX = 3, ACTIVE = 2"));
    // Without the split, a women-only filter is walked in a single pass.
    r = t.Run(QStringLiteral("1@%1@").arg(women));
    QCOMPARE(iterate(t), (QList<int>{11, 13, 14}));
}

void TstMemberFilter::groupEntries()
{
    const int id = addFilter(QStringLiteral("ACTIVE = 2, GROUPSSPLIT = 1, GROUPSNEWPAGE = 0, GROUPSHTMLLINKS = 1"));
    TMemberTable t(*m_dm);
    auto r = t.Run(QStringLiteral("0@%1@").arg(id));
    QVERIFY(r);
    QCOMPARE(r->count, 6);
    // Member 11 (A1 and B2) stands in both; the empty group C3 is dropped; 15 has no group.
    QCOMPARE(t.entryTexts(), (QStringList{QStringLiteral("XX;A1;11;12;13"), QStringLiteral("XX;B2;11;16;14"),
                                          QStringLiteral("X ;;15")}));
    // The summary counts the members of each entry, and the group-less entry shows an empty code.
    QCOMPARE(r->summary, QStringLiteral("\r\nA1 (3),   B2 (3),    (1)"));
    QVERIFY(t.groupHtmlLinks());
    t.StartPasses();
    QVERIFY(t.NextPass());
    QVERIFY(t.FirstEntry());
    QCOMPARE(t.entryGroupName(), QStringLiteral("Anfänger"));
    // The coach name comes from A1's COACHID 12, formatted as "last first".
    QCOMPARE(t.entryCoachName(), QStringLiteral("Meier Beat"));
    QVERIFY(t.MemberIsInCurrentEntry(13));
    QVERIFY(!t.MemberIsInCurrentEntry(14));
    // Only the printed groups get an entry; the rest goes to the catch-all.
    const int printed = addFilter(QStringLiteral("ACTIVE = 2, GROUPSSPLIT = 1, GROUPSPRN = 'B*'"));
    r = t.Run(QStringLiteral("0@%1@").arg(printed));
    QCOMPARE(t.entryTexts(), (QStringList{QStringLiteral("XX;B2;11;16;14"), QStringLiteral("XX;;12;13;15")}));
}

void TstMemberFilter::quickRunTakesTheFirstGroup()
{
    TMemberTable t(*m_dm);
    auto r = t.QuickRun(false, true, true);
    QVERIFY(r);
    // Unlike groupEntries, member 11 appears only under A1, the first group in its GROUPS list,
    // and is not repeated under B2.
    QCOMPARE(t.entryTexts(), (QStringList{QStringLiteral("XX;A1;11;12;13"), QStringLiteral("XX;B2;16;14"),
                                          QStringLiteral("X ;;15")}));
    QVERIFY(t.newPagePerGroup());
    QVERIFY(!t.groupHtmlLinks());
}

void TstMemberFilter::missingFilterGivesNoEntries()
{
    TMemberTable t(*m_dm);
    // Unlike FilterShortText, Run does not fall back to all members for an unknown filter id: it
    // delivers nobody.
    auto r = t.Run(QStringLiteral("0@999@"));
    QVERIFY(r);
    QCOMPARE(r->count, 0);
    QVERIFY(t.entryTexts().isEmpty());
    t.StartPasses();
    // One pass still exists even though it has no entries, so callers can walk the result in the
    // usual order.
    QVERIFY(t.NextPass());
    QVERIFY(!t.FirstEntry());
}

void TstMemberFilter::cancelledRunKeepsWhatItHas()
{
    TOxaADOConnection &c = m_dm->connection();
    // Sixty extra active members make the selection long enough to report progress details before
    // it ends.
    for (int id = 100; id < 160; ++id)
        QVERIFY(execOk(c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, ACTIVE) values (:PID, 'Z', 1)"),
                       {{QStringLiteral("PID"), id}}));
    TMemberTable t(*m_dm);
    StopAfter stop(1);
    // StopAfter(1) cancels after the first detail line. Run still returns a result that is marked
    // cancelled and keeps the 24 members it chose, not zero.
    auto r = t.Run(QString(), &stop);
    QVERIFY(r);
    QVERIFY(r->cancelled);
    QCOMPARE(r->count, 24);
    QCOMPARE(stop.texts.size(), 1);
    QCOMPARE(stop.texts.first(), QStringLiteral("Mitglieder werden ausgewählt..."));
}

void TstMemberFilter::familiesWithCollectAge()
{
    const int id = addFilter(QStringLiteral("ACTIVE = 2"));
    TMemberTable t(*m_dm);
    // With collectAge 18, the three grown-ups of Gasse 1 (born 1975, 1978 and 1980) are delivered
    // together, while the child born 2015 is delivered alone.
    t.collectAge = 18;
    QVERIFY(t.Run(QStringLiteral("0@%1@").arg(id)));
    // The three grown-ups of Gasse 1 come once, with the first of them (oldest first); the
    // child stands alone.
    QCOMPARE(iterate(t, true), (QList<int>{16, 12, 11, -1, 13, -1, 14, -1, 15, -1}));
    t.collectAge = 99;
    // With collectAge 99 nobody is collected, so every member comes alone in plain name order.
    QVERIFY(t.Run(QStringLiteral("0@%1@").arg(id)));
    QCOMPARE(iterate(t, true), (QList<int>{11, -1, 12, -1, 13, -1, 16, -1, 14, -1, 15, -1}));
}

void TstMemberFilter::feesWithReduction()
{
    TMemberTable t(*m_dm);
    // The id list is empty, and fees are still computed for all six members, including the
    // group-less 15, whose fee is 0.
    QVERIFY(t.Run(QStringLiteral("-1@@2@")));
    QMap<int, double> fees;
    QMap<int, QString> names;
    t.StartPasses();
    QVERIFY(t.NextPass());
    QVERIFY(t.FirstEntry());
    for (bool m = t.FirstMember(); m; m = t.NextMember()) {
        auto fee = t.MembershipFee();
        QVERIFY(fee);
        fees.insert(t.currentMemberId(), fee->amount);
        names.insert(t.currentMemberId(), fee->groupNames);
    }
    // A1: 100 with 50 % off for further family members; the head is the first by first name.
    QCOMPARE(fees.value(11), 180.0);        // head of A1 (Anna) plus B2 in full
    // Beat and Carla share Anna's household in A1, so each pays A1's reduced amount of 50.
    QCOMPARE(fees.value(12), 50.0);
    QCOMPARE(fees.value(13), 50.0);
    QCOMPARE(fees.value(14), 80.0);
    QCOMPARE(fees.value(15), 0.0);
    QCOMPARE(fees.value(16), 80.0);         // B2 has no reduction
    QCOMPARE(names.value(11), QStringLiteral("Anfänger, Fortgeschrittene"));
}

void TstMemberFilter::memberValues()
{
    TMemberTable t(*m_dm);
    QVERIFY(t.Run(QStringLiteral("-1@@2@11")));
    t.StartPasses();
    QVERIFY(t.NextPass());
    QVERIFY(t.FirstEntry());
    QVERIFY(t.FirstMember());
    // The '@' names are matched without regard to case: @fullname_lf and @FULLNAME_LF are the same
    // field.
    QCOMPARE(t.Value(QStringLiteral("@fullname_lf")), QStringLiteral("Meier Anna"));
    QCOMPARE(t.Value(QStringLiteral("@FULLNAME_FL")), QStringLiteral("Anna Meier"));
    QCOMPARE(t.Value(QStringLiteral("@ZIPPLACE")), QStringLiteral("3000 Bern"));
    QCOMPARE(t.Value(QStringLiteral("@GROUPNAME")), QStringLiteral("Anfänger"));
    // A number after @GROUPNAME picks that position in the GROUPS list and gives an empty text
    // past its end.
    QCOMPARE(t.Value(QStringLiteral("@GROUPNAME 2")), QStringLiteral("Fortgeschrittene"));
    QCOMPARE(t.Value(QStringLiteral("@GROUPNAME 3")), QString());
    // @ROLENAME 3 reads ROLESID3. Without a number it reads the first slot, which is 0 for member
    // 11 and gives an empty text.
    QCOMPARE(t.Value(QStringLiteral("@ROLENAME 3")), QStringLiteral("Präsident"));
    QCOMPARE(t.Value(QStringLiteral("@ROLENAME")), QString());
    QCOMPARE(t.Value(QStringLiteral("ROLESID1")), QString());       // 0 gives an empty text
    QCOMPARE(t.Value(QStringLiteral("CLUBSID1")), QStringLiteral("1"));
    QCOMPARE(t.Value(QStringLiteral("EXITDATE")), QString());
    // A name that is neither an '@' field nor a column comes back unchanged.
    QCOMPARE(t.Value(QStringLiteral("Text")), QStringLiteral("Text"));
    QCOMPARE(t.YearOfBirth2(), QStringLiteral("80"));
    QCOMPARE(t.Age(), QDate::currentDate().year() - 1980);
    // An unknown meet id gives 99 instead of an age.
    QCOMPARE(t.AgeAtMeet(1), 44);
    QCOMPARE(t.AgeAtMeet(99), 99);
    QCOMPARE(t.Email(), QStringLiteral("x@y.ch"));
    // The address block joins the name, the street and zip with place, using CRLF.
    QCOMPARE(t.AddressBlock(true), QStringLiteral("Meier Anna\r\nGasse 1\r\n3000 Bern"));
    t.htmlLinks = true;
    QVERIFY(execOk(m_dm->connection(), QStringLiteral("update MEMBERS set WEBSITE = 'https://a.ch' where MEMBERSID = 11")));
    // Run is repeated so the member row it reads includes the WEBSITE just written. With htmlLinks
    // set, the full name is wrapped in a link to that site.
    QVERIFY(t.Run(QStringLiteral("-1@@2@11")));
    t.StartPasses();
    QVERIFY(t.NextPass() && t.FirstEntry() && t.FirstMember());
    QCOMPARE(t.Value(QStringLiteral("@FULLNAME_LF")), QStringLiteral("<a href=\"https://a.ch\" target=\"_blank\">Meier Anna</a>"));
    QVERIFY(t.SetMemberValue(QStringLiteral("FEEPAYED"), true));
}

QTEST_GUILESS_MAIN(TstMemberFilter)
#include "tst_memberfilter.moc"
