#include "GridGeometry.h"

#include <algorithm>
#include <cstdint>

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

int GridAxis::cellStart(int index) const
{
    if (index < 0 || index >= count)
        return -1;
    if (index < fixedCount)
        return index * step();
    if (index < first)
        return -1;
    return fixedExtent() + (index - first) * step();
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

QPoint GridGeometry::cellAt(QPoint p) const
{
    const int col = cols.cellAt(p.x());
    const int row = rows.cellAt(p.y());
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

QRect GridGeometry::cellRect(int col, int row) const
{
    const int x = cols.cellStart(col);
    const int y = rows.cellStart(row);
    if (x < 0 || y < 0)
        return {};
    return {x, y, cols.cellSize, rows.cellSize};
}

QRegion regionOfTwoCells(const QRect &a, const QRect &b)
{
    if (a.isEmpty() || b.isEmpty() || a == b)
        return QRegion(a | b);
    const bool rowNeighbours = a.top() == b.top() && (a.right() + 1 == b.left() || b.right() + 1 == a.left());
    const bool columnNeighbours = a.left() == b.left() && (a.bottom() + 1 == b.top() || b.bottom() + 1 == a.top());
    if (rowNeighbours || columnNeighbours)
        return QRegion(a | b);
    const bool aFirst = a.top() < b.top() || (a.top() == b.top() && a.left() < b.left());
    const QRect ordered[2] = {aFirst ? a : b, aFirst ? b : a};
    QRegion region;
    region.setRects(ordered, 2);
    return region;
}
