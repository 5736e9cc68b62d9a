// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/textformat.h"

#include <QTest>

using namespace zirmel::core;

// Checks FormatText and FormatCount through Qt Test's data-driven slots. Each *_data slot declares
// columns and adds named rows, and QTest calls the matching slot once per row, where QFETCH reads
// the row and QCOMPARE checks the result. The format rows fix several printf-style behaviours:
// width, left alignment and precision; %% as a literal percent; a trailing lone % kept as text; a
// missing argument printed as nothing; and a number accepted for %s. The count rows fix how one of
// two semicolon-separated forms is picked by the count.
class TstTextFormat : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void count_data();
    void count();
};

void TstTextFormat::format_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("text");
    QTest::newRow("text and number") << QStringLiteral("%s: %d Einträge") << QVariantList{QStringLiteral("Liste"), 3}
                                     << QStringLiteral("Liste: 3 Einträge");
    QTest::newRow("percent") << QStringLiteral("dq.10%") << QVariantList{} << QStringLiteral("dq.10%");
    QTest::newRow("double percent") << QStringLiteral("%d%%") << QVariantList{5} << QStringLiteral("5%");
    // 1023.6 with %.0f rounds to 1024, and 2.25, which is exact in binary, is expected as 2.3 with
    // %.1f, so this tie rounds up.
    QTest::newRow("decimals") << QStringLiteral("%.0f MB / %.1f") << QVariantList{1023.6, 2.25}
                              << QStringLiteral("1024 MB / 2.3");
    QTest::newRow("width") << QStringLiteral("[%5d][%-4s]") << QVariantList{42, QStringLiteral("ab")}
                           << QStringLiteral("[   42][ab  ]");
    QTest::newRow("missing argument") << QStringLiteral("%s and %s") << QVariantList{QStringLiteral("a")}
                                      << QStringLiteral("a and ");
    QTest::newRow("trailing percent") << QStringLiteral("100%") << QVariantList{1} << QStringLiteral("100%");
    QTest::newRow("number as text") << QStringLiteral("%s") << QVariantList{7} << QStringLiteral("7");
}

void TstTextFormat::format()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, args);
    QFETCH(QString, text);
    QCOMPARE(FormatText(format, args), text);
}

void TstTextFormat::count_data()
{
    QTest::addColumn<QString>("forms");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << QStringLiteral("1 Mitglied;%d Mitglieder") << 1 << QStringLiteral("1 Mitglied");
    // A count of 0 takes the second form, as 3000 does, with %d filled in by the count.
    QTest::newRow("none") << QStringLiteral("1 Mitglied;%d Mitglieder") << 0 << QStringLiteral("0 Mitglieder");
    QTest::newRow("many") << QStringLiteral("1 Mitglied;%d Mitglieder") << 3000 << QStringLiteral("3000 Mitglieder");
    // With no semicolon the single form is used even for 1, giving "1 members".
    QTest::newRow("one form") << QStringLiteral("%d members") << 1 << QStringLiteral("1 members");
}

void TstTextFormat::count()
{
    QFETCH(QString, forms);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(FormatCount(forms, count), text);
}

QTEST_GUILESS_MAIN(TstTextFormat)
#include "tst_textformat.moc"
