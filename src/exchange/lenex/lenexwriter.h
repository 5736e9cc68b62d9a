// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxtags.h"

#include <QByteArray>
#include <QString>

namespace zirmel::exchange {

class TLnxAbstractElement;

// The lines of a Lenex file as bytes: ISO-8859-1, lines ended by CR LF. Characters beyond
// ISO-8859-1 are written as character references, and "&", "<", ">" and double quotes in
// values and attributes are escaped, so that every text reads back as it was.
class LenexWriter
{
public:
    static inline const QByteArray Encoding = QByteArrayLiteral("ISO-8859-1");

    // The first line: <?xml version="1.0" encoding="ISO-8859-1"?>.
    void WriteDeclaration();
    // indent blanks, then "<TAG>" or "<TAG name="value" ...>".
    void OpenTag(int indent, const TLnxAbstractElement &element);
    void CloseTag(int indent, LenexTag tag);
    // One line: open tag, escaped value, close tag.
    void DataLine(int indent, const TLnxAbstractElement &element, const QString &value);

    const QByteArray &Bytes() const { return m_bytes; }
    QByteArray TakeBytes() { return std::move(m_bytes); }

    // Appends text escaped and encoded as in the file.
    static void AppendText(QByteArray &out, const QString &text);

private:
    void appendOpenTag(int indent, const TLnxAbstractElement &element);

    QByteArray m_bytes;
};

} // namespace zirmel::exchange
