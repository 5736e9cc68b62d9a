// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/personalbestprintwindow.h"

#include "core/inifilebase.h"
#include "db/dmoclub.h"
#include "db/membertable.h"
#include "reports/personalbestreport.h"
#include "swim/age.h"
#include "ui/core/formtranslator.h"
#include "ui/members/tfrfilterselect.h"
#include "ui/reports/labelledrow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QSet>

namespace zirmel::ui {

// With memberId > 0 the sheet is fixed to that member; otherwise a filter select is shown. The
// comparison date starts on the day before the season start, the earliest date clampComparison
// allows for the default period.
PersonalBestPrintWindow::PersonalBestPrintWindow(db::TDmoClub &dm, int memberId, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_member(memberId), m_from(new QDateEdit(swim::SeasonStart(QDate::currentDate()))),
      m_to(new QDateEdit(QDate::currentDate())), m_compare(new QDateEdit(swim::SeasonStart(QDate::currentDate()).addDays(-1))),
      m_absolute(new QCheckBox(QStringLiteral("Nur absolute Bestzeiten drucken"))),
      m_statistics(new QCheckBox(QStringLiteral("Statistische Angaben drucken"))),
      m_onlyWithTimes(new QCheckBox(QStringLiteral("Nur Mitglieder mit Bestzeiten"))),
      m_pagePerMember(new QCheckBox(QStringLiteral("Neue Seite für jede Person")))
{
    setObjectName(QStringLiteral("PersonalBestPrintWindow"));
    setWindowTitle(QStringLiteral("Bestzeiten drucken"));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    m_compare->setObjectName(QStringLiteral("EDateCompare"));
    m_absolute->setObjectName(QStringLiteral("ChkAbsolute"));
    m_statistics->setObjectName(QStringLiteral("ChkStatistics"));
    m_onlyWithTimes->setObjectName(QStringLiteral("ChkOnlyWithTimes"));
    m_pagePerMember->setObjectName(QStringLiteral("ChkPagePerMember"));
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    form->addRow(m_absolute);
    form->addRow(m_statistics);
    addLabelledRow(form, QStringLiteral("LblCompare"), QStringLiteral("Verbesserung in % für Bestzeiten seit:"), m_compare);
    optionsLayout()->addLayout(form);
    // Only filter mode creates m_filter and shows the two per-member boxes. In single-member mode
    // m_filter stays null, and LoadSettings, SaveSettings, members and oneExemplar each test for
    // that.
    if (m_member <= 0) {
        m_filter = new TFrFilterSelect(dm, true, optionsPage());
        optionsLayout()->addWidget(m_filter);
        optionsLayout()->addWidget(m_onlyWithTimes);
        optionsLayout()->addWidget(m_pagePerMember);
    } else {
        m_onlyWithTimes->hide();
        m_pagePerMember->hide();
    }
    // The comparison date can only be edited while statistics are on. Turning them on re-clamps
    // the date at once, and each change of From or To re-clamps it too.
    m_compare->setEnabled(false);
    connect(m_statistics, &QCheckBox::toggled, this, [this](bool on) {
        m_compare->setEnabled(on);
        clampComparison();
    });
    connect(m_from, &QDateEdit::dateChanged, this, [this] { clampComparison(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { clampComparison(); });
}

void PersonalBestPrintWindow::clampComparison()
{
    // Held between the day before the period and its end.
    if (!m_statistics->isChecked())
        return;
    // Example: with From on day 10 and To on day 20, the comparison date is held between day 9 and
    // day 20. A date on day 25 becomes day 20.
    const QDate low = m_from->date().addDays(-1);
    // If To lies before From, high is raised to low, because std::clamp needs low <= high. The
    // date then becomes the day before From.
    const QDate high = std::max(m_to->date(), low);
    m_compare->setDate(std::clamp(m_compare->date(), low, high));
}

QList<int> PersonalBestPrintWindow::members() const
{
    // A fixed member gives just its id, without running the member table.
    if (m_member > 0)
        return {m_member};
    db::TMemberTable table(m_dm);
    QList<int> ids;
    // A table run that fails gives an empty list.
    if (!table.Run(m_filter ? m_filter->reference() : QString()))
        return ids;
    // The table is walked by pass, entry and member. A member met in several entries is kept once,
    // in first-seen order.
    QSet<int> seen;
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool m = table.FirstMember(); m; m = table.NextMember())
                if (!seen.contains(table.currentMemberId())) {
                    seen.insert(table.currentMemberId());
                    ids << table.currentMemberId();
                }
    return ids;
}

void PersonalBestPrintWindow::LoadSettings()
{
    ToxaPrintDlg::LoadSettings();
    if (m_filter)
        m_filter->load(settings(), formClassName(this));
}

void PersonalBestPrintWindow::SaveSettings()
{
    ToxaPrintDlg::SaveSettings();
    if (m_filter)
        m_filter->save(settings(), formClassName(this));
}

void PersonalBestPrintWindow::initReport(reports::TOxaReport &report)
{
    reports::PersonalBestReport list(m_dm, QList<int>());
    list.initReport(report);
}

// The flag is assigned on every call, so the value from an earlier output never carries over into
// the next mode.
void PersonalBestPrintWindow::PrepareOutput(reports::ReportMode mode)
{
    // A filter's sheets, each on a page of its own, go to HTML as one file per member.
    Report().HtmlMultiFile = mode == reports::ReportMode::Html && m_member <= 0 && m_pagePerMember->isChecked();
}

void PersonalBestPrintWindow::oneExemplar(reports::TOxaReport &report)
{
    // The default is one unnamed group holding the fixed member. It is replaced by the filter's
    // groups when no member is fixed.
    QList<reports::MemberGroup> groups{{QString(), {m_member}}};
    if (m_member <= 0) {
        auto read = reports::ReadMemberGroups(m_dm, m_filter ? m_filter->reference() : QString());
        if (!read) {
            report.Fail(read.error());
            return;
        }
        groups = *read;
    }
    reports::PersonalBestReport list(m_dm, groups);
    list.bests().setPeriod(m_from->date(), m_to->date());
    list.bests().setAbsoluteOnly(m_absolute->isChecked());
    // Without statistics no comparison date reaches the bests, even though m_compare always holds
    // one.
    if (m_statistics->isChecked())
        list.bests().setComparisonDate(m_compare->date());
    // In single-member mode both boxes are hidden but still read, so their current check state
    // applies.
    list.setOnlyWithTimes(m_onlyWithTimes->isChecked());
    list.setPagePerMember(m_pagePerMember->isChecked());
    list.initReport(report);
    list.oneExemplar(report);
    // Keeps the count of the last exemplar for membersPrinted.
    m_printed = list.membersPrinted();
}

} // namespace zirmel::ui
