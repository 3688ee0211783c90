// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Geometry of a grid of equally sized cells: where each cell lies in the client
// area and which cell lies under a point. Fixed (header) cells are always shown
// first; the scrollable cells start at `first`. A grid line of `lineWidth` pixels
// follows every cell. Pure arithmetic, no widgets, so the grid control's painting,
// hit-testing and keyboard paging all agree on one definition.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

struct GridAxis {
    int count = 0;      // cells on this axis, fixed ones included
    int fixedCount = 0; // leading header cells, never scrolled
    int cellSize = 0;   // pixels of every cell
    int lineWidth = 0;  // pixels of the line after each cell
    int first = 0;      // first scrollable cell shown (>= fixedCount)

    int step() const { return cellSize + lineWidth; }
    int fixedExtent() const { return fixedCount * step(); }

    // The cell whose span [start, start + step) holds `pos`, walking from the first
    // cell shown; -1 for a negative position or one past the last cell.
    int cellAt(int pos) const;

    // Start of cell `index` in client pixels, or -1 when it is not shown (scrolled away
    // or out of range). The extent of the client area is not considered. Inline: a
    // paint asks it for every cell it draws.
    int cellStart(int index) const
    {
        if (index < 0 || index >= count)
            return -1;
        if (index < fixedCount)
            return index * step();
        if (index < first)
            return -1;
        return fixedExtent() + (index - first) * step();
    }

    // Scrollable cells that lie completely inside a client extent of `extent` pixels,
    // counted from `first`; at least 1 while any scrollable cell exists.
    int fullyVisibleCount(int extent) const;

    // Pixels that all cells need when none is scrolled away.
    int totalExtent() const { return count * step(); }

    // Cells shown, wholly or in part, in a client extent of `extent` pixels: the
    // headers, then the cells from `first` on.
    int shownCount(int extent) const;
    // The cell shown at position `shown` of that order.
    int shownCell(int shown) const { return shown < fixedCount ? shown : first + (shown - fixedCount); }
    // Pixels from the client edge to the end of the last cell shown, at most `extent`.
    int shownExtent(int extent) const;
};

struct GridGeometry {
    GridAxis cols;
    GridAxis rows;

    // The cell under a client point as (column, row), or (-1, -1) when the point lies
    // on no cell: never a pair with only one half set.
    QPoint cellAt(QPoint p) const;

    // The rectangle of cell (col, row) without its grid lines; empty when not shown.
    QRect cellRect(int col, int row) const
    {
        const int x = cols.cellStart(col);
        const int y = rows.cellStart(row);
        if (x < 0 || y < 0)
            return {};
        return {x, y, cols.cellSize, rows.cellSize};
    }

    // The part of a client area of `room` that shown cells and their lines cover,
    // from its top-left corner.
    QRect shownArea(QSize room) const;

    // The shown cells, as (column, row), that a region of a client area of `room`
    // meets (their grid lines count as theirs): each once, row by row from the top,
    // left to right within a row. Only these need painting.
    std::vector<QPoint> cellsMeeting(const QRegion &region, QSize room) const;
};
