// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/money.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zirmel::core {

namespace {

// nonZero: an amount that is not 0 but rounds to 0 cents still prints as an amount ("0.-").
QString formatCents(qint64 cents, bool nonZero, bool blankZero, const QString &currency);

} // namespace

// The amount is turned into whole cents with std::llround, which rounds halves away from zero,
// while nonZero comes from the amount itself. For example, 0.004 gives llround(0.4) = 0 cents but
// nonZero is true, so it prints "0.-" rather than "-.--".
QString FormatMoney(double amount, bool blankZero, const QString &currency)
{
    // Whole cents, rounded half away from zero as amounts are.
    return formatCents(amount != 0.0 ? std::llround(amount * 100.0) : 0, amount != 0.0, blankZero, currency);
}

QString FormatMoneyCents(qint64 cents, bool blankZero, const QString &currency)
{
    return formatCents(cents, cents != 0, blankZero, currency);
}

QString PlainMoneyCents(qint64 cents)
{
    // The magnitude is formatted and the sign is put in front, so -5 cents gives a = 5, 5 / 100 =
    // 0 and 5 % 100 padded to "05": "-0.05".
    const qint64 a = cents < 0 ? -cents : cents;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.'
        + QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0'));
}

std::optional<qint64> ParseMoneyCents(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    // The separator is whichever of "." and "," comes last. In "1.234,5" that is the ",", so whole
    // is "1.234", and its "." then fails the digit check. Thousands separators are therefore never
    // accepted.
    const qsizetype sep = std::max(t.indexOf(u'.'), t.indexOf(u','));
    const QString whole = sep < 0 ? t : t.left(sep);
    const QString frac = sep < 0 ? QString() : t.mid(sep + 1);
    // This rejects a missing whole part (".5" or "-"), more than 12 whole digits (which keeps
    // whole * 100 well inside qint64), more than two decimals, and a trailing separator such as
    // "11.".
    if (whole.isEmpty() || whole.size() > 12 || frac.size() > 2 || (sep >= 0 && frac.isEmpty()))
        return std::nullopt;
    // Only one leading "-" was removed, so "--3" or "+3" fails here.
    for (const QChar c : QString(whole + frac))
        if (c < u'0' || c > u'9')
            return std::nullopt;
    qint64 cents = whole.toLongLong() * 100;
    if (!frac.isEmpty())
        cents += frac.size() == 1 ? frac.toLongLong() * 10 : frac.toLongLong();
    return negative ? -cents : cents;
}

namespace {

// nonZero decides between an amount and the zero text, so a tiny non-zero amount that rounds to 0
// cents still prints as "0.-".
QString formatCents(qint64 cents, bool nonZero, bool blankZero, const QString &currency)
{
    QString text;
    if (nonZero) {
        const long long whole = std::llabs(cents) / 100;
        const QString digits = QString::number(whole);
        QString grouped;
        for (qsizetype i = 0; i < digits.size(); ++i) {
            // A "," goes before a digit when the number of digits from it to the end is a multiple
            // of three. For "1234567" (7 digits), i = 1 leaves 6 and i = 4 leaves 3, giving
            // "1,234,567".
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += u',';
            grouped += digits[i];
        }
        text = (cents < 0 ? QStringLiteral("-") : QString()) + grouped + u'.'
            + QStringLiteral("%1").arg(std::llabs(cents) % 100, 2, 10, QChar(u'0'));
    } else if (!blankZero) {
        text = QStringLiteral("-.--");
    }
    // Whole amounts lose their "00" and get "-": "25.00" becomes "25." and then "25.-". The zero
    // text "-.--" never matches.
    if (text.endsWith(QStringLiteral(".00"))) {
        text.chop(2);
        text += u'-';
    }
    // An empty text from blankZero stays empty and gets no currency.
    if (!currency.isEmpty() && !text.isEmpty())
        text = currency + QStringLiteral("  ") + text;
    return text;
}

} // namespace

} // namespace zirmel::core
