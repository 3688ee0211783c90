// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the draw grid as its users rely on it: which input moves the current
// cell or only the anchor, when selectCell is asked, which pointer moves reach
// mouseMoved, which cells the next paint draws, and what the grid paints by itself.
// Every grid here sits in a shown, active top-level window between two line edits
// that share the tab chain with it, set up either like the pattern field (80 x 24
// cells of 12 x 7, no default drawing) or like the palette (21 x 1, default drawing).

#include "DrawGrid.h"
#include "HandlerExceptions.h"
#include "ReferenceModel.h"
#include "ShowAndActivate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <utility>

// Selects which of the two grid setups GridWindow builds: the 80 x 24 field or the 21 x 1 palette;
// cols(), rows(), the colours and the geometry all follow from it.
enum class Layout { Field, Palette };
// Registers Layout with Qt's meta-type system, which QTest::addColumn<Layout> and QFETCH need
// before a data column can hold it.
Q_DECLARE_METATYPE(Layout)

namespace {

// Pixel size of every cell in every grid here. GridWindow hands these to the grid as default
// column width and row height, and centerOf, expectedCellRect, checkCells and the pixel tables
// below all compute with the same numbers, so they hold only while the two sides agree.
constexpr int CellWidth = 12;
constexpr int CellHeight = 7;

// One selectCell call as the grid made it: the cell it asked about, plus the grid's current cell
// and anchor at that moment, which shows whether the grid asks before it moves.
struct SelectCall {
    QPoint cell;
    QPoint currentAtCall;
    QPoint anchorAtCall;
};

// One drawCell call: the cell, the rectangle the grid passed in and whether Canvas() was non-null
// during the call; checkDrawCalls checks the last two.
struct DrawCall {
    QPoint cell;
    QRect rect;
    bool hadCanvas;
};

// One mouseMoved call: the shift state with its button flags, the client position and the anchor
// at call time, which shows whether the anchor had already followed the pointer when the move was
// reported.
struct MoveCall {
    TShiftState shift;
    QPoint pos;
    QPoint anchorAtCall;
};

// The colour the test's drawCell handler paints a cell with: distinct per cell and
// never its own inverse.
QRgb cellColor(int col, int row)
{
    // Red depends only on the column and green only on the row, so no two cells share a colour. A
    // colour equals its inverse only if a channel were 127.5, which no integer is. Example: cell
    // (3, 4) gives qRgb(26, 66, 40 + 73 % 150) = (26, 66, 113).
    return qRgb(20 + 2 * col, 30 + 9 * row, 40 + (7 * col + 13 * row) % 150);
}

QRgb rgbOf(QRgb pixel)
{
    // Drops the alpha byte, so a grabbed pixel compares equal to a colour whatever alpha the image
    // format stores.
    return pixel & 0x00ffffffu;
}

QRgb inverseOf(QRgb color)
{
    // Inverts each channel as 255 minus its value; cell (0, 0) is (20, 30, 40), so its inverse is
    // (235, 225, 215). This is the colour checkCell accepts for a focus-rectangle pixel.
    return rgbOf(qRgb(255 - qRed(color), 255 - qGreen(color), 255 - qBlue(color)));
}

QString hex(QRgb color)
{
    // Formats a colour as #rrggbb, six hex digits padded with zeros and alpha removed, for failure
    // messages.
    return QStringLiteral("#%1").arg(rgbOf(color), 6, 16, QLatin1Char('0'));
}

// A client point in the middle of a cell, computed from the cell size alone.
QPoint centerOf(QPoint cell)
{
    // Assumes the first cell starts at client (0, 0) with nothing scrolled. Example: cell (10, 3)
    // gives (12 * 10 + 6, 7 * 3 + 3) = (126, 24).
    return {CellWidth * cell.x() + CellWidth / 2, CellHeight * cell.y() + CellHeight / 2};
}

QRect expectedCellRect(QPoint cell)
{
    // The rectangle a cell should occupy in the client area; cell (2, 2) gives (24, 14, 12 x 7).
    return {CellWidth * cell.x(), CellHeight * cell.y(), CellWidth, CellHeight};
}

// The cells of `rect` (in cell coordinates), row by row from the top, left to right.
QList<QPoint> cellsInRowOrder(const QRect &rect)
{
    // QRect's right() and bottom() are inclusive, so QRect(2, 1, 3, 3) yields the nine cells with
    // columns 2 to 4 and rows 1 to 3, row 1 first. The paint tests expect drawCell calls in
    // exactly this order.
    QList<QPoint> cells;
    for (int r = rect.top(); r <= rect.bottom(); ++r)
        for (int c = rect.left(); c <= rect.right(); ++c)
            cells.append({c, r});
    return cells;
}

// Empty when every pixel of `cell` in `image` shows `color`. With `ring`, a pixel on
// the cell's outermost ring may instead show the inverse of `color`, and each of
// the four sides must have at least one such pixel.
QString checkCell(const QImage &image, const QRect &cell, QRgb color, bool ring)
{
    // Count the inverted ring pixels on each side; a corner pixel counts for both of its sides.
    int invertedTop = 0, invertedBottom = 0, invertedLeft = 0, invertedRight = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb px = rgbOf(image.pixel(x, y));
            // A pixel in the expected colour is accepted anywhere in the cell, ring or not.
            if (px == rgbOf(color))
                continue;
            // The outermost ring is the cell's first and last column and first and last row of
            // pixels.
            const bool onRing = x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom();
            // Only the ring may show the inverse, and only when a focus rectangle is expected; an
            // inverted pixel inside the ring still fails.
            if (ring && onRing && px == inverseOf(color)) {
                invertedTop += y == cell.top();
                invertedBottom += y == cell.bottom();
                invertedLeft += x == cell.left();
                invertedRight += x == cell.right();
                continue;
            }
            // Stops at the first wrong pixel; the message names the inverse as a second choice
            // only for ring pixels of a cell that may carry the focus rectangle.
            return QStringLiteral("pixel (%1, %2) shows %3, expected %4%5")
                .arg(x)
                .arg(y)
                .arg(hex(px), hex(color),
                     ring && onRing ? QStringLiteral(" or its inverse %1").arg(hex(inverseOf(color))) : QString());
        }
    }
    // Each of the four sides needs at least one inverted pixel, so a cell drawn plainly, without a
    // focus rectangle, fails when a ring is expected.
    if (ring && (!invertedTop || !invertedBottom || !invertedLeft || !invertedRight))
        return QStringLiteral("cell at (%1, %2) has no focus rectangle: inverted pixels top %3, bottom %4, left %5, right %6")
            .arg(cell.left())
            .arg(cell.top())
            .arg(invertedTop)
            .arg(invertedBottom)
            .arg(invertedLeft)
            .arg(invertedRight);
    // An empty string means the cell passed.
    return {};
}

// Empty when each of cols x rows cells shows the handler's colour, the cell `ring`
// (if any) with a focus rectangle on top.
QString checkCells(const QImage &image, int cols, int rows, QPoint ring = {-1, -1})
{
    // Checked before any pixel is read, so every cell rectangle lies inside the image.
    if (image.width() < cols * CellWidth || image.height() < rows * CellHeight)
        return QStringLiteral("image of %1 x %2 is smaller than the cells").arg(image.width()).arg(image.height());
    // Cells are checked row by row and the first failing one is reported; the default ring (-1,
    // -1) matches no cell, so then every cell must be plain.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Only the cell equal to `ring` may, and must, show a focus rectangle.
            const QString error = checkCell(image, expectedCellRect({c, r}), cellColor(c, r), ring == QPoint(c, r));
            if (!error.isEmpty())
                return QStringLiteral("cell (%1, %2): %3").arg(c).arg(r).arg(error);
        }
    }
    return {};
}

// Every pixel of `area`, both edges included, must show `color` once alpha is dropped; used for
// the client area not covered by cells.
QString checkArea(const QImage &image, const QRect &area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgbOf(image.pixel(x, y)) != rgbOf(color))
                return QStringLiteral("pixel (%1, %2) shows %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(hex(image.pixel(x, y)), hex(color));
    return {};
}

// Builds a wheel event at client (5, 3) with no pixel delta, no scroll phase and no inversion; the
// turn goes into angleDelta().y(), or into x() with `horizontal`.
void sendWheel(QWidget *viewport, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool horizontal = false)
{
    const QPointF pos(5, 3);
    QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), horizontal ? QPoint(delta, 0) : QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // Sent synchronously, so the grid has finished handling the turn, and any selectCell call it
    // makes, when this returns.
    QApplication::sendEvent(viewport, &event);
}

// Lets posted updates turn into paints.
void letPaintsHappen()
{
    // Spins the event loop for 30 ms so updates posted by a move are painted and their drawCell
    // calls recorded before a test compares them.
    QTest::qWait(30);
}

// A top-level window with one grid between two line edits, recording every call
// of the grid's signals.
class GridWindow
{
public:
    // Builds the window hidden: `before`, the grid and `after` are children of `window`, so the
    // window owns and deletes them.
    explicit GridWindow(Layout layout, QSize gridSize = QSize())
        : m_layout(layout)
    {
        // Wide enough for the field's 964-pixel grid at x = 10, and tall enough for the line edits
        // placed at y = 260, below either grid.
        window.resize(1040, 320);
        before = new QLineEdit(&window);
        grid = new DrawGrid(&window);
        after = new QLineEdit(&window);
        before->setGeometry(10, 260, 120, 24);
        after->setGeometry(200, 260, 120, 24);
        // Tab chain before → grid → after, which the Tab tests rely on to say where the focus must
        // go.
        QWidget::setTabOrder(before, grid);
        QWidget::setTabOrder(grid, after);

        // cols() and rows() read m_layout, which the initializer list has already set by this
        // point.
        grid->setColCount(cols());
        grid->setRowCount(rows());
        grid->setDefaultColWidth(CellWidth);
        grid->setDefaultRowHeight(CellHeight);
        // Field: 964 x 172 minus a 2-pixel border on each side leaves 960 x 168, exactly 80
        // columns of 12 and 24 rows of 7. The grid draws nothing of its own in the cells.
        if (layout == Layout::Field) {
            grid->setDefaultDrawing(false);
            grid->setColor(Vcl::clWhite);
            grid->setGeometry(QRect(QPoint(10, 10), gridSize.isValid() ? gridSize : QSize(964, 172)));
        } else {
            // Palette: 256 x 12 leaves a client area of 252 x 8, that is 21 beads of 12 pixels and
            // one row of 7, with a single line of pixels below the beads that only Color fills.
            grid->setDefaultDrawing(true);
            grid->setColor(Vcl::clBtnFace);
            grid->setGeometry(QRect(QPoint(8, 8), gridSize.isValid() ? gridSize : QSize(256, 12)));
        }

        // Records every drawCell call and fills the cell with cellColor, which is the picture
        // checkCells later expects on screen.
        QObject::connect(grid, &DrawGrid::drawCell, grid,
                         [this](int ACol, int ARow, const QRect &Rect, TGridDrawState) {
                             draws.append({QPoint(ACol, ARow), Rect, grid->Canvas() != nullptr});
                             // Painting happens only while the grid provides a canvas; a call
                             // without one is still recorded so checkDrawCalls can report it.
                             if (QPainter *canvas = grid->Canvas())
                                 canvas->fillRect(Rect, QColor::fromRgb(cellColor(ACol, ARow)));
                         });
        // Records the state at the moment of asking; setting `refuse` makes every ask fail, for
        // the refusal test.
        QObject::connect(grid, &DrawGrid::selectCell, grid, [this](int ACol, int ARow, bool &CanSelect) {
            selects.append({QPoint(ACol, ARow), grid->current(), grid->anchor()});
            if (refuse)
                CanSelect = false;
        });
        // Records each reported pointer move with the anchor as it stands when the grid reports
        // it.
        QObject::connect(grid, &DrawGrid::mouseMoved, grid, [this](TShiftState Shift, int X, int Y) {
            moves.append({Shift, QPoint(X, Y), grid->anchor()});
        });
    }
    // Copies are deleted because the connected lambdas capture `this`: a copy would log into the
    // original's lists.
    GridWindow(const GridWindow &) = delete;
    GridWindow &operator=(const GridWindow &) = delete;

    // The cell counts for each layout, used for the grid's own counts and for whole-grid checks.
    int cols() const { return m_layout == Layout::Field ? 80 : 21; }
    int rows() const { return m_layout == Layout::Field ? 24 : 1; }
    // The client area widget; mouse input, wheel events and grabs all go to it rather than to the
    // grid's frame.
    QWidget *viewport() const { return grid->viewport(); }

    // Shows the window and waits until it is exposed and active.
    bool show() { return showAndActivate(window); }

    // Requests focus and waits, with qWaitFor's default timeout, until the widget has it; false if
    // it never arrives.
    bool focusOn(QWidget *widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([widget] { return widget->hasFocus(); });
    }

    // Puts the grid into a known state (current cell, anchor, focus), lets the
    // resulting paints happen and forgets every recorded call.
    bool start(QPoint current, QPoint anchor, QWidget *focus)
    {
        // The current cell is set first; the anchor is moved separately only when it must differ
        // from the current cell.
        grid->MoveCurrent(current.x(), current.y(), true);
        if (anchor != current)
            grid->MoveAnchor(anchor.x(), anchor.y());
        // Focus is set after the cells, so the setup's own repaints for focus land before the logs
        // are cleared.
        if (!focusOn(focus))
            return false;
        // The setup's paints are let happen and then all three logs are cleared, so each test sees
        // only the calls its own input causes.
        letPaintsHappen();
        selects.clear();
        draws.clear();
        moves.clear();
        // Fails the setup if the grid did not end in the requested current cell and anchor.
        return grid->current() == current && grid->anchor() == anchor;
    }
    // Shorthand for a single-cell selection with the grid focused.
    bool start(QPoint current) { return start(current, current, grid); }

    // What the window shows of the client area, as the incremental paints left it.
    QImage onScreen() const
    {
        // Grabs from the screen at the viewport's offset within the window, so the image shows
        // what incremental paints left there, unlike rendered(). Needs the window shown, since
        // windowHandle() must exist.
        QWindow *handle = window.windowHandle();
        const QPoint origin = viewport()->mapTo(&window, QPoint(0, 0));
        const QSize size = viewport()->size();
        return handle->screen()
            ->grabWindow(handle->winId(), origin.x(), origin.y(), size.width(), size.height())
            .toImage();
    }

    // A fresh paint of the whole client area.
    QImage rendered()
    {
        // grab() paints the viewport afresh into a pixmap; that paint runs drawCell for every
        // cell, so the log is cleared to keep it for the test's own input.
        const QImage image = viewport()->grab().toImage();
        draws.clear();
        return image;
    }

    // The cells drawn, in call order.
    QList<QPoint> drawnCells() const
    {
        QList<QPoint> cells;
        for (const DrawCall &call : draws)
            cells.append(call.cell);
        return cells;
    }

    // The cells asked about, in call order.
    QList<QPoint> selectedCells() const
    {
        QList<QPoint> cells;
        for (const SelectCall &call : selects)
            cells.append(call.cell);
        return cells;
    }

    // The reported pointer positions, in call order.
    QList<QPoint> movePositions() const
    {
        QList<QPoint> positions;
        for (const MoveCall &call : moves)
            positions.append(call.pos);
        return positions;
    }

    // Empty when every drawCell call had a canvas and the cell's own rectangle.
    QString checkDrawCalls() const
    {
        // Returns at the first call that either had no canvas or got a rectangle other than the
        // cell's own.
        for (const DrawCall &call : draws) {
            if (!call.hadCanvas)
                return QStringLiteral("cell (%1, %2) drawn without a canvas").arg(call.cell.x()).arg(call.cell.y());
            if (call.rect != expectedCellRect(call.cell))
                return QStringLiteral("cell (%1, %2) drawn into (%3, %4, %5 x %6)")
                    .arg(call.cell.x())
                    .arg(call.cell.y())
                    .arg(call.rect.x())
                    .arg(call.rect.y())
                    .arg(call.rect.width())
                    .arg(call.rect.height());
        }
        // Empty means every recorded call passed.
        return {};
    }

    // The widgets and logs are public so tests can drive the widgets and inspect or clear the logs
    // between steps.
    QWidget window;
    QLineEdit *before = nullptr;
    DrawGrid *grid = nullptr;
    QLineEdit *after = nullptr;
    QList<SelectCall> selects;
    QList<DrawCall> draws;
    QList<MoveCall> moves;
    // Read by the selectCell handler on every ask.
    bool refuse = false;

private:
    // Fixed at construction; every layout-dependent value derives from it.
    Layout m_layout;
};

// The grid's navigation written down independently of the grid: where each input
// should leave the current cell and the anchor, and which cells selectCell should be
// asked for. Keys go where the main window's reference model sends them; every cell
// is visible, so a page is the grid's own size less one.
struct GridModel {
    // The grid's dimensions, which the key destinations and the wheel's row clamp need.
    int cols = 0;
    int rows = 0;
    QPoint current{0, 0};
    QPoint anchor{0, 0};
    // Wheel turn not yet spent on a row; 64-bit, so a sum of several near-int-range deltas still
    // fits.
    qint64 wheelTotal = 0;
    // Every cell selectCell should have been asked about since the start, in order; compared whole
    // against the grid's log after each random step.
    QList<QPoint> asked;

    // The model never refuses, so every ask is followed by the move; the anchor follows only when
    // `resetAnchor` is set.
    void moveCurrent(QPoint to, bool resetAnchor)
    {
        asked.append(to);
        current = to;
        if (resetAnchor)
            anchor = to;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // keyDestination returns a negative x when the key has no destination; such keys, and keys
        // whose destination is the current cell, ask nothing, as keys() expects.
        const QPoint to = refmodel::keyDestination(key, modifiers & Qt::ControlModifier, current, QSize(cols, rows));
        // Shift keeps the anchor where it was; every other combination puts it on the new current
        // cell.
        if (to.x() >= 0 && to != current)
            moveCurrent(to, !(modifiers & Qt::ShiftModifier));
    }

    void leftPress(QPoint cell, Qt::KeyboardModifiers modifiers)
    {
        // A Shift press moves only the anchor and asks nothing; a press without Shift, Ctrl
        // included, moves and asks even on the current cell.
        if (modifiers & Qt::ShiftModifier)
            anchor = cell;
        else
            moveCurrent(cell, true);
    }

    // Each full 120 of accumulated turn is one row: positive up, negative down. Example: -200
    // gives one row down and leaves -80; a following -40 makes -120, a second row. A notch at the
    // first or last row is spent without asking anything.
    void wheel(int delta)
    {
        wheelTotal += delta;
        while (wheelTotal >= 120) {
            wheelTotal -= 120;
            if (current.y() > 0)
                moveCurrent({current.x(), current.y() - 1}, true);
        }
        while (wheelTotal <= -120) {
            wheelTotal += 120;
            if (current.y() < rows - 1)
                moveCurrent({current.x(), current.y() + 1}, true);
        }
    }
};

// Collects the reports of handlers' exceptions while it lives.
class ReportCollector final : public Vcl::ExceptionReporter {
public:
    // Installs itself as the one exception reporter while it lives; the destructor sets none, so
    // whatever reporter was set before is not restored.
    ReportCollector() { Vcl::setExceptionReporter(this); }
    ~ReportCollector() { Vcl::setExceptionReporter(nullptr); }
    ReportCollector(const ReportCollector &) = delete;
    ReportCollector &operator=(const ReportCollector &) = delete;

    const QStringList &texts() const { return m_texts; }

private:
    // Rethrows to reach the exception's text: a std::exception gives its what(), anything else an
    // empty entry, so every report still counts.
    void report(std::exception_ptr error, const QObject *) noexcept override
    {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            m_texts.append(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            m_texts.append(QString());
        }
    }
    // Successful handlers are not recorded.
    void succeeded(const QObject *) noexcept override {}

    QStringList m_texts;
};

QString describe(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Puts a key and its modifiers into QKeySequence's text form for failure messages.
    return QKeySequence(QKeyCombination(modifiers, key)).toString();
}

} // namespace

// Each test with a _data partner runs once per row that partner adds; every test builds its own
// GridWindow, so no state passes between tests.
class TestDrawGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientAreaLiesInsideTheBorder_data();
    void clientAreaLiesInsideTheBorder();
    void startsAtTopLeftAndAsksNothing_data();
    void startsAtTopLeftAndAsksNothing();
    void cellAtPoint_data();
    void cellAtPoint();

    void keys_data();
    void keys();
    void autoRepeatMovesOncePerPress();
    void tabMovesTheFocusNotTheCell_data();
    void tabMovesTheFocusNotTheCell();

    void press_data();
    void press();
    void dragMovesOnlyTheAnchor_data();
    void dragMovesOnlyTheAnchor();
    void doubleClick_data();
    void doubleClick();
    void refusedMoveLeavesTheGridAlone();
    void failingHandlerStopsTheGridsAction_data();
    void failingHandlerStopsTheGridsAction();

    void capture_data();
    void capture();
    void movesWithoutButtonsOverTheClientAreaOnly();
    void onlyPointerMovesAreReported();

    void anchorStepsTowardPointerOutside_data();
    void anchorStepsTowardPointerOutside();
    void anchorStepsOneCellAtATime();
    void releaseStopsAnchorSteps();

    void wheel_data();
    void wheel();

    void panScrollsNothing_data();
    void panScrollsNothing();

    void invalidatedRegionIsDrawnInRowOrder_data();
    void invalidatedRegionIsDrawnInRowOrder();
    void moveRepaintsExactlyTheChangedCells_data();
    void moveRepaintsExactlyTheChangedCells();
    void focusChangeRepaintsTheSelection();
    void withoutDefaultDrawingCellsShowOnlyTheHandlersPixels();
    void focusRectangleMarksTheFocusedCurrentCell();
    void focusRectangleStaysWhileAnotherWindowIsActive();
    void clientAreaBeyondTheCellsShowsColor_data();
    void clientAreaBeyondTheCellsShowsColor();

    void randomInputMatchesModel_data();
    void randomInputMatchesModel();
};

// --- Geometry ------------------------------------------------------------------

void TestDrawGrid::clientAreaLiesInsideTheBorder_data()
{
    // Border sizes come from the frame: each row gives the grid geometry in its name and the
    // expected client size.
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("client");
    // 964 x 172 less 2 pixels on each side is 960 x 168.
    QTest::newRow("field 964 x 172") << Layout::Field << QSize(960, 168);
    // 256 x 12 less the same border is 252 x 8.
    QTest::newRow("palette 256 x 12") << Layout::Palette << QSize(252, 8);
}

void TestDrawGrid::clientAreaLiesInsideTheBorder()
{
    QFETCH(Layout, layout);
    QFETCH(QSize, client);
    GridWindow h(layout);
    QVERIFY(h.show());

    QCOMPARE(h.viewport()->size(), client);
    // The client area starts 2 pixels inside the grid, past the border.
    QCOMPARE(h.viewport()->mapTo(h.grid, QPoint(0, 0)), QPoint(2, 2));
    // Every cell fits, so neither scroll bar is shown.
    QVERIFY(!h.grid->horizontalScrollBar()->isVisible());
    QVERIFY(!h.grid->verticalScrollBar()->isVisible());
}

void TestDrawGrid::startsAtTopLeftAndAsksNothing_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::newRow("field") << Layout::Field;
    QTest::newRow("palette") << Layout::Palette;
}

// The start state is checked twice: straight after construction and again once the grid is shown
// and focused.
void TestDrawGrid::startsAtTopLeftAndAsksNothing()
{
    QFETCH(Layout, layout);
    GridWindow h(layout);
    QCOMPARE(h.grid->current(), QPoint(0, 0));
    QCOMPARE(h.grid->anchor(), QPoint(0, 0));

    QVERIFY(h.show());
    QVERIFY(h.focusOn(h.grid));
    letPaintsHappen();

    // Gaining focus alone asks selectCell nothing.
    QVERIFY(h.selects.isEmpty());
    QCOMPARE(h.grid->current(), QPoint(0, 0));
    QCOMPARE(h.grid->anchor(), QPoint(0, 0));
    // A one-cell selection at (0, 0).
    QCOMPARE(h.grid->Selection(), QRect(0, 0, 1, 1));
    // Outside a paint the grid offers no canvas.
    QVERIFY(!h.grid->Canvas());
}

void TestDrawGrid::cellAtPoint_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    // (-1, -1) is the answer for a point on no cell.
    const QPoint none(-1, -1);
    QTest::newRow("field top-left pixel") << Layout::Field << QPoint(0, 0) << QPoint(0, 0);
    // (11, 6) is the last pixel of cell (0, 0); one more in x or y is the next column or row.
    QTest::newRow("field last pixel of the first cell") << Layout::Field << QPoint(11, 6) << QPoint(0, 0);
    QTest::newRow("field x = 12 is the next column") << Layout::Field << QPoint(12, 6) << QPoint(1, 0);
    QTest::newRow("field y = 7 is the next row") << Layout::Field << QPoint(11, 7) << QPoint(0, 1);
    // 100 / 12 = 8 and 50 / 7 = 7, so (100, 50) is cell (8, 7).
    QTest::newRow("field inner point") << Layout::Field << QPoint(100, 50) << QPoint(8, 7);
    // 959 / 12 = 79 and 167 / 7 = 23: the last cell.
    QTest::newRow("field bottom-right pixel") << Layout::Field << QPoint(959, 167) << QPoint(79, 23);
    QTest::newRow("field right of the last column") << Layout::Field << QPoint(960, 0) << none;
    QTest::newRow("field below the last row") << Layout::Field << QPoint(0, 168) << none;
    // x = 207 lies in column 17, but y = 200 is past the last row, so the point hits no cell: both
    // coordinates must be inside.
    QTest::newRow("field below, in a column's range") << Layout::Field << QPoint(17 * 12 + 3, 200) << none;
    QTest::newRow("field left of the cells") << Layout::Field << QPoint(-1, 5) << none;
    QTest::newRow("field above the cells") << Layout::Field << QPoint(5, -1) << none;
    // The extremes of int must still map to no cell.
    QTest::newRow("field largest x") << Layout::Field << QPoint(2147483647, 0) << none;
    QTest::newRow("field smallest point") << Layout::Field << QPoint(-2147483647 - 1, -2147483647 - 1) << none;
    // 251 / 12 = 20: the last bead.
    QTest::newRow("palette last bead") << Layout::Palette << QPoint(251, 6) << QPoint(20, 0);
    QTest::newRow("palette right of the beads") << Layout::Palette << QPoint(252, 3) << none;
    // y = 7 is the single line of pixels below the 7-pixel beads.
    QTest::newRow("palette line below the beads") << Layout::Palette << QPoint(30, 7) << none;
}

void TestDrawGrid::cellAtPoint()
{
    QFETCH(Layout, layout);
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    GridWindow h(layout);
    QVERIFY(h.show());
    QCOMPARE(h.grid->CellAtPoint(point.x(), point.y()), cell);
}

// --- Keyboard ------------------------------------------------------------------

void TestDrawGrid::keys_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("destination");

    // Short names for the modifier sets used in the rows below.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Adds a field row; the name gets a "field:" prefix.
    const auto field = [](const char *name, QPoint start, Qt::Key key, Qt::KeyboardModifiers modifiers,
                          QPoint destination) {
        QTest::newRow(qPrintable(QStringLiteral("field: %1").arg(QLatin1String(name))))
            << Layout::Field << start << key << modifiers << destination;
    };
    // Adds a palette row from column numbers alone, row 0 being the palette's only row.
    const auto palette = [](const char *name, int start, Qt::Key key, Qt::KeyboardModifiers modifiers,
                            int destination) {
        QTest::newRow(qPrintable(QStringLiteral("palette: %1").arg(QLatin1String(name))))
            << Layout::Palette << QPoint(start, 0) << key << modifiers << QPoint(destination, 0);
    };

    field("Right from the top-left corner", {0, 0}, Qt::Key_Right, none, {1, 0});
    field("Down from the top-left corner", {0, 0}, Qt::Key_Down, none, {0, 1});
    field("Left from the bottom-right corner", {79, 23}, Qt::Key_Left, none, {78, 23});
    field("Up from the bottom-right corner", {79, 23}, Qt::Key_Up, none, {79, 22});
    field("Left at column 0 stays", {0, 5}, Qt::Key_Left, none, {0, 5});
    field("Right at column 79 stays", {79, 5}, Qt::Key_Right, none, {79, 5});
    field("Up at row 0 stays", {7, 0}, Qt::Key_Up, none, {7, 0});
    field("Down at row 23 stays", {7, 23}, Qt::Key_Down, none, {7, 23});
    field("Home", {3, 5}, Qt::Key_Home, none, {0, 5});
    field("Home at column 0 stays", {0, 5}, Qt::Key_Home, none, {0, 5});
    field("End", {3, 5}, Qt::Key_End, none, {79, 5});
    field("End at column 79 stays", {79, 5}, Qt::Key_End, none, {79, 5});
    field("Ctrl+Home", {3, 5}, Qt::Key_Home, ctrl, {0, 0});
    field("Ctrl+End", {3, 5}, Qt::Key_End, ctrl, {79, 23});
    field("Ctrl+End at the bottom-right corner stays", {79, 23}, Qt::Key_End, ctrl, {79, 23});
    // A page is the row count less one, 23, so PgDn from row 0 lands on row 23; from row 5 it
    // would be row 28 and is clamped to 23.
    field("PgDn from row 0", {3, 0}, Qt::Key_PageDown, none, {3, 23});
    field("PgDn from row 5 is clamped", {3, 5}, Qt::Key_PageDown, none, {3, 23});
    field("PgUp from row 23", {3, 23}, Qt::Key_PageUp, none, {3, 0});
    field("PgUp from row 1 is clamped", {3, 1}, Qt::Key_PageUp, none, {3, 0});
    field("PgUp at row 0 stays", {3, 0}, Qt::Key_PageUp, none, {3, 0});
    // In the field, Ctrl+Right and Ctrl+Left jump to the last or first column of the row.
    field("Ctrl+Right from column 0", {0, 5}, Qt::Key_Right, ctrl, {79, 5});
    field("Ctrl+Right from column 3 is clamped", {3, 5}, Qt::Key_Right, ctrl, {79, 5});
    field("Ctrl+Left from column 79", {79, 5}, Qt::Key_Left, ctrl, {0, 5});
    field("Ctrl+Left from column 50 is clamped", {50, 5}, Qt::Key_Left, ctrl, {0, 5});
    field("Ctrl+PgUp", {3, 5}, Qt::Key_PageUp, ctrl, {3, 0});
    field("Ctrl+PgDn", {3, 5}, Qt::Key_PageDown, ctrl, {3, 23});
    // Ctrl+Up and Ctrl+Down move nothing.
    field("Ctrl+Up stays", {3, 5}, Qt::Key_Up, ctrl, {3, 5});
    field("Ctrl+Down stays", {3, 5}, Qt::Key_Down, ctrl, {3, 5});
    // With Shift the current cell moves as without it; keys() checks that the anchor stays.
    field("Shift+Right", {3, 5}, Qt::Key_Right, shift, {4, 5});
    field("Shift+End", {3, 5}, Qt::Key_End, shift, {79, 5});
    field("Shift+PgDn", {3, 5}, Qt::Key_PageDown, shift, {3, 23});
    field("Ctrl+Shift+End", {3, 5}, Qt::Key_End, ctrlShift, {79, 23});
    field("Ctrl+Shift+Left", {50, 5}, Qt::Key_Left, ctrlShift, {0, 5});
    field("Shift+Left at column 0 stays", {0, 5}, Qt::Key_Left, shift, {0, 5});
    // Keys without a destination leave the grid where it was.
    field("Return stays", {3, 5}, Qt::Key_Return, none, {3, 5});
    field("keypad Enter stays", {3, 5}, Qt::Key_Enter, none, {3, 5});
    field("Escape stays", {3, 5}, Qt::Key_Escape, none, {3, 5});
    field("F2 stays", {3, 5}, Qt::Key_F2, none, {3, 5});
    field("letter A stays", {3, 5}, Qt::Key_A, none, {3, 5});
    field("Space stays", {3, 5}, Qt::Key_Space, none, {3, 5});
    field("Delete stays", {3, 5}, Qt::Key_Delete, none, {3, 5});

    palette("Left", 5, Qt::Key_Left, none, 4);
    palette("Right", 5, Qt::Key_Right, none, 6);
    palette("Left at column 0 stays", 0, Qt::Key_Left, none, 0);
    palette("Right at column 20 stays", 20, Qt::Key_Right, none, 20);
    // With one row, every vertical key moves nothing in the palette.
    palette("Up stays", 5, Qt::Key_Up, none, 5);
    palette("Down stays", 5, Qt::Key_Down, none, 5);
    palette("PgUp stays", 5, Qt::Key_PageUp, none, 5);
    palette("PgDn stays", 5, Qt::Key_PageDown, none, 5);
    palette("Ctrl+PgUp stays", 5, Qt::Key_PageUp, ctrl, 5);
    palette("Ctrl+PgDn stays", 5, Qt::Key_PageDown, ctrl, 5);
    palette("Ctrl+Up stays", 5, Qt::Key_Up, ctrl, 5);
    palette("Ctrl+Down stays", 5, Qt::Key_Down, ctrl, 5);
    palette("Home", 5, Qt::Key_Home, none, 0);
    palette("Ctrl+Home", 5, Qt::Key_Home, ctrl, 0);
    palette("End", 5, Qt::Key_End, none, 20);
    palette("Ctrl+End", 5, Qt::Key_End, ctrl, 20);
    // Ctrl+Left reaches column 0 from any column, as the field does.
    palette("Ctrl+Left from column 13", 13, Qt::Key_Left, ctrl, 0);
    palette("Ctrl+Left from column 20", 20, Qt::Key_Left, ctrl, 0);
    palette("Ctrl+Right from column 2", 2, Qt::Key_Right, ctrl, 20);
    palette("Shift+Right", 3, Qt::Key_Right, shift, 4);
    palette("Shift+Home", 5, Qt::Key_Home, shift, 0);
    palette("Return stays", 5, Qt::Key_Return, none, 5);
    palette("Escape stays", 5, Qt::Key_Escape, none, 5);
    palette("F2 stays", 5, Qt::Key_F2, none, 5);
    palette("letter A stays", 5, Qt::Key_A, none, 5);
}

void TestDrawGrid::keys()
{
    QFETCH(Layout, layout);
    QFETCH(QPoint, start);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, destination);
    GridWindow h(layout);
    QVERIFY(h.show());
    // Starts with the grid focused and anchor = current.
    QVERIFY(h.start(start));

    QTest::keyClick(h.grid, key, modifiers);

    QCOMPARE(h.grid->current(), destination);
    // With Shift the anchor stays at the start; otherwise it follows the current cell.
    const bool shift = modifiers & Qt::ShiftModifier;
    QCOMPARE(h.grid->anchor(), shift ? start : destination);
    // A key that moves nothing asks nothing.
    if (destination == start) {
        QCOMPARE(h.selects.size(), 0);
    } else {
        // Asked once, for the destination only, while the old cell is still current.
        QCOMPARE(h.selects.size(), 1);
        QCOMPARE(h.selects[0].cell, destination);
        QCOMPARE(h.selects[0].currentAtCall, start);
        QCOMPARE(h.selects[0].anchorAtCall, start);
    }
    // No key here takes the focus away from the grid.
    QVERIFY(h.grid->hasFocus());
}

void TestDrawGrid::autoRepeatMovesOncePerPress()
{
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Starts three columns before the last, so three steps are possible.
    QVERIFY(h.start({76, 5}));

    // Holding Right: one press, then auto-repeats, past the last column.
    for (int i = 0; i < 5; ++i) {
        // The last argument marks every press after the first as an auto-repeat.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(h.grid, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(h.grid, &release);

    // The three repeats up to column 79 each ask once; the two at the last column ask nothing.
    QCOMPARE(h.selectedCells(), (QList<QPoint>{{77, 5}, {78, 5}, {79, 5}}));
    // Each ask sees the current cell as the previous step left it.
    QCOMPARE(h.selects[1].currentAtCall, QPoint(77, 5));
    QCOMPARE(h.selects[2].currentAtCall, QPoint(78, 5));
    QCOMPARE(h.grid->current(), QPoint(79, 5));
    QCOMPARE(h.grid->anchor(), QPoint(79, 5));
}

void TestDrawGrid::tabMovesTheFocusNotTheCell_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    // Tab moves to `after`, Shift+Tab (Backtab) to `before`; with Ctrl the focus stays on the
    // grid.
    QTest::newRow("field: Tab") << Layout::Field << Qt::Key_Tab << Qt::KeyboardModifiers() << "after";
    QTest::newRow("field: Shift+Tab") << Layout::Field << Qt::Key_Backtab
                                      << Qt::KeyboardModifiers(Qt::ShiftModifier) << "before";
    // Key_Tab carrying Shift must also go backwards.
    QTest::newRow("field: Shift+Tab sent as Tab") << Layout::Field << Qt::Key_Tab
                                                  << Qt::KeyboardModifiers(Qt::ShiftModifier) << "before";
    QTest::newRow("field: Ctrl+Tab") << Layout::Field << Qt::Key_Tab
                                     << Qt::KeyboardModifiers(Qt::ControlModifier) << "grid";
    QTest::newRow("field: Ctrl+Shift+Tab")
        << Layout::Field << Qt::Key_Backtab << (Qt::ControlModifier | Qt::ShiftModifier) << "grid";
    QTest::newRow("palette: Tab") << Layout::Palette << Qt::Key_Tab << Qt::KeyboardModifiers() << "after";
    QTest::newRow("palette: Shift+Tab") << Layout::Palette << Qt::Key_Backtab
                                        << Qt::KeyboardModifiers(Qt::ShiftModifier) << "before";
    QTest::newRow("palette: Ctrl+Tab") << Layout::Palette << Qt::Key_Tab
                                       << Qt::KeyboardModifiers(Qt::ControlModifier) << "grid";
}

void TestDrawGrid::tabMovesTheFocusNotTheCell()
{
    QFETCH(Layout, layout);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focusAfter);
    GridWindow h(layout);
    QVERIFY(h.show());
    const QPoint start = layout == Layout::Field ? QPoint(3, 5) : QPoint(5, 0);
    QVERIFY(h.start(start));

    QTest::keyClick(h.grid, key, modifiers);

    // Maps the row's string to the widget that must hold the focus.
    QWidget *expected = focusAfter == QLatin1String("after")    ? static_cast<QWidget *>(h.after)
                        : focusAfter == QLatin1String("before") ? static_cast<QWidget *>(h.before)
                                                                : static_cast<QWidget *>(h.grid);
    // Polled, since the focus change need not be immediate.
    QTRY_VERIFY(expected->hasFocus());
    // The cell and anchor stay as they were and nothing is asked.
    QCOMPARE(h.grid->current(), start);
    QCOMPARE(h.grid->anchor(), start);
    QVERIFY(h.selects.isEmpty());
}

// --- Mouse buttons -------------------------------------------------------------

void TestDrawGrid::press_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<bool>("asks");

    // The field starts at (5, 5), the palette at column 5; anchor = current.
    const QPoint fieldStart(5, 5);
    const QPoint target(10, 3);
    // No modifiers.
    const Qt::KeyboardModifiers none;
    QTest::newRow("field: left on another cell")
        << Layout::Field << Qt::LeftButton << none << centerOf(target) << target << target << true;
    // A press on the current cell still asks.
    QTest::newRow("field: left on the current cell")
        << Layout::Field << Qt::LeftButton << none << centerOf(fieldStart) << fieldStart << fieldStart << true;
    // 131 = 12 * 10 + 11 and 27 = 7 * 3 + 6: the last pixel of cell (10, 3).
    QTest::newRow("field: left on a cell's last pixel")
        << Layout::Field << Qt::LeftButton << none << QPoint(131, 27) << target << target << true;
    QTest::newRow("field: left on the bottom-right pixel")
        << Layout::Field << Qt::LeftButton << none << QPoint(959, 167) << QPoint(79, 23) << QPoint(79, 23) << true;
    // Ctrl and Alt presses behave like plain presses.
    QTest::newRow("field: Ctrl+left") << Layout::Field << Qt::LeftButton
                                      << Qt::KeyboardModifiers(Qt::ControlModifier) << centerOf(target) << target
                                      << target << true;
    QTest::newRow("field: Alt+left") << Layout::Field << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                     << centerOf(target) << target << target << true;
    // Shift moves the anchor to the pressed cell and asks nothing.
    QTest::newRow("field: Shift+left moves only the anchor")
        << Layout::Field << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << centerOf(target)
        << fieldStart << target << false;
    QTest::newRow("field: Ctrl+Shift+left moves only the anchor")
        << Layout::Field << Qt::LeftButton << (Qt::ControlModifier | Qt::ShiftModifier) << centerOf(target)
        << fieldStart << target << false;
    // Right and middle presses move nothing.
    QTest::newRow("field: right") << Layout::Field << Qt::RightButton << none << centerOf(target) << fieldStart
                                  << fieldStart << false;
    QTest::newRow("field: middle") << Layout::Field << Qt::MiddleButton << none << centerOf(target) << fieldStart
                                   << fieldStart << false;
    QTest::newRow("field: Shift+right") << Layout::Field << Qt::RightButton
                                        << Qt::KeyboardModifiers(Qt::ShiftModifier) << centerOf(target)
                                        << fieldStart << fieldStart << false;

    const QPoint paletteStart(5, 0);
    QTest::newRow("palette: left on bead 12") << Layout::Palette << Qt::LeftButton << none << centerOf({12, 0})
                                              << QPoint(12, 0) << QPoint(12, 0) << true;
    // The line below the beads hits no cell, so the press moves and asks nothing.
    QTest::newRow("palette: left on the line below the beads")
        << Layout::Palette << Qt::LeftButton << none << QPoint(30, 7) << paletteStart << paletteStart << false;
    QTest::newRow("palette: Shift+left on bead 12")
        << Layout::Palette << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << centerOf({12, 0})
        << paletteStart << QPoint(12, 0) << false;
    QTest::newRow("palette: right on bead 12") << Layout::Palette << Qt::RightButton << none << centerOf({12, 0})
                                               << paletteStart << paletteStart << false;
}

void TestDrawGrid::press()
{
    QFETCH(Layout, layout);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, point);
    QFETCH(QPoint, current);
    QFETCH(QPoint, anchor);
    QFETCH(bool, asks);
    GridWindow h(layout);
    QVERIFY(h.show());
    const QPoint start = layout == Layout::Field ? QPoint(5, 5) : QPoint(5, 0);
    // The focus starts on `before`, so the press must be what focuses the grid.
    QVERIFY(h.start(start, start, h.before));

    QTest::mousePress(h.viewport(), button, modifiers, point);

    QVERIFY(h.grid->hasFocus());
    QCOMPARE(h.grid->current(), current);
    QCOMPARE(h.grid->anchor(), anchor);
    // When the press asks, it asks once, for the new cell, while the start cell is still current.
    if (asks) {
        QCOMPARE(h.selects.size(), 1);
        QCOMPARE(h.selects[0].cell, current);
        QCOMPARE(h.selects[0].currentAtCall, start);
    } else {
        QCOMPARE(h.selects.size(), 0);
    }

    // The release neither asks nor moves anything.
    const qsizetype asked = h.selects.size();
    QTest::mouseRelease(h.viewport(), button, modifiers, point);
    QCOMPARE(h.selects.size(), asked);
    QCOMPARE(h.grid->current(), current);
    QCOMPARE(h.grid->anchor(), anchor);
}

void TestDrawGrid::dragMovesOnlyTheAnchor_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("after a press") << Qt::KeyboardModifiers();
    QTest::newRow("after a Shift+press") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("after a Ctrl+press") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestDrawGrid::dragMovesOnlyTheAnchor()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    QVERIFY(h.start({5, 5}));
    // A Shift press leaves the current cell at the start; the other presses move it to (10, 3).
    const bool shift = modifiers & Qt::ShiftModifier;
    const QPoint current = shift ? QPoint(5, 5) : QPoint(10, 3);

    QTest::mousePress(h.viewport(), Qt::LeftButton, modifiers, centerOf({10, 3}));
    // Only the press without Shift asks; the log is cleared so the drag's asks, if any, would
    // show.
    QCOMPARE(h.selects.size(), shift ? 0 : 1);
    h.selects.clear();

    // With the left button held, the anchor follows the pointer to the cell under it.
    QTest::mouseMove(h.viewport(), centerOf({20, 8}));
    QCOMPARE(h.grid->anchor(), QPoint(20, 8));
    QCOMPARE(h.grid->current(), current);
    // The anchor is already where the pointer is when the move is reported.
    QCOMPARE(h.moves.size(), 1);
    // The anchor has already moved when mouseMoved is reported.
    QCOMPARE(h.moves[0].anchorAtCall, QPoint(20, 8));

    QTest::mouseMove(h.viewport(), centerOf({12, 15}));
    QCOMPARE(h.grid->anchor(), QPoint(12, 15));
    // The release leaves the anchor where the drag put it and the current cell unchanged.
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, modifiers, centerOf({12, 15}));
    QCOMPARE(h.grid->anchor(), QPoint(12, 15));
    QCOMPARE(h.grid->current(), current);
    QVERIFY(h.selects.isEmpty());

    // The release ended the drag: a move without a button leaves the anchor.
    QTest::mouseMove(h.viewport(), centerOf({30, 20}));
    QCOMPARE(h.grid->anchor(), QPoint(12, 15));
    QCOMPARE(h.grid->current(), current);
    QVERIFY(h.selects.isEmpty());
}

void TestDrawGrid::doubleClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("second");
    QTest::newRow("left, second press on another cell") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(12, 3);
    QTest::newRow("left, second press on the same cell") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(10, 3);
    QTest::newRow("Ctrl+left, second press on another cell")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << QPoint(12, 3);
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << QPoint(12, 3);
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << QPoint(12, 3);
}

void TestDrawGrid::doubleClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, second);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Focus starts on `before`; the first press must focus the grid.
    QVERIFY(h.start({5, 5}, {5, 5}, h.before));
    const bool left = button == Qt::LeftButton;
    const QPoint first(10, 3);
    // Only a left first click moves the grid, so only then is (10, 3) the expected cell.
    const QPoint expected = left ? first : QPoint(5, 5);

    // The first click of the pair.
    QTest::mousePress(h.viewport(), button, modifiers, centerOf(first));
    QTest::mouseRelease(h.viewport(), button, modifiers, centerOf(first));
    QVERIFY(h.grid->hasFocus());
    // The first left click asks once; the other buttons ask nothing.
    QCOMPARE(h.selectedCells(), left ? QList<QPoint>{first} : QList<QPoint>{});
    h.selects.clear();
    h.moves.clear();

    // The double click asks nothing and moves nothing, whether its second press is on the same
    // cell or another.
    QTest::mouseDClick(h.viewport(), button, modifiers, centerOf(second));
    QVERIFY(h.selects.isEmpty());
    QCOMPARE(h.grid->current(), expected);
    QCOMPARE(h.grid->anchor(), expected);

    // The button stays down after the second press: the anchor does not follow.
    QTest::mouseMove(h.viewport(), centerOf({20, 8}));
    QCOMPARE(h.grid->anchor(), expected);
    // A left second press holds the capture; other buttons capture nothing.
    QTest::mouseMove(h.viewport(), QPoint(-30, -40));
    // Only a left second press keeps reporting moves outside the client area.
    QCOMPARE(h.movePositions().contains(QPoint(-30, -40)), left);
    // Held outside for 150 ms, the anchor still does not step.
    QTest::qWait(150);
    QCOMPARE(h.grid->anchor(), expected);

    const qsizetype reported = h.moves.size();
    QTest::mouseRelease(h.viewport(), button, modifiers, QPoint(-30, -40));
    QCOMPARE(h.moves.size(), reported); // no move at the release position
    QVERIFY(h.selects.isEmpty());
    QCOMPARE(h.grid->current(), expected);
    QCOMPARE(h.grid->anchor(), expected);
}

void TestDrawGrid::refusedMoveLeavesTheGridAlone()
{
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Current (5, 5) with anchor (2, 2), so a move would change both.
    QVERIFY(h.start({5, 5}, {2, 2}, h.grid));
    h.refuse = true;

    QTest::keyClick(h.grid, Qt::Key_Right);
    // The grid asks for (6, 5), is refused and changes nothing, anchor included.
    QCOMPARE(h.selectedCells(), (QList<QPoint>{{6, 5}}));
    QCOMPARE(h.grid->current(), QPoint(5, 5));
    QCOMPARE(h.grid->anchor(), QPoint(2, 2));

    // A refused press changes nothing either.
    QTest::mousePress(h.viewport(), Qt::LeftButton, {}, centerOf({10, 3}));
    QCOMPARE(h.selectedCells(), (QList<QPoint>{{6, 5}, {10, 3}}));
    QCOMPARE(h.grid->current(), QPoint(5, 5));
    QCOMPARE(h.grid->anchor(), QPoint(2, 2));
    // The press still began a drag, which the release ends.
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, centerOf({10, 3}));
    // The anchor after the release becomes the baseline for the wheel step below.
    const QPoint anchor = h.grid->anchor();

    // One notch down asks for (5, 6), is refused and moves nothing.
    sendWheel(h.viewport(), -120);
    QCOMPARE(h.selectedCells(), (QList<QPoint>{{6, 5}, {10, 3}, {5, 6}}));
    QCOMPARE(h.grid->current(), QPoint(5, 5));
    QCOMPARE(h.grid->anchor(), anchor);
}

// A handler that fails behind the boundary (HandlerExceptions.h) stops what the grid
// was doing, as if it had thrown to the grid, and is reported once.
void TestDrawGrid::failingHandlerStopsTheGridsAction_data()
{
    // Three places a handler can fail: an ask from a key, an ask from a press, a cell drawn in a
    // paint.
    QTest::addColumn<QString>("action");
    QTest::newRow("selectCell, asked by a key") << "key";
    QTest::newRow("selectCell, asked by a press") << "press";
    QTest::newRow("drawCell, in a paint") << "paint";
}

void TestDrawGrid::failingHandlerStopsTheGridsAction()
{
    QFETCH(QString, action);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Current (5, 5) with anchor (2, 2), so a move that went through anyway would show.
    QVERIFY(h.start({5, 5}, {2, 2}, h.grid));
    // Installed after the setup, so only failures from the input below are collected.
    ReportCollector reports;
    // Runs a throwing body through Vcl::handlerBody, the boundary the failure must pass.
    const auto fail = [] { Vcl::handlerBody([] { throw std::runtime_error("The handler failed"); }); };
    // Connected after GridWindow's recording handlers, and Qt calls slots in connection order, so
    // each call is logged before the failing handler runs.
    if (action == QLatin1String("paint"))
        connect(h.grid, &DrawGrid::drawCell, h.grid, [fail](int, int, const QRect &, TGridDrawState) { fail(); });
    else
        connect(h.grid, &DrawGrid::selectCell, h.grid, [fail](int, int, bool &) { fail(); });

    if (action == QLatin1String("key")) {
        QTest::keyClick(h.grid, Qt::Key_Right);
    } else if (action == QLatin1String("press")) {
        QTest::mousePress(h.viewport(), Qt::LeftButton, {}, centerOf({10, 3}));
        QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, centerOf({10, 3}));
    } else {
        // repaint() paints at once, so the failure happens within this call.
        h.viewport()->repaint();
    }

    // Exactly one report, carrying the exception's text.
    QCOMPARE(reports.texts(), QStringList{QStringLiteral("The handler failed")});
    if (action == QLatin1String("paint")) {
        // The paint stopped at the first cell, whose handler failed.
        QCOMPARE(h.draws.size(), 1);
    } else {
        // The grid asked once, and the failed ask leaves the current cell and anchor as they were.
        QCOMPARE(h.selects.size(), 1);
        QCOMPARE(h.grid->current(), QPoint(5, 5));
        QCOMPARE(h.grid->anchor(), QPoint(2, 2));
    }
}

// --- Pointer moves -------------------------------------------------------------

void TestDrawGrid::capture_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("captures");
    QTest::addColumn<TShiftState>("held");
    // Each row gives the button flag every reported move must carry; only the left button
    // captures.
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << true << TShiftState(Vcl::ssLeft);
    QTest::newRow("Shift+left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << true
                                << TShiftState(Vcl::ssLeft);
    QTest::newRow("Ctrl+left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << true
                               << TShiftState(Vcl::ssLeft);
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << false << TShiftState(Vcl::ssRight);
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << false << TShiftState(Vcl::ssMiddle);
}

void TestDrawGrid::capture()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, captures);
    QFETCH(TShiftState, held);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    QVERIFY(h.start({5, 5}));

    // Pressed at (100, 50), on cell (8, 7).
    QTest::mousePress(h.viewport(), button, modifiers, QPoint(100, 50));
    h.moves.clear();
    // The first point is inside the client area; the others lie left-above, right-below and above
    // it.
    const QList<QPoint> path{{200, 60}, {-40, -30}, {1500, 400}, {500, -1000}};
    for (const QPoint &p : path)
        QTest::mouseMove(h.viewport(), p);
    // Held still outside: nothing more is reported, whatever the grid does meanwhile.
    QTest::qWait(150);

    // Without capture only the move inside the client area is reported.
    QList<QPoint> expected = captures ? path : QList<QPoint>{{200, 60}};
    QCOMPARE(h.movePositions(), expected);
    // Every reported move carries the held button's flag.
    for (const MoveCall &move : std::as_const(h.moves))
        QVERIFY(move.shift.testFlags(held));

    // A captured release outside the client area is also reported as a move to the release
    // position.
    QTest::mouseRelease(h.viewport(), button, modifiers, QPoint(-7, 90));
    if (captures)
        expected.append({-7, 90});
    QCOMPARE(h.movePositions(), expected);
}

void TestDrawGrid::movesWithoutButtonsOverTheClientAreaOnly()
{
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // The focus is elsewhere, yet moves over the client area are reported.
    QVERIFY(h.start({5, 5}, {5, 5}, h.before));

    // No button is held: the move is reported at its client position.
    QTest::mouseMove(h.viewport(), QPoint(30, 20));
    QCOMPARE(h.movePositions(), (QList<QPoint>{{30, 20}}));

    QVERIFY(h.focusOn(h.grid));
    // The bottom-right pixel of the client area still counts.
    QTest::mouseMove(h.viewport(), QPoint(959, 167));
    QCOMPARE(h.movePositions(), (QList<QPoint>{{30, 20}, {959, 167}}));

    // The 2-pixel border and other widgets are not the client area.
    QTest::mouseMove(h.grid, QPoint(1, 80));
    QTest::mouseMove(h.grid, QPoint(500, 171));
    QTest::mouseMove(h.after, QPoint(5, 5));
    // Neither move over the border nor the one over `after` was reported.
    QCOMPARE(h.moves.size(), 2);

    // Also while another window is active.
    QWidget other;
    // Placed 100 pixels below the test window's bottom-left corner, so it does not cover the grid.
    other.setGeometry(QRect(h.window.geometry().bottomLeft() + QPoint(0, 100), QSize(100, 50)));
    QVERIFY(showAndActivate(other));
    QTest::mouseMove(h.viewport(), QPoint(50, 22));
    QCOMPARE(h.movePositions().last(), QPoint(50, 22));
    // The move after the other window became active is reported too.
    QCOMPARE(h.moves.size(), 3);
}

void TestDrawGrid::onlyPointerMovesAreReported()
{
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    QVERIFY(h.start({5, 5}));

    // Three moves that ask: Right to (6, 5), Ctrl+End to (79, 23), then one notch up to (79, 22).
    QTest::keyClick(h.grid, Qt::Key_Right);
    QTest::keyClick(h.grid, Qt::Key_End, Qt::ControlModifier);
    sendWheel(h.viewport(), 120);
    QVERIFY(h.focusOn(h.before));
    QVERIFY(h.focusOn(h.grid));
    // A repaint of the whole client area, which must not report a move either.
    h.viewport()->update();
    letPaintsHappen();

    // The three asks arrived, and none of these inputs reported a move.
    QCOMPARE(h.selects.size(), 3);
    QVERIFY(h.moves.isEmpty());
}

// --- Anchor steps while the pointer is held outside ----------------------------

void TestDrawGrid::anchorStepsTowardPointerOutside_data()
{
    QTest::addColumn<QPoint>("pressed");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("anchor");
    // 73 / 7 = 10, so the anchor stays on row 10 while it steps to the last column, 79.
    QTest::newRow("right of the field") << QPoint(75, 10) << QPoint(1500, 73) << QPoint(79, 10);
    QTest::newRow("left of the field") << QPoint(4, 10) << QPoint(-200, 73) << QPoint(0, 10);
    // 365 / 12 = 30, so the anchor stays in column 30 while it steps up to row 0.
    QTest::newRow("above the field") << QPoint(30, 3) << QPoint(365, -100) << QPoint(30, 0);
    QTest::newRow("below the field") << QPoint(30, 20) << QPoint(365, 400) << QPoint(30, 23);
    // Beyond two sides at once, the anchor reaches the corner cell.
    QTest::newRow("below and right of the field") << QPoint(77, 21) << QPoint(2000, 900) << QPoint(79, 23);
}

void TestDrawGrid::anchorStepsTowardPointerOutside()
{
    QFETCH(QPoint, pressed);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, anchor);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Starts away from every pressed cell, so each press asks once.
    QVERIFY(h.start({40, 12}));

    QTest::mousePress(h.viewport(), Qt::LeftButton, {}, centerOf(pressed));
    QCOMPARE(h.selectedCells(), QList<QPoint>{pressed});
    h.selects.clear();
    QTest::mouseMove(h.viewport(), pointer);

    // Waits up to 5 s for the steps to bring the anchor to the edge.
    QTRY_COMPARE_WITH_TIMEOUT(h.grid->anchor(), anchor, 5000);
    QTest::qWait(200); // clamped: no further step, no wrap
    QCOMPARE(h.grid->anchor(), anchor);
    // Steps move only the anchor and ask nothing.
    QCOMPARE(h.grid->current(), pressed);
    QVERIFY(h.selects.isEmpty());

    // The release outside leaves the anchor and the current cell as they were.
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, pointer);
    QCOMPARE(h.grid->anchor(), anchor);
    QCOMPARE(h.grid->current(), pressed);
    QVERIFY(h.selects.isEmpty());
}

void TestDrawGrid::anchorStepsOneCellAtATime()
{
    GridWindow h(Layout::Palette);
    QVERIFY(h.show());
    QVERIFY(h.start({0, 0}));

    QTest::mousePress(h.viewport(), Qt::LeftButton, {}, centerOf({0, 0}));
    h.selects.clear();
    QElapsedTimer clock;
    clock.start();
    // Pointer far right of the palette's last bead, at x = 400.
    QTest::mouseMove(h.viewport(), QPoint(400, 3));

    // Notes the anchor's column at once; at most one step may already have happened.
    QList<int> seen{h.grid->anchor().x()};
    QVERIFY2(seen.first() <= 1, "the anchor jumped as soon as the pointer left");
    // Polls every 5 ms until the anchor reaches column 20, for at most 10 s, noting each new
    // column.
    while (h.grid->anchor().x() < 20 && clock.elapsed() < 10000) {
        QTest::qWait(5);
        if (h.grid->anchor().x() != seen.last())
            seen.append(h.grid->anchor().x());
    }
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(h.grid->anchor(), QPoint(20, 0));
    // Each noted change must be one column; a skipped column fails with the two columns named.
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY2(seen[i] == seen[i - 1] + 1,
                 qPrintable(QStringLiteral("anchor went from column %1 to %2").arg(seen[i - 1]).arg(seen[i])));
    // 20 steps of about 60 ms each.
    QVERIFY2(elapsed >= 1000, qPrintable(QStringLiteral("20 steps took only %1 ms").arg(elapsed)));

    // Back over the cells, the anchor follows the pointer and the steps stop.
    QTest::mouseMove(h.viewport(), centerOf({7, 0}));
    // Back over bead 7, the anchor is set straight to the cell under the pointer.
    QCOMPARE(h.grid->anchor(), QPoint(7, 0));
    // 250 ms with no further step proves the steps stopped.
    QTest::qWait(250);
    QCOMPARE(h.grid->anchor(), QPoint(7, 0));

    QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, centerOf({7, 0}));
    // The drag never moved the current cell and asked nothing.
    QCOMPARE(h.grid->current(), QPoint(0, 0));
    QVERIFY(h.selects.isEmpty());
}

void TestDrawGrid::releaseStopsAnchorSteps()
{
    GridWindow h(Layout::Palette);
    QVERIFY(h.show());
    QVERIFY(h.start({0, 0}));

    QTest::mousePress(h.viewport(), Qt::LeftButton, {}, centerOf({0, 0}));
    QTest::mouseMove(h.viewport(), QPoint(400, 3));
    // Waits until the anchor has stepped at least three columns.
    QTRY_VERIFY_WITH_TIMEOUT(h.grid->anchor().x() >= 3, 5000);
    QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, QPoint(400, 3));
    const QPoint released = h.grid->anchor();
    // Released before the last bead, so any later step would show.
    QVERIFY(released.x() < 20);

    // 300 ms later the anchor is still where the release found it.
    QTest::qWait(300);
    QCOMPARE(h.grid->anchor(), released);
    QCOMPARE(h.grid->current(), QPoint(0, 0));
}

// --- Wheel ---------------------------------------------------------------------

void TestDrawGrid::wheel_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QPoint>("destination");
    QTest::addColumn<int>("moves");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("horizontal"); // the turn comes as angleDelta().x()
    const Qt::KeyboardModifiers none;

    // Each row: the deltas sent in turn, the expected current cell and how many moves, each with
    // one ask, they should make.
    QTest::newRow("one notch toward the user") << Layout::Field << QPoint(5, 5) << QList<int>{-120} << QPoint(5, 6) << 1 << none << false;
    QTest::newRow("one notch away from the user") << Layout::Field << QPoint(5, 5) << QList<int>{120} << QPoint(5, 4) << 1 << none << false;
    QTest::newRow("toward the user at the last row") << Layout::Field << QPoint(5, 23) << QList<int>{-120} << QPoint(5, 23) << 0 << none << false;
    QTest::newRow("away from the user at the first row") << Layout::Field << QPoint(5, 0) << QList<int>{120} << QPoint(5, 0) << 0 << none << false;
    // Half a notch moves nothing yet.
    QTest::newRow("half a notch") << Layout::Field << QPoint(5, 5) << QList<int>{-60} << QPoint(5, 5) << 0 << none << false;
    QTest::newRow("two halves make a step") << Layout::Field << QPoint(5, 5) << QList<int>{-60, -60} << QPoint(5, 6) << 1 << none << false;
    QTest::newRow("opposite halves cancel") << Layout::Field << QPoint(5, 5) << QList<int>{-60, 60, -60} << QPoint(5, 5) << 0 << none << false;
    // 200 makes one row and keeps 80, which the next -40 completes to a full notch.
    QTest::newRow("200 makes one step") << Layout::Field << QPoint(5, 5) << QList<int>{-200} << QPoint(5, 6) << 1 << none << false;
    QTest::newRow("200 leaves 80 for the next 40") << Layout::Field << QPoint(5, 5) << QList<int>{-200, -40} << QPoint(5, 7) << 2 << none << false;
    QTest::newRow("240 in one event makes two steps") << Layout::Field << QPoint(5, 5) << QList<int>{-240} << QPoint(5, 7) << 2 << none << false;
    QTest::newRow("steps stop at the last row") << Layout::Field << QPoint(5, 21) << QList<int>{-600} << QPoint(5, 23) << 2 << none << false;
    // 2147483640 / 120 is far more than 23 rows, so the steps stop at the last row after 23 moves.
    QTest::newRow("huge delta toward the user") << Layout::Field << QPoint(5, 0) << QList<int>{-2147483640} << QPoint(5, 23) << 23 << none << false;
    QTest::newRow("huge delta away from the user") << Layout::Field << QPoint(5, 23) << QList<int>{2147483640} << QPoint(5, 0) << 23 << none << false;
    // Expected carry: the first -2147483600 moves 23 rows and keeps -80; the second moves none at
    // the last row and keeps -40; then +200 gives 160, one row up to 22, for 24 moves in all.
    QTest::newRow("huge deltas add up without overflow")
        << Layout::Field << QPoint(5, 0) << QList<int>{-2147483600, -2147483600, 200} << QPoint(5, 22) << 24 << none << false;
    QTest::newRow("palette: toward the user") << Layout::Palette << QPoint(5, 0) << QList<int>{-120} << QPoint(5, 0) << 0 << none << false;
    QTest::newRow("palette: away from the user") << Layout::Palette << QPoint(5, 0) << QList<int>{120} << QPoint(5, 0) << 0 << none << false;
    // Modifiers change nothing. Qt on X11 hands a turn made with Alt held over as a
    // horizontal turn; it moves like any other. A horizontal turn without Alt (a
    // tilted wheel) is no turn of this grid's wheel.
    QTest::newRow("Alt: toward the user, horizontal as on X11")
        << Layout::Field << QPoint(5, 5) << QList<int>{-120} << QPoint(5, 6) << 1 << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    // 240 with Alt, sent horizontally, makes two rows up: (5, 5) to (5, 3).
    QTest::newRow("Alt: away from the user, horizontal as on X11")
        << Layout::Field << QPoint(5, 5) << QList<int>{240} << QPoint(5, 3) << 2 << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("Alt: halves add up, horizontal as on X11")
        << Layout::Field << QPoint(5, 5) << QList<int>{-60, -60} << QPoint(5, 6) << 1 << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("Alt: toward the user, vertical")
        << Layout::Field << QPoint(5, 5) << QList<int>{-120} << QPoint(5, 6) << 1 << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+Alt+Shift: toward the user, horizontal as on X11")
        << Layout::Field << QPoint(5, 5) << QList<int>{-120} << QPoint(5, 6) << 1
        << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Shift: toward the user")
        << Layout::Field << QPoint(5, 5) << QList<int>{-120} << QPoint(5, 6) << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl: away from the user")
        << Layout::Field << QPoint(5, 5) << QList<int>{120} << QPoint(5, 4) << 1 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    // Horizontal turns without Alt move nothing, even 360 in total.
    QTest::newRow("horizontal turn without Alt")
        << Layout::Field << QPoint(5, 5) << QList<int>{-120, -240} << QPoint(5, 5) << 0 << none << true;
    // The palette has one row, so even an Alt turn moves nothing.
    QTest::newRow("palette: Alt, horizontal as on X11")
        << Layout::Palette << QPoint(5, 0) << QList<int>{-120} << QPoint(5, 0) << 0 << Qt::KeyboardModifiers(Qt::AltModifier) << true;
}

void TestDrawGrid::wheel()
{
    QFETCH(Layout, layout);
    QFETCH(QPoint, start);
    QFETCH(QList<int>, deltas);
    QFETCH(QPoint, destination);
    QFETCH(int, moves);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, horizontal);
    GridWindow h(layout);
    QVERIFY(h.show());
    // The anchor differs from the start cell, so the test sees whether the wheel reset it.
    const QPoint anchor = layout == Layout::Field ? QPoint(2, 2) : QPoint(1, 0);
    QVERIFY(h.start(start, anchor, h.grid));

    // Bounds the time to handle the deltas, huge ones included, to 3 s.
    QElapsedTimer clock;
    clock.start();
    for (int delta : std::as_const(deltas))
        sendWheel(h.viewport(), delta, modifiers, horizontal);
    QVERIFY2(clock.elapsed() < 3000, "wheel handling took seconds");

    QCOMPARE(h.grid->current(), destination);
    // The anchor follows the current cell only when the wheel moved it.
    QCOMPARE(h.grid->anchor(), moves ? destination : anchor);
    QCOMPARE(h.selects.size(), moves);
    for (const SelectCall &call : std::as_const(h.selects)) {
        // One row at a time, asked before the move.
        QCOMPARE(call.cell.x(), start.x());
        QCOMPARE(qAbs(call.cell.y() - call.currentAtCall.y()), 1);
    }
}

// --- Touch ---------------------------------------------------------------------

// Two fingers moved together across `target` by `by`, as a touch screen reports them.
void twoFingerPan(QWidget *target, QPoint from, QPoint by)
{
    // Created on the first call and shared by every later one.
    static QPointingDevice *const touchScreen = QTest::createTouchDevice();
    // The second finger rests 4 pixels below the first throughout.
    const QPoint apart(0, 4);
    QTest::touchEvent(target, touchScreen).press(0, from).press(1, from + apart);
    // Four moves, each a quarter of `by`; for by = (-300, 0) the fingers stand at -75, -150, -225
    // and -300 from the start.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + by * step / 4;
        QTest::touchEvent(target, touchScreen).move(0, at).move(1, at + apart);
    }
    // Both fingers lift where the pan ended.
    QTest::touchEvent(target, touchScreen).release(0, from + by).release(1, from + by + apart);
}

// All cells are always in view: a two-finger pan, which scrolls other scroll areas,
// leaves every cell where it was.
void TestDrawGrid::panScrollsNothing_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("by");
    QTest::newRow("field, to the left") << Layout::Field << QPoint(600, 80) << QPoint(-300, 0);
    QTest::newRow("field, upwards") << Layout::Field << QPoint(300, 150) << QPoint(0, -120);
    QTest::newRow("palette, to the left") << Layout::Palette << QPoint(200, 2) << QPoint(-60, 0);
}

void TestDrawGrid::panScrollsNothing()
{
    QFETCH(Layout, layout);
    QFETCH(QPoint, from);
    QFETCH(QPoint, by);
    GridWindow h(layout);
    QVERIFY(h.show());
    // Focus starts on `before`; whether the touch focuses the grid is read afterwards.
    QVERIFY(h.start({0, 0}, {0, 0}, h.before));
    twoFingerPan(h.viewport(), from, by);
    letPaintsHappen();
    // The cell at client (0, 0) is still cell (0, 0), so nothing scrolled.
    QCOMPARE(h.grid->CellAtPoint(0, 0), QPoint(0, 0));
    // The touch also reaches the grid as a press, which focuses it; the palette then
    // marks its current cell.
    const QPoint ring = layout == Layout::Palette && h.grid->hasFocus() ? h.grid->current() : QPoint(-1, -1);
    // The screen must still show every cell in place with its own colour.
    const QString error = checkCells(h.onScreen(), h.cols(), h.rows(), ring);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// --- Painting ------------------------------------------------------------------

void TestDrawGrid::invalidatedRegionIsDrawnInRowOrder_data()
{
    QTest::addColumn<QRegion>("region");
    QTest::addColumn<QList<QPoint>>("cells");
    // (13, 8) lies in cell (1, 1), since 13 / 12 = 1 and 8 / 7 = 1.
    QTest::newRow("one pixel") << QRegion(13, 8, 1, 1) << QList<QPoint>{{1, 1}};
    // The rectangle of cell (2, 2) exactly, so no neighbour is drawn.
    QTest::newRow("exactly one cell") << QRegion(24, 14, 12, 7) << QList<QPoint>{{2, 2}};
    // x 30 to 49 covers columns 2 to 4, y 10 to 21 covers rows 1 to 3: nine cells.
    QTest::newRow("a block, row by row") << QRegion(30, 10, 20, 12) << cellsInRowOrder(QRect(2, 1, 3, 3));
    // Two single pixels at opposite corners draw only those two cells, not the box between them.
    QTest::newRow("two far corners only")
        << (QRegion(0, 0, 1, 1) + QRegion(959, 167, 1, 1)) << QList<QPoint>{{0, 0}, {79, 23}};
    // The whole client area: all 1920 cells, row by row.
    QTest::newRow("the whole client area") << QRegion(0, 0, 960, 168) << cellsInRowOrder(QRect(0, 0, 80, 24));
}

void TestDrawGrid::invalidatedRegionIsDrawnInRowOrder()
{
    QFETCH(QRegion, region);
    QFETCH(QList<QPoint>, cells);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Current (40, 12) with the grid focused, so every paint here is of the test's own region.
    QVERIFY(h.start({40, 12}));

    // Invalidates only `region`; the next paint must draw exactly the cells it touches.
    h.viewport()->update(region);
    letPaintsHappen();

    // Exactly the cells the region touches, in row order, and each into its own rectangle.
    QCOMPARE(h.drawnCells(), cells);
    const QString error = h.checkDrawCalls();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDrawGrid::moveRepaintsExactlyTheChangedCells_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QList<QPoint>>("drawn");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const QPoint c55(5, 5);
    // The old and the new current cell are redrawn, in row order.
    QTest::newRow("Right: old and new current cell")
        << "key" << Qt::Key_Right << none << c55 << c55 << QPoint() << QList<QPoint>{{5, 5}, {6, 5}};
    QTest::newRow("Down: old and new current cell")
        << "key" << Qt::Key_Down << none << c55 << c55 << QPoint() << QList<QPoint>{{5, 5}, {5, 6}};
    // Row order puts the new cell (5, 4) before the old one.
    QTest::newRow("Up: new cell first, in row order")
        << "key" << Qt::Key_Up << none << c55 << c55 << QPoint() << QList<QPoint>{{5, 4}, {5, 5}};
    // No move, no repaint.
    QTest::newRow("Left at column 0: nothing")
        << "key" << Qt::Key_Left << none << QPoint(0, 5) << QPoint(0, 5) << QPoint() << QList<QPoint>{};
    // (6, 5) joins the selection and (5, 5) stops being current.
    QTest::newRow("Shift+Right grows the selection")
        << "key" << Qt::Key_Right << shift << c55 << c55 << QPoint() << QList<QPoint>{{5, 5}, {6, 5}};
    // Selection columns 5 to 7, rows 5 to 6, shrinks to columns 5 to 6; column 7 leaves and (6, 6)
    // becomes current.
    QTest::newRow("Shift+Left shrinks the selection")
        << "key" << Qt::Key_Left << shift << QPoint(7, 6) << c55 << QPoint()
        << QList<QPoint>{{7, 5}, {6, 6}, {7, 6}};
    // The six cells of the old selection and the new current cell (8, 6).
    QTest::newRow("Right collapses a selection")
        << "key" << Qt::Key_Right << none << QPoint(7, 6) << c55 << QPoint()
        << (cellsInRowOrder(QRect(5, 5, 3, 2)) << QPoint(8, 6));
    // (10, 3) comes first because row 3 precedes row 5.
    QTest::newRow("press on another cell")
        << "press" << Qt::Key_unknown << none << c55 << c55 << QPoint(10, 3) << QList<QPoint>{{10, 3}, {5, 5}};
    // A press on the current cell redraws only that cell.
    QTest::newRow("press on the current cell")
        << "press" << Qt::Key_unknown << none << c55 << c55 << c55 << QList<QPoint>{{5, 5}};
    // The selection grows from (5, 5) to columns 5 to 7, rows 5 to 6: every cell but (5, 5)
    // changes.
    QTest::newRow("Shift+press: the selection's difference only")
        << "press" << Qt::Key_unknown << shift << c55 << c55 << QPoint(7, 6)
        << QList<QPoint>{{6, 5}, {7, 5}, {5, 6}, {6, 6}, {7, 6}};
    // A drag to (7, 6) redraws the same five cells.
    QTest::newRow("drag: the selection's difference only")
        << "drag" << Qt::Key_unknown << none << c55 << c55 << QPoint(7, 6)
        << QList<QPoint>{{6, 5}, {7, 5}, {5, 6}, {6, 6}, {7, 6}};
    QTest::newRow("wheel step toward the user")
        << "wheel" << Qt::Key_unknown << none << c55 << c55 << QPoint() << QList<QPoint>{{5, 5}, {5, 6}};
}

void TestDrawGrid::moveRepaintsExactlyTheChangedCells()
{
    QFETCH(QString, action);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, current);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, target);
    QFETCH(QList<QPoint>, drawn);
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // The grid is focused, so focus repaints are already done before the input.
    QVERIFY(h.start(current, anchor, h.grid));

    if (action == QLatin1String("key")) {
        QTest::keyClick(h.grid, key, modifiers);
    } else if (action == QLatin1String("press")) {
        QTest::mousePress(h.viewport(), Qt::LeftButton, modifiers, centerOf(target));
        QTest::mouseRelease(h.viewport(), Qt::LeftButton, modifiers, centerOf(target));
    } else if (action == QLatin1String("drag")) {
        // The press's own paints are let happen and forgotten, so only the move's repaint is
        // counted.
        QTest::mousePress(h.viewport(), Qt::LeftButton, modifiers, centerOf(current));
        letPaintsHappen();
        h.draws.clear();
        QTest::mouseMove(h.viewport(), centerOf(target));
    } else if (action == QLatin1String("wheel")) {
        sendWheel(h.viewport(), -120);
    }
    letPaintsHappen();

    QCOMPARE(h.drawnCells(), drawn);
    const QString error = h.checkDrawCalls();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Ends the drag the test began.
    if (action == QLatin1String("drag"))
        QTest::mouseRelease(h.viewport(), Qt::LeftButton, modifiers, centerOf(target));
}

void TestDrawGrid::focusChangeRepaintsTheSelection()
{
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // A 3 x 2 selection from (5, 5) to (7, 6), with the focus on `before`.
    QVERIFY(h.start({7, 6}, {5, 5}, h.before));
    const QList<QPoint> selection = cellsInRowOrder(QRect(5, 5, 3, 2));

    // Gaining focus redraws the whole selection, row by row.
    QVERIFY(h.focusOn(h.grid));
    letPaintsHappen();
    QCOMPARE(h.drawnCells(), selection);

    h.draws.clear();
    // Losing focus redraws it again, and neither change asks anything.
    QVERIFY(h.focusOn(h.before));
    letPaintsHappen();
    QCOMPARE(h.drawnCells(), selection);
    QVERIFY(h.selects.isEmpty());
}

void TestDrawGrid::withoutDefaultDrawingCellsShowOnlyTheHandlersPixels()
{
    GridWindow h(Layout::Field);
    QVERIFY(h.show());
    // Focused, with a selection of several cells.
    QVERIFY(h.start({7, 6}, {5, 5}, h.grid));
    // Extends the selection to columns 5 to 8, rows 5 to 6.
    QTest::keyClick(h.grid, Qt::Key_Right, Qt::ShiftModifier);
    letPaintsHappen();

    // No ring is expected: without default drawing the grid adds no focus rectangle over the
    // handler's pixels.
    QString error = checkCells(h.onScreen(), 80, 24);
    QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("on screen: ") + error));
    // A fresh paint must show the same as the screen.
    error = checkCells(h.rendered(), 80, 24);
    QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("fresh paint: ") + error));
}

// Empty when the palette shows each bead in its handler colour, the one at `ring`
// (if any) with a focus rectangle, and the line below the beads in the grid's
// Color; checked both on screen, as the incremental paints left it, and in a fresh
// paint.
static QString checkPalette(GridWindow &h, QPoint ring)
{
    // Lets pending paints finish before the screen is grabbed.
    letPaintsHappen();
    // Resolves the grid's Color against its widget palette to the RGB value it should paint.
    const QRgb color = Vcl::resolveColor(h.grid->Color(), h.grid->palette()).rgb();
    const QImage screen = h.onScreen();
    const QImage fresh = h.rendered();
    // The same checks on the screen image and the fresh paint; the message says which one failed.
    for (const QImage *image : {&screen, &fresh}) {
        QString error = checkCells(*image, 21, 1, ring);
        if (error.isEmpty())
            error = checkArea(*image, QRect(0, 7, 252, 1), color);
        if (!error.isEmpty())
            return (image == &screen ? QStringLiteral("on screen: ") : QStringLiteral("fresh paint: ")) + error;
    }
    return {};
}

void TestDrawGrid::focusRectangleMarksTheFocusedCurrentCell()
{
    GridWindow h(Layout::Palette);
    QVERIFY(h.show());
    QVERIFY(h.start({0, 0}));
    QString error;

    // Focused at start: bead 0 carries the focus rectangle.
    QVERIFY2((error = checkPalette(h, {0, 0})).isEmpty(), qPrintable(error));
    QVERIFY(h.focusOn(h.before));
    // With the focus on `before` no bead carries it.
    QVERIFY2((error = checkPalette(h, {-1, -1})).isEmpty(), qPrintable(error));
    QVERIFY(h.focusOn(h.grid));
    QVERIFY2((error = checkPalette(h, {0, 0})).isEmpty(), qPrintable(error));

    QTest::keyClick(h.grid, Qt::Key_Right);
    QVERIFY2((error = checkPalette(h, {1, 0})).isEmpty(), qPrintable(error));
    // A click on bead 5 moves the rectangle there.
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, centerOf({5, 0}));
    QVERIFY2((error = checkPalette(h, {5, 0})).isEmpty(), qPrintable(error));
    // Bead 5 stays in the selection, yet only the current bead is marked.
    QTest::keyClick(h.grid, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY2((error = checkPalette(h, {6, 0})).isEmpty(), qPrintable(error));
}

void TestDrawGrid::focusRectangleStaysWhileAnotherWindowIsActive()
{
    GridWindow h(Layout::Palette);
    QVERIFY(h.show());
    QVERIFY(h.start({3, 0}));
    QString error;
    // Focused and active: bead 3 carries the rectangle.
    QVERIFY2((error = checkPalette(h, {3, 0})).isEmpty(), qPrintable(error));

    // Another window in front: the grid is still its own window's focused control.
    QWidget other;
    other.setGeometry(QRect(h.window.geometry().bottomLeft() + QPoint(0, 100), QSize(100, 50)));
    QVERIFY(showAndActivate(other));
    // The grid stays its window's focus widget while the other window is active.
    QCOMPARE(h.window.focusWidget(), h.grid);
    // The rectangle stays drawn meanwhile.
    QVERIFY2((error = checkPalette(h, {3, 0})).isEmpty(), qPrintable(error));

    // Back in front, the grid has the focus again and the rectangle is unchanged.
    h.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h.window));
    QVERIFY(h.grid->hasFocus());
    QVERIFY2((error = checkPalette(h, {3, 0})).isEmpty(), qPrintable(error));
}

void TestDrawGrid::clientAreaBeyondTheCellsShowsColor_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSize>("gridSize");
    QTest::addColumn<Vcl::TColor>("color");
    QTest::addColumn<QRect>("area");
    // The area is the single line of pixels below the palette's beads.
    QTest::newRow("palette line below the beads, clBtnFace")
        << Layout::Palette << QSize(256, 12) << Vcl::clBtnFace << QRect(0, 7, 252, 1);
    QTest::newRow("palette line below the beads, clSilver")
        << Layout::Palette << QSize(256, 12) << Vcl::clSilver << QRect(0, 7, 252, 1);
    // A 1000 x 200 field gives a 996 x 196 client area; the cells end at x 960 and y 168, leaving
    // 36 columns of pixels to the right and 28 rows below.
    QTest::newRow("field in a larger frame, right of the cells")
        << Layout::Field << QSize(1000, 200) << Vcl::clSilver << QRect(960, 0, 36, 196);
    QTest::newRow("field in a larger frame, below the cells")
        << Layout::Field << QSize(1000, 200) << Vcl::clSilver << QRect(0, 168, 996, 28);
}

void TestDrawGrid::clientAreaBeyondTheCellsShowsColor()
{
    QFETCH(Layout, layout);
    QFETCH(QSize, gridSize);
    QFETCH(Vcl::TColor, color);
    QFETCH(QRect, area);
    GridWindow h(layout, gridSize);
    // Overrides the colour the layout set in the constructor.
    h.grid->setColor(color);
    QVERIFY(h.show());
    QVERIFY(h.start({0, 0}, {0, 0}, h.before));
    // The RGB value the grid should paint for this colour.
    const QRgb expected = Vcl::resolveColor(color, h.grid->palette()).rgb();

    QString error = checkArea(h.onScreen(), area, expected);
    QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("on screen: ") + error));
    error = checkArea(h.rendered(), area, expected);
    QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("fresh paint: ") + error));
    // The cells themselves must still show the handler's colours on screen.
    error = checkCells(h.onScreen(), h.cols(), h.rows());
    QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("cells on screen: ") + error));
}

// --- Long random input against a model of the navigation rules -----------------

void TestDrawGrid::randomInputMatchesModel_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // Fixed seeds, so every run sends the same input.
    QTest::newRow("field") << Layout::Field << quint32(20240601) << 1500;
    QTest::newRow("palette") << Layout::Palette << quint32(77) << 600;
}

void TestDrawGrid::randomInputMatchesModel()
{
    QFETCH(Layout, layout);
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    GridWindow h(layout);
    QVERIFY(h.show());
    QVERIFY(h.start({0, 0}));
    // The model starts where the grid does, at (0, 0) with the same dimensions.
    GridModel model;
    model.cols = h.cols();
    model.rows = h.rows();
    QRandomGenerator random(seed);

    // F2 and Return are among the keys, so inputs that move nothing are drawn too.
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home,
                            Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F2, Qt::Key_Return};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier};
    // Half notches and amounts that are not multiples of 120 exercise the carried remainder.
    const int deltas[] = {-120, 120, -60, 60, -200, 200, -40, 360};

    for (int step = 0; step < steps; ++step) {
        QString input;
        // 0 to 5 send a key (60 %), 6 and 7 a left press (20 %), 8 a wheel turn and 9 a right
        // press (10 % each).
        const int kind = int(random.bounded(10));
        if (kind < 6) {
            // The model hears each key before the grid gets it, so both see the same sequence.
            const Qt::Key key = keys[random.bounded(int(std::size(keys)))];
            const Qt::KeyboardModifiers mods = modifiers[random.bounded(int(std::size(modifiers)))];
            input = describe(key, mods);
            model.key(key, mods);
            QTest::keyClick(h.grid, key, mods);
        } else if (kind < 8) {
            // A random cell and a random pixel inside it, so cell edges are pressed too.
            const QPoint cell(int(random.bounded(h.cols())), int(random.bounded(h.rows())));
            QPoint point(CellWidth * cell.x() + int(random.bounded(CellWidth)),
                         CellHeight * cell.y() + int(random.bounded(CellHeight)));
            if (point.isNull())
                point = {1, 0}; // QTest reads (0, 0) as "the centre"
            // bounded(3) picks none, Shift or Ctrl, never Ctrl+Shift.
            const Qt::KeyboardModifiers mods = modifiers[random.bounded(3)];
            input = QStringLiteral("left press at (%1, %2) with %3")
                        .arg(point.x())
                        .arg(point.y())
                        .arg(mods.toInt());
            model.leftPress(cell, mods);
            QTest::mousePress(h.viewport(), Qt::LeftButton, mods, point);
            QTest::mouseRelease(h.viewport(), Qt::LeftButton, mods, point);
        } else if (kind < 9) {
            // One delta from the table.
            const int delta = deltas[random.bounded(int(std::size(deltas)))];
            input = QStringLiteral("wheel %1").arg(delta);
            model.wheel(delta);
            sendWheel(h.viewport(), delta);
        } else {
            // A right press at a cell's centre; the model is not told, since a right press moves
            // nothing.
            const QPoint point = centerOf({int(random.bounded(h.cols())), int(random.bounded(h.rows()))});
            input = QStringLiteral("right press at (%1, %2)").arg(point.x()).arg(point.y());
            QTest::mousePress(h.viewport(), Qt::RightButton, {}, point);
            QTest::mouseRelease(h.viewport(), Qt::RightButton, {}, point);
        }

        // Compared with the model's whole list, so an extra or missing ask fails at the step that
        // caused it.
        const QList<QPoint> asked = h.selectedCells();
        // Fails at the first step where the grid and the model disagree, naming the step and its
        // input.
        if (h.grid->current() != model.current || h.grid->anchor() != model.anchor || asked != model.asked) {
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): current (%3, %4), anchor (%5, %6), %7 cells asked; "
                                            "expected current (%8, %9), anchor (%10, %11), %12 cells asked")
                                 .arg(step)
                                 .arg(input)
                                 .arg(h.grid->current().x())
                                 .arg(h.grid->current().y())
                                 .arg(h.grid->anchor().x())
                                 .arg(h.grid->anchor().y())
                                 .arg(asked.size())
                                 .arg(model.current.x())
                                 .arg(model.current.y())
                                 .arg(model.anchor.x())
                                 .arg(model.anchor.y())
                                 .arg(model.asked.size())));
        }
        // Every 50 steps, posted events such as paints are processed.
        if (step % 50 == 0)
            QCoreApplication::processEvents();
    }
}

// Creates the application object the widgets need and runs every slot of TestDrawGrid.
QTEST_MAIN(TestDrawGrid)
#include "tst_drawgrid.moc"
