// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A list of equally sized pictures, loaded from one horizontal strip image (the
// `Bitmap` setting names it, normally a compiled-in resource). Images are opaque
// and drawn unscaled. Indices outside 0 .. Count() - 1 draw nothing.
// A strip that cannot be decoded, or whose size does not fit Width x Height,
// raises Vcl::EInvalidGraphic, so a window that loads it cannot be created.
// Set Width and Height before Bitmap (as the layout does): changing either one
// afterwards empties the list.
//
// Scaled displays: beside the strip there may be larger masters of the same images,
// named by Qt's convention for high-resolution pictures ("beads@2x.png" beside
// "beads.png"), each image n times Width x n times Height. Drawn where logical
// pixels are not device pixels, an image covers the device pixels of its logical
// rectangle: from the master of exactly that size when there is one (whole factors),
// else resampled smoothly to that size from the smallest master that is at least as
// large (fractional factors). Never by repeating pixels.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QPainter;

class ImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(bool ShareImages READ ShareImages WRITE setShareImages)
    Q_PROPERTY(QString Bitmap READ Bitmap WRITE setBitmap)
public:
    explicit ImageList(QObject *parent = nullptr);

    int Width() const { return m_width; }
    void setWidth(int width);
    int Height() const { return m_height; }
    void setHeight(int height);
    bool ShareImages() const { return m_shareImages; }
    void setShareImages(bool share) { m_shareImages = share; }
    QString Bitmap() const { return m_source; }
    // Loads the strip from `source` (a file or ":/resource" path): Count() becomes
    // the strip's width / Width. An empty source empties the list. On failure it
    // throws Vcl::EInvalidGraphic and the list keeps what it held.
    void setBitmap(const QString &source);

    // Number of images held.
    int Count() const { return static_cast<int>(m_images.size()); }

    // Renders image `index` into `picture`: sizes it to Width x Height and draws the
    // image at (0, 0). Any other index leaves `picture` untouched and returns false.
    bool GetBitmap(int index, QImage &picture) const;

    // Draws image `index` with its top-left corner at (x, y), unscaled and opaque;
    // an index that names no image draws nothing. On a scaled painter the image
    // covers the device pixels of its Width x Height rectangle (see above).
    void Draw(QPainter &painter, int x, int y, int index) const;

    // The scale factors that have a master of their own: 1, then those found beside
    // the strip, in rising order.
    QList<int> masterScales() const;

private:
    // The master of image `index` to draw at `size` device pixels: the smallest one
    // at least that large, else the largest.
    const QImage &master(int index, QSize size) const;

    int m_width = 16;
    int m_height = 16;
    bool m_shareImages = false;
    QString m_source;
    // One opaque QImage (Format_RGB32) per image: drawing a whole image onto a raster
    // painter is a plain row copy. Measured on a full 80 x 24 repaint, this is about a
    // third faster than drawing sub-rectangles of one strip, as fast as QPixmaps, and
    // unlike a QPixmap it needs no GUI platform.
    QList<QImage> m_images;
    // The larger masters, by rising scale factor: for each, the factor and its images.
    QList<std::pair<int, QList<QImage>>> m_masters;
};
