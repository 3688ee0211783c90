// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GridGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

int GridAxis::cellAt(int pos) const
{
    if (pos < 0 || step() <= 0)
        return -1;
    const std::int64_t p = pos;
    const std::int64_t fixedEnd = fixedExtent();
    if (p < fixedEnd)
        return static_cast<int>(p / step());
    const std::int64_t index = first + (p - fixedEnd) / step();
    return index < count ? static_cast<int>(index) : -1;
}

int GridAxis::fullyVisibleCount(int extent) const
{
    const int scrollable = count - first;
    if (scrollable <= 0 || step() <= 0)
        return 0;
    const int room = extent - fixedExtent() - cellSize;
    const int fit = room < 0 ? 0 : room / step() + 1;
    return std::clamp(fit, 1, scrollable);
}

int GridAxis::shownCount(int extent) const
{
    const int s = std::max(step(), 1);
    return std::min(fixedCount + (count - first), (extent + s - 1) / s);
}

int GridAxis::shownExtent(int extent) const
{
    return std::min(fixedExtent() + (count - first) * step(), extent);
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

// Shown cells are laid out in steps from the client's corner, so which ones a
// rectangle meets follows from its edges. Every rectangle of the region marks its
// cells in a mask of the shown cells and widens its rows' spans; reading each row's
// span of the mask then gives each cell once, in order, looking at no cell far from
// the region.
std::vector<QPoint> GridGeometry::cellsMeeting(const QRegion &region, QSize room) const
{
    const int shownCols = cols.shownCount(room.width());
    const int shownRows = rows.shownCount(room.height());
    if (shownCols <= 0 || shownRows <= 0 || cols.step() <= 0 || rows.step() <= 0)
        return {};
    std::vector<char> met(static_cast<size_t>(shownRows) * static_cast<size_t>(shownCols), 0);
    std::vector<std::pair<int, int>> spans(static_cast<size_t>(shownRows), {INT_MAX, -1});
    int firstRow = INT_MAX;
    int lastRow = -1;
    for (const QRect &r : region) {
        if (r.right() < 0 || r.bottom() < 0)
            continue;
        const int c0 = std::max(r.left(), 0) / cols.step();
        const int c1 = std::min(r.right() / cols.step(), shownCols - 1);
        const int r0 = std::max(r.top(), 0) / rows.step();
        const int r1 = std::min(r.bottom() / rows.step(), shownRows - 1);
        if (c0 > c1 || r0 > r1)
            continue;
        for (int sr = r0; sr <= r1; ++sr) {
            auto &span = spans[static_cast<size_t>(sr)];
            span = {std::min(span.first, c0), std::max(span.second, c1)};
            std::fill_n(met.begin() + sr * shownCols + c0, c1 - c0 + 1, 1);
        }
        firstRow = std::min(firstRow, r0);
        lastRow = std::max(lastRow, r1);
    }
    std::vector<QPoint> cells;
    for (int sr = firstRow; sr <= lastRow; ++sr) {
        const auto [from, to] = spans[static_cast<size_t>(sr)];
        for (int sc = from; sc <= to; ++sc)
            if (met[static_cast<size_t>(sr * shownCols + sc)])
                cells.emplace_back(cols.shownCell(sc), rows.shownCell(sr));
    }
    return cells;
}
