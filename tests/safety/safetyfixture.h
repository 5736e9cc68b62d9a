// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/fielddef.h"
#include "db/oxaadoconnection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace zirmel::test {

// A club with a row or two in every table a backup holds, and an outbox message (OUTBOXID 40)
// and a global value that a backup does not hold. Names carry umlauts and a quote.
bool fillClub(db::TOxaADOConnection &c);

// Every row of every table of the database as text (each value quoted with its type), sorted:
// two databases with the same fingerprint hold the same data.
QString fingerprint(db::TOxaADOConnection &c, const QStringList &tables = QStringList());

// The entries of a zip archive, in order, unpacked.
using Entries = QList<std::pair<QString, QByteArray>>;
Entries readEntries(const QString &archive);
void writeEntries(const QString &archive, const Entries &entries);
QByteArray &entry(Entries &entries, const QString &name);

// A table file with these columns and rows (values as datasets hold them; an invalid value is
// null).
QByteArray tableFile(const QList<db::FieldDef> &columns, const QList<QVariantList> &rows);
db::FieldDef column(const QString &name, db::FieldType type, bool key = false);
// The header of a table file with these columns followed by raw bytes (rows, end mark, count).
QByteArray rawTableFile(const QList<db::FieldDef> &columns, const QByteArray &rest);

} // namespace zirmel::test
