// PicturePacker and PackedPicture: a picture packed at one byte per pixel unpacks to
// exactly the pixels it had; one with more colours than a byte tells apart is not
// packed; pictures packed before the packer's table starts afresh keep their colours.
// The pictures are made here: text drawn with antialiasing, and stripes of given
// colours.

#include "PackedPicture.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// `count` columns, each one pixel wide and in a colour of its own, starting at `first`.
QImage stripes(int count, int first = 0, int height = 3)
{
    QImage picture(count, height, QImage::Format_RGB32);
    for (int x = 0; x < count; ++x) {
        const int c = first + x;
        for (int y = 0; y < height; ++y)
            picture.setPixel(x, y, qRgb(c % 256, (c / 256) * 40, 0x55));
    }
    return picture;
}

QImage text(qreal ratio)
{
    QImage picture(QSize(90, 16) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(qRgb(0xf0, 0xf0, 0xf0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x20, 0x30, 0x90));
    painter.drawText(QRectF(0, 0, 90, 16), Qt::AlignCenter, QStringLiteral("row 7, column 42"));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return picture;
}

} // namespace

class TestPackedPicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unpacksToThePixelsItHad_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::newRow("antialiased text") << text(1);
        QTest::newRow("text at pixel ratio 2") << text(2);
        QTest::newRow("one colour") << stripes(1, 7, 5).scaled(9, 5);
        QTest::newRow("256 colours") << stripes(256);
        QTest::newRow("ARGB32, opaque") << stripes(40).convertToFormat(QImage::Format_ARGB32);
    }

    void unpacksToThePixelsItHad()
    {
        QFETCH(QImage, picture);
        PicturePacker packer;
        const PackedPicture packed = packer.pack(picture);
        QVERIFY(!packed.isNull());
        const QImage unpacked = packed.unpacked();
        QCOMPARE(unpacked.format(), QImage::Format_RGB32);
        QCOMPARE(unpacked.devicePixelRatio(), picture.devicePixelRatio());
        QCOMPARE(unpacked, picture.convertToFormat(QImage::Format_RGB32));
    }

    void moreColoursThanAByteTellsApartAreNotPacked()
    {
        PicturePacker packer;
        const PackedPicture packed = packer.pack(stripes(257));
        QVERIFY(packed.isNull());
        QVERIFY(packed.unpacked().isNull());
        QVERIFY(packer.pack(QImage()).isNull());
        // The packer still packs what it can.
        const QImage few = stripes(12);
        QCOMPARE(packer.pack(few).unpacked(), few);
    }

    // Two pictures of 200 colours each, none shared, fill more than one table: the
    // second starts it afresh, and the first keeps the colours it was packed with.
    void earlierPicturesKeepTheirColoursWhenTheTableStartsAfresh()
    {
        PicturePacker packer;
        const QImage first = stripes(200, 0);
        const QImage second = stripes(200, 300);
        const PackedPicture packedFirst = packer.pack(first);
        const PackedPicture packedSecond = packer.pack(second);
        QVERIFY(!packedFirst.isNull());
        QVERIFY(!packedSecond.isNull());
        QCOMPARE(packedFirst.unpacked(), first);
        QCOMPARE(packedSecond.unpacked(), second);
        // And after clear() as well.
        packer.clear();
        const QImage third = stripes(150, 700);
        QCOMPARE(packer.pack(third).unpacked(), third);
        QCOMPARE(packedFirst.unpacked(), first);
    }
};

QTEST_MAIN(TestPackedPicture)
#include "tst_packedpicture.moc"
