// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetfees.h"

#include "db/oxaadoconnection.h"

#include <QRegularExpression>

#include <cmath>

namespace zirmel::meets {

core::Result<FeeTexts> ReadFeeTexts(db::TOxaADOConnection &c, int meetId)
{
    // Distinct (RELAYCOUNT, FEE) pairs keep the scan short; events of equal fee and kind count
    // once.
    auto q = c.NewQuery(QStringLiteral("select distinct RELAYCOUNT, FEE from EVENTS E, STYLES S "
                                       "where E.STYLESID = S.STYLESID and MEETSID = :PMEET"));
    q->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = q->open(); !st)
        return st.error();
    FeeTexts texts;
    for (; !q->eof(); q->next()) {
        // A non-zero relay count files the fee under relays, the same split SetEventFees uses.
        QString &field = q->asInteger(QStringLiteral("RELAYCOUNT")) != 0 ? texts.relay : texts.individual;
        const QString fee = FeeText(q->asFloat(QStringLiteral("FEE")));
        // The first fee of a kind sets its text; a different one turns it into "?", which then
        // stays, since every later text differs from "?". Texts are compared after rounding to
        // cents.
        if (field.isEmpty())
            field = fee;
        else if (field != fee)
            field = mixedFeesText;
    }
    return texts;
}

QString FeeText(double amount)
{
    // Rounding to cents first makes 8.499 and 8.5 both show as "8.50".
    return QString::number(std::round(amount * 100.0) / 100.0, 'f', 2);
}

std::optional<double> ParseFeeText(const QString &text)
{
    // Up to nine whole digits and one or two decimals after "." or ","; no sign, so negative
    // amounts are rejected.
    static const QRegularExpression amount(QStringLiteral("^\\s*(\\d{1,9})(?:[.,](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    double value = m.captured(1).toDouble();
    const QString cents = m.captured(2);
    if (!cents.isEmpty())
        value += (cents.size() == 1 ? cents.toInt() * 10 : cents.toInt()) / 100.0;
    return value;
}

core::Result<int> SetEventFees(db::TOxaADOConnection &c, int meetId, bool relay, double amount)
{
    // The amount travels as a bound value; the text typed never reaches the statement.
    const QString sql = QStringLiteral("update EVENTS set FEE = :PFEE where MEETSID = :PMEET and STYLESID in "
                                       "(select STYLESID from STYLES where RELAYCOUNT %1 0)")
                            .arg(relay ? QStringLiteral("<>") : QStringLiteral("="));
    // The result is the count ExecSQL reports for the update.
    return c.ExecSQL(sql, {{QStringLiteral("PFEE"), amount}, {QStringLiteral("PMEET"), meetId}});
}

} // namespace zirmel::meets
