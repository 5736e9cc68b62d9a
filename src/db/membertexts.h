// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/infos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zirmel::db {

class DataSet;
class DataRow;

// The address fields of a member, as the text helpers need them.
struct MemberAddress
{
    QString title;
    QString lastName;
    QString firstName;
    QString street;
    QString street2;
    QString zip;
    QString place;
    QString state;
    QString addressNation;      // two-letter postal country code

    // From a row that has the MEMBERS columns (missing ones stay empty).
    static MemberAddress from(const DataSet &row);
    static MemberAddress from(const DataRow &row);
};

// The postal line: "PLACE, STATE ZIP" for US, CA and AU, "PLACE, ZIP" for UK, "ZIP PLACE"
// elsewhere; empty parts leave no separator.
QString PostalLine(const QString &addressNation, const QString &state, const QString &zip, const QString &place);
QString PostalLine(const MemberAddress &a);

// The address block, lines separated by CR LF: optionally title and full name, the streets, the
// postal line, and a last line with the British region and the country's name when the address
// lies outside defaultCountry. Trimmed, so no empty last line remains.
QString AddressBlock(const MemberAddress &a, bool withName, const QString &defaultCountry, bool upperCaseNames);

// The group codes of a member's GROUPS text (cut at ",", ";" and blanks), in order.
QStringList GroupCodes(const QString &groups);

// One named part of a member's notes.
struct NoteCategory
{
    QString name;
    QString text;

    friend bool operator==(const NoteCategory &a, const NoteCategory &b)
    {
        return a.name == b.name && a.text == b.text;
    }
};

// The categories of a NOTES text: lines starting with "@" name a category, the lines after it
// are its text. Never empty: without any category one with empty name and text is made.
QList<NoteCategory> ReadNotes(const QString &notes);
// The stored form of the categories; a null value when they hold nothing but empty names.
QVariant StoreNotes(const QList<NoteCategory> &categories);

// The member info record of a row with the member columns; the club comes from clubField.
TMemberInfo MemberInfoOf(const DataSet &row, const QString &clubField, bool upperCaseNames,
                         bool htmlLink = false);

} // namespace zirmel::db
