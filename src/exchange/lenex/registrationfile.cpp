// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/registrationfile.h"

#include "core/oxafilelist.h"
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxvalues.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

namespace zirmel::exchange {

using core::Error;

core::Status WriteRegistrationFile(const QString &fileName, const QList<RegistrationClub> &clubs,
                                   const QString &productName, const QString &versionText)
{
    TLenex doc;
    doc.NewDocument(productName, versionText);
    TLnxCollection *clubList = doc.Root()->NewCollection(lxtCLUBS);
    int personId = 0;
    for (const RegistrationClub &c : clubs) {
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
            if (p.birthDate.isSet())
                (*person)->NewData(lxtYOB, QString::number(p.birthDate.date().year()));
            (*person)->NewData(lxtNATION, p.nation);
            (*person)->NewData(lxtLICENSE, p.license);
        }
    }
    const QByteArray bytes = doc.SaveToBytes();
    QString inner = QFileInfo(fileName).completeBaseName() + QStringLiteral(".lef");
    for (QChar &ch : inner)
        if (ch.unicode() > 126 || ch == u' ')
            ch = u'_';
    const QByteArray zipped = core::ZipOneEntry(inner, bytes, QDateTime::currentDateTime());
    QSaveFile file(fileName);
    if (zipped.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(zipped) != zipped.size() || !file.commit())
        return Error(Error::Failed, QStringLiteral("The registration file cannot be written.")).at(fileName);
    return {};
}

} // namespace zirmel::exchange
