// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows hands a move to no window but the one that captured the pointer, and a
// press on a window that captures nothing leaves the moves to the window under the
// pointer with the button in them: a window of ours hears of the pointer with a
// button held elsewhere only in a move that says so, and Qt's own state answers.
// (GetAsyncKeyState would answer too, but Wine keeps its answer for a while after
// the button has gone up.)

#include "PointerButtons.h"

#include <QGuiApplication>

namespace PointerButtons {

bool anyHeld()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

} // namespace PointerButtons
