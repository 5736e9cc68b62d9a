// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportclient.h"

#include <QString>
#include <QStringList>

namespace zirmel::reports {

// Letters with the text of a circular e-mail for the persons without an e-mail address: per
// person a letter with its address block, 40 line units below it the subject in bold, then the
// text line by line.
class MemberLetters : public ReportClient
{
public:
    // addresses: one address block (lines separated by "\n") per letter.
    MemberLetters(QStringList addresses, QString subject, QStringList lines);

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

    int lettersPrinted() const { return m_printed; }

private:
    QStringList m_addresses;
    QString m_subject;
    QStringList m_lines;
    int m_printed = 0;
};

} // namespace zirmel::reports
