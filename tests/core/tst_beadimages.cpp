// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bead pictures as the program carries them: the compiled-in strip
// :/tessamo/beads.png against the bead table (images 0 and 4 pixel for pixel, the
// shading rules and key colours for all 21), its masters for scaled displays
// (beads@2x.png, beads@3x.png: the same rules at 2 x 2 and 3 x 3 pixels per pixel,
// the same beads, not enlarged copies), and the main icon :/tessamo/tessamo.png.

#include "BeadTable.h"
#include "PatternTypes.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using Table = std::array<std::array<QRgb, BeadWidth>, BeadHeight>;

// The reference pictures of white (image 0) and red (image 4), RRGGBB, row by row.
const Table kWhite = {{
    {0x000007, 0x000007, 0x19191e, 0x7a7a7d, 0xb8b8bf, 0xd0d0d7, 0xc9c9ce, 0x919196, 0x59595e, 0x19191e, 0x000007, 0x000007},
    {0x3f3a3d, 0xb0b0b7, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xe0e0e7, 0xd8d8df, 0xc0c0c7, 0xa0a0a7, 0x68686f, 0x000007},
    {0xc0c0c7, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xe8e8ef, 0xd0d0d7, 0xb8b8bf, 0x919196, 0x828285},
    {0xd8d8df, 0xe8e8ef, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xf9f9fe, 0xe8e8ef, 0xe0e0e7, 0xd0d0d7, 0xb0b0b7, 0x99999e, 0x89898e},
    {0xc9c9ce, 0xe0e0e7, 0xe8e8ef, 0xf0f0f7, 0xf0f0f7, 0xe8e8ef, 0xe0e0e7, 0xd8d8df, 0xc9c9ce, 0xb0b0b7, 0x919196, 0x828285},
    {0x7a7a7d, 0xb8b8bf, 0xc9c9ce, 0xc9c9ce, 0xd0d0d7, 0xc9c9ce, 0xc9c9ce, 0xb0b0b7, 0xa9a9ae, 0x919196, 0x828285, 0x7a7a7d},
    {0x0a0007, 0x59595e, 0x7a7a7d, 0x919196, 0x919196, 0x919196, 0x89898e, 0x89898e, 0x828285, 0x707077, 0x444443, 0x0a0007},
}};
const Table kRed = {{
    {0x000000, 0x000000, 0x000000, 0x5f1415, 0xbd1e19, 0xf0181f, 0xed090f, 0xa70107, 0x460007, 0x000000, 0x000000, 0x000000},
    {0x180502, 0xa13730, 0xe16b6d, 0xe77574, 0xe96d6c, 0xef5454, 0xf63632, 0xfd1513, 0xe80502, 0xb20007, 0x610007, 0x000000},
    {0xbe3136, 0xea6662, 0xe28b8d, 0xdda198, 0xe09197, 0xe77572, 0xef5454, 0xf73236, 0xfe1215, 0xdb0405, 0xa90007, 0x890007},
    {0xf81e1b, 0xf43c3c, 0xed5d5b, 0xea6662, 0xeb6463, 0xef5454, 0xf43c3c, 0xfa2523, 0xfe1215, 0xd90305, 0xaa0007, 0x8e0007},
    {0xf30e0a, 0xf82a2e, 0xf43c3c, 0xf34444, 0xf34344, 0xf43c3b, 0xf92622, 0xfd1513, 0xf3080f, 0xc80006, 0xa00007, 0x880007},
    {0x810007, 0xd20206, 0xec0601, 0xfa0d0a, 0xfb0d0a, 0xfa0d0a, 0xef080f, 0xd90305, 0xba0006, 0x9e0007, 0x820007, 0x720007},
    {0x080007, 0x410007, 0x7e0007, 0x970007, 0xa00007, 0x9f0007, 0x990007, 0x8f0007, 0x810007, 0x690007, 0x340007, 0x0b0007},
}};

// Pixels that are near-black in every image (no channel above 21).
constexpr std::array<QPoint, 6> kCorners{{{0, 0}, {10, 0}, {11, 0}, {11, 1}, {0, 6}, {11, 6}}};
constexpr int kNearBlack = 21;
// How far a master brought down to 12 x 7 may stray from the small bead, on average
// per channel (of 255).
constexpr double kLikeTheSmallBead = 20;

int channelSum(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

QString hex(QRgb c)
{
    return QStringLiteral("%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestBeadImages : public QObject {
    Q_OBJECT

private:
    QImage m_strip; // as loaded, to check its format
    QImage m_rgb;   // ARGB32, to read pixels and alpha

    QRgb pixel(int index, QPoint p) const { return m_rgb.pixel(index * BeadWidth + p.x(), p.y()); }

    void compareWithTable(int index, const Table &table)
    {
        for (int y = 0; y < BeadHeight; ++y) {
            for (int x = 0; x < BeadWidth; ++x) {
                const QRgb got = pixel(index, {x, y});
                const QRgb want = qRgb(qRed(table[y][x]), qGreen(table[y][x]), qBlue(table[y][x]));
                QVERIFY2(got == want, qPrintable(QStringLiteral("image %1 pixel (%2, %3) is %4, the table says %5")
                                                     .arg(index)
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(hex(got), hex(want))));
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_strip.load(QStringLiteral(":/tessamo/beads.png")));
        m_rgb = m_strip.convertToFormat(QImage::Format_ARGB32);
    }

    void stripHoldsAllBeadsSideBySide()
    {
        QCOMPARE(m_strip.size(), QSize(PaletteCount * BeadWidth, BeadHeight));
        QVERIFY2(!m_strip.hasAlphaChannel(), "the bead strip carries an alpha channel");
    }

    void whiteIsTheReferenceTable() { compareWithTable(0, kWhite); }
    void redIsTheReferenceTable() { compareWithTable(4, kRed); }

    void tablesShowTheirKeyColours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addRow("white") << 0;
        QTest::addRow("red") << 4;
    }

    // The two transcribed tables agree with the bead table (a typo in either shows).
    void tablesShowTheirKeyColours()
    {
        QFETCH(int, index);
        const Table &table = index == 0 ? kWhite : kRed;
        const BeadInfo &bead = beadInfo(index);
        QCOMPARE(hex(table[HighlightPixel.y()][HighlightPixel.x()]), hex(bead.highlight));
        QCOMPARE(hex(table[BodyPixel.y()][BodyPixel.x()]), hex(bead.body));
        QCOMPARE(hex(table[ShadowPixel.y()][ShadowPixel.x()]), hex(bead.shadow));
    }

    void bead_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < PaletteCount; ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(i).arg(beadName(i)))) << i;
    }

    void bead()
    {
        QFETCH(int, index);
        const BeadInfo &info = beadInfo(index);

        // Key colours.
        QCOMPARE(hex(pixel(index, HighlightPixel)), hex(info.highlight));
        QCOMPARE(hex(pixel(index, BodyPixel)), hex(info.body));
        QCOMPARE(hex(pixel(index, ShadowPixel)), hex(info.shadow));

        // Fully opaque.
        for (int y = 0; y < BeadHeight; ++y)
            for (int x = 0; x < BeadWidth; ++x)
                QCOMPARE(qAlpha(pixel(index, {x, y})), 255);

        // Near-black corners.
        for (const QPoint corner : kCorners) {
            const QRgb c = pixel(index, corner);
            QVERIFY2(qRed(c) <= kNearBlack && qGreen(c) <= kNearBlack && qBlue(c) <= kNearBlack,
                     qPrintable(QStringLiteral("corner (%1, %2) is %3").arg(corner.x()).arg(corner.y()).arg(hex(c))));
        }

        // Lit from the upper left: the brightest pixel is at (3, 2) or (4, 2).
        int brightest = 0;
        for (int y = 0; y < BeadHeight; ++y)
            for (int x = 0; x < BeadWidth; ++x)
                brightest = std::max(brightest, channelSum(pixel(index, {x, y})));
        const int lit = std::max(channelSum(pixel(index, {3, 2})), channelSum(pixel(index, {4, 2})));
        QCOMPARE(lit, brightest);

        // Falling off to the right and the bottom: column 11 and row 6 darker than the body.
        const int body = channelSum(info.body);
        for (int y = 0; y < BeadHeight; ++y)
            QVERIFY2(channelSum(pixel(index, {BeadWidth - 1, y})) < body,
                     qPrintable(QStringLiteral("(11, %1) is %2, body %3").arg(y).arg(hex(pixel(index, {BeadWidth - 1, y})), hex(info.body))));
        for (int x = 0; x < BeadWidth; ++x)
            QVERIFY2(channelSum(pixel(index, {x, BeadHeight - 1})) < body,
                     qPrintable(QStringLiteral("(%1, 6) is %2, body %3").arg(x).arg(hex(pixel(index, {x, BeadHeight - 1})), hex(info.body))));
    }

    void master_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("index");
        for (int scale : {2, 3})
            for (int i = 0; i < PaletteCount; ++i)
                QTest::addRow("%dx %d %s", scale, i, qPrintable(beadName(i))) << scale << i;
    }

    // Bead `index` in the master for `scale`: pixel (x, y) of the small bead becomes the
    // block of scale x scale pixels at (scale x, scale y), its key pixel the block's centre
    // (towards the lower right where there is no single centre).
    void master()
    {
        QFETCH(int, scale);
        QFETCH(int, index);
        QImage strip;
        QVERIFY(strip.load(QStringLiteral(":/tessamo/beads@%1x.png").arg(scale)));
        QVERIFY(!strip.hasAlphaChannel());
        QCOMPARE(strip.size(), QSize(PaletteCount * BeadWidth * scale, BeadHeight * scale));
        const QImage bead = strip.convertToFormat(QImage::Format_RGB32)
                                .copy(index * BeadWidth * scale, 0, BeadWidth * scale, BeadHeight * scale);
        const BeadInfo &info = beadInfo(index);
        auto at = [&](QPoint small, QPoint inBlock) { return bead.pixel(small * scale + inBlock); };
        const QPoint centre(scale / 2, scale / 2);

        QCOMPARE(hex(at(HighlightPixel, centre)), hex(info.highlight));
        QCOMPARE(hex(at(BodyPixel, centre)), hex(info.body));
        QCOMPARE(hex(at(ShadowPixel, centre)), hex(info.shadow));

        // The corners' notches: near-black where the block meets the bead's edge.
        for (const QPoint corner : kCorners) {
            const QPoint outer(corner.x() >= BeadWidth / 2 ? scale - 1 : 0, corner.y() >= BeadHeight / 2 ? scale - 1 : 0);
            const QRgb c = at(corner, outer);
            QVERIFY2(qRed(c) <= kNearBlack && qGreen(c) <= kNearBlack && qBlue(c) <= kNearBlack,
                     qPrintable(QStringLiteral("corner (%1, %2) is %3").arg(corner.x()).arg(corner.y()).arg(hex(c))));
        }

        // The brightest pixel lies in the blocks of (3, 2) and (4, 2).
        int brightest = 0;
        int lit = 0;
        for (int y = 0; y < bead.height(); ++y) {
            for (int x = 0; x < bead.width(); ++x) {
                const int sum = channelSum(bead.pixel(x, y));
                brightest = std::max(brightest, sum);
                if (y / scale == 2 && (x / scale == 3 || x / scale == 4))
                    lit = std::max(lit, sum);
            }
        }
        QCOMPARE(lit, brightest);

        // The right column and the bottom row are darker than the body.
        const int body = channelSum(info.body);
        for (int y = 0; y < bead.height(); ++y)
            QVERIFY(channelSum(bead.pixel(bead.width() - 1, y)) < body);
        for (int x = 0; x < bead.width(); ++x)
            QVERIFY(channelSum(bead.pixel(x, bead.height() - 1)) < body);

        // Finer, not enlarged: not the small bead with its pixels repeated ...
        const QImage small = m_strip.convertToFormat(QImage::Format_RGB32)
                                 .copy(index * BeadWidth, 0, BeadWidth, BeadHeight);
        QVERIFY(bead != small.scaled(bead.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // ... but the same bead: brought down to 12 x 7 it is close to the small one.
        const QImage reduced = bead.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int difference = 0;
        for (int y = 0; y < BeadHeight; ++y) {
            for (int x = 0; x < BeadWidth; ++x) {
                const QRgb a = reduced.pixel(x, y);
                const QRgb b = small.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        }
        const double mean = double(difference) / (3 * BeadWidth * BeadHeight);
        QVERIFY2(mean <= kLikeTheSmallBead, qPrintable(QStringLiteral("differs by %1 per channel").arg(mean)));
    }

    void iconIs32By32In16Colours()
    {
        QImage icon;
        QVERIFY(icon.load(QStringLiteral(":/tessamo/tessamo.png")));
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY2(icon.colorCount() > 0 && icon.colorCount() <= 16,
                 qPrintable(QStringLiteral("palette of %1 entries").arg(icon.colorCount())));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                colours.insert(icon.pixel(x, y));
        QVERIFY2(colours.size() <= 16, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
        QVERIFY2(colours.size() >= 4, "a design, not a flat square");
    }
};

QTEST_GUILESS_MAIN(TestBeadImages)
#include "tst_beadimages.moc"
