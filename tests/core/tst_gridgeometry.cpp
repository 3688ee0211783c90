// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cell geometry of a grid of equal cells laid edge to edge: which cell lies under a
// point, where a cell lies, how many cells a client area shows, which cells a region
// meets, and the readout text built from a cell.

#include "GridGeometry.h"
#include "Readout.h"

#include <QTest>

#include <climits>

// Each check is a data function that fills a table of rows, paired with a slot that QTest runs
// once for each row, fetching its columns by name.
class TestGridGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellAtOnTheField_data();
    void cellAtOnTheField();
    void fullyVisibleCount_data();
    void fullyVisibleCount();
    void cellRectOutOfRangeIsEmpty();
    void cellsMeeting_data();
    void cellsMeeting();
    void readoutText_data();
    void readoutText();
};

namespace {

// The grid has 80 columns of 12 px and 24 rows of 7 px, so its cells cover x 0 to 959 and y 0 to
// 167.
GridGeometry field()
{
    return {GridAxis{80, 12}, GridAxis{24, 7}};
}

} // namespace

void TestGridGeometry::cellAtOnTheField_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("top-left pixel") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("last pixel of the first cell") << QPoint(11, 6) << QPoint(0, 0);
    QTest::newRow("first pixel of the next column") << QPoint(12, 6) << QPoint(1, 0);
    QTest::newRow("first pixel of the next row") << QPoint(11, 7) << QPoint(0, 1);
    // Cell (8, 7) holds the point: 100 / 12 gives column 8 (x 96 to 107), and 50 / 7 gives row 7
    // (y 49 to 55).
    QTest::newRow("middle") << QPoint(100, 50) << QPoint(8, 7);
    // 959 / 12 = 79 and 167 / 7 = 23, so this point lies in the last cell of the last row.
    QTest::newRow("bottom-right pixel") << QPoint(959, 167) << QPoint(79, 23);
    QTest::newRow("just right of the cells") << QPoint(960, 0) << QPoint(-1, -1);
    // Column 204 / 12 = 17 is in range, but row 168 / 7 = 24 is not, and both coordinates still
    // come back as -1.
    QTest::newRow("just below the cells, column in range") << QPoint(204, 168) << QPoint(-1, -1);
    // A division that truncates toward zero would put x = -1 in column 0, yet the expected answer
    // is no cell.
    QTest::newRow("left of the cells, row in range") << QPoint(-1, 5) << QPoint(-1, -1);
    QTest::newRow("above the cells") << QPoint(5, -1) << QPoint(-1, -1);
    // The extremes of int must fall outside the grid without wrapping into it.
    QTest::newRow("largest int") << QPoint(INT_MAX, INT_MAX) << QPoint(-1, -1);
    QTest::newRow("smallest int") << QPoint(INT_MIN, INT_MIN) << QPoint(-1, -1);
}

void TestGridGeometry::cellAtOnTheField()
{
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    QCOMPARE(field().cellAt(point), cell);
}

void TestGridGeometry::fullyVisibleCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("visible");
    QTest::newRow("field columns") << 80 << 12 << 960 << 80;
    QTest::newRow("field rows") << 24 << 7 << 168 << 24;
    QTest::newRow("palette columns") << 21 << 12 << 252 << 21;
    // An extent of 8 px holds one full 7 px row and leaves one line over.
    QTest::newRow("palette row with a spare line") << 1 << 7 << 8 << 1;
    // 959 / 12 is 79.9, and only whole cells count.
    QTest::newRow("one pixel short of the last cell") << 80 << 12 << 959 << 79;
    // The expected count stays at 1 even when the extent is smaller than one cell.
    QTest::newRow("too small for one cell still counts one") << 80 << 12 << 5 << 1;
}

void TestGridGeometry::fullyVisibleCount()
{
    QFETCH(int, count);
    QFETCH(int, cellSize);
    QFETCH(int, extent);
    QFETCH(int, visible);
    const GridAxis axis{count, cellSize};
    QCOMPARE(axis.fullyVisibleCount(extent), visible);
}

void TestGridGeometry::cellRectOutOfRangeIsEmpty()
{
    const GridGeometry g = field();
    // Column 3 starts at 3 × 12 = 36 and row 4 at 4 × 7 = 28.
    QCOMPARE(g.cellRect(3, 4), QRect(36, 28, 12, 7));
    QCOMPARE(g.cellRect(79, 23), QRect(948, 161, 12, 7));
    // Index 80 is one past the last column, and the rect it gives must be empty.
    QVERIFY(g.cellRect(80, 0).isEmpty());
    QVERIFY(g.cellRect(-1, 0).isEmpty());
    QVERIFY(g.cellRect(0, 24).isEmpty());
}

// A grid of 7 x 6 cells of 21 x 10 px in a room of 150 x 55: the cells cover
// x = 0 to 146 and all of y.
void TestGridGeometry::cellsMeeting_data()
{
    QTest::addColumn<QRegion>("region");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QList<QPoint>>("cells");

    const QSize room(150, 55);
    QList<QPoint> all;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col)
            all << QPoint(col, row);

    // 25 / 21 = 1 and 12 / 10 = 1, so the 3 × 3 px region stays inside cell (1, 1).
    QTest::newRow("inside one cell") << QRegion(25, 12, 3, 3) << room << QList<QPoint>{{1, 1}};
    // Cell (1, 1) spans x 21 to 41 and y 10 to 19.
    QTest::newRow("the last pixel of a cell") << QRegion(41, 19, 1, 1) << room << QList<QPoint>{{1, 1}};
    QTest::newRow("the corner cell") << QRegion(0, 0, 5, 5) << room << QList<QPoint>{{0, 0}};
    // x 40 to 44 crosses from column 1 into column 2 at 42, and y 15 to 24 crosses from row 1 into
    // row 2 at 20; cells are listed along each row, then down.
    QTest::newRow("two by two, row by row") << QRegion(40, 15, 5, 10) << room
                                            << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    // 105 / 21 = 5, and the columns between the two pixels are not met.
    QTest::newRow("two cells of a row, none between") << QRegion(21, 10, 1, 1).united(QRect(105, 10, 1, 1)) << room
                                                      << QList<QPoint>{{1, 1}, {5, 1}};
    // Both arms of the L cover cell (0, 0), yet it must appear only once.
    QTest::newRow("an L: every cell once") << QRegion(0, 0, 50, 5).united(QRect(0, 0, 5, 25)) << room
                                          << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
    QTest::newRow("the whole client area") << QRegion(0, 0, 150, 55) << room << all;
    // Column 6 ends at x 146, so x 147 to 149 meets no cell.
    QTest::newRow("right of the last column") << QRegion(147, 0, 3, 55) << room << QList<QPoint>{};
    QTest::newRow("below the client area") << QRegion(0, 60, 150, 10) << room << QList<QPoint>{};
    // A 21 × 10 room has space for cell (0, 0) alone.
    QTest::newRow("a room that shows only the first cell") << QRegion(0, 0, 150, 55) << QSize(21, 10)
                                                           << QList<QPoint>{{0, 0}};
    QTest::newRow("above and left of the client area") << QRegion(-10, -10, 5, 5) << room << QList<QPoint>{};
    // The region runs from -10 to 4 on both axes, so its corner reaches into cell (0, 0).
    QTest::newRow("reaching in from above and left") << QRegion(-10, -10, 15, 15) << room << QList<QPoint>{{0, 0}};
    QTest::newRow("nothing") << QRegion() << room << QList<QPoint>{};
    QTest::newRow("no room") << QRegion(0, 0, 150, 55) << QSize(0, 0) << QList<QPoint>{};
}

void TestGridGeometry::cellsMeeting()
{
    QFETCH(QRegion, region);
    QFETCH(QSize, room);
    QFETCH(QList<QPoint>, cells);
    const GridGeometry grid{GridAxis{7, 21}, GridAxis{6, 10}};
    const std::vector<QPoint> met = grid.cellsMeeting(region, room);
    // Order matters here: the vector is copied into a list and compared element by element.
    QCOMPARE(QList<QPoint>(met.begin(), met.end()), cells);
    // Every cell met lies where the grid shows it, and meets the region.
    for (const QPoint cell : met) {
        const QRect r = grid.cellRect(cell.x(), cell.y());
        QVERIFY(!r.isEmpty());
        QVERIFY(region.intersects(r));
    }
}

void TestGridGeometry::readoutText_data()
{
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("first cell") << QPoint(0, 0) << QStringLiteral("row 0, column 0");
    QTest::newRow("row comes first") << QPoint(17, 3) << QStringLiteral("row 3, column 17");
    QTest::newRow("no padding") << QPoint(12, 5) << QStringLiteral("row 5, column 12");
    QTest::newRow("last cell") << QPoint(79, 23) << QStringLiteral("row 23, column 79");
    // The no-cell value that cellAt returns is formatted as given.
    QTest::newRow("no cell") << QPoint(-1, -1) << QStringLiteral("row -1, column -1");
}

void TestGridGeometry::readoutText()
{
    QFETCH(QPoint, cell);
    QFETCH(QString, text);
    // The qualifier picks the free function; an unqualified name inside this member would find the
    // readoutText slot instead.
    QCOMPARE(::readoutText(cell.x(), cell.y()), text);
}

// The tests run without an application object, since the geometry needs no GUI.
QTEST_APPLESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
