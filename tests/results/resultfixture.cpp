// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "resultfixture.h"

#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/schema.h"
#include "swim/swimtime.h"

#include <QFile>
#include <QtGlobal>

namespace zirmel::test {

// Builds a club database for tests by inserting rows with SQL through the single connection m_c.
// The constructor creates the file, and every insert helper goes through exec. After the first
// failure, exec warns once, clears m_ok and skips everything that follows. Dates are stored as
// DateValue day numbers and times through ParseSwimTime. finish sets each counter to the highest
// key present and closes the connection. It must run before the file is opened elsewhere, or the
// destructor runs it. openCopy copies a finished database and opens the copy in a TDmoClub.
ResultFixture::ResultFixture(const QString &path)
{
    if (auto st = db::CreateClubDatabase(m_c, path); !st) {
        qWarning("creating %s: %s", qPrintable(path), qPrintable(st.error().message));
        m_ok = false;
    }
}

// finish returns early on a second call, so calling it here after an explicit finish does nothing.
ResultFixture::~ResultFixture()
{
    if (!m_finished)
        finish();
}

// An invalid date is stored as day 0.0 instead of being converted.
double ResultFixture::day(const QDate &d)
{
    return d.isValid() ? core::DateValue::fromDate(d).days() : 0.0;
}

// Skipping after the first failure keeps a single broken insert from burying its cause under
// follow-on errors.
void ResultFixture::exec(const QString &sql, const db::TOxaParams &params)
{
    if (!m_ok)
        return;
    auto r = m_c.ExecSQL(sql, params);
    if (!r) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.error().message));
        m_ok = false;
    }
}

// An empty short name falls back to the code.
void ResultFixture::club(int id, const QString &code, const QString &name, const QString &shortName)
{
    exec(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME, SHORTNAME) values (:PID, :PCODE, :PNAME, :PSHORT)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PCODE"), code}, {QStringLiteral("PNAME"), name},
          {QStringLiteral("PSHORT"), shortName.isEmpty() ? code : shortName}});
}

// Every member is stored as active, and the birth date is stored as a day number.
void ResultFixture::member(int id, const QString &last, const QString &first, const QDate &birth, int sex, int club,
                           const QString &groups)
{
    exec(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, SEX, CLUBSID1, GROUPS, ACTIVE) "
                        "values (:PID, :PLAST, :PFIRST, :PBIRTH, :PSEX, :PCLUB, :PGROUPS, 1)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PLAST"), last}, {QStringLiteral("PFIRST"), first},
          {QStringLiteral("PBIRTH"), day(birth)}, {QStringLiteral("PSEX"), sex}, {QStringLiteral("PCLUB"), club},
          {QStringLiteral("PGROUPS"), groups}});
}

// The reused :PDAY gives the same day to MINDATE, MAXDATE and AGEDATE. The place is always 'Bern'.
void ResultFixture::meet(int id, const QDate &d, int pool, int ageCalcType, int ipsYear, const QString &name,
                         const QString &nation)
{
    exec(QStringLiteral("insert into MEETS (MEETSID, NAME, PLACE, NATION, MINDATE, MAXDATE, AGEDATE, POOL, AGECALCTYPE, IPSYEAR) "
                        "values (:PID, :PNAME, 'Bern', :PNATION, :PDAY, :PDAY, :PDAY, :PPOOL, :PAGE, :PIPS)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PNAME"), name}, {QStringLiteral("PNATION"), nation},
          {QStringLiteral("PDAY"), day(d)}, {QStringLiteral("PPOOL"), pool}, {QStringLiteral("PAGE"), ageCalcType},
          {QStringLiteral("PIPS"), ipsYear}});
}

// Returns an invalid QDate when the query gives no value.
QDate ResultFixture::meetDay(int meet)
{
    auto v = m_c.SelectValue(QStringLiteral("select MINDATE from MEETS where MEETSID = :PID"), QString(), 0.0,
                             {{QStringLiteral("PID"), meet}});
    return v ? core::DateValue(v->toDouble()).date() : QDate();
}

// An invalid d means the event day is the meet's MINDATE, so the meet must be inserted first.
// Event number, result type and rank are fixed at 1, 0 and 1. A clubAtMeet of 0 or more also links
// the member to the meet.
void ResultFixture::result(int id, int member, int meet, int style, const char *time, int clubAtMeet, const QDate &d,
                           int entryTime, int entryTimePool)
{
    exec(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, EVENTDATE, "
                        "ENTRYTIME, ENTRYTIMEPOOL, TOTALTIME, RESULTTYP, RANK) "
                        "values (:PID, :PMEMBER, :PMEET, :PSTYLE, 1, 0, :PDAY, :PENTRY, :PENTRYPOOL, :PTIME, 0, 1)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PMEMBER"), member}, {QStringLiteral("PMEET"), meet},
          {QStringLiteral("PSTYLE"), style}, {QStringLiteral("PDAY"), day(d.isValid() ? d : meetDay(meet))},
          {QStringLiteral("PENTRY"), entryTime}, {QStringLiteral("PENTRYPOOL"), entryTimePool},
          {QStringLiteral("PTIME"), swim::ParseSwimTime(QString::fromLatin1(time))}});
    if (clubAtMeet >= 0)
        memberAtMeet(member, meet, clubAtMeet);
}

// "insert or replace" lets a second call for the same member and meet replace the club instead of
// failing.
void ResultFixture::memberAtMeet(int member, int meet, int club)
{
    exec(QStringLiteral("insert or replace into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (:PA, :PB, :PC)"),
         {{QStringLiteral("PA"), member}, {QStringLiteral("PB"), meet}, {QStringLiteral("PC"), club}});
}

// A negative entrySex means the relay's own sex is used. Swimmers get positions 1, 2 and so on in
// list order.
void ResultFixture::relay(int id, int meet, int club, int style, int sex, const char *time, const QList<int> &swimmers,
                          const QDate &d, int minAge, int maxAge, int entrySex)
{
    exec(QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TEAMNUMB, STYLESID, SEX, MINAGE, MAXAGE, "
                        "AGETOTAL, ENTRYSEX, ENTRYMINAGE, ENTRYMAXAGE, EVENTNUMB, EVENTTYP, EVENTDATE, ENTRYTIME, "
                        "ENTRYTIMEPOOL, TOTALTIME, RESULTTYP, RANK) values (:PID, :PMEET, :PCLUB, 1, :PSTYLE, :PSEX, "
                        ":PMIN, :PMAX, 0, :PENTRYSEX, 0, 99, 1, 0, :PDAY, 0, 0, :PTIME, 0, 1)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PMEET"), meet}, {QStringLiteral("PCLUB"), club},
          {QStringLiteral("PSTYLE"), style}, {QStringLiteral("PSEX"), sex}, {QStringLiteral("PMIN"), minAge},
          {QStringLiteral("PMAX"), maxAge}, {QStringLiteral("PENTRYSEX"), entrySex >= 0 ? entrySex : sex},
          {QStringLiteral("PDAY"), day(d.isValid() ? d : meetDay(meet))},
          {QStringLiteral("PTIME"), swim::ParseSwimTime(QString::fromLatin1(time))}});
    for (int i = 0; i < swimmers.size(); ++i)
        exec(QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID, ENTRYTIME) values (:PID, :PNUMB, :PMEMBER, 0)"),
             {{QStringLiteral("PID"), id}, {QStringLiteral("PNUMB"), i + 1}, {QStringLiteral("PMEMBER"), swimmers.at(i)}});
}

void ResultFixture::relaySplit(int relay, int distance, const char *time)
{
    exec(QStringLiteral("insert into RSPLITS (RELAYSID, DISTANCE, SPLITTIME) values (:PID, :PDIST, :PTIME)"),
         {{QStringLiteral("PID"), relay}, {QStringLiteral("PDIST"), distance},
          {QStringLiteral("PTIME"), swim::ParseSwimTime(QString::fromLatin1(time))}});
}

// The name is "Liste " plus the code. A club of 0 or less is stored as NULL.
void ResultFixture::recordList(int id, const QString &code, int minAge, int maxAge, int club, int sortCode)
{
    exec(QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CODE, MINAGE, MAXAGE, CLUBSID, SORTCODE) "
                        "values (:PID, :PNAME, :PCODE, :PMIN, :PMAX, :PCLUB, :PSORT)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PNAME"), QString(QStringLiteral("Liste ") + code)},
          {QStringLiteral("PCODE"), code}, {QStringLiteral("PMIN"), minAge}, {QStringLiteral("PMAX"), maxAge},
          {QStringLiteral("PCLUB"), club > 0 ? QVariant(club) : QVariant()}, {QStringLiteral("PSORT"), sortCode}});
}

void ResultFixture::record(int id, int list, int result)
{
    exec(QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID, APPROVED) values (:PID, :PRES, :PLIST, 40000)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PRES"), result}, {QStringLiteral("PLIST"), list}});
}

void ResultFixture::relayRecord(int id, int list, int relay)
{
    exec(QStringLiteral("insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID, APPROVED) values (:PID, :PREL, :PLIST, 40000)"),
         {{QStringLiteral("PID"), id}, {QStringLiteral("PREL"), relay}, {QStringLiteral("PLIST"), list}});
}

// It runs even after a failure so the connection still gets closed. A second call only returns the
// stored m_ok.
bool ResultFixture::finish()
{
    if (m_finished)
        return m_ok;
    m_finished = true;
    for (const db::CounterDef &d : db::counterTables()) {
        // Only a maximum above 0 sets the counter, so empty tables leave their counter alone. A
        // failed SetCounter marks the fixture as failed.
        auto max = m_c.SelectValue(QStringLiteral("select max(%1) from %2").arg(d.keyField, d.table), QString(), 0);
        if (max && max->toInt() > 0)
            if (auto st = m_c.SetCounter(d.counter, max->toInt()); !st)
                m_ok = false;
    }
    m_c.Close();
    return m_ok;
}

// The old target is removed first, because QFile::copy does not overwrite an existing file.
// Returns nullptr with a warning when the copy or the open fails.
std::unique_ptr<db::TDmoClub> ResultFixture::openCopy(const QString &master, const QString &path)
{
    QFile::remove(path);
    if (!QFile::copy(master, path)) {
        qWarning("Cannot copy %s to %s", qPrintable(master), qPrintable(path));
        return nullptr;
    }
    auto dm = std::make_unique<db::TDmoClub>();
    if (auto st = dm->Open(path); !st) {
        qWarning("%s", qPrintable(st.error().message));
        return nullptr;
    }
    return dm;
}

} // namespace zirmel::test
