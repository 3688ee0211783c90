// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's frame geometry is the window system's frame.

#include "WindowFrame.h"

namespace WindowFrame {

std::optional<QMargins> systemMargins(const QWidget *)
{
    return std::nullopt;
}

bool moveSystemFrame(QWidget *, QPoint)
{
    return false;
}

} // namespace WindowFrame
