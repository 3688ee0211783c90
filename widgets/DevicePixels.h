// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Drawing in the device's own pixels. On a scaled display Qt maps a control's logical
// coordinates onto the screen by a factor (1.25, 1.5, 2, ...); pictures drawn through
// that mapping are stretched by repeating pixels. Controls that draw pictures place
// them instead by the device pixels their logical rectangle covers, and draw them
// there at that size.
//
// The device rectangle of a logical one has each edge mapped and rounded on its own,
// so neighbouring rectangles share their edges in device pixels: no gap, no overlap,
// sizes differing by at most one pixel where the factor is fractional.
//
// Beside them, the two lines that every control draws alike: the 3-D edge and the
// dotted focus rectangle, both whole at every factor.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QTransform>

namespace DevicePixels {

// Whether the painter draws logical pixels one to one onto the device.
inline bool unscaled(const QPainter &painter)
{
    return painter.deviceTransform().type() <= QTransform::TxTranslate;
}

// The device pixels that `logical` covers under the painter's mapping (a translation
// and a scale; rotations are not ours to meet).
inline QRect map(const QPainter &painter, const QRect &logical)
{
    const QTransform &t = painter.deviceTransform();
    const QPointF topLeft = t.map(QPointF(logical.topLeft()));
    const QPointF bottomRight = t.map(QPointF(logical.left() + logical.width(), logical.top() + logical.height()));
    return QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())),
                 QPoint(qRound(bottomRight.x()) - 1, qRound(bottomRight.y()) - 1));
}

// While it lives, the painter's coordinates are the device's pixels.
class Scope {
public:
    explicit Scope(QPainter &painter)
        : m_painter(painter)
    {
        m_painter.save();
        m_painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    }
    ~Scope() { m_painter.restore(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    QPainter &m_painter;
};

// A 3-D edge one logical pixel wide along the inside of `rect`: `topLeft` along the
// top and left, `bottomRight` along the bottom and right, the latter owning the two
// far corners, as Windows draws its bevels. Each line fills whole logical pixels, so
// on a scaled display it stays at least one device pixel wide, and two nested edges
// both show.
void drawEdge(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight);

// The platform's focus rectangle: a dotted line along the rectangle's outermost
// pixels, drawn by inverting them, so drawing it twice removes it. On a scaled
// display the dots are squares of whole device pixels.
void drawFocusRect(QPainter &painter, const QRect &rect);

} // namespace DevicePixels
