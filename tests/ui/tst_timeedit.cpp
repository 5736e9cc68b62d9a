// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/timeedit.h"

#include <QSignalSpy>
#include <QTest>

using namespace zirmel;
using zirmel::ui::TimeEdit;

class TstTimeEdit : public QObject
{
    Q_OBJECT
private slots:
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void typedTextIsPutIntoForm_data();
    void typedTextIsPutIntoForm();
    void refusesForeignCharacters();
    void widensForLongTimes();
};

// Each row gives whether the edit has a pool field, the time and pool that are set, the text
// expected and the time read back.
void TstTimeEdit::writesAndReadsBack_data()
{
    QTest::addColumn<bool>("withPool");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("pool");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("readTime");
    QTest::newRow("minutes") << false << 623040 << 0 << QStringLiteral(" 1:02.34") << 623040;
    // A time without hundredths shows a star in their place and reads back unchanged.
    QTest::newRow("hundredths not given") << false << 623100 << 0 << QStringLiteral(" 1:02.3*") << 623100;
    QTest::newRow("seconds only") << false << 52030 << 0 << QStringLiteral("   05.23") << 52030;
    QTest::newRow("two-digit minutes") << false << 6050010 << 0 << QStringLiteral("10:05.01") << 6050010;
    // Zero and negative times both show an empty text and read back as 0.
    QTest::newRow("no time") << false << 0 << 0 << QString() << 0;
    QTest::newRow("negative is no time") << false << -5 << 0 << QString() << 0;
    // Pools 1, 2 and 3 show as S, L and Y after the time; pool 0 or 7 leaves two blanks instead.
    QTest::newRow("long course") << true << 623040 << 2 << QStringLiteral(" 1:02.34 L") << 623040;
    QTest::newRow("yards") << true << 623040 << 3 << QStringLiteral(" 1:02.34 Y") << 623040;
    QTest::newRow("pool not stated") << true << 623040 << 0 << QStringLiteral(" 1:02.34  ") << 623040;
    // A pool without a time still shows its letter, behind blanks.
    QTest::newRow("pool without time") << true << 0 << 1 << QStringLiteral("         S") << 0;
    QTest::newRow("unknown pool") << true << 623040 << 7 << QStringLiteral(" 1:02.34  ") << 623040;
}

void TstTimeEdit::writesAndReadsBack()
{
    QFETCH(bool, withPool);
    QFETCH(int, time);
    QFETCH(int, pool);
    QFETCH(QString, text);
    QFETCH(int, readTime);
    TimeEdit edit(withPool);
    edit.setValue(time, pool);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.value(), readTime);
    // The pool read back is the one that was set only if the edit has a pool field and the pool is
    // 1 to 3; otherwise it is 0.
    QCOMPARE(edit.entryTimePool(), withPool && pool >= 1 && pool <= 3 ? pool : 0);
}

void TstTimeEdit::typedTextIsPutIntoForm_data()
{
    QTest::addColumn<bool>("withPool");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("pool");
    // Seconds over 59 carry into minutes: 62.34 becomes 1:02.34.
    QTest::newRow("seconds over sixty") << false << QStringLiteral("62.34") << QStringLiteral(" 1:02.34") << 0;
    // Points and commas are accepted as separators.
    QTest::newRow("points as separators") << false << QStringLiteral("1.02.34") << QStringLiteral(" 1:02.34") << 0;
    QTest::newRow("tenths only") << false << QStringLiteral("1:02.3") << QStringLiteral(" 1:02.3*") << 0;
    // Each field is capped, so 99:99,99 becomes 59:59.99.
    QTest::newRow("largest") << false << QStringLiteral("99:99,99") << QStringLiteral("59:59.99") << 0;
    // A bare number without a separator is not taken as a time and leaves the text empty.
    QTest::newRow("bare number") << false << QStringLiteral("25") << QString() << 0;
    // Pool letters are accepted in either case, after a blank or directly after the time, and are
    // shown in upper case.
    QTest::newRow("letter after the time") << true << QStringLiteral("1:2.3 l") << QStringLiteral(" 1:02.3* L") << 2;
    QTest::newRow("letter right after") << true << QStringLiteral("58.1s") << QStringLiteral("   58.1* S") << 1;
    QTest::newRow("form kept") << true << QStringLiteral(" 1:02.34 Y") << QStringLiteral(" 1:02.34 Y") << 3;
    QTest::newRow("no letter") << true << QStringLiteral("1:02.34") << QStringLiteral(" 1:02.34  ") << 0;
}

void TstTimeEdit::typedTextIsPutIntoForm()
{
    QFETCH(bool, withPool);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, pool);
    TimeEdit edit(withPool);
    edit.show();
    edit.setFocus();
    // Return must commit the text and emit valueEdited exactly once.
    QSignalSpy edited(&edit, &TimeEdit::valueEdited);
    QTest::keyClicks(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.entryTimePool(), pool);
    // What is shown reads back as the same time.
    QCOMPARE(edit.value(), swim::ParseTimeEditText(shown).time);
}

void TstTimeEdit::refusesForeignCharacters()
{
    TimeEdit plain(false);
    plain.show();
    plain.setFocus();
    // Without a pool field, the letters x and L are dropped while typing.
    QTest::keyClicks(&plain, QStringLiteral("1:0x2.3L4"));
    QCOMPARE(plain.text(), QStringLiteral("1:02.34"));

    // Only the three pool letters, and only at the end.
    TimeEdit entry(true);
    // With a pool field, Q is dropped, and after the L nothing more is accepted, so the 4 is lost.
    entry.show();
    entry.setFocus();
    QTest::keyClicks(&entry, QStringLiteral("1:0Q2.3L4"));
    QCOMPARE(entry.text(), QStringLiteral("1:02.3L"));
}

void TstTimeEdit::widensForLongTimes()
{
    TimeEdit edit(true);
    const int narrow = edit.sizeHint().width();
    // NarrowEditMax is still shown in the narrow form; one more switches to the wide form, which
    // asks for more width.
    edit.setValue(swim::NarrowEditMax, 1);
    QVERIFY(!edit.isWide());
    edit.setValue(swim::NarrowEditMax + 1, 1);
    QVERIFY(edit.isWide());
    QVERIFY(edit.sizeHint().width() > narrow);
    // One above NarrowEditMax is shown as 10:00.00, with S for pool 1.
    QCOMPARE(edit.text(), QStringLiteral("10:00.00 S"));
}

QTEST_MAIN(TstTimeEdit)
#include "tst_timeedit.moc"
