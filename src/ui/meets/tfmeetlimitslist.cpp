// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeetlimitslist.h"

#include "core/inifilebase.h"
#include "db/dmoclub.h"
#include "ui/core/uiservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

namespace {
// Key under the report's settings section that holds the chosen filter's name.
const QString filterKey = QStringLiteral("Filter");
}

TFMeetLimitsList::TFMeetLimitsList(db::TDmoClub &dm, QWidget *parent) : ToxaPrintDlg(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFMeetLimitsList"));
    setWindowTitle(QStringLiteral("Erreichte Limiten"));
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("CbFilter"));
    m_withUnlimited = new QCheckBox(QStringLiteral("Wettkämpfe ohne Limiten auch auflisten"));
    m_withUnlimited->setObjectName(QStringLiteral("ChkWithUnlimited"));
    m_onlyWithLimit = new QCheckBox(QStringLiteral("Nur Schwimmer mit mindestens einer Limite drucken"));
    m_onlyWithLimit->setObjectName(QStringLiteral("ChkOnlyWithLimit"));
    for (QCheckBox *c : {m_withUnlimited, m_onlyWithLimit})
        c->setProperty("tag", 1);
    optionsLayout()->addWidget(m_filter);
    optionsLayout()->addWidget(m_withUnlimited);
    optionsLayout()->addWidget(m_onlyWithLimit);
}

TFMeetLimitsList::~TFMeetLimitsList() = default;

// The combo's first item carries an empty name and stands for the active members. Every non-empty
// NAME in the filter table follows, with the name as both text and data. Without a NAME field only
// the first item is listed.
bool TFMeetLimitsList::open(int meetId)
{
    auto meet = meets::MeetEvents::Load(m_dm, meetId);
    if (!meet) {
        warningBox(meet.error().message, this);
        return false;
    }
    m_meet = std::move(*meet);
    m_filter->clear();
    // The first choice: the active members.
    m_filter->addItem(QStringLiteral("Aktive Mitglieder"), QString());
    db::TOxaADOTable &filters = m_dm.TblFilters();
    const int name = filters.fieldIndex(QStringLiteral("NAME"));
    for (int i = 0; name >= 0 && i < filters.recordCount(); ++i) {
        const QString n = filters.valueAt(i, name).toString();
        if (!n.isEmpty())
            m_filter->addItem(n, n);
    }
    // The stored filter is chosen only after the combo is filled, so it can be found.
    LoadSettings();
    return true;
}

// An empty name matches the first item as well.
void TFMeetLimitsList::chooseFilter(const QString &name)
{
    // A filter deleted since leaves the active members.
    m_filter->setCurrentIndex(std::max(0, m_filter->findData(name)));
}

void TFMeetLimitsList::LoadSettings()
{
    // The base settings load first, so the report's section is set before the filter name is read
    // from it.
    ToxaPrintDlg::LoadSettings();
    chooseFilter(settings().readString(Report().IniVarSection, filterKey));
}

void TFMeetLimitsList::SaveSettings()
{
    ToxaPrintDlg::SaveSettings();
    settings().writeString(Report().IniVarSection, filterKey, m_filter->currentData().toString());
}

void TFMeetLimitsList::setupReport(reports::TOxaReport &report)
{
    report.IniVarID = 1;
    report.Document.Name = QStringLiteral("Limiten");
    report.Document.FootCenter = QStringList{QStringLiteral("@PAGE@")};
    report.Document.FootRight = QStringList{QStringLiteral("@DATE@")};
}

// The previous lines and report are dropped first, so a run without a meet or with an error leaves
// nothing to print. A failed member query is passed on as the lines' error, so both failures reach
// the one warning below.
void TFMeetLimitsList::PrepareOutput(reports::ReportMode mode)
{
    (void)mode;
    m_lines.clear();
    m_list.reset();
    if (!m_meet)
        return;
    pushCursor();
    auto members = meets::LimitsListMembers(m_dm, m_filter->currentData().toString());
    core::Result<QList<meets::LimitsLine>> lines = members ? meets::LimitsList(m_dm, *m_meet, *members,
                                                                                {m_withUnlimited->isChecked(),
                                                                                 m_onlyWithLimit->isChecked()})
                                                           : core::Result<QList<meets::LimitsLine>>(members.error());
    popCursor();
    if (!lines) {
        warningBox(lines.error().message, this);
        return;
    }
    m_lines = *lines;
    m_list = std::make_unique<reports::LimitsListReport>(m_meet->meet().name, m_lines);
}

// Does nothing until PrepareOutput has built a list.
void TFMeetLimitsList::initReport(reports::TOxaReport &report)
{
    if (m_list)
        m_list->initReport(report);
}

void TFMeetLimitsList::oneExemplar(reports::TOxaReport &report)
{
    if (m_list)
        m_list->oneExemplar(report);
}

} // namespace zirmel::ui
