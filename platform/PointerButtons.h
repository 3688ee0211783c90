// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether a mouse button is down now, wherever it was pressed. Qt's own button
// state knows only of presses on the program's windows; a button pressed on the
// desktop or in another program's window, and held while the pointer comes over
// one of ours, is known only to the window system. platform/linux/ asks the X
// server; on Windows, where such a pointer brings no word to the program, Qt's own
// state answers.

namespace PointerButtons {

bool anyHeld();

} // namespace PointerButtons
