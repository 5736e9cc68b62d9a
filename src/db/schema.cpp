// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/schema.h"

#include "swim/swimtime.h"

namespace zirmel::db {

// Compares against swim::NoTimeLimit, so rows without a real time never satisfy the condition; the
// record views below use it for that purpose.
QString RealTimeCondition(const QString &column)
{
    return QStringLiteral("%1 > %2").arg(column).arg(swim::NoTimeLimit);
}

namespace {

// Shorthands for the column lists below.
ColumnDef i32(const char *n) { return {QString::fromLatin1(n), FieldType::Integer, 0, false}; }
// Only text columns carry a width; every other helper leaves size at 0, and fieldWidth then
// reports 0 for them.
ColumnDef i16(const char *n) { return {QString::fromLatin1(n), FieldType::SmallInt, 0, false}; }
ColumnDef byte(const char *n) { return {QString::fromLatin1(n), FieldType::Byte, 0, false}; }
ColumnDef boolean(const char *n) { return {QString::fromLatin1(n), FieldType::Boolean, 0, false}; }
ColumnDef flt(const char *n) { return {QString::fromLatin1(n), FieldType::Float, 0, false}; }
ColumnDef date(const char *n) { return {QString::fromLatin1(n), FieldType::DateTime, 0, false}; }
// Texts whose width the program does not fix get 255, the classic width of a text field.
ColumnDef text(const char *n, int w = 255) { return {QString::fromLatin1(n), FieldType::String, w, false}; }
// Like text(), but it sets nameOrder, which makes createTableStatement add COLLATE NAMES to the
// column.
ColumnDef name(const char *n, int w = 255) { return {QString::fromLatin1(n), FieldType::String, w, true}; }
ColumnDef memo(const char *n) { return {QString::fromLatin1(n), FieldType::Memo, 0, false}; }

// Turns the key field names into a QStringList; more than one name gives a composite key.
QStringList keys(std::initializer_list<const char *> names)
{
    QStringList l;
    for (const char *n : names)
        l << QString::fromLatin1(n);
    return l;
}

// The first argument is the order's name and the second its fields, separated by ";".
NamedOrder order(const char *n, const char *f)
{
    return {QString::fromLatin1(n), QString::fromLatin1(f)};
}

// The append order is the creation order that schemaTables reports. An empty counter means the
// table's key is not drawn from a GEN_ counter: GROUPS has a text key, and the split and position
// tables have two-field keys.
QList<TableDef> buildTables()
{
    QList<TableDef> t;
    t.append({QStringLiteral("BSGLOBAL"), {text("NAME"), memo("DATA")}, keys({"NAME"}), QString(), {}});
    t.append({QStringLiteral("UIDTABLE"), {text("NAME"), i32("LASTUID")}, keys({"NAME"}), QString(), {}});
    t.append({QStringLiteral("CLUBS"),
              {i32("CLUBSID"), text("CODE"), name("NAME"), name("SHORTNAME"), text("LSC"), text("NATION"),
               // A date-time: the restore marks when it changed a club.
               date("CHANGED")},
              keys({"CLUBSID"}), QStringLiteral("GEN_CLUBSID"), {order("CODE", "CODE")}});
    // GROUPSID is a text key of width 8, so createTableStatement declares it with its text type
    // plus PRIMARY KEY instead of INTEGER.
    t.append({QStringLiteral("GROUPS"),
              {text("GROUPSID", 8), name("NAME", 60), i32("COACHID"), i16("MEMBERCOUNT"), i16("SORTCODE"),
               flt("MEMBERFEE"), i16("MEMBERFEE2")},
              keys({"GROUPSID"}), QString(), {order("DISPLAY", "SORTCODE")}});
    t.append({QStringLiteral("ROLES"), {i32("ROLESID"), text("CODE"), name("NAME"), i32("SORTCODE")},
              keys({"ROLESID"}), QStringLiteral("GEN_ROLESID"), {order("DISPLAY", "SORTCODE")}});
    t.append({QStringLiteral("MEMBERS"),
              {i32("MEMBERSID"), name("LASTNAME", 60), name("FIRSTNAME", 30), text("INITIAL"), text("TITLE", 50),
               date("BIRTHDATE"), i16("BIRTHDAYINYEAR"), text("BIRTHPLACE", 40), i16("SEX"), text("NATION", 3),
               text("STREET", 50), text("STREET2", 50), text("ZIP", 20), name("PLACE", 50), text("STATE", 5),
               text("ADDRESSNATION", 3), text("PHONEP", 20), text("PHONEB", 20), text("FAX", 20), text("MOBILE", 20),
               text("EMAIL", 60), text("WEBSITE", 100), i32("CLUBSID1"), text("GROUPS", 100), i32("ROLESID1"),
               i32("ROLESID2"), i32("ROLESID3"), text("REGISTRATIONID", 30), date("REGVALIDDATE"), date("ENTRYDATE"),
               date("EXITDATE"), boolean("ACTIVE"), boolean("FEEPAYED"), date("LASTMEDICAL"), date("NEXTMEDICAL"),
               text("FREE1", 50), text("FREE2", 50), text("FREE3", 50), text("FREE4", 50), text("FREE5", 50),
               text("FREE6", 50), memo("NOTES")},
              keys({"MEMBERSID"}), QStringLiteral("GEN_MEMBERSID"),
              {order("NAME", "LASTNAME;FIRSTNAME"), order("PLACE", "ZIP;PLACE;LASTNAME;FIRSTNAME"),
               order("CLUB", "CLUBSID1;LASTNAME;FIRSTNAME"), order("PRIMARYKEY", "MEMBERSID"),
               // Keeps the rows of one household together: postal code, street, last name.
               order("FAMILY", "ZIP;STREET;LASTNAME;BIRTHDATE")}});
    t.append({QStringLiteral("REGISTRATIONS"),
              {i32("REGISTRATIONSID"), i32("MEMBERSID"), text("CODE"), i32("CLUBSID"), boolean("DORENEW"), memo("DATA")},
              keys({"REGISTRATIONSID"}), QStringLiteral("GEN_REGISTRATIONSID"), {}});
    t.append({QStringLiteral("FILTERS"),
              {i32("FILTERSID"), name("NAME"), i32("SORTCODE"), i32("ACTIVE"), i32("SEX"), text("GROUPS", 100),
               boolean("GROUPSSPLIT"), boolean("GROUPSNEWPAGE"), boolean("GROUPSHTMLLINKS"), text("GROUPSPRN"),
               i32("YOBMIN"), i32("YOBMAX"), boolean("NOTYOB"), text("NAMEMIN"), text("NAMEMAX"), boolean("NOTNAME"),
               text("ZIP"), boolean("NOTZIP"), text("MEMBERS"), boolean("NOTMEMBERS"), text("ROLES", 100),
               boolean("NOTROLES"), text("MEETS"), boolean("NOTMEETS"), date("ENTRYMIN"), date("ENTRYMAX"),
               boolean("NOTENTRY"), date("EXITMIN"), date("EXITMAX"), boolean("NOTEXIT"), text("CLUBS"),
               boolean("NOTCLUBS"), i32("REGISTRATION"), date("REGVALIDDATEMIN"), date("LASTMEDICALMIN"),
               date("LASTMEDICALMAX"), boolean("NOTLASTMEDICAL"), date("NEXTMEDICALMIN"), date("NEXTMEDICALMAX"),
               boolean("NOTNEXTMEDICAL"), i32("FREEOPERATOR1"), i32("FREEOPERATOR2"), i32("FREEOPERATOR3"),
               i32("FREEOPERATOR4"), i32("FREEOPERATOR5"), i32("FREEOPERATOR6"), text("FREEVALUE1"),
               text("FREEVALUE2"), text("FREEVALUE3"), text("FREEVALUE4"), text("FREEVALUE5"), text("FREEVALUE6")},
              keys({"FILTERSID"}), QStringLiteral("GEN_FILTERSID"), {}});
    t.append({QStringLiteral("STYLES"),
              {i16("STYLESID"), name("NAME", 30), i16("RELAYCOUNT"), i16("DISTANCE"), i16("STROKE"), i16("FSNID")},
              keys({"STYLESID"}), QString(), {order("SwimStyles", "STYLESID"), order("PrimaryKey", "STYLESID")}});
    t.append({QStringLiteral("MEETS"),
              {i32("MEETSID"), name("NAME", 100), name("PLACE", 50), text("STATE", 4), text("NATION", 50),
               name("POOLNAME", 50), date("MINDATE"), date("MAXDATE"), byte("POOL"), byte("MEETTYPE"),
               byte("MEETSTATE"), i16("IPSYEAR"), byte("AGECALCTYPE"), date("AGEDATE"), text("SANCTIONID", 20),
               date("DEADLINE"), date("ETIMEDATE"), byte("ETIMECORRECTION"), date("LIMITMINDATE"),
               date("LIMITMAXDATE"), byte("LIMITCORRECTION"), flt("FEECLUB"), flt("FEEPERSON"), flt("FEERELAY"),
               byte("MAXIENTRIES"), byte("MAXRENTRIES"), byte("MAXIRENTRIES"), i16("ScbuZororivTyp"), i32("ScbuTyp"),
               memo("DATA")},
              keys({"MEETSID"}), QStringLiteral("GEN_MEETSID"),
              {order("PRIMARYKEY", "MEETSID"), order("MEETDATE", "MINDATE"), order("MEETPLACE", "PLACE"),
               order("DEADLINE", "DEADLINE")}});
    t.append({QStringLiteral("SESSIONS"),
              {i32("SESSIONSID"), i32("MEETSID"), i32("NUMB"), date("STARTDATE"), date("STARTTIME"), name("NAME")},
              keys({"SESSIONSID"}), QStringLiteral("GEN_SESSIONSID"), {}});
    t.append({QStringLiteral("EVENTS"),
              {i32("EVENTSID"), i32("MEETSID"), i32("SESSIONNUMB"), i32("NUMB"), i32("EVENTTYP"), i32("STYLESID"),
               i32("SEX"), i32("MINAGE"), i32("MAXAGE"), i16("AGECALCTYPE"), flt("FEE"), i32("LIMITMAX0"),
               i32("LIMITMAX1"), i32("LIMITMAX2"), i32("LIMITMAX3"), i32("LIMITMAX4"), i32("LIMITMIN0"),
               i32("LIMITMIN1"), i32("LIMITMIN2"), i32("LIMITMIN3"), i32("LIMITMIN4")},
              keys({"EVENTSID"}), QStringLiteral("GEN_EVENTSID"), {}});
    t.append({QStringLiteral("RESULTS"),
              {i32("RESULTSID"), i32("MEMBERSID"), i32("MEETSID"), i16("STYLESID"), i16("EVENTNUMB"), byte("EVENTTYP"),
               date("EVENTDATE"), i32("ENTRYTIME"), i16("ENTRYTIMEPOOL"), i32("TOTALTIME"), byte("RESULTTYP"),
               i16("RANK"), text("REACTIONTIME", 4), i16("SCBUPOINTS")},
              keys({"RESULTSID"}), QStringLiteral("GEN_RESULTSID"), {}});
    // Two-field key: createTableStatement adds a separate PRIMARY KEY (RESULTSID, DISTANCE)
    // clause, so there is one split per result and distance.
    t.append({QStringLiteral("SPLITS"), {i32("RESULTSID"), i32("DISTANCE"), i32("SPLITTIME")},
              keys({"RESULTSID", "DISTANCE"}), QString(), {}});
    t.append({QStringLiteral("RELAYS"),
              {i32("RELAYSID"), i32("MEETSID"), i32("CLUBSID"), byte("TEAMNUMB"), i16("STYLESID"), byte("SEX"),
               i16("MINAGE"), i16("MAXAGE"), i16("AGETOTAL"), byte("ENTRYSEX"), i16("ENTRYMINAGE"), i16("ENTRYMAXAGE"),
               i16("EVENTNUMB"), byte("EVENTTYP"), date("EVENTDATE"), i32("ENTRYTIME"), i16("ENTRYTIMEPOOL"),
               i32("TOTALTIME"), byte("RESULTTYP"), i16("RANK")},
              keys({"RELAYSID"}), QStringLiteral("GEN_RELAYSID"), {}});
    t.append({QStringLiteral("RSPLITS"), {i32("RELAYSID"), i32("DISTANCE"), i32("SPLITTIME")},
              keys({"RELAYSID", "DISTANCE"}), QString(), {}});
    t.append({QStringLiteral("RELAYSPOS"),
              {i32("RELAYSID"), i32("NUMB"), i32("MEMBERSID"), text("REACTIONTIME", 4), i32("ENTRYTIME")},
              keys({"RELAYSID", "NUMB"}), QString(), {}});
    t.append({QStringLiteral("TEAMS"), {i32("TEAMSID"), i32("MEETSID"), i32("CLUBSID"), byte("SEX"), byte("NUMB")},
              keys({"TEAMSID"}), QStringLiteral("GEN_TEAMSID"), {}});
    t.append({QStringLiteral("TEAMSPOS"), {i32("TEAMSID"), i32("NUMB"), i32("RESULTSID")}, keys({"TEAMSID", "NUMB"}),
              QString(), {}});
    t.append({QStringLiteral("JUDGES"), {i32("JUDGESID"), i32("MEETSID"), i32("MEMBERSID"), i32("TYP")},
              keys({"JUDGESID"}), QStringLiteral("GEN_JUDGESID"), {}});
    t.append({QStringLiteral("MEMBERSMEETS"), {i32("MEMBERSID"), i32("MEETSID"), i32("CLUBSID")},
              keys({"MEMBERSID", "MEETSID"}), QString(), {}});
    t.append({QStringLiteral("RECORDLISTS"),
              {i32("RECORDLISTSID"), name("NAME", 100), text("CODE", 10), i16("MINAGE"), i16("MAXAGE"), i32("CLUBSID"),
               i16("SORTCODE")},
              keys({"RECORDLISTSID"}), QStringLiteral("GEN_RECORDLISTSID"), {}});
    t.append({QStringLiteral("RECORDS"),
              {i32("RECORDSID"), i32("RESULTSID"), i32("RECORDLISTSID"), date("APPROVED"), memo("COMMENT")},
              keys({"RECORDSID"}), QStringLiteral("GEN_RECORDSID"), {}});
    t.append({QStringLiteral("RRECORDS"),
              {i32("RRECORDSID"), i32("RELAYSID"), i32("RECORDLISTSID"), date("APPROVED"), memo("COMMENT")},
              keys({"RRECORDSID"}), QStringLiteral("GEN_RRECORDSID"), {}});
    t.append({QStringLiteral("OUTBOX"),
              {i32("OUTBOXID"), text("TOEMAIL"), text("TONAME"), text("SUBJECT"), memo("BODY"), text("ATTACHMENTS"),
               date("CREATEDATE"), date("SENDDATE"), i32("STATUS")},
              keys({"OUTBOXID"}), QStringLiteral("OXA_GLOBAL_UID"), {}});
    return t;
}

} // namespace

// Linear search ignoring case, so column("membersid") finds MEMBERSID; nullptr when no column
// matches.
const ColumnDef *TableDef::column(const QString &n) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QList<TableDef> &schemaTables()
{
    // Built once on first call (function-local static), so pointers returned by schemaTable and
    // TableDef::column stay valid for the rest of the program.
    static const QList<TableDef> tables = buildTables();
    return tables;
}

// Linear search over the 25 tables ignoring case; nullptr when no table matches.
const TableDef *schemaTable(const QString &n)
{
    for (const TableDef &t : schemaTables())
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList schemaTableNames()
{
    QStringList names;
    for (const TableDef &t : schemaTables())
        names << t.name;
    return names;
}

// Returns 0 for an unknown table, an unknown field or a field that is not a String (memo fields
// included). fieldWidth("MEMBERS", "ZIP") gives 20.
int fieldWidth(const QString &table, const QString &field)
{
    const TableDef *t = schemaTable(table);
    const ColumnDef *c = t ? t->column(field) : nullptr;
    return c && c->type == FieldType::String ? c->size : 0;
}

// Builds the column list in declaration order. For MEMBERS it starts "MEMBERSID INTEGER PRIMARY
// KEY, LASTNAME <text type> COLLATE NAMES, ...", and booleans such as ACTIVE end in " DEFAULT 0".
QString createTableStatement(const TableDef &table)
{
    QStringList cols;
    // Only a one-field key is put on its column; two-field keys get a table-level clause below.
    const bool singleKey = table.key.size() == 1;
    for (const ColumnDef &c : table.columns) {
        // The key name is compared with case, so it must be spelled exactly as the column.
        const bool isKey = singleKey && c.name == table.key.first();
        const bool integerKey = isKey && c.type != FieldType::String;
        // A one-field number key is the row id (INTEGER PRIMARY KEY); its values still come from
        // the counters.
        QString def = c.name + u' ' + (integerKey ? QStringLiteral("INTEGER") : declaredType(c.type, c.size));
        if (c.nameOrder)
            def += QStringLiteral(" COLLATE NAMES");
        // New rows that leave a Boolean unset read as false rather than null.
        if (c.type == FieldType::Boolean)
            def += QStringLiteral(" DEFAULT 0");
        if (isKey)
            def += QStringLiteral(" PRIMARY KEY");
        cols << def;
    }
    // For SPLITS this adds "PRIMARY KEY (RESULTSID, DISTANCE)". A table with an empty key list
    // gets no key constraint.
    if (!singleKey && !table.key.isEmpty())
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(table.key.join(QStringLiteral(", ")));
    return QStringLiteral("create table %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
}

// Because of "if not exists", an existing view keeps its old definition when this text changes;
// only databases without the view get the new one.
QStringList viewStatements()
{
    // The current record time of a slot is the fastest linked time of that list, style, course
    // and sex; the view keeps the list so that the marks of one list are not decided by another.
    return {
        QStringLiteral("create view if not exists V_RECORDTOPTIMES as "
                       "select RC.RECORDLISTSID as RECORDLISTSID, RS.STYLESID as STYLESID, M.POOL as POOL, "
                       "P.SEX as SEX, min(RS.TOTALTIME) as TOPTIME "
                       "from RECORDS RC, RESULTS RS, MEETS M, MEMBERS P "
                       "where RC.RESULTSID = RS.RESULTSID and RS.MEETSID = M.MEETSID and RS.MEMBERSID = P.MEMBERSID "
                       "and %1 "
                       "group by RC.RECORDLISTSID, RS.STYLESID, M.POOL, P.SEX")
            .arg(RealTimeCondition(QStringLiteral("RS.TOTALTIME"))),
        QStringLiteral("create view if not exists V_RRECORDTOPTIMES as "
                       "select RR.RECORDLISTSID as RECORDLISTSID, RL.STYLESID as STYLESID, M.POOL as POOL, "
                       "RL.SEX as SEX, min(RL.TOTALTIME) as TOPTIME "
                       "from RRECORDS RR, RELAYS RL, MEETS M "
                       "where RR.RELAYSID = RL.RELAYSID and RL.MEETSID = M.MEETSID and %1 "
                       "group by RR.RECORDLISTSID, RL.STYLESID, M.POOL, RL.SEX")
            .arg(RealTimeCondition(QStringLiteral("RL.TOTALTIME"))),
    };
}

// Each row gives index name, table and columns in index order. The leading columns decide which
// lookups an index serves: IX_RESULTS_STYLE covers filters on STYLESID, ordered by TOTALTIME.
QStringList indexStatements()
{
    static const char *const defs[][3] = {
        // hot paths of the result lists
        {"IX_RESULTS_STYLE", "RESULTS", "STYLESID, TOTALTIME, EVENTDATE"},
        {"IX_RESULTS_MEMBER", "RESULTS", "MEMBERSID, STYLESID, TOTALTIME"},
        {"IX_RESULTS_MEET", "RESULTS", "MEETSID, MEMBERSID, EVENTNUMB"},
        {"IX_RELAYS_STYLE", "RELAYS", "STYLESID, TOTALTIME"},
        {"IX_RELAYS_MEET", "RELAYS", "MEETSID, CLUBSID"},
        {"IX_EVENTS_MEET", "EVENTS", "MEETSID, SESSIONNUMB, NUMB"},
        // references to other tables (SPLITS, RSPLITS, RELAYSPOS and TEAMSPOS are found by the
        // index of their key, which begins with the parent's id)
        {"IX_RECORDS_RESULT", "RECORDS", "RESULTSID"},
        {"IX_RECORDS_LIST", "RECORDS", "RECORDLISTSID"},
        {"IX_RRECORDS_RELAY", "RRECORDS", "RELAYSID"},
        {"IX_RRECORDS_LIST", "RRECORDS", "RECORDLISTSID"},
        {"IX_RELAYSPOS_MEMBER", "RELAYSPOS", "MEMBERSID"},
        {"IX_MEMBERSMEETS_MEET", "MEMBERSMEETS", "MEETSID"},
        {"IX_MEMBERSMEETS_CLUB", "MEMBERSMEETS", "CLUBSID"},
        {"IX_REGISTRATIONS_MEMBER", "REGISTRATIONS", "MEMBERSID"},
        {"IX_JUDGES_MEET", "JUDGES", "MEETSID, TYP"},
        {"IX_JUDGES_MEMBER", "JUDGES", "MEMBERSID"},
        {"IX_TEAMSPOS_RESULT", "TEAMSPOS", "RESULTSID"},
        {"IX_TEAMS_MEET", "TEAMS", "MEETSID"},
        {"IX_SESSIONS_MEET", "SESSIONS", "MEETSID"},
        // named orders of the browse views
        {"IX_MEMBERS_NAME", "MEMBERS", "LASTNAME, FIRSTNAME"},
        {"IX_MEMBERS_PLACE", "MEMBERS", "ZIP, PLACE"},
        {"IX_MEMBERS_CLUB", "MEMBERS", "CLUBSID1"},
        {"IX_MEMBERS_FAMILY", "MEMBERS", "ZIP, STREET, LASTNAME"},
        {"IX_CLUBS_CODE", "CLUBS", "CODE"},
        {"IX_MEETS_DATE", "MEETS", "MINDATE"},
        {"IX_MEETS_PLACE", "MEETS", "PLACE"},
        {"IX_MEETS_DEADLINE", "MEETS", "DEADLINE"},
        {"IX_GROUPS_DISPLAY", "GROUPS", "SORTCODE"},
        {"IX_ROLES_DISPLAY", "ROLES", "SORTCODE"},
    };
    QStringList out;
    // The first row becomes "create index if not exists IX_RESULTS_STYLE on RESULTS (STYLESID,
    // TOTALTIME, EVENTDATE)"; the statements can run again on a database that already has the
    // indexes.
    for (const auto &d : defs)
        out << QStringLiteral("create index if not exists %1 on %2 (%3)")
                   .arg(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]), QString::fromLatin1(d[2]));
    return out;
}

// Built once by the lambda on first call. Each entry derives counter and key from the table name:
// "CLUBS" gives counter GEN_CLUBSID, table CLUBS and key field CLUBSID.
const QList<CounterDef> &counterTables()
{
    static const QList<CounterDef> list = [] {
        QList<CounterDef> l;
        for (const char *t : {"CLUBS", "EVENTS", "FILTERS", "JUDGES", "MEETS", "MEMBERS", "RECORDS", "RECORDLISTS",
                              "REGISTRATIONS", "RELAYS", "RESULTS", "ROLES", "RRECORDS", "SESSIONS", "TEAMS", "OUTBOX"}) {
            const QString table = QString::fromLatin1(t);
            const QString key = table + QStringLiteral("ID");
            // The derived names must match the key columns declared in buildTables, since the
            // counters follow the highest value of that column.
            l.append({QStringLiteral("GEN_") + key, table, key});
        }
        return l;
    }();
    return list;
}

} // namespace zirmel::db
