// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VclTypes.h"

namespace Vcl {

QColor resolveColor(TColor color, const QPalette &palette)
{
    switch (color) {
    case clBtnFace:
        // What the platform calls the face of its 3-D elements is, on the windows,
        // panels and bars that it fills, the window background in Qt's palette. On
        // Windows both roles hold the same colour; dark schemes elsewhere set them apart.
        return palette.color(QPalette::Window);
    case clBtnHighlight:
        return palette.color(QPalette::Light);
    case clBtnShadow:
        return palette.color(QPalette::Dark);
    case clBtnText:
        return palette.color(QPalette::ButtonText);
    case clHighlight:
        return palette.color(QPalette::Highlight);
    case clWindowText:
        return palette.color(QPalette::WindowText);
    case clMenuText:
        return palette.color(QPalette::WindowText);
    case clWhite:
        return QColor(0xff, 0xff, 0xff);
    case clSilver:
        return QColor(0xc0, 0xc0, 0xc0);
    }
    return {};
}

TShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

} // namespace Vcl
