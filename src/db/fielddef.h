// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QVariant>

namespace zirmel::db {

// The field types of the club database. Values held in datasets are normalised to one Qt type
// per field type: int for the integer kinds, bool, double for Float and DateTime (days since
// 30 Dec 1899, see core::DateValue), QString for texts; a null field is an invalid QVariant.
enum class FieldType {
    Integer,    // 32-bit signed
    SmallInt,   // 16-bit signed
    Byte,       // 0 .. 255
    Boolean,
    Float,      // 64-bit floating point
    DateTime,   // REAL days, 0 = not set
    String,     // text with a width (size); size 0 = width not known
    Memo,       // long text
    Variant,    // a computed column without a declared type: the engine's value as it comes
};

// Where a field's value comes from.
enum class FieldKind {
    Data,       // a column of the query
    Calculated, // filled by the dataset's calculation callback
    Lookup,     // looked up in another dataset by key
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;               // width of String fields
    FieldKind kind = FieldKind::Data;
    bool isKey = false;         // part of the dataset's key (write-back finds rows by it)
};

// The column type the schema declares for a field type ("VARCHAR(60)", "REALDATE" ...), and back.
// An unknown declared type gives Variant.
QString declaredType(FieldType type, int size);
FieldType fieldTypeFromDeclared(const QString &declared, int *size = nullptr);
QString fieldTypeName(FieldType type);

// Brings a value read from the engine (or given by a caller) into the form of the field type.
QVariant normaliseValue(const QVariant &value, FieldType type);
// The value to bind for a stored value: booleans become 0/1, dates their day number.
QVariant bindableValue(const QVariant &value);

} // namespace zirmel::db
