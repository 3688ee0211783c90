// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Laying out a pattern on the real main window: every move of the field's current
// cell, by a left press, a key or a wheel step, sets the cell it lands on to the
// picked bead; nothing else sets anything. Checked through Pattern and through the
// pixels the field shows.

#include "MainWindowFixture.h"


#include <set>
#include <utility>

using namespace fixture;
using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;
// Registers the set of (column, row) pairs with Qt's meta-type system, which
// QTest::addColumn<CellSet> and QFETCH need to carry it as row data.
Q_DECLARE_METATYPE(CellSet)

namespace {

// The cells whose entry differs between two copies of the pattern.
CellSet changedCells(const PatternArray &before)
{
    // A std::set keeps the cells sorted, so comparing with an expected CellSet does not depend on
    // the order in which cells are visited or written.
    CellSet changed;
    // Pattern is indexed [column][row], so the outer loop runs over columns and each pair is
    // stored as {column, row}, the same order cellCenter and clickCell take.
    for (int c = 0; c < PatternColCount; ++c)
        for (int r = 0; r < PatternRowCount; ++r)
            if (Pattern[c][r] != before[c][r])
                changed.insert({c, r});
    return changed;
}

// Tests take the snapshot only after their setup clicks and picks, so changedCells reports just
// what the action under test wrote.
void snapshot(PatternArray &into)
{
    // sizeof Pattern is the size of the whole array, so the destination must be a PatternArray of
    // the same shape.
    std::memcpy(into, Pattern, sizeof Pattern);
}

// A double click as the window system reports it: a press and a release, then the
// second press as a double-click event, then its release.
void doubleClick(QWidget *w, Qt::MouseButton button, QPoint first, QPoint second)
{
    QTest::mouseClick(w, button, Qt::NoModifier, first);
    // The second press is built by hand because it can land on a point other than the first press,
    // which lets a test put a double click's second press on a different cell.
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(second), w->mapToGlobal(QPointF(second)), button, button,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so the press is handled before the release that
    // follows.
    QApplication::sendEvent(w, &press);
    QTest::mouseRelease(w, button, Qt::NoModifier, second);
}

} // namespace

// QtTest runs init before and cleanup after every test function and every data row, so each check
// gets its own main window; the tests rely on its pattern starting all zero.
class TestPatternEditing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(openMainWindow()); }
    void cleanup() { closeMainWindow(); }

    void fieldStartsAsWhiteBeads();
    void pressSetsThePickedBeadAlsoOnTheCurrentCell();
    // Each _data function fills a table whose rows QtTest feeds one at a time to the function of
    // the same name through QFETCH.
    void mouseInput_data();
    void mouseInput();
    void keyMoves_data();
    void keyMoves();
    void heldKeyWritesOneCellAfterAnother();
    void wheel_data();
    void wheel();
    void keysDoNotEditAfterTabMovesTheFocusAway();
    void everyEditWritesZeroUntilABeadIsPicked();
    void aMoveRepaintsOnlyTheCellsItChanged();
    void everyPaintDrawsFromThePattern();
};

void TestPatternEditing::fieldStartsAsWhiteBeads()
{
    for (const auto &column : Pattern)
        for (PaletteIndex entry : column)
            QCOMPARE(entry, 0);
    const QImage shown = shownPixels(Form1->DrawGrid1);
    const QImage white = beadPicture(0);
    // Cell (c, r) occupies the BeadWidth by BeadHeight block at (c * BeadWidth, r * BeadHeight),
    // so cells touch with no gap; for example, cell (2, 1) starts at x = 2 * BeadWidth, y =
    // BeadHeight.
    for (int c = 0; c < PatternColCount; ++c)
        for (int r = 0; r < PatternRowCount; ++r)
            QVERIFY2(shown.copy(c * BeadWidth, r * BeadHeight, BeadWidth, BeadHeight) == white,
                     qPrintable(QStringLiteral("cell %1, %2").arg(c).arg(r)));
}

void TestPatternEditing::pressSetsThePickedBeadAlsoOnTheCurrentCell()
{
    DrawGrid *field = Form1->DrawGrid1;
    pickBead(5);
    clickCell(field, 3, 4);
    QCOMPARE(Pattern[3][4], 5);
    QVERIFY(cellShowsBead(field, 3, 4, 5));
    QCOMPARE(field->current(), QPoint(3, 4));

    pickBead(7);
    // A press on the cell that is already current is not skipped as "no move"; it writes the newly
    // picked bead over the old one.
    clickCell(field, 3, 4); // already current: set all the same
    QCOMPARE(Pattern[3][4], 7);
    QVERIFY(cellShowsBead(field, 3, 4, 7));
    // The picked bead shows nowhere else on the field.
    QVERIFY(cellShowsBead(field, 4, 4, 0));
}

// Each row: what the mouse does on the field after bead 5 was picked, and which
// cells end up set to 5.
void TestPatternEditing::mouseInput_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<CellSet>("written");
    QTest::newRow("left click") << "click" << CellSet{{10, 10}};
    QTest::newRow("ctrl+left click") << "ctrlClick" << CellSet{{10, 10}};
    QTest::newRow("shift+left click") << "shiftClick" << CellSet{};
    // A drag writes only the cell the press landed on: not the cells passed over, and not cell
    // (20, 15) where the button is let go.
    QTest::newRow("drag from (10,10) to (20,15)") << "drag" << CellSet{{10, 10}};
    QTest::newRow("drag out of the field and back") << "dragOut" << CellSet{{10, 10}};
    QTest::newRow("double click") << "doubleClick" << CellSet{{10, 10}};
    // The double-click event for the second press does not count as a new press, so the other cell
    // stays unwritten.
    QTest::newRow("second press of a double click on another cell") << "doubleOnOther" << CellSet{{10, 10}};
    QTest::newRow("right click") << "right" << CellSet{};
    QTest::newRow("middle click") << "middle" << CellSet{};
    QTest::newRow("right double click") << "rightDouble" << CellSet{};
}

void TestPatternEditing::mouseInput()
{
    QFETCH(QString, action);
    QFETCH(CellSet, written);
    DrawGrid *field = Form1->DrawGrid1;
    QWidget *vp = field->viewport();
    pickBead(5);
    int selects = 0;
    connect(field, &DrawGrid::selectCell, this, [&selects](int, int, bool &) { ++selects; });
    PatternArray before;
    // Taken after pickBead, so choosing the bead is not counted as an edit.
    snapshot(before);

    const QPoint a = cellCenter(field, 10, 10);
    const QPoint b = cellCenter(field, 20, 15);
    if (action == QLatin1String("click")) {
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, a);
    } else if (action == QLatin1String("ctrlClick")) {
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, a);
    } else if (action == QLatin1String("shiftClick")) {
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, a);
    } else if (action == QLatin1String("drag")) {
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, a);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(vp, a + (b - a) * i / 10);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, b);
    } else if (action == QLatin1String("dragOut")) {
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, a);
        // A point above and to the left of the viewport, outside the field, while the button is
        // still held.
        QTest::mouseMove(vp, QPoint(-40, -30));
        QTest::qWait(200); // the anchor steps toward the pointer meanwhile
        QTest::mouseMove(vp, b);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, b);
    } else if (action == QLatin1String("doubleClick")) {
        doubleClick(vp, Qt::LeftButton, a, a);
    } else if (action == QLatin1String("doubleOnOther")) {
        doubleClick(vp, Qt::LeftButton, a, b);
    } else if (action == QLatin1String("right")) {
        QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, a);
    } else if (action == QLatin1String("middle")) {
        QTest::mouseClick(vp, Qt::MiddleButton, Qt::NoModifier, a);
    } else if (action == QLatin1String("rightDouble")) {
        doubleClick(vp, Qt::RightButton, a, a);
    }

    // Every edit here writes 5 over the 0 the cells start with, so the changed
    // cells are the written ones; a press writes exactly once.
    QCOMPARE(changedCells(before), written);
    // Each written cell costs exactly one selectCell, so the count must equal the size of the
    // expected set.
    QCOMPARE(selects, int(written.size()));
    // Any press gives the field the focus.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    for (const Cell &cell : written)
        QVERIFY(cellShowsBead(field, cell.first, cell.second, 5));
    // Cell (20, 15) is b, the release or second-press point; it must show bead 5 only if a row
    // expects it written, and otherwise still show white bead 0.
    QVERIFY(cellShowsBead(field, 20, 15, written.count({20, 15}) ? 5 : 0));
}

void TestPatternEditing::keyMoves_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("destination"); // (-1, -1): no move
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Sentinel for rows where the key must neither move the current cell nor write anything.
    const QPoint stay(-1, -1);
    // End reaches column 79 in the same row and Ctrl+End reaches (79, 23), so the field is 80
    // columns by 24 rows.
    QTest::newRow("End from (3,5)") << QPoint(3, 5) << int(Qt::Key_End) << none << QPoint(79, 5);
    QTest::newRow("Ctrl+End from (3,5)") << QPoint(3, 5) << int(Qt::Key_End) << ctrl << QPoint(79, 23);
    QTest::newRow("PgDn from (3,5)") << QPoint(3, 5) << int(Qt::Key_PageDown) << none << QPoint(3, 23);
    QTest::newRow("Shift+Right from (3,5)") << QPoint(3, 5) << int(Qt::Key_Right) << shift << QPoint(4, 5);
    // Shift only affects the anchor; Ctrl+Left still jumps straight to column 0 and writes just
    // that cell.
    QTest::newRow("Ctrl+Shift+Left from (3,5)") << QPoint(3, 5) << int(Qt::Key_Left) << (ctrl | shift) << QPoint(0, 5);
    QTest::newRow("Home from (3,5)") << QPoint(3, 5) << int(Qt::Key_Home) << none << QPoint(0, 5);
    QTest::newRow("Ctrl+Home from (3,5)") << QPoint(3, 5) << int(Qt::Key_Home) << ctrl << QPoint(0, 0);
    QTest::newRow("Ctrl+Right from (3,5)") << QPoint(3, 5) << int(Qt::Key_Right) << ctrl << QPoint(79, 5);
    QTest::newRow("Ctrl+PgUp from (3,5)") << QPoint(3, 5) << int(Qt::Key_PageUp) << ctrl << QPoint(3, 0);
    QTest::newRow("Ctrl+PgDn from (3,5)") << QPoint(3, 5) << int(Qt::Key_PageDown) << ctrl << QPoint(3, 23);
    QTest::newRow("PgUp from (3,23)") << QPoint(3, 23) << int(Qt::Key_PageUp) << none << QPoint(3, 0);
    QTest::newRow("Up from (3,5)") << QPoint(3, 5) << int(Qt::Key_Up) << none << QPoint(3, 4);
    QTest::newRow("Down from (3,5)") << QPoint(3, 5) << int(Qt::Key_Down) << none << QPoint(3, 6);
    // At an edge, a key that would leave the field does not move, so nothing is written, not even
    // the current cell again.
    QTest::newRow("Left in column 0") << QPoint(0, 5) << int(Qt::Key_Left) << none << stay;
    QTest::newRow("Home in column 0") << QPoint(0, 5) << int(Qt::Key_Home) << none << stay;
    QTest::newRow("Right in column 79") << QPoint(79, 5) << int(Qt::Key_Right) << none << stay;
    QTest::newRow("End in column 79") << QPoint(79, 5) << int(Qt::Key_End) << none << stay;
    QTest::newRow("Up in row 0") << QPoint(3, 0) << int(Qt::Key_Up) << none << stay;
    QTest::newRow("PgDn in row 23") << QPoint(3, 23) << int(Qt::Key_PageDown) << none << stay;
    QTest::newRow("Ctrl+Up") << QPoint(3, 5) << int(Qt::Key_Up) << ctrl << stay;
    QTest::newRow("Ctrl+Down") << QPoint(3, 5) << int(Qt::Key_Down) << ctrl << stay;
    QTest::newRow("Enter") << QPoint(3, 5) << int(Qt::Key_Return) << none << stay;
    QTest::newRow("Escape") << QPoint(3, 5) << int(Qt::Key_Escape) << none << stay;
    QTest::newRow("F2") << QPoint(3, 5) << int(Qt::Key_F2) << none << stay;
    QTest::newRow("a letter") << QPoint(3, 5) << int(Qt::Key_A) << none << stay;
    QTest::newRow("Ctrl+Tab") << QPoint(3, 5) << int(Qt::Key_Tab) << ctrl << stay;
    QTest::newRow("Alt+Right") << QPoint(3, 5) << int(Qt::Key_Right) << int(Qt::AltModifier) << stay;
}

void TestPatternEditing::keyMoves()
{
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, destination);
    DrawGrid *field = Form1->DrawGrid1;
    clickCell(field, start.x(), start.y()); // writes 0 there and focuses the field
    pickBead(9);
    // pickBead leaves the focus on the palette, so the key would go there without this call.
    field->setFocus();
    PatternArray before;
    snapshot(before);

    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (destination == QPoint(-1, -1)) {
        QCOMPARE(changedCells(before), CellSet{});
        QCOMPARE(field->current(), start);
    } else {
        // Only the destination is written, never the cells passed over.
        const CellSet onlyDestination{{destination.x(), destination.y()}};
        QCOMPARE(changedCells(before), onlyDestination);
        QCOMPARE(field->current(), destination);
        QVERIFY(cellShowsBead(field, destination.x(), destination.y(), 9));
        // A Shift move keeps the anchor where it was; any other move takes it along. For example,
        // Shift+Right from (3, 5) gives current (4, 5) with anchor (3, 5).
        const bool shift = modifiers & Qt::ShiftModifier;
        QCOMPARE(field->anchor(), shift ? start : destination);
    }
}

void TestPatternEditing::heldKeyWritesOneCellAfterAnother()
{
    DrawGrid *field = Form1->DrawGrid1;
    clickCell(field, 75, 2);
    pickBead(12);
    field->setFocus();
    // A held key: one press and its auto-repeats, six in all.
    QTest::keyPress(field, Qt::Key_Right);
    for (int i = 0; i < 5; ++i) {
        // The last argument marks the event as an auto-repeat, as a held key produces.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(field, &repeat);
    }
    QTest::keyRelease(field, Qt::Key_Right);
    // Six presses from column 75: the first four write columns 76 to 79, and the last two meet the
    // edge and do nothing.
    for (int c = 76; c <= 79; ++c)
        QCOMPARE(Pattern[c][2], 12);
    // Column 75 keeps 0 because its click ran before bead 12 was picked.
    QCOMPARE(Pattern[75][2], 0);
    QCOMPARE(field->current(), QPoint(79, 2));
}

void TestPatternEditing::wheel_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<CellSet>("written");
    // A delta of -120 (toward the user) moves one row down, and +120 moves one row up.
    QTest::newRow("one step toward the user") << QPoint(4, 6) << QList<int>{-120} << CellSet{{4, 7}};
    QTest::newRow("one step away") << QPoint(4, 6) << QList<int>{120} << CellSet{{4, 5}};
    QTest::newRow("two steps at once") << QPoint(4, 6) << QList<int>{-240} << CellSet{{4, 7}, {4, 8}};
    // Partial turns add up: -60 and -60 make -120, which is one step.
    QTest::newRow("halves carry over") << QPoint(4, 6) << QList<int>{-60, -60} << CellSet{{4, 7}};
    // -200 moves one row and keeps -80; the next -40 brings it to -120, so a second row follows:
    // (4, 7) and then (4, 8).
    QTest::newRow("a remainder waits") << QPoint(4, 6) << QList<int>{-200, -40} << CellSet{{4, 7}, {4, 8}};
    QTest::newRow("toward the user in the last row") << QPoint(3, 23) << QList<int>{-120} << CellSet{};
    QTest::newRow("away in the first row") << QPoint(3, 0) << QList<int>{120} << CellSet{};
}

void TestPatternEditing::wheel()
{
    QFETCH(QPoint, start);
    QFETCH(QList<int>, turns);
    QFETCH(CellSet, written);
    DrawGrid *field = Form1->DrawGrid1;
    clickCell(field, start.x(), start.y());
    pickBead(15);
    field->setFocus();
    PatternArray before;
    snapshot(before);
    // The pointer rests over the palette: the wheel still works on the focused field.
    for (int delta : std::as_const(turns))
        turnWheel(Form1->DrawGrid2->viewport(), delta);
    QCOMPARE(changedCells(before), written);
    QCOMPARE(Form1->DrawGrid2->Col(), 15);
    for (const Cell &cell : written)
        QVERIFY(cellShowsBead(field, cell.first, cell.second, 15));
}

void TestPatternEditing::keysDoNotEditAfterTabMovesTheFocusAway()
{
    DrawGrid *field = Form1->DrawGrid1;
    clickCell(field, 5, 5);
    pickBead(3); // the palette has the focus now
    // Tab from the palette moves the focus to the field.
    QTest::keyClick(Form1->DrawGrid2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    // A second Tab moves the focus off the field, so the arrow keys below must not edit it.
    QTest::keyClick(field, Qt::Key_Tab);
    PatternArray before;
    snapshot(before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(changedCells(before), CellSet{});
    // Picked bead 3 plus one Right gives 4; Down changes nothing on the palette.
    QCOMPARE(Form1->DrawGrid2->Col(), 4); // the keys went to the palette
}

void TestPatternEditing::everyEditWritesZeroUntilABeadIsPicked()
{
    DrawGrid *field = Form1->DrawGrid1;
    // No bead is picked yet, so the palette is still at bead 0: the click, Down to (30, 11) and
    // the wheel step to (30, 12) each write 0.
    clickCell(field, 30, 10);
    QTest::keyClick(field, Qt::Key_Down);
    turnWheel(field->viewport(), -120);
    QCOMPARE(field->current(), QPoint(30, 12));
    for (const auto &column : Pattern)
        for (PaletteIndex entry : column)
            QCOMPARE(entry, 0);
}

void TestPatternEditing::aMoveRepaintsOnlyTheCellsItChanged()
{
    DrawGrid *field = Form1->DrawGrid1;
    clickCell(field, 2, 2);
    pickBead(6);
    field->setFocus();
    // Lets repaints still pending from the setup run before recording starts, so they do not end
    // up in the drawn set.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    CellSet drawn;
    // drawCell is emitted once for each cell being painted, so the set records which cells a
    // repaint touched.
    QMetaObject::Connection c = connect(field, &DrawGrid::drawCell, this, [&](int col, int row, const QRect &, TGridDrawState) {
        drawn.insert({col, row});
    });
    QTest::keyClick(field, Qt::Key_Right);
    // Repainting is queued, so this waits until at least one cell has been drawn.
    QTRY_VERIFY(!drawn.empty());
    // The extra wait catches any later paints, so the check below also rules out extra cells.
    QTest::qWait(20);
    disconnect(c);
    // Only the old current cell (2, 2) and the newly written (3, 2) may be repainted.
    QCOMPARE(drawn, (CellSet{{2, 2}, {3, 2}}));
    QCOMPARE(Pattern[3][2], 6);
}

void TestPatternEditing::everyPaintDrawsFromThePattern()
{
    // Nothing else writes the pattern; this test does, to show that a repaint
    // draws from it rather than from a remembered picture.
    DrawGrid *field = Form1->DrawGrid1;
    QVERIFY(cellShowsBead(field, 40, 12, 0));
    Pattern[40][12] = 19;
    // Only this cell's rectangle is invalidated, so the repaint has to read Pattern to show bead
    // 19.
    field->viewport()->update(field->CellRect(40, 12));
    QVERIFY(cellShowsBead(field, 40, 12, 19));
}

TESSAMO_TEST_MAIN(TestPatternEditing)
#include "tst_patternediting.moc"
