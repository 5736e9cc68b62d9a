// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/registrationrenewals.h"
#include "reports/reportclient.h"

#include <QList>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// The renewal list (TFRegistrationPrintList): body by body the members whose registration is
// marked for renewal; a body without marks prints nothing.
class RegistrationRenewalList : public ReportClient
{
public:
    static const QString Section;

    explicit RegistrationRenewalList(db::TDmoClub &dm);

    QString country;            // the registration country

    int rowsPrinted() const { return m_rows; }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    QList<db::RenewalRow> m_data;
    int m_rows = 0;
};

} // namespace zirmel::reports
