// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/fielddef.h"

#include "core/datevalue.h"

#include <QDate>
#include <QDateTime>

namespace zirmel::db {

// A String with no positive size is declared as VARCHAR(255). Variant has no declared type and
// gives an empty string.
QString declaredType(FieldType type, int size)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Float: return QStringLiteral("DOUBLE");
    // The name holds "REAL" so that SQLite gives the column REAL affinity: whole days stay REAL.
    case FieldType::DateTime: return QStringLiteral("REALDATE");
    case FieldType::String: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Variant: break;
    }
    return QString();
}

// Matching ignores case and surrounding blanks. *size is reset to 0 and is set only for VARCHAR,
// so " varchar( 60 ) " gives String with size 60.
FieldType fieldTypeFromDeclared(const QString &declared, int *size)
{
    const QString t = declared.trimmed().toUpper();
    if (size)
        *size = 0;
    if (t == u"INTEGER" || t == u"INT" || t == u"BIGINT")
        return FieldType::Integer;
    if (t == u"SMALLINT")
        return FieldType::SmallInt;
    if (t == u"TINYINT")
        return FieldType::Byte;
    if (t == u"BOOLEAN" || t == u"BOOL")
        return FieldType::Boolean;
    // Plain "REAL" maps to Float; only the exact name "REALDATE" maps to DateTime, which makes the
    // pair round-trip with declaredType.
    if (t == u"DOUBLE" || t == u"FLOAT" || t == u"REAL")
        return FieldType::Float;
    if (t == u"REALDATE")
        return FieldType::DateTime;
    if (t == u"TEXT" || t == u"MEMO")
        return FieldType::Memo;
    if (t.startsWith(u"VARCHAR")) {
        const qsizetype open = t.indexOf(u'(');
        const qsizetype close = t.indexOf(u')');
        // A VARCHAR without parentheses, or with a width that is not a number, leaves the size at
        // 0.
        if (size && open > 0 && close > open)
            *size = t.mid(open + 1, close - open - 1).trimmed().toInt();
        return FieldType::String;
    }
    return FieldType::Variant;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("integer");
    case FieldType::SmallInt: return QStringLiteral("smallint");
    case FieldType::Byte: return QStringLiteral("byte");
    case FieldType::Boolean: return QStringLiteral("boolean");
    case FieldType::Float: return QStringLiteral("float");
    case FieldType::DateTime: return QStringLiteral("datetime");
    case FieldType::String: return QStringLiteral("string");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::Variant: return QStringLiteral("variant");
    }
    return QString();
}

static double toDays(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return core::DateValue::fromDate(value.toDate()).days();
    case QMetaType::QDateTime: return core::DateValue::fromDateTime(value.toDateTime()).days();
    default: return value.toDouble();
    }
}

QVariant normaliseValue(const QVariant &value, FieldType type)
{
    // A null input stays an invalid QVariant for every field type.
    if (value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Byte:
        if (value.typeId() == QMetaType::Int)
            return value;
        if (value.typeId() == QMetaType::Bool)
            return int(value.toBool());
        // Other values pass through toLongLong and are narrowed to int; for example, the string
        // "42" becomes 42.
        return int(value.toLongLong());
    case FieldType::Boolean:
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            // Only empty text, "0" or "false" (in any case) is false; any other text, such as
            // "no", is true.
            return !(s.isEmpty() || s == u"0" || s.compare(u"false", Qt::CaseInsensitive) == 0);
        }
        // True if either the integer or the floating view is non-zero, so 0.5 counts as true.
        return value.toLongLong() != 0 || value.toDouble() != 0.0;
    case FieldType::Float:
        return value.toDouble();
    case FieldType::DateTime:
        return toDays(value);
    case FieldType::String:
    case FieldType::Memo:
        if (value.typeId() == QMetaType::QString)
            return value;
        // Non-text values of String and Memo fields are stored as their text form.
        return value.toString();
    case FieldType::Variant:
        return value;
    }
    return value;
}

QVariant bindableValue(const QVariant &value)
{
    // Null stays null, bool becomes 0 or 1, dates become day numbers, and every other type is
    // bound as it is.
    if (value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Bool: return int(value.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime: return toDays(value);
    default: return value;
    }
}

} // namespace zirmel::db
