// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a form's controls go, without widgets: the content that scroll bars reach,
// which bars a client area needs, and each control's place for a client size.

#include "FormLayout.h"

#include <QTest>

namespace {

// Builds a placement from a design rectangle, an alignment name (empty for none) and a
// comma-separated anchor list; by default a control is anchored left and top, so it keeps its
// designed place.
ControlPlacement control(QRect design, const QString &align = {}, const QString &anchors = QStringLiteral("akLeft,akTop"))
{
    return {design, align, anchors.split(QLatin1Char(','), Qt::SkipEmptyParts)};
}

// A form designed at 300 x 200: a strip along the top, a bar along the bottom, a
// field anchored top-left, a box stretching to the right edge, and a button in the
// bottom-right corner.
QList<ControlPlacement> sampleForm()
{
    // The order matters: the geometry rows list one expected rectangle per control in this same
    // order.
    return {
        control(QRect(0, 0, 300, 20), QStringLiteral("alTop")),
        control(QRect(0, 180, 300, 20), QStringLiteral("alBottom")),
        control(QRect(10, 30, 100, 50)),
        control(QRect(120, 30, 170, 50), {}, QStringLiteral("akLeft,akTop,akRight")),
        control(QRect(220, 140, 70, 30), {}, QStringLiteral("akRight,akBottom")),
    };
}

} // namespace

class TestFormLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contentSize_data()
    {
        QTest::addColumn<QList<ControlPlacement>>("controls");
        QTest::addColumn<QSize>("content");
        QTest::newRow("nothing") << QList<ControlPlacement>{} << QSize(0, 0);
        // Content reaches the far edges of left/top-anchored controls: 10 + 30 = 40 wide and 20 +
        // 40 = 60 high.
        QTest::newRow("one control at the top-left") << QList<ControlPlacement>{control(QRect(10, 20, 30, 40))}
                                                     << QSize(40, 60);
        QTest::newRow("anchored right or bottom: follows the edge, not counted")
            << QList<ControlPlacement>{control(QRect(10, 20, 30, 40)),
                                       control(QRect(500, 500, 10, 10), {}, QStringLiteral("akRight,akBottom"))}
            << QSize(40, 60);
        // Bottom bars stack under the content, so their heights add: 60 + 19 + 5 = 84, while their
        // width of 900 counts for nothing.
        QTest::newRow("bottom-aligned bars add their height")
            << QList<ControlPlacement>{control(QRect(10, 20, 30, 40)), control(QRect(0, 0, 900, 19), QStringLiteral("alBottom")),
                                       control(QRect(0, 0, 900, 5), QStringLiteral("alBottom"))}
            << QSize(40, 84);
        QTest::newRow("top-aligned strips count nothing")
            << QList<ControlPlacement>{control(QRect(0, 0, 900, 29), QStringLiteral("alTop"))} << QSize(0, 0);
        QTest::newRow("alNone is no alignment")
            << QList<ControlPlacement>{control(QRect(5, 5, 10, 10), QStringLiteral("alNone"))} << QSize(15, 15);
        // Only the field counts sideways (10 + 100 = 110), since the box and the button are
        // anchored right; downwards its bottom at 30 + 50 = 80 plus the 20-pixel bottom bar gives
        // 100.
        QTest::newRow("the sample form") << sampleForm() << QSize(110, 100);
    }

    void contentSize()
    {
        QFETCH(QList<ControlPlacement>, controls);
        QFETCH(QSize, content);
        QCOMPARE(formContentSize(controls), content);
    }

    void scrollBars_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QSize>("client");
        QTest::newRow("everything fits") << QSize(300, 200) << QSize(300, 200) << false << false << QSize(300, 200);
        QTest::newRow("too narrow") << QSize(299, 200) << QSize(300, 150) << true << false << QSize(299, 184);
        QTest::newRow("too short") << QSize(300, 199) << QSize(250, 200) << false << true << QSize(284, 199);
        // 299 < 300 needs a horizontal bar, which leaves 200 - 16 = 184 < 190, so a vertical bar
        // is needed too, cutting the width to 299 - 16 = 283.
        QTest::newRow("the horizontal bar makes the vertical one needed")
            << QSize(299, 200) << QSize(300, 190) << true << true << QSize(283, 184);
        QTest::newRow("the vertical bar makes the horizontal one needed")
            << QSize(300, 199) << QSize(290, 200) << true << true << QSize(284, 183);
        QTest::newRow("both short") << QSize(100, 100) << QSize(300, 200) << true << true << QSize(84, 84);
    }

    void scrollBars()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, content);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        QFETCH(QSize, client);
        // 16 is the bar thickness: each bar shown takes 16 pixels from the client's other
        // dimension.
        const FormScrollBars bars = formScrollBars(size, content, 16);
        QCOMPARE(bars.horizontal, horizontal);
        QCOMPARE(bars.vertical, vertical);
        QCOMPARE(bars.client, client);
    }

    void controlGeometries_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QList<QRect>>("geometries");
        QTest::newRow("the design size: as designed")
            << QSize(300, 200) << QPoint(0, 0)
            << QList<QRect>{QRect(0, 0, 300, 20), QRect(0, 180, 300, 20), QRect(10, 30, 100, 50),
                            QRect(120, 30, 170, 50), QRect(220, 140, 70, 30)};
        // Growing from 300 x 200 to 400 x 260 adds 100 across and 60 down: the right-anchored box
        // widens to 170 + 100 = 270, the corner button moves to (320, 200), and the bottom bar
        // lands at 260 - 20 = 240.
        QTest::newRow("larger: bars span, anchors follow")
            << QSize(400, 260) << QPoint(0, 0)
            << QList<QRect>{QRect(0, 0, 400, 20), QRect(0, 240, 400, 20), QRect(10, 30, 100, 50),
                            QRect(120, 30, 270, 50), QRect(320, 200, 70, 30)};
        // Shrinking by 200 across would give the box 170 - 200 = -30, held at 0; the button moves
        // to (220 - 200, 140 - 50) = (20, 90), and the top-left field keeps its place and size.
        QTest::newRow("smaller: a stretched control shrinks to nothing, not below")
            << QSize(100, 150) << QPoint(0, 0)
            << QList<QRect>{QRect(0, 0, 100, 20), QRect(0, 130, 100, 20), QRect(10, 30, 100, 50),
                            QRect(120, 30, 0, 50), QRect(20, 90, 70, 30)};
        // The offset (5, 7) is subtracted from unaligned controls only: the field goes from (10,
        // 30) to (5, 23).
        QTest::newRow("scrolled: the aligned bars stay, the others move")
            << QSize(300, 200) << QPoint(5, 7)
            << QList<QRect>{QRect(0, 0, 300, 20), QRect(0, 180, 300, 20), QRect(5, 23, 100, 50),
                            QRect(115, 23, 170, 50), QRect(215, 133, 70, 30)};
    }

    void controlGeometries()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, scroll);
        QFETCH(QList<QRect>, geometries);
        // Each row lays out the sample form, designed at 300 x 200, for its client size and scroll
        // offset.
        QCOMPARE(formControlGeometries(sampleForm(), client, QSize(300, 200), scroll), geometries);
    }

    // Stacked bars: each top strip below the one before, each bottom bar above.
    void alignedControlsStackInTurn()
    {
        // Aligned controls ignore their designed position: tops stack down from 0 (at 0, then 29),
        // bottoms up from the client's bottom (285 - 19 = 266, then 266 - 3 = 263), each spanning
        // the full 976 width.
        const QList<ControlPlacement> controls{
            control(QRect(0, 0, 10, 29), QStringLiteral("alTop")), control(QRect(0, 0, 10, 5), QStringLiteral("alTop")),
            control(QRect(0, 0, 10, 19), QStringLiteral("alBottom")),
            control(QRect(0, 0, 10, 3), QStringLiteral("alBottom"))};
        QCOMPARE(formControlGeometries(controls, QSize(976, 285), QSize(976, 285), QPoint()),
                 (QList<QRect>{QRect(0, 0, 976, 29), QRect(0, 29, 976, 5), QRect(0, 266, 976, 19),
                               QRect(0, 263, 976, 3)}));
    }
};

// No application object is created; these tests only compare sizes, points and rectangles.
QTEST_APPLESS_MAIN(TestFormLayout)
#include "tst_formlayout.moc"
