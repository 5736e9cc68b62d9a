// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/allwindows.h"

#include "core/language.h"
#include "db/dmoclub.h"
#include "meets/meetentries.h"
#include "results/recordnewchecker.h"
#include "ui/clubs/tfclubbrowse.h"
#include "ui/clubs/tfclubedit.h"
#include "ui/clubs/tfgroupbrowse.h"
#include "ui/clubs/tfgroupedit.h"
#include "ui/clubs/tfrolebrowse.h"
#include "ui/clubs/tfroleedit.h"
#include "ui/core/tfmain.h"
#include "ui/core/toxaferrorsend.h"
#include "ui/core/toxaflangselect.h"
#include "ui/core/toxafoxavenscreen.h"
#include "ui/core/toxafsysteminfo.h"
#include "ui/meets/tfeventbrowse.h"
#include "ui/meets/tfeventedit.h"
#include "ui/meets/tfmeet.h"
#include "ui/meets/tfmeetbrowse.h"
#include "ui/meets/tfmeetmaindata.h"
#include "ui/meets/tfmeetselect.h"
#include "ui/meets/tfsessionbrowse.h"
#include "ui/meets/relayresultdialog.h"
#include "ui/meets/resulteditdialog.h"
#include "ui/meets/tferesultbrowse.h"
#include "ui/meets/tfmeeteentry.h"
#include "ui/meets/tfmeetlimitslist.h"
#include "ui/meets/tfmeetrentrybrowse.h"
#include "ui/meets/tfmeetresultbrowse.h"
#include "ui/meets/tmeetinvalidentrylist.h"
#include "ui/members/tffilteredit.h"
#include "ui/members/tfmemberbrowse.h"
#include "ui/reports/feewindows.h"
#include "ui/reports/memberexportwindows.h"
#include "ui/reports/memberprintwindows.h"
#include "ui/reports/registrationwindows.h"
#include "ui/reports/tfmemberaddresslabel.h"
#include "ui/reports/tfmemberlist.h"
#include "ui/reports/toxalabelsetupdlg.h"
#include "ui/reports/toxanoteeditdlg.h"
#include "ui/reports/toxapreviewdlg.h"
#include "ui/reports/toxaprintsetupdlg.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/reports/toxastatusdlg.h"
#include "ui/results/tfrecordbrowse.h"
#include "ui/results/tfrecordnewchecker.h"
#include "ui/results/agegroupfirstwindow.h"
#include "ui/results/honourlistwindow.h"
#include "ui/results/personalbestprintwindow.h"
#include "ui/results/personalbestview.h"
#include "ui/results/rankingbatchwindow.h"
#include "ui/results/rankingprintwindow.h"
#include "ui/results/rankingwindow.h"
#include "ui/results/relayrankingwindow.h"
#include "ui/results/tfrecordprintlist.h"
#include "ui/swim/ipsrankingwindow.h"
#include "ui/swim/styleseditor.h"
#include "ui/swim/toxafpcalculator.h"

#include <QDir>

#include <functional>

namespace zirmel::test {

using namespace zirmel::ui;

// Starts with no windows; build fills them.
AllWindows::AllWindows() = default;

AllWindows::~AllWindows()
{
    // Through clear, so the windows are released before the objects they were built from.
    clear();
}

void AllWindows::clear()
{
    // Windows go first: some were constructed from *m_checker and *m_meetEvents, so releasing
    // those first would let a window outlive an object it was given.
    m_windows.clear();
    m_meetEvents.reset();
    m_checker.reset();
}

// Makes one window of each kind for dm and meet 1. Returns an empty string on success or a message
// naming the first failure; windows made before a failure stay until the next clear.
QString AllWindows::build(db::TDmoClub &dm, TFMeet *meetPanel, const QString &dataDir)
{
    // A second build replaces everything from the first.
    clear();
    // Made before the window that takes *m_checker.
    m_checker = std::make_unique<results::RecordNewChecker>(dm);
    // Meet 1 must exist; locate makes it the current row.
    if (!dm.TblMeets().locate(QStringLiteral("MEETSID"), 1))
        return QStringLiteral("meet 1 is missing");
    // The main data window gets the current meet row in edit state.
    dm.TblMeets().edit();
    // Turns on the meet type and cup class fields so those parts get built too.
    TFMeetMainData::Options meetOptions;
    meetOptions.showMeetType = true;
    meetOptions.showCupClass = true;

    // One of every window; the panels and the member editor are part of the main window. A
    // main window of its own shows the placeholders that stand where the panels come.
    m_windows.emplace_back(std::make_unique<TFMain>());
    // m_ini is shared with the label setup dialog.
    m_windows.emplace_back(std::make_unique<ToxaFLangSelect>(core::TLanguage::instance(), m_ini));
    m_windows.emplace_back(std::make_unique<TOxaFSystemInfo>());
    // The error file path lies in dataDir.
    m_windows.emplace_back(std::make_unique<TOxaFErrorSend>(QDir(dataDir).filePath(QStringLiteral("error.txt"))));
    m_windows.emplace_back(std::make_unique<TOxaFOxavenScreen>());
    m_windows.emplace_back(std::make_unique<TFClubBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFClubEdit>(dm, false));
    m_windows.emplace_back(std::make_unique<TFGroupBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFGroupEdit>(dm, false, 0));
    m_windows.emplace_back(std::make_unique<TFRoleBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFRoleEdit>(dm, false));
    m_windows.emplace_back(std::make_unique<TFMemberBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFFilterEdit>(dm));
    m_windows.emplace_back(std::make_unique<TFMeetMainData>(dm, dm.TblMeets(), meetOptions));
    m_windows.emplace_back(std::make_unique<TFMeetSelect>(dm, 1));
    // meetPanel is passed through as given by the caller.
    m_windows.emplace_back(std::make_unique<TFMeetBrowse>(dm, meetPanel));
    m_windows.emplace_back(std::make_unique<TFSessionBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFEventBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFEventEdit>(dm));
    m_windows.emplace_back(std::make_unique<TFRecordBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFRecordNewChecker>(*m_checker));
    m_windows.emplace_back(std::make_unique<StylesEditor>(dm));
    m_windows.emplace_back(std::make_unique<IpsRankingWindow>(dm));
    m_windows.emplace_back(std::make_unique<TOxaFPCalculator>());
    m_windows.emplace_back(std::make_unique<ToxaPrintDlg>());
    m_windows.emplace_back(std::make_unique<ToxaPreviewDlg>());
    m_windows.emplace_back(std::make_unique<TOxaStatusDlg>());
    m_windows.emplace_back(std::make_unique<ToxaPrintSetupDlg>());
    m_windows.emplace_back(std::make_unique<ToxaNoteEditDlg>());
    // Same m_ini and m_document as the other dialogs; the string names the label window whose
    // setup it edits.
    m_windows.emplace_back(std::make_unique<TOxaLabelSetupDlg>(m_ini, m_document, QStringLiteral("TFMemberAddressLabel")));
    m_windows.emplace_back(std::make_unique<TFMemberAddressLabel>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberFeeList>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberFeeBill>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberSetPayedFlag>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberSimpleLetter>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberNotes>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberJubilaeumList>(dm));
    m_windows.emplace_back(std::make_unique<TFAttendanceEmptyList>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberExportAll>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberExportAddress>(dm));
    m_windows.emplace_back(std::make_unique<TFMemberExportFee>(dm));
    m_windows.emplace_back(std::make_unique<TFRegistrationSetFlags>(dm, QString()));
    // Shares m_outbox and gets an empty callback.
    m_windows.emplace_back(std::make_unique<TFRegistrationExport>(dm, m_outbox, QString(), std::function<void()>()));
    // The windows of entries, results, rankings and personal bests.
    auto meetEvents = meets::MeetEvents::Load(dm, 1);
    if (!meetEvents)
        return meetEvents.error().message;
    // Moved into its own allocation so its address stays fixed while the relay dialog refers to
    // it.
    m_meetEvents = std::make_unique<meets::MeetEvents>(std::move(*meetEvents));
    m_windows.emplace_back(std::make_unique<TFMeetEEntry>(dm));
    m_windows.emplace_back(std::make_unique<TFMeetREntryBrowse>(dm));
    m_windows.emplace_back(std::make_unique<RelayEntryDialog>(dm, *m_meetEvents));
    m_windows.emplace_back(std::make_unique<TFMeetLimitsList>(dm));
    m_windows.emplace_back(std::make_unique<TMeetInvalidEntryList>());
    m_windows.emplace_back(std::make_unique<ResultEditDialog>(dm));
    m_windows.emplace_back(std::make_unique<RelayResultDialog>(dm));
    m_windows.emplace_back(std::make_unique<TFEResultBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFRResultBrowse>(dm));
    m_windows.emplace_back(std::make_unique<TFMeetResultBrowse>(dm));
    m_windows.emplace_back(std::make_unique<PersonalBestView>(dm, 0));
    m_windows.emplace_back(std::make_unique<RankingWindow>(dm));
    m_windows.emplace_back(std::make_unique<RelayRankingWindow>(dm));
    m_windows.emplace_back(std::make_unique<RankingPrintWindow>(dm));
    m_windows.emplace_back(std::make_unique<RankingBatchWindow>(dm, dataDir));
    m_windows.emplace_back(std::make_unique<AgeGroupFirstWindow>(dm));
    m_windows.emplace_back(std::make_unique<HonourListWindow>(dm));
    m_windows.emplace_back(std::make_unique<PersonalBestPrintWindow>(dm, 0));
    m_windows.emplace_back(std::make_unique<TFRecordPrintList>(dm));
    m_windows.emplace_back(std::make_unique<TFRecordPrintHistory>(dm));
    // Opens the member list from its list definition under dataDir with no parent; it gives no
    // window when the file does not open.
    auto list = TFMemberList::open(dm, QStringLiteral("Liste"), QDir(dataDir).filePath(QStringLiteral("zirmel-Defs/liste1.lst")), nullptr);
    if (!list)
        return QStringLiteral("the member list liste1.lst does not open");
    // Ownership moves into m_windows like the other windows.
    m_windows.emplace_back(std::move(list));
    // An empty string signals that every window was built.
    return QString();
}

} // namespace zirmel::test
