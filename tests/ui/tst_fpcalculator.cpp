// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/toxafpcalculator.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "support/testsupport.h"
#include "swim/oxapointsips.h"
#include "swim/oxapointtables.h"
#include "swim/swimcodes.h"
#include "swim/worldaquaticstable.h"
#include "ui/core/tfmain.h"
#include "ui/swim/swimwindows.h"
#include "ui/swim/timeedit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zirmel;
using zirmel::ui::TOxaFPCalculator;

namespace {

// Events used throughout: free50 is the first entry of the style box and medley4x100 its last, as
// offersEveryTable checks.
const swim::StyleRecord free50(0, 0, 1, swim::Freestyle);
const swim::StyleRecord breast100(0, 0, 2, swim::Breaststroke);
const swim::StyleRecord medley4x100(0, 1, 2, swim::Medley);

// Row 0 holds the newest result, as the second conversion in convertsBetweenPools shows; an empty
// list gives an empty string.
QString firstLine(const TOxaFPCalculator &w)
{
    return w.resultList()->count() ? w.resultList()->item(0)->text() : QString();
}

} // namespace

class TstFpCalculator : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pointsOfTime_data();
    void pointsOfTime();
    void timeOfPoints();
    void offersEveryTable();
    void worldAquaticsBaseTimeScoresThousand();
    void convertsBetweenPools();
    void enterCalculatesEscapeCloses();
    void remembersItsChoices();
    void translatesWithoutLosingLists();
    void registersWithMainWindow();

private:
    // Holds the settings file; it lives as long as the test object, so all tests share the
    // directory.
    QTemporaryDir m_dir;
};

void TstFpCalculator::init()
{
    // The calculator reads and writes its remembered choices here; cleanup releases and deletes
    // the file, so each test starts with none stored.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

void TstFpCalculator::cleanup()
{
    core::releaseGlobalSettings();
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

void TstFpCalculator::pointsOfTime_data()
{
    // Columns: table id, course, sex, typed time, expected table label and expected points, where
    // -1 asks only for some positive score.
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("points");
    QTest::newRow("IPS 2002 SC base") << 2002 << int(swim::Pool25m) << 0 << QStringLiteral("21.35")
                                      << QStringLiteral("2002 SC") << 1000;
    // 19.00 is faster than the 21.35 that gives 1000 points, yet it scores 0.
    QTest::newRow("faster than the table allows") << 2002 << int(swim::Pool25m) << 0 << QStringLiteral("19.00")
                                                  << QStringLiteral("2002 SC") << 0;
    QTest::newRow("IPS 2002 SC women") << 2002 << int(swim::Pool25m) << 1 << QStringLiteral("24.38")
                                       << QStringLiteral("2002 SC") << 1000;
    // The -1 sends the check into the positive-score branch below.
    QTest::newRow("IPS year no meet offers") << 2009 << int(swim::Pool25m) << 0 << QStringLiteral("21.35")
                                             << QStringLiteral("2009 SC") << -1;
}

void TstFpCalculator::pointsOfTime()
{
    QFETCH(int, table);
    QFETCH(int, pool);
    QFETCH(int, sex);
    QFETCH(QString, time);
    QFETCH(QString, label);
    QFETCH(int, points);
    TOxaFPCalculator w;
    QVERIFY(w.selectTable(table, pool));
    QVERIFY(w.selectStyle(free50));
    w.selectSex(sex);
    w.setMode(TOxaFPCalculator::PointsForTime);
    w.timeEdit()->setText(time);
    w.calculate();
    QCOMPARE(w.resultList()->count(), 1);
    // A result line is five ';'-separated fields: table label, style name, sex name, time and
    // points.
    const QStringList fields = firstLine(w).split(u';');
    QCOMPARE(fields.size(), 5);
    QCOMPARE(fields.at(0), label);
    QCOMPARE(fields.at(1), swim::StyleName(free50));
    QCOMPARE(fields.at(2), swim::SexName(sex));
    QCOMPARE(fields.at(3), time);
    // A year beyond the registered ones still scores: it must give some points for the base of 2002.
    if (points >= 0)
        QCOMPARE(fields.at(4), QStringLiteral("%1 Pt.").arg(points));
    else
        QVERIFY(fields.at(4).section(u' ', 0, 0).toInt() > 0);
    // The points field holds the number without " Pt.", e.g. "1000" from "1000 Pt.".
    QCOMPARE(w.pointsEdit()->text(), fields.at(4).section(u' ', 0, 0));
}

void TstFpCalculator::timeOfPoints()
{
    TOxaFPCalculator w;
    QVERIFY(w.selectTable(2002, swim::Pool25m));
    QVERIFY(w.selectStyle(breast100));
    w.selectSex(1);
    w.setMode(TOxaFPCalculator::TimeForPoints);
    w.pointsEdit()->setText(QStringLiteral("750"));
    w.calculate();
    // In time-for-points mode the result is written back into the time field, which is read here.
    const swim::SwimTime t = w.timeEdit()->value();
    QVERIFY(swim::IsRealTime(t));
    // The slowest time that still scores the points.
    QCOMPARE(w.table().Points(breast100, 1, t, 99), 750);
    // Adding one hundredth in the hundredths form and converting back gives the next slower time,
    // which must score less.
    QVERIFY(w.table().Points(breast100, 1, swim::HundredthsToSwimTime(swim::SwimTimeToHundredths(t) + 1), 99) < 750);
    // section(';', 3) keeps the fields from the fourth on, i.e. "<time>;750 Pt."; the formatted
    // time is trimmed because the field shows it padded with spaces, as
    // enterCalculatesEscapeCloses sees.
    QCOMPARE(firstLine(w).section(u';', 3), swim::FormatSwimTime(t).trimmed() + QStringLiteral(";750 Pt."));

    // No points typed: nothing is computed.
    w.pointsEdit()->clear();
    w.calculate();
    // Still one line: the calculation with empty points added none.
    QCOMPARE(w.resultList()->count(), 1);
}

void TstFpCalculator::offersEveryTable()
{
    TOxaFPCalculator w;
    // The table box is found through its object name, the same one the settings use as key in
    // remembersItsChoices.
    QComboBox *tables = w.findChild<QComboBox *>(QStringLiteral("CbxTable"));
    QVERIFY(tables);
    QSet<int> offered;
    // Item data is the table id times ten plus a last digit, e.g. 20041 for table 2004 on Pool50m
    // in remembersItsChoices, so dividing by ten gives the id.
    for (int i = 0; i < tables->count(); ++i)
        offered.insert(tables->itemData(i).toInt() / 10);
    for (const auto &t : swim::TOxaPointTables::instance().FillList())
        QVERIFY2(offered.contains(t.id), qPrintable(t.text));
    // Each IPS year per course it has a block for, 2009 down to 2001.
    for (const auto &b : swim::TOxaPointsIPS::availableBlocks())
        QVERIFY2(tables->findText(b.text) >= 0, qPrintable(b.text));
    QVERIFY(tables->findText(QStringLiteral("World Aquatics Points 2024 LCM")) >= 0);
    QVERIFY(tables->findText(QStringLiteral("DSV Performance Table 2001")) >= 0);
    // The 34 IPS events, named as everywhere.
    QComboBox *styles = w.findChild<QComboBox *>(QStringLiteral("CbxStyle"));
    // One style entry per IPS slot, first free50 and last medley4x100.
    QCOMPARE(styles->count(), swim::TOxaPointsIPS::SlotCount);
    QCOMPARE(styles->itemText(0), swim::StyleName(free50));
    QCOMPARE(styles->itemText(swim::TOxaPointsIPS::SlotCount - 1), swim::StyleName(medley4x100));
}

void TstFpCalculator::worldAquaticsBaseTimeScoresThousand()
{
    // The World Aquatics table id is derived from year and course by the table class itself.
    const int id = swim::WorldAquaticsPointTable::tableId(2024, swim::Pool50m);
    TOxaFPCalculator w;
    QVERIFY(w.selectTable(id, swim::Pool50m));
    QVERIFY(w.selectStyle(breast100));
    w.selectSex(0);
    // A dynamic_cast to a reference throws std::bad_cast if the selected table is of another
    // class, which fails the test.
    const auto &wa = dynamic_cast<const swim::WorldAquaticsPointTable &>(w.table());
    const double base = wa.baseTime(breast100, 0);
    QVERIFY(base > 0);
    // Swimming exactly the base time of the chosen event and sex must give 1000 points.
    w.timeEdit()->setValue(swim::SecondsToSwimTime(base));
    w.calculate();
    QCOMPARE(firstLine(w).section(u';', 0, 0), wa.shortName());
    QCOMPARE(firstLine(w).section(u';', 4), QStringLiteral("1000 Pt."));

    // The DSV table, too, scores its quoted row.
    QVERIFY(w.selectTable(1001, swim::Pool25m));
    w.timeEdit()->setText(QStringLiteral("1:00.36"));
    w.calculate();
    QCOMPARE(firstLine(w).section(u';', 4), QStringLiteral("1000 Pt."));
}

void TstFpCalculator::convertsBetweenPools()
{
    TOxaFPCalculator w;
    // The conversion reads the style, the sex, the typed time and the two course boxes.
    QVERIFY(w.selectStyle(free50));
    w.selectSex(0);
    w.timeEdit()->setText(QStringLiteral("21.35"));
    w.poolFrom()->setCurrentIndex(w.poolFrom()->findData(int(swim::Pool25m)));
    w.poolTo()->setCurrentIndex(w.poolTo()->findData(int(swim::Pool50m)));
    w.convert();
    QStringList fields = firstLine(w).split(u';');
    QCOMPARE(fields.size(), 5);
    // Field 0 names the conversion by its two courses; field 3 is the typed time and field 4 the
    // converted one.
    QCOMPARE(fields.at(0), QStringLiteral("25m→50m"));
    QCOMPARE(fields.at(3), QStringLiteral("21.35"));
    // The long course is slower; the time field keeps the typed time for the next conversion.
    const swim::SwimTime converted = swim::ParseSwimTime(fields.at(4));
    QVERIFY(converted > swim::ParseSwimTime(u"21.35"));
    QCOMPARE(w.timeEdit()->value(), swim::ParseSwimTime(u"21.35"));

    // A time no table can score converts to nothing.
    w.timeEdit()->setText(QStringLiteral("10.00"));
    w.convert();
    // An empty converted field still makes a line: the count goes from 1 to 2 and the new line is
    // row 0.
    QCOMPARE(firstLine(w).section(u';', 4), QString());
    QCOMPARE(w.resultList()->count(), 2);
}

void TstFpCalculator::enterCalculatesEscapeCloses()
{
    TOxaFPCalculator w;
    w.show();
    // The key clicks below go to a shown window, hence the wait until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.selectTable(2002, swim::Pool25m));
    QVERIFY(w.selectStyle(free50));
    w.selectSex(0);
    w.timeEdit()->setFocus();
    // Typing a time chooses "points from the time" even when points were asked for last.
    w.setMode(TOxaFPCalculator::TimeForPoints);
    // keyClicks types into the focused time field; Return then calculates without any call to
    // calculate().
    QTest::keyClicks(w.timeEdit(), QStringLiteral("21.35"));
    QTest::keyClick(w.timeEdit(), Qt::Key_Return);
    QCOMPARE(w.resultList()->count(), 1);
    QCOMPARE(firstLine(w).section(u';', 4), QStringLiteral("1000 Pt."));
    // After the calculation the field shows the time in its formatted, space-padded form.
    QCOMPARE(w.timeEdit()->text(), QStringLiteral("   21.35"));

    w.pointsEdit()->setFocus();
    w.pointsEdit()->clear();
    QTest::keyClicks(w.pointsEdit(), QStringLiteral("1000"));
    // Return in the points field adds the second line, with "1000 Pt." in its last field.
    QTest::keyClick(w.pointsEdit(), Qt::Key_Return);
    QCOMPARE(w.resultList()->count(), 2);
    QCOMPARE(firstLine(w).section(u';', 4), QStringLiteral("1000 Pt."));

    QTest::keyClick(w.pointsEdit(), Qt::Key_Escape);
    // Escape closes the dialog, leaving it hidden.
    QVERIFY(!w.isVisible());
}

void TstFpCalculator::remembersItsChoices()
{
    {
        // The inner scope ends this window, so its choices are in the settings before the second
        // window reads them.
        TOxaFPCalculator w;
        QVERIFY(w.selectTable(2004, swim::Pool50m));
        QVERIFY(w.selectStyle(medley4x100));
        w.selectSex(1);
        w.setMode(TOxaFPCalculator::TimeForPoints);
        w.poolTo()->setCurrentIndex(w.poolTo()->findData(int(swim::Pool25y)));
        w.reject();
    }
    core::TOxaIniFile *ini = core::globalSettings();
    // 20041 holds table 2004 and its course, which the new window splits back into id 2004 and
    // Pool50m.
    QCOMPARE(ini->readInteger(QStringLiteral("TOxaFPCalculator"), QStringLiteral("CbxTable"), 0), 20041);
    TOxaFPCalculator again;
    QCOMPARE(again.table().id(), 2004);
    QCOMPARE(again.table().course(), int(swim::Pool50m));
    QCOMPARE(again.style(), medley4x100);
    QCOMPARE(again.sex(), 1);
    QCOMPARE(again.poolTo()->currentData().toInt(), int(swim::Pool25y));
    again.pointsEdit()->setText(QStringLiteral("500"));
    again.calculate();
    // The line starts with the label of the restored 2004 long-course table, so that table is the
    // one used.
    QVERIFY(firstLine(again).startsWith(QStringLiteral("2004 LC;")));
}

void TstFpCalculator::translatesWithoutLosingLists()
{
    // Loads the language with index 3 from the built language files; the captions compared below
    // come from it.
    core::TLanguage::create(3, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    TOxaFPCalculator w;
    // Counted before the window is shown; after showing it the captions below are translated, and
    // the count must be unchanged.
    const int tables = w.findChild<QComboBox *>(QStringLiteral("CbxTable"))->count();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Points calculator"));
    // Ampersands mark shortcut letters and are removed before comparing.
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("BtnCalc"))->text().remove(u'&'), QStringLiteral("Calculate"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LblTable"))->text(), QStringLiteral("&Point table:"));
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("CbxTable"))->count(), tables);
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("CbxSex"))->itemText(0), QStringLiteral("Men"));
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("CbxStyle"))->itemText(0), QStringLiteral("50m Freestyle"));
    // Index 1 is loaded back, so the tests after this one run in the same language as before.
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
}

void TstFpCalculator::registersWithMainWindow()
{
    ui::TFMain main;
    // The menu action exists before registration but stays disabled until the swim windows are
    // registered.
    QAction *action = main.action(QStringLiteral("ActIpsCalculator"));
    QVERIFY(action);
    QVERIFY(!action->isEnabled());
    ui::registerSwimWindows(main);
    QVERIFY(action->isEnabled());

    // QPointer becomes null when the widget it points to is deleted, which the last check relies
    // on.
    QPointer<QWidget> opened;
    QString openedClass;
    // trigger() returns only after the dialog's modal loop has ended, so the check runs from a
    // zero timer inside that loop: it records the active modal widget's class and closes it.
    QTimer::singleShot(0, this, [&opened, &openedClass] {
        opened = QApplication::activeModalWidget();
        if (opened) {
            openedClass = QString::fromLatin1(opened->metaObject()->className());
            opened->close();
        }
    });
    action->trigger();
    QCOMPARE(openedClass, QStringLiteral("zirmel::ui::TOxaFPCalculator"));
    // Freed once closed.
    QVERIFY(opened.isNull());
}

QTEST_MAIN(TstFpCalculator)
#include "tst_fpcalculator.moc"
