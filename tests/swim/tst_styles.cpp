// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "swim/age.h"
#include "swim/style.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "support/testsupport.h"

#include <QTest>

using namespace zirmel::swim;

// Registers StyleRecord with the meta-type system, so the data-driven tests below can use it as a
// column type.
Q_DECLARE_METATYPE(zirmel::swim::StyleRecord)

class TstStyles : public QObject
{
    Q_OBJECT
private slots:
    void codeTables();
    void strokeAbbreviation_data();
    void strokeAbbreviation();
    void sexLetters_data();
    void sexLetters();
    void styleName_data();
    void styleName();
    void legStyle_data();
    void legStyle();
    void defaultTable();
    void styleList();
    void sortOrder();
    void lenexText_data();
    void lenexText();
    void ageForMeet_data();
    void ageForMeet();
    void seasonStart_data();
    void seasonStart();
    void ageGroupText_data();
    void ageGroupText();
    void meetState();
    void translatedTexts();
};

void TstStyles::codeTables()
{
    // Distance code 13 gives 500 m and code 17 gives 133 m. Code 18 lies outside the table and
    // yields -1.
    QCOMPARE(DistanceMetres(13), 500);
    QCOMPARE(DistanceMetres(17), 133);
    QCOMPARE(DistanceMetres(18), -1);
    // The reverse lookup covers yard and odd distances, with 1650 giving 14 and 33 giving 15. 75
    // has no code and gives -1.
    QCOMPARE(DistanceCode(1650), 14);
    QCOMPARE(DistanceCode(33), 15);
    QCOMPARE(DistanceCode(75), -1);
    QCOMPARE(DistanceText(2), QStringLiteral("100m"));
    // Relay code 4 stands for ten swimmers, matching "10 x 50m" below, and code 8 is unknown.
    // Going back, 6 swimmers give code 7 and a single swimmer gives 0, the code that individual
    // events use.
    QCOMPARE(RelaySwimmers(4), 10);
    QCOMPARE(RelaySwimmers(8), -1);
    QCOMPARE(RelayCode(6), 7);
    QCOMPARE(RelayCode(1), 0);
    QCOMPARE(RelayCode(7), -1);
    QCOMPARE(RelayName(1), QStringLiteral("4 x"));
    // Stroke texts are German in the default language. Stroke 7 has no name and gives an empty
    // string.
    QCOMPARE(StrokeName(Backstroke), QStringLiteral("Rücken"));
    QCOMPARE(StrokeShortName(Backstroke), QStringLiteral("Rü"));
    QCOMPARE(StrokeName(7), QString());
    QCOMPARE(StrokeListingRank(Butterfly), 3);
    // "25Y" is recognised, but "25 m" with a blank between number and unit is not.
    QCOMPARE(PoolFromText(QStringLiteral("25Y")), int(Pool25y));
    QCOMPARE(PoolFromText(QStringLiteral("25 m")), -1);
    QCOMPARE(PoolLongText(Pool33m), QStringLiteral("33m-Bahn"));
    // Pool16m has no long text, yet PoolCourse still counts it as a short course.
    QCOMPARE(PoolLongText(Pool16m), QString());
    QCOMPARE(PoolChoices(false, false).size(), 5);
    QVERIFY(PoolCourse(Pool16m) == Course::Short);
    QVERIFY(PoolCourse(Pool25y) == Course::ShortYards);
    // The list condition comes first. Condition 2 admits sex 1 and condition 0 admits sex 0, but
    // condition 1 refuses sex 0.
    QVERIFY(SexAdmits(2, 1));
    QVERIFY(SexAdmits(0, 0));
    QVERIFY(!SexAdmits(1, 0));
    // A regular result shows its rank followed by a dot. An intermediate status with rank 0 shows
    // nothing.
    QCOMPARE(RankText(StatusRegular, 3), QStringLiteral("3."));
    QCOMPARE(RankText(StatusIntermediate, 0), QString());
    // Relay results offer two status choices and individual results offer five.
    QCOMPARE(ResultStatusChoices(true).size(), 2);
    QCOMPARE(ResultStatusChoices(false).size(), 5);
    // The team number prefixes the name, and a sex argument of 1 appends ", Damen".
    QCOMPARE(TeamName(2), QStringLiteral("2. Mannschaft"));
    QCOMPARE(TeamName(1, 1), QStringLiteral("1. Mannschaft, Damen"));
}

void TstStyles::strokeAbbreviation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stroke");
    // Matching ignores case and accepts German (rü) as well as English-style (IM, FL, KI)
    // abbreviations. Unknown or empty text gives -1.
    QTest::newRow("ba") << QStringLiteral("ba") << int(Backstroke);
    QTest::newRow("IM") << QStringLiteral("IM") << int(Medley);
    QTest::newRow("XX") << QStringLiteral("XX") << -1;
    QTest::newRow("Rü") << QStringLiteral("rü") << int(Backstroke);
    QTest::newRow("fr") << QStringLiteral("fr") << int(Freestyle);
    QTest::newRow("fly") << QStringLiteral("FL") << int(Butterfly);
    QTest::newRow("kick") << QStringLiteral("KI") << int(Kick);
    QTest::newRow("empty") << QString() << -1;
    // Text after "@" does not stop "CR" from being read as freestyle.
    QTest::newRow("separator inside") << QStringLiteral("CR@NL") << int(Freestyle);
}

void TstStyles::strokeAbbreviation()
{
    QFETCH(QString, text);
    QFETCH(int, stroke);
    QCOMPARE(StrokeFromAbbreviation(text), stroke);
}

void TstStyles::sexLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sex");
    // H and M both give 0, and D and W give 1. The two-letter forms HM and FW are accepted, but
    // the reversed MH falls to 2, like X or an empty text.
    QTest::newRow("H") << QStringLiteral("h") << 0;
    QTest::newRow("M") << QStringLiteral("M") << 0;
    QTest::newRow("HM") << QStringLiteral("HM") << 0;
    QTest::newRow("D") << QStringLiteral("D") << 1;
    QTest::newRow("W") << QStringLiteral("w") << 1;
    QTest::newRow("FW") << QStringLiteral("FW") << 1;
    QTest::newRow("X") << QStringLiteral("X") << 2;
    QTest::newRow("empty") << QString() << 2;
    QTest::newRow("MH") << QStringLiteral("MH") << 2;
}

void TstStyles::sexLetters()
{
    QFETCH(QString, text);
    QFETCH(int, sex);
    QCOMPARE(SexFromLetter(text), sex);
}

void TstStyles::styleName_data()
{
    QTest::addColumn<StyleRecord>("style");
    QTest::addColumn<QString>("name");
    // The expected names show the field order: id, relay code, distance code, stroke. Relay code 1
    // with distance code 2 reads "4 x 100m".
    QTest::newRow("4x100 free") << StyleRecord(0, 1, 2, 0) << QStringLiteral("4 x 100m Freistil");
    QTest::newRow("500 free") << StyleRecord(0, 0, 13, 0) << QStringLiteral("500m Freistil");
    QTest::newRow("10x50 free") << StyleRecord(0, 4, 1, 0) << QStringLiteral("10 x 50m Freistil");
    QTest::newRow("200 medley") << StyleRecord(0, 0, 3, 4) << QStringLiteral("200m Vierlagen");
}

void TstStyles::styleName()
{
    QFETCH(StyleRecord, style);
    QFETCH(QString, name);
    QCOMPARE(StyleName(style), name);
}

void TstStyles::legStyle_data()
{
    QTest::addColumn<StyleRecord>("style");
    QTest::addColumn<int>("metres");
    QTest::addColumn<StyleRecord>("leg");
    // A 200 m medley split at 50 m is the butterfly leg of 50 m (distance code 1). At 100 m the
    // split spans two strokes, so an empty record comes back.
    QTest::newRow("200 IM, 50") << StyleRecord(18, 0, 3, Medley) << 50 << StyleRecord(0, 0, 1, Butterfly);
    QTest::newRow("200 IM, 100") << StyleRecord(18, 0, 3, Medley) << 100 << StyleRecord();
    // In a 4 x 100 medley relay the first 100 m is backstroke. In a freestyle relay it is a plain
    // 100 m freestyle.
    QTest::newRow("4x100 medley, 100") << StyleRecord(37, 1, 2, Medley) << 100 << StyleRecord(0, 0, 2, Backstroke);
    QTest::newRow("4x100 free, 100") << StyleRecord(24, 1, 2, Freestyle) << 100 << StyleRecord(0, 0, 2, Freestyle);
    // Individual splits keep the stroke and take the split distance, so 400 m of an 800 m
    // freestyle is distance code 5.
    QTest::newRow("800 free, 400") << StyleRecord(6, 0, 6, Freestyle) << 400 << StyleRecord(0, 0, 5, Freestyle);
    // 75 m has no distance code, so no leg style exists.
    QTest::newRow("no such distance") << StyleRecord(6, 0, 6, Freestyle) << 75 << StyleRecord();
}

void TstStyles::legStyle()
{
    QFETCH(StyleRecord, style);
    QFETCH(int, metres);
    QFETCH(StyleRecord, leg);
    QCOMPARE(LegStyle(style, metres), leg);
}

void TstStyles::defaultTable()
{
    // The built-in table holds 47 rows. An id without a row, like 39, returns a record of -1
    // fields instead of failing.
    const QList<StyleRow> &rows = defaultStyles();
    QCOMPARE(rows.size(), 47);
    ClubStyles list(rows);
    QCOMPARE(list.style(1), StyleRecord(1, 0, 1, Freestyle));
    QCOMPARE(list.style(20), StyleRecord(20, 0, 2, Medley));
    QCOMPARE(list.style(23), StyleRecord(23, 4, 1, Freestyle));
    QCOMPARE(list.style(46), StyleRecord(46, 3, 0, Medley));
    QCOMPARE(list.style(50), StyleRecord(50, 0, 14, Freestyle));
    QCOMPARE(list.style(39), StyleRecord(39, -1, -1, -1));
    // fsnId need not equal the style id: row 21 carries 24, row 37 carries 40, and row 41 carries
    // 0.
    QCOMPARE(list.row(20)->fsnId, 20);
    QCOMPARE(list.row(21)->fsnId, 24);
    QCOMPARE(list.row(37)->fsnId, 40);
    QCOMPARE(list.row(41)->fsnId, 0);
    // Every code combination is there once.
    QSet<QString> seen;
    // Using the sort key as a set key catches two rows with equal codes. The key is printed when
    // the check fails.
    for (const StyleRow &r : rows) {
        const QString key = StyleSortKey(0, r.style);
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
    }
}

void TstStyles::styleList()
{
    ClubStyles list(defaultStyles());
    // With the second argument true, individual distances are padded on the left to four
    // characters, so 50 m, 100 m and 1500 m line up. Relays stay unpadded, and an unknown id gives
    // an empty string.
    QCOMPARE(list.StyleDisplay(1, true), QStringLiteral("  50m Freistil"));
    QCOMPARE(list.StyleDisplay(2, true), QStringLiteral(" 100m Freistil"));
    QCOMPARE(list.StyleDisplay(8, true), QStringLiteral("1500m Freistil"));
    QCOMPARE(list.StyleDisplay(24, true), QStringLiteral("4 x 100m Freistil"));
    QCOMPARE(list.StyleDisplay(99, true), QString());

    // The FreeNamed row displays its own name instead of a built one. Row 102, which carries fsnId
    // 45, displays with " NM" when the second argument is false.
    StyleRow named;
    named.style = StyleRecord(101, 0, 1, FreeNamed);
    named.name = QStringLiteral("Flossen");
    StyleRow national;
    national.style = StyleRecord(102, 1, 2, Freestyle);
    national.fsnId = 45;
    QList<StyleRow> rows = defaultStyles();
    rows << named << national;
    list.setRows(rows);
    QCOMPARE(list.StyleDisplay(101, true), QStringLiteral("Flossen"));
    QCOMPARE(list.StyleDisplay(102, false), QStringLiteral("4 x 100m Freistil NM"));

    bool added = true;
    // Arguments are relay code, stroke and distance code, so 4 x 100 freestyle finds the existing
    // id 24. An unknown combination gets 103, one above the highest id 102, and sets added.
    // Distance -1 is refused with -1 and added false.
    QCOMPARE(list.FindOrAddStyle(1, Freestyle, 2, &added), 24);
    QVERIFY(!added);
    QCOMPARE(list.FindOrAddStyle(0, Freestyle, 9, &added), 103);
    QVERIFY(added);
    QCOMPARE(list.style(103), StyleRecord(103, 0, 9, Freestyle));
    QCOMPARE(list.FindOrAddStyle(0, Freestyle, -1, &added), -1);
    QVERIFY(!added);

    // Relay picks leave out row 102. The size check shows that individual and relay picks together
    // miss exactly one row.
    const QList<StyleRow> relays = list.pickerRows(false, true);
    QVERIFY(std::none_of(relays.begin(), relays.end(), [](const StyleRow &r) { return r.style.id == 102; }));
    QVERIFY(std::all_of(relays.begin(), relays.end(), [](const StyleRow &r) { return r.style.isRelay(); }));
    QCOMPARE(list.pickerRows(true, false).size() + relays.size() + 1, list.rows().size());

    // Ids below FirstUserStyleId are raised to it, while 250 stays unchanged.
    QCOMPARE(UserStyleId(5), FirstUserStyleId);
    QCOMPARE(UserStyleId(250), 250);
}

void TstStyles::sortOrder()
{
    const QList<StyleRow> sorted = ClubStyles(defaultStyles()).sortedRows();
    QList<int> ids;
    for (const StyleRow &r : sorted)
        ids << r.style.id;
    // Freestyle by distance code (25 m has code 0; 500 m and 1650 m after the rest), then
    // backstroke, breaststroke, butterfly, medley; then relays by relay code.
    QCOMPARE(ids.mid(0, 11), (QList<int>{41, 1, 2, 3, 4, 5, 6, 7, 8, 49, 50}));
    // Backstroke starts with its 25 m row 42, in the same code order as freestyle.
    QCOMPARE(ids.mid(11, 4), (QList<int>{42, 9, 10, 11}));
    QCOMPARE(ids.mid(19, 4), (QList<int>{44, 15, 16, 17}));
    QCOMPARE(ids.mid(23, 3), (QList<int>{20, 18, 19}));
    QCOMPARE(ids.at(26), 21);
    QCOMPARE(StyleSortKey(1, StyleRecord(0, 1, 2, Backstroke)), QStringLiteral("1110002"));
}

void TstStyles::lenexText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<StyleRecord>("style");
    // A distance comes first, then an optional relay count in either case, then a stroke word. An
    // unknown stroke, distance or relay count, or a reversed order, gives an empty StyleRecord.
    QTest::newRow("50 FREE") << QStringLiteral("50 FREE") << StyleRecord(0, 0, 1, Freestyle);
    QTest::newRow("4x100 FREE") << QStringLiteral("4x100 FREE") << StyleRecord(0, 1, 2, Freestyle);
    QTest::newRow("4X50 medley") << QStringLiteral("4X50 medley") << StyleRecord(0, 1, 1, Medley);
    QTest::newRow("200 MEDLEY") << QStringLiteral("200 MEDLEY") << StyleRecord(0, 0, 3, Medley);
    QTest::newRow("100 BREAST") << QStringLiteral("100 BREAST") << StyleRecord(0, 0, 2, Breaststroke);
    QTest::newRow("stroke unknown") << QStringLiteral("100 CRAWL") << StyleRecord();
    QTest::newRow("distance unknown") << QStringLiteral("75 FREE") << StyleRecord();
    QTest::newRow("relay unknown") << QStringLiteral("7x50 FREE") << StyleRecord();
    QTest::newRow("garbage") << QStringLiteral("FREE 50") << StyleRecord();
}

void TstStyles::lenexText()
{
    QFETCH(QString, text);
    QFETCH(StyleRecord, style);
    QCOMPARE(StyleFromLenexText(text), style);
}

void TstStyles::ageForMeet_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("ageDate");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("age");
    const QDate b1990(1990, 3, 15);
    // Type 0 counts by year alone: 2004 - 1990 = 14 already on 1 January. Type 1 adds the year
    // only on the birthday itself.
    QTest::newRow("by year") << 0 << QDate(2004, 1, 1) << b1990 << 14;
    QTest::newRow("on day, day before") << 1 << QDate(2004, 3, 14) << b1990 << 13;
    QTest::newRow("on day, birthday") << 1 << QDate(2004, 3, 15) << b1990 << 14;
    // Type 2 changes on 1 October: the same June 1990 birth gives 14 on 30 September but 15 from 1
    // October 2004.
    QTest::newRow("POR 1 Oct") << 2 << QDate(2004, 10, 1) << QDate(1990, 6, 1) << 15;
    QTest::newRow("POR 30 Sep") << 2 << QDate(2004, 9, 30) << QDate(1990, 6, 1) << 14;
    // Type 3 changes on 1 September and type 4 on 16 September. Before the change, the March 1990
    // birth counts one year less than 2004 - 1990.
    QTest::newRow("Quebec August") << 3 << QDate(2004, 8, 31) << b1990 << 13;
    QTest::newRow("Quebec September") << 3 << QDate(2004, 9, 1) << b1990 << 14;
    QTest::newRow("type 4, 15 Sep") << 4 << QDate(2004, 9, 15) << b1990 << 13;
    QTest::newRow("type 4, 16 Sep") << 4 << QDate(2004, 9, 16) << b1990 << 14;
    // A missing birth date or reference date gives 99.
    QTest::newRow("no birth date") << 1 << QDate(2004, 9, 16) << QDate() << 99;
    QTest::newRow("no age date") << 0 << QDate() << b1990 << 99;
}

void TstStyles::ageForMeet()
{
    QFETCH(int, type);
    QFETCH(QDate, ageDate);
    QFETCH(QDate, birth);
    QFETCH(int, age);
    QCOMPARE(AgeForMeet(type, ageDate, birth), age);
    using zirmel::core::DateValue;
    // The DateValue overload must agree with the QDate one for each row, invalid dates included.
    QCOMPARE(AgeForMeet(type, DateValue::fromDate(ageDate), DateValue::fromDate(birth)), age);
}

void TstStyles::seasonStart_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("start");
    // Seasons begin on 1 October, so 30 September still belongs to the season started the year
    // before.
    QTest::newRow("30 Sep") << QDate(2004, 9, 30) << QDate(2003, 10, 1);
    QTest::newRow("1 Oct") << QDate(2004, 10, 1) << QDate(2004, 10, 1);
    QTest::newRow("31 Dec") << QDate(2004, 12, 31) << QDate(2004, 10, 1);
    QTest::newRow("1 Jan") << QDate(2005, 1, 1) << QDate(2004, 10, 1);
}

void TstStyles::seasonStart()
{
    QFETCH(QDate, date);
    QFETCH(QDate, start);
    QCOMPARE(SeasonStart(date), start);
}

void TstStyles::ageGroupText_data()
{
    QTest::addColumn<int>("minAge");
    QTest::addColumn<int>("maxAge");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("shortText");
    // 0 to 99 and 0 to 999 both read as the open class, and 0 to 0 shows "-". From 100 the "AK."
    // form is used, an upper bound of 99 or 999 reads "und älter", and a lower bound of 0 reads
    // "und jünger".
    QTest::newRow("0-99") << 0 << 99 << QStringLiteral("allg. Kategorie") << QStringLiteral("allg.");
    QTest::newRow("0-999") << 0 << 999 << QStringLiteral("allg. Kategorie") << QStringLiteral("allg.");
    QTest::newRow("0-0") << 0 << 0 << QStringLiteral("-") << QStringLiteral("-");
    QTest::newRow("12-12") << 12 << 12 << QStringLiteral("12 Jahre") << QStringLiteral("12");
    QTest::newRow("100-119") << 100 << 119 << QStringLiteral("AK.  100 - 119") << QStringLiteral("100+");
    QTest::newRow("16-99") << 16 << 99 << QStringLiteral("16 Jahre und älter") << QStringLiteral("16 +");
    QTest::newRow("120-999") << 120 << 999 << QStringLiteral("AK. 120 und älter") << QStringLiteral("120 +");
    QTest::newRow("11-12") << 11 << 12 << QStringLiteral("11 - 12 Jahre") << QStringLiteral("11-12");
    QTest::newRow("0-10") << 0 << 10 << QStringLiteral("10 Jahre und jünger") << QStringLiteral("- 10");
}

void TstStyles::ageGroupText()
{
    QFETCH(int, minAge);
    QFETCH(int, maxAge);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);
    QCOMPARE(AgeGroupText(minAge, maxAge, false, 0, 0), longText);
    QCOMPARE(AgeGroupText(minAge, maxAge, true, 0, 0), shortText);
    // The last two arguments add a sex suffix: with 1 and 2, the long text gains ", Damen" and the
    // short one ", D".
    QCOMPARE(AgeGroupText(minAge, maxAge, false, 1, 2), longText + QStringLiteral(", Damen"));
    QCOMPARE(AgeGroupText(minAge, maxAge, true, 1, 2), shortText + QStringLiteral(", D"));
}

void TstStyles::meetState()
{
    // Only the first combination yields MeetWithResults. With a zero second value it drops to
    // entries, and the third flag alone gives events.
    QCOMPARE(MeetStateOf(true, 623040, true), int(MeetWithResults));
    QCOMPARE(MeetStateOf(true, 0, true), int(MeetWithEntries));
    QCOMPARE(MeetStateOf(false, 0, true), int(MeetWithEvents));
    QCOMPARE(MeetStateOf(false, 0, false), int(MeetEmpty));
}

void TstStyles::translatedTexts()
{
    using zirmel::core::TLanguage;
    // Language files are looked up in bin under the build directory. If none load, the test is
    // skipped rather than failing.
    const QString dir = zirmel::test::binaryDir() + QStringLiteral("/bin");
    TLanguage::create(TLanguage::languageIndex(QStringLiteral("us")), -1, -1, dir);
    if (!TLanguage::instance().isLoaded())
        QSKIP("no language files beside the programs");
    // Under "us", round 0 has an English name and round 4 none. The medley relay name also moves
    // away from the German text.
    QCOMPARE(EventRoundName(0), QStringLiteral("Heats/timed final"));
    QCOMPARE(EventRoundName(4), QString());
    QVERIFY(StyleName(StyleRecord(0, 1, 2, Medley)) != QStringLiteral("4 x 100m Vierlagen"));

    // Loading "de" again must restore the German texts, which the same relay name confirms at the
    // end.
    TLanguage::create(TLanguage::languageIndex(QStringLiteral("de")), -1, -1, dir);
    QCOMPARE(EventRoundName(3), QStringLiteral("Final"));
    QCOMPARE(RankText(StatusRelayOrIndividual, 5), QStringLiteral("a.K."));
    QCOMPARE(RankText(StatusLeadOffLeg, 0), QStringLiteral("o.R."));
    const QList<CodeChoice> relay = ResultStatusChoices(true);
    QCOMPARE(relay.at(1).code, int(StatusRelayOrIndividual));
    QCOMPARE(relay.at(1).text, QStringLiteral("außer Konkurrenz"));
    // With both flags true there are five choices, with an all-pools entry first and a 50 m-only
    // entry third.
    const QStringList pools = PoolChoices(true, true);
    QCOMPARE(pools.size(), 5);
    QCOMPARE(pools.at(0), QStringLiteral("(alle Bahnen)"));
    QCOMPARE(pools.at(2), QStringLiteral("nur 50m-Bahn"));
    QCOMPARE(StyleName(StyleRecord(0, 1, 2, Medley)), QStringLiteral("4 x 100m Vierlagen"));
}

QTEST_GUILESS_MAIN(TstStyles)
#include "tst_styles.moc"
