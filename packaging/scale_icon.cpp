// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Enlarges a pixel-art icon by a whole factor: every source pixel becomes a
// factor x factor block of the same colour, so the larger icons stay as crisp
// as the original and keep its palette.
//   scale_icon INPUT.png FACTOR OUTPUT.png
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon INPUT.png FACTOR OUTPUT.png\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    bool isNumber = false;
    const int factor = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (!isNumber || factor < 1 || factor > 64) {
        std::fprintf(stderr, "scale_icon: the factor must be a whole number from 1 to 64, not '%s'\n", argv[2]);
        return 2;
    }

    QImage source(input);
    if (source.isNull()) {
        std::fprintf(stderr, "scale_icon: cannot read %s\n", argv[1]);
        return 1;
    }

    // Palette images stay palette images (the indices are copied); anything else
    // is enlarged in 32-bit ARGB so that transparency survives.
    const bool indexed = source.format() == QImage::Format_Indexed8;
    if (!indexed)
        source = source.convertToFormat(QImage::Format_ARGB32);
    QImage target(source.width() * factor, source.height() * factor, source.format());
    if (indexed)
        target.setColorTable(source.colorTable());
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (indexed)
                target.setPixel(x, y, uint(source.pixelIndex(x / factor, y / factor)));
            else
                target.setPixel(x, y, source.pixel(x / factor, y / factor));
        }
    }

    if (!target.save(output, "PNG")) {
        std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
