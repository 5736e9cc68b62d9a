// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::db {

class TDmoClub;

// One registration body of the registration country and a member's registration there, as a
// panel of the member dialog shows it.
struct RegistrationPanel
{
    QString code;               // the body's code (empty when the country has none)
    QString name;               // the body's name
    bool doRenew = false;
    int clubId = 0;
    QString number;             // read-only in the dialog: the registration import fills it
    core::DateValue validUntil;
    bool changed = false;
};

// The panels for the registration country: one per body, at least one.
QList<RegistrationPanel> RegistrationPanels(const QString &country);

// Fills the panels with the member's REGISTRATIONS rows (the first panel with a row's code takes
// it; rows of other bodies are left alone); afterwards every panel counts as unchanged.
core::Status LoadRegistrations(TDmoClub &module, int memberId, QList<RegistrationPanel> &panels);
// Writes the changed panels into the member's rows (a row is added where there is none) and
// applies them.
core::Status SaveRegistrations(TDmoClub &module, int memberId, const QList<RegistrationPanel> &panels);

} // namespace zirmel::db
