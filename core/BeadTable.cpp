// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BeadTable.h"

#include <array>

namespace {

// Each entry gives the name, then the highlight, body and shadow colours. Entries follow palette
// index order, three shades to a family, so index 4 (3 x 1 + 1) is "red", the medium shade of the
// second family.
constexpr std::array<BeadInfo, PaletteCount> kBeads{{
    {"white", 0xf9f9fe, 0xe0e0e7, 0x919196},
    {"grey", 0xd6d6d6, 0x6b6b73, 0x292931},
    {"black", 0xffffff, 0x19191e, 0x0d0d0a},
    {"light red", 0xffffff, 0xff9694, 0xff7178},
    {"red", 0xdda198, 0xfa2523, 0xa00007},
    {"dark red", 0xce7b7b, 0x8c0808, 0x6b0000},
    {"light orange", 0xffffde, 0xffd663, 0xde9442},
    {"orange", 0xdebe9f, 0xfa9225, 0xa05107},
    {"brown", 0xcead8c, 0xa54200, 0x5a0800},
    {"pale yellow", 0xffffef, 0xefefb5, 0xc6c684},
    {"yellow", 0xffffff, 0xfaf706, 0xebe000},
    {"olive", 0xcece4a, 0x7b6b00, 0x4a3900},
    {"green", 0xffffff, 0x57aa47, 0x3f893f},
    {"dark green", 0xc6e7c6, 0x186b08, 0x004a00},
    {"deep green", 0x7b947b, 0x002900, 0x001000},
    {"blue", 0xa0b3d8, 0x2e6cfe, 0x0a39a4},
    {"dark blue", 0x9ca5f7, 0x1839c6, 0x00007b},
    {"navy", 0x848cc6, 0x001052, 0x000042},
    {"light magenta", 0xfff1ff, 0xff85ff, 0xff3ef6},
    {"purple", 0xb781bf, 0xcc16d3, 0x7c0085},
    {"violet", 0x9c8cff, 0x7b10ff, 0x4200d6},
}};

} // namespace

const BeadInfo &beadInfo(PaletteIndex index)
{
    // at() checks the bounds: an index outside 0 .. PaletteCount - 1 throws std::out_of_range,
    // whereas the two functions below return an empty string for it.
    return kBeads.at(static_cast<std::size_t>(index));
}

QString beadName(PaletteIndex index)
{
    if (index < 0 || index >= PaletteCount)
        return {};
    // The names are plain ASCII, so reading them as Latin-1 keeps them unchanged.
    return QString::fromLatin1(kBeads[static_cast<std::size_t>(index)].name);
}

QString beadPlace(PaletteIndex index)
{
    if (index < 0 || index >= PaletteCount)
        return {};
    // The index is counted from 1 for display, so the last bead, index 20 ("violet"), reads "bead
    // 21 of 21".
    return QStringLiteral("bead %1 of %2").arg(index + 1).arg(PaletteCount);
}
