// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The accessible face of a DrawGrid: a table with one cell per grid cell. A cell's
// name is what the grid's owner says the cell shows (DrawGrid::cellText); the focus
// child is the current cell while the grid has the focus. Cell interfaces are made
// on first request, kept by grid position and released with the table. The grid
// announces its own changes, with the cells as children of this table by index.

#include <QAccessibleWidget>
#include <QHash>
#include <QPoint>
#include <QRect>

class DrawGrid;

class DrawGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DrawGridAccessible(DrawGrid *grid);

    // QAccessibleInterface
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // The selection belongs to the grid's own input handling; it is not set from outside.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

protected:
    ~DrawGridAccessible() override;

private:
    DrawGrid *grid() const;
    // The grid's selection, clipped to its cells; empty when nothing is selected.
    QRect selectedArea() const;

    mutable QHash<QPoint, QAccessible::Id> m_cells;
};
