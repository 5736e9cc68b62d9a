// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/memberletters.h"

#include "reports/textflags.h"
#include "reports/toxareport.h"

namespace zirmel::reports {

MemberLetters::MemberLetters(QStringList addresses, QString subject, QStringList lines)
    : m_addresses(std::move(addresses)), m_subject(std::move(subject)), m_lines(std::move(lines))
{
}

QString MemberLetters::caption() const
{
    return QStringLiteral("Briefe drucken (Mitglieder ohne Email)");
}

void MemberLetters::setupReport(TOxaReport &report)
{
    report.Document.SetOptions(TDocumentOption::doCanSetMargins | TDocumentOption::doCanSetAddressPos);
    report.SetOptions(TPrnDlgOption::pdCanPreview);
}

void MemberLetters::oneExemplar(TOxaReport &report)
{
    // The count restarts with each exemplar, so lettersPrinted reports the last exemplar only.
    m_printed = 0;
    for (const QString &address : std::as_const(m_addresses)) {
        // Cancellation is checked between letters; a letter that has begun is finished.
        if (report.Cancelled())
            return;
        report.BeginLetter(address);
        report.CursorY += 40;
        report.PrintText(m_subject, tfBold);
        report.LineFeed(20);
        for (const QString &line : std::as_const(m_lines)) {
            // Space for one line is checked before each line, so a long text goes on over a page
            // break.
            report.NeedSpace(10);
            report.PrintText(line);
            report.LineFeed(10);
        }
        ++m_printed;
    }
}

} // namespace zirmel::reports
