// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A grid of equally sized cells that its owner paints, cell by cell, through the
// drawCell signal. The cells lie edge to edge, without header cells or grid lines,
// and the owner sizes the grid to show them all: it never scrolls. The grid keeps
// a current cell and an anchor; the invisible selection spans both. It moves the
// current cell on left presses, keys and the wheel, asking selectCell before every
// such move, and moves the anchor alone on Shift presses and drags. It paints only
// the cells that meet the invalid region, row by row, and invalidates exactly what
// a move changes.
//
// The client area is the viewport inside a sunken 2-pixel border; mouse positions
// are given in its coordinates. Pointer moves off the client area are reported
// only while a left press on the grid holds the capture.
//
// While assistive technology is active the grid announces its own changes as Qt's
// item views do: QAccessibleEvents on itself with the cell's index (row by row) as
// the child, for the focus cell and for a current cell whose text changed.

#include "GridGeometry.h"
#include "VclTypes.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QBasicTimer>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <utility>

class DrawGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE setDefaultDrawing)
    Q_PROPERTY(Vcl::TColor Color READ Color WRITE setColor)

public:
    explicit DrawGrid(QWidget *parent = nullptr);

    int ColCount() const { return m_geometry.cols.count; }
    void setColCount(int count);
    int RowCount() const { return m_geometry.rows.count; }
    void setRowCount(int count);
    int DefaultColWidth() const { return m_geometry.cols.cellSize; }
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_geometry.rows.cellSize; }
    void setDefaultRowHeight(int height);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void setDefaultDrawing(bool on);
    Vcl::TColor Color() const { return m_color; }
    void setColor(Vcl::TColor color);

    // The current cell: Col() is its column, Row() its row.
    int Col() const { return m_current.x(); }
    int Row() const { return m_current.y(); }
    QPoint current() const { return m_current; }
    QPoint anchor() const { return m_anchor; }
    // The selection: the cells spanned by the anchor and the current cell.
    QRect Selection() const;

    // The cell under a client point as (column, row), or (-1, -1) off the cells.
    QPoint CellAtPoint(int X, int Y) const { return m_geometry.cellAt({X, Y}); }
    // A cell's rectangle in client coordinates; empty when it is not shown.
    QRect CellRect(int ACol, int ARow) const { return m_geometry.cellRect(ACol, ARow); }

    // The painter of the paint in progress, for drawCell handlers; null outside a paint.
    QPainter *Canvas() const { return m_canvas; }

    // What cell (col, row) shows, in words, for assistive technology. Only the owner
    // knows what it paints, so it sets the provider; without one cells have no text.
    using CellTextProvider = std::function<QString(int col, int row)>;
    void setCellTextProvider(CellTextProvider provider) { m_cellTextProvider = std::move(provider); }
    QString cellText(int col, int row) const;
    // Where cell (col, row) lies, in words, for assistive technology ("row 3, column
    // 17"): the owner knows how its users count. Without a provider cells have none.
    void setCellDescriptionProvider(CellTextProvider provider) { m_cellDescriptionProvider = std::move(provider); }
    QString cellDescription(int col, int row) const;

    // Moves the current cell to (col, row) after asking selectCell; with
    // `resetAnchor` the anchor follows, shrinking the selection to that cell.
    // A cell outside the grid is ignored.
    void MoveCurrent(int col, int row, bool resetAnchor);
    // Moves the anchor alone; nothing is asked and nothing is written.
    void MoveAnchor(int col, int row);

    QSize sizeHint() const override;

Q_SIGNALS:
    // Paint cell (ACol, ARow) into Rect on Canvas().
    void drawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState State);
    // (ACol, ARow) is about to become current; clear CanSelect to refuse.
    void selectCell(int ACol, int ARow, bool &CanSelect);
    // The pointer moved to (X, Y) in client coordinates.
    void mouseMoved(TShiftState Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class GridState { Normal, Selecting };

    void geometryChanged();
    void invalidateCells(const QRect &cells);
    void invalidateRegionOfCells(const QRegion &cells);
    void invalidateSelection();
    void cancelMode();
    void takeFocus();
    // The steps of a paint, in the order they are taken.
    void paintCells(QPainter &painter, const QRegion &region);
    TGridDrawState drawStateOf(int col, int row, bool focused, const QRect &selection) const;
    void paintCell(QPainter &painter, int col, int row, TGridDrawState state);
    void paintBorder();
    QRect cellsToPixels(const QRect &cells) const;
    // The destination of a navigation key from the current cell, clamped to the
    // grid; (-1, -1) for a key that is no navigation key.
    QPoint keyDestination(int key, bool ctrl) const;
    void stepAnchorTowardPointer();
    bool hasGridFocus() const;
    void postCurrentCellEvent(QAccessible::Event type);
    void announceCurrentMove(QPoint oldCurrent, const QString &textBefore);
    void announceFocusCellLater();

    GridGeometry m_geometry;
    bool m_defaultDrawing = true;
    Vcl::TColor m_color = Vcl::clWhite;

    QPoint m_current{0, 0};
    QPoint m_anchor{0, 0};
    GridState m_state = GridState::Normal;
    bool m_captured = false;     // a left press on the client area holds the pointer
    bool m_singleLeftPress = false; // that press was not the second of a double click
    QPoint m_lastPointer;        // last pointer position seen while selecting
    QBasicTimer m_anchorStepTimer; // 60 ms steps of the anchor toward a pointer outside
    std::int64_t m_wheelAccumulator = 0;
    bool m_erasePending = true;  // the next paint fills the client area with Color first
    QPainter *m_canvas = nullptr;
    CellTextProvider m_cellTextProvider;
    CellTextProvider m_cellDescriptionProvider;
    bool m_focusCellPending = false; // the grid took the focus; its cell is not announced yet
};
