// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "reports/memberfilterlist.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// One field of an export: a column of the text file and a field of the dBase table.
struct ExportField
{
    QString name;           // kept whole in the text header; cut to 10 characters in dBase
    QChar type = u'C';      // C text, N integer, L boolean, D date
    int size = 0;           // width of a C field (1 to 254)
};

// What an export writes: every field of the member table, one address per member or household,
// or the address with the fees of each member of the household.
enum class ExportKind { AllFields, Addresses, Fees };

// The field list of a kind (all fields: every MEMBERS column but NOTES, in table order, with the
// widths of the table).
QList<ExportField> ExportFields(ExportKind kind);

// The file types: a tab-separated text (UTF-8, CR LF; a tab or line break inside a value becomes
// a blank; dates as the short format with a four-digit year, unset dates empty) or a dBase III
// table (Windows-1252, marked as such in the header; D as YYYYMMDD, L as T/F, N as numbers).
enum class ExportFileType { Text, DBase };

struct ExportSummary
{
    int records = 0;
    bool cancelled = false;   // the records written so far stay in the file
};

// The member data export (TFMemberExportAll, TFMemberExportAddress, TFMemberExportFee).
class MemberExport
{
public:
    explicit MemberExport(db::TDmoClub &dm);

    ExportKind kind = ExportKind::AllFields;
    ExportFileType fileType = ExportFileType::Text;
    MemberChoice choice;
    bool onlyUnpaid = false;        // fees: members whose fee is paid are left out
    bool replace = false;           // an existing file is replaced only when set
    QString defaultCountry;

    // The file name with the extension of the file type (".txt" or ".dbf").
    QString fileNameFor(const QString &name) const;

    // Writes the file. An existing file without replace, or a file that cannot be written, is
    // refused before anything changes; the file appears only when the export has run.
    core::Result<ExportSummary> Run(const QString &fileName, core::Progress *progress = nullptr);

private:
    db::TDmoClub &m_dm;
};

} // namespace zirmel::reports
