// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on a scaled display, at the factor Qt is given through
// QT_SCALE_FACTOR (CTest runs this at 1, 1.5 and 2). Checked on the window's own
// pixels, as the screen shows them:
//
// - every cell of both grids covers the device pixels of its logical rectangle
//   (edges rounded), cells as even as the pixel grid allows;
// - at a whole factor a cell shows the bead's master for that factor exactly, at 1
//   the 12 x 7 picture; at any factor above 1 no bead is stretched by repeating
//   pixels (no two neighbouring rows or columns of a cell alike), and cells of one
//   size showing one bead are alike;
// - the focus mark is dots of whole device pixels on the cell's outer ring, and the
//   grids' borders are lines of one colour, at a whole factor the unscaled border
//   enlarged;
// - the window asks the window manager for exactly the size it has.

#include "MainWindowFixture.h"

#include <QBackingStore>
#include <QWindow>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace fixture;

namespace {

double factor()
{
    return Form1->devicePixelRatioF();
}

// The factor as a whole number, or 0 when it is fractional.
int wholeFactor()
{
    const double f = factor();
    return std::abs(f - std::round(f)) < 1e-9 ? int(std::round(f)) : 0;
}

// What the window shows, in device pixels, straight from its backing store.
QImage shownWindow()
{
    QCoreApplication::processEvents();
    QImage image = Form1->backingStore()->handle()->toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The device pixels of a rectangle given in `widget`'s logical coordinates: each edge
// scaled and rounded by itself.
QRect deviceRect(const QWidget *widget, const QRect &logical)
{
    const QPoint o = widget->mapTo(Form1, logical.topLeft());
    const double f = factor();
    const int left = int(std::lround(o.x() * f));
    const int top = int(std::lround(o.y() * f));
    const int right = int(std::lround((o.x() + logical.width()) * f));
    const int bottom = int(std::lround((o.y() + logical.height()) * f));
    return QRect(left, top, right - left, bottom - top);
}

QRect deviceCell(DrawGrid *grid, int col, int row)
{
    return deviceRect(grid->viewport(), grid->CellRect(col, row));
}

// Bead `index` from the master made for whole factor `scale`, read from the resource.
QImage master(int scale, int index)
{
    const QString name = scale == 1 ? QStringLiteral(":/tessamo/beads.png")
                                    : QStringLiteral(":/tessamo/beads@%1x.png").arg(scale);
    QImage strip(name);
    strip.setDevicePixelRatio(1);
    return strip.convertToFormat(QImage::Format_RGB32)
        .copy(index * BeadWidth * scale, 0, BeadWidth * scale, BeadHeight * scale);
}

bool rowsAlike(const QImage &image, int a, int b)
{
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, a) != image.pixel(x, b))
            return false;
    return true;
}

bool columnsAlike(const QImage &image, int a, int b)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(a, y) != image.pixel(b, y))
            return false;
    return true;
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// What is wrong with how cell (col, row) shows bead `index`, or nothing.
QString cellFault(const QImage &shown, DrawGrid *grid, int col, int row, int index)
{
    const QRect r = deviceCell(grid, col, row);
    const QImage cell = shown.copy(r);
    const double f = factor();
    const QString where = QStringLiteral("cell (%1, %2) at %3 x %4: ").arg(col).arg(row).arg(r.x()).arg(r.y());
    for (const auto &[size, logical] : {std::pair{r.width(), BeadWidth}, std::pair{r.height(), BeadHeight}}) {
        if (size != int(std::floor(logical * f)) && size != int(std::ceil(logical * f)))
            return where + QStringLiteral("%1 device pixels for %2 logical ones").arg(size).arg(logical);
    }
    if (const int n = wholeFactor()) {
        if (cell != master(n, index))
            return where + QStringLiteral("is not bead %1's master for %2x").arg(index).arg(n);
    }
    if (f > 1) {
        const QImage stretched = master(1, index).scaled(r.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (cell == stretched)
            return where + QStringLiteral("is the 12 x 7 bead with pixels repeated");
        for (int y = 1; y < cell.height(); ++y)
            if (rowsAlike(cell, y - 1, y))
                return where + QStringLiteral("rows %1 and %2 are alike").arg(y - 1).arg(y);
        for (int x = 1; x < cell.width(); ++x)
            if (columnsAlike(cell, x - 1, x))
                return where + QStringLiteral("columns %1 and %2 are alike").arg(x - 1).arg(x);
    }
    return {};
}

} // namespace

class TestScaledDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(openMainWindow());
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup() { closeMainWindow(); }

    void runsAtTheGivenFactor()
    {
        const double wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                  ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                  : 1.0;
        QCOMPARE(factor(), wanted);
        QCOMPARE(shownWindow().size(), (QSizeF(Form1->size()) * factor()).toSize());
    }

    // Min and max size, base size and size steps as the platform hands them to the
    // window manager, in device pixels. A manager honouring them gives the window a
    // size of base + k * step between min and max: that must be the size it has.
    void hintsEqualSize()
    {
        const QPlatformWindow *platform = Form1->windowHandle()->handle();
        QVERIFY(platform);
        const QSize size = platform->geometry().size();
        QCOMPARE(platform->windowMinimumSize(), size);
        QCOMPARE(platform->windowMaximumSize(), size);
        const QSize step = platform->windowSizeIncrement();
        QSize base = platform->windowBaseSize();
        if (!base.isValid() || base.isNull())
            base = QSize(0, 0);
        if (step.width() > 1)
            QCOMPARE((size.width() - base.width()) % step.width(), 0);
        if (step.height() > 1)
            QCOMPARE((size.height() - base.height()) % step.height(), 0);
    }

    void cellsShowTheirBeads_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("picked");
        QTest::newRow("field of white beads") << "field" << 0;
        QTest::newRow("field with one red bead") << "field" << 4;
        QTest::newRow("palette, unmarked") << "palette" << 9;
    }

    // Every cell of the grid, compared with the bead it holds. The field takes the
    // focus with a click on cell (5, 3), which gets the picked bead; the palette then
    // shows no focus mark.
    void cellsShowTheirBeads()
    {
        QFETCH(QString, grid);
        QFETCH(int, picked);
        pickBead(picked);
        clickCell(Form1->DrawGrid1, 5, 3);
        QCOMPARE(Pattern[5][3], picked);
        const bool field = grid == QLatin1String("field");
        DrawGrid *g = field ? Form1->DrawGrid1 : Form1->DrawGrid2;
        const QImage shown = shownWindow();
        std::map<std::tuple<int, int, int>, QImage> seen; // one look per bead and cell size
        QStringList faults;
        for (int row = 0; row < g->RowCount(); ++row) {
            for (int col = 0; col < g->ColCount(); ++col) {
                const int index = field ? Pattern[col][row] : col;
                const QString fault = cellFault(shown, g, col, row, index);
                if (!fault.isEmpty())
                    faults << fault;
                const QRect r = deviceCell(g, col, row);
                const QImage cell = shown.copy(r);
                const auto [it, first] = seen.try_emplace({index, r.width(), r.height()}, cell);
                if (!first && it->second != cell)
                    faults << QStringLiteral("cell (%1, %2) differs from another %3 cell of bead %4")
                                  .arg(col).arg(row).arg(sizeText(r.size())).arg(index);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join(QLatin1Char('\n'))));
    }

    // Neighbouring cells share their edges in device pixels: the field's cells tile
    // its client area's top-left 960 x 168 logical pixels with no gap and no overlap.
    void cellsTileTheField()
    {
        DrawGrid *g = Form1->DrawGrid1;
        const QRect all = deviceRect(g->viewport(), QRect(0, 0, g->ColCount() * BeadWidth, g->RowCount() * BeadHeight));
        int area = 0;
        for (int row = 0; row < g->RowCount(); ++row) {
            for (int col = 0; col < g->ColCount(); ++col) {
                const QRect r = deviceCell(g, col, row);
                area += r.width() * r.height();
                if (col + 1 < g->ColCount())
                    QCOMPARE(deviceCell(g, col + 1, row).left(), r.right() + 1);
                if (row + 1 < g->RowCount())
                    QCOMPARE(deviceCell(g, col, row + 1).top(), r.bottom() + 1);
            }
        }
        QCOMPARE(area, all.width() * all.height());
    }

    // The palette's focus mark on bead `picked`: against the same cell unmarked, only
    // pixels of the outer ring k device pixels deep change (k the whole part of the
    // factor), each one inverted, in squares of k x k pixels that alternate around
    // the ring.
    void focusMarkIsWholeDevicePixels_data()
    {
        QTest::addColumn<int>("picked");
        QTest::newRow("white bead") << 0;
        QTest::newRow("red bead") << 4;
        QTest::newRow("last bead") << PaletteCount - 1;
    }

    void focusMarkIsWholeDevicePixels()
    {
        QFETCH(int, picked);
        pickBead(picked);
        const QRect r = deviceCell(Form1->DrawGrid2, picked, 0);
        const QImage marked = shownWindow().copy(r);
        Form1->DrawGrid1->setFocus(Qt::TabFocusReason);
        const QImage plain = shownWindow().copy(r);
        QVERIFY(marked != plain);

        const int k = std::max(1, int(std::floor(factor() + 1e-9)));
        auto inRing = [&](int x, int y) {
            return x < k || y < k || x >= r.width() - k || y >= r.height() - k;
        };
        int changedSquares[2] = {0, 0}; // by the parity of the square's place
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                const QRgb now = marked.pixel(x, y);
                const QRgb before = plain.pixel(x, y);
                if (now == before)
                    continue;
                QVERIFY2(inRing(x, y), qPrintable(QStringLiteral("pixel (%1, %2) inside the ring changed").arg(x).arg(y)));
                QCOMPARE(now & 0xffffff, ~before & 0xffffff);
                // Every pixel of its k x k square changed alike.
                const int sx = x / k * k;
                const int sy = y / k * k;
                for (int v = sy; v < std::min(sy + k, r.height()); ++v)
                    for (int u = sx; u < std::min(sx + k, r.width()); ++u)
                        if (inRing(u, v))
                            QVERIFY(marked.pixel(u, v) != plain.pixel(u, v));
                if (x == sx && y == sy)
                    ++changedSquares[(x / k + y / k) % 2];
            }
        }
        // The dots are every other square: all of one parity, none of the other.
        QVERIFY(changedSquares[0] == 0 || changedSquares[1] == 0);
        const int ringSquares = 2 * (r.width() / k + r.height() / k) - 4;
        QVERIFY2(std::abs(2 * (changedSquares[0] + changedSquares[1]) - ringSquares) <= 4,
                 qPrintable(QStringLiteral("%1 dots on a ring of %2 squares")
                                .arg(changedSquares[0] + changedSquares[1]).arg(ringSquares)));
    }

    // The field's sunken border: at a whole factor n it is the unscaled border with
    // every pixel made n x n; at any factor each of its lines is one colour along
    // the top edge.
    void borderScalesCleanly()
    {
        DrawGrid *g = Form1->DrawGrid1;
        const int frame = g->frameWidth();
        QImage unscaled(g->size(), QImage::Format_RGB32);
        unscaled.setDevicePixelRatio(1);
        g->render(&unscaled);
        const QRect outer = deviceRect(g, g->rect());
        const QImage shown = shownWindow().copy(outer);
        const QRect inner = deviceRect(g, g->rect().adjusted(frame, frame, -frame, -frame)).translated(-outer.topLeft());
        if (const int n = wholeFactor()) {
            const QImage enlarged = unscaled.scaled(unscaled.size() * n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (!inner.contains(x, y))
                        QCOMPARE(shown.pixel(x, y), enlarged.pixel(x, y));
        }
        // Along the top edge, away from the corners, each device row of the border
        // is a single colour.
        for (int y = 0; y < inner.top(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                QCOMPARE(shown.pixel(x, y), shown.pixel(inner.left(), y));
    }
};

TESSAMO_TEST_MAIN(TestScaledDisplay)
#include "tst_scaleddisplay.moc"
