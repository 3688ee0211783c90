// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ImageList: loading a strip, its count, rendering an image into a picture, drawing
// an image onto a painter, and the strips it refuses. It knows nothing of beads, so
// these tests use small strips of their own:
//
// - fixtures/imagelist-strip.png (committed, 8-bit RGB like the bead strip): three
//   images of 4 x 3 pixels side by side; image i has pixel (x, y) = expectedPixel(i, x, y);
// - fixtures/corrupt.png (committed): a PNG signature followed by garbage;
// - strips of a wrong size, written at test time into a temporary folder;
// - masters for scaled displays ("strip@2x.png", "strip@3x.png" beside a copy of the
//   fixture strip), written at test time: image i has pixel (x, y) =
//   masterPixel(scale, i, x, y).

#include "Exceptions.h"
#include "ImageList.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <optional>

namespace {

// Each fixture image is 4 x 3 pixels, and the fixture strip holds three side by side, so it is 12
// x 3.
constexpr int kWidth = 4;
constexpr int kHeight = 3;
constexpr int kCount = 3;

QRgb expectedPixel(int image, int x, int y)
{
    // Red marks the image (0x40, 0x80, 0xc0), green the column and blue the row, so every pixel of
    // the strip differs from every other and none has red 0xff.
    return qRgb(0x40 * (image + 1), 0x10 * x + 0x08, 0x20 * y + 0x04);
}

QString fixture(const char *name)
{
    // Fixture paths are built from the TESSAMO_FIXTURES macro, a string literal naming the fixture
    // folder.
    return QStringLiteral(TESSAMO_FIXTURES "/") + QLatin1String(name);
}

// Neither strip nor master pixels have red 0xff, so a pixel still of this colour was not drawn
// over.
const QRgb kBackground = qRgb(0xff, 0x00, 0xff);

QImage background(QImage::Format format, int w = 20, int h = 9)
{
    QImage image(w, h, format);
    image.fill(kBackground);
    return image;
}

// The first pixel where `a` and `b` differ, if any.
std::optional<QPoint> firstDifference(const QImage &a, const QImage &b)
{
    // Only a's size bounds the loops, so b must be at least as large as a.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

QString describe(const std::optional<QPoint> &p)
{
    return p ? QStringLiteral("pixel (%1, %2) changed").arg(p->x()).arg(p->y()) : QString();
}

// Every pixel of a master differs from its neighbours, so a repeated row or column
// shows.
QRgb masterPixel(int scale, int image, int x, int y)
{
    // Across a 3x master x reaches 11 and y reaches 8, giving green up to 0x14 * 11 + 3 = 223 and
    // blue up to 0x1c * 8 + 5 = 229, all within a byte; red also carries the scale, so masters of
    // different factors differ.
    return qRgb(0x30 * (image + 1) + scale, 0x14 * x + 0x03, 0x1c * y + 0x05);
}

QImage masterStrip(int scale, int width = kWidth, int height = kHeight, int count = kCount)
{
    // A master is `scale` times the strip in each direction (2x with the defaults is 24 x 6); each
    // column's image is x / (width * scale), and its column within that image is the remainder.
    QImage strip(count * width * scale, height * scale, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, masterPixel(scale, x / (width * scale), x % (width * scale), y));
    return strip;
}

bool rowsOrColumnsRepeat(const QImage &image)
{
    // Compares each pair of adjacent rows, then each pair of adjacent columns, as one-pixel-thick
    // copies; any identical pair means a row or column was repeated, which unscaled test pixels
    // never produce.
    for (int y = 1; y < image.height(); ++y)
        if (image.copy(0, y - 1, image.width(), 1) == image.copy(0, y, image.width(), 1))
            return true;
    for (int x = 1; x < image.width(); ++x)
        if (image.copy(x - 1, 0, 1, image.height()) == image.copy(x, 0, 1, image.height()))
            return true;
    return false;
}

} // namespace

class TestImageList : public QObject {
    Q_OBJECT

private:
    // A list sized for the fixture strip, with the strip loaded.
    void loadStrip(ImageList &list)
    {
        // Width and Height are set before the bitmap because changing either of them empties the
        // list.
        list.setWidth(kWidth);
        list.setHeight(kHeight);
        list.setBitmap(fixture("imagelist-strip.png"));
    }

    // Expects setBitmap(source) to throw EInvalidGraphic naming the source, and the
    // list to keep what it held.
    void expectInvalidGraphic(const QString &source)
    {
        ImageList list;
        // A good strip is loaded first so that, after the failed load, the checks below can see it
        // kept: three images from the same path.
        loadStrip(list);
        try {
            list.setBitmap(source);
            // Reached only when setBitmap returns normally; QFAIL ends the test there.
            QFAIL(qPrintable(QStringLiteral("no exception for %1").arg(source)));
        } catch (const Vcl::EInvalidGraphic &e) {
            const QString message = QString::fromStdString(e.what());
            // The message must name the refused path.
            QVERIFY2(message.contains(source), qPrintable(message));
        }
        QCOMPARE(list.Count(), kCount);
        QCOMPARE(list.Bitmap(), fixture("imagelist-strip.png"));
    }

    // A copy of the fixture strip in `dir` with masters for the given factors beside it.
    QString stripWithMasters(const QTemporaryDir &dir, const QList<int> &scales)
    {
        const QString path = dir.filePath(QStringLiteral("strip.png"));
        // Gives an empty path if the copy fails; masters go beside the copy as
        // strip@<factor>x.png, the names setBitmap reads.
        if (!QFile::copy(fixture("imagelist-strip.png"), path))
            return {};
        for (int scale : scales)
            masterStrip(scale).save(dir.filePath(QStringLiteral("strip@%1x.png").arg(scale)));
        return path;
    }

private Q_SLOTS:
    void newListIsEmpty()
    {
        ImageList list;
        QCOMPARE(list.Count(), 0);
        QImage picture;
        // With no images, index 0 is already out of range: GetBitmap reports false and leaves the
        // picture null.
        QVERIFY(!list.GetBitmap(0, picture));
        QVERIFY(picture.isNull());
    }

    void countIsStripWidthOverWidth()
    {
        ImageList list;
        loadStrip(list);
        // Count is the strip's width over Width: 12 / 4 = 3.
        QCOMPARE(list.Count(), kCount);
        QCOMPARE(list.Width(), kWidth);
        QCOMPARE(list.Height(), kHeight);
        QCOMPARE(list.Bitmap(), fixture("imagelist-strip.png"));
    }

    void getBitmapValid_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kCount; ++i)
            QTest::addRow("image %d", i) << i;
    }

    void getBitmapValid()
    {
        QFETCH(int, index);
        ImageList list;
        loadStrip(list);
        QImage picture;
        QVERIFY(list.GetBitmap(index, picture));
        QCOMPARE(picture.size(), QSize(kWidth, kHeight));
        // The fixture is 8-bit RGB, and the picture keeps that: no alpha channel.
        QVERIFY(!picture.hasAlphaChannel());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                QCOMPARE(picture.pixel(x, y), expectedPixel(index, x, y));
    }

    void getBitmapReplacesAPicture()
    {
        ImageList list;
        loadStrip(list);
        QImage picture = background(QImage::Format_ARGB32, 30, 30);
        // The 30 x 30 ARGB picture is replaced whole: it shrinks to 4 x 3, and pixel (3, 2) is the
        // last one of image 2.
        QVERIFY(list.GetBitmap(2, picture));
        QCOMPARE(picture.size(), QSize(kWidth, kHeight));
        QCOMPARE(picture.pixel(3, 2), expectedPixel(2, 3, 2));
    }

    void getBitmapInvalid_data()
    {
        QTest::addColumn<int>("index");
        // Indices just outside [0, Count) and at both int extremes, where the index times Width
        // does not fit in an int.
        QTest::addRow("-1") << -1;
        QTest::addRow("Count") << kCount;
        QTest::addRow("Count + 1") << kCount + 1;
        QTest::addRow("INT_MIN") << INT_MIN;
        QTest::addRow("INT_MAX") << INT_MAX;
    }

    void getBitmapInvalid()
    {
        QFETCH(int, index);
        ImageList list;
        loadStrip(list);

        QImage empty;
        // A failed call leaves a null picture null and a filled one unchanged, pixel for pixel.
        QVERIFY(!list.GetBitmap(index, empty));
        QVERIFY(empty.isNull());

        QImage filled = background(QImage::Format_RGB32, 5, 2);
        const QImage before = filled.copy();
        QVERIFY(!list.GetBitmap(index, filled));
        QCOMPARE(filled, before);
    }

    void drawReplacesEveryPixelOfItsRectangle_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("index");
        // The widget backing store is premultiplied ARGB; plain RGB32 for good measure.
        for (int i = 0; i < kCount; ++i) {
            QTest::addRow("ARGB32_Premultiplied, image %d", i) << QImage::Format_ARGB32_Premultiplied << i;
            QTest::addRow("RGB32, image %d", i) << QImage::Format_RGB32 << i;
        }
    }

    void drawReplacesEveryPixelOfItsRectangle()
    {
        QFETCH(QImage::Format, format);
        QFETCH(int, index);
        ImageList list;
        loadStrip(list);
        QImage canvas = background(format);
        // At (7, 4) the image covers x 7..10 and y 4..6 of the 20 x 9 canvas.
        const QPoint at(7, 4);
        {
            QPainter painter(&canvas);
            list.Draw(painter, at.x(), at.y(), index);
        }
        const QRect rect(at, QSize(kWidth, kHeight));
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QPoint p(x, y);
                // Inside the rectangle each pixel must equal the image pixel exactly, with nothing
                // of the background blended in; outside it must be untouched.
                const QRgb want = rect.contains(p) ? expectedPixel(index, x - at.x(), y - at.y()) : kBackground;
                if (canvas.pixel(p) != want) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, want %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(canvas.pixel(p), 8, 16, QLatin1Char('0'))
                                         .arg(want, 8, 16, QLatin1Char('0'))));
                }
            }
        }
    }

    void drawOverTransparentIsOpaque()
    {
        ImageList list;
        loadStrip(list);
        QImage canvas(10, 5, QImage::Format_ARGB32_Premultiplied);
        // Drawn over full transparency, only opaque image pixels come back with exactly the
        // strip's colours, so the comparison below shows the drawn pixels have alpha 255.
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            list.Draw(painter, 1, 1, 0);
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                QCOMPARE(canvas.pixel(1 + x, 1 + y), expectedPixel(0, x, y));
    }

    void drawInvalidIndexChangesNothing_data()
    {
        // The same out-of-range indices as getBitmapInvalid.
        getBitmapInvalid_data();
    }

    void drawInvalidIndexChangesNothing()
    {
        QFETCH(int, index);
        ImageList list;
        loadStrip(list);
        QImage canvas = background(QImage::Format_ARGB32_Premultiplied);
        const QImage before = canvas.copy();
        {
            QPainter painter(&canvas);
            list.Draw(painter, 2, 2, index);
        }
        // firstDifference names the first changed pixel in the failure message.
        const auto diff = firstDifference(canvas, before);
        QVERIFY2(!diff, qPrintable(describe(diff)));
    }

    void drawOnEmptyListChangesNothing()
    {
        ImageList list;
        QImage canvas = background(QImage::Format_ARGB32_Premultiplied);
        const QImage before = canvas.copy();
        {
            QPainter painter(&canvas);
            // Index 0 on an empty list is out of range and draws nothing.
            list.Draw(painter, 0, 0, 0);
        }
        QCOMPARE(canvas, before);
    }

    void neighboursTouchWithNoGapOrOverlap()
    {
        ImageList list;
        loadStrip(list);
        // A 12 x 5 canvas: image 0 at x 2..5 and image 2 at x 6..9, both on rows 1..3; columns 0,
        // 1, 10, 11 and rows 0 and 4 stay background, so a gap or overlap at the seam between x 5
        // and 6 shows.
        QImage canvas = background(QImage::Format_ARGB32_Premultiplied, 2 * kWidth + 4, kHeight + 2);
        {
            QPainter painter(&canvas);
            list.Draw(painter, 2, 1, 0);
            list.Draw(painter, 2 + kWidth, 1, 2);
        }
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                QRgb want = kBackground;
                if (y >= 1 && y < 1 + kHeight && x >= 2 && x < 2 + kWidth)
                    want = expectedPixel(0, x - 2, y - 1);
                else if (y >= 1 && y < 1 + kHeight && x >= 2 + kWidth && x < 2 + 2 * kWidth)
                    want = expectedPixel(2, x - 2 - kWidth, y - 1);
                QVERIFY2(canvas.pixel(x, y) == want, qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            }
        }
    }

    void corruptStripThrows()
    {
        expectInvalidGraphic(fixture("corrupt.png"));
    }

    void missingStripThrows()
    {
        expectInvalidGraphic(fixture("imagelist-no-such-file.png"));
    }

    void wrongSizeStripThrows_data()
    {
        QTest::addColumn<QSize>("size");
        // Against Width 4 and Height 3 these strips are 12 x 4, 12 x 2, 13 x 3 and 3 x 3, each
        // written into a fresh temporary folder.
        QTest::addRow("one row too high") << QSize(kCount * kWidth, kHeight + 1);
        QTest::addRow("one row too low") << QSize(kCount * kWidth, kHeight - 1);
        QTest::addRow("not a multiple of Width") << QSize(kCount * kWidth + 1, kHeight);
        QTest::addRow("narrower than one image") << QSize(kWidth - 1, kHeight);
    }

    void wrongSizeStripThrows()
    {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("imagelist-wrong-size.png"));
        QImage strip(size, QImage::Format_RGB32);
        strip.fill(Qt::gray);
        QVERIFY(strip.save(path));
        expectInvalidGraphic(path);
    }

    void changingWidthOrHeightEmptiesTheList()
    {
        ImageList list;
        loadStrip(list);
        // Setting the same values keeps the images; a different Width below empties the list and
        // clears Bitmap, so the strip must be loaded again.
        list.setWidth(kWidth); // unchanged: keeps the images
        list.setHeight(kHeight);
        QCOMPARE(list.Count(), kCount);
        list.setWidth(2);
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.Bitmap().isEmpty());
        list.setWidth(kWidth);
        list.setBitmap(fixture("imagelist-strip.png"));
        QCOMPARE(list.Count(), kCount);
        // Height acts the same: going from 3 to 4 leaves no images.
        list.setHeight(kHeight + 1);
        QCOMPARE(list.Count(), 0);
    }

    void sameStripAtHalfTheWidthHoldsTwiceTheImages()
    {
        ImageList list;
        // Width 2 divides the 12-pixel strip into six images; image 3 is strip columns 6..7, which
        // are columns 2..3 of fixture image 1, hence expectedPixel(1, 2, 0) at its top-left.
        list.setWidth(kWidth / 2);
        list.setHeight(kHeight);
        list.setBitmap(fixture("imagelist-strip.png"));
        QCOMPARE(list.Count(), 2 * kCount);
        QImage picture;
        QVERIFY(list.GetBitmap(3, picture)); // right half of image 1
        QCOMPARE(picture.size(), QSize(kWidth / 2, kHeight));
        QCOMPARE(picture.pixel(0, 0), expectedPixel(1, kWidth / 2, 0));
    }

    void emptyBitmapEmptiesTheList()
    {
        ImageList list;
        loadStrip(list);
        list.setBitmap(QString());
        QCOMPARE(list.Count(), 0);
    }

    void mastersBesideTheStripAreRead()
    {
        QTemporaryDir dir;
        ImageList list;
        list.setWidth(kWidth);
        list.setHeight(kHeight);
        // Masters written for 3 and 2 are reported in ascending order after the strip's own factor
        // 1.
        list.setBitmap(stripWithMasters(dir, {3, 2}));
        QCOMPARE(list.masterScales(), (QList<int>{1, 2, 3}));
        QCOMPARE(list.Count(), kCount);
        // The 1x picture is still the strip's.
        QImage picture;
        QVERIFY(list.GetBitmap(1, picture));
        QCOMPARE(picture.size(), QSize(kWidth, kHeight));
        QCOMPARE(picture.pixel(2, 1), expectedPixel(1, 2, 1));
        // Reloading from the fixture folder replaces the masters found before: only factor 1
        // remains.
        loadStrip(list);
        QCOMPARE(list.masterScales(), QList<int>{1});
    }

    void masterOfTheWrongSizeThrows_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("count");
        // Each row writes a 2x master that breaks one rule: images of 8 x 4 instead of 8 x 6,
        // images of 6 x 6, or two images instead of three.
        QTest::addRow("images one row too low") << QSize(kWidth, kHeight - 1) << kCount;
        QTest::addRow("images one column too narrow") << QSize(kWidth - 1, kHeight) << kCount;
        QTest::addRow("one image less than the strip") << QSize(kWidth, kHeight) << kCount - 1;
    }

    // A master that does not match the strip fails the load like a strip that does
    // not fit.
    void masterOfTheWrongSizeThrows()
    {
        QFETCH(QSize, image);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = stripWithMasters(dir, {});
        const QString master = dir.filePath(QStringLiteral("strip@2x.png"));
        QVERIFY(masterStrip(2, image.width(), image.height(), count).save(master));
        ImageList list;
        loadStrip(list);
        try {
            list.setBitmap(path);
            QFAIL("no exception");
        } catch (const Vcl::EInvalidGraphic &e) {
            // The message names the master, not the strip, and the list keeps the fixture strip
            // with factor 1 only.
            QVERIFY2(QString::fromStdString(e.what()).contains(master), e.what());
        }
        QCOMPARE(list.Bitmap(), fixture("imagelist-strip.png"));
        QCOMPARE(list.masterScales(), QList<int>{1});
    }

    void drawOnAScaledPainter_data()
    {
        QTest::addColumn<double>("factor");
        // Whole factors have a picture to copy unchanged (factor 1 is the strip itself); at other
        // factors the image is resampled, and only the no-repeat check applies.
        QTest::addColumn<int>("master"); // the master drawn unchanged, or 0
        QTest::addRow("1x: the strip's image") << 1.0 << 1;
        QTest::addRow("2x: the 2x master") << 2.0 << 2;
        QTest::addRow("3x: the 3x master") << 3.0 << 3;
        QTest::addRow("1.5x: resampled") << 1.5 << 0;
        QTest::addRow("1.25x: resampled") << 1.25 << 0;
        QTest::addRow("2.5x: resampled") << 2.5 << 0;
    }

    // Image 1 drawn at logical (1, 1) onto a picture of pixel ratio `factor`: it
    // covers exactly the device pixels of its logical rectangle (edges rounded), from
    // its master at a whole factor, else with no row or column repeated.
    void drawOnAScaledPainter()
    {
        QFETCH(double, factor);
        QFETCH(int, master);
        QTemporaryDir dir;
        ImageList list;
        list.setWidth(kWidth);
        list.setHeight(kHeight);
        list.setBitmap(stripWithMasters(dir, {2, 3}));

        const QSize logical(20, 9);
        // The device size is the logical size times the factor, rounded: at 1.5, 20 x 9 becomes 30
        // x 14.
        QImage canvas(QSize(qRound(logical.width() * factor), qRound(logical.height() * factor)), QImage::Format_RGB32);
        canvas.fill(kBackground);
        canvas.setDevicePixelRatio(factor);
        {
            QPainter painter(&canvas);
            list.Draw(painter, 1, 1, 1);
        }
        // Back to ratio 1, so the canvas is read below as plain device pixels.
        canvas.setDevicePixelRatio(1);
        auto edge = [factor](int v) { return qRound(v * factor); };
        // Edges are rounded separately and the second QRect point is inclusive: at 1.25 the image
        // spans x from qRound(1.25) = 1 to qRound(6.25) - 1 = 5 and y from 1 to qRound(5.0) - 1 =
        // 4, so 5 x 4 device pixels for a 4 x 3 image.
        const QRect device(QPoint(edge(1), edge(1)), QPoint(edge(1 + kWidth) - 1, edge(1 + kHeight) - 1));
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                QCOMPARE(canvas.pixel(x, y) == kBackground, !device.contains(x, y));
        const QImage drawn = canvas.copy(device);
        if (master == 1) {
            QImage picture;
            QVERIFY(list.GetBitmap(1, picture));
            // At 1x the drawn pixels equal the picture GetBitmap gives, converted to the canvas's
            // RGB32 format.
            QCOMPARE(drawn, picture.convertToFormat(QImage::Format_RGB32));
        }
        if (master > 1)
            QCOMPARE(drawn, masterStrip(master).copy(kWidth * master, 0, kWidth * master, kHeight * master));
        // At 1.25x four device rows come from three image rows, so a stretch that duplicated a row
        // fails here.
        QVERIFY(!rowsOrColumnsRepeat(drawn));
    }

    void settingsThroughProperties()
    {
        // The layout description sets them by name, in this order.
        ImageList list;
        // QObject::setProperty returns true only for declared properties, so each check also
        // proves the name exists; Bitmap comes last, since setting Width or Height after it would
        // empty the list.
        QVERIFY(list.setProperty("Width", kWidth));
        QVERIFY(list.setProperty("Height", kHeight));
        QVERIFY(list.setProperty("ShareImages", true));
        QVERIFY(list.setProperty("Bitmap", fixture("imagelist-strip.png")));
        QCOMPARE(list.Count(), kCount);
        QVERIFY(list.ShareImages());
    }
};

// QTEST_MAIN creates an application object before the tests run, unlike the appless main of the
// layout test.
QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
