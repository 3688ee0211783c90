// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The bead pictures the grids paint, for tests that check the pixels a grid shows.

#include "ReferenceModel.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstring>
#include <vector>

namespace refmodel {

// The pictures cut from the compiled-in strip, one a bead; none when the strip is
// not PaletteCols beads of CellW x CellH.
inline std::vector<QImage> beadPictures()
{
    const QImage strip = QImage(QStringLiteral(":/tessamo/beads.png")).convertToFormat(QImage::Format_RGB32);
    std::vector<QImage> pictures;
    if (strip.width() != PaletteCols * CellW || strip.height() != CellH)
        return pictures;
    for (int i = 0; i < PaletteCols; ++i)
        pictures.push_back(strip.copy(i * CellW, 0, CellW, CellH));
    return pictures;
}

// Whether the CellW x CellH block of `shown` (32 bits a pixel) at `topLeft` is
// `bead`, pixel for pixel.
inline bool showsBead(const QImage &shown, QPoint topLeft, const QImage &bead)
{
    for (int y = 0; y < CellH; ++y)
        if (std::memcmp(shown.constScanLine(topLeft.y() + y) + topLeft.x() * 4, bead.constScanLine(y), CellW * 4) != 0)
            return false;
    return true;
}

} // namespace refmodel
