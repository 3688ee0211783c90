// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One cell of a DrawGrid as assistive technology sees it: its row and column, its
// name (what the grid's owner says it shows) and description (where the owner says
// it lies), whether it is the focused current cell or part of the selection, and
// where it is on the screen. The interface stays valid while the grid lives and
// still has the cell.

#include <QAccessibleInterface>
#include <QPointer>

class DrawGrid;

class DrawGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    DrawGridCellAccessible(DrawGrid *grid, int col, int row);

    // QAccessibleInterface
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    // The grid has no header cells.
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_col; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<DrawGrid> m_grid;
    int m_col;
    int m_row;
};
