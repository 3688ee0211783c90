// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DrawGridCellAccessible.h"

#include "DrawGrid.h"

#include <QAccessible>

DrawGridCellAccessible::DrawGridCellAccessible(DrawGrid *grid, int col, int row)
    : m_grid(grid)
    , m_col(col)
    , m_row(row)
{
}

bool DrawGridCellAccessible::isValid() const
{
    // The QPointer turns null once the grid is destroyed. The cell also stops being valid when the
    // grid shrinks to exclude its column or row.
    return m_grid && m_col < m_grid->ColCount() && m_row < m_grid->RowCount();
}

QWindow *DrawGridCellAccessible::window() const
{
    // The cell has no object of its own, so its window is that of the table.
    QAccessibleInterface *table = parent();
    return table ? table->window() : nullptr;
}

QAccessibleInterface *DrawGridCellAccessible::parent() const
{
    // The grid's interface comes from the registered factory, and table() returns the same object.
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

// The name is what the cell shows, the description where it lies.
QString DrawGridCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        // The grid's owner answers, with the column first.
        return m_grid->cellText(m_col, m_row);
    case QAccessible::Description:
        return m_grid->cellDescription(m_col, m_row);
    default:
        return {};
    }
}

// In screen coordinates.
QRect DrawGridCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect client = m_grid->CellRect(m_col, m_row);
    // CellRect is in the viewport's coordinates, so its top-left corner is mapped through the
    // viewport to the screen; the size is kept.
    return QRect(m_grid->viewport()->mapToGlobal(client.topLeft()), client.size());
}

QAccessible::Role DrawGridCellAccessible::role() const
{
    return QAccessible::Cell;
}

QAccessible::State DrawGridCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    // A cell is focused only while the grid has the focus and its current point, column in x and
    // row in y, is this cell.
    state.focused = m_grid->hasFocus() && m_grid->current() == QPoint(m_col, m_row);
    state.selected = isSelected();
    return state;
}

void *DrawGridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool DrawGridCellAccessible::isSelected() const
{
    // Selection() holds columns in x and rows in y, matching contains(column, row).
    return isValid() && m_grid->Selection().contains(m_col, m_row);
}
