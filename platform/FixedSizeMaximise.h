// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Who maximises a window of fixed size. Windows does it as a designer expects: the
// window keeps its size, takes the maximised state at the work area's top-left
// corner and goes back to its place when restored; it only needs its maximise
// button, which Qt leaves out for a window of fixed size. X11 window managers
// refuse such a window or stretch it, so elsewhere Form does it itself.
// platform/windows/FixedSizeMaximise.cpp is Windows' answer, platform/linux/ the others'.

class QWidget;

namespace FixedSizeMaximise {

// Whether the window system maximises a window of fixed size itself, keeping its size.
bool byWindowSystem();

// Has the window system show the maximise button (and the window menu's Maximize)
// for the top-level `window` although its size is fixed.
void showMaximiseButton(QWidget *window);

} // namespace FixedSizeMaximise
