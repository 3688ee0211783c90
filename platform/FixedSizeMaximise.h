// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Who maximises a window of fixed size. Windows does it as a designer expects: the
// window keeps its size, takes the maximised state at the work area's top-left
// corner and goes back to its place when restored; it only needs its maximise
// button, which Qt leaves out for a window of fixed size. X11 window managers
// refuse such a window or stretch it, so elsewhere Form does it itself.
// platform/FixedSizeMaximiseWindows.cpp is Windows' answer, platform/FixedSizeMaximise.cpp
// everyone else's.

class QWidget;

namespace FixedSizeMaximise {

// Whether the window system maximises a window of fixed size itself, keeping its size.
bool byWindowSystem();

// Lets the window system offer maximising for the top-level `window` although its
// size is fixed (its maximise button, its window menu's Maximize).
void offer(QWidget *window);

} // namespace FixedSizeMaximise
