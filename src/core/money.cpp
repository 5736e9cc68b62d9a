// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/money.h"

#include <cmath>
#include <cstdlib>

namespace zirmel::core {

QString FormatMoney(double amount, bool blankZero, const QString &currency)
{
    QString text;
    if (amount != 0.0) {
        // Whole cents, rounded half away from zero as amounts are.
        const long long cents = std::llround(amount * 100.0);
        const long long whole = std::llabs(cents) / 100;
        const QString digits = QString::number(whole);
        QString grouped;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += u',';
            grouped += digits[i];
        }
        text = (cents < 0 ? QStringLiteral("-") : QString()) + grouped + u'.'
            + QStringLiteral("%1").arg(std::llabs(cents) % 100, 2, 10, QChar(u'0'));
    } else if (!blankZero) {
        text = QStringLiteral("-.--");
    }
    if (text.endsWith(QStringLiteral(".00"))) {
        text.chop(2);
        text += u'-';
    }
    if (!currency.isEmpty() && !text.isEmpty())
        text = currency + QStringLiteral("  ") + text;
    return text;
}

} // namespace zirmel::core
