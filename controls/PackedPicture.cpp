/*
 * Packs RGB32 images into one index byte per pixel plus a colour table, and turns them back into
 * images. PicturePacker keeps one table for all the pictures it packs: a list of colours and a
 * hash from colour to index. Each packed picture keeps its own copy of the table as it stood after
 * its pixels were added. When the shared table runs out of room, pack clears it and tries once
 * more.
 */
#include "PackedPicture.h"

namespace {

// An index is one uchar, so a table holds at most 256 colours.
constexpr qsizetype MaxColours = 256;

} // namespace

QImage PackedPicture::unpacked() const
{
    if (isNull())
        return {};
    // If the image cannot be allocated, the result is null.
    QImage picture(m_size, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // The packer gave every index a colour of the table.
    const QRgb *table = m_colours.constData();
    const int width = m_size.width();
    const qsizetype stride = picture.bytesPerLine();
    const uchar *from = m_indexes.constData();
    uchar *row = picture.bits();
    // Indexes are stored row after row without padding, so `from` steps by the width. QImage rows
    // may be padded, so `row` steps by bytesPerLine.
    for (int y = 0; y < m_size.height(); ++y, from += width, row += stride) {
        auto *to = reinterpret_cast<QRgb *>(row);
        int x = 0;
        // Four pixels per step, then the rest one at a time. A width of 10 takes x = 0 and 4 here,
        // then 8 and 9 below.
        for (; x + 4 <= width; x += 4) {
            const uchar a = from[x], b = from[x + 1], c = from[x + 2], d = from[x + 3];
            to[x] = table[a];
            to[x + 1] = table[b];
            to[x + 2] = table[c];
            to[x + 3] = table[d];
        }
        for (; x < width; ++x)
            to[x] = table[from[x]];
    }
    picture.setDevicePixelRatio(m_ratio);
    return picture;
}

PackedPicture PicturePacker::pack(const QImage &picture)
{
    PackedPicture packed;
    if (picture.isNull())
        return packed;
    const QImage source = picture.format() == QImage::Format_RGB32 ? picture
                                                                    : picture.convertToFormat(QImage::Format_RGB32);
    // The product is taken in qsizetype so that large images do not overflow int.
    packed.m_indexes.resize(qsizetype(source.width()) * source.height());
    uchar *indexes = packed.m_indexes.data();
    // The colours of earlier pictures may fill the table: start it afresh once
    // before giving up on this picture.
    if (!packInto(source, indexes)) {
        clear();
        // A second failure means this picture alone has more than 256 colours.
        if (!packInto(source, indexes)) {
            clear();
            return {};
        }
    }
    // The packed picture takes its own copy of the table, so colours added later do not change it.
    packed.m_colours = m_colours;
    packed.m_size = source.size();
    packed.m_ratio = picture.devicePixelRatio();
    return packed;
}

bool PicturePacker::packInto(const QImage &picture, uchar *indexes)
{
    // Most neighbours share a colour (the face around the glyphs): look up only
    // where the colour changes.
    QRgb last = 0;
    uchar lastIndex = 0;
    bool haveLast = false;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y, indexes += width) {
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = from[x];
            if (!haveLast || colour != last) {
                auto it = m_indexes.constFind(colour);
                if (it == m_indexes.constEnd()) {
                    if (m_colours.size() == MaxColours)
                        return false;
                    // A new colour gets the next free index, so indexes follow the order in which
                    // colours first appear.
                    it = m_indexes.insert(colour, static_cast<uchar>(m_colours.size()));
                    m_colours.append(colour);
                }
                last = colour;
                lastIndex = it.value();
                haveLast = true;
            }
            indexes[x] = lastIndex;
        }
    }
    return true;
}

void PicturePacker::clear()
{
    m_colours.clear();
    m_indexes.clear();
}
