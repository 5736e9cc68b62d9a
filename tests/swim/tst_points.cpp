// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxapoints.h"
#include "swim/oxapointsips.h"
#include "swim/oxapointtables.h"
#include "swim/oxatimeconverter.h"
#include "swim/rbfpointtable.h"
#include "swim/swimcodes.h"
#include "swim/worldaquaticstable.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace zirmel::swim;

// Lets StyleRecord be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(zirmel::swim::StyleRecord)

namespace {

// Looks a table up in the registry by id; the tests build every point table from the info it
// returns.
TOxaPointTableInfo info(int id)
{
    return TOxaPointTables::instance().Find(id);
}

// A short parser for the time literals below.
SwimTime t(const char *text)
{
    return ParseSwimTime(QString::fromLatin1(text));
}

// Shared styles for the rows below; the row names in each test say which race each one stands for.
const StyleRecord free50(1, 0, 1, Freestyle);
const StyleRecord free100(2, 0, 2, Freestyle);
const StyleRecord free1500(8, 0, 8, Freestyle);
const StyleRecord medley100(20, 0, 2, Medley);
const StyleRecord free4x100(24, 1, 2, Freestyle);
const StyleRecord free10x50(23, 4, 1, Freestyle);
const StyleRecord breast100(13, 0, 2, Breaststroke);
const StyleRecord medley4x100(37, 1, 2, Medley);

} // namespace

// Covers the IPS tables, the DSV tables read from text, the World Aquatics tables, the registry
// and selector, the calculator's choices and the pool converter.
class TstPoints : public QObject
{
    Q_OBJECT
private slots:
    void ipsSlots_data();
    void ipsSlots();
    void ipsQuotedRows_data();
    void ipsQuotedRows();
    void ipsCurveEnds();
    void ipsTimeForPointsSweep();
    void ipsBlocks();
    void dsvQuotedRows_data();
    void dsvQuotedRows();
    void dsvKeysAndSections();
    void dsvFormulas_data();
    void dsvFormulas();
    void worldAquatics();
    void registryAndSelector();
    void calculatorChoices();
    void converter();
};

void TstPoints::ipsSlots_data()
{
    QTest::addColumn<StyleRecord>("style");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("slot");
    // Slots count from 1 in event order (see calculatorChoices); 0 means the style has no slot in
    // that pool.
    QTest::newRow("50 free") << free50 << 0 << 1;
    QTest::newRow("1500 free") << free1500 << 0 << 6;
    QTest::newRow("50 back") << StyleRecord(9, 0, 1, Backstroke) << 0 << 7;
    QTest::newRow("200 fly") << StyleRecord(17, 0, 3, Butterfly) << 1 << 15;
    QTest::newRow("100 medley") << medley100 << 1 << 16;
    QTest::newRow("4x50 free") << StyleRecord(21, 1, 1, Freestyle) << 0 << 19;
    QTest::newRow("10x100 free") << StyleRecord(25, 4, 2, Freestyle) << 0 << 23;
    QTest::newRow("4x100 medley") << medley4x100 << 0 << 34;
    // In metres the 1000 free has no slot, but the pool 2 (yard) rows below place 1000, 500 and
    // 1650 yards in the 800, 400 and 1500 slots.
    QTest::newRow("1000 free, metres") << StyleRecord(7, 0, 7, Freestyle) << 0 << 0;
    QTest::newRow("1000 yd in 800 slot") << StyleRecord(7, 0, 7, Freestyle) << 2 << 5;
    QTest::newRow("500 yd in 400 slot") << StyleRecord(49, 0, 13, Freestyle) << 2 << 4;
    QTest::newRow("1650 yd in 1500 slot") << StyleRecord(50, 0, 14, Freestyle) << 2 << 6;
    // The 500 m, relays of five and the 25 have no slot; neither has an unknown style with
    // negative fields.
    QTest::newRow("500 m, no slot") << StyleRecord(49, 0, 13, Freestyle) << 0 << 0;
    QTest::newRow("5x50 free, no slot") << StyleRecord(22, 2, 1, Freestyle) << 0 << 0;
    QTest::newRow("25 free, no slot") << StyleRecord(41, 0, 0, Freestyle) << 0 << 0;
    QTest::newRow("unknown style") << StyleRecord(99, -1, -1, -1) << 0 << 0;
}

void TstPoints::ipsSlots()
{
    QFETCH(StyleRecord, style);
    QFETCH(int, pool);
    QFETCH(int, slot);
    // Slot is static and needs no table.
    QCOMPARE(TOxaPointsIPS::Slot(style, pool), slot);
}

void TstPoints::ipsQuotedRows_data()
{
    QTest::addColumn<StyleRecord>("style");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("time");
    QTest::newRow("50 free men") << free50 << 0 << QStringLiteral("21.35");
    QTest::newRow("50 free women") << free50 << 1 << QStringLiteral("24.38");
    QTest::newRow("100 free men") << free100 << 0 << QStringLiteral("47.05");
    QTest::newRow("100 free women") << free100 << 1 << QStringLiteral("53.06");
    QTest::newRow("1500 free men") << free1500 << 0 << QStringLiteral("14:33.06");
    QTest::newRow("1500 free women") << free1500 << 1 << QStringLiteral("15:56.01");
    QTest::newRow("100 medley men") << medley100 << 0 << QStringLiteral("53.56");
    QTest::newRow("100 medley women") << medley100 << 1 << QStringLiteral("1:00.16");
    QTest::newRow("4x100 free men") << free4x100 << 0 << QStringLiteral("3:11.00");
    QTest::newRow("4x100 free women") << free4x100 << 1 << QStringLiteral("3:36.00");
    QTest::newRow("10x50 free men") << free10x50 << 0 << QStringLiteral("3:33.50");
    QTest::newRow("10x50 free women") << free10x50 << 1 << QStringLiteral("4:03.80");
}

void TstPoints::ipsQuotedRows()
{
    QFETCH(StyleRecord, style);
    QFETCH(int, sex);
    QFETCH(QString, time);
    // In the 2002 short-course block, each quoted time is the base for that sex, which scores
    // exactly 1000.
    TOxaPointsIPS table(info(2002));
    table.SetCourse(Pool25m);
    const SwimTime base = ParseSwimTime(time);
    QCOMPARE(table.Points(style, sex, base, 99), 1000);
    // The time for 1000 points is the slowest that still scores them: the base or a hair slower.
    const SwimTime slowest = table.TimeForPoints(style, sex, 1000, 99);
    // TimeForPoints must never return a time faster than one that already scores 1000.
    QVERIFY(slowest >= base);
    QCOMPARE(table.Points(style, sex, slowest, 99), 1000);
    // One hundredth slower than the returned time must fall below 1000, so the returned time is
    // the exact edge.
    QVERIFY(table.Points(style, sex, HundredthsToSwimTime(SwimTimeToHundredths(slowest) + 1), 99) < 1000);
}

void TstPoints::ipsCurveEnds()
{
    TOxaPointsIPS table(info(2002));
    table.SetCourse(Pool25m);
    const double base = 21.35;
    // Faster than 93 % of the base is off the table; 93 % itself is the top of the curve.
    QCOMPARE(table.Points(free50, 0, SecondsToSwimTime(0.93 * base - 0.01), 99), 0);
    // 0.93 × 21.35 = 19.8555 s; 19.8605 s lies just inside and scores 1095 to 1100, while 19.8455
    // s lies just outside and scores 0.
    const int top = table.Points(free50, 0, SecondsToSwimTime(0.93 * base + 0.005), 99);
    QVERIFY2(top >= 1095 && top <= 1100, qPrintable(QString::number(top)));
    // Slow times fall to 0, never below.
    QCOMPARE(table.Points(free50, 0, t("2:00.00"), 99), 0);
    // Both 2:00.00 and the largest time give 0, while 30.00 still scores, so the curve reaches 0
    // somewhere between them.
    QCOMPARE(table.Points(free50, 0, t("59:59.99"), 99), 0);
    QVERIFY(table.Points(free50, 0, t("30.00"), 99) > 0);
    // Sex 2 has no IPS base, so even the base time scores 0.
    QCOMPARE(table.Points(free50, 2, t("21.35"), 99), 0);
    // A zero time scores 0, not the maximum.
    QCOMPARE(table.Points(free50, 0, 0, 99), 0);
    // Zero points, and 1101 points above the top of the curve, give no time (0).
    QCOMPARE(table.TimeForPoints(free50, 0, 0, 99), 0);
    QCOMPARE(table.TimeForPoints(free50, 0, 1101, 99), 0);
    // No 100 m medley in long course.
    table.SetCourse(Pool50m);
    // Slot 16 is the 100 medley (see the ipsSlots rows); its base of 0 in long course makes both
    // lookups below return 0.
    QCOMPARE(table.baseTime(16, 0), 0.0);
    QCOMPARE(table.Points(medley100, 0, t("55.00"), 99), 0);
    QCOMPARE(table.TimeForPoints(medley100, 0, 500, 99), 0);
}

void TstPoints::ipsTimeForPointsSweep()
{
    // Over a sweep of times, the time for the points of a time is the slowest time of that score.
    for (int pool : {int(Pool25m), int(Pool50m), int(Pool25y)}) {
        // A fresh table for each pool, since each course has its own base times.
        TOxaPointsIPS table(info(2002));
        table.SetCourse(pool);
        for (const StyleRecord &style : {free50, free1500, breast100, medley4x100}) {
            for (int sex = 0; sex < 2; ++sex) {
                // The base, in seconds, is read through the style's slot in this pool.
                const double base = table.baseTime(TOxaPointsIPS::Slot(style, pool), sex);
                QVERIFY(base > 0);
                // Hundredths from just slower than 93 % of the base up to 250 % of it; for the
                // 21.35 s base: from = 1985 + 1 = 1986, to = 5337, step = 3351 / 3000 = 1, so
                // every hundredth is tried.
                const qint64 from = qint64(base * 93.0) + 1;
                const qint64 to = qint64(base * 250.0);
                // The step keeps each sweep to about 3000 samples; the max with 1 covers short
                // ranges, where the division gives 0.
                const qint64 step = std::max<qint64>(1, (to - from) / 3000);
                for (qint64 h = from; h <= to; h += step) {
                    const SwimTime time = HundredthsToSwimTime(h);
                    const int p = table.Points(style, sex, time, 99);
                    // A time that scores nothing has no inverse to check.
                    if (p < 1)
                        continue;
                    const SwimTime slowest = table.TimeForPoints(style, sex, p, 99);
                    const QString where = QStringLiteral("pool %1 style %2 sex %3 time %4 points %5")
                                              .arg(pool).arg(style.id).arg(sex).arg(FormatSwimTime(time)).arg(p);
                    // Three checks: the returned time is not faster, it scores the same, and one
                    // hundredth more scores differently.
                    QVERIFY2(slowest >= time, qPrintable(where));
                    QVERIFY2(table.Points(style, sex, slowest, 99) == p, qPrintable(where));
                    QVERIFY2(table.Points(style, sex, HundredthsToSwimTime(SwimTimeToHundredths(slowest) + 1), 99) != p,
                             qPrintable(where));
                }
            }
        }
    }
}

void TstPoints::ipsBlocks()
{
    // Years with a block per course, the yards course of 2003 on scored in short course, one
    // block for everything in 2009, nothing for other years.
    auto base = [](int year, int pool) {
        // Builds a table from an id alone and reads slot 1 (50 free, men), so that the bases of
        // the blocks can be compared.
        TOxaPointTableInfo i;
        i.id = year;
        TOxaPointsIPS table(i);
        table.SetCourse(pool);
        return table.baseTime(1, 0);
    };
    // 2002 short course is the 21.35 s base of the quoted rows; long course is slower and yards
    // are faster.
    QCOMPARE(base(2002, Pool25m), 21.35);
    QVERIFY(base(2002, Pool50m) > 21.35);
    QVERIFY(base(2002, Pool25y) < 21.35);
    // A 33 m pool is scored with the short-course base.
    QCOMPARE(base(2002, Pool33m), 21.35);
    // From 2003 on, yards have no block of their own and take the short-course base.
    QCOMPARE(base(2005, Pool25y), base(2005, Pool25m));
    // 2009 has one block, so long and short course give the same base.
    QCOMPARE(base(2009, Pool50m), base(2009, Pool25m));
    QVERIFY(base(2009, Pool25m) > 0);
    // Years outside the blocks have no base at all.
    QCOMPARE(base(2010, Pool25m), 0.0);
    QCOMPARE(base(2000, Pool25m), 0.0);
    TOxaPointsIPS table(info(2002));
    table.SetCourse(Pool25y);
    // The names follow the selected course: SCY for yards.
    QCOMPARE(table.shortName(), QStringLiteral("SCY 2002"));
    QCOMPARE(table.longName(), QStringLiteral("IPS SCY 2002"));

    const QList<TOxaPointsIPS::Block> blocks = TOxaPointsIPS::availableBlocks();
    // The count fits one block for 2009, two (LC, SC) for each of 2003 to 2008 and three for each
    // of 2001 and 2002: 1 + 12 + 6 = 19, listed from the newest year down with LC before SC.
    QCOMPARE(blocks.size(), 19);
    QCOMPARE(blocks.first().text, QStringLiteral("IPS 2009 SC"));
    QCOMPARE(blocks.at(1).text, QStringLiteral("IPS 2008 LC"));
    QCOMPARE(blocks.last().text, QStringLiteral("IPS 2001 SCY"));

    // PointsMax bounds what any block and sex gives.
    for (int year = 2001; year <= 2009; ++year)
        for (int pool : {0, 1, 2}) {
            // Every year from 2001 to 2009, in each of the three courses and for both sexes.
            TOxaPointTableInfo i;
            i.id = year;
            TOxaPointsIPS ips(i);
            ips.SetCourse(pool);
            // PointsMax takes no sex, so it must be at least what either sex scores.
            for (int sex = 0; sex < 2; ++sex)
                QVERIFY(ips.Points(free100, sex, t("58.00"), 99) <= ips.PointsMax(free100, t("58.00")));
        }
}

void TstPoints::dsvQuotedRows_data()
{
    QTest::addColumn<StyleRecord>("style");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("time");
    QTest::newRow("50 free men") << free50 << 0 << QStringLiteral("21.64");
    QTest::newRow("50 free women") << free50 << 1 << QStringLiteral("24.13");
    QTest::newRow("100 breast men") << breast100 << 0 << QStringLiteral("1:00.36");
    QTest::newRow("100 breast women") << breast100 << 1 << QStringLiteral("1:06.52");
    QTest::newRow("4x100 medley men") << medley4x100 << 0 << QStringLiteral("3:33.73");
    QTest::newRow("4x100 medley women") << medley4x100 << 1 << QStringLiteral("3:58.30");
}

void TstPoints::dsvQuotedRows()
{
    QFETCH(StyleRecord, style);
    QFETCH(int, sex);
    QFETCH(QString, time);
    // 1001 is the DSV table; its short name comes from the loaded data.
    TRBFPointTable table(info(1001));
    QCOMPARE(table.shortName(), QStringLiteral("DSV 2001"));
    QCOMPARE(table.Points(style, sex, ParseSwimTime(time), 99), 1000);
    // The DSV table gives no time for a score: TimeForPoints returns 0.
    QCOMPARE(table.TimeForPoints(style, sex, 1000, 99), 0);
}

void TstPoints::dsvKeysAndSections()
{
    // Keys are built from distance and stroke; relays put the swimmer count first.
    QCOMPARE(TRBFPointTable::StyleKey(breast100), QStringLiteral("100_br"));
    QCOMPARE(TRBFPointTable::StyleKey(medley4x100), QStringLiteral("4_100_me"));
    // A named free event is keyed by its id, not by distance and stroke.
    QCOMPARE(TRBFPointTable::StyleKey(StyleRecord(105, 0, 1, FreeNamed)), QStringLiteral("id_105"));
    QCOMPARE(TRBFPointTable::StyleKey(StyleRecord(0, 0, 1, Kick)), QStringLiteral("50_bt"));
    // resourceName pads the id to four digits: 7 becomes 0007.
    QCOMPARE(TRBFPointTable::resourceName(1001), QStringLiteral("OXAPOINTSDATA_ZOD1001"));
    QCOMPARE(TRBFPointTable::resourceName(7), QStringLiteral("OXAPOINTSDATA_ZOD0007"));

    TRBFPointTable table(info(1001));
    // Keys the file leaves empty give no points.
    QCOMPARE(table.Points(medley100, 0, t("55.00"), 99), 0);
    QCOMPARE(table.Points(free50, 0, 10, 99), 0);

    // load replaces the data with this text: a header, an age-limited and a plain women's section,
    // and a mixed section; 50_fr appears twice in WOMEN, with different case and blanks.
    table.load(QStringLiteral("[Header]\nShortnameVersion=Test\nFormula=lifesaving\n"
                              "[Women 10-12, 15]\n50_fr=30.00\n"
                              "[WOMEN]\n50_fr=32.00\n50_FR = 31.00\nid_105=-1:00.00\n"
                              "[Mixed]\n4_50_fr=2:00.00\n"));
    // Formula=lifesaving in the header selects FormulaLifesaving.
    QCOMPARE(table.formula(), int(TRBFPointTable::FormulaLifesaving));
    QCOMPARE(table.shortName(), QStringLiteral("Test"));
    // Four tables: index 0 collects every key, then one table per section in file order.
    QCOMPARE(table.tables().size(), 4);
    // "10-12, 15" expands to the age list ";10;11;12;15;", delimited on both sides.
    QCOMPARE(table.tables().at(1).ages, QStringLiteral(";10;11;12;15;"));
    // The women's sections get sex condition 1 and the Mixed section gets 2.
    QCOMPARE(table.tables().at(1).sexCondition, 1);
    QCOMPARE(table.tables().at(3).sexCondition, 2);
    // A key read twice keeps the larger positive value; the collecting table sees every key.
    QCOMPARE(table.tables().at(2).bases.value(QStringLiteral("50_fr")), qint64(3200));
    // 32.00 and 31.00 for the same key keep 3200, and the collecting table also holds 3200, not
    // the 3000 of the age section.
    QCOMPARE(table.tables().at(0).bases.value(QStringLiteral("50_fr")), qint64(3200));
    // A negative time stays negative (-1:00.00 as -6000 hundredths), which marks the event as
    // inverted.
    QCOMPARE(table.tables().at(2).bases.value(QStringLiteral("id_105")), qint64(-6000));
    // The first section that admits sex and age supplies the base.
    QCOMPARE(table.Points(free50, 1, t("30.00"), 11), 1000);
    // Age 13 is not in the first section's list, so the plain WOMEN section supplies 32.00; age 99
    // falls there too.
    QCOMPARE(table.Points(free50, 1, t("32.00"), 13), 1000);
    QCOMPARE(table.Points(free50, 1, t("32.00"), 99), 1000);
    // For sex 0 only the Mixed section admits, and it holds only the relay key.
    QCOMPARE(table.Points(free50, 0, t("32.00"), 99), 0);  // mixed section has no 50_fr
    // This relay scores 1000 at 2:00.00, the Mixed section's 4_50_fr base.
    QCOMPARE(table.Points(StyleRecord(0, 1, 1, Freestyle), 0, t("2:00.00"), 99), 1000);
    // An inverted event: more is better.
    QCOMPARE(table.Points(StyleRecord(105, 0, 1, FreeNamed), 1, t("1:00.00"), 99), 1000);
    // On an inverted event a slower time scores more than 1000.
    QVERIFY(table.Points(StyleRecord(105, 0, 1, FreeNamed), 1, t("1:10.00"), 99) > 1000);
    QCOMPARE(table.PointsMax(free50, t("32.00")), 1000);
}

void TstPoints::dsvFormulas_data()
{
    QTest::addColumn<int>("formula");
    QTest::addColumn<qint64>("base");
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<int>("points");
    // The formula 0 rows fit 1000 × (base / time)³: 6036 / 7000 = 0.8623, cubed 0.6411, which
    // gives 641.
    QTest::newRow("dsv equal") << 0 << qint64(6036) << 6036 << 1000;
    QTest::newRow("dsv slower") << 0 << qint64(6036) << 7000 << 641;
    // A time of 100 against 6036 gives a ratio over 60, and the points stop at 9999.
    QTest::newRow("dsv ratio capped") << 0 << qint64(6036) << 100 << 9999;
    QTest::newRow("dsv half-hundredth rule") << 0 << qint64(2164) << 2165 << 999;
    // A negative base inverts the event; its absolute value still scores 1000 at an equal time.
    QTest::newRow("dsv inverted base") << 0 << qint64(-6000) << 6000 << 1000;
    QTest::newRow("dsv inverted, no negative") << 0 << qint64(-6000) << 6001 << 999;
    // A zero base gives 0 whatever the time.
    QTest::newRow("dsv base 0") << 0 << qint64(0) << 6000 << 0;
    // The formula 1 rows depend on q = time / base: 1000 at q = 1, falling to 200 at 2, 80 at 2.5
    // and 0 at 3.
    QTest::newRow("life q=1") << 1 << qint64(6000) << 6000 << 1000;
    QTest::newRow("life q=2") << 1 << qint64(6000) << 12000 << 200;
    QTest::newRow("life q=2.5") << 1 << qint64(6000) << 15000 << 80;
    QTest::newRow("life q=2.25") << 1 << qint64(6000) << 13500 << 140;
    QTest::newRow("life q=2.9") << 1 << qint64(6000) << 17400 << 16;
    QTest::newRow("life q=3") << 1 << qint64(6000) << 18000 << 0;
    // Half the base time, q = 0.5, gives 1818.
    QTest::newRow("life fast") << 1 << qint64(6000) << 3000 << 1818;
    // With a negative base the ratio turns over: 6000 / 3000 = 2 gives the same 200 as the q = 2
    // row.
    QTest::newRow("life inverted") << 1 << qint64(-6000) << 3000 << 200;
}

void TstPoints::dsvFormulas()
{
    QFETCH(int, formula);
    QFETCH(qint64, base);
    QFETCH(int, hundredths);
    QFETCH(int, points);
    // PointsForBase is static; the base is in hundredths and the time is a SwimTime.
    QCOMPARE(TRBFPointTable::PointsForBase(base, HundredthsToSwimTime(hundredths), formula), points);
}

void TstPoints::worldAquatics()
{
    // tableId joins the year and the course: 2024 long course becomes 20241.
    const int lcm2024 = WorldAquaticsPointTable::tableId(2024, Pool50m);
    QCOMPARE(lcm2024, 20241);
    WorldAquaticsPointTable table(info(lcm2024));
    table.SetCourse(Pool50m);
    QCOMPARE(table.baseTime(free50, 0), 20.91);
    QCOMPARE(table.Points(free50, 0, t("20.91"), 99), 1000);
    // The points are truncated: (20.91 / 21.91)³ × 1000 = 869.2, which gives 869.
    QCOMPARE(table.Points(free50, 0, t("21.91"), 99), 869);
    QCOMPARE(table.TimeForPoints(free50, 0, 1000, 99), t("20.91"));
    // For these two scores the inverse returns the swum time exactly.
    QCOMPARE(table.TimeForPoints(free50, 0, 869, 99), t("21.91"));
    QCOMPARE(table.Points(medley100, 0, t("55.00"), 99), 0);  // no 100 m medley in long course
    // Long-course bases for short-course swims would be wrong: no points.
    QVERIFY(!table.coversCourse(Pool25m));
    // Setting a course the table does not cover makes every score 0.
    table.SetCourse(Pool25m);
    QCOMPARE(table.Points(free50, 0, t("20.91"), 99), 0);

    // The 2025 short-course table, where the 100 medley exists.
    WorldAquaticsPointTable scm(info(WorldAquaticsPointTable::tableId(2025, Pool25m)));
    scm.SetCourse(Pool25m);
    QCOMPARE(scm.Points(medley100, 0, t("49.28"), 99), 1000);
    // Mixed relays score under sex 2.
    const StyleRecord mixedFree4x50(21, 1, 1, Freestyle);
    // Mixed relays have their bases under sex 2.
    QVERIFY(scm.baseTime(mixedFree4x50, 2) > 0);
    QCOMPARE(scm.Points(mixedFree4x50, 2, SecondsToSwimTime(scm.baseTime(mixedFree4x50, 2)), 99), 1000);

    // Truncated points: the slowest time of a score over a sweep, as for IPS.
    for (qint64 h = 2091; h < 6000; h += 7) {
        // From 2091 to 5999 hundredths in steps of 7, with the same three edge checks as the IPS
        // sweep.
        const int p = table.PointsForBase(20.91, HundredthsToSwimTime(h), true);
        const SwimTime back = WorldAquaticsPointTable::TimeForBase(20.91, p, true);
        QVERIFY(SwimTimeToHundredths(back) >= h);
        QCOMPARE(WorldAquaticsPointTable::PointsForBase(20.91, back, true), p);
        QVERIFY(WorldAquaticsPointTable::PointsForBase(20.91, HundredthsToSwimTime(SwimTimeToHundredths(back) + 1), true) < p);
    }
    // At the extremes a raw time of 10 gives 0, while 1000 reaches the 9999 cap.
    QCOMPARE(WorldAquaticsPointTable::PointsForBase(20.91, 10, true), 0);
    QCOMPARE(WorldAquaticsPointTable::PointsForBase(20.91, 1000, true), 9999);
}

void TstPoints::registryAndSelector()
{
    const TOxaPointTables &registry = TOxaPointTables::instance();
    // First is 2001, and the DSV table sits at index 6 of infos.
    QCOMPARE(registry.First().value_or(0), 2001);
    QCOMPARE(registry.infos().at(6).id, 1001);
    QCOMPARE(registry.Find(2003).listText(), QStringLiteral("International Point Score 2003"));
    QCOMPARE(registry.Find(1001).listText(), QStringLiteral("DSV Performance Table 2001"));
    QCOMPARE(registry.Find(20241).listText(), QStringLiteral("World Aquatics Points 2024 LCM"));
    QCOMPARE(registry.Find(20250).listText(), QStringLiteral("World Aquatics Points 2025 SCM"));
    // 2007 is not registered, though the calculator offers IPS 2007 blocks.
    QVERIFY(!registry.isRegistered(2007));
    // A meet's table: the stored one when known, else the year of the last day, else the first.
    QCOMPARE(registry.tableForMeet(1001, QDate(2004, 5, 1)), 1001);
    // A stored 0, or an unknown 1999, falls back to the year of the date: 2004 here.
    QCOMPARE(registry.tableForMeet(0, QDate(2004, 5, 1)), 2004);
    QCOMPARE(registry.tableForMeet(1999, QDate(2004, 5, 1)), 2004);
    // 2015 has no table and an invalid date has no year; both give the first table, 2001.
    QCOMPARE(registry.tableForMeet(0, QDate(2015, 5, 1)), 2001);
    QCOMPARE(registry.tableForMeet(0, QDate()), 2001);

    const QList<TOxaPointTables::ListEntry> list = registry.FillList();
    QCOMPARE(list.size(), registry.infos().size());
    // FillList runs in strictly falling id order, so the five-digit World Aquatics ids come first
    // and 1001 comes last.
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i - 1).id > list.at(i).id);
    QCOMPARE(list.last().id, 1001);
    QCOMPARE(list.first().text, QStringLiteral("World Aquatics Points 2026 LCM"));

    TOxaPoints points;
    // Before Select, the selector scores nothing.
    QCOMPARE(points.Points(free50, 0, t("21.35")), 0);  // nothing selected yet
    points.Select(2002);
    points.SetCourse(Pool25m);
    const TOxaPointTable *first = &points.table();
    QCOMPARE(points.Points(free50, 0, t("21.35")), 1000);
    // Selecting the same id again keeps the same table object and the course already set on it.
    points.Select(2002);
    QCOMPARE(&points.table(), first);
    QCOMPARE(points.table().course(), int(Pool25m));
    // An unknown id is still kept as current, but every query on it gives 0.
    points.Select(1999);
    QCOMPARE(points.currentId().value_or(0), 1999);
    QCOMPARE(points.Points(free50, 0, t("21.35")), 0);
    QCOMPARE(points.TimeForPoints(free50, 0, 1000), 0);
    QCOMPARE(points.PointsMax(free50, t("21.35")), 0);
    points.Select(1001);
    // 1001 gives 1000 for 21.64, the DSV 50 free base for men.
    QCOMPARE(points.Points(free50, 0, t("21.64")), 1000);
}

void TstPoints::calculatorChoices()
{
    const QList<CalculatorTable> tables = CalculatorTables();
    auto find = [&](int id, int pool) {
        // Matches both table id and pool, since one IPS year appears once per course.
        return std::find_if(tables.begin(), tables.end(), [&](const CalculatorTable &c) { return c.tableId == id && c.pool == pool; });
    };
    // The registry's order: World Aquatics (newest first), the IPS blocks, the DSV table.
    QCOMPARE(tables.first().text, QStringLiteral("World Aquatics Points 2026 LCM"));
    QCOMPARE(tables.last().text, QStringLiteral("DSV Performance Table 2001"));
    // Index of the first IPS block; the six entries from it are checked in order.
    const qsizetype ips = find(2009, Pool25m) - tables.begin();
    QStringList ipsTexts;
    for (qsizetype i = ips; i < ips + 6; ++i)
        ipsTexts << tables.at(i).text;
    QCOMPARE(ipsTexts, QStringList({QStringLiteral("IPS 2009 SC"), QStringLiteral("IPS 2008 LC"), QStringLiteral("IPS 2008 SC"),
                                    QStringLiteral("IPS 2007 LC"), QStringLiteral("IPS 2007 SC"), QStringLiteral("IPS 2006 LC")}));
    // The label drops the "IPS " prefix of the text.
    QCOMPARE(tables.at(ips).label, QStringLiteral("2009 SC"));
    // 2002 has a yards block and 2003 does not.
    QVERIFY(find(2002, Pool25y) != tables.end());
    QVERIFY(find(2003, Pool25y) == tables.end());
    // A World Aquatics table in its own course; an IPS year the registry lacks still scores.
    const auto wa = find(WorldAquaticsPointTable::tableId(2024, Pool50m), Pool50m);
    QVERIFY(wa != tables.end());
    // instantiate returns a table already set to the entry's course.
    QCOMPARE(wa->instantiate()->course(), int(Pool50m));
    const std::unique_ptr<TOxaPointTable> ips2008 = find(2008, Pool50m)->instantiate();
    QCOMPARE(ips2008->course(), int(Pool50m));
    QVERIFY(ips2008->Points(free100, 0, t("50.00"), 99) > 0);

    const QList<StyleRecord> events = TOxaPointsIPS::Events();
    // One event per slot; the i-th event maps to slot i + 1 in short course, so 0 stays free to
    // mean "no slot".
    QCOMPARE(events.size(), TOxaPointsIPS::SlotCount);
    for (qsizetype i = 0; i < events.size(); ++i)
        QCOMPARE(TOxaPointsIPS::Slot(events.at(i), Pool25m), int(i + 1));
}

void TstPoints::converter()
{
    TOxaTimeConverter converter;
    converter.setSex(0);
    // Equal pools and no time pass through untouched, even when the value is no valid time.
    QCOMPARE(converter.Convert(free50, 5, Pool25m, Pool25m), 5);
    QCOMPARE(converter.Convert(free50, 0, Pool25m, Pool50m), 0);
    // The points match the 2002 IPS short-course bases for this sex, and a 33 m pool scores like
    // 25 m.
    QCOMPARE(converter.Points(free50, t("21.35"), Pool25m), 1000);
    QCOMPARE(converter.Points(free50, t("21.35"), Pool33m), 1000);

    TOxaPointsIPS lc(info(2002));
    lc.SetCourse(Pool50m);
    // The 1000 points of 21.35 s in short course become the slowest long-course time that scores
    // 1000.
    QCOMPARE(converter.Convert(free50, t("21.35"), Pool25m, Pool50m), lc.TimeForPoints(free50, 0, 1000, 99));
    const SwimTime longCourse = converter.Convert(free100, t("58.00"), Pool25m, Pool50m);
    // A 58.00 short-course swim becomes a slower long-course time.
    QVERIFY(longCourse > t("58.00"));
    const SwimTime back = converter.Convert(free100, longCourse, Pool50m, Pool25m);
    // Converting back may differ by up to 3 hundredths, since each direction lands on the slowest
    // time of a score.
    QVERIFY(std::abs(SwimTimeToHundredths(back) - SwimTimeToHundredths(t("58.00"))) <= 3);
    // Off the table in the source pool: no time.
    QCOMPARE(converter.Convert(free50, t("15.00"), Pool25m, Pool50m), 0);
    // 5:00.00 scores 0 in short course, like 15.00, which is faster than 93 % of 21.35 s (19.86
    // s); neither converts.
    QCOMPARE(converter.Convert(free50, t("5:00.00"), Pool25m, Pool50m), 0);
    // There is no 100 medley base in long course, so there is nothing to convert from.
    QCOMPARE(converter.Convert(medley100, t("55.00"), Pool50m, Pool25m), 0);
    converter.setSex(1);
    // setSex switches to the women's bases; 24.38 is the 50 free base for women.
    QCOMPARE(converter.Points(free50, t("24.38"), Pool25m), 1000);
}

QTEST_GUILESS_MAIN(TstPoints)
#include "tst_points.moc"
