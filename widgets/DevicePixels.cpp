// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DevicePixels.h"

#include <QList>
#include <QPen>

#include <algorithm>

namespace DevicePixels {

namespace {

// The focus rectangle on the device pixels that `rect` covers: dots of k x k device
// pixels, k the whole part of the scale factor, in the checkered order of the
// unscaled dots. At a whole factor this is the unscaled mark, only larger.
void scaledFocusRect(QPainter &painter, const QRect &rect)
{
    const QRect d = map(painter, rect);
    const QRect origin = map(painter, QRect(0, 0, 1, 1));
    const int k = std::max(1, int(painter.deviceTransform().m11() + 1e-6));
    if (d.isEmpty())
        return;
    // The four sides as bands k pixels deep that do not overlap.
    const int bandH = std::min(k, d.height());
    const int bandW = std::min(k, d.width());
    const int bottomTop = std::max(d.bottom() - k + 1, d.top() + bandH);
    const int rightLeft = std::max(d.right() - k + 1, d.left() + bandW);
    QList<QRect> bands{QRect(d.left(), d.top(), d.width(), bandH)};
    if (bottomTop <= d.bottom())
        bands.append(QRect(d.left(), bottomTop, d.width(), d.bottom() - bottomTop + 1));
    if (bottomTop > d.top() + bandH) {
        const int h = bottomTop - (d.top() + bandH);
        bands.append(QRect(d.left(), d.top() + bandH, bandW, h));
        if (rightLeft <= d.right())
            bands.append(QRect(rightLeft, d.top() + bandH, d.right() - rightLeft + 1, h));
    }
    QList<QRect> dots;
    for (const QRect &band : std::as_const(bands)) {
        for (int y = band.top(); y <= band.bottom(); y += k) {
            for (int x = band.left(); x <= band.right(); x += k) {
                if (((x - origin.left()) / k + (y - origin.top()) / k) % 2 == 0)
                    dots.append(QRect(x, y, k, k).intersected(band));
            }
        }
    }
    Scope devicePixels(painter);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const QRect &dot : std::as_const(dots))
        painter.fillRect(dot, QColor(0xff, 0xff, 0xff));
}

} // namespace

void drawEdge(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// Unscaled, the dots are single pixels where x + y is even.
void drawFocusRect(QPainter &painter, const QRect &rect)
{
    if (!unscaled(painter)) {
        scaledFocusRect(painter, rect);
        return;
    }
    QList<QPoint> dots;
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            dots.append(QPoint(x, y));
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        if (rect.bottom() != rect.top())
            dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        if (rect.right() != rect.left())
            dot(rect.right(), y);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(0xff, 0xff, 0xff), 0));
    painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    painter.restore();
}

} // namespace DevicePixels
