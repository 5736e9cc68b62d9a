// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxacontainers.h"
#include "core/progress.h"
#include "core/result.h"
#include "db/infos.h"
#include "db/oxaadoclientdataset.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadotable.h"
#include "db/recordmarks.h"
#include "swim/stylelist.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zirmel::db {

// The data module: the one connection of the program, the shared table and cached datasets
// over the main tables with their key counters, new-row defaults and display fields, the small
// caches of member, meet, club and style data, and the shared queries of meets and records.
// Windows of later parts reach it through the callbacks below (styles editor, meet panel,
// member panel, mail outbox); the rules of the meets library come in through
// meets::OpenDataModule.
class TDmoClub
{
public:
    TDmoClub();
    ~TDmoClub();
    TDmoClub(const TDmoClub &) = delete;
    TDmoClub &operator=(const TDmoClub &) = delete;

    // When the shared tables are read: all at opening (the desktop program, whose panels show
    // them at once), or each when it is first used (a command that needs one or two of them).
    enum class TableLoading { AtOpen, OnFirstUse };

    // Opens the file, brings its structure up to date and opens the shared tables. Any error
    // leaves the module closed. Opened for reading, nothing is ever written to the file.
    core::Status Open(const QString &path,
                      TOxaADOConnection::OpenMode mode = TOxaADOConnection::OpenMode::ReadWrite,
                      TableLoading loading = TableLoading::AtOpen);
    // Writes pending changes of the cached datasets and closes everything; the first error of
    // a write is returned, but the module closes in any case.
    core::Status Close();
    bool isOpen() const { return m_connection.isOpen(); }
    TableLoading tableLoading() const { return m_loading; }
    QString fileName() const { return m_path; }
    TOxaADOConnection &connection() { return m_connection; }

    // ---- datasets
    TOxaADOTable &TblStyles() { return ready(m_tblStyles); }
    TOxaADOTable &TblClubs() { return ready(m_tblClubs); }
    TOxaADOTable &TblGroups() { return ready(m_tblGroups); }
    TOxaADOTable &TblRoles() { return ready(m_tblRoles); }
    TOxaADOTable &TblFilters() { return ready(m_tblFilters); }
    TOxaADOTable &TblMembersShow() { return ready(m_tblMembersShow); }
    TOxaADOTable &TblMeets() { return ready(m_tblMeets); }
    TOxaADOTable &TblMeetsShow() { return ready(m_tblMeetsShow); }
    TOxaADOClientDataSet &CDSetSessions() { return m_sessions; }
    TOxaADOClientDataSet &CDSetEvents() { return m_events; }
    TOxaADOClientDataSet &CDSetResults() { return m_results; }
    TOxaADOClientDataSet &CDSetSplits() { return m_splits; }
    TOxaADOClientDataSet &CDSetRelays() { return m_relays; }
    TOxaADOClientDataSet &CDSetRSplits() { return m_rsplits; }
    TOxaADOClientDataSet &CDSetRelaysPos() { return m_relaysPos; }
    TOxaADOClientDataSet &CDSetTeams() { return m_teams; }
    TOxaADOClientDataSet &CDSetRecordlists();
    TOxaADOClientDataSet &CDSetRecords() { return m_records; }
    TOxaADOClientDataSet &CDSetRRecords() { return m_rrecords; }
    TOxaADOClientDataSet &CDSetRegistrations() { return m_registrations; }

    // ---- callbacks of the windows
    // Called when STYLES has no rows, before the other tables open (the styles editor).
    std::function<void(TDmoClub &)> onStylesEmpty;
    // The meet panel's row filter of TblMeets and its notification after scrolling or posting
    // there (not sent while display updates are suspended).
    void setMeetFilter(std::function<bool(const DataRow &)> filter);
    std::function<void()> onMeetScrolled;
    // Before-post rules of both meet tables; installed by meets::InstallDataModuleRules, which
    // every program reaches through meets::OpenDataModule.
    std::function<core::Status(DataRow &)> meetBeforePost;
    // The member panel and the meet panel close their own datasets.
    std::function<void()> onCloseTables;
    // After opening: the mail outbox gets the connection and its attachment folder.
    std::function<void(TOxaADOConnection &, const QString &attachmentDir)> onConnectionOpened;
    // A failed write of a shared cached dataset ("Update error: " + message).
    std::function<void(const QString &message)> onUpdateError;
    // After the reorganisation: the member panel refreshes.
    std::function<void()> onMembersChanged;
    // Writes the default definition files (the report layer's; the desktop program sets it, the
    // command line writes them only when asked). Whatever goes wrong there is the callback's to
    // report: the module and its database go on.
    std::function<void()> onWriteDefaultFiles;

    // The module is set up (callbacks assigned): writes the default definition files.
    void Loaded();

    // Settings the display fields follow (from the program settings when the module is made).
    bool upperCaseNames = false;
    QString featureCountry;

    // ---- sessions and events of the current meet (the current row of TblMeets)
    core::Status LoadSessionsEvents();
    core::Status ApplyAndCloseSessionsEvents();
    int loadedMeetId() const { return m_loadedMeetId; }
    // MEETSID of the current TblMeets row; 0 when there is none.
    int currentMeetId();
    void setRelayOnlyEvents(bool on);

    // ---- switching cached datasets to a condition (an SQL text of the program; values go in
    // params). The same condition and values again do nothing while the dataset is open.
    core::Status SetResultsCondition(const QString &condition, bool showClubCode, const TOxaParams &params = {},
                                     core::Progress &progress = core::noProgress());
    core::Status SetRelaysCondition(const QString &condition, const TOxaParams &params = {},
                                    core::Progress &progress = core::noProgress());
    core::Status SetRecordsCondition(const QString &condition, const TOxaParams &params = {},
                                     core::Progress &progress = core::noProgress());
    core::Status SetRRecordsCondition(const QString &condition, const TOxaParams &params = {},
                                      core::Progress &progress = core::noProgress());
    // Children of a result / relay; a negative id means the current row of the parent, 0
    // applies and closes them.
    core::Status LoadSplits(int resultId);
    core::Status LoadRelayChildren(int relayId);
    core::Status ApplyResults();
    core::Status ApplyRelays();
    core::Status LoadTeams();
    core::Status SetRegistrationsMember(int memberId);
    // Suspends / resumes the display updates of all table datasets.
    void DisableTableControls();
    void EnableTableControls();

    // ---- lookups; unknown ids give empty records
    TMemberInfo MemberInfo(int memberId);
    TMeetInfo MeetInfo(int meetId);
    TClubInfo ClubInfo(int clubId);
    // CLUBSID of the club with this code; 0 when there is none.
    core::Result<int> ClubIdOfCode(const QString &code);
    swim::StyleRecord StyleInfo(int styleId);
    // The style with these codes, added when missing (see swim::ClubStyles::FindOrAddStyle).
    core::Result<int> StyleIdOf(int relayCode, int stroke, int distanceCode);
    QString StyleName(int styleId, bool aligned);
    const swim::ClubStyles &styles();
    TEventInfo EventSummary(int eventNumber);
    // C/237 + the current event's session, its day and start time.
    QString SessionHeading();
    // The codes of a ",; "-list of club ids, joined with ", ".
    QString ClubCodes(const QString &clubIds);
    void ClubsIntoStrings(core::TOxaStringList &strings);
    // Every style (id attached), individual and/or relay styles, optionally C/222 first (id 0).
    core::TOxaStringList StyleChoices(bool individual, bool relays, bool firstEntry);
    QStringList CourseChoices(bool longTexts, bool firstEntry);
    // Drops the member, meet and club caches (after the tables changed behind them).
    void dropCaches();

    // ---- club of a member at a meet
    // MEMBERSMEETS's club when above 0, else the member's own club; -1 when neither exists.
    int MemberClubAtMeet(int memberId, int meetId);
    core::Status SetMemberClubAtMeet(int memberId, int meetId, int clubId);
    int ResultClubAtMeet();
    core::Status SetResultClubAtMeet(int clubId);

    // ---- people of a meet (0 = the current meet)
    core::Result<QList<TMemberInfo>> Participants(bool onlyEntered, bool withRelays);
    core::Result<core::TOxaIntegerSet> MemberIdsOfMeet(int meetId, bool results, bool relays, bool judges,
                                                       bool onlyEntered, bool onlyWithTime);
    core::Result<QList<int>> StylesOfMeet(int meetId);

    // ---- duties at the current meet (JUDGES, duty type)
    core::Result<QList<TMemberInfo>> DutyMembers(int type);
    core::Result<int> FirstDutyMember(int type);
    core::Result<QString> DutyMemberList(int type);
    core::Status SetDutyMember(int type, int memberId);
    core::Status SetDutyMemberList(int type, const QString &memberIds);

    // ---- record marks of result lists
    RecordMarks &recordMarks() { return m_recordMarks; }

    // ---- filters: the system rows (see WriteSystemFilters; the filter table follows) and the
    // reset values of a FILTERS row
    core::Status EnsureSystemFilters();
    static void ResetFilterRow(DataRow &record);

    // Members of a row with the member columns (club from clubField).
    TMemberInfo memberInfoFrom(const TOxaADODataset &row, const QString &clubField);

private:
    // The table, opened now when tables are read on first use.
    TOxaADOTable &ready(TOxaADOTable &table);
    void setUpDatasets();
    void setUpDisplayFields();
    void setUpNewRowDefaults();
    core::Status openTables();
    void closeTables();
    core::Status switchCondition(TOxaADOClientDataSet &ds, QString &lastCondition, TOxaParams &lastParams,
                                 const QString &base, const QString &condition, const TOxaParams &params,
                                 core::Progress &progress, const std::function<core::Status()> &beforeClose);
    core::Status loadChild(TOxaADOClientDataSet &ds, int id);
    core::Status applyAndClose(TOxaADOClientDataSet &ds);
    void reportUpdateError(const QString &message);
    void calcResultFields(DataRow &r, bool relay);
    void calcMeetFields(DataRow &r);
    QString meetPlaceText(const QString &place, const QString &nation) const;
    QString dayText(core::DateValue day);
    int currentRowId(DataSet &ds, const QString &field);

    QString m_path;
    TOxaADOConnection m_connection;
    TOxaADOTable m_tblStyles;
    TOxaADOTable m_tblClubs;
    TOxaADOTable m_tblGroups;
    TOxaADOTable m_tblRoles;
    TOxaADOTable m_tblFilters;
    TOxaADOTable m_tblMembersShow;
    TOxaADOTable m_tblMeets;
    TOxaADOTable m_tblMeetsShow;
    TOxaADOClientDataSet m_sessions;
    TOxaADOClientDataSet m_events;
    TOxaADOClientDataSet m_results;
    TOxaADOClientDataSet m_splits;
    TOxaADOClientDataSet m_relays;
    TOxaADOClientDataSet m_rsplits;
    TOxaADOClientDataSet m_relaysPos;
    TOxaADOClientDataSet m_teams;
    TOxaADOClientDataSet m_recordLists;
    TOxaADOClientDataSet m_records;
    TOxaADOClientDataSet m_rrecords;
    TOxaADOClientDataSet m_registrations;

    TableLoading m_loading = TableLoading::AtOpen;
    int m_loadedMeetId = -1;
    bool m_relayOnly = false;
    bool m_showClubCode = false;
    QString m_resultsCondition, m_relaysCondition, m_recordsCondition, m_rrecordsCondition;
    TOxaParams m_resultsParams, m_relaysParams, m_recordsParams, m_rrecordsParams;
    std::unique_ptr<TOxaADODataset> m_clubCodeQuery;

    // single-entry caches
    TMemberInfo m_memberCache;
    int m_memberCacheId = 0;
    bool m_memberCached = false;
    TMeetInfo m_meetCache;
    bool m_meetCached = false;
    TClubInfo m_clubCache;
    bool m_clubCached = false;
    swim::ClubStyles m_styleList;
    bool m_stylesDirty = true;
    QHash<int, QString> m_styleNames;       // unaligned style names, rebuilt with the style list
    QHash<qint64, QString> m_dayTexts;      // short date texts of the result rows' days

    RecordMarks m_recordMarks;
};

} // namespace zirmel::db
