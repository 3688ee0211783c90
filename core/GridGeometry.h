// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Geometry of a grid of equally sized cells laid edge to edge from the client
// area's top-left corner: where each cell lies and which cell lies under a point.
// Pure arithmetic, no widgets, so the grid control's painting, hit-testing and
// keyboard paging all agree on one definition.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

struct GridAxis {
    int count = 1;    // cells on this axis
    int cellSize = 0; // pixels of every cell

    // The cell whose span [start, start + cellSize) holds `pos`; -1 for a negative
    // position or one past the last cell.
    int cellAt(int pos) const;

    // Start of cell `index` in client pixels, or -1 out of range. The extent of the
    // client area is not considered. Inline: a paint asks it for every cell it draws.
    int cellStart(int index) const
    {
        if (index < 0 || index >= count)
            return -1;
        return index * cellSize;
    }

    // Cells that lie completely inside a client extent of `extent` pixels; at least
    // 1 while the axis has cells of some size.
    int fullyVisibleCount(int extent) const;

    // Pixels that all cells need.
    int totalExtent() const { return count * cellSize; }

    // Cells shown, wholly or in part, in a client extent of `extent` pixels.
    int shownCount(int extent) const;
    // Pixels from the client edge to the end of the last cell shown, at most `extent`.
    int shownExtent(int extent) const { return totalExtent() < extent ? totalExtent() : extent; }
};

struct GridGeometry {
    GridAxis cols;
    GridAxis rows;

    // The cell under a client point as (column, row), or (-1, -1) when the point lies
    // on no cell: never a pair with only one half set.
    QPoint cellAt(QPoint p) const;

    // The rectangle of cell (col, row); empty out of range.
    QRect cellRect(int col, int row) const
    {
        const int x = cols.cellStart(col);
        const int y = rows.cellStart(row);
        if (x < 0 || y < 0)
            return {};
        return {x, y, cols.cellSize, rows.cellSize};
    }

    // The part of a client area of `room` that shown cells cover, from its top-left
    // corner.
    QRect shownArea(QSize room) const;

    // The shown cells, as (column, row), that a region of a client area of `room`
    // meets: each once, row by row from the top, left to right within a row. Only
    // these need painting.
    std::vector<QPoint> cellsMeeting(const QRegion &region, QSize room) const;
};
