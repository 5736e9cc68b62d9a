// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/irecorddataset.h"

#include "db/dmoclub.h"
#include "db/infos.h"

namespace zirmel::results {

// The base data set gets RECORDSID and false; the columns and tables below define what it reads.
TIRecordDataSet::TIRecordDataSet(db::TDmoClub &dm) : TRecordDataSet(dm, QStringLiteral("RECORDSID"), false) {}

QString TIRecordDataSet::columnsText() const
{
    // Each column is aliased to its own name, so readers use plain names whichever table it comes
    // from; RESULTSID is taken from R, not from RR.
    return QStringLiteral(
        "RR.RECORDLISTSID as RECORDLISTSID, RR.RECORDSID as RECORDSID, R.MEETSID as MEETSID, R.STYLESID as STYLESID, "
        "R.TOTALTIME as TOTALTIME, R.EVENTDATE as EVENTDATE, M.POOL as POOL, M.PLACE as MEETPLACE, "
        "M.NAME as MEETNAME, M.NATION as MEETNATION, P.SEX as SEX, P.BIRTHDATE as BIRTHDATE, "
        "P.LASTNAME as LASTNAME, P.FIRSTNAME as FIRSTNAME, P.WEBSITE as WEBSITE, R.RESULTSID as RESULTSID");
}

QString TIRecordDataSet::tablesText() const
{
    return QStringLiteral("RECORDS RR, RESULTS R, MEETS M, MEMBERS P");
}

QString TIRecordDataSet::joinText() const
{
    // The join is written as a where condition: a record appears only if its result, that result's
    // meet and its member all exist.
    return QStringLiteral("RR.RESULTSID = R.RESULTSID and R.MEETSID = M.MEETSID and R.MEMBERSID = P.MEMBERSID");
}

int TIRecordDataSet::ResultId() const
{
    return colInt(ColResultId);
}

core::DateValue TIRecordDataSet::BirthDate() const
{
    // The birth date is read as a raw day number.
    return core::DateValue(col(ColBirthDate).toDouble());
}

QString TIRecordDataSet::MemberName(bool html) const
{
    // Name order and case follow the data module's upperCaseNames; the website is passed so html
    // output can link it.
    return db::FullName(colText(ColLastName), colText(ColFirstName), m_dm.upperCaseNames, colText(ColWebsite), html);
}

} // namespace zirmel::results
