// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/fielddef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::db {

// The structure of the club database at its newest version: tables, columns, keys, counters,
// the named orders of the browse views, the stored queries and the indexes.

// The SQL condition that a time column holds a real time, as swim::IsRealTime decides:
// RealTimeCondition("R.TOTALTIME") is "R.TOTALTIME > 10". Rows without a time (entries,
// withdrawals, disqualifications) hold 10 or less.
QString RealTimeCondition(const QString &column);

// The structure version a database must have after opening.
inline const QString currentStructureVersion = QStringLiteral("2003.E");

struct ColumnDef
{
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0;               // width of texts
    bool nameOrder = false;     // compares and sorts by the name collation
};

// A named order of a table: fields separated by ";".
struct NamedOrder
{
    QString name;
    QString fields;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QStringList key;            // key fields
    QString counter;            // counter of the key ("GEN_MEMBERSID"); empty when none
    QList<NamedOrder> orders;

    const ColumnDef *column(const QString &name) const;
    // The key field's name when the key is one field of a counter ("MEMBERSID").
    QString keyField() const { return key.size() == 1 ? key.first() : QString(); }
};

// Every table in creation order (25).
const QList<TableDef> &schemaTables();
// nullptr for an unknown table; names compare without regard to case.
const TableDef *schemaTable(const QString &name);
QStringList schemaTableNames();
// The width of a text field (0 when it has none or is unknown): texts from files are cut to it.
int fieldWidth(const QString &table, const QString &field);

QString createTableStatement(const TableDef &table);
// The stored queries, as "create view if not exists" statements.
QStringList viewStatements();
// The indexes of the hot paths and of the named orders ("create index if not exists").
QStringList indexStatements();

// The key counters and the tables whose highest key they follow ("GEN_CLUBSID" -> CLUBS).
struct CounterDef
{
    QString counter;
    QString table;
    QString keyField;
};
const QList<CounterDef> &counterTables();

} // namespace zirmel::db
