#pragma once
// Pictures of few colours, such as text drawn in one ink on one face, kept at one
// byte per pixel: each pixel an index into a table of the colours that the pictures
// of one packer use. Unpacking gives back exactly the pixels that were packed.

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QVarLengthArray>

class PackedPicture {
public:
    bool isNull() const { return m_size.isEmpty(); }
    // The pixels as they were packed, in RGB32, at the pixel ratio they had.
    QImage unpacked() const;

private:
    friend class PicturePacker;
    // One a pixel, row after row: a status bar readout's picture fits in without an
    // allocation of its own.
    QVarLengthArray<uchar, 2048> m_indexes;
    QList<QRgb> m_colours;
    QSize m_size;
    qreal m_ratio = 1;
};

class PicturePacker {
public:
    // `picture` packed, or a null packed picture when it has more colours than an
    // index can tell apart.
    PackedPicture pack(const QImage &picture);
    // Forgets the colours seen so far. Pictures packed before keep their tables.
    void clear();

private:
    bool packInto(const QImage &picture, uchar *indexes);

    QList<QRgb> m_colours;
    QHash<QRgb, uchar> m_indexes;
};
