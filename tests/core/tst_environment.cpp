// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/environment.h"
#include "core/placement.h"

#include <QTest>

using namespace zirmel::core;

// Tests product identity, version arithmetic, placement text and the window placement helpers;
// every geometry case uses a 1024x768 screen, for some a 1024x728 work area with a 40-pixel task
// bar.
class TstEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void identity();
    void versionValues_data();
    void versionValues();
    void placementText();
    void restore_data();
    void restore();
    void moveAndSnap_data();
    void moveAndSnap();
    void fitIntoArea_data();
    void fitIntoArea();
};

void TstEnvironment::identity()
{
    // One shared instance; the version compared below is the running one, 2026.1.
    const TOxaSystemX &sys = TOxaSystemX::instance();
    QCOMPARE(sys.productName(), QStringLiteral("Zirmel"));
    QCOMPARE(sys.versionText(), QStringLiteral("2026.1"));
    QCOMPARE(sys.internalName(), QStringLiteral("zirmel"));
    QCOMPARE(sys.preliminaryTitle(), QStringLiteral("Zirmel 2026"));
    QCOMPARE(productAndVersion(), QStringLiteral("Zirmel 2026.1"));
}

void TstEnvironment::versionValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("atLeast");
    // versionValue is year * 1000 + minor, e.g. "2025.14" gives 2025 * 1000 + 14 = 2025014;
    // atLeast is true when the running 2026001 is not below that value.
    QTest::newRow("same") << QStringLiteral("2026.1") << 2026001 << true;
    QTest::newRow("newer build") << QStringLiteral("2026.2") << 2026002 << false;
    QTest::newRow("older year") << QStringLiteral("2025.14") << 2025014 << true;
    // A missing minor counts as 0: 2027000 is above 2026001, so atLeast is false.
    QTest::newRow("no minor") << QStringLiteral("2027") << 2027000 << false;
    // An unreadable minor also counts as 0, and empty text gives 0, which any running version
    // reaches.
    QTest::newRow("garbage minor") << QStringLiteral("2026.x") << 2026000 << true;
    QTest::newRow("empty") << QString() << 0 << true;
}

void TstEnvironment::versionValues()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, atLeast);
    QCOMPARE(TOxaSystemX::versionValue(text), value);
    QCOMPARE(TOxaSystemX::instance().isVersionAtLeast(text), atLeast);
}

void TstEnvironment::placementText()
{
    // Text form is x,y,width,height,state; Maximised is written as 2.
    const WindowPlacement p{10, 20, 300, 200, WindowPlacement::Maximised};
    QCOMPARE(p.toText(), QStringLiteral("10,20,300,200,2"));
    const auto back = WindowPlacement::fromText(p.toText());
    QVERIFY(back.has_value());
    QCOMPARE(back->toText(), p.toText());
    // A non-numeric field or fewer than five fields gives no placement at all.
    QVERIFY(!WindowPlacement::fromText(QStringLiteral("10,20,x,200,0")).has_value());
    QVERIFY(!WindowPlacement::fromText(QStringLiteral("10,20,300")).has_value());
}

void TstEnvironment::restore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("centred");
    // Clamped to 1014,758 first; that is below the visible area, so the window is centred.
    QTest::newRow("far off") << QStringLiteral("5000,5000,400,300,0") << true << QRect(312, 234, 400, 300) << true;
    QTest::newRow("inside") << QStringLiteral("100,50,400,300,0") << true << QRect(100, 50, 400, 300) << false;
    // A resizable window larger than the screen is cut to 1014x758, the same limit the far-off
    // case is clamped to.
    QTest::newRow("too large") << QStringLiteral("0,0,2000,2000,2") << true << QRect(0, 0, 1014, 758) << false;
    // When not resizable, the stored size is ignored and the current 400x300 kept.
    QTest::newRow("fixed size keeps its size") << QStringLiteral("0,0,2000,2000,0") << false << QRect(0, 0, 400, 300)
                                               << false;
    QTest::newRow("negative clamps to 0") << QStringLiteral("-300,-5,400,300,0") << true << QRect(0, 0, 400, 300)
                                          << false;
    // The top edge 745 lies within the clamp, but 745 + 300 passes the 768 screen, and the
    // expected result is the centred geometry, not a window moved up.
    QTest::newRow("near the bottom") << QStringLiteral("10,745,400,300,0") << true << QRect(312, 234, 400, 300)
                                     << true;
}

void TstEnvironment::restore()
{
    QFETCH(QString, stored);
    QFETCH(bool, resizable);
    QFETCH(QRect, geometry);
    QFETCH(bool, centred);
    const QSize screen(1024, 768);
    const QSize current(400, 300);
    const auto p = WindowPlacement::fromText(stored);
    QVERIFY(p.has_value());
    // centredPosition gives the fallback: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234, the
    // position every centred row expects.
    const RestoredPlacement r = restorePlacement(*p, screen, current, resizable, centredPosition(screen, current));
    QCOMPARE(r.geometry, geometry);
    QCOMPARE(r.centred, centred);
    // The stored state passes through unchanged whatever happens to the geometry.
    QCOMPARE(r.state, p->state);
}

void TstEnvironment::moveAndSnap_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QRect>("placed");
    const QSize s(200, 100);
    // 15 and 19 are close enough to snap to 0; the next row shows that a distance of 20 is not.
    QTest::newRow("snap left/top") << QRect(QPoint(15, 19), s) << false << true << QRect(QPoint(0, 0), s);
    QTest::newRow("no snap at 20") << QRect(QPoint(20, 20), s) << false << true << QRect(QPoint(20, 20), s);
    // The right edge 810 + 200 = 1010 is 14 from 1024, so x becomes 824; the bottom 620 + 100 =
    // 720 is 8 from 728, so y becomes 628.
    QTest::newRow("snap right/bottom") << QRect(QPoint(810, 620), s) << false << true << QRect(QPoint(824, 628), s);
    // Kept inside the work area: x -50 becomes 0, and the bottom 800 beyond 728 pulls y to 728 -
    // 100 = 628.
    QTest::newRow("keep in screen") << QRect(QPoint(-50, 700), s) << true << false << QRect(QPoint(0, 628), s);
    QTest::newRow("neither") << QRect(QPoint(-50, 700), s) << false << false << QRect(QPoint(-50, 700), s);
}

void TstEnvironment::moveAndSnap()
{
    QFETCH(QRect, window);
    QFETCH(bool, keep);
    QFETCH(bool, snap);
    QFETCH(QRect, placed);
    // 1024x768 with a 40-pixel task bar at the bottom.
    QCOMPARE(placeMovedWindow(window, QRect(0, 0, 1024, 728), keep, snap), placed);
}

void TstEnvironment::fitIntoArea_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("fitted");
    // The work area is 1024x728 at 0,0 (a 40-pixel task bar below).
    QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    // The right edge 900 + 400 = 1300 passes 1024, so x becomes 1024 - 400 = 624 with the size
    // unchanged.
    QTest::newRow("over the right edge moves left") << QRect(900, 100, 400, 300) << QRect(624, 100, 400, 300);
    QTest::newRow("above and left moves in") << QRect(-30, -20, 400, 300) << QRect(0, 0, 400, 300);
    // A window wider than the area takes the area's width 1024 and its left edge 0; height and y
    // stay.
    QTest::newRow("wider than the area shrinks") << QRect(500, 100, 2048, 300) << QRect(0, 100, 1024, 300);
    QTest::newRow("larger every way") << QRect(-500, -500, 3000, 2000) << QRect(0, 0, 1024, 728);
}

void TstEnvironment::fitIntoArea()
{
    QFETCH(QRect, window);
    QFETCH(QRect, fitted);
    QCOMPARE(zirmel::core::fitIntoArea(window, QRect(0, 0, 1024, 728)), fitted);
}

QTEST_GUILESS_MAIN(TstEnvironment)
#include "tst_environment.moc"
