// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DrawGridAccessible.h"

#include "DrawGrid.h"
#include "DrawGridCellAccessible.h"

#include <QAccessible>

DrawGridAccessible::DrawGridAccessible(DrawGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

DrawGridAccessible::~DrawGridAccessible()
{
    // Each cell interface was registered with QAccessible and is held here only by its id. The
    // table deletes every one it made, so none stays in Qt's registry after the grid's interface
    // goes.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

DrawGrid *DrawGridAccessible::grid() const
{
    // The cast holds because the constructor accepts only a DrawGrid as the widget.
    return static_cast<DrawGrid *>(widget());
}

// ---- the table as an accessible object -------------------------------------------

QAccessible::Role DrawGridAccessible::role() const
{
    return QAccessible::Table;
}

// The children are the cells, row by row; the viewport and scroll bars are the
// grid's own business.
int DrawGridAccessible::childCount() const
{
    // For example, 3 rows of 4 columns give 12 children.
    return rowCount() * columnCount();
}

QAccessibleInterface *DrawGridAccessible::child(int index) const
{
    const int cols = columnCount();
    if (index < 0 || index >= childCount() || cols == 0)
        return nullptr;
    // Children are numbered row by row: with 4 columns, index 9 is row 9 / 4 = 2, column 9 % 4 =
    // 1.
    return cellAt(index / cols, index % cols);
}

int DrawGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // tableCellInterface() is not const on QAccessibleInterface, hence the const_cast. A child
    // that is no cell, or a cell of another table, gives -1.
    const auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    if (!cell || cell->table() != this)
        return -1;
    // This is the inverse of child(): row 2, column 1 with 4 columns gives 2 * 4 + 1 = 9.
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface *DrawGridAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates, while CellAtPoint works in the viewport's coordinates. A
    // negative result means no cell lies there.
    const QPoint client = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const QPoint cell = grid()->CellAtPoint(client.x(), client.y());
    if (cell.x() < 0 || cell.y() < 0)
        return nullptr;
    // CellAtPoint gives the column in x and the row in y; cellAt takes the row first.
    return cellAt(cell.y(), cell.x());
}

QAccessibleInterface *DrawGridAccessible::focusChild() const
{
    if (!grid()->hasFocus())
        return nullptr;
    // The current cell is the focus child; cellAt returns nullptr if it lies outside the grid.
    return cellAt(grid()->Row(), grid()->Col());
}

void *DrawGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt reaches the table interface through interface_cast. This class implements that interface
    // itself, so it returns itself as that base.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// ---- the table ------------------------------------------------------------------

int DrawGridAccessible::columnCount() const
{
    return grid()->ColCount();
}

int DrawGridAccessible::rowCount() const
{
    return grid()->RowCount();
}

QAccessibleInterface *DrawGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // Cells are keyed by (column, row), so repeated requests for one cell get the same interface
    // and id.
    const QPoint key(column, row);
    if (const auto it = m_cells.constFind(key); it != m_cells.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto *cell = new DrawGridCellAccessible(grid(), column, row);
    // After registration the registry owns the interface. The hash keeps only its id, and later
    // lookups go through accessibleInterface(id).
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QRect DrawGridAccessible::selectedArea() const
{
    // The selection holds columns in x and rows in y. With 4 columns, a selection over columns 2
    // to 5 is clipped to columns 2 to 3.
    return grid()->Selection().intersected(QRect(0, 0, columnCount(), rowCount()));
}

int DrawGridAccessible::selectedCellCount() const
{
    const QRect area = selectedArea();
    // With nothing selected the area is empty, with width and height 0, so the count is 0.
    return area.width() * area.height();
}

QList<QAccessibleInterface *> DrawGridAccessible::selectedCells() const
{
    const QRect area = selectedArea();
    QList<QAccessibleInterface *> cells;
    // For an empty area bottom is below top, so neither loop runs and the list stays empty.
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int col = area.left(); col <= area.right(); ++col)
            cells << cellAt(row, col);
    return cells;
}

// A column counts as selected when all its cells are, a row likewise.
bool DrawGridAccessible::isColumnSelected(int column) const
{
    const QRect area = selectedArea();
    // The area must run from row 0 to the last row. With 5 rows, a selection over rows 0 to 3
    // selects no column.
    return column >= area.left() && column <= area.right() && area.top() == 0 && area.bottom() == rowCount() - 1;
}

bool DrawGridAccessible::isRowSelected(int row) const
{
    const QRect area = selectedArea();
    return row >= area.top() && row <= area.bottom() && area.left() == 0 && area.right() == columnCount() - 1;
}

QList<int> DrawGridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int col = 0; col < columnCount(); ++col)
        if (isColumnSelected(col))
            columns << col;
    return columns;
}

QList<int> DrawGridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row))
            rows << row;
    return rows;
}
