// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/registrationrenewallist.h"

#include "core/dateformat.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "reports/memberprinttexts.h"
#include "reports/textflags.h"
#include "reports/toxareport.h"

namespace zirmel::reports {

// setupReport hands this name to the report as its IniVarSection, so the list's settings are kept
// under it.
const QString RegistrationRenewalList::Section = QStringLiteral("TFRegistrationPrintList");

RegistrationRenewalList::RegistrationRenewalList(db::TDmoClub &dm) : m_dm(dm)
{
}

QString RegistrationRenewalList::caption() const
{
    return QStringLiteral("Lizenzliste drucken");
}

void RegistrationRenewalList::setupReport(TOxaReport &report)
{
    report.IniVarSection = Section;
}

// The rows are read once per run, for whatever is in country at that moment, so country must be
// set before the run. On a failed read the report is told through Fail and m_data keeps the rows
// of the previous run.
void RegistrationRenewalList::initReport(TOxaReport &report)
{
    report.Document.FirstHeadLeft << texts::registrationsToRenew();
    // The continuation pages get the same head as the first page.
    report.Document.HeadLeft = report.Document.FirstHeadLeft;
    core::Result<QList<db::RenewalRow>> rows = db::RenewalRows(m_dm, country);
    if (!rows) {
        report.Fail(rows.error());
        return;
    }
    m_data = *rows;
}

void RegistrationRenewalList::oneExemplar(TOxaReport &report)
{
    // The count starts again for each copy, so rowsPrinted tells the rows of the last copy only.
    m_rows = 0;
    report.BeginTitlePage(0);
    QString body;
    bool first = true;
    for (const db::RenewalRow &r : std::as_const(m_data)) {
        // A cancelled run stops at once; m_rows then holds the rows printed so far.
        if (report.Cancelled())
            return;
        // A body heading is printed whenever the body changes from the previous row, so the rows
        // of one body must come one after another; a body that shows up again later gets a second
        // heading. The first flag forces a heading for the first row, even when its body equals
        // the empty start value.
        if (first || r.body != body) {
            first = false;
            body = r.body;
            report.LineFeed(15);
            // Before a heading the report asks for 100 of space, before a row only 10.
            report.NeedSpace(100);
            report.SetColumns(QStringLiteral("L1000"));
            report.PrintCell(0, r.bodyName, tfBold | tfUnderline);
            report.LineFeed(5);
            // Six columns that fill the full 1000: name, birth date, an empty gap, club short
            // name, number and valid-until date.
            report.SetColumns(QStringLiteral("L300;R100;L40;L300;L160;R100"));
        }
        report.NeedSpace(10);
        const QString name = db::FullName(r.lastName, r.firstName, m_dm.upperCaseNames, QString(), false);
        // A date that is not set prints as an empty cell, not as a formatted empty date.
        report.PrintRow({name, r.birthDate.isSet() ? core::FormatDate(false, r.birthDate.date()) : QString(), QString(),
                         m_dm.ClubInfo(r.clubId).shortName, r.number,
                         r.validUntil.isSet() ? core::FormatDate(false, r.validUntil.date()) : QString()});
        report.LineFeed(10);
        ++m_rows;
    }
}

} // namespace zirmel::reports
