// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel: its bevels and face as pixels, its caption, and that pressing it
// leaves the focus alone.

#include "Panel.h"
#include "VclTypes.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A focusable widget with nothing else added, used as a place for the focus to sit.
class FocusTarget : public QWidget {
public:
    explicit FocusTarget(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
};

// A window holding a panel with a focusable child, as the palette sits in its
// frame, and a focusable widget outside the panel.
struct PanelWindow {
    // The panel spans rows 60 to 85 of the window. Its child covers x 8 to 67 and y 8 to 19 inside
    // it. The outside widget sits above the panel, clear of it.
    PanelWindow()
        : panel(new Panel(&window))
        , child(new FocusTarget(panel))
        , outside(new FocusTarget(&window))
    {
        window.resize(300, 120);
        panel->setGeometry(0, 60, 300, 26);
        child->setGeometry(8, 8, 60, 12);
        outside->setGeometry(10, 10, 100, 30);
    }

    // Returns true only once the window is both exposed and active, so grabs and focus checks see
    // a window that is really shown.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }

    QWidget window;
    Panel *panel;
    FocusTarget *child;
    FocusTarget *outside;
};

// Resolves a Vcl colour against this widget's palette, so both the custom colours and the defaults
// are honoured.
QColor named(Vcl::TColor color, const QWidget *widget)
{
    // As a picture stores it, whatever form the palette keeps it in.
    return QColor::fromRgba(Vcl::resolveColor(color, widget->palette()).rgba());
}

// The pixel at (x, y), in the same form.
QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace

class TestPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A bare panel that was never shown. Its defaults are a raised outer bevel, no inner bevel,
    // the button face colour, an empty caption and no focus.
    void defaultsAreARaisedBevelOnButtonFace()
    {
        Panel panel;
        QCOMPARE(panel.BevelOuter(), Panel::bvRaised);
        QCOMPARE(panel.BevelInner(), Panel::bvNone);
        QCOMPARE(panel.Color(), Vcl::clBtnFace);
        QVERIFY(panel.Caption().isEmpty());
        QCOMPARE(panel.focusPolicy(), Qt::NoFocus);
    }

    void bevelsAndFace_data()
    {
        QTest::addColumn<Panel::TBevelCut>("outer");
        QTest::addColumn<Panel::TBevelCut>("inner");
        QTest::addColumn<Vcl::TColor>("color");
        // Expected colours of the outer ring's top/left and bottom/right edges, of
        // the second ring's, and of the face.
        QTest::addColumn<Vcl::TColor>("outerTopLeft");
        QTest::addColumn<Vcl::TColor>("outerBottomRight");
        QTest::addColumn<Vcl::TColor>("innerTopLeft");
        QTest::addColumn<Vcl::TColor>("innerBottomRight");

        using namespace Vcl;
        // With no inner bevel, the second ring is plain face, in the panel's own colour.
        QTest::newRow("raised outer only (the defaults)")
            << Panel::bvRaised << Panel::bvNone << clBtnFace << clBtnHighlight << clBtnShadow << clBtnFace << clBtnFace;
        QTest::newRow("lowered outer only")
            << Panel::bvLowered << Panel::bvNone << clBtnFace << clBtnShadow << clBtnHighlight << clBtnFace << clBtnFace;
        QTest::newRow("no bevels")
            << Panel::bvNone << Panel::bvNone << clBtnFace << clBtnFace << clBtnFace << clBtnFace << clBtnFace;
        // The lowered inner bevel reverses the outer's colours: shadow on the top and left,
        // highlight on the bottom and right.
        QTest::newRow("raised outer, lowered inner")
            << Panel::bvRaised << Panel::bvLowered << clBtnFace << clBtnHighlight << clBtnShadow << clBtnShadow
            << clBtnHighlight;
        // The second ring has no bevel, so it takes the white face colour, while the outer bevel
        // keeps its system colours.
        QTest::newRow("white face inside a raised bevel")
            << Panel::bvRaised << Panel::bvNone << clWhite << clBtnHighlight << clBtnShadow << clWhite << clWhite;
    }

    void bevelsAndFace()
    {
        QFETCH(Panel::TBevelCut, outer);
        QFETCH(Panel::TBevelCut, inner);
        QFETCH(Vcl::TColor, color);
        QFETCH(Vcl::TColor, outerTopLeft);
        QFETCH(Vcl::TColor, outerBottomRight);
        QFETCH(Vcl::TColor, innerTopLeft);
        QFETCH(Vcl::TColor, innerBottomRight);

        PanelWindow w;
        w.panel->setBevelOuter(outer);
        w.panel->setBevelInner(inner);
        w.panel->setColor(color);
        // The properties are set before the window is shown, so the first paint already uses them.
        QVERIFY(w.show());

        Panel *p = w.panel;
        const QImage image = p->grab().toImage();
        const int right = p->width() - 1;
        const int bottom = p->height() - 1;
        const int midX = 150; // clear of the child at x 8 to 67
        // With the panel 26 pixels high, this is row 13.
        const int midY = p->height() / 2;

        // The outer ring is row 0 and column 0 for top/left, and the last row and column for
        // bottom/right. The corner at (right, bottom) counts as bottom/right.
        QCOMPARE(pixelAt(image, 0, 0), named(outerTopLeft, p));
        QCOMPARE(pixelAt(image, midX, 0), named(outerTopLeft, p));
        QCOMPARE(pixelAt(image, 0, midY), named(outerTopLeft, p));
        QCOMPARE(pixelAt(image, midX, bottom), named(outerBottomRight, p));
        QCOMPARE(pixelAt(image, right, midY), named(outerBottomRight, p));
        QCOMPARE(pixelAt(image, right, bottom), named(outerBottomRight, p));

        // The second ring lies one pixel further in, on row 1, column 1, bottom - 1 and right - 1.
        QCOMPARE(pixelAt(image, midX, 1), named(innerTopLeft, p));
        QCOMPARE(pixelAt(image, 1, midY), named(innerTopLeft, p));
        QCOMPARE(pixelAt(image, midX, bottom - 1), named(innerBottomRight, p));
        QCOMPARE(pixelAt(image, right - 1, midY), named(innerBottomRight, p));

        // The whole face, away from the child, is the panel's colour.
        const QColor face = named(color, p);
        // Rows 2 to 23 and columns 80 to 297. This stays inside both rings and to the right of the
        // child, which ends at x 67.
        for (int y = 2; y <= bottom - 2; ++y)
            for (int x = 80; x <= right - 2; ++x)
                QCOMPARE(pixelAt(image, x, y), face);
    }

    void captionIsDrawnInTheMiddle()
    {
        PanelWindow w;
        // The child is removed so that its pixels are not taken for caption ink.
        delete w.child;
        w.panel->setCaption(QStringLiteral("Palette"));
        QVERIFY(w.show());

        const QImage image = w.panel->grab().toImage();
        const QColor face = named(Vcl::clBtnFace, w.panel);
        // Grows to the bounding box of every pixel that differs from the face. Only the outer ring
        // is skipped; with the default bevels, the second ring is drawn in face colour anyway.
        QRect ink;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (pixelAt(image, x, y) != face)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // The centre of the ink must lie within 2 pixels of the middle across and within 3 down.
        // For the 300 by 26 panel, that means x from 148 to 152 and y from 10 to 16.
        QVERIFY(qAbs(ink.center().x() - image.width() / 2) <= 2);
        QVERIFY(qAbs(ink.center().y() - image.height() / 2) <= 3);
    }

    // Focus outside the panel with two buttons, and focus on the panel's own child with the left
    // button.
    void pressLeavesTheFocusWhereItWas_data()
    {
        QTest::addColumn<bool>("focusOnChild");
        QTest::addColumn<Qt::MouseButton>("button");

        QTest::newRow("focus outside, left press") << false << Qt::LeftButton;
        QTest::newRow("focus outside, right press") << false << Qt::RightButton;
        QTest::newRow("focus on the child, left press") << true << Qt::LeftButton;
    }

    void pressLeavesTheFocusWhereItWas()
    {
        QFETCH(bool, focusOnChild);
        QFETCH(Qt::MouseButton, button);

        PanelWindow w;
        QVERIFY(w.show());
        // The cast to QWidget is needed because the two branches of the conditional have different
        // types.
        QWidget *focused = focusOnChild ? static_cast<QWidget *>(w.child) : w.outside;
        focused->setFocus();
        // Polled, since the focus change may be delivered after setFocus returns.
        QTRY_VERIFY(focused->hasFocus());

        // On the face beside the child, then on the bevel.
        QTest::mouseClick(w.panel, button, Qt::NoModifier, QPoint(150, 13));
        QTest::mouseDClick(w.panel, button, Qt::NoModifier, QPoint(150, 13));
        // (0, 0) is the corner of the outer bevel.
        QTest::mouseClick(w.panel, button, Qt::NoModifier, QPoint(0, 0));

        QVERIFY(focused->hasFocus());
    }
};

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
