// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette on the real main window: 21 beads in index order, the pick moved by
// the mouse and the keys, and the dotted focus rectangle that marks the picked bead
// only while the palette has the focus. Checked as a person sees it: the pick, the
// focus, and the pixels the palette shows.

#include "MainWindowFixture.h"
#include "ShowAndActivate.h"

#include <QScrollBar>

using namespace fixture;

namespace {

DrawGrid *palette()
{
    return Form1->DrawGrid2;
}

// Which beads show their picture unchanged, and which one carries a mark.
struct PaletteLook {
    QList<int> plain;  // beads shown exactly as their picture
    QList<int> marked; // beads whose outermost ring differs from the picture
};

PaletteLook look()
{
    const QImage shown = shownPixels(palette());
    PaletteLook result;
    for (int i = 0; i < PaletteCount; ++i) {
        const QImage cell = shown.copy(palette()->CellRect(i, 0));
        const QImage bead = beadPicture(i);
        if (cell == bead) {
            result.plain << i;
            continue;
        }
        // A focus mark changes pixels of the ring only; the inside stays the bead.
        if (cell.copy(1, 1, BeadWidth - 2, BeadHeight - 2) == bead.copy(1, 1, BeadWidth - 2, BeadHeight - 2))
            result.marked << i;
    }
    return result;
}

bool showsOnlyMark(int index)
{
    const PaletteLook l = look();
    return l.marked == QList<int>{index} && l.plain.size() == PaletteCount - 1;
}

bool showsNoMark()
{
    return look().plain.size() == PaletteCount;
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(openMainWindow()); }
    void cleanup() { closeMainWindow(); }

    void startsWithTheBeadsInOrderAndWhiteMarked();
    void pressOnABeadPicksIt();
    void keys_data();
    void keys();
    void shiftPressAndDragsLeaveThePickButShiftKeysMoveIt();
    void fastSecondPressOnANeighbourIsIgnored();
    void pressOnTheLineBelowFocusesWithoutPicking();
    void theMarkShowsOnlyWhileThePaletteHasTheFocus();
    void theMarkStaysWhileAnotherWindowIsInFront();
    void neverAScrollBar();
};

void TestPalette::startsWithTheBeadsInOrderAndWhiteMarked()
{
    QCOMPARE(palette()->Col(), 0);
    QVERIFY(showsOnlyMark(0));
    // Below the beads, the 1-pixel line across the palette is button face.
    const QImage shown = shownPixels(palette());
    const QRgb face = Vcl::resolveColor(Vcl::clBtnFace, palette()->palette()).rgb();
    for (int x = 0; x < shown.width(); ++x)
        QCOMPARE(shown.pixel(x, 7), face);
}

void TestPalette::pressOnABeadPicksIt()
{
    clickCell(palette(), 5, 0);
    QCOMPARE(palette()->Col(), 5);
    QVERIFY(showsOnlyMark(5));
    // The next cell set on the field takes bead 5.
    clickCell(Form1->DrawGrid1, 8, 8);
    QCOMPARE(Pattern[8][8], 5);
}

void TestPalette::keys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("picked");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Left at the first bead") << 0 << int(Qt::Key_Left) << none << 0;
    QTest::newRow("Right at the last bead") << 20 << int(Qt::Key_Right) << none << 20;
    QTest::newRow("Right") << 7 << int(Qt::Key_Right) << none << 8;
    QTest::newRow("Left") << 7 << int(Qt::Key_Left) << none << 6;
    QTest::newRow("Home") << 7 << int(Qt::Key_Home) << none << 0;
    QTest::newRow("Ctrl+Home") << 7 << int(Qt::Key_Home) << ctrl << 0;
    QTest::newRow("End") << 7 << int(Qt::Key_End) << none << 20;
    QTest::newRow("Ctrl+End") << 7 << int(Qt::Key_End) << ctrl << 20;
    QTest::newRow("Ctrl+Left from 13") << 13 << int(Qt::Key_Left) << ctrl << 0;
    QTest::newRow("Ctrl+Right from 2") << 2 << int(Qt::Key_Right) << ctrl << 20;
    QTest::newRow("Up") << 7 << int(Qt::Key_Up) << none << 7;
    QTest::newRow("Down") << 7 << int(Qt::Key_Down) << none << 7;
    QTest::newRow("Page Up") << 7 << int(Qt::Key_PageUp) << none << 7;
    QTest::newRow("Ctrl+Page Down") << 7 << int(Qt::Key_PageDown) << ctrl << 7;
    QTest::newRow("Enter") << 7 << int(Qt::Key_Return) << none << 7;
    QTest::newRow("F2") << 7 << int(Qt::Key_F2) << none << 7;
    QTest::newRow("a letter") << 7 << int(Qt::Key_X) << none << 7;
}

void TestPalette::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, picked);
    clickCell(palette(), start, 0);
    QTest::keyClick(palette(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(palette()->Col(), picked);
    QVERIFY(showsOnlyMark(picked));
    // Picking writes nothing into the pattern.
    for (const auto &column : Pattern)
        for (PaletteIndex entry : column)
            QCOMPARE(entry, 0);
}

void TestPalette::shiftPressAndDragsLeaveThePickButShiftKeysMoveIt()
{
    QWidget *vp = palette()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, cellCenter(palette(), 3, 0));
    for (int i = 4; i <= 7; ++i)
        QTest::mouseMove(vp, cellCenter(palette(), i, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, cellCenter(palette(), 7, 0));
    QCOMPARE(palette()->Col(), 3);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, cellCenter(palette(), 9, 0));
    QCOMPARE(palette()->Col(), 3);
    QTest::keyClick(palette(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(palette()->Col(), 4);
    QVERIFY(showsOnlyMark(4));
}

void TestPalette::fastSecondPressOnANeighbourIsIgnored()
{
    QWidget *vp = palette()->viewport();
    const QPoint first = cellCenter(palette(), 6, 0);
    const QPoint second = cellCenter(palette(), 7, 0);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, first);
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(second), vp->mapToGlobal(QPointF(second)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &again);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, second);
    QCOMPARE(palette()->Col(), 6);
}

void TestPalette::pressOnTheLineBelowFocusesWithoutPicking()
{
    clickCell(palette(), 4, 0);
    Form1->DrawGrid1->setFocus();
    QTest::mouseClick(palette()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12 * 9 + 5, 7));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(palette()));
    QCOMPARE(palette()->Col(), 4);
    // Right and middle presses only focus as well.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        Form1->DrawGrid1->setFocus();
        QTest::mouseClick(palette()->viewport(), button, Qt::NoModifier, cellCenter(palette(), 12, 0));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(palette()));
        QCOMPARE(palette()->Col(), 4);
    }
}

void TestPalette::theMarkShowsOnlyWhileThePaletteHasTheFocus()
{
    clickCell(palette(), 11, 0);
    QVERIFY(showsOnlyMark(11));
    clickCell(Form1->DrawGrid1, 0, 0);
    QVERIFY(showsNoMark());
    // Tab until the palette has the focus again: the mark is back on the same bead.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(palette()));
    QVERIFY(showsOnlyMark(11));
}

void TestPalette::theMarkStaysWhileAnotherWindowIsInFront()
{
    clickCell(palette(), 14, 0);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(200, 100);
    QVERIFY(showAndActivate(other));
    QVERIFY(!Form1->isActiveWindow());
    QVERIFY(showsOnlyMark(14));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(palette()));
}

void TestPalette::neverAScrollBar()
{
    for (int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right}) {
        QTest::keyClick(palette(), Qt::Key(key));
        QVERIFY(!palette()->horizontalScrollBar()->isVisible());
        QVERIFY(!palette()->verticalScrollBar()->isVisible());
    }
    QCOMPARE(palette()->viewport()->size(), QSize(252, 8));
}

TESSAMO_TEST_MAIN(TestPalette)
#include "tst_palette.moc"
