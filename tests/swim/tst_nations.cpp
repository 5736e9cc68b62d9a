// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/nationregions.h"

#include <QTest>

#include <algorithm>

using namespace zirmel::swim;

// Every slot uses the shared TNationRegions singleton, except fileRules, which builds its own
// instance from text.
class TstNations : public QObject
{
    Q_OBJECT
private slots:
    void carriedTable_data();
    void carriedTable();
    void lists();
    void registrationKinds();
    void fileRules();
};

void TstNations::carriedTable_data()
{
    // "what" chooses which lookup the row calls; "nation" is read only by the state and region
    // lookups.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("nation");
    QTest::addColumn<QString>("expected");
    QTest::newRow("BUR") << "nation" << "BUR" << "" << "Burkina Faso";
    // Codes match without regard to case, as the lower-case rows for sui, at and ag show.
    QTest::newRow("sui lower case") << "nation" << "sui" << "" << "Switzerland";
    QTest::newRow("GER") << "nation" << "GER" << "" << "Germany";
    QTest::newRow("NED") << "nation" << "NED" << "" << "Netherlands";
    QTest::newRow("historic YUG") << "nation" << "YUG" << "" << "Yugoslavia";
    // An unknown code gives an empty text, not the code itself.
    QTest::newRow("unknown nation") << "nation" << "XYZ" << "" << "";
    QTest::newRow("GER in German") << "nationDe" << "GER" << "" << "Deutschland";
    QTest::newRow("AT postcode") << "postcode" << "AT" << "" << "Austria";
    QTest::newRow("postcode of AUT") << "postcodeOf" << "AUT" << "" << "AT";
    QTest::newRow("postcode of BLR") << "postcodeOf" << "BLR" << "" << "BY";
    QTest::newRow("nation of at") << "nationOf" << "at" << "" << "AUT";
    QTest::newRow("nation of CH") << "nationOf" << "CH" << "" << "SUI";
    QTest::newRow("nation of XX") << "nationOf" << "XX" << "" << "";
    QTest::newRow("state BY") << "state" << "BY" << "GER" << "Bayern";
    QTest::newRow("state AG") << "state" << "ag" << "SUI" << "Aargau";
    QTest::newRow("state NSW") << "state" << "NSW" << "AUS" << "New South Wales";
    QTest::newRow("state empty code") << "state" << "" << "SUI" << "";
    QTest::newRow("state wrong nation") << "state" << "BY" << "SUI" << "";
    QTest::newRow("region of USA") << "region" << "AD" << "USA" << "Adirondack";
    // CAN has no regions of its own, so RegionName answers from its states.
    QTest::newRow("region falls back to states") << "region" << "ON" << "CAN" << "Ontario";
}

void TstNations::carriedTable()
{
    QFETCH(QString, what);
    QFETCH(QString, code);
    QFETCH(QString, nation);
    QFETCH(QString, expected);
    TNationRegions &t = TNationRegions::instance();
    QString actual;
    // Each "what" maps to one lookup; anything not listed falls through to RegionName, so a
    // misspelt "what" silently tests regions.
    if (what == u"nation")
        actual = t.NationName(code);
    else if (what == u"nationDe")
        actual = t.NationName(code, true);
    else if (what == u"postcode")
        actual = t.PostcodeName(code);
    else if (what == u"postcodeOf")
        actual = t.PostcodeOfNation(code);
    else if (what == u"nationOf")
        actual = t.NationOfPostcode(code);
    else if (what == u"state")
        actual = t.StateName(code, nation);
    else
        actual = t.RegionName(code, nation);
    QCOMPARE(actual, expected);
}

void TstNations::lists()
{
    TNationRegions &t = TNationRegions::instance();
    const auto nations = t.FillNations();
    QVERIFY(nations.size() > 200);
    // display joins the code and the name with " - ".
    QCOMPARE(nations.first().code, QStringLiteral("AFG"));
    QCOMPARE(nations.first().display, QStringLiteral("AFG - Afghanistan"));
    // In German, with the German names.
    const auto german = t.FillNations(true);
    // The German list has the same entries as the English one; only the names differ.
    QCOMPARE(german.size(), nations.size());
    const auto ger = std::find_if(german.cbegin(), german.cend(), [](const auto &c) { return c.code == u"GER"; });
    QVERIFY(ger != german.cend());
    QCOMPARE(ger->display, QStringLiteral("GER - Deutschland"));
    // The word for the states: Kanton, Bundesland, Staat.
    QCOMPARE(TNationRegions::StateWordItem(QStringLiteral("SUI")), 1);
    // StateWordItem is static and ignores case ("ger" gives 2); an unknown or empty code falls to
    // 3.
    QCOMPARE(TNationRegions::StateWordItem(QStringLiteral("ger")), 2);
    QCOMPARE(TNationRegions::StateWordItem(QStringLiteral("AUT")), 2);
    QCOMPARE(TNationRegions::StateWordItem(QStringLiteral("USA")), 3);
    QCOMPARE(TNationRegions::StateWordItem(QString()), 3);
    // These counts come from the carried table: 26 for SUI, 16 for GER, 9 for AUT.
    QCOMPARE(t.FillStates(QStringLiteral("SUI")).size(), 26);
    QCOMPARE(t.FillStates(QStringLiteral("GER")).size(), 16);
    QCOMPARE(t.FillStates(QStringLiteral("AUT")).size(), 9);
    // No regional federations of Canada: its provinces and territories stand in.
    const auto canada = t.FillRegions(QStringLiteral("CAN"));
    // The 13 entries are Canada's states, supplied through the same fallback that RegionName uses.
    QCOMPARE(canada.size(), 13);
    QCOMPARE(t.FillRegions(QStringLiteral("USA")).size(), 59);
    // Both an empty and an unknown nation give empty lists, never every entry.
    QVERIFY(t.FillRegions(QString()).isEmpty());
    QVERIFY(t.FillStates(QStringLiteral("XYZ")).isEmpty());
}

void TstNations::registrationKinds()
{
    TNationRegions &t = TNationRegions::instance();
    // The selection stays on the shared singleton after this slot, and each count below depends on
    // the nation selected last.
    t.SelectRegistrationNation(QStringLiteral("SUI"));
    QCOMPARE(t.RegistrationKindCount(), 5);
    // Kinds are indexed from 0; with a count of 5 the last valid index is 4, so index 5 gives an
    // empty code.
    QCOMPARE(t.RegistrationKindCode(1), QStringLiteral("SWK"));
    QCOMPARE(t.RegistrationKindName(4), QStringLiteral("SWISS SYNCHRO"));
    QCOMPARE(t.RegistrationKindCode(5), QString());
    t.SelectRegistrationNation(QStringLiteral("GER"));
    // GER has a single kind, and both its code and its name are empty.
    QCOMPARE(t.RegistrationKindCount(), 1);
    QCOMPARE(t.RegistrationKindCode(0), QString());
    QCOMPARE(t.RegistrationKindName(0), QString());
}

void TstNations::fileRules()
{
    // First matching line counts, names keep trailing blanks, codes ignore case.
    TNationRegions t(QStringLiteral("[NATIONS]\r\nBUR=Burkina Faso\r\nBUR=Burundi\r\n"
                                    "[STATES_SUI]\r\nGE=Genève \r\n[NATIONS_POSTCODES]\r\nAUT=AT\r\nAUS=AT\r\n"));
    // The text has CRLF line ends and BUR twice; "bur" finds the first of the two lines.
    QCOMPARE(t.NationName(QStringLiteral("bur")), QStringLiteral("Burkina Faso"));
    QCOMPARE(t.StateName(QStringLiteral("ge"), QStringLiteral("sui")), QStringLiteral("Genève "));
    // AT is the postcode of both AUT and AUS in this text; the first line that names it wins.
    QCOMPARE(t.NationOfPostcode(QStringLiteral("AT")), QStringLiteral("AUT"));
    // This text has no regions for SUI, so FillRegions falls back to STATES_SUI, and the kept
    // trailing blank reaches the display text.
    QCOMPARE(t.FillRegions(QStringLiteral("SUI")).first().display, QStringLiteral("GE - Genève "));
}

QTEST_GUILESS_MAIN(TstNations)
#include "tst_nations.moc"
