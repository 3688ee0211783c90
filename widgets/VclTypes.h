// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The small value types that the controls share with the handlers they call:
// named system colours, the shift state of a mouse or key event, the draw state
// of a grid cell. Named as the handlers' parameters name them.

#include <QColor>
#include <QFlags>
#include <QObject>
#include <QPalette>

namespace Vcl {
Q_NAMESPACE

// Colours by name. The cl* system colours follow the user's palette; clWhite and
// clSilver are fixed.
enum TColor {
    clBtnFace,
    clBtnHighlight,
    clBtnShadow,
    clBtnText,
    clHighlight,
    clWindowText,
    clMenuText,
    clWhite,
    clSilver,
};
Q_ENUM_NS(TColor)

// The colour that `color` names under `palette`.
QColor resolveColor(TColor color, const QPalette &palette);

enum TShiftStateFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_FLAG_NS(TShiftState)

enum TGridDrawStateFlag {
    gdSelected = 0x1,
    gdFocused = 0x2,
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_FLAG_NS(TGridDrawState)

// The shift state that Qt's modifiers and held buttons describe.
TShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace Vcl

Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vcl::TGridDrawState)

using Vcl::TGridDrawState;
using Vcl::TShiftState;
