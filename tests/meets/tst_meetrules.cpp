// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/cupclasses.h"
#include "meets/fixedprogramme.h"
#include "meets/meetfees.h"
#include "meets/meetrules.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::meets;
using core::DateValue;

namespace {

// Shorthand for a set DateValue of a calendar day, so the cases below read as plain dates.
DateValue day(int y, int m, int d)
{
    return DateValue::fromDate(QDate(y, m, d));
}

// Maps an unset DateValue to a null QDate, so QCOMPARE can check an unset result against QDate()
// straight from the data tables.
QDate dateOf(DateValue v)
{
    return v.isSet() ? v.date() : QDate();
}

} // namespace

// The rules of meet rows without a database: corrections before saving, date defaults,
// deadline colours, the fixed programmes, fee texts and the cup class list.
class TstMeetRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a date field, its value before, the meet's first day and the value
    // ApplyBeforePostRules must leave. A last day, deadline, entry-time date or limit end later
    // than or before the first day is moved to it as the rows show: a deadline of 25 May with the
    // first day on 18 May becomes 18 May, while 4 May stays. An unset age date takes the first
    // day, and an unset deadline stays unset.
    void beforePost_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("expected");
        // The first day shared by the rows that have one; with it as both bounds, any cut lands on
        // 18 May.
        const QDate may18(2024, 5, 18);
        QTest::newRow("last day before first") << "MAXDATE" << QDate(2024, 5, 1) << may18 << may18;
        QTest::newRow("last day kept") << "MAXDATE" << QDate(2024, 5, 20) << may18 << QDate(2024, 5, 20);
        QTest::newRow("age date unset") << "AGEDATE" << QDate() << may18 << may18;
        QTest::newRow("age date kept") << "AGEDATE" << QDate(2024, 12, 31) << may18 << QDate(2024, 12, 31);
        QTest::newRow("deadline after first day") << "DEADLINE" << QDate(2024, 5, 25) << may18 << may18;
        QTest::newRow("deadline before") << "DEADLINE" << QDate(2024, 5, 4) << may18 << QDate(2024, 5, 4);
        QTest::newRow("no deadline stays") << "DEADLINE" << QDate() << may18 << QDate();
        QTest::newRow("entry-time date after") << "ETIMEDATE" << QDate(2024, 6, 1) << may18 << may18;
        QTest::newRow("limit end after") << "LIMITMAXDATE" << QDate(2024, 6, 1) << may18 << may18;
        // Without a first day nothing is cut to it: an unset bound must not wipe the dates.
        QTest::newRow("deadline, no first day") << "DEADLINE" << QDate(2024, 5, 4) << QDate() << QDate(2024, 5, 4);
        QTest::newRow("entry-time, no first day") << "ETIMEDATE" << QDate(2023, 10, 1) << QDate() << QDate(2023, 10, 1);
        QTest::newRow("limit end, no first day") << "LIMITMAXDATE" << QDate(2024, 5, 1) << QDate() << QDate(2024, 5, 1);
    }
    // Sets only the field the row names on an otherwise empty MeetDates, runs the rules, and
    // checks that field alone.
    void beforePost()
    {
        QFETCH(QString, field);
        QFETCH(QDate, before);
        QFETCH(QDate, first);
        QFETCH(QDate, expected);
        MeetDates d;
        d.minDate = first.isValid() ? DateValue::fromDate(first) : DateValue();
        // A one-day meet: for every field but MAXDATE the last day equals the first, so a cut to
        // either bound gives the same date. An unset first day leaves both bounds unset.
        d.maxDate = d.minDate;
        // Any name other than the first four falls through to limitMaxDate, so the "LIMITMAXDATE"
        // rows rely on this last branch.
        DateValue *target = field == u"MAXDATE"        ? &d.maxDate
                            : field == u"AGEDATE"      ? &d.ageDate
                            : field == u"DEADLINE"     ? &d.deadline
                            : field == u"ETIMEDATE"    ? &d.entryTimeDate
                                                       : &d.limitMaxDate;
        *target = before.isValid() ? DateValue::fromDate(before) : DateValue();
        ApplyBeforePostRules(d);
        QCOMPARE(dateOf(*target), expected);
    }

    // A limit period starting after its end is pulled back to the end: a start on 2 May with the
    // end on 30 April becomes 30 April.
    void limitPeriodStart()
    {
        MeetDates d;
        d.minDate = d.maxDate = day(2024, 5, 18);
        d.limitMaxDate = day(2024, 4, 30);
        d.limitMinDate = day(2024, 5, 2);
        ApplyBeforePostRules(d);
        QCOMPARE(dateOf(d.limitMinDate), QDate(2024, 4, 30));
        // An open end of the limit period keeps its start.
        MeetDates open;
        open.limitMinDate = day(2023, 10, 1);
        ApplyBeforePostRules(open);
        QCOMPARE(dateOf(open.limitMinDate), QDate(2023, 10, 1));
    }

    // The season start follows the first day's month: a first day from January to September gives
    // 1 October of the year before, and one from October to December gives 1 January of the same
    // year. For example, 18 May 2024 gives 1 October 2023, and 5 November 2024 gives 1 January
    // 2024. The rows for 30 September and 1 October pin the switch between the two cases.
    void dateDefaults_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("season");
        QTest::newRow("May meet") << QDate(2024, 5, 18) << QDate(2023, 10, 1);
        QTest::newRow("November meet") << QDate(2024, 11, 5) << QDate(2024, 1, 1);
        QTest::newRow("last of September") << QDate(2024, 9, 30) << QDate(2023, 10, 1);
        QTest::newRow("first of October") << QDate(2024, 10, 1) << QDate(2024, 1, 1);
        QTest::newRow("January") << QDate(2025, 1, 3) << QDate(2024, 10, 1);
    }
    // The last day lies two days after the first, so the limit end matching the first day shows it
    // is not taken from the last. The deadline gets no default.
    void dateDefaults()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, season);
        MeetDates d;
        d.minDate = DateValue::fromDate(first);
        d.maxDate = DateValue::fromDate(first.addDays(2));
        ApplyDateDefaults(d);
        QCOMPARE(dateOf(d.limitMaxDate), first);
        QCOMPARE(dateOf(d.limitMinDate), season);
        QCOMPARE(dateOf(d.entryTimeDate), season);
        QCOMPARE(dateOf(d.deadline), QDate());

        // Dates already set stay; without a first day nothing is filled.
        MeetDates set = d;
        // Copied after the defaults ran, so only the entry-time date differs and the second run
        // must keep it.
        set.entryTimeDate = day(2020, 2, 2);
        ApplyDateDefaults(set);
        QCOMPARE(dateOf(set.entryTimeDate), QDate(2020, 2, 2));
        MeetDates none;
        ApplyDateDefaults(none);
        QVERIFY(!none.limitMinDate.isSet() && !none.limitMaxDate.isSet() && !none.entryTimeDate.isSet());
    }

    // A last day before the first is raised to the first day, and the unset age date is filled
    // with the first day as well.
    void dayFieldRule()
    {
        MeetDates d;
        d.minDate = day(2024, 5, 18);
        d.maxDate = day(2024, 5, 1);
        ApplyDayFieldRule(d);
        QCOMPARE(dateOf(d.maxDate), QDate(2024, 5, 18));
        QCOMPARE(dateOf(d.ageDate), QDate(2024, 5, 18));
    }

    // Against a today of 10 March 2024: deadlines from 2 to 9 March are overdue and those from 10
    // to 17 March are due. A deadline on 1 March or earlier, on 18 March or later, or an unset one
    // is normal. The rows sit on both edges of each band.
    void deadlineMarks_data()
    {
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<int>("mark");
        // Marks are carried as ints, so the data column needs no enum metatype.
        const int normal = int(DeadlineMark::Normal), overdue = int(DeadlineMark::Overdue), due = int(DeadlineMark::Due);
        QTest::newRow("3 March") << QDate(2024, 3, 3) << overdue;
        QTest::newRow("2 March") << QDate(2024, 3, 2) << overdue;
        QTest::newRow("1 March") << QDate(2024, 3, 1) << normal;
        QTest::newRow("9 March") << QDate(2024, 3, 9) << overdue;
        QTest::newRow("today") << QDate(2024, 3, 10) << due;
        QTest::newRow("17 March") << QDate(2024, 3, 17) << due;
        QTest::newRow("18 March") << QDate(2024, 3, 18) << normal;
        QTest::newRow("no deadline") << QDate() << normal;
    }
    void deadlineMarks()
    {
        QFETCH(QDate, deadline);
        QFETCH(int, mark);
        const DateValue d = deadline.isValid() ? DateValue::fromDate(deadline) : DateValue();
        // Today is passed in explicitly, so the outcome does not depend on the clock.
        QCOMPARE(int(DeadlineMarkOf(d, QDate(2024, 3, 10))), mark);
    }

    // State 0 gives an empty letter; states 1 to 3 each give one letter.
    void stateLetters()
    {
        QCOMPARE(MeetStateLetter(0), QString());
        QCOMPARE(MeetStateLetter(1), QStringLiteral("I"));
        QCOMPARE(MeetStateLetter(2), QStringLiteral("E"));
        QCOMPARE(MeetStateLetter(3), QStringLiteral("R"));
    }

    // Per fixed programme type: the number of entries, how many of them fall in session 1, and the
    // men's style id of each entry in order.
    void programmes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("firstSessionEntries");
        QTest::addColumn<QList<int>>("menStyles");
        QTest::newRow("Nachwuchs") << 1 << 20 << 11
                                   << QList<int>{3, 13, 11, 16, 18, 1, 14, 10, 12, 5, 2, 13, 11, 16, 18, 14, 10, 15, 9, 2};
        QTest::newRow("Promotion") << 2 << 26 << 13
                                   << QList<int>{3, 13, 11, 16, 18, 1, 14, 10, 15, 20, 5, 12, 2, 3, 13, 11, 16, 18, 5, 14, 10,
                                                 15, 20, 9, 6, 2};
        QTest::newRow("Nationalliga") << 3 << 28 << 14
                                      << QList<int>{3, 13, 11, 16, 18, 1, 14, 20, 10, 17, 19, 5, 12, 2, 15, 3, 13, 11, 16, 18,
                                                    5, 14, 10, 17, 19, 9, 8, 2};
    }
    // FixedProgramme interleaves two events per entry: men (sex 0) numbered i, then women (sex 1)
    // numbered 100 + i, in the same session. For example, entry 3 sits at indexes 4 and 5 with
    // numbers 3 and 103.
    void programmes()
    {
        QFETCH(int, type);
        QFETCH(int, entries);
        QFETCH(int, firstSessionEntries);
        QFETCH(QList<int>, menStyles);
        const QList<ProgrammeEvent> events = FixedProgramme(type);
        QCOMPARE(events.size(), 2 * entries);
        QList<int> men;
        int firstSession = 0;
        // Steps over pairs; k / 2 + 1 turns the men's index back into the entry number.
        for (qsizetype k = 0; k < events.size(); k += 2) {
            const ProgrammeEvent &m = events.at(k);
            const ProgrammeEvent &w = events.at(k + 1);
            const int i = int(k / 2) + 1;
            QCOMPARE(m.number, i);
            QCOMPARE(w.number, 100 + i);
            QCOMPARE(m.sex, 0);
            QCOMPARE(w.sex, 1);
            QCOMPARE(w.session, m.session);
            // Only the mixed entry -1 gives the sexes different styles.
            if (!(type == 3 && i == 27))
                QCOMPARE(w.styleId, m.styleId);
            men << m.styleId;
            firstSession += m.session == 1 ? 1 : 0;
        }
        QCOMPARE(men, menStyles);
        QCOMPARE(firstSession, firstSessionEntries);
        // Entry 27 of type 3 sits at indexes 52 and 53: men's style 8, women's style 6, with the
        // women's event numbered 127.
        if (type == 3) {
            QCOMPARE(events.at(2 * 26).styleId, 8);
            QCOMPARE(events.at(2 * 26 + 1).styleId, 6);
            QCOMPARE(events.at(2 * 26 + 1).number, 127);
        }
    }
    // Types outside 1 to 3, including 0 and negative values, have no fixed programme.
    void programmeOfOtherTypes()
    {
        QVERIFY(FixedProgramme(0).isEmpty());
        QVERIFY(FixedProgramme(4).isEmpty());
        QVERIFY(FixedProgramme(-1).isEmpty());
    }

    // Accepted are non-negative amounts with at most two decimals, a point or a comma, and
    // surrounding blanks. Empty text, a sign, a third decimal and any extra text are refused. The
    // value -1 marks refusal because 0 is a valid fee.
    void feeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");    // -1: not an amount
        QTest::newRow("whole") << "8" << 8.0;
        QTest::newRow("point") << "8.5" << 8.5;
        QTest::newRow("comma") << "8,50" << 8.5;
        QTest::newRow("blanks") << " 12.25 " << 12.25;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("mixed mark") << "?" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("negative") << "-3" << -1.0;
        QTest::newRow("three decimals") << "8.505" << -1.0;
        QTest::newRow("statement") << "1; delete from EVENTS" << -1.0;
        QTest::newRow("currency") << "CHF 8" << -1.0;
    }
    void feeTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, amount);
        const std::optional<double> parsed = ParseFeeText(text);
        // A zero fee must still parse, which is why the comparison uses amount >= 0 and not amount
        // > 0.
        QCOMPARE(parsed.has_value(), amount >= 0);
        if (parsed)
            QCOMPARE(*parsed, amount);
        // These checks do not depend on the row. FeeText writes two decimals with a point, and its
        // text parses back to the same value.
        QCOMPARE(FeeText(8.5), QStringLiteral("8.50"));
        QCOMPARE(ParseFeeText(FeeText(12.3)).value_or(-1), 12.3);
    }

    // An empty directory or an empty path gives no choices. With MaxClasses=2, the title of
    // section [0] comes first, followed by sections [1] and [2]. Section [3] lies beyond the limit
    // and is dropped.
    void cupClasses()
    {
        QTemporaryDir dir;
        QCOMPARE(CupClassChoices(dir.path()), QStringList());
        // The file is found whatever the case of its name.
        const QString path = dir.filePath(QStringLiteral("SCBUZORORIV.INI"));
        test::writeFile(path, QByteArray("[0]\nMaxClasses=2\nTitle=Keine\n[1]\nTitle=Klasse A\n[2]\nTitle=Klasse B\n[3]\nTitle=Zu viel\n"));
        QCOMPARE(CupClassChoices(dir.path()),
                 (QStringList{QStringLiteral("Keine"), QStringLiteral("Klasse A"), QStringLiteral("Klasse B")}));
        // Without MaxClasses no list is offered, not even the title of section [0].
        test::writeFile(path, QByteArray("[0]\nTitle=Keine\n"));
        QCOMPARE(CupClassChoices(dir.path()), QStringList());
        QCOMPARE(CupClassChoices(QString()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstMeetRules)
#include "tst_meetrules.moc"
