// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GridGeometry.h"

#include <algorithm>
#include <climits>
#include <utility>

int GridAxis::cellAt(int pos) const
{
    if (pos < 0 || cellSize <= 0)
        return -1;
    const int index = pos / cellSize;
    return index < count ? index : -1;
}

int GridAxis::fullyVisibleCount(int extent) const
{
    if (count <= 0 || cellSize <= 0)
        return 0;
    const int fit = extent < cellSize ? 0 : extent / cellSize;
    return std::clamp(fit, 1, count);
}

int GridAxis::shownCount(int extent) const
{
    const int s = std::max(cellSize, 1);
    return std::min(count, (extent + s - 1) / s);
}

QPoint GridGeometry::cellAt(QPoint p) const
{
    const int col = cols.cellAt(p.x());
    const int row = rows.cellAt(p.y());
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

QRect GridGeometry::shownArea(QSize room) const
{
    return QRect(0, 0, cols.shownExtent(room.width()), rows.shownExtent(room.height()));
}

// Cells are laid out edge to edge from the client's corner, so which ones a
// rectangle meets follows from its edges. Every rectangle of the region marks its
// cells in a mask of the shown cells and widens its rows' spans; reading each row's
// span of the mask then gives each cell once, in order, looking at no cell far from
// the region.
std::vector<QPoint> GridGeometry::cellsMeeting(const QRegion &region, QSize room) const
{
    const int shownCols = cols.shownCount(room.width());
    const int shownRows = rows.shownCount(room.height());
    if (shownCols <= 0 || shownRows <= 0 || cols.cellSize <= 0 || rows.cellSize <= 0)
        return {};
    std::vector<char> met(static_cast<size_t>(shownRows) * static_cast<size_t>(shownCols), 0);
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(shownRows), {INT_MAX, -1});
    int firstRow = INT_MAX;
    int lastRow = -1;
    for (const QRect &r : region) {
        if (r.right() < 0 || r.bottom() < 0)
            continue;
        const int c0 = std::max(r.left(), 0) / cols.cellSize;
        const int c1 = std::min(r.right() / cols.cellSize, shownCols - 1);
        const int r0 = std::max(r.top(), 0) / rows.cellSize;
        const int r1 = std::min(r.bottom() / rows.cellSize, shownRows - 1);
        if (c0 > c1 || r0 > r1)
            continue;
        for (int row = r0; row <= r1; ++row) {
            auto &span = spans[static_cast<size_t>(row)];
            span = {std::min(span.first, c0), std::max(span.second, c1)};
            std::fill_n(met.begin() + row * shownCols + c0, c1 - c0 + 1, 1);
        }
        firstRow = std::min(firstRow, r0);
        lastRow = std::max(lastRow, r1);
    }
    std::vector<QPoint> cells;
    for (int row = firstRow; row <= lastRow; ++row) {
        const auto [from, to] = spans[static_cast<size_t>(row)];
        for (int col = from; col <= to; ++col)
            if (met[static_cast<size_t>(row * shownCols + col)])
                cells.emplace_back(col, row);
    }
    return cells;
}
