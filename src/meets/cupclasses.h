// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>

namespace zirmel::meets {

// The cup classes a meet can be given (MEETS.ScbuZororivTyp stores the position in this list,
// from 0), read from "scbuZororiv.ini" of the definition directory: section "0" key MaxClasses
// = n, then the Title of the sections "0" to "n" in order. Empty when the file or the count is
// missing.
QStringList CupClassChoices(const QString &definitionDirectory);

// The file's name; found in the definition directory without regard to case.
inline const QString cupClassFileName = QStringLiteral("scbuZororiv.ini");

} // namespace zirmel::meets
