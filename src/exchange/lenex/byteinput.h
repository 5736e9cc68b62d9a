// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace zirmel::exchange {

// The bytes of a file read front to back, from memory or from a device (a file, an entry of a
// zip archive as it is unpacked), with a look-ahead at the first bytes that the readers still
// receive afterwards.
class ByteInput
{
public:
    // Reads the bytes in place; they must outlive the input.
    explicit ByteInput(QByteArrayView bytes) : m_bytes(bytes) {}
    explicit ByteInput(QIODevice &device) : m_device(&device) {}

    // Copies up to max bytes to out; 0 at the end of the input. A device that fails ends the
    // input; its owner tells why.
    qint64 read(char *out, qint64 max);
    // At least n bytes from the current position on (fewer at the end), without consuming them.
    QByteArrayView peek(qsizetype n);
    // How many bytes were consumed by read.
    qint64 consumed() const { return m_consumed; }

private:
    QByteArrayView m_bytes;
    QIODevice *m_device = nullptr;
    QByteArray m_ahead;         // read from the device by peek, not yet consumed
    qsizetype m_aheadPos = 0;
    qint64 m_consumed = 0;
    bool m_ended = false;
};

} // namespace zirmel::exchange
