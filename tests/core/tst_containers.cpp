// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxacontainers.h"

#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::core;

class TstContainers : public QObject
{
    Q_OBJECT
private slots:
    void integerSetLoad_data();
    void integerSetLoad();
    void integerSetOperations();
    void integerSetTakeInBatches();
    void integerMap();
    void stringListNumbers();
    void stringListValues();
    void stringListSortNumeric_data();
    void stringListSortNumeric();
    void stringListFromFile();
};

void TstContainers::integerSetLoad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("ids") << QStringLiteral("12;15") << QStringLiteral("12,15");
    // Blanks, commas and semicolons all separate numbers. The set keeps each number once and lists
    // them in numeric order, so 100 sorts after 20.
    QTest::newRow("sorted numerically, no duplicates") << QStringLiteral("100, 9 ;20 9") << QStringLiteral("9,20,100");
    QTest::newRow("negatives") << QStringLiteral("-3,2") << QStringLiteral("-3,2");
    // A part that is not a whole integer, such as "x", "2a" or an empty part, is skipped while the
    // rest still load.
    QTest::newRow("non-numbers skipped") << QStringLiteral("1,x,2a,,3") << QStringLiteral("1,3");
    QTest::newRow("largest int skipped") << QStringLiteral("2147483647,5") << QStringLiteral("5");
    // The largest int is skipped just like a number beyond the int range, while the smallest int
    // loads.
    QTest::newRow("too large skipped") << QStringLiteral("2147483648,5") << QStringLiteral("5");
    QTest::newRow("smallest int kept") << QStringLiteral("-2147483648") << QStringLiteral("-2147483648");
    // Empty text loads an empty set, whose text is empty too.
    QTest::newRow("empty") << QString() << QString();
}

void TstContainers::integerSetLoad()
{
    QFETCH(QString, text);
    QFETCH(QString, loaded);
    TOxaIntegerSet set;
    set.add(777); // loading replaces what was there
    set.loadFrom(text);
    // toText joins the numbers with commas and no blanks.
    QCOMPARE(set.toText(), loaded);
}

void TstContainers::integerSetOperations()
{
    TOxaIntegerSet set;
    set.add(5);
    set.add(5);
    set.add(-1);
    set.add(30);
    // Adding an existing number does not raise the count.
    QCOMPARE(set.count(), 3);
    QVERIFY(set.contains(-1));
    set.remove(-1);
    // Removing a number the set lacks does nothing.
    set.remove(99);
    QVERIFY(!set.contains(-1));
    QCOMPARE(set.toArray(), (QList<int>{5, 30}));

    TOxaIntegerSet other;
    other.loadFrom(QStringLiteral("30 40 50"));
    set.addAll(other);
    QCOMPARE(set.toText(), QStringLiteral("5,30,40,50"));

    TOxaIntegerSet keep;
    keep.loadFrom(QStringLiteral("5,50,60"));
    // keepOnly leaves the intersection: 5 and 50 are in both sets, 30 and 40 are dropped.
    set.keepOnly(keep);
    QCOMPARE(set.toText(), QStringLiteral("5,50"));

    set.clear();
    QVERIFY(set.isEmpty());
    QCOMPARE(set.toText(), QString());
}

void TstContainers::integerSetTakeInBatches()
{
    TOxaIntegerSet set;
    // The numbers are added from highest to lowest so that take must sort them, not hand them back
    // in insertion order.
    for (int i = 450; i >= 1; --i)
        set.add(i);
    QStringList batches;
    while (!set.isEmpty())
        batches.append(set.take(200));
    QCOMPARE(batches.size(), 3);
    QCOMPARE(batches.at(0).count(u',') + 1, 200);
    QVERIFY(batches.at(0).startsWith(QStringLiteral("1,2,3,")));
    QCOMPARE(batches.at(2).count(u',') + 1, 50);
    QVERIFY(batches.at(2).endsWith(QStringLiteral(",450")));

    set.loadFrom(QStringLiteral("7,8"));
    // Taking zero returns empty text and leaves both numbers in the set.
    QCOMPARE(set.take(0), QString());
    QCOMPARE(set.takeList(5), (QList<int>{7, 8}));
    // takeList emptied the set, so a further take returns empty text.
    QCOMPARE(set.take(5), QString());
}

void TstContainers::integerMap()
{
    TOxaIntegerMap map;
    // get returns 0 for a missing key, so contains is the only way to tell a stored 0 from an
    // absent key.
    QCOMPARE(map.get(3), 0);
    QVERIFY(!map.contains(3));
    map.put(3, 30);
    // put replaces the value of an existing key, keeping the count at one for that key.
    map.put(3, 33);
    map.put(-4, 0);
    QCOMPARE(map.get(3), 33);
    QVERIFY(map.contains(-4));
    QCOMPARE(map.count(), 2);
    map.clear();
    QVERIFY(!map.contains(3));
}

void TstContainers::stringListNumbers()
{
    TOxaStringList list;
    // An empty list has no maximum and answers -1.
    QCOMPARE(list.indexOfMaxNumber(), -1);
    list.addWithNumber(QStringLiteral("Brust"), 3);
    list.addWithNumber(QStringLiteral("Kraul"), 9);
    list.addWithNumber(QStringLiteral("kraul"), 4);
    list.addWithNumber(QStringLiteral("Lagen"), 9);
    QCOMPARE(list.numberAt(1), 9);
    list.setNumberAt(0, 5);
    QCOMPARE(list.numberAt(0), 5);
    // Two lines share the maximum 9; the lower index, 1, wins.
    QCOMPARE(list.indexOfMaxNumber(), 1); // first of the ties

    // The list's comparison decides which line is "equal".
    QCOMPARE(list.numberOf(QStringLiteral("KRAUL")), 9);
    // A missing line gives number 0.
    QCOMPARE(list.numberOf(QStringLiteral("Delphin")), 0);
    list.setCaseSensitivity(Qt::CaseSensitive);
    // With case-sensitive comparison only the exact text matches.
    QCOMPARE(list.numberOf(QStringLiteral("kraul")), 4);
    QCOMPARE(list.numberOf(QStringLiteral("KRAUL")), 0);
    QCOMPARE(list.indexOf(QStringLiteral("Lagen")), 3);

    list.clear();
    QCOMPARE(list.count(), 0);
}

void TstContainers::stringListValues()
{
    TOxaStringList list;
    list.add(QStringLiteral("de=Deutsch"));
    list.add(QStringLiteral("plain"));
    list.add(QStringLiteral("us=English=US"));
    list.add(QStringLiteral("en=english"));
    // valueAt returns the text after the first "=", or the whole line when it has none.
    QCOMPARE(list.valueAt(0), QStringLiteral("Deutsch"));
    QCOMPARE(list.valueAt(1), QStringLiteral("plain"));
    QCOMPARE(list.valueAt(2), QStringLiteral("English=US"));
    // indexOfValue compares only the part after the first "=" and ignores case. Lines without "="
    // and the key part before "=" never match.
    QCOMPARE(list.indexOfValue(QStringLiteral("ENGLISH")), 3);
    QCOMPARE(list.indexOfValue(QStringLiteral("english=us")), 2);
    QCOMPARE(list.indexOfValue(QStringLiteral("plain")), -1); // a line without "=" has no value
    QCOMPARE(list.indexOfValue(QStringLiteral("de")), -1);
}

void TstContainers::stringListSortNumeric_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("sorted");
    // "x" and "y" are not numbers and sort as 0, next to the real "0".
    const QStringList lines = {QStringLiteral("10"), QStringLiteral("x"), QStringLiteral("2"),
                               QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("y"),
                               QStringLiteral("2")};
    // The sort is stable: x, 0 and y all count as 0 and keep their order from the input.
    QTest::newRow("ascending") << lines << false
                               << QStringList{QStringLiteral("-1"), QStringLiteral("x"), QStringLiteral("0"),
                                              QStringLiteral("y"), QStringLiteral("2"), QStringLiteral("2"),
                                              QStringLiteral("10")};
    // Descending order does not reverse ties: the two "2" lines and the zero-valued x, 0, y still
    // keep their input order.
    QTest::newRow("descending keeps ties in order") << lines << true
                               << QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("2"),
                                              QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("y"),
                                              QStringLiteral("-1")};
}

void TstContainers::stringListSortNumeric()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, descending);
    QFETCH(QStringList, sorted);
    TOxaStringList list;
    for (qsizetype i = 0; i < lines.size(); ++i)
        list.addWithNumber(lines.at(i), int(i));
    list.sortNumeric(descending);
    QCOMPARE(list.texts(), sorted);
    // Attached numbers travel with their lines.
    for (int i = 0; i < list.count(); ++i)
        QCOMPARE(lines.at(list.numberAt(i)), list.at(i));
}

void TstContainers::stringListFromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    const QString ansi = dir.filePath(QStringLiteral("ansi.txt"));
    // The first file is valid UTF-8 with CR LF and LF breaks and an empty line in between.
    zirmel::test::writeFile(utf8, QByteArray("M\xC3\xBCller\r\n\r\nzwei\n"));
    // The second file is not valid UTF-8, so it is read as Windows-1252; a lone CR also ends a
    // line.
    zirmel::test::writeFile(ansi, QByteArray("M\xFCller\rdrei"));

    bool ok = false;
    TOxaStringList list = TOxaStringList::fromFile(utf8, &ok);
    QVERIFY(ok);
    QCOMPARE(list.texts(), (QStringList{QStringLiteral("Müller"), QString(), QStringLiteral("zwei")}));
    // The ok pointer may be left out.
    QCOMPARE(TOxaStringList::fromFile(ansi).texts(), (QStringList{QStringLiteral("Müller"), QStringLiteral("drei")}));

    list = TOxaStringList::fromFile(dir.filePath(QStringLiteral("missing.txt")), &ok);
    // A missing file sets ok to false and gives an empty list.
    QVERIFY(!ok);
    QCOMPARE(list.count(), 0);
}

QTEST_GUILESS_MAIN(TstContainers)
#include "tst_containers.moc"
