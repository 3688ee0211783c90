// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DrawGrid.h"

#include "DevicePixels.h"
#include "HandlerExceptions.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int WheelDelta = 120;     // wheel units of one step
constexpr int AnchorStepMs = 60;   // anchor steps toward a pointer held outside

// Resets the grid's canvas pointer when a paint ends, however it ends.
class CanvasScope {
public:
    CanvasScope(QPainter *&canvas, QPainter *painter)
        : m_canvas(canvas)
    {
        m_canvas = painter;
    }
    ~CanvasScope() { m_canvas = nullptr; }
    CanvasScope(const CanvasScope &) = delete;
    CanvasScope &operator=(const CanvasScope &) = delete;

private:
    QPainter *&m_canvas;
};

int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

DrawGrid::DrawGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The sunken 3-D edge, two pixels on every side; paintBorder draws it.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // The grid never scrolls: its owner sizes it to show every cell.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// ---- settings ----------------------------------------------------------------

void DrawGrid::setColCount(int count)
{
    m_geometry.cols.count = std::max(count, 1);
    geometryChanged();
}

void DrawGrid::setRowCount(int count)
{
    m_geometry.rows.count = std::max(count, 1);
    geometryChanged();
}

void DrawGrid::setDefaultColWidth(int width)
{
    m_geometry.cols.cellSize = std::max(width, 0);
    geometryChanged();
}

void DrawGrid::setDefaultRowHeight(int height)
{
    m_geometry.rows.cellSize = std::max(height, 0);
    geometryChanged();
}

void DrawGrid::setDefaultDrawing(bool on)
{
    if (m_defaultDrawing == on)
        return;
    m_defaultDrawing = on;
    viewport()->update();
}

void DrawGrid::setColor(Vcl::TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    viewport()->update();
}

// Keeps the current cell and the anchor inside the grid after a change of its shape.
// Settings never ask selectCell: only the user moves cells.
void DrawGrid::geometryChanged()
{
    auto confine = [this](QPoint p) {
        return QPoint(std::min(p.x(), ColCount() - 1), std::min(p.y(), RowCount() - 1));
    };
    m_current = confine(m_current);
    m_anchor = confine(m_anchor);
    updateGeometry();
    viewport()->update();
}

QSize DrawGrid::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return {m_geometry.cols.totalExtent() + frame, m_geometry.rows.totalExtent() + frame};
}

namespace {

QString askProvider(const DrawGrid::CellTextProvider &provider, const DrawGrid &grid, int col, int row)
{
    if (!provider || col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount())
        return {};
    // Assistive technology asks through the toolkit, as often as it likes: what the
    // owner's provider lets escape is reported here (once for a run of failing
    // questions), and the cell has no text.
    QString text;
    Vcl::guardedRepeatable(&grid, [&] { text = provider(col, row); });
    return text;
}

} // namespace

QString DrawGrid::cellText(int col, int row) const
{
    return askProvider(m_cellTextProvider, *this, col, row);
}

QString DrawGrid::cellDescription(int col, int row) const
{
    return askProvider(m_cellDescriptionProvider, *this, col, row);
}

QRect DrawGrid::Selection() const
{
    return QRect(QPoint(std::min(m_anchor.x(), m_current.x()), std::min(m_anchor.y(), m_current.y())),
                 QPoint(std::max(m_anchor.x(), m_current.x()), std::max(m_anchor.y(), m_current.y())));
}

// ---- moving the current cell and the anchor ----------------------------------------

void DrawGrid::MoveCurrent(int col, int row, bool resetAnchor)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    bool canSelect = true;
    // The owner may write the cell while it is asked: keep its text to tell a change.
    const bool announce = QAccessible::isActive();
    const QString textBefore = announce ? cellText(col, row) : QString();
    Vcl::emitToHandlers([&] { Q_EMIT selectCell(col, row, canSelect); });
    if (!canSelect)
        return;

    const QRect oldSelection = Selection();
    const QPoint oldCurrent = m_current;
    m_current = QPoint(col, row);
    if (resetAnchor)
        m_anchor = m_current;

    // The area by which the selection changed, the old current cell and the new one:
    // gathered and handed to the window system in one go.
    QRegion dirty;
    for (const QRect &block : QRegion(oldSelection).xored(QRegion(Selection())))
        dirty += cellsToPixels(block);
    dirty += cellsToPixels(QRect(oldCurrent, QSize(1, 1)));
    dirty += cellsToPixels(QRect(m_current, QSize(1, 1)));
    if (!dirty.isEmpty())
        viewport()->update(dirty);

    if (announce)
        announceCurrentMove(oldCurrent, textBefore);
}

void DrawGrid::MoveAnchor(int col, int row)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return;
    const QRect oldSelection = Selection();
    m_anchor = QPoint(col, row);
    invalidateRegionOfCells(QRegion(oldSelection).xored(QRegion(Selection())));
}

// The client pixels of a block of cells, as far as they are shown.
QRect DrawGrid::cellsToPixels(const QRect &cells) const
{
    auto span = [](const GridAxis &axis, int from, int to) -> std::pair<int, int> {
        if (from > to)
            return {0, 0};
        const int start = axis.cellStart(from);
        const int last = axis.cellStart(to);
        if (start < 0 || last < 0)
            return {0, 0};
        return {start, last + axis.cellSize - start};
    };
    const auto [x, w] = span(m_geometry.cols, cells.left(), cells.right());
    const auto [y, h] = span(m_geometry.rows, cells.top(), cells.bottom());
    return QRect(x, y, w, h);
}

void DrawGrid::invalidateCells(const QRect &cells)
{
    const QRect pixels = cellsToPixels(cells);
    if (!pixels.isEmpty())
        viewport()->update(pixels);
}

void DrawGrid::invalidateRegionOfCells(const QRegion &cells)
{
    for (const QRect &block : cells)
        invalidateCells(block);
}

void DrawGrid::invalidateSelection()
{
    invalidateCells(Selection());
}

// The grid counts as focused while it is its window's active control, also while
// another window is in front: the window gives it the focus back when reactivated.
bool DrawGrid::hasGridFocus() const
{
    return window()->focusWidget() == this;
}

// ---- painting ------------------------------------------------------------------------

// Draws the cells that meet the invalid region, row by row from the top and left to
// right, then fills whatever part of the region no cell covers with Color. With
// default drawing the grid fills each cell before its handler draws, and inverts the
// dotted focus rectangle onto the focused current cell afterwards.
void DrawGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    Vcl::guarded([&] {
        const QRegion region = event->region();
        const QColor color = Vcl::resolveColor(m_color, palette());
        if (m_erasePending) {
            painter.fillRect(viewport()->rect(), color);
            m_erasePending = false;
        }
        const QRect cellsArea = m_geometry.shownArea(viewport()->size());
        paintCells(painter, region);
        if (!cellsArea.contains(region.boundingRect())) {
            for (const QRect &r : region.subtracted(QRegion(cellsArea)))
                painter.fillRect(r, color);
        }
    });
}

void DrawGrid::paintCells(QPainter &painter, const QRegion &region)
{
    const std::vector<QPoint> cells = m_geometry.cellsMeeting(region, viewport()->size());
    const bool focused = hasGridFocus();
    const QRect selection = Selection();
    CanvasScope canvas(m_canvas, &painter);
    for (const QPoint cell : cells)
        paintCell(painter, cell.x(), cell.y(), drawStateOf(cell.x(), cell.y(), focused, selection));
}

TGridDrawState DrawGrid::drawStateOf(int col, int row, bool focused, const QRect &selection) const
{
    const bool focusedCurrent = focused && col == m_current.x() && row == m_current.y();
    TGridDrawState state;
    if (focusedCurrent)
        state |= Vcl::gdFocused;
    else if (selection.contains(col, row))
        state |= Vcl::gdSelected;
    return state;
}

void DrawGrid::paintCell(QPainter &painter, int col, int row, TGridDrawState state)
{
    const QRect rect = m_geometry.cellRect(col, row);
    if (m_defaultDrawing) {
        const QColor fill = Vcl::resolveColor((state & Vcl::gdSelected) ? Vcl::clHighlight : m_color, palette());
        painter.fillRect(rect, fill);
    }
    Vcl::emitToHandlers([&] { Q_EMIT drawCell(col, row, rect, state); });
    if (m_defaultDrawing && (state & Vcl::gdFocused))
        DevicePixels::drawFocusRect(painter, rect);
}

// ---- mouse ---------------------------------------------------------------------------

void DrawGrid::takeFocus()
{
    if ((focusPolicy() & Qt::ClickFocus) && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void DrawGrid::mousePressEvent(QMouseEvent *event)
{
    Vcl::guarded([&] {
        takeFocus();
        if (event->button() != Qt::LeftButton)
            return;
        // A left press captures the pointer until the left button is released.
        m_captured = true;
        m_singleLeftPress = true;
        const QPoint pos = event->position().toPoint();
        m_lastPointer = pos;
        const QPoint cell = CellAtPoint(pos.x(), pos.y());
        if (cell.x() < 0)
            return;
        if (event->modifiers() & Qt::ShiftModifier)
            MoveAnchor(cell.x(), cell.y());
        else
            MoveCurrent(cell.x(), cell.y(), true);
        m_state = GridState::Selecting;
        m_anchorStepTimer.start(AnchorStepMs, this);
    });
}

// The second press of a double click moves nothing; it only takes the focus and,
// for the left button, the capture.
void DrawGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    Vcl::guarded([&] {
        takeFocus();
        if (event->button() != Qt::LeftButton)
            return;
        cancelMode();
        m_captured = true;
        m_singleLeftPress = false;
    });
}

void DrawGrid::mouseMoveEvent(QMouseEvent *event)
{
    Vcl::guarded([&] {
        const QPoint pos = event->position().toPoint();
        // Without the capture the grid hears only of moves over its client area.
        if (!m_captured && !viewport()->rect().contains(pos))
            return;
        if (m_state == GridState::Selecting) {
            m_lastPointer = pos;
            const QPoint cell = CellAtPoint(pos.x(), pos.y());
            MoveAnchor(cell.x(), cell.y());
        }
        Vcl::emitToHandlers(
            [&] { Q_EMIT mouseMoved(Vcl::shiftState(event->modifiers(), event->buttons()), pos.x(), pos.y()); });
    });
}

void DrawGrid::mouseReleaseEvent(QMouseEvent *event)
{
    Vcl::guarded([&] {
        if (event->button() != Qt::LeftButton)
            return;
        const bool single = m_singleLeftPress;
        m_captured = false;
        m_singleLeftPress = false;
        m_anchorStepTimer.stop();
        if (!single) {
            m_state = GridState::Normal;
            return;
        }
        // The capture is gone; the release position is handled once more as a move.
        const QPoint pos = event->position().toPoint();
        if (m_state == GridState::Selecting) {
            const QPoint cell = CellAtPoint(pos.x(), pos.y());
            MoveAnchor(cell.x(), cell.y());
            m_state = GridState::Normal;
        }
        Vcl::emitToHandlers(
            [&] { Q_EMIT mouseMoved(Vcl::shiftState(event->modifiers(), event->buttons()), pos.x(), pos.y()); });
    });
}

// Ends a drag without a release: the capture, the selecting state and the timer go.
void DrawGrid::cancelMode()
{
    m_state = GridState::Normal;
    m_captured = false;
    m_singleLeftPress = false;
    m_anchorStepTimer.stop();
}

void DrawGrid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_anchorStepTimer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    Vcl::guarded([&] {
        if (m_state != GridState::Selecting) {
            m_anchorStepTimer.stop();
            return;
        }
        stepAnchorTowardPointer();
    });
}

// While the pointer is held outside the client area, the anchor moves one cell
// toward it on each axis.
void DrawGrid::stepAnchorTowardPointer()
{
    const QRect client = viewport()->rect();
    const QPoint p = m_lastPointer;
    if (client.contains(p))
        return;
    auto direction = [](int pos, int extent, const GridAxis &axis, int anchor) {
        if (pos < 0)
            return -1;
        if (pos >= extent)
            return 1;
        const int cell = axis.cellAt(pos);
        return cell < 0 ? 0 : sign(cell - anchor);
    };
    const GridAxis &cols = m_geometry.cols;
    const GridAxis &rows = m_geometry.rows;
    const int col = std::clamp(m_anchor.x() + direction(p.x(), client.width(), cols, m_anchor.x()), 0, cols.count - 1);
    const int row = std::clamp(m_anchor.y() + direction(p.y(), client.height(), rows, m_anchor.y()), 0, rows.count - 1);
    if (QPoint(col, row) != m_anchor)
        MoveAnchor(col, row);
}

// ---- wheel ---------------------------------------------------------------------------

// Each full 120 units make one step; the remainder waits for the next turn. A step
// toward the user moves the current cell one row down, away from the user one up,
// whatever modifiers are held. Qt on X11 hands a turn made with Alt held over as a
// horizontal one (Qt 6.4.2 and 6.8.2, both shown by the X input test), so with Alt
// the turn may come as x.
void DrawGrid::wheelEvent(QWheelEvent *event)
{
    event->accept();
    Vcl::guarded([&] {
        // Qt on X11 hands a turn made with Alt held over as a horizontal one; it is
        // the same notch of the same wheel and moves like any other.
        const QPoint angle = event->angleDelta();
        const int delta = angle.y() == 0 && (event->modifiers() & Qt::AltModifier) ? angle.x() : angle.y();
        if (delta == 0)
            return;
        m_wheelAccumulator += delta;
        const std::int64_t steps = m_wheelAccumulator / WheelDelta;
        m_wheelAccumulator -= steps * WheelDelta;
        // Past the first or last row a step does nothing, so no more than RowCount
        // steps can change anything.
        const std::int64_t moves = std::min<std::int64_t>(std::llabs(steps), RowCount());
        for (std::int64_t i = 0; i < moves; ++i) {
            const int row = steps < 0 ? Row() + 1 : Row() - 1;
            if (row < 0 || row >= RowCount())
                break;
            MoveCurrent(Col(), row, true);
        }
    });
}

// ---- keyboard ------------------------------------------------------------------------

QPoint DrawGrid::keyDestination(int key, bool ctrl) const
{
    const GridAxis &cols = m_geometry.cols;
    const GridAxis &rows = m_geometry.rows;
    const QSize room = viewport()->size();
    const int visibleCols = cols.fullyVisibleCount(room.width());
    const int visibleRows = rows.fullyVisibleCount(room.height());
    const int pageCols = std::max(visibleCols - 1, 0);
    const int pageRows = std::max(visibleRows - 1, 0);
    int col = m_current.x();
    int row = m_current.y();
    switch (key) {
    case Qt::Key_Up:
        if (!ctrl)
            --row;
        break;
    case Qt::Key_Down:
        if (!ctrl)
            ++row;
        break;
    case Qt::Key_Left:
        col -= ctrl ? pageCols : 1;
        break;
    case Qt::Key_Right:
        col += ctrl ? pageCols : 1;
        break;
    case Qt::Key_PageUp:
        row = ctrl ? 0 : row - pageRows;
        break;
    case Qt::Key_PageDown:
        row = ctrl ? visibleRows - 1 : row + pageRows;
        break;
    case Qt::Key_Home:
        col = 0;
        if (ctrl)
            row = 0;
        break;
    case Qt::Key_End:
        col = cols.count - 1;
        if (ctrl)
            row = rows.count - 1;
        break;
    default:
        return {-1, -1};
    }
    return {std::clamp(col, 0, cols.count - 1), std::clamp(row, 0, rows.count - 1)};
}

void DrawGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Combinations with Alt belong to the window's menu handling, not to the grid.
    const QPoint destination = (modifiers & Qt::AltModifier)
                                   ? QPoint(-1, -1)
                                   : keyDestination(event->key(), modifiers & Qt::ControlModifier);
    if (destination.x() < 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (destination == m_current)
        return;
    Vcl::guarded([&] {
        MoveCurrent(destination.x(), destination.y(), !(modifiers & Qt::ShiftModifier));
    });
}

// ---- what assistive technology hears -----------------------------------------------
// The grid's accessible face is a table whose children are the cells, row by row: a
// cell is announced as the table's child at its index, as Qt's own item views do.

void DrawGrid::postCurrentCellEvent(QAccessible::Event type)
{
    QAccessibleEvent event(this, type);
    event.setChild(m_current.y() * ColCount() + m_current.x());
    QAccessible::updateAccessibility(&event);
}

// After a move of the current cell from `oldCurrent`: a changed text of the new
// current cell (the owner may have written it while asked about the move; its text
// before was `textBefore`) and, while the grid has the focus, the new focus cell.
void DrawGrid::announceCurrentMove(QPoint oldCurrent, const QString &textBefore)
{
    if (!QAccessible::isActive())
        return;
    const bool textChanged = cellText(Col(), Row()) != textBefore;
    if (textChanged)
        postCurrentCellEvent(QAccessible::NameChanged);
    if ((textChanged || oldCurrent != m_current) && hasFocus()) {
        m_focusCellPending = false;
        postCurrentCellEvent(QAccessible::Focus);
    }
}

// The toolkit announces the grid as the focus widget only after its focus-in event
// has been handled; the cell follows from the event loop, so that it is the last
// focus a reader hears. A press that moves the current cell right after taking the
// focus has announced its cell by then, and nothing more is said.
void DrawGrid::announceFocusCellLater()
{
    if (!QAccessible::isActive())
        return;
    m_focusCellPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!std::exchange(m_focusCellPending, false))
                return;
            if (QAccessible::isActive() && hasFocus())
                postCurrentCellEvent(QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

// ---- focus and window state ----------------------------------------------------------

void DrawGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    invalidateSelection();
    announceFocusCellLater();
}

void DrawGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    invalidateSelection();
}

// The window's deactivation ends a drag. The toolkit tells every control of a window
// that goes inactive (the activation change itself reaches only the window).
bool DrawGrid::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        cancelMode();
    if (event->type() == QEvent::Paint) {
        paintBorder();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// The sunken edge, drawn here rather than by QFrame, whose lines stay one device pixel
// thin on a scaled display: two rings of filled logical pixels, dark over light outside
// and shadow over midlight inside, the bottom and right lines owning the far corners.
void DrawGrid::paintBorder()
{
    QPainter painter(this);
    const QPalette &colors = palette();
    const QRect outer = frameRect();
    if (outer.width() < 2 || outer.height() < 2)
        return;
    DevicePixels::drawEdge(painter, outer, colors.dark().color(), colors.light().color());
    if (outer.width() > 4 && outer.height() > 4)
        DevicePixels::drawEdge(painter, outer.adjusted(1, 1, -1, -1), colors.shadow().color(),
                               colors.midlight().color());
}

void DrawGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    m_erasePending = true;
}

void DrawGrid::hideEvent(QHideEvent *event)
{
    cancelMode();
    QAbstractScrollArea::hideEvent(event);
}

void DrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_erasePending = true;
}
