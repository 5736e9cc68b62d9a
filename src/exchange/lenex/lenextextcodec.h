// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>

namespace zirmel::exchange {

// Turns the bytes of values and attributes of a Lenex file into text. The encoding comes from
// a UTF-8 byte-order mark or the declaration's encoding; ISO-8859-1 is read as Windows-1252,
// which the files of Windows programs really hold. Without either a value is taken as UTF-8
// when it is valid UTF-8, else as Windows-1252. Character references and the five predefined
// entities are decoded; anything else after "&" stays as it stands.
class LenexTextCodec
{
public:
    enum Mode { Auto, Utf8, Windows1252, Named };

    void SetUtf8() { m_mode = Utf8; }
    // Takes the encoding named in a declaration such as xml version="1.0" encoding="UTF-8";
    // an unknown or missing name leaves the codec as it is.
    void SetFromDeclaration(const QString &declaration);
    Mode mode() const { return m_mode; }

    QString Decode(QByteArrayView bytes);

    // Replaces "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#228;" and "&#xE4;".
    static QString DecodeEntities(const QString &text);

private:
    Mode m_mode = Auto;
    std::unique_ptr<QStringDecoder> m_decoder;
};

} // namespace zirmel::exchange
