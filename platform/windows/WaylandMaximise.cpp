// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where there is no Wayland, every window may be maximised as the form does it.

#include "WaylandMaximise.h"

namespace WaylandMaximise {

bool mayMaximise(const QWidget *)
{
    return true;
}

void sendUnsetMaximized(QWindow *)
{
}

} // namespace WaylandMaximise
