// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The frame around a top-level window as the window system counts it, where that
// is not the frame Qt reports. Windows counts the resize borders that Windows 10
// and later draw invisibly as part of the window (its window rectangle, the size a
// program sets), while Qt's frame geometry leaves them out; under Wine, which draws
// them, they are plainly part of the frame.
// platform/windows/WindowFrame.cpp is Windows' answer, platform/linux/WindowFrame.cpp
// Linux's: there Qt's frame is the window system's.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace WindowFrame {

// A screen as Qt lays it out: where it lies in logical pixels (QScreen::geometry),
// its device pixel ratio, and its top-left corner in device pixels.
struct ScreenPlacement {
    QRect logical;
    qreal ratio = 1;
    QPoint deviceOrigin;
};

// The top-left corner in device pixels of a top-level window placed at the logical
// rectangle `outer`, as Qt maps a window's geometry: on the screen that holds the
// rectangle's centre (the window's own screen `windowScreen`, an index into
// `screens`, if that does; else the first that does; else the last that the
// rectangle meets; else the window's own: so Qt 6.4.2 picks the screen for a
// window's new geometry), and counted from that screen's corner, about which Qt
// scales it.
inline QPoint deviceTopLeft(const QRect &outer, const QList<ScreenPlacement> &screens, qsizetype windowScreen)
{
    if (windowScreen < 0 || windowScreen >= screens.size())
        return outer.topLeft();
    const ScreenPlacement *screen = &screens[windowScreen];
    if (!screen->logical.contains(outer.center())) {
        for (const ScreenPlacement &other : screens) {
            if (other.logical.contains(outer.center())) {
                screen = &other;
                break;
            }
            if (other.logical.intersects(outer))
                screen = &other;
        }
    }
    return (outer.topLeft() - screen->logical.topLeft()) * screen->ratio + screen->deviceOrigin;
}

// The frame around the visible top-level `window`'s client area as the window
// system counts it, or nothing where Qt's frame geometry says it.
std::optional<QMargins> systemMargins(const QWidget *window);

// Moves the top-level `window` so that its frame as the window system counts it
// starts at `outerTopLeft`; a maximised or minimised window keeps that as the place
// it is restored to, and one that Qt is about to show takes it as it is shown,
// before anyone sees it. False where Qt's frame position does that.
bool moveSystemFrame(QWidget *window, QPoint outerTopLeft);

} // namespace WindowFrame
