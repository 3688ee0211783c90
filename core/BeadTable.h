// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 21 beads of the palette: their names and the three key colours that every
// bead picture shows at fixed pixels (highlight, body, shadow). Index order is
// 3 x family + shade over seven colour families, each light, medium, dark.

#include "PatternTypes.h"

#include <QPoint>
#include <QRgb>
#include <QString>

struct BeadInfo {
    const char *name; // e.g. "white", "light red"
    QRgb highlight;   // at HighlightPixel
    QRgb body;        // at BodyPixel
    QRgb shadow;      // at ShadowPixel
};

inline constexpr QPoint HighlightPixel{3, 2};
inline constexpr QPoint BodyPixel{7, 3};
inline constexpr QPoint ShadowPixel{10, 4};

// The bead of palette index `index`, 0 .. PaletteCount - 1.
const BeadInfo &beadInfo(PaletteIndex index);

// The bead's name, or an empty string for an index that names no bead.
QString beadName(PaletteIndex index);

// Which of the palette's beads it is, counted from 1 ("bead 4 of 21"), or an empty
// string for an index that names no bead.
QString beadPlace(PaletteIndex index);
