// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "memberclub.h"

#include "db/clubdatabase.h"
#include "support/days.h"

namespace zirmel::test {

namespace {

// Runs one statement on the club's connection and turns its result into a bool, so callers can
// chain inserts with &&. On failure it logs the SQL text with the error message, which shows which
// seed statement broke. With no params given, the statement runs with an empty parameter list.
bool exec(db::TDmoClub &dm, const QString &sql, const db::TOxaParams &params = {})
{
    auto r = dm.connection().ExecSQL(sql, params);
    if (!r)
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.error().message));
    return bool(r);
}

} // namespace

// Creates club.db in dir, opens it and fills in the seed rows. Any failed step returns nullptr and
// drops the module, but the file stays in dir. On success the table objects are refreshed and the
// open module goes to the caller.
std::unique_ptr<db::TDmoClub> openMemberClub(const QTemporaryDir &dir, bool newPage)
{
    const QString path = dir.filePath(QStringLiteral("club.db"));
    if (!db::CreateClubDatabase(path))
        return nullptr;
    auto dm = std::make_unique<db::TDmoClub>();
    dm->upperCaseNames = false;
    if (!dm->Open(path))
        return nullptr;
    // Because of the && chain, no statement runs after the first failure. Only that failure is
    // logged, and ok stays false up to the check below.
    bool ok = exec(*dm, QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, COACHID) values "
                                       "('A1', 'Anfänger', 1, 4), ('B2', 'Fortgeschrittene <Profis>', 2, 0)"))
        && exec(*dm, QStringLiteral("insert into ROLES (ROLESID, CODE, NAME) values (1, 'PR', 'Präsident')"));
    // The strings are UTF-8 literals, and each one goes through QString::fromUtf8 so that names
    // such as Müller and Zürich keep their umlauts. In the role field, 1 points at the ROLES row
    // inserted above.
    const struct
    {
        int id;
        const char *last, *first;
        int sex, year;
        const char *zip, *place, *street, *groups;
        int role;
    } members[] = {
        {1, "Meier", "Anna", 1, 1980, "3000", "Bern", "Gasse 1", "A1", 0},
        {2, "Meier", "Beat", 0, 1978, "3000", "Bern", "Gasse 1", "A1,B2", 1},
        {3, "Meier", "Carla", 1, 1979, "3000", "Bern", "Gasse 1", "B2", 0},
        {4, "Müller", "Dora", 1, 1990, "3012", "Bern", "Weg 2", "B2", 0},
        {5, "Naber", "<Emil> & Co", 0, 2001, "8000", "Zürich", "Platz 3", "", 0},
        {6, "Zahn", "Fritz", 0, 2012, "8000", "Zürich", "Platz 4", "", 0},
    };
    // The loop keeps going after a failure, but the chained && skips every later exec. Dates and
    // phone numbers come from the id and year. Member 5 gets birth date 2001-03-04, phone "031
    // 005" (id padded to three digits) and entry date 2005-01-01.
    for (const auto &m : members)
        ok = ok
            && exec(*dm,
                    QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, ACTIVE, BIRTHDATE, ZIP, PLACE, "
                                   "STREET, GROUPS, ROLESID1, PHONEP, ENTRYDATE) values (:PID, :PLAST, :PFIRST, :PSEX, 1, "
                                   ":PBIRTH, :PZIP, :PPLACE, :PSTREET, :PGROUPS, :PROLE, :PPHONE, :PENTRY)"),
                    {{QStringLiteral("PID"), m.id},
                     {QStringLiteral("PLAST"), QString::fromUtf8(m.last)},
                     {QStringLiteral("PFIRST"), QString::fromUtf8(m.first)},
                     {QStringLiteral("PSEX"), m.sex},
                     {QStringLiteral("PBIRTH"), day(m.year, 3, 4)},
                     {QStringLiteral("PZIP"), QString::fromUtf8(m.zip)},
                     {QStringLiteral("PPLACE"), QString::fromUtf8(m.place)},
                     {QStringLiteral("PSTREET"), QString::fromUtf8(m.street)},
                     {QStringLiteral("PGROUPS"), QString::fromUtf8(m.groups)},
                     {QStringLiteral("PROLE"), m.role},
                     {QStringLiteral("PPHONE"), QStringLiteral("031 %1").arg(m.id, 3, 10, QChar(u'0'))},
                     {QStringLiteral("PENTRY"), day(2000 + m.id, 1, 1)}});
    // GROUPSNEWPAGE comes from newPage as 1 or 0. The birth-year range 1900–2099 takes in every
    // seeded year, from 1978 to 2012.
    ok = ok
        && exec(*dm, QStringLiteral("insert into FILTERS (FILTERSID, NAME, SORTCODE, ACTIVE, SEX, GROUPSSPLIT, GROUPSNEWPAGE, "
                                    "YOBMIN, YOBMAX, NAMEMIN, NAMEMAX, REGISTRATION) values (10, 'Gruppen', 0, 2, 0, 1, :PNEW, "
                                    "1900, 2099, 'A', 'Z', 0)"),
                {{QStringLiteral("PNEW"), newPage ? 1 : 0}});
    if (!ok)
        return nullptr;
    // The rows went in through direct SQL, so the table objects are reloaded here. They are
    // reloaded only after every insert has succeeded.
    dm->TblMembersShow().RefreshKeep();
    dm->TblRoles().RefreshKeep();
    dm->TblGroups().RefreshKeep();
    dm->TblFilters().RefreshKeep();
    return dm;
}

// Inserts ids 101 to 100 + count, named "Test 001", "Test 002" and so on. The zero padding keeps
// name order the same as id order up to 999. A count of zero or less inserts nothing, still
// refreshes and returns true. The first failed insert returns false at once, with no refresh.
bool addMembers(db::TDmoClub &dm, int count)
{
    for (int i = 1; i <= count; ++i)
        if (!exec(dm,
                  QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, ACTIVE, ZIP, PLACE, STREET) values "
                                 "(:PID, :PLAST, 'X', 0, 1, '9000', 'St. Gallen', :PSTREET)"),
                  {{QStringLiteral("PID"), 100 + i},
                   {QStringLiteral("PLAST"), QStringLiteral("Test %1").arg(i, 3, 10, QChar(u'0'))},
                   {QStringLiteral("PSTREET"), QStringLiteral("Weg %1").arg(i)}}))
            return false;
    dm.TblMembersShow().RefreshKeep();
    return true;
}

} // namespace zirmel::test
