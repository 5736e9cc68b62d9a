// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/registrationrenewals.h"

#include "core/language.h"
#include "core/oxameminifile.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/memberregistrations.h"

namespace zirmel::db {

// Returns one body per registration panel of the country, in panel order, with the panel's code
// and name.
QList<RegistrationBody> RegistrationBodies(const QString &country)
{
    QList<RegistrationBody> bodies;
    for (const RegistrationPanel &p : RegistrationPanels(country))
        bodies.append({p.code, p.name});
    // "Lizenz"
    if (!bodies.isEmpty() && bodies.first().name.isEmpty())
        bodies.first().name = core::GetText(core::text::Registration);
    return bodies;
}

// Runs one prepared query per body, binding PCODE each time, and appends that body's rows in turn.
// The result therefore follows the body order, and the query's order applies within each body. A
// failed open returns the error and drops the rows gathered so far.
core::Result<QList<RenewalRow>> RenewalRows(TDmoClub &module, const QString &country)
{
    QList<RenewalRow> rows;
    auto q = module.connection().NewQuery(
        QStringLiteral("select M.MEMBERSID, FIRSTNAME, LASTNAME, BIRTHDATE, SEX, NATION, R.CLUBSID, DATA "
                       "from MEMBERS M, REGISTRATIONS R where R.MEMBERSID = M.MEMBERSID and R.DORENEW <> 0 "
                       "and R.CODE = :PCODE order by LASTNAME, FIRSTNAME, M.MEMBERSID"));
    for (const RegistrationBody &body : RegistrationBodies(country)) {
        q->setParam(QStringLiteral("PCODE"), body.code);
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next()) {
            RenewalRow r;
            r.body = body.code;
            r.bodyName = body.name;
            r.memberId = q->asInteger(QStringLiteral("MEMBERSID"));
            r.lastName = q->asString(QStringLiteral("LASTNAME"));
            r.firstName = q->asString(QStringLiteral("FIRSTNAME"));
            r.birthDate = q->asDateTime(QStringLiteral("BIRTHDATE"));
            r.sex = q->asInteger(QStringLiteral("SEX"));
            r.nation = q->asString(QStringLiteral("NATION"));
            r.clubId = q->asInteger(QStringLiteral("CLUBSID"));
            // DATA is read as ini-style text; Numb and ValidUntil are both taken from its Data
            // section.
            const core::TOxaMemIniFile data(q->asString(QStringLiteral("DATA")));
            r.number = data.readString(QStringLiteral("Data"), QStringLiteral("Numb"));
            const core::DateValue valid =
                data.readDateTime(QStringLiteral("Data"), QStringLiteral("ValidUntil"), core::DateValue());
            // A missing ValidUntil comes back as the empty DateValue default, which has no
            // positive day count; validUntil then stays unset.
            if (valid.days() > 0)
                r.validUntil = valid;
            rows.append(r);
        }
        // Closed so that the next body can bind a new PCODE and reopen the same query.
        q->close();
    }
    return rows;
}

} // namespace zirmel::db
