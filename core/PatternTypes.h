// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The shape of a bead pattern: how many cells the field has, how large a bead is,
// and how many beads the palette offers. Every other part of the program derives
// its sizes from these.

#include <cstdint>

// A palette index names one bead picture, 0 .. PaletteCount - 1.
using PaletteIndex = std::int32_t;

inline constexpr int PatternColCount = 80;
inline constexpr int PatternRowCount = 24;
inline constexpr int PaletteCount = 21;
inline constexpr int BeadWidth = 12;
inline constexpr int BeadHeight = 7;

// The pattern store: column first, so cell (c, r) is flat element c * PatternRowCount + r.
using PatternArray = PaletteIndex[PatternColCount][PatternRowCount];
