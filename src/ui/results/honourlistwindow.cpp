// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/honourlistwindow.h"

#include "reports/personalbestreport.h"
#include "swim/age.h"
#include "ui/core/formtranslator.h"
#include "ui/members/tfrfilterselect.h"
#include "ui/reports/labelledrow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>

namespace zirmel::ui {

// The period runs from the season start of today's date to today. The member filter is placed
// below the date form.
HonourListWindow::HonourListWindow(db::TDmoClub &dm, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_from(new QDateEdit(swim::SeasonStart(QDate::currentDate()))),
      m_to(new QDateEdit(QDate::currentDate())), m_records(new QCheckBox(QStringLiteral("Neue Rekorde auch drucken"))),
      m_filter(new TFrFilterSelect(dm, false))
{
    setObjectName(QStringLiteral("HonourListWindow"));
    setWindowTitle(QStringLiteral("Ehrentafel drucken"));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    m_records->setObjectName(QStringLiteral("ChkRecords"));
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    form->addRow(m_records);
    optionsLayout()->addLayout(form);
    optionsLayout()->addWidget(m_filter);
}

// Base settings first, then the member filter under the form class name as section. SaveSettings
// writes in the same order.
void HonourListWindow::LoadSettings()
{
    ToxaPrintDlg::LoadSettings();
    m_filter->load(settings(), formClassName(this));
}

void HonourListWindow::SaveSettings()
{
    ToxaPrintDlg::SaveSettings();
    m_filter->save(settings(), formClassName(this));
}

// Builds a report with an empty member list only to set up the output for the period. Members are
// chosen per exemplar in oneExemplar.
void HonourListWindow::initReport(reports::TOxaReport &report)
{
    reports::HonourListReport list(m_dm, {}, m_from->date(), m_to->date());
    list.initReport(report);
}

void HonourListWindow::oneExemplar(reports::TOxaReport &report)
{
    // Without a filter every member; a filter that holds nobody lists nobody.
    QList<int> members;
    if (!m_filter->reference().isEmpty()) {
        auto groups = reports::ReadMemberGroups(m_dm, m_filter->reference());
        if (!groups) {
            report.Fail(groups.error());
            return;
        }
        // Members of all filter groups are appended one after the other. A member in several
        // groups is added once per group.
        for (const reports::MemberGroup &g : std::as_const(*groups))
            members << g.members;
        // The id 0 stands in for an empty list, which HonourListReport would otherwise take as
        // every member.
        if (members.isEmpty())
            members << 0;
    }
    reports::HonourListReport list(m_dm, members, m_from->date(), m_to->date());
    list.setWithRecords(m_records->isChecked());
    list.oneExemplar(report);
    // Keeps the count of the last exemplar for membersPrinted.
    m_printed = list.membersPrinted();
}

} // namespace zirmel::ui
