// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::exchange {

// A person whose registration is to be renewed, as the registration file carries it.
struct RegistrationPerson
{
    QString lastName;
    QString firstName;
    int sex = 0;                // 0 men, 1 women
    core::DateValue birthDate;
    QString nation;
    QString license;            // the registration number; empty for a first registration
};

struct RegistrationClub
{
    QString code;
    QString name;
    QString shortName;
    QString nation;
    QString lsc;
    QList<RegistrationPerson> persons;
};

// Writes the registration document (CLUBS right under the root, a PERSON per person with its
// LICENSE) zipped into the container fileName (".ktf"). The file appears whole or not at all.
core::Status WriteRegistrationFile(const QString &fileName, const QList<RegistrationClub> &clubs,
                                   const QString &productName, const QString &versionText);

// The registrations marked for renewal with the bodies of country as a registration file: a
// club per registration club, a person per member (a member marked with several bodies once,
// with the number of its first body as licence). The number of persons written.
core::Result<int> ExportRenewalFile(db::TDmoClub &module, const QString &country, const QString &fileName);

} // namespace zirmel::exchange
