// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/byteinput.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace zirmel::exchange {

// In memory mode m_consumed is also the read position. In device mode the bytes that peek buffered
// are handed out first, then at most one device read fills the rest, so a device input may return
// fewer than max bytes before its end.
qint64 ByteInput::read(char *out, qint64 max)
{
    if (max <= 0)
        return 0;
    if (!m_device) {
        const qint64 n = std::min<qint64>(max, m_bytes.size() - m_consumed);
        if (n > 0)
            std::memcpy(out, m_bytes.data() + m_consumed, size_t(n));
        m_consumed += n;
        return n;
    }
    qint64 done = 0;
    if (m_aheadPos < m_ahead.size()) {
        done = std::min<qint64>(max, m_ahead.size() - m_aheadPos);
        std::memcpy(out, m_ahead.constData() + m_aheadPos, size_t(done));
        m_aheadPos += done;
        // Once every buffered byte is used, the buffer is emptied so that peek refills it from the
        // start.
        if (m_aheadPos == m_ahead.size()) {
            m_ahead.clear();
            m_aheadPos = 0;
        }
    }
    if (done < max && !m_ended) {
        // A device that failed ends the input here; its owner knows why.
        const qint64 n = m_device->read(out + done, max - done);
        // A result of 0 or -1 sets m_ended; from then on only bytes already buffered are returned.
        if (n <= 0)
            m_ended = true;
        else
            done += n;
    }
    m_consumed += done;
    return done;
}

QByteArrayView ByteInput::peek(qsizetype n)
{
    if (!m_device)
        return m_bytes.sliced(m_consumed, std::min<qsizetype>(n, m_bytes.size() - m_consumed));
    // Drops the bytes that read already used, so the buffer again starts at the current position.
    if (m_aheadPos > 0) {
        m_ahead.remove(0, m_aheadPos);
        m_aheadPos = 0;
    }
    // A device may return fewer bytes than asked. For n = 4096, a first read of 1000 bytes is
    // followed by a read of up to 3096 more.
    while (m_ahead.size() < n && !m_ended) {
        const qsizetype have = m_ahead.size();
        m_ahead.resize(n);
        const qint64 got = m_device->read(m_ahead.data() + have, n - have);
        m_ahead.resize(have + std::max<qint64>(got, 0));
        if (got <= 0) {
            m_ended = true;
            break;
        }
    }
    return QByteArrayView(m_ahead).first(std::min<qsizetype>(n, m_ahead.size()));
}

} // namespace zirmel::exchange
