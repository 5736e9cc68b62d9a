// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/registrationfile.h"

#include "core/environment.h"
#include "core/oxafilelist.h"
#include "db/dmoclub.h"
#include "db/registrationrenewals.h"
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxvalues.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace zirmel::exchange {

using core::Error;

core::Status WriteRegistrationFile(const QString &fileName, const QList<RegistrationClub> &clubs,
                                   const QString &productName, const QString &versionText)
{
    TLenex doc;
    doc.NewDocument(productName, versionText);
    TLnxCollection *clubList = doc.Root()->NewCollection(lxtCLUBS);
    // Numbered across all clubs, so the ids run 1, 2, 3 through the whole document rather than
    // restarting per club.
    int personId = 0;
    for (const RegistrationClub &c : clubs) {
        // A failed AddObject returns its error before any file is written.
        auto club = clubList->AddObject();
        if (!club)
            return club.error();
        (*club)->NewData(lxtNAME, c.name);
        (*club)->NewData(lxtSHORTNAME, c.shortName);
        (*club)->NewData(lxtCODE, c.code);
        (*club)->NewData(lxtNATION, c.nation);
        (*club)->NewData(lxtLSC, c.lsc);
        TLnxCollection *persons = (*club)->NewCollection(lxtPERSONS);
        for (const RegistrationPerson &p : c.persons) {
            auto person = persons->AddObject();
            if (!person)
                return person.error();
            (*person)->SetId(++personId);
            (*person)->NewData(lxtNAME, p.lastName);
            (*person)->NewData(lxtFNAME, p.firstName);
            (*person)->NewData(lxtSEX, LnxSexCode(p.sex));
            (*person)->NewData(lxtBIRTHDATE, LnxFromDate(p.birthDate));
            // An unset birth date writes an empty BIRTHDATE and no YOB; 3 May 2010 gives
            // "20100503" and "2010".
            if (p.birthDate.isSet())
                (*person)->NewData(lxtYOB, QString::number(p.birthDate.date().year()));
            (*person)->NewData(lxtNATION, p.nation);
            (*person)->NewData(lxtLICENSE, p.license);
        }
    }
    const QByteArray bytes = doc.SaveToBytes();
    // completeBaseName drops only the last suffix, and characters above 126 and spaces become "_":
    // "Müller renew.ktf" gives the entry "M_ller_renew.lef".
    QString inner = QFileInfo(fileName).completeBaseName() + QStringLiteral(".lef");
    for (QChar &ch : inner)
        if (ch.unicode() > 126 || ch == u' ')
            ch = u'_';
    const QByteArray zipped = core::ZipOneEntry(inner, bytes, QDateTime::currentDateTime());
    QSaveFile file(fileName);
    // An empty zip result counts as a failure before the file is opened, so the target is left
    // untouched.
    if (zipped.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(zipped) != zipped.size() || !file.commit())
        return Error(Error::Failed, QStringLiteral("The registration file cannot be written.")).at(fileName);
    return {};
}

core::Result<int> ExportRenewalFile(db::TDmoClub &module, const QString &country, const QString &fileName)
{
    const auto rows = db::RenewalRows(module, country);
    if (!rows)
        return rows.error();
    QList<RegistrationClub> clubs;
    QHash<int, int> clubIndex;
    // Member ids already written; later rows of the same member are skipped, so member 7 with rows
    // for body A (number "123") and then body B ("456") is written once, with "123".
    QSet<int> done;
    for (const db::RenewalRow &r : *rows) {
        if (done.contains(r.memberId))
            continue;
        done.insert(r.memberId);
        // Clubs appear in the order of their first written member, and ClubInfo is asked once per
        // club; clubIndex maps a club id to its place in clubs.
        if (!clubIndex.contains(r.clubId)) {
            const db::TClubInfo info = module.ClubInfo(r.clubId);
            clubIndex.insert(r.clubId, int(clubs.size()));
            // The brace order follows RegistrationClub: code, name, shortName, nation, lsc, then
            // an empty person list.
            clubs.append({info.code, info.name, info.shortName, info.nation, info.lsc, {}});
        }
        // The brace order follows RegistrationPerson: lastName, firstName, sex, birthDate, nation,
        // license.
        clubs[clubIndex.value(r.clubId)].persons.append({r.lastName, r.firstName, r.sex, r.birthDate, r.nation, r.number});
    }
    const core::TOxaSystemX &program = core::TOxaSystemX::instance();
    if (auto st = WriteRegistrationFile(fileName, clubs, program.productName(), program.versionText()); !st)
        return st.error();
    // Each id in done gave exactly one person, so its size is the number of persons written.
    return int(done.size());
}

} // namespace zirmel::exchange
