// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows keeps the buttons' state for the whole system: the physical left, right
// and middle buttons, whichever window they were pressed on.

#include "PointerButtons.h"

#include <qt_windows.h>

namespace PointerButtons {

bool anyHeld()
{
    const int buttons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    for (const int button : buttons)
        if (GetAsyncKeyState(button) & 0x8000)
            return true;
    return false;
}

} // namespace PointerButtons
