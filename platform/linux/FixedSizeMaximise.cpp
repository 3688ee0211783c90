// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Window systems that do not maximise a window of fixed size as designed (X11
// window managers, Wayland compositors): Form moves the window itself.

#include "FixedSizeMaximise.h"

namespace FixedSizeMaximise {

bool byWindowSystem()
{
    return false;
}

// The window manager alone decides which buttons a window of fixed size gets.
void showMaximiseButton(QWidget *)
{
}

} // namespace FixedSizeMaximise
