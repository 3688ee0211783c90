// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormLayout.h"

#include <algorithm>

namespace {

bool isAligned(const ControlPlacement &c)
{
    return !c.align.isEmpty() && c.align != QLatin1String("alNone");
}

bool anchored(const ControlPlacement &c, const char *edge)
{
    return c.anchors.contains(QLatin1String(edge));
}

// A control that follows no alignment: its design rectangle, moved or stretched by
// the client area's growth (dx, dy) along the edges it is anchored to.
QRect anchoredGeometry(const ControlPlacement &c, int dx, int dy)
{
    QRect r = c.design;
    const bool left = anchored(c, "akLeft");
    const bool right = anchored(c, "akRight");
    const bool top = anchored(c, "akTop");
    const bool bottom = anchored(c, "akBottom");
    // With both opposite anchors the control stretches by the growth and never below zero; with
    // the far anchor only it moves instead. Example: design width 100, dx 30, akLeft and akRight
    // give width 130, and dx -150 gives 0. With akRight only, it moves 30 to the right.
    if (right && left)
        r.setWidth(std::max(r.width() + dx, 0));
    else if (right)
        r.translate(dx, 0);
    if (bottom && top)
        r.setHeight(std::max(r.height() + dy, 0));
    else if (bottom)
        r.translate(0, dy);
    return r;
}

} // namespace

QSize formContentSize(const QList<ControlPlacement> &controls)
{
    int width = 0;
    int bottom = 0;
    int bottomAligned = 0;
    for (const ControlPlacement &c : controls) {
        // Bottom-aligned heights are summed and stacked below the lowest anchored control.
        // Top-aligned controls add nothing here.
        if (c.align == QLatin1String("alBottom")) {
            bottomAligned += c.design.height();
        } else if (!isAligned(c)) {
            // A control anchored to the right or bottom edge follows the client area, so its
            // design extent does not widen the content in that direction.
            if (!anchored(c, "akRight"))
                width = std::max(width, c.design.right() + 1);
            if (!anchored(c, "akBottom"))
                bottom = std::max(bottom, c.design.bottom() + 1);
        }
    }
    // Example: anchored controls reaching down to y 199 and two bottom-aligned controls of height
    // 20 give a content height of 200 + 40 = 240.
    return {width, bottom + bottomAligned};
}

FormScrollBars formScrollBars(QSize size, QSize content, int barExtent)
{
    FormScrollBars bars{false, false, size};
    // Twice: a bar that appears narrows the room the other direction has.
    for (int pass = 0; pass < 2; ++pass) {
        // Example: size 300x200, content 310x190, bar 16. Pass one shows the horizontal bar only,
        // and the client becomes 300x184. Pass two then needs the vertical bar too (184 < 190),
        // and the client becomes 284x184.
        bars.horizontal = bars.client.width() < content.width();
        bars.vertical = bars.client.height() < content.height();
        bars.client = QSize(size.width() - (bars.vertical ? barExtent : 0),
                            size.height() - (bars.horizontal ? barExtent : 0));
    }
    return bars;
}

QList<QRect> formControlGeometries(const QList<ControlPlacement> &controls, QSize client, QSize designSize,
                                   QPoint scroll)
{
    // The growth is measured against the design size, so dx and dy are negative when the client
    // area is smaller.
    const int dx = client.width() - designSize.width();
    const int dy = client.height() - designSize.height();
    // Aligned controls take strips from the top and bottom in list order. They ignore the scroll
    // position and their design x and width.
    int top = 0;
    int bottom = client.height();
    QList<QRect> geometries;
    geometries.reserve(controls.size());
    for (const ControlPlacement &c : controls) {
        if (c.align == QLatin1String("alTop")) {
            geometries << QRect(0, top, client.width(), c.design.height());
            top += c.design.height();
        } else if (c.align == QLatin1String("alBottom")) {
            bottom -= c.design.height();
            geometries << QRect(0, bottom, client.width(), c.design.height());
        } else {
            geometries << anchoredGeometry(c, dx, dy).translated(-scroll);
        }
    }
    return geometries;
}
