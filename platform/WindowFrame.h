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

#include <QMargins>
#include <QPoint>

#include <optional>

class QWidget;

namespace WindowFrame {

// The frame around the visible top-level `window`'s client area as the window
// system counts it, or nothing where Qt's frame geometry says it.
std::optional<QMargins> systemMargins(const QWidget *window);

// Moves the visible top-level `window` so that its frame as the window system
// counts it starts at `outerTopLeft`; a maximised or minimised window keeps that
// as the place it is restored to. False where Qt's frame position does that.
bool moveSystemFrame(QWidget *window, QPoint outerTopLeft);

} // namespace WindowFrame
