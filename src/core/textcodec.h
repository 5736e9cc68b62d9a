// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zirmel::core {

// Our own text files are UTF-8; files from the Windows world are Windows-1252. Decodes bytes
// as UTF-8 when they are valid UTF-8 (a byte-order mark is dropped), else as Windows-1252.
QString decodeUtf8OrWindows1252(const QByteArray &bytes);
// The same for files whose damage must not pass unseen (imports): Windows-1252 only for a file
// without a single multi-byte UTF-8 sequence; a file that holds UTF-8 sequences and a byte that
// is not UTF-8 is refused (BadInput, the byte's line, its value and place in the message).
// Lines end at CR LF, LF or a lone CR.
Result<QString> decodeUtf8OrWindows1252Strictly(const QByteArray &bytes);

QString decodeWindows1252(const QByteArray &bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray encodeWindows1252(const QString &text);

// The DOS code page (850, Western Europe) used by the DOS exchange formats.
QString decodeCp850(const QByteArray &bytes);
QByteArray encodeCp850(const QString &text);

// Splits a text into lines at CR LF, LF or a lone CR; a final line break ends the last line
// without adding an empty one.
QStringList splitLines(const QString &text);

} // namespace zirmel::core
