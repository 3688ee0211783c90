// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageList.h"

#include "Exceptions.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>

#include <utility>

Q_LOGGING_CATEGORY(lcImageList, "tessamo.imagelist", QtWarningMsg)

namespace {

// Marked [[noreturn]], so the checks in setBitmap need no return after raising the error.
[[noreturn]] void raiseInvalidGraphic(const QString &message)
{
    throw Vcl::EInvalidGraphic(message.toStdString());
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
    // A width below 1 is rejected because setBitmap divides and takes the remainder by m_width.
    // The old width and the held images stay as they were.
    if (width < 1) {
        qCWarning(lcImageList, "ImageList %s: Width %d ignored, it must be at least 1",
                  qUtf8Printable(objectName()), width);
        return;
    }
    m_width = width;
    m_images.clear(); // the held images no longer have the list's size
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
    m_source.clear();
}

void ImageList::setBitmap(const QString &source)
{
    // An empty source empties the list rather than raising an error.
    if (source.isEmpty()) {
        m_images.clear();
        m_source.clear();
        return;
    }

    QImageReader reader(source);
    const QImage strip = reader.read();
    // Both checks throw before any member is touched, so a bad file leaves the list as it was.
    if (strip.isNull()) {
        raiseInvalidGraphic(QStringLiteral("ImageList: the bitmap \"%1\" cannot be decoded: %2")
                                .arg(source, reader.errorString()));
    }
    // For example, with a 16 x 16 list, a 64 x 16 strip gives four images. A 40 x 16 strip fails
    // (40 % 16 = 8), and so does an 8 x 16 strip, which is narrower than one image.
    if (strip.height() != m_height || strip.width() < m_width || strip.width() % m_width != 0) {
        raiseInvalidGraphic(QStringLiteral("ImageList: the bitmap \"%1\" is %2 x %3 pixels; it must be "
                                           "%4 pixels high and a positive multiple of %5 pixels wide")
                                .arg(source)
                                .arg(strip.width())
                                .arg(strip.height())
                                .arg(m_height)
                                .arg(m_width));
    }

    // Opaque and in the raster engine's native 32-bit layout, so that drawing one is
    // a plain copy of its rows. Any alpha in the file is dropped.
    const QImage opaque = strip.convertToFormat(QImage::Format_RGB32);
    // The new images are built aside and replace the old ones only once all are cut.
    QList<QImage> images;
    const int count = opaque.width() / m_width;
    images.reserve(count);
    for (int i = 0; i < count; ++i)
        images.append(opaque.copy(i * m_width, 0, m_width, m_height));

    m_images = std::move(images);
    m_source = source;
}

bool ImageList::GetBitmap(int index, QImage &picture) const
{
    // An index outside 0 to Count() - 1 gives false and leaves `picture` untouched.
    if (index < 0 || index >= Count())
        return false;
    picture = m_images.at(index); // shared until either side writes to it
    return true;
}

void ImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    // An index out of range draws nothing and reports nothing.
    if (index < 0 || index >= Count())
        return;
    painter.drawImage(QPoint(x, y), m_images.at(index));
}
