// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/memberregistrations.h"

#include "core/oxameminifile.h"
#include "db/dmoclub.h"
#include "swim/nationregions.h"

namespace zirmel::db {

using core::Error;

namespace {

// The section of the DATA text that holds "Numb" and "ValidUntil"; loading and saving read and
// write the same one.
const QString dataSection = QStringLiteral("Data");

} // namespace

// Selects the country on the shared TNationRegions instance, which stays selected afterwards, then
// builds one panel per registration kind in kind order with its code and name; every other field
// keeps its default.
QList<RegistrationPanel> RegistrationPanels(const QString &country)
{
    swim::TNationRegions &regions = swim::TNationRegions::instance();
    regions.SelectRegistrationNation(country);
    QList<RegistrationPanel> panels;
    for (int i = 0; i < regions.RegistrationKindCount(); ++i) {
        RegistrationPanel p;
        p.code = regions.RegistrationKindCode(i);
        p.name = regions.RegistrationKindName(i);
        panels.append(p);
    }
    return panels;
}

core::Status LoadRegistrations(TDmoClub &module, int memberId, QList<RegistrationPanel> &panels)
{
    // Ids of 0 or below are refused before the module's registration rows are switched to the
    // member.
    if (memberId <= 0)
        return Error(Error::Assertion, QStringLiteral("Error load registration!"));
    if (auto st = module.SetRegistrationsMember(memberId); !st)
        return st;
    // Resetting every panel first means a panel without a row for its body shows empty values, not
    // those of the member loaded before.
    for (RegistrationPanel &p : panels) {
        p.doRenew = false;
        p.clubId = 0;
        p.number.clear();
        p.validUntil = core::DateValue();
        p.changed = false;
    }
    TOxaADOClientDataSet &rows = module.CDSetRegistrations();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString code = rows.asString(QStringLiteral("CODE"));
        // The break hands each row to the first panel with its code only; a later panel with the
        // same code stays empty.
        for (RegistrationPanel &p : panels) {
            if (p.code != code)
                continue;
            p.doRenew = rows.asBoolean(QStringLiteral("DORENEW"));
            p.clubId = rows.asInteger(QStringLiteral("CLUBSID"));
            const core::TOxaMemIniFile data(rows.asString(QStringLiteral("DATA")));
            const core::DateValue valid = data.readDateTime(dataSection, QStringLiteral("ValidUntil"), core::DateValue());
            // The number is shown only together with a set validity date: a row with "Numb" but no
            // "ValidUntil" loads with an empty number.
            if (valid.days() > 0) {
                p.validUntil = valid;
                p.number = data.readString(dataSection, QStringLiteral("Numb"));
            }
            break;
        }
    }
    return {};
}

// Switches the module's registration rows to the member, edits the row of each changed panel's
// code or appends one, and writes the panel's values; unlike loading, the id is not checked here.
core::Status SaveRegistrations(TDmoClub &module, int memberId, const QList<RegistrationPanel> &panels)
{
    if (auto st = module.SetRegistrationsMember(memberId); !st)
        return st;
    TOxaADOClientDataSet &rows = module.CDSetRegistrations();
    for (const RegistrationPanel &p : panels) {
        // Unchanged panels are skipped, so rows of bodies the user did not touch keep their
        // values.
        if (!p.changed)
            continue;
        if (rows.locate(QStringLiteral("CODE"), p.code)) {
            rows.edit();
        } else {
            // The key comes from the counter with the new row.
            if (auto st = rows.append(); !st)
                return st;
            rows.setValue(QStringLiteral("MEMBERSID"), memberId);
            rows.setValue(QStringLiteral("CODE"), p.code);
        }
        // The DATA text is read from the row and only "Numb" and "ValidUntil" are written into it;
        // for a new row it starts from the fresh row's DATA.
        core::TOxaMemIniFile data(rows.asString(QStringLiteral("DATA")));
        data.writeString(dataSection, QStringLiteral("Numb"), p.number);
        data.writeDateTime(dataSection, QStringLiteral("ValidUntil"), p.validUntil);
        rows.setValue(QStringLiteral("DORENEW"), p.doRenew);
        rows.setValue(QStringLiteral("CLUBSID"), p.clubId);
        rows.setValue(QStringLiteral("DATA"), data.text());
        if (auto st = rows.post(); !st) {
            // The panels already posted would otherwise be written later, unasked; the caller
            // tries again with all of them.
            rows.cancel();
            rows.cancelUpdates();
            return st;
        }
    }
    // Switching away writes the rows.
    return module.SetRegistrationsMember(0);
}

} // namespace zirmel::db
