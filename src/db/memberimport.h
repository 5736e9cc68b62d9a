// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::db {

class TDmoClub;

// What a member list import added.
struct MemberImportSummary
{
    int members = 0;
    int clubs = 0;      // clubs created for codes that were missing
    int groups = 0;     // groups created for codes that were missing
};

// Reads a member list from a spreadsheet: CSV with a header row naming MEMBERS fields (at least
// LASTNAME and FIRSTNAME; CLUB stands for the club's code), UTF-8 (or Windows-1252 when no UTF-8
// sequence is in it), separated by commas or semicolons. Dates as YYYY-MM-DD or D.M.YYYY, SEX as
// M/F or 0/1, yes/no fields as 1/0, yes/no or ja/nein. Missing clubs and groups are created.
// Everything is one transaction: the first fault fails the import with its line and field, and
// nothing is added. Faults are a broken quote, a damaged encoding, a row with fewer fields than
// the header or with values after its last column (empty cells there are passed over, in the
// header too), a NUL character, a text wider than its column, a number outside its column's
// range, a member number outside 1..2147483646 or already taken, a club or role number that
// names none, and values that are not what the column holds.
core::Result<MemberImportSummary> ImportMembersCsv(TDmoClub &module, const QByteArray &bytes,
                                                    const QString &fileName = QString(),
                                                    core::Progress &progress = core::noProgress());

// The rows of a CSV text (fields may be quoted, with doubled quotes and line breaks inside);
// each row with the line it starts on. Lines end at CR LF, LF or a lone CR; empty lines are
// no rows. Spaces and tabs after a closing quote are passed over.
struct CsvRow
{
    int line = 0;
    QStringList fields;
};
struct CsvText
{
    QList<CsvRow> rows;        // with a fault: the rows before the faulty one
    QString fault;              // empty when the whole text was read
    int faultLine = 0;          // the line where the faulty quoted field starts
    int faultField = 0;         // its place in the row, from 0
};
// A quoted field without its closing quote, or with text after it, is a fault: it would take
// the rows after it into one field.
CsvText ParseCsv(const QString &text, QChar separator);

} // namespace zirmel::db
