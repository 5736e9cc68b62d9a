// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The data module's display fields and new-row defaults.
#include "db/dmoclub.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textids.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

namespace zirmel::db {

namespace {

// An unset date yields an empty string rather than a formatted placeholder, so callers can test
// the result with isEmpty().
QString shortDate(core::DateValue d)
{
    return d.isSet() ? core::FormatDate(false, d.date()) : QString();
}

// Registers calculated text fields; the names are the program's own, so this cannot fail.
void addTexts(DataSet &ds, std::initializer_list<std::pair<const char *, int>> fields)
{
    // Each pair is a field name and its string size; the result of AddCalcField is deliberately
    // dropped.
    for (const auto &[name, size] : fields)
        (void)ds.AddCalcField(QString::fromLatin1(name), FieldType::String, size);
}

// Draws the next value of the named counter through NextId and writes it into the key field; if
// the counter fails, the error is returned and the row is left untouched.
core::Status keyFromCounter(TOxaADOConnection &c, DataRow &r, const QString &field, const QString &counter)
{
    auto id = c.NextId(counter);
    if (!id)
        return id.error();
    r.setValue(field, *id);
    return {};
}

} // namespace

// The nation is shown only when it is non-empty and differs from featureCountry, ignoring case.
// Example: place "Wien", nation "AUT", featureCountry "GER" gives "Wien (AUT)", while nation "ger"
// gives just "Wien".
QString TDmoClub::meetPlaceText(const QString &place, const QString &nation) const
{
    if (!nation.isEmpty() && nation.compare(featureCountry, Qt::CaseInsensitive) != 0)
        return place + QStringLiteral(" (") + nation + u')';
    return place;
}

// Fills the calculated display fields of one meet row from its stored columns.
void TDmoClub::calcMeetFields(DataRow &r)
{
    const QString nation = r.asString(QStringLiteral("NATION"));
    // Uses the same test as meetPlaceText, so NationDisplay stays blank exactly when the place
    // text carries no nation suffix.
    const bool abroad = !nation.isEmpty() && nation.compare(featureCountry, Qt::CaseInsensitive) != 0;
    const QString pool = swim::PoolShortText(r.asInteger(QStringLiteral("POOL")));
    const QDate first = r.asDateTime(QStringLiteral("MINDATE")).date();
    const QDate last = r.asDateTime(QStringLiteral("MAXDATE")).date();
    // This range uses the default year digits and appears only inside the combined
    // PlaceDatePoolDisplay text below.
    const QString dates = core::FormatDateRange(false, last, first);
    const QString place = meetPlaceText(r.asString(QStringLiteral("PLACE")), nation);
    r.setValue(QStringLiteral("PoolDisplay"), pool);
    // The lists span decades of meets: "98" and "08" must not be guessed.
    r.setValue(QStringLiteral("DateDisplay"), core::FormatDateRange(false, last, first, core::YearDigits::Four));
    r.setValue(QStringLiteral("NationDisplay"), abroad ? nation : QString());
    r.setValue(QStringLiteral("PlaceDisplay"), place);
    // Joins place, dates and pool with ", ", for example "Wien (AUT), <dates>, <pool>".
    r.setValue(QStringLiteral("PlaceDatePoolDisplay"), QString(place + QStringLiteral(", ") + dates + QStringLiteral(", ") + pool));
}

// Shared by the results and relays handlers. Pool and place come from MeetInfo's cached meet row,
// not from this row, so consecutive rows of the same meet reuse one lookup.
void TDmoClub::calcResultFields(DataRow &r, bool relay)
{
    const int style = r.asInteger(QStringLiteral("STYLESID"));
    const int rank = r.asInteger(QStringLiteral("RANK"));
    const TMeetInfo meet = MeetInfo(r.asInteger(QStringLiteral("MEETSID")));
    r.setValue(QStringLiteral("StyleDisplay"), StyleName(style, false));
    r.setValue(QStringLiteral("TimeDisplay"), swim::FormatSwimTime(r.asInteger(QStringLiteral("TOTALTIME"))));
    r.setValue(QStringLiteral("EventtypDisplay"), swim::EventRoundName(r.asInteger(QStringLiteral("EVENTTYP"))));
    // A positive rank gets a trailing dot (3 becomes "3."); zero or a negative rank shows "-".
    r.setValue(QStringLiteral("RankDisplay"), rank > 0 ? QString(QString::number(rank) + u'.') : QStringLiteral("-"));
    r.setValue(QStringLiteral("PoolDisplay"), meet.courseText);
    // dayText caches one formatted text per calendar day, so many results on the same day format
    // the date only once.
    r.setValue(QStringLiteral("DateDisplay"), dayText(r.asDateTime(QStringLiteral("EVENTDATE"))));
    r.setValue(QStringLiteral("PlaceDisplay"), meet.placeText);
    (void)relay;
}

// Each dataset first registers its calculated fields with addTexts, and then gets an onCalcFields
// handler that writes them. The names written in a handler must match the names registered, and
// the numbers are the string sizes of those fields.
void TDmoClub::setUpDisplayFields()
{
    addTexts(m_tblStyles, {{"NameDisplay", 50}});
    // Builds the same StyleRow that styles() builds, so the grid name here matches the names used
    // in style choice lists.
    m_tblStyles.onCalcFields = [](DataRow &r) {
        swim::StyleRow row;
        row.style = swim::StyleRecord(r.asInteger(QStringLiteral("STYLESID")), r.asInteger(QStringLiteral("RELAYCOUNT")),
                                 r.asInteger(QStringLiteral("DISTANCE")), r.asInteger(QStringLiteral("STROKE")));
        row.name = r.asString(QStringLiteral("NAME"));
        row.fsnId = r.asInteger(QStringLiteral("FSNID"));
        r.setValue(QStringLiteral("NameDisplay"), swim::NameDisplay(row));
    };

    addTexts(m_tblGroups, {{"CountDisplay", 10}});
    m_tblGroups.onCalcFields = [](DataRow &r) {
        const int n = r.asInteger(QStringLiteral("MEMBERCOUNT"));
        // A group with no members shows "-" instead of 0.
        r.setValue(QStringLiteral("CountDisplay"), n == 0 ? QStringLiteral("-") : QString::number(n));
    };

    addTexts(m_tblMembersShow, {{"FullnameDisplay", 100}, {"ZipPlaceDisplay", 100}});
    // Captures this so that upperCaseNames is read each time a row is calculated, not once at
    // setup.
    m_tblMembersShow.onCalcFields = [this](DataRow &r) {
        r.setValue(QStringLiteral("FullnameDisplay"),
                   FullName(r.asString(QStringLiteral("LASTNAME")), r.asString(QStringLiteral("FIRSTNAME")), upperCaseNames));
        // Two spaces separate ZIP and place; trimmed() drops the leading spaces when ZIP is empty,
        // so ZIP "" and PLACE "Graz" give "Graz".
        r.setValue(QStringLiteral("ZipPlaceDisplay"),
                   QString(r.asString(QStringLiteral("ZIP")) + QStringLiteral("  ") + r.asString(QStringLiteral("PLACE"))).trimmed());
    };

    // Both meet tables get identical calculated fields and handlers, so MeetInfo can read
    // PlaceDisplay and PoolDisplay from either one.
    for (TOxaADOTable *t : {&m_tblMeets, &m_tblMeetsShow}) {
        addTexts(*t, {{"PoolDisplay", 10}, {"DateDisplay", 30}, {"NationDisplay", 50}, {"PlaceDisplay", 110},
                      {"PlaceDatePoolDisplay", 160}});
        t->onCalcFields = [this](DataRow &r) { calcMeetFields(r); };
        // meetBeforePost is checked at every post rather than at setup, so it can be assigned
        // later; while it is unset, posting succeeds with a default Status.
        t->beforePost = [this](DataRow &r) { return meetBeforePost ? meetBeforePost(r) : core::Status(); };
    }

    addTexts(m_sessions, {{"NameDisplay", 50}});
    m_sessions.onCalcFields = [](DataRow &r) {
        const core::DateValue day = r.asDateTime(QStringLiteral("STARTDATE"));
        const core::DateValue start = r.asDateTime(QStringLiteral("STARTTIME"));
        // "?" stands for a session with no start date; the start time is appended only when a date
        // exists. Example: NUMB 2 with a date and time 09:30 gives "2 - <date> - 09:30".
        QString when = QStringLiteral("?");
        if (day.isSet()) {
            when = shortDate(day);
            if (start.isSet())
                when += QStringLiteral(" - ") + start.time().toString(QStringLiteral("hh:mm"));
        }
        r.setValue(QStringLiteral("NameDisplay"), QStringLiteral("%1 - %2").arg(r.asInteger(QStringLiteral("NUMB"))).arg(when));
    };

    (void)m_events.AddLookupField(QStringLiteral("StyleDisplay"), FieldType::String, QStringLiteral("STYLESID"), &m_tblStyles,
                                  QStringLiteral("STYLESID"), QStringLiteral("NameDisplay"), 50);
    addTexts(m_events, {{"SessionDisplay", 5}, {"SexDisplay", 15}, {"AgeDisplay", 15}, {"EventtypDisplay", 5},
                        {"NameDisplay", 50}});
    m_events.onCalcFields = [](DataRow &r) {
        const int session = r.asInteger(QStringLiteral("SESSIONNUMB"));
        const QString sex = swim::SexName(r.asInteger(QStringLiteral("SEX")));
        const QString age = AgeRangeText(r.asInteger(QStringLiteral("MINAGE")), r.asInteger(QStringLiteral("MAXAGE")));
        r.setValue(QStringLiteral("SessionDisplay"), session == 0 ? QStringLiteral("-") : QString::number(session));
        r.setValue(QStringLiteral("SexDisplay"), sex);
        r.setValue(QStringLiteral("AgeDisplay"), age);
        r.setValue(QStringLiteral("EventtypDisplay"), swim::EventRoundName(r.asInteger(QStringLiteral("EVENTTYP"))));
        // Produces text such as "5 - <style>, <sex>, <age>", reusing the sex and age texts
        // computed above.
        r.setValue(QStringLiteral("NameDisplay"), QStringLiteral("%1 - %2, %3, %4")
                                                      .arg(r.asInteger(QStringLiteral("NUMB")))
                                                      .arg(r.asString(QStringLiteral("StyleDisplay")), sex, age));
    };

    // These fields are written by calcResultFields, so both m_results and m_relays register them.
    const std::initializer_list<std::pair<const char *, int>> common = {
        {"StyleDisplay", 50}, {"TimeDisplay", 12}, {"EventtypDisplay", 5}, {"RankDisplay", 8},
        {"PoolDisplay", 10}, {"DateDisplay", 15}, {"PlaceDisplay", 110}};
    addTexts(m_results, {{"FullnameDisplay", 100}, {"YOBDisplay", 2}, {"ClubCodeDisplay", 20}});
    addTexts(m_results, common);
    m_results.onCalcFields = [this](DataRow &r) {
        const int member = r.asInteger(QStringLiteral("MEMBERSID"));
        const TMemberInfo info = MemberInfo(member);
        r.setValue(QStringLiteral("FullnameDisplay"), info.displayName);
        // The year of birth is shown with two digits; an unset birth date leaves the field empty.
        r.setValue(QStringLiteral("YOBDisplay"), info.birthDate.isSet() ? info.birthDate.date().toString(QStringLiteral("yy")) : QString());
        QString club;
        // The club-code query is created on first use and then kept. Each row only rebinds the
        // member and meet parameters and closes the query afterwards. When m_showClubCode is off
        // or no row matches, the code stays empty.
        if (m_showClubCode) {
            if (!m_clubCodeQuery)
                m_clubCodeQuery = m_connection.NewQuery(QStringLiteral(
                    "select CODE from CLUBS C, MEMBERSMEETS MM where C.CLUBSID = MM.CLUBSID and MEMBERSID = :PMEMBERSID "
                    "and MEETSID = :PMEETSID"));
            m_clubCodeQuery->setParam(QStringLiteral("PMEMBERSID"), member);
            m_clubCodeQuery->setParam(QStringLiteral("PMEETSID"), r.asInteger(QStringLiteral("MEETSID")));
            if (m_clubCodeQuery->open() && !m_clubCodeQuery->eof())
                club = m_clubCodeQuery->value(0).toString();
            m_clubCodeQuery->close();
        }
        r.setValue(QStringLiteral("ClubCodeDisplay"), club);
        // Runs after the member fields so that the shared result fields are filled for every row.
        calcResultFields(r, false);
    };

    addTexts(m_relays, {{"EntrySexDisplay", 15}, {"EntryNameDisplay", 100}, {"EntryAgeDisplay", 15},
                        {"EntryTimeDisplay", 12}, {"SexDisplay", 15}, {"AgeDisplay", 15}, {"NameDisplay", 100}});
    addTexts(m_relays, common);
    m_relays.onCalcFields = [this](DataRow &r) {
        const int team = r.asInteger(QStringLiteral("TEAMNUMB"));
        // A positive team number becomes a suffix such as " 2"; team 0 adds nothing, so the name
        // is just club and sex.
        const QString suffix = team > 0 ? u' ' + QString::number(team) : QString();
        const QString club = ClubInfo(r.asInteger(QStringLiteral("CLUBSID"))).shortName;
        const QString entrySex = swim::SexName(r.asInteger(QStringLiteral("ENTRYSEX")));
        const QString sex = swim::SexName(r.asInteger(QStringLiteral("SEX")));
        r.setValue(QStringLiteral("EntrySexDisplay"), entrySex);
        r.setValue(QStringLiteral("EntryNameDisplay"), QString(club + u' ' + entrySex + suffix));
        r.setValue(QStringLiteral("EntryAgeDisplay"),
                   AgeRangeText(r.asInteger(QStringLiteral("ENTRYMINAGE")), r.asInteger(QStringLiteral("ENTRYMAXAGE"))));
        r.setValue(QStringLiteral("EntryTimeDisplay"), swim::FormatSwimTime(r.asInteger(QStringLiteral("ENTRYTIME"))));
        r.setValue(QStringLiteral("SexDisplay"), sex);
        r.setValue(QStringLiteral("AgeDisplay"), AgeRangeText(r.asInteger(QStringLiteral("MINAGE")), r.asInteger(QStringLiteral("MAXAGE"))));
        r.setValue(QStringLiteral("NameDisplay"), QString(club + u' ' + sex + suffix));
        calcResultFields(r, true);
    };

    // Individual and relay splits share the same two calculated fields.
    for (TOxaADOClientDataSet *ds : {&m_splits, &m_rsplits}) {
        addTexts(*ds, {{"TimeDisplay", 12}, {"DistanceDisplay", 10}});
        ds->onCalcFields = [](DataRow &r) {
            r.setValue(QStringLiteral("TimeDisplay"), swim::FormatSwimTime(r.asInteger(QStringLiteral("SPLITTIME"))));
            // The distance gets an "m" unit, so 100 becomes "100m".
            r.setValue(QStringLiteral("DistanceDisplay"), QString(QString::number(r.asInteger(QStringLiteral("DISTANCE"))) + u'm'));
        };
    }

    addTexts(m_relaysPos, {{"RTimeDisplay", 8}});
    m_relaysPos.onCalcFields = [](DataRow &r) {
        r.setValue(QStringLiteral("RTimeDisplay"), swim::FormatReactionTime(r.asString(QStringLiteral("REACTIONTIME"))));
    };

    addTexts(m_teams, {{"NameDisplay", 60}});
    m_teams.onCalcFields = [this](DataRow &r) {
        // Builds "<club short name> <sex> <number>"; ClubInfo's single-entry cache makes repeated
        // rows of one club cheap.
        r.setValue(QStringLiteral("NameDisplay"), QStringLiteral("%1 %2 %3")
                                                      .arg(ClubInfo(r.asInteger(QStringLiteral("CLUBSID"))).shortName,
                                                           swim::SexName(r.asInteger(QStringLiteral("SEX"))))
                                                      .arg(r.asInteger(QStringLiteral("NUMB"))));
    };

    // Both record sets show their record-list name, looked up by RECORDLISTSID in m_recordLists.
    for (TOxaADOClientDataSet *ds : {&m_records, &m_rrecords})
        (void)ds->AddLookupField(QStringLiteral("RecordListText"), FieldType::String, QStringLiteral("RECORDLISTSID"),
                                 &m_recordLists, QStringLiteral("RECORDLISTSID"), QStringLiteral("NAME"), 100);
}

// Every onNewRecord handler returns a Status; when a key cannot be drawn from its counter, the
// handler returns before setting any other default.
void TDmoClub::setUpNewRowDefaults()
{
    // Builds a handler that draws the row's key and then ties the row to a meet.
    auto meetChild = [this](const char *key, const char *counter) {
        return [this, key, counter](DataRow &r) -> core::Status {
            if (auto st = keyFromCounter(m_connection, r, QString::fromLatin1(key), QString::fromLatin1(counter)); !st)
                return st;
            // A positive m_loadedMeetId wins; otherwise the meet comes from currentMeetId().
            r.setValue(QStringLiteral("MEETSID"), m_loadedMeetId > 0 ? m_loadedMeetId : currentMeetId());
            return {};
        };
    };
    m_sessions.onNewRecord = meetChild("SESSIONSID", "GEN_SESSIONSID");
    m_teams.onNewRecord = [this](DataRow &r) -> core::Status {
        if (auto st = keyFromCounter(m_connection, r, QStringLiteral("TEAMSID"), QStringLiteral("GEN_TEAMSID")); !st)
            return st;
        // Teams take their meet from the PID parameter of m_teams rather than from the loaded
        // meet.
        r.setValue(QStringLiteral("MEETSID"), m_teams.param(QStringLiteral("PID")));
        return {};
    };
    // The shared meet-child handler runs first, so the key and MEETSID are set even when fields
    // are copied afterwards.
    m_events.onNewRecord = [this, base = meetChild("EVENTSID", "GEN_EVENTSID")](DataRow &r) -> core::Status {
        if (auto st = base(r); !st)
            return st;
        // The new event repeats the one that was current when the insert began.
        if (!m_events.isEmpty()) {
            // In insert mode the dataset reads the buffer; the row it started from is the
            // current row of the view.
            const int row = m_events.recNo() - 1;
            // NUMB is not among the copied fields, so the new event keeps its own number.
            for (const char *f : {"SESSIONNUMB", "EVENTTYP", "STYLESID", "SEX", "MINAGE", "MAXAGE"}) {
                const int col = m_events.fieldIndex(QString::fromLatin1(f));
                r.setValue(col, m_events.valueAt(row, col));
            }
        }
        // A maximum age of 0, whether copied or unset, is replaced by 99.
        if (r.asInteger(QStringLiteral("MAXAGE")) == 0)
            r.setValue(QStringLiteral("MAXAGE"), 99);
        return {};
    };
    // Builds a handler that draws the key and starts the total time at 0.
    auto keyAndTime = [this](const char *key, const char *counter) {
        return [this, key, counter](DataRow &r) -> core::Status {
            if (auto st = keyFromCounter(m_connection, r, QString::fromLatin1(key), QString::fromLatin1(counter)); !st)
                return st;
            r.setValue(QStringLiteral("TOTALTIME"), 0);
            return {};
        };
    };
    m_results.onNewRecord = keyAndTime("RESULTSID", "GEN_RESULTSID");
    m_relays.onNewRecord = keyAndTime("RELAYSID", "GEN_RELAYSID");
    // Each child set takes its parent key from its own PID parameter; the dataset pointer and
    // field name are captured per iteration.
    for (auto [ds, parent] : {std::pair{&m_splits, "RESULTSID"}, std::pair{&m_rsplits, "RELAYSID"}, std::pair{&m_relaysPos, "RELAYSID"}}) {
        TOxaADOClientDataSet *d = ds;
        const QString field = QString::fromLatin1(parent);
        ds->onNewRecord = [d, field](DataRow &r) -> core::Status {
            r.setValue(field, d->param(QStringLiteral("PID")));
            return {};
        };
    }
    m_recordLists.onNewRecord = [this](DataRow &r) -> core::Status {
        if (auto st = keyFromCounter(m_connection, r, QStringLiteral("RECORDLISTSID"), QStringLiteral("GEN_RECORDLISTSID")); !st)
            return st;
        r.setValue(QStringLiteral("MAXAGE"), 99);
        return {};
    };
    m_records.onNewRecord = [this](DataRow &r) -> core::Status {
        if (auto st = keyFromCounter(m_connection, r, QStringLiteral("RECORDSID"), QStringLiteral("GEN_RECORDSID")); !st)
            return st;
        // APPROVED is stored as today's day number from DateValue.
        r.setValue(QStringLiteral("APPROVED"), core::DateValue::today().days());
        return {};
    };
    m_rrecords.onNewRecord = [this](DataRow &r) -> core::Status {
        if (auto st = keyFromCounter(m_connection, r, QStringLiteral("RRECORDSID"), QStringLiteral("GEN_RRECORDSID")); !st)
            return st;
        r.setValue(QStringLiteral("APPROVED"), core::DateValue::today().days());
        return {};
    };
    m_registrations.onNewRecord = [this](DataRow &r) {
        return keyFromCounter(m_connection, r, QStringLiteral("REGISTRATIONSID"), QStringLiteral("GEN_REGISTRATIONSID"));
    };
    // Tables: the key comes from AutoIncFieldInfo; meets get the defaults of a new meet.
    for (TOxaADOTable *t : {&m_tblMeets, &m_tblMeetsShow})
        t->onNewRecord = [](DataRow &r) -> core::Status {
            // A new meet starts with both corrections at 100 and with pool, meet type and age
            // calculation at 0.
            r.setValue(QStringLiteral("ETIMECORRECTION"), 100);
            r.setValue(QStringLiteral("LIMITCORRECTION"), 100);
            r.setValue(QStringLiteral("POOL"), 0);
            r.setValue(QStringLiteral("MEETTYPE"), 0);
            r.setValue(QStringLiteral("AGECALCTYPE"), 0);
            return {};
        };
    m_tblFilters.onNewRecord = [](DataRow &r) -> core::Status {
        // The filter row is reset first, so the default name set next is not cleared.
        ResetFilterRow(r);
        r.setValue(QStringLiteral("NAME"), core::GetText(core::text::NewFilter));
        return {};
    };
}

} // namespace zirmel::db
