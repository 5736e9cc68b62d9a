// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dmoclub.h"

#include "core/configsettings.h"
#include "db/clubdatabase.h"
#include "db/detail/rowstore.h"

#include <QFileInfo>

namespace zirmel::db {

using core::Error;

// m_recordMarks is built on the connection before the constructor body runs. The two display
// settings are read before the set-up steps, because the display fields follow them; datasets are
// wired first, then display fields, then new-row defaults.
TDmoClub::TDmoClub()
    : m_recordMarks(m_connection)
{
    const core::ConfigSettings &settings = core::programSettings();
    upperCaseNames = settings.upperCaseNames();
    featureCountry = settings.featureCountry();
    setUpDatasets();
    setUpDisplayFields();
    setUpNewRowDefaults();
}

void TDmoClub::Loaded()
{
    if (onWriteDefaultFiles)
        onWriteDefaultFiles();
}

// Close writes pending changes; its status is dropped, since a destructor cannot return it.
TDmoClub::~TDmoClub()
{
    (void)Close();
}

void TDmoClub::setUpDatasets()
{
    struct TableSetup
    {
        TOxaADOTable *table;
        const char *name;
        const char *index;
        const char *autoInc;
    };
    // Both meet tables read MEETS; only m_tblMeets is filtered and reports scrolling below. STYLES
    // and GROUPS get an empty AutoIncFieldInfo, FILTERS and MEMBERS an empty index name.
    const TableSetup tables[] = {
        {&m_tblStyles, "STYLES", "SwimStyles", ""},
        {&m_tblClubs, "CLUBS", "CODE", "CLUBSID"},
        {&m_tblGroups, "GROUPS", "DISPLAY", ""},
        {&m_tblRoles, "ROLES", "DISPLAY", "ROLESID"},
        {&m_tblFilters, "FILTERS", "", "FILTERSID"},
        {&m_tblMembersShow, "MEMBERS", "", "MEMBERSID"},
        {&m_tblMeets, "MEETS", "MEETDATE", "MEETSID"},
        {&m_tblMeetsShow, "MEETS", "MEETDATE", "MEETSID"},
    };
    for (const TableSetup &t : tables) {
        t.table->setConnection(&m_connection);
        t.table->setTableName(QString::fromLatin1(t.name));
        (void)t.table->setIndexName(QString::fromLatin1(t.index));
        t.table->AutoIncFieldInfo = QString::fromLatin1(t.autoInc);
    }
    (void)m_tblMembersShow.setFilterText(QStringLiteral("ACTIVE <> 0"));
    // Filtering is switched on here so that the row filter set later through setMeetFilter takes
    // effect.
    m_tblMeets.setFiltered(true);
    m_tblMeets.afterScroll = [this](DataSet &) {
        if (onMeetScrolled)
            onMeetScrolled();
    };

    struct CachedSetup
    {
        TOxaADOClientDataSet *ds;
        const char *sql;
        const char *keys;
    };
    // Datasets whose SQL names :PID hold the children of one parent id set with setParam. RESULTS,
    // RELAYS, RECORDS and RRECORDS start unrestricted; switchCondition rewrites their SQL.
    const CachedSetup cached[] = {
        {&m_sessions, "select * from SESSIONS where MEETSID = :PID", "SESSIONSID"},
        {&m_events, "select * from EVENTS where MEETSID = :PID", "EVENTSID"},
        {&m_results, "select * from RESULTS", "RESULTSID"},
        {&m_splits, "select * from SPLITS where RESULTSID = :PID order by DISTANCE", "RESULTSID,DISTANCE"},
        {&m_relays, "select * from RELAYS", "RELAYSID"},
        {&m_rsplits, "select * from RSPLITS where RELAYSID = :PID order by DISTANCE", "RELAYSID,DISTANCE"},
        {&m_relaysPos, "select * from RELAYSPOS where RELAYSID = :PID order by NUMB", "RELAYSID,NUMB"},
        {&m_teams, "select * from TEAMS where MEETSID = :PID", "TEAMSID"},
        {&m_recordLists, "select * from RECORDLISTS", "RECORDLISTSID"},
        {&m_records, "select * from RECORDS", "RECORDSID"},
        {&m_rrecords, "select * from RRECORDS", "RRECORDSID"},
        {&m_registrations, "select * from REGISTRATIONS where MEMBERSID = :PID", "REGISTRATIONSID"},
    };
    for (const CachedSetup &c : cached) {
        c.ds->setSelectSQL(QString::fromLatin1(c.sql));
        c.ds->setPrimaryKeyFields(QString::fromLatin1(c.keys));
        c.ds->setConnection(&m_connection);
        // m_registrations is the one dataset left without this handler, so its write errors do not
        // go to onUpdateError.
        if (c.ds != &m_registrations)
            c.ds->OnUpdateError = [this](const Error &e) { reportUpdateError(e.message); };
    }
    // These index names are the ones later passed to setIndexName; loadChild picks DISTANCE when
    // the dataset has that field, otherwise NUMBER.
    m_sessions.AddIndex(QStringLiteral("NUMBER"), QStringLiteral("NUMB"));
    m_events.AddIndex(QStringLiteral("NUMBER"), QStringLiteral("SESSIONNUMB;NUMB"));
    m_splits.AddIndex(QStringLiteral("DISTANCE"), QStringLiteral("DISTANCE"));
    m_rsplits.AddIndex(QStringLiteral("DISTANCE"), QStringLiteral("DISTANCE"));
    m_relaysPos.AddIndex(QStringLiteral("NUMBER"), QStringLiteral("NUMB"));
    m_teams.AddIndex(QStringLiteral("NAME"), QStringLiteral("NameDisplay"));
    m_recordLists.AddIndex(QStringLiteral("SORTCODE"), QStringLiteral("SORTCODE;CODE"));
    // While m_relayOnly is set, events whose style has no relay count are hidden. The filter
    // applies only once LoadSessionsEvents has set m_events filtered, and setRelayOnlyEvents
    // refilters at once.
    m_events.onFilterRecord = [this](const DataRow &r) {
        return !m_relayOnly || StyleInfo(r.asInteger(QStringLiteral("STYLESID"))).relayCount > 0;
    };

    // The style cache follows the styles table.
    QObject::connect(&m_tblStyles, &DataSet::resetDone, [this] { m_stylesDirty = true; });
    // Single row changes mark the cache too, so an edit in the styles table shows at the next
    // style lookup.
    QObject::connect(&m_tblStyles, &DataSet::rowChanged, [this] { m_stylesDirty = true; });
}

// The new filter replaces any earlier one and is applied at once through refilter.
void TDmoClub::setMeetFilter(std::function<bool(const DataRow &)> filter)
{
    m_tblMeets.onFilterRecord = std::move(filter);
    m_tblMeets.refilter();
}

void TDmoClub::reportUpdateError(const QString &message)
{
    if (onUpdateError)
        onUpdateError(QStringLiteral("Update error: ") + message);
}

// Close runs first, so reopening writes the previous file's pending changes. m_path and m_loading
// take the new values even when opening fails. Example: "/data/club.db" gives the attachment
// folder "/data/club-attach"; completeBaseName keeps inner dots, so "club.v2.db" gives
// "club.v2-attach".
core::Status TDmoClub::Open(const QString &path, TOxaADOConnection::OpenMode mode, TableLoading loading)
{
    (void)Close();
    m_path = path;
    m_loading = loading;
    if (auto st = OpenClubDatabase(m_connection, path, mode); !st)
        return st;
    if (auto st = openTables(); !st) {
        closeTables();
        m_connection.Close();
        return st;
    }
    if (onConnectionOpened) {
        const QFileInfo info(path);
        onConnectionOpened(m_connection, info.path() + u'/' + info.completeBaseName() + QStringLiteral("-attach"));
    }
    return {};
}

// With AtOpen, or with the connection closed, the table is returned as it is. Opening STYLES here
// marks the style cache for rebuilding.
TOxaADOTable &TDmoClub::ready(TOxaADOTable &table)
{
    if (m_loading == TableLoading::OnFirstUse && !table.isOpen() && m_connection.isOpen()) {
        // A table that cannot be read shows as empty; the statement's error is the caller's
        // next one, as with a table opened at the start.
        (void)table.open();
        if (&table == &m_tblStyles)
            m_stylesDirty = true;
    }
    return table;
}

// The SORTCODE index is set only when opening succeeded.
TOxaADOClientDataSet &TDmoClub::CDSetRecordlists()
{
    if (m_loading == TableLoading::OnFirstUse && !m_recordLists.isOpen() && m_connection.isOpen())
        if (m_recordLists.open())
            (void)m_recordLists.setIndexName(QStringLiteral("SORTCODE"));
    return m_recordLists;
}

// Caches are dropped before any table opens. With OnFirstUse nothing opens here; ready and
// CDSetRecordlists open each on demand. Styles open first so that onStylesEmpty can run before the
// other tables are read.
core::Status TDmoClub::openTables()
{
    dropCaches();
    if (m_loading == TableLoading::OnFirstUse)
        return {};
    if (auto st = m_tblStyles.open(); !st)
        return st;
    m_stylesDirty = true;
    if (m_tblStyles.isEmpty() && onStylesEmpty)
        onStylesEmpty(*this);
    // The system filter rows come with the database and its upgrade: opening writes nothing.
    for (TOxaADOTable *t : {&m_tblClubs, &m_tblGroups, &m_tblRoles, &m_tblMembersShow, &m_tblFilters})
        if (auto st = t->open(); !st)
            return st;
    for (TOxaADOTable *t : {&m_tblMeets, &m_tblMeetsShow})
        if (auto st = t->open(); !st)
            return st;
    if (auto st = m_recordLists.open(); !st)
        return st;
    // The status of setting the index is the result of the whole open.
    return m_recordLists.setIndexName(QStringLiteral("SORTCODE"));
}

// Only the eight table datasets; Close handles the cached ones.
void TDmoClub::closeTables()
{
    for (TOxaADOTable *t : {&m_tblStyles, &m_tblClubs, &m_tblGroups, &m_tblRoles, &m_tblFilters, &m_tblMembersShow,
                            &m_tblMeets, &m_tblMeetsShow})
        t->close();
}

// keep records only the first failing status; every later step still runs. While the connection is
// open, children (sessions and events, splits, relay positions and relay splits) are written and
// closed before their parents. Record lists are written only after onCloseTables has run. Clearing
// the stored conditions makes the next Set...Condition call reopen its dataset.
core::Status TDmoClub::Close()
{
    core::Status result;
    auto keep = [&result](core::Status st) {
        if (!st && result.ok())
            result = st;
    };
    m_clubCodeQuery.reset();
    if (m_connection.isOpen()) {
        keep(ApplyAndCloseSessionsEvents());
        keep(LoadSplits(0));
        keep(LoadRelayChildren(0));
        for (TOxaADOClientDataSet *ds : {&m_results, &m_relays, &m_teams, &m_records, &m_rrecords, &m_registrations})
            keep(applyAndClose(*ds));
    }
    closeTables();
    if (onCloseTables)
        onCloseTables();
    if (m_connection.isOpen())
        keep(applyAndClose(m_recordLists));
    // Closed even when the connection was not open and nothing was written.
    m_recordLists.close();
    m_recordMarks.drop();
    m_resultsCondition.clear();
    m_relaysCondition.clear();
    m_recordsCondition.clear();
    m_rrecordsCondition.clear();
    m_loadedMeetId = -1;
    dropCaches();
    m_connection.Close();
    return result;
}

// Closes even when the write fails, and returns that status; a dataset that is already closed
// gives ok.
core::Status TDmoClub::applyAndClose(TOxaADOClientDataSet &ds)
{
    core::Status st;
    if (ds.isOpen())
        st = ds.ApplyUpdates(0);
    ds.close();
    return st;
}

// 0 when the dataset is closed or has no rows.
int TDmoClub::currentRowId(DataSet &ds, const QString &field)
{
    return ds.isOpen() && !ds.isEmpty() ? ds.asInteger(field) : 0;
}

int TDmoClub::currentMeetId()
{
    return currentRowId(TblMeets(), QStringLiteral("MEETSID"));
}

// Nothing to do while no meet is loaded (-1). Both datasets are written even if the first write
// fails, and the first error is returned. The loaded id is reset only on success, so after a
// failure the next LoadSessionsEvents tries the write again.
core::Status TDmoClub::ApplyAndCloseSessionsEvents()
{
    if (m_loadedMeetId < 0)
        return {};
    core::Status st = applyAndClose(m_sessions);
    if (auto e = applyAndClose(m_events); !e && st.ok())
        st = e;
    if (st.ok())
        m_loadedMeetId = -1;
    return st;
}

// Reloads when the current meet changed or either dataset is closed. With no current meet row, the
// meet id is 0 and both load with PID 0.
core::Status TDmoClub::LoadSessionsEvents()
{
    const int meet = currentMeetId();
    if (meet != m_loadedMeetId || !m_sessions.isOpen() || !m_events.isOpen()) {
        if (auto st = ApplyAndCloseSessionsEvents(); !st)
            return st;
        // The close is repeated because ApplyAndCloseSessionsEvents skips both datasets while no
        // meet is recorded as loaded. This happens, for example, after sessions opened but events
        // failed.
        m_sessions.close();
        m_events.close();
        m_sessions.setParam(QStringLiteral("PID"), meet);
        m_events.setParam(QStringLiteral("PID"), meet);
        if (auto st = m_sessions.open(); !st)
            return st;
        if (auto st = m_events.open(); !st)
            return st;
        m_loadedMeetId = meet;
        m_events.setFiltered(true);
    }
    // The index is set on every call, including calls that reload nothing.
    if (auto st = m_sessions.setIndexName(QStringLiteral("NUMBER")); !st)
        return st;
    return m_events.setIndexName(QStringLiteral("NUMBER"));
}

void TDmoClub::setRelayOnlyEvents(bool on)
{
    m_relayOnly = on;
    m_events.refilter();
}

// The early return needs an open dataset, a condition equal apart from case, and equal params.
// beforeClose can abort before anything is written. Example: base "select * from RESULTS" and
// condition "MEETSID = :M" give "select * from RESULTS where MEETSID = :M"; an empty condition
// selects every row.
core::Status TDmoClub::switchCondition(TOxaADOClientDataSet &ds, QString &lastCondition, TOxaParams &lastParams,
                                       const QString &base, const QString &condition, const TOxaParams &params,
                                       core::Progress &progress, const std::function<core::Status()> &beforeClose)
{
    if (ds.isOpen() && condition.compare(lastCondition, Qt::CaseInsensitive) == 0 && params == lastParams)
        return {};
    if (beforeClose) {
        if (auto st = beforeClose(); !st)
            return st;
    }
    if (auto st = applyAndClose(ds); !st)
        return st;
    ds.setSelectSQL(condition.isEmpty() ? base : base + QStringLiteral(" where ") + condition);
    for (const auto &[name, value] : params)
        ds.setParam(name, value);
    // Condition and params are stored before opening, so on failure only the marker below keeps
    // the next call from returning early.
    lastCondition = condition;
    lastParams = params;
    auto st = ds.openWithProgress(progress);
    if (!st)
        lastCondition = QStringLiteral("\x01");     // a failed open is no state to compare with
    return st;
}

core::Status TDmoClub::SetResultsCondition(const QString &condition, bool showClubCode, const TOxaParams &params,
                                           core::Progress &progress)
{
    // A change of showClubCode forces a reopen, even with the same condition and params.
    if (showClubCode != m_showClubCode)
        m_resultsCondition = QStringLiteral("\x01");
    m_showClubCode = showClubCode;
    return switchCondition(m_results, m_resultsCondition, m_resultsParams, QStringLiteral("select * from RESULTS"),
                           condition, params, progress, [this] { return LoadSplits(0); });
}

core::Status TDmoClub::SetRelaysCondition(const QString &condition, const TOxaParams &params, core::Progress &progress)
{
    // Relay positions and relay splits are written and closed before the relays.
    return switchCondition(m_relays, m_relaysCondition, m_relaysParams, QStringLiteral("select * from RELAYS"), condition,
                           params, progress, [this] { return LoadRelayChildren(0); });
}

core::Status TDmoClub::SetRecordsCondition(const QString &condition, const TOxaParams &params, core::Progress &progress)
{
    return switchCondition(m_records, m_recordsCondition, m_recordsParams, QStringLiteral("select * from RECORDS"),
                           condition, params, progress, [this] {
                               // Record marks are dropped only when the records have unwritten
                               // changes at the switch.
                               if (m_records.hasPendingChanges())
                                   m_recordMarks.drop();
                               return core::Status();
                           });
}

core::Status TDmoClub::SetRRecordsCondition(const QString &condition, const TOxaParams &params, core::Progress &progress)
{
    return switchCondition(m_rrecords, m_rrecordsCondition, m_rrecordsParams, QStringLiteral("select * from RRECORDS"),
                           condition, params, progress, [this] {
                               if (m_rrecords.hasPendingChanges())
                                   m_recordMarks.drop();
                               return core::Status();
                           });
}

// Nothing is done when PID already equals id and the dataset is in the wanted state: open for an
// id above 0, closed for 0 or below. The isNull check makes the very first call, whose PID is
// unset and reads as 0, still store the parameter. Example: PID 42 open and id 0 writes, closes
// and stores PID 0, leaving the dataset closed.
core::Status TDmoClub::loadChild(TOxaADOClientDataSet &ds, int id)
{
    if (ds.param(QStringLiteral("PID")).toInt() == id && (ds.isOpen() || id <= 0) && !ds.param(QStringLiteral("PID")).isNull())
        return {};
    if (auto st = applyAndClose(ds); !st)
        return st;
    ds.setParam(QStringLiteral("PID"), id);
    if (id <= 0)
        return {};
    if (auto st = ds.open(); !st)
        return st;
    return ds.setIndexName(ds.hasField(QStringLiteral("DISTANCE")) ? QStringLiteral("DISTANCE") : QStringLiteral("NUMBER"));
}

// A negative id takes the current result, or 0 when there is none, which closes the splits.
core::Status TDmoClub::LoadSplits(int resultId)
{
    if (resultId < 0)
        resultId = currentRowId(m_results, QStringLiteral("RESULTSID"));
    return loadChild(m_splits, resultId);
}

// Positions are loaded before splits; an error in the first leaves the splits untouched.
core::Status TDmoClub::LoadRelayChildren(int relayId)
{
    if (relayId < 0)
        relayId = currentRowId(m_relays, QStringLiteral("RELAYSID"));
    if (auto st = loadChild(m_relaysPos, relayId); !st)
        return st;
    return loadChild(m_rsplits, relayId);
}

core::Status TDmoClub::ApplyResults()
{
    // Splits are written before results, as in Close.
    if (auto st = LoadSplits(0); !st)
        return st;
    return m_results.isOpen() ? m_results.ApplyUpdates(0) : core::Status();
}

core::Status TDmoClub::ApplyRelays()
{
    if (auto st = LoadRelayChildren(0); !st)
        return st;
    return m_relays.isOpen() ? m_relays.ApplyUpdates(0) : core::Status();
}

// The index is set on both paths, so a caller can rely on NAME order after any successful call.
core::Status TDmoClub::LoadTeams()
{
    const int meet = currentMeetId();
    if (m_teams.isOpen() && m_teams.param(QStringLiteral("PID")).toInt() == meet)
        return m_teams.setIndexName(QStringLiteral("NAME"));
    if (auto st = applyAndClose(m_teams); !st)
        return st;
    m_teams.setParam(QStringLiteral("PID"), meet);
    if (auto st = m_teams.open(); !st)
        return st;
    return m_teams.setIndexName(QStringLiteral("NAME"));
}

core::Status TDmoClub::SetRegistrationsMember(int memberId)
{
    // Unlike loadChild, an id of 0 still opens the dataset, with PID 0.
    if (m_registrations.isOpen() && m_registrations.param(QStringLiteral("PID")).toInt() == memberId)
        return {};
    if (auto st = applyAndClose(m_registrations); !st)
        return st;
    m_registrations.setParam(QStringLiteral("PID"), memberId);
    return m_registrations.open();
}

// Only the table datasets; the cached datasets keep updating their displays.
void TDmoClub::DisableTableControls()
{
    for (TOxaADOTable *t : {&m_tblStyles, &m_tblClubs, &m_tblGroups, &m_tblRoles, &m_tblFilters, &m_tblMembersShow,
                            &m_tblMeets, &m_tblMeetsShow})
        t->disableControls();
}

void TDmoClub::EnableTableControls()
{
    for (TOxaADOTable *t : {&m_tblStyles, &m_tblClubs, &m_tblGroups, &m_tblRoles, &m_tblFilters, &m_tblMembersShow,
                            &m_tblMeets, &m_tblMeetsShow})
        t->enableControls();
}

// The system rows are written through the connection directly; the filter table is refreshed only
// if open, since a closed one reads them when opened.
core::Status TDmoClub::EnsureSystemFilters()
{
    if (auto st = WriteSystemFilters(m_connection); !st)
        return st;
    if (m_tblFilters.isOpen())
        m_tblFilters.RefreshKeep();
    return {};
}

void TDmoClub::ResetFilterRow(DataRow &r)
{
    const DataSet &ds = r.dataset();
    // Every data field except FILTERSID and NAME is cleared first, booleans to false and the
    // others to null. The fixed values below come after, so the loop does not overwrite them.
    for (int i = 0; i < ds.dataFieldCount(); ++i) {
        const FieldDef &f = ds.field(i);
        if (f.name.compare(u"FILTERSID", Qt::CaseInsensitive) == 0 || f.name.compare(u"NAME", Qt::CaseInsensitive) == 0)
            continue;
        r.setValue(i, f.type == FieldType::Boolean ? QVariant(false) : QVariant());
    }
    r.setValue(QStringLiteral("SEX"), 0);
    r.setValue(QStringLiteral("YOBMIN"), 1900);
    r.setValue(QStringLiteral("YOBMAX"), 2099);
    r.setValue(QStringLiteral("NAMEMIN"), QStringLiteral("A"));
    r.setValue(QStringLiteral("NAMEMAX"), QStringLiteral("Z"));
    r.setValue(QStringLiteral("REGISTRATION"), 0);
    r.setValue(QStringLiteral("SORTCODE"), 0);
    r.setValue(QStringLiteral("ACTIVE"), 0);
}

} // namespace zirmel::db
