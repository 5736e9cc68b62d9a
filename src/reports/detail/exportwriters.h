// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/memberexport.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace zirmel::reports::detail {

// Writes the records of an export into one file. Values by field type: C a QString, N an integer,
// L a bool, D a QDate (invalid: not set).
class ExportWriter
{
public:
    virtual ~ExportWriter() = default;
    virtual core::Status open(const QString &path, const QList<ExportField> &fields) = 0;
    virtual core::Status write(const QList<QVariant> &values) = 0;
    virtual core::Status close() = 0;
};

std::unique_ptr<ExportWriter> makeTextWriter();
std::unique_ptr<ExportWriter> makeDBaseWriter();

// A date with a four-digit year in the program's short format ("d.m.yy" -> "d.m.yyyy").
QString fourDigitYearDate(const QDate &date);

} // namespace zirmel::reports::detail
