// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::db {

class TDmoClub;

// A registration marked for renewal, with what the renewal list prints and the registration
// file carries.
struct RenewalRow
{
    QString body;               // the body's code
    QString bodyName;           // C/250 stands in for a first body without a name
    int memberId = 0;
    QString lastName;
    QString firstName;
    core::DateValue birthDate;
    int sex = 0;                // 0 men, 1 women
    QString nation;
    int clubId = 0;             // the registration's club
    QString number;             // Numb of DATA
    core::DateValue validUntil; // ValidUntil of DATA; not set when DATA has none
};

// The bodies of the registration country in their order: code and name.
struct RegistrationBody
{
    QString code;
    QString name;
};
QList<RegistrationBody> RegistrationBodies(const QString &country);

// The rows with DORENEW set, body by body in the country's order, each body's rows by last and
// first name. Rows of codes that are no body of the country are left out.
core::Result<QList<RenewalRow>> RenewalRows(TDmoClub &module, const QString &country);

} // namespace zirmel::db
