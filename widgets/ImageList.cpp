// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageList.h"

#include "DevicePixels.h"
#include "Exceptions.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>

#include <utility>

Q_LOGGING_CATEGORY(lcImageList, "tessamo.imagelist", QtWarningMsg)

namespace {

constexpr int LargestMasterScale = 4;

[[noreturn]] void raiseInvalidGraphic(const QString &message)
{
    throw Vcl::EInvalidGraphic(message.toStdString());
}

// Qt's name for the picture of `source` made for factor `scale`: "a/b@2x.png" for "a/b.png".
QString masterName(const QString &source, int scale)
{
    const QFileInfo info(source);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? source : source.left(source.size() - suffix.size() - 1);
    return base + QStringLiteral("@%1x").arg(scale) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

// Reads a strip of images of `width` x `height` each; `count` of them unless count is 0.
// Throws Vcl::EInvalidGraphic when it cannot.
QList<QImage> readStrip(const QString &source, int width, int height, int count)
{
    // The file's suffix names its format, and the reader for that format alone reads
    // it: left to detect it, the reader would first ask every image-format plugin
    // (loading each) whether it knows the format. Without a suffix it detects it.
    const QByteArray format = QFileInfo(source).suffix().toLower().toLatin1();
    QImageReader reader(source, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    QImage strip = reader.read();
    if (strip.isNull()) {
        raiseInvalidGraphic(QStringLiteral("ImageList: the bitmap \"%1\" cannot be decoded: %2")
                                .arg(source, reader.errorString()));
    }
    const bool fits = count > 0 ? strip.width() == count * width
                                : strip.width() >= width && strip.width() % width == 0;
    if (strip.height() != height || !fits) {
        const QString wide = count > 0 ? QString::number(count * width)
                                       : QStringLiteral("a positive multiple of %1").arg(width);
        raiseInvalidGraphic(QStringLiteral("ImageList: the bitmap \"%1\" is %2 x %3 pixels; it must be "
                                           "%4 pixels high and %5 pixels wide")
                                .arg(source)
                                .arg(strip.width())
                                .arg(strip.height())
                                .arg(height)
                                .arg(wide));
    }

    // Opaque and in the raster engine's native 32-bit layout, so that drawing one is
    // a plain copy of its rows. Any alpha in the file is dropped. The reader marks a
    // file named "@2x" as made for a pixel ratio of 2; Draw places the images by
    // device pixels itself, so every image counts its own pixels. (The strip is
    // handed over, so that setting the ratio does not copy it.)
    QImage opaque = std::move(strip).convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(1);
    QList<QImage> images;
    const int n = opaque.width() / width;
    images.reserve(n);
    for (int i = 0; i < n; ++i)
        images.append(opaque.copy(i * width, 0, width, height));
    return images;
}

} // namespace

ImageList::ImageList(QObject *parent)
    : QObject(parent)
{
}

void ImageList::setWidth(int width)
{
    if (width == m_width)
        return;
    if (width < 1) {
        qCWarning(lcImageList, "ImageList %s: Width %d ignored, it must be at least 1",
                  qUtf8Printable(objectName()), width);
        return;
    }
    m_width = width;
    m_images.clear(); // the held images no longer have the list's size
    m_masters.clear();
    m_source.clear();
}

void ImageList::setHeight(int height)
{
    if (height == m_height)
        return;
    if (height < 1) {
        qCWarning(lcImageList, "ImageList %s: Height %d ignored, it must be at least 1",
                  qUtf8Printable(objectName()), height);
        return;
    }
    m_height = height;
    m_images.clear();
    m_masters.clear();
    m_source.clear();
}

// The masters for scaled displays are read with the strip; a master that is there but
// does not fit fails the whole load, as a strip that does not fit does.
void ImageList::setBitmap(const QString &source)
{
    if (source.isEmpty()) {
        m_images.clear();
        m_masters.clear();
        m_source.clear();
        return;
    }

    QList<QImage> images = readStrip(source, m_width, m_height, 0);
    QList<std::pair<int, QList<QImage>>> masters;
    for (int scale = 2; scale <= LargestMasterScale; ++scale) {
        const QString name = masterName(source, scale);
        if (QFileInfo::exists(name))
            masters.append({scale, readStrip(name, scale * m_width, scale * m_height, int(images.size()))});
    }

    m_images = std::move(images);
    m_masters = std::move(masters);
    m_source = source;
}

QList<int> ImageList::masterScales() const
{
    QList<int> scales{1};
    for (const auto &master : m_masters)
        scales.append(master.first);
    return scales;
}

bool ImageList::GetBitmap(int index, QImage &picture) const
{
    if (index < 0 || index >= Count())
        return false;
    picture = m_images.at(index); // shared until either side writes to it
    return true;
}

void ImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return;
    if (DevicePixels::unscaled(painter)) {
        painter.drawImage(QPoint(x, y), m_images.at(index));
        return;
    }
    const QRect target = DevicePixels::map(painter, QRect(x, y, m_width, m_height));
    if (target.isEmpty())
        return;
    const QImage &source = master(index, target.size());
    DevicePixels::Scope devicePixels(painter);
    if (source.size() == target.size()) {
        painter.drawImage(target.topLeft(), source);
    } else {
        // Straight onto the device, filtered: every device pixel is sampled from the
        // master between its pixels, none repeated.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, source);
    }
}

const QImage &ImageList::master(int index, QSize size) const
{
    const QImage *source = &m_images.at(index);
    for (const auto &[scale, images] : m_masters) {
        if (source->width() >= size.width() && source->height() >= size.height())
            break;
        source = &images.at(index);
    }
    return *source;
}
