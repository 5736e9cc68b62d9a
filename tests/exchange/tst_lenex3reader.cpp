// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lenex3values.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxvalues.h"
#include "exchange/lnxtestdump.h"
#include "support/testsupport.h"

#include "core/oxafilelist.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::exchange;
using zirmel::core::TOxaFileList;
using zirmel::test::dumpTree;
using zirmel::test::fixture;
using zirmel::test::readFile;
using zirmel::test::writeFile;

namespace {

// The main Lenex 3.0 fixture. Each test that uses it loads it afresh into its own document, so no
// test sees another's changes.
QString meet3()
{
    return fixture(QStringLiteral("lenex/meet3.lef"));
}

// The value at a path through the tree: a tag name steps to the first child with that tag, a
// number to that child of a collection, "#" gives an object's id and "@name" an attribute.
QString valueAt(const TLnxAbstractElement *e, const QString &path)
{
    // Each step moves e one level down. "#" and "@name" return at once, so they only make sense as
    // the last step: any steps after them are ignored. A null e left by an earlier step stops the
    // walk with "(missing)".
    for (const QString &step : path.split(u'/')) {
        if (!e)
            return QStringLiteral("(missing)");
        if (step == u"#")
            return e->AsObject() ? QString::number(e->AsObject()->Id()) : QStringLiteral("(no object)");
        if (step.startsWith(u'@'))
            return e->GetAttribute(AttributeIndex(step.mid(1)));
        // Steps that are neither "#" nor an attribute need a container to search. An element that
        // AsContainer gives no container for yields "(no container)" instead of being
        // dereferenced.
        const TLnxAbstractObject *container = e->AsContainer();
        if (!container)
            return QStringLiteral("(no container)");
        bool isIndex = false;
        // A step that parses as an integer is a child index, and anything else is a tag name. So
        // "0" in "PERIODS/0" picks the first child, while "NAME" finds the first child with that
        // tag. An index past the last child gives null and so "(missing)".
        const int i = step.toInt(&isIndex);
        e = isIndex ? (i < container->ChildCount() ? container->ChildAt(i) : nullptr) : container->Find(TagIndex(step));
    }
    // The tests use the difference between the two results here: a path ending on data gives its
    // text, which may be "", and an absent element gives "(missing)". A path ending on an object
    // gives "(object)".
    if (!e)
        return QStringLiteral("(missing)");
    return e->AsData() ? e->AsData()->Value() : QStringLiteral("(object)");
}

QString swimTimeText(const QString &text)
{
    // The time starts at -1. On a false return the text "invalid" is reported and the time is not
    // read.
    zirmel::swim::SwimTime time = -1;
    // Valid input yields the number in the document's own time form. Both "NT" and empty text
    // parse as success with 0.
    return Lnx3SwimTime(text, time) ? QString::number(time) : QStringLiteral("invalid");
}

QString courseText(const QString &text)
{
    int length = 0;
    QString unit;
    // Length and unit are joined with a space, so "SCM33" gives 33 and "m", shown as "33 m". A
    // failed parse gives the empty string, which matches the rows that expect empty text.
    return Lnx3Course(text, length, unit) ? QString::number(length) + u' ' + unit : QString();
}

} // namespace

// Reading Lenex 3.0 files into the document.
class TstLenex3Reader : public QObject
{
    Q_OBJECT
private slots:
    // QtTest first runs each *_data slot to fill a table of rows, then runs the matching slot once
    // per row, with QFETCH reading the columns. Slots without a _data partner run once.
    void values_data();
    void values();
    void fixtureMapping_data();
    void fixtureMapping();
    void fixtureSkipsAndIndexes();
    void fixtureReference();
    void robustVariants_data();
    void robustVariants();
    void dialectByContent();
    void badInput_data();
    void badInput();
    void gapsFixture_data();
    void gapsFixture();
    void gapsFixtureProblems();
    void progressReportsLines();
};

void TstLenex3Reader::values_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Rows are named by kind and input together, so a failure report names both.
    const auto row = [](const char *kind, const char *input, const char *expected) {
        QTest::addRow("%s %s", kind, input) << QString::fromUtf8(kind) << QString::fromUtf8(input)
                                           << QString::fromUtf8(expected);
    };
    // Expected swim times are integers in the document's time form. values() also writes each one
    // with LnxFromSwimTime and reads it back with LnxToSwimTime.
    row("swimtime", "00:01:02.34", "623040");
    row("swimtime", "00:00:31.20", "312000");
    row("swimtime", "01:05:00.07", "39000070");   // an hour and more keeps its hours
    row("swimtime", "NT", "0");
    row("swimtime", "", "0");
    // Only the full hh:mm:ss.hh form with a point is accepted. A short form, minutes of 60 and a
    // comma before the hundredths all fail.
    row("swimtime", "1:02.34", "invalid");
    row("swimtime", "00:60:00.00", "invalid");
    row("swimtime", "00:01:02,34", "invalid");
    row("swimtime", "99:59:59.99", "invalid");    // does not fit the time value
    // Reaction input counts hundredths of a second with an optional sign: "+71" becomes "+00.71",
    // "+123" becomes "+01.23", and an unsigned "65" gains a "+". Four digits, a decimal point and
    // empty input all give the empty string.
    row("reaction", "+71", "+00.71");
    row("reaction", "-3", "-00.03");
    row("reaction", "+123", "+01.23");
    row("reaction", "0", "+00.00");
    row("reaction", "65", "+00.65");
    row("reaction", "+1000", "");
    row("reaction", "+0.71", "");
    row("reaction", "", "");
    // Dates must be yyyy-mm-dd and a real calendar day, so February 30 fails. A trailing part is
    // accepted only when it starts with "T" or a space, so a trailing "X" fails.
    row("date", "2025-03-09", "20250309");
    row("date", "2025-02-30", "");
    row("date", "20250309", "");
    row("date", "2019-08-29T00:00:00", "20190829");   // a time after the date counts for nothing
    row("date", "2019-08-29T10:15:00+02:00", "20190829");
    row("date", "2019-08-29 10:15", "20190829");
    row("date", "2019-08-29X", "");
    // Daytimes need two-digit hours below 24 and come out as hhmm. Seconds, when present, must be
    // below 60 and are then dropped.
    row("daytime", "09:30", "0930");
    row("daytime", "24:00", "");
    row("daytime", "9:30", "");
    row("daytime", "10:30:00", "1030");
    row("daytime", "10:30:60", "");
    // Course codes give a pool length and a unit. A number after SCM or SCY replaces the default
    // 25. An unknown code or a non-numeric suffix gives the empty string.
    row("course", "LCM", "50 m");
    row("course", "SCM", "25 m");
    row("course", "SCY", "25 y");
    row("course", "SCM33", "33 m");
    row("course", "SCM16", "16 m");
    row("course", "SCY27", "27 y");
    row("course", "OPEN", "");
    row("course", "SCMX", "");
    // The round as the document reads it: 0 heats or timed final, 1 swim-off, 2 semi, 3 final.
    row("round", "TIM", "0");
    row("round", "PRE", "0");
    row("round", "FHT", "0");
    row("round", "FIN", "3");
    row("round", "SEM", "2");
    row("round", "SOP", "1");
    row("round", "SOS", "1");
    row("round", "SOQ", "1");
    // A round code the reader does not know, such as this dotted one, falls to 0 like heats.
    row("round", "GER.RES", "0");
    // Strokes map to two-letter forms. The relay medley code and unknown strokes give the empty
    // string.
    row("stroke", "FREE", "FR");
    row("stroke", "FLY", "BU");
    row("stroke", "BACK", "BA");
    row("stroke", "BREAST", "BR");
    row("stroke", "MEDLEY", "IM");
    row("stroke", "IMRELAY", "");
    row("stroke", "UNKNOWN", "");
    // "A" maps to "X" like "X" itself. Matching is case-sensitive, so a lower-case "m" gives the
    // empty string.
    row("sex", "M", "M");
    row("sex", "F", "F");
    row("sex", "X", "X");
    row("sex", "A", "X");
    row("sex", "m", "");
    // DSQ and EXH are renamed to DQ and EX; DNS and WDR pass through unchanged.
    row("status", "DSQ", "DQ");
    row("status", "EXH", "EX");
    row("status", "DNS", "DNS");
    row("status", "WDR", "WDR");
    // Age calculation types become small integers, and "SEASON" gives -1.
    row("agedate", "YEAR", "0");
    row("agedate", "DATE", "1");
    row("agedate", "POR", "2");
    row("agedate", "CAN.FNQ", "3");
    row("agedate", "LUX", "4");
    row("agedate", "SEASON", "-1");
}

void TstLenex3Reader::values()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString got;
    // Dispatch is by the kind column. A kind not listed here leaves got empty, which would pass
    // only for rows that expect empty text.
    if (kind == u"swimtime")
        got = swimTimeText(input);
    else if (kind == u"reaction")
        got = Lnx3ReactionTime(input);
    else if (kind == u"date")
        got = Lnx3Date(input);
    else if (kind == u"daytime")
        got = Lnx3Daytime(input);
    else if (kind == u"course")
        got = courseText(input);
    else if (kind == u"round")
        got = QString::number(LnxToEventType(Lnx3Round(input)));
    else if (kind == u"stroke")
        got = Lnx3Stroke(input);
    else if (kind == u"sex")
        got = Lnx3Sex(input);
    else if (kind == u"status")
        got = Lnx3StatusCode(input);
    else if (kind == u"agedate")
        got = QString::number(Lnx3AgeCalcType(input));
    QCOMPARE(got, expected);
    // What the reader writes reads back as the same time in the document's own form.
    if (kind == u"swimtime" && expected != u"invalid" && expected != u"0")
        QCOMPARE(LnxToSwimTime(lxkValid, LnxFromSwimTime(lxkValid, expected.toInt())), expected.toInt());
    // Each accepted reaction text converts back through LnxToReactionTime to a value of four
    // characters.
    if (kind == u"reaction" && !expected.isEmpty())
        QCOMPARE(LnxToReactionTime(expected).size(), 4);
}

void TstLenex3Reader::fixtureMapping_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *path, const char *expected) {
        // Row names are the paths themselves, so a failure names the element that differs.
        QTest::newRow(path) << QString::fromUtf8(path) << QString::fromUtf8(expected);
    };
    row("VERSION", "3.0");
    row("CONSTRUCTOR/NAME", "Probeschreiber");
    row("CONSTRUCTOR/VERSION", "3.2.1");
    row("CONSTRUCTOR/CONTACT/EMAIL", "probe@example.org");
    // MEET → COMPETITION
    const auto at = [&row](const char *path, const char *expected) {
        // Every path passed to at is prefixed with "COMPETITIONS/0/", the first competition:
        // at("NAME", …) checks "COMPETITIONS/0/NAME". The temporary QByteArray lives until the end
        // of the full expression, which covers the row call.
        row(QByteArray(QByteArray("COMPETITIONS/0/") + path).constData(), expected);
    };
    at("NAME", "Herbstpokal Müllheim & Umgebung");
    at("PLACE", "Müllheim");
    at("STATE", "BW");
    at("NATION", "GER");
    // The meet's course is stored as a pool length (PL) and a unit (PM).
    at("PL", "25");
    at("PM", "m");
    at("DEADLINE", "20251015");
    at("MAXIENTRIES", "6");
    at("POOLNAME", "Hallenbad Süd");
    at("CALCAGETYPE", "0");
    at("ETMFROM", "20241001");
    at("CONTACT/NAME", "Rita Rand");
    at("CONTACT/PHONE", "+49 7631 0");
    // "#" reads the object id itself, here the point table's, not a child element.
    at("POINTTABLE/#", "99999");
    at("POINTTABLE/NAME", "Punkte <Test>");
    // SESSION → PERIOD, EVENT with SWIMSTYLE and AGEGROUPs → EVENT with CATs
    at("PERIODS/0/NUM", "1");
    at("PERIODS/0/DATE", "20251108");
    at("PERIODS/0/TIME", "0900");
    at("PERIODS/0/NAME", "Samstag Vormittag");
    at("PERIODS/1/TIME", "1430");
    at("PERIODS/0/EVENTS/0/#", "1101");
    at("PERIODS/0/EVENTS/0/NUM", "1");
    at("PERIODS/0/EVENTS/0/SEX", "F");
    at("PERIODS/0/EVENTS/0/TYPE", "TIM");
    at("PERIODS/0/EVENTS/0/DIS", "100");
    at("PERIODS/0/EVENTS/0/DISCNT", "1");
    at("PERIODS/0/EVENTS/0/STR", "FR");
    // The first event carries no NAME element, unlike the second event of the second period, which
    // has one.
    at("PERIODS/0/EVENTS/0/NAME", "(missing)");
    at("PERIODS/0/EVENTS/0/FEE", "450");
    at("PERIODS/0/EVENTS/0/FEE/@currency", "EUR");
    // Ages 10 to 11 on the age date of 2025: born 2014 or 2015.
    at("PERIODS/0/EVENTS/0/CATS/0/#", "1");
    at("PERIODS/0/EVENTS/0/CATS/0/MIN", "2014");
    at("PERIODS/0/EVENTS/0/CATS/0/MAX", "2015");
    at("PERIODS/0/EVENTS/0/CATS/0/NAME", "Jugend D");
    // -1 marks an open bound. This group only has an upper birth-year bound of 2013.
    at("PERIODS/0/EVENTS/0/CATS/1/MIN", "-1");
    at("PERIODS/0/EVENTS/0/CATS/1/MAX", "2013");
    at("PERIODS/0/EVENTS/0/CATS/1/SEX", "F");
    at("PERIODS/0/EVENTS/1/SEX", "X");
    at("PERIODS/0/EVENTS/1/DIS", "50");
    at("PERIODS/0/EVENTS/1/DISCNT", "4");
    at("PERIODS/0/EVENTS/1/STR", "IM");
    at("PERIODS/0/EVENTS/1/CATS/0/MIN", "-1");
    at("PERIODS/0/EVENTS/1/CATS/0/MAX", "-1");
    at("PERIODS/1/EVENTS/0/TYPE", "FIN");
    at("PERIODS/1/EVENTS/0/PEID", "1199");
    at("PERIODS/1/EVENTS/0/STR", "BR");
    at("PERIODS/1/EVENTS/1/TYPE", "SOS");
    // The event's stroke is stored as "XX" and kept, and its sex stays missing.
    at("PERIODS/1/EVENTS/1/STR", "XX");
    at("PERIODS/1/EVENTS/1/NAME", "50m Beine Freistil");
    at("PERIODS/1/EVENTS/1/SEX", "(missing)");
    at("PERIODS/1/EVENTS/1/CATS/0/#", "1");   // handed out: the file has none
    // CLUB → CLUB, ATHLETE → PERSON
    at("CLUBS/0/#", "501");
    at("CLUBS/0/NAME", "SV Wasserfloh & Co");
    at("CLUBS/0/CODE", "1234");
    at("CLUBS/0/NATION", "GER");
    at("CLUBS/0/LSC", "04");
    at("CLUBS/0/SHORTNAME", "Wasserfloh");
    at("CLUBS/0/CONTACT/NAME", "Karl Kasse");
    at("CLUBS/0/PERSONS/0/#", "2001");
    at("CLUBS/0/PERSONS/0/NAME", "Quelle");
    at("CLUBS/0/PERSONS/0/FNAME", "Jördis");
    at("CLUBS/0/PERSONS/0/SEX", "F");
    at("CLUBS/0/PERSONS/0/YOB", "2014");
    at("CLUBS/0/PERSONS/0/BIRTHDATE", "20140305");
    at("CLUBS/0/PERSONS/0/LICENSE", "301234");
    at("CLUBS/0/PERSONS/0/NATION", "GER");
    at("CLUBS/0/PERSONS/1/NAME", "van der Bach");
    at("CLUBS/0/PERSONS/1/YOB", "2010");
    // ENTRY → ENTRY, RESULT → RESULT with SPLITs
    at("CLUBS/0/PERSONS/0/ENTRIES/0/EID", "1101");
    at("CLUBS/0/PERSONS/0/ENTRIES/0/TIME", "E00h01:15.30");
    at("CLUBS/0/PERSONS/0/ENTRIES/1/EID", "1202");
    at("CLUBS/0/PERSONS/0/ENTRIES/1/TIME", "(missing)");   // NT
    at("CLUBS/0/PERSONS/0/RESULTS/0/#", "3001");
    at("CLUBS/0/PERSONS/0/RESULTS/0/EID", "1101");
    at("CLUBS/0/PERSONS/0/RESULTS/0/TIME", "V00h01:14.92");
    at("CLUBS/0/PERSONS/0/RESULTS/0/RANK", "2");
    at("CLUBS/0/PERSONS/0/RESULTS/0/RT", "+00.71");
    at("CLUBS/0/PERSONS/0/RESULTS/0/CODE", "(missing)");
    at("CLUBS/0/PERSONS/0/RESULTS/0/SPLITS/0/@dis", "50");
    // A path ending on a SPLIT gives its text, the split time; "@dis" reads its distance attribute
    // instead.
    at("CLUBS/0/PERSONS/0/RESULTS/0/SPLITS/0", "V00h00:35.80");
    at("CLUBS/0/PERSONS/0/RESULTS/0/SPLITS/1/@dis", "100");
    at("CLUBS/0/PERSONS/0/RESULTS/0/SPLITS/1", "V00h01:14.92");
    // A disqualified swim keeps its time as an invalid one, has no place and a code.
    at("CLUBS/0/PERSONS/1/RESULTS/0/TIME", "I00h02:58.40");
    // RANK -1 means no place.
    at("CLUBS/0/PERSONS/1/RESULTS/0/RANK", "-1");
    at("CLUBS/0/PERSONS/1/RESULTS/0/CODE", "DQ");
    at("CLUBS/0/PERSONS/1/RESULTS/0/COMMENT", "Wende <unsauber>");
    at("CLUBS/0/PERSONS/1/RESULTS/0/SPLITS/1/@dis", "100");
    // A split without a time is an empty data element, not a missing one.
    at("CLUBS/0/PERSONS/1/RESULTS/0/SPLITS/1", "");   // NT
    at("CLUBS/0/PERSONS/1/RESULTS/1/TIME", "(missing)");
    at("CLUBS/0/PERSONS/1/RESULTS/1/CODE", "DNS");
    // RELAY → RELAY with its age group, entries, results and RELAYPOSITION → POSITION
    at("CLUBS/0/RELAYS/0/#", "1");
    at("CLUBS/0/RELAYS/0/NUM", "1");
    at("CLUBS/0/RELAYS/0/SEX", "X");
    at("CLUBS/0/RELAYS/0/CAT/MIN", "2012");
    at("CLUBS/0/RELAYS/0/CAT/MAX", "2015");
    at("CLUBS/0/RELAYS/0/ENTRIES/0/EID", "1102");
    at("CLUBS/0/RELAYS/0/ENTRIES/0/TIME", "E00h02:40.00");
    // POSITIONS/1 is the second position, numbered 2. Its PID is the person id kept from the file.
    at("CLUBS/0/RELAYS/0/ENTRIES/0/POSITIONS/1/NUM", "2");
    at("CLUBS/0/RELAYS/0/ENTRIES/0/POSITIONS/1/PID", "2002");
    at("CLUBS/0/RELAYS/0/RESULTS/0/TIME", "V00h02:31.07");
    at("CLUBS/0/RELAYS/0/RESULTS/0/RANK", "1");
    at("CLUBS/0/RELAYS/0/RESULTS/0/RT", "+00.65");
    at("CLUBS/0/RELAYS/0/RESULTS/0/SPLITS/0", "V00h00:37.10");
    at("CLUBS/0/RELAYS/0/RESULTS/0/POSITIONS/0/NUM", "1");
    at("CLUBS/0/RELAYS/0/RESULTS/0/POSITIONS/0/PID", "2001");
    at("CLUBS/0/RELAYS/0/RESULTS/0/POSITIONS/0/RT", "+00.65");
    at("CLUBS/0/RELAYS/0/RESULTS/0/POSITIONS/1/RT", "-00.03");
    at("CLUBS/0/RELAYS/0/RESULTS/0/POSITIONS/1/CODE", "DQ");
    // A club without id and an athlete without one, who gets an id above all others.
    at("CLUBS/1/#", "0");
    at("CLUBS/1/NAME", "Gäste ohne Verein");
    at("CLUBS/1/PERSONS/0/#", "2003");
    at("CLUBS/1/PERSONS/0/RESULTS/0/TIME", "V00h00:48.26");   // an exhibition swim is valid
    at("CLUBS/1/PERSONS/0/RESULTS/0/CODE", "EX");
    // Heats and lanes of the start list, the result's points
    at("CLUBS/0/PERSONS/0/ENTRIES/0/HEAT", "1");
    at("CLUBS/0/PERSONS/0/ENTRIES/0/LANE", "3");
    at("CLUBS/0/PERSONS/0/RESULTS/0/LANE", "3");
    at("CLUBS/0/PERSONS/0/RESULTS/0/POINTS", "412");
    // RECORDLIST with its records
    row("RECORDLISTS/0/NAME", "Vereinsrekorde");
    row("RECORDLISTS/0/TYPE", "SV.WASSERFLOH");
    row("RECORDLISTS/0/PL", "25");
    row("RECORDLISTS/0/SEX", "F");
    row("RECORDLISTS/0/RECORDS/0/TIME", "V00h00:29.99");
    row("RECORDLISTS/0/RECORDS/0/DIS", "50");
    row("RECORDLISTS/0/RECORDS/0/STR", "FR");
    row("RECORDLISTS/0/RECORDS/0/PERSON/NAME", "Rekord");
    row("RECORDLISTS/0/RECORDS/0/PERSON/YOB", "1990");
}

void TstLenex3Reader::fixtureMapping()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    TLenex doc;
    // Each row loads the fixture into a fresh document, so rows cannot affect each other.
    QVERIFY(doc.LoadFromFile(meet3()));
    QCOMPARE(valueAt(doc.Root(), path), expected);
}

void TstLenex3Reader::fixtureSkipsAndIndexes()
{
    TLenex doc;
    QVERIFY(doc.LoadFromFile(meet3()));
    // The fixture is recognised as Lenex 3 and yields no problem keys, although many parts of it
    // are not kept.
    QCOMPARE(doc.Dialect(), lxdLenex3);
    QCOMPARE(zirmel::test::problemKeys(doc), QStringList());
    QCOMPARE(doc.Declaration(), QStringLiteral("xml version=\"1.0\" encoding=\"UTF-8\""));
    // Time standards, officials, the bank and the extensions are not kept, and each is named.
    QCOMPARE(zirmel::test::notKept(doc),
             (QStringList{"FEE type=LATEENTRY.INDIVIDUAL@ x1", "LENEX@revisiondate x1", "CONSTRUCTOR@registration x1",
                          "MEET@timing x1", "MEET@zz.extension x1", "FACILITY@city x1", "FACILITY@nation x1",
                          "MEET/BANK@ x1", "SESSION@warmupfrom x1", "SESSION/POOL@ x1", "EVENT@order x1",
                          "SWIMSTYLE@name x1", "EVENT/LIVESTREAM@ x1", "ATHLETE@swrid x1", "ATHLETE/HANDICAP@ x1",
                          "RELAY@agetotalmin x1", "RELAY@agetotalmax x1", "CLUB/OFFICIALS@ x1", "CLUB@type x1",
                          "LENEX/TIMESTANDARDLISTS@ x1"}));
    QStringList top;
    for (const auto &child : doc.Root()->Children())
        top << child->TagName();
    // The root's children come in this order: the converted meets appear as COMPETITIONS and the
    // record lists as RECORDLISTS.
    QCOMPARE(top, (QStringList{"VERSION", "CONSTRUCTOR", "COMPETITIONS", "RECORDLISTS"}));

    const TLnxObject *competition = doc.Competitions()->ChildAt(0)->AsObject();
    QStringList fees;
    // Fees are direct children of the competition. Only three remain, because the late-entry fee
    // is not kept. The relay fee has no currency, hence "RELAY=900 " with a trailing space.
    for (const auto &child : competition->Children()) {
        if (child->Tag() == lxtFEE)
            fees << child->GetAttribute(lxaTYPE) + u'=' + child->AsData()->Value() + u' '
                        + child->GetAttribute(lxaCURRENCY);
    }
    QCOMPARE(fees, (QStringList{"CLUB=1500 EUR", "PERSON=450 EUR", "RELAY=900 "}));

    // The ids of the file stay, so the document's lookups find what entries and results name.
    doc.BuildIndex();
    QCOMPARE(doc.Errors(), QStringList());
    doc.SelectCompetition(0);
    // The age year 2025 and the session dates of November 8 and 9 come from the first competition.
    QCOMPARE(doc.AgeYear(), 2025);
    QCOMPARE(doc.FirstDate().date(), QDate(2025, 11, 8));
    QCOMPARE(doc.LastDate().date(), QDate(2025, 11, 9));
    QCOMPARE(doc.FindEvent(1202)->ChildText(lxtNAME), QStringLiteral("50m Beine Freistil"));
    QCOMPARE(doc.FindPerson(2003)->ChildText(lxtFNAME), QStringLiteral("Ida"));
    // The highest person id is the one handed to the athlete without an id.
    QCOMPARE(doc.MaxPersonId(), 2003);
    // The competition carries all six flags. Event 1102 has only the plain entries and results
    // bits, and event 1201 only results.
    QCOMPARE(int(doc.Competition()->Flags()), lxfEntries | lxfResults | lxfPersonEntries | lxfRelayEntries
                                                  | lxfPersonResults | lxfRelayResults);
    QCOMPARE(int(doc.FindEvent(1102)->Flags()), lxfEntries | lxfResults);
    QCOMPARE(int(doc.FindEvent(1201)->Flags()), int(lxfResults));
    QCOMPARE(doc.RecordLists().size(), 1);
    QCOMPARE(doc.RecordLists().first().name, QStringLiteral("Vereinsrekorde"));
    // The age group reads back as the ages of the file.
    const TLnxObject *cat = doc.FindEvent(1101)->FindCollection(lxtCATS)->ChildAt(0)->AsObject();
    const CatAges ages = LnxCatAges(doc.AgeYear(), cat->ChildInt(lxtMIN), cat->ChildInt(lxtMAX));
    QCOMPARE(ages.minAge, 10);
    QCOMPARE(ages.maxAge, 11);
}

void TstLenex3Reader::fixtureReference()
{
    // The whole tree, written in the document's own dialect.
    TLenex doc;
    QVERIFY(doc.LoadFromFile(meet3()));
    // The saved bytes must match meet3-early.lef byte for byte. Any change to how the writer
    // orders, spaces or escapes its output shows up here.
    QCOMPARE(doc.SaveToBytes(), readFile(fixture(QStringLiteral("lenex/meet3-early.lef"))));
}

void TstLenex3Reader::robustVariants_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Every row is a variant of the meet3 bytes that must give the same tree as the plain fixture.
    const QByteArray plain = readFile(meet3());
    QByteArray crlf = plain;
    crlf.replace("\n", "\r\n");
    // A UTF-8 byte-order mark goes in front, and every line feed becomes CR LF.
    QTest::newRow("byte-order mark and CR LF") << QByteArray("\xEF\xBB\xBF" + crlf);
    QByteArray oneLine = plain;
    // All line feeds are removed, putting the whole file on one line.
    oneLine.replace("\n", "");
    QTest::newRow("one long line") << oneLine;
    // The UTF-8 bytes are decoded and re-encoded as Latin-1, then the declaration is rewritten to
    // name the new encoding.
    QByteArray latin1 = QStringEncoder(QStringEncoder::Latin1)(QStringDecoder(QStringDecoder::Utf8)(plain));
    latin1.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    QTest::newRow("ISO-8859-1") << latin1;
    QByteArray references = plain;
    // Two names lose their raw UTF-8 bytes in favour of a hex and a decimal character reference.
    // Both must read back as the same text.
    references.replace("J\xC3\xB6rdis", "J&#xF6;rdis").replace("M\xC3\xBCllheim", "M&#252;llheim");
    QTest::newRow("character references") << references;
    QByteArray later = plain;
    // Version 3.1 with an extra root attribute, an XML comment and an unknown element wrapping an
    // ATHLETE, plus two unknown result attributes. QByteArray::replace changes every occurrence of
    // the pattern.
    later.replace("version=\"3.0\"", "version=\"3.1\" created=\"2026-01-01T10:00:00\"");
    later.replace("<ATHLETES>", "<ATHLETES><!-- comment --><FUTURE.THING a=\"1\"><ATHLETE/></FUTURE.THING>");
    later.replace("<RESULT resultid=\"3001\"", "<RESULT late=\"no\" swimdistance=\"0\" resultid=\"3001\"");
    QTest::newRow("later version and extensions") << later;
    QByteArray doctype = plain;
    // A document type declaration without an internal subset is accepted, unlike the entity
    // declarations in badInput.
    doctype.replace("?>\n", "?>\n<!DOCTYPE LENEX>\n");
    QTest::newRow("document type") << doctype;
}

void TstLenex3Reader::robustVariants()
{
    QFETCH(QByteArray, bytes);
    TLenex plain;
    // The plain fixture supplies the expected tree dump and not-kept list.
    QVERIFY(plain.LoadFromFile(meet3()));
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(bytes));
    QCOMPARE(doc.Dialect(), lxdLenex3);
    QCOMPARE(zirmel::test::problemKeys(doc), QStringList());
    QString expected = dumpTree(plain.Root());
    QStringList notKept = zirmel::test::notKept(plain);
    // Only the 3.1 row changes what is expected: the dumped version, plus four extra not-kept
    // entries. FUTURE.THING counts once per ATHLETES element the replacement hit.
    if (bytes.contains("version=\"3.1\"")) {
        expected.replace(QStringLiteral("VERSION=3.0"), QStringLiteral("VERSION=3.1"));
        notKept << "LENEX@created x1" << "RESULT@late x1" << "RESULT@swimdistance x1" << "ATHLETES/FUTURE.THING@ x2";
    }
    QCOMPARE(dumpTree(doc.Root()), expected);
    QStringList got = zirmel::test::notKept(doc);
    // Both lists are sorted before comparing, so only their contents must agree, not the order in
    // which they were read.
    got.sort();
    notKept.sort();
    QCOMPARE(got, notKept);
}

void TstLenex3Reader::dialectByContent()
{
    // The temporary directory and everything written into it go away when tmp leaves scope.
    QTemporaryDir tmp;
    const QByteArray bytes = readFile(meet3());
    TLenex reference;
    QVERIFY(reference.LoadFromBytes(bytes));

    // Neither the extension nor the name of the zip member decides.
    const QString text = tmp.filePath(QStringLiteral("ergebnisse.txt"));
    // The same bytes under a .txt name still give the Lenex 3 dialect and the same tree.
    writeFile(text, bytes);
    TLenex doc;
    QVERIFY(doc.LoadFromFile(text));
    QCOMPARE(doc.Dialect(), lxdLenex3);
    QCOMPARE(dumpTree(doc.Root()), dumpTree(reference.Root()));

    // The bytes are zipped into meet.lxf as a member with an unrelated name. Loading the archive
    // still finds it, with no errors and the same tree.
    writeFile(tmp.filePath(QStringLiteral("in/Anders benannt.lef")), bytes);
    TOxaFileList list(tmp.filePath(QStringLiteral("in/")));
    list.Add(QStringLiteral("Anders benannt.lef"));
    QCOMPARE(list.ZipTo(tmp.filePath(QStringLiteral("meet.lxf"))), TOxaFileList::ZipDone);
    QVERIFY(doc.LoadFromFile(tmp.filePath(QStringLiteral("meet.lxf"))));
    QCOMPARE(doc.Dialect(), lxdLenex3);
    QCOMPARE(doc.Errors(), QStringList());
    QCOMPARE(dumpTree(doc.Root()), dumpTree(reference.Root()));

    // The older fixture is recognised as the early dialect, whose name is "early".
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/meet.lef"))));
    QCOMPARE(doc.Dialect(), lxdEarly);
    QCOMPARE(TLenex::DialectName(doc.Dialect()), QStringLiteral("early"));
    // A failed load of a missing file leaves Dialect at unknown, and the unknown dialect's name is
    // empty.
    QVERIFY(!doc.LoadFromFile(tmp.filePath(QStringLiteral("none.lef"))));
    QCOMPARE(doc.Dialect(), lxdUnknown);
    QCOMPARE(TLenex::DialectName(doc.Dialect()), QString());
    // A new document starts in the early dialect, and the Lenex 3 dialect's name is "3.0".
    doc.NewDocument(QStringLiteral("Zirmel"), QStringLiteral("2026.1"));
    QCOMPARE(doc.Dialect(), lxdEarly);
    QCOMPARE(TLenex::DialectName(lxdLenex3), QStringLiteral("3.0"));
}

void TstLenex3Reader::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QStringList>("problems");   // "kind line:column"; a tree when none is an error
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LENEX version=\"3.0\">\n";
    const QByteArray meet = head + "<MEETS>\n<MEET name=\"M\" city=\"C\" nation=\"GER\">\n<CLUBS>\n<CLUB name=\"K\">\n";

    // A root other than LENEX is reported as not-lenex at 2:1, and the dialect falls back to
    // early.
    QTest::newRow("not lenex") << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>\n") << int(lxdEarly)
                               << QStringList{"not-lenex 2:1"};
    QTest::newRow("tag mismatch") << QByteArray(meet + "</ATHLETES>\n</CLUB></CLUBS></MEET></MEETS></LENEX>\n")
                                  << int(lxdLenex3) << QStringList{"broken-xml 7:3"};
    QTest::newRow("cut off") << QByteArray(meet + "<ATHLETES>\n<ATHLETE athleteid=\"1\" lastname=\"A")
                             << int(lxdLenex3) << QStringList{"broken-xml 8:34"};
    QTest::newRow("not the declared encoding")
        << QByteArray(head + "<MEETS>\n<MEET name=\"M\xFCller\"/></MEETS></LENEX>\n") << int(lxdLenex3)
        << QStringList{"not-utf8 4:14"};
    // A repeated attribute on the root is broken XML. With no declaration, the root sits at 1:1.
    QTest::newRow("attribute given twice") << QByteArray("<LENEX version=\"3.0\" version=\"3.0\">\n</LENEX>\n")
                                           << int(lxdLenex3) << QStringList{"broken-xml 1:1"};
    QTest::newRow("content after the root") << QByteArray(head + "</LENEX>\n<LENEX version=\"3.0\"/>\n")
                                            << int(lxdLenex3) << QStringList{"broken-xml 4:1"};
    // An internal subset whose entities nest references to one another is refused at its first
    // declaration, 3:1, instead of being expanded.
    QTest::newRow("entity declared") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE LENEX [\n"
                                                   "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                                                   "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                                                   "]>\n<LENEX version=\"3.0\"><MEETS><MEET name=\"&b;\"/></MEETS></LENEX>\n")
                                     << int(lxdLenex3) << QStringList{"broken-xml 3:1"};
    // A lone "&" is taken as it stands.
    QTest::newRow("unescaped ampersand") << QByteArray(head + "<MEETS><MEET name=\"A & B\"/></MEETS></LENEX>")
                                         << int(lxdLenex3) << QStringList();
    // Values the document cannot hold are warnings: the rest of the file still counts.
    QTest::newRow("bad values")
        << QByteArray(meet + "<ATHLETES>\n<ATHLETE athleteid=\"1\" lastname=\"A\" birthdate=\"2010-13-01\">\n"
                             "<RESULTS><RESULT resultid=\"1\" eventid=\"1\" swimtime=\"1:02.34\">\n"
                             "<SPLITS><SPLIT distance=\"50\" swimtime=\"00:00:3O.00\"/></SPLITS>\n"
                             "</RESULT></RESULTS></ATHLETE></ATHLETES>\n</CLUB></CLUBS>\n"
                             "<FEES><FEE type=\"CLUB\" value=\"12.50\"/></FEES>\n</MEET></MEETS></LENEX>\n")
        << int(lxdLenex3)
        << QStringList{"invalid-date 8:1", "invalid-swim-time 9:10", "invalid-swim-time 10:9", "invalid-fee 13:7"};
    // Version 2.0 is still read in the Lenex 3 dialect, with other-version reported at the root,
    // 1:1.
    QTest::newRow("other version") << QByteArray("<LENEX version=\"2.0\"/>") << int(lxdLenex3)
                                   << QStringList{"other-version 1:1"};
}

void TstLenex3Reader::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, dialect);
    QFETCH(QStringList, problems);
    TLenex doc;
    // LoadFromBytes is called without a progress object here; progressReportsLines passes one.
    const bool loaded = doc.LoadFromBytes(bytes);
    QCOMPARE(int(doc.Dialect()), dialect);
    // Each problem carries the line and column where its element starts. In the bad values row,
    // 9:10, 10:9 and 13:7 are the columns just after "<RESULTS>", "<SPLITS>" and "<FEES>".
    QCOMPARE(zirmel::test::problemKeys(doc), problems);
    // Warnings such as invalid-date still give a successful load with a root. Only errors make
    // loading fail and leave Root null.
    QCOMPARE(loaded, !doc.HasErrors());
    QCOMPARE(doc.Root() != nullptr, !doc.HasErrors());
}

void TstLenex3Reader::gapsFixture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const auto at = [](const char *path, const char *expected) {
        QTest::newRow(path) << QString::fromUtf8(path) << QString::fromUtf8(expected);
    };
    // Dates with a time part: the session dates, the age date (ages 10 to 11 in 2019) and the
    // birth date; a daytime with seconds.
    at("COMPETITIONS/0/PERIODS/0/DATE", "20190829");
    at("COMPETITIONS/0/PERIODS/0/TIME", "1030");
    at("COMPETITIONS/0/PERIODS/1/TIME", "(missing)");   // "9:3", with a warning
    // With the age year 2019, ages 10 to 11 give 2019 − 11 = 2008 as MIN and 2019 − 10 = 2009 as
    // MAX.
    at("COMPETITIONS/0/PERIODS/0/EVENTS/0/CATS/0/MIN", "2008");
    at("COMPETITIONS/0/PERIODS/0/EVENTS/0/CATS/0/MAX", "2009");
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/YOB", "2008");
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/BIRTHDATE", "20080305");
    // The start list: heat numbers by their ids, lanes, the course of the entry time.
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/ENTRIES/0/HEAT", "2");
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/ENTRIES/0/LANE", "4");
    // The course of the entry time is stored on the entry itself as PL and PM.
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/ENTRIES/0/PL", "25");
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/ENTRIES/0/PM", "m");
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/ENTRIES/1/HEAT", "(missing)");   // no such heat, a warning
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/ENTRIES/1/LANE", "2");
    // Places without rankings.
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/RESULTS/0/RANK", "3");
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/RESULTS/0/HEAT", "2");
    // The second result has no place, so RANK is -1.
    at("COMPETITIONS/0/CLUBS/0/PERSONS/0/RESULTS/1/RANK", "-1");
    // The record list and its records.
    at("RECORDLISTS/0/NAME", "Landesrekorde Jugend");
    at("RECORDLISTS/0/TYPE", "LAND.JUG");
    at("RECORDLISTS/0/PL", "50");
    at("RECORDLISTS/0/SEX", "F");
    at("RECORDLISTS/0/NATION", "GER");
    at("RECORDLISTS/0/LSC", "NRW");
    at("RECORDLISTS/0/UPDATED", "20190115");
    at("RECORDLISTS/0/MINAGE", "12");
    at("RECORDLISTS/0/MAXAGE", "13");
    at("RECORDLISTS/0/RECORDS/0/TIME", "V00h00:58.12");
    at("RECORDLISTS/0/RECORDS/0/COMMENT", "Zwischenzeit");
    at("RECORDLISTS/0/RECORDS/0/DIS", "100");
    at("RECORDLISTS/0/RECORDS/0/STR", "FR");
    at("RECORDLISTS/0/RECORDS/0/MEETINFO/NAME", "Sommerfest");
    at("RECORDLISTS/0/RECORDS/0/MEETINFO/PLACE", "Seestadt");
    at("RECORDLISTS/0/RECORDS/0/MEETINFO/DATE", "20180701");
    at("RECORDLISTS/0/RECORDS/0/PERSON/NAME", "Quelle");
    at("RECORDLISTS/0/RECORDS/0/PERSON/FNAME", "Ada");
    at("RECORDLISTS/0/RECORDS/0/PERSON/YOB", "2008");
    at("RECORDLISTS/0/RECORDS/0/PERSON/CLUB/NAME", "SV Probe");
    at("RECORDLISTS/0/RECORDS/0/PERSON/CLUB/CODE", "1234");
    at("RECORDLISTS/0/RECORDS/0/SPLITS/0", "V00h00:28.01");
    at("RECORDLISTS/0/RECORDS/0/SPLITS/0/@dis", "50");
    // The second record is a relay, four swimmers by DISCNT, with its team and positions under
    // RELAY.
    at("RECORDLISTS/0/RECORDS/1/DISCNT", "4");
    at("RECORDLISTS/0/RECORDS/1/STR", "IM");
    at("RECORDLISTS/0/RECORDS/1/RELAY/NAME", "SV Probe I");
    at("RECORDLISTS/0/RECORDS/1/RELAY/CLUB/NAME", "SV Probe");
    at("RECORDLISTS/0/RECORDS/1/RELAY/POSITIONS/1/NUM", "2");
    at("RECORDLISTS/0/RECORDS/1/RELAY/POSITIONS/1/PERSON/NAME", "Bach");
}

void TstLenex3Reader::gapsFixture()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    TLenex doc;
    // Each row loads this second fixture, which holds dates with time parts, daytimes with
    // seconds, heats by id and full record lists.
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/gaps3.lef"))));
    QCOMPARE(valueAt(doc.Root(), path), expected);
}

void TstLenex3Reader::gapsFixtureProblems()
{
    TLenex doc;
    QVERIFY(doc.LoadFromFile(fixture(QStringLiteral("lenex/gaps3.lef"))));
    // Unlike the one-argument calls elsewhere, this list includes a not-kept entry, with its
    // position 36:17, next to the daytime warning.
    QCOMPARE(zirmel::test::problemKeys(doc, true), (QStringList{"invalid-daytime 22:9", "not-kept 36:17"}));
    // Exactly one thing is skipped: an entry's heatid attribute, once.
    QCOMPARE(zirmel::test::notKept(doc), QStringList{"ENTRY@heatid x1"});
    // What was read is written in the element-based dialect and reads back the same.
    TLenex back;
    // Writing and reading again gives no problems and the same tree, so the warnings and skipped
    // parts of the first read do not come back.
    QVERIFY(back.LoadFromBytes(doc.SaveToBytes()));
    QCOMPARE(zirmel::test::problemKeys(back), QStringList());
    QCOMPARE(dumpTree(back.Root()), dumpTree(doc.Root()));
}

void TstLenex3Reader::progressReportsLines()
{
    // Recorder keeps every done value passed to setValue and ignores the total.
    struct Recorder : zirmel::core::Progress
    {
        QList<qint64> lines;
        void setValue(qint64 done, qint64) override { lines.append(done); }
    } recorder;
    QByteArray bytes = "<LENEX version=\"3.0\">\n<MEETS><MEET name=\"M\"><CLUBS><CLUB name=\"K\"><ATHLETES>\n";
    for (int i = 1; i <= 3000; ++i)
        bytes += "<ATHLETE athleteid=\"" + QByteArray::number(i) + "\" lastname=\"Name\" firstname=\"Vorname\"/>\n";
    bytes += "</ATHLETES></CLUB></CLUBS></MEET></MEETS>\n</LENEX>\n";
    TLenex doc;
    QVERIFY(doc.LoadFromBytes(bytes, recorder));
    // More than two reports means progress is given during the read, not just at its ends.
    // is_sorted accepts repeated values but no decrease.
    QVERIFY(recorder.lines.size() > 2);
    QVERIFY(std::is_sorted(recorder.lines.begin(), recorder.lines.end()));
    QCOMPARE(recorder.lines.last(), 3005);   // the end of input, after the last line feed
}

// QTEST_GUILESS_MAIN builds a main without a GUI application. The .moc include provides the
// meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TstLenex3Reader)
#include "tst_lenex3reader.moc"
