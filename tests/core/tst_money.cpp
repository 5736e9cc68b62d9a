// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/money.h"

#include <QTest>

using namespace zirmel::core;

class TstMoney : public QObject
{
    Q_OBJECT
private slots:
    void money_data();
    void money();
};

void TstMoney::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("blankZero");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("text");
    // Amounts use "," for thousands and "." for the decimal point, and an amount with no cents
    // ends in ".-", as 25.0 gives "25.-".
    QTest::newRow("cents") << 1234.5 << false << "" << "1,234.50";
    QTest::newRow("whole") << 25.0 << false << "" << "25.-";
    QTest::newRow("millions") << 1234567.891 << false << "" << "1,234,567.89";
    // Half a cent rounds up: 0.125 gives 0.13.
    QTest::newRow("rounds half up") << 0.125 << false << "" << "0.13";
    QTest::newRow("negative") << -1000.0 << false << "" << "-1,000.-";
    // Only an amount of exactly 0 gives the "-.--" form; 0.001 rounds to a whole 0 and prints as
    // "0.-".
    QTest::newRow("below a cent") << 0.001 << false << "" << "0.-";
    QTest::newRow("zero") << 0.0 << false << "" << "-.--";
    QTest::newRow("zero blank") << 0.0 << true << "" << "";
    // A currency goes in front of the amount, followed by two blanks.
    QTest::newRow("currency") << 25.0 << false << "CHF" << "CHF  25.-";
    QTest::newRow("currency zero") << 0.0 << false << "EUR" << "EUR  -.--";
    // With blankZero set, a zero amount gives an empty text even when a currency is given.
    QTest::newRow("currency blank") << 0.0 << true << "EUR" << "";
}

void TstMoney::money()
{
    QFETCH(double, amount);
    QFETCH(bool, blankZero);
    QFETCH(QString, currency);
    QFETCH(QString, text);
    QCOMPARE(FormatMoney(amount, blankZero, currency), text);
}

QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
