// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmarks of the main window's paint, edit and readout paths on the offscreen
// platform, each next to a baseline that does the least the toolkit allows for the
// same work, measured in the same run:
//
//   BM_FullRepaint  DrawGrid1 paints all of its cells through DrawGrid1DrawCell into
//                   an off-screen picture / one blit of a picture of the same size.
//   BM_FullRepaint2x, BM_FullRepaint1.5x  the same onto a picture of twice (one and a
//                   half times) the pixels, as on a scaled display: the beads come from
//                   their 2x masters (resampled at 1.5x) / one blit of the field's
//                   picture at that scale. The 1.5x pair is for scale, not a target.
//   BM_OneEdit      a left press on a cell, delivered as the window system delivers
//                   it, until the repaint of what changed is in the window's pixels /
//                   the same on a bare widget that repaints one bead-sized picture.
//   BM_Readout      pointer moves over the field, one per pixel along every row, each
//                   followed by the paints it causes; time per move / the same moves
//                   delivered to a bare widget that does nothing with them.
//   BM_OneEdit/nested, BM_Readout/nested  for scale, not targets: the baselines'
//                   bare work done by a scroll area where the field sits, inside a
//                   window of the main window's size.
//   BM_ReadoutRepaints  one untimed sweep that counts the moves within a cell that
//                   caused any paint of the window (there should be none).
//
// Each case checks once that it does the work it claims (cells drawn, pixels shown)
// and stops with an error if not. bench/run.sh turns the medians into the table.
//
// Usage: tessamo_bench_widgets [--smoke] [Google Benchmark options]
//   --smoke  every case once, for a quick check that the program runs.

#include "Application.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- input as the window system delivers it ------------------------------------------

// Simulated event time: far enough apart that no two presses make a double click.
int eventTime = 0;

void sendMouse(QWindow *window, QPoint local, QEvent::Type type, Qt::MouseButtons buttons, Qt::MouseButton button)
{
    eventTime += 1000;
    qt_handleMouseEvent(window, QPointF(local), QPointF(window->mapToGlobal(local)), buttons, button, type,
                        Qt::NoModifier, eventTime);
}

void press(QWindow *window, QPoint local)
{
    sendMouse(window, local, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
}

void release(QWindow *window, QPoint local)
{
    sendMouse(window, local, QEvent::MouseButtonRelease, Qt::NoButton, Qt::LeftButton);
}

void move(QWindow *window, QPoint local)
{
    sendMouse(window, local, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

// Runs what is pending, the repaints included, as the event loop would next.
void runPending()
{
    QCoreApplication::processEvents();
}

// Runs what is pending and what that posts in turn, until nothing is left: the
// start of a timed part must not owe work to what came before it.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the window shows inside `rect` (window coordinates), from its backing store.
QImage shown(QWidget *window, const QRect &rect)
{
    return window->screen()
        ->grabWindow(window->winId(), rect.x(), rect.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A cell picture without its outermost pixels, where a focus rectangle may lie.
QImage interior(const QImage &picture)
{
    return picture.copy(picture.rect().adjusted(1, 1, -1, -1));
}

QImage bead(int index)
{
    QImage picture;
    Form1->ImageList1->GetBitmap(index, picture);
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The timed part of an edit: a left press and the paints it causes. Kept out of line
// so that a profiler can be told to count only this (callgrind --toggle-collect).
[[gnu::noinline]] double pressAndPaint(QWindow *window, QPoint local)
{
    const auto start = Clock::now();
    press(window, local);
    runPending();
    return secondsSince(start);
}

// The cells pressed in the edit benchmark: spread over the field, a new cell each time.
class CellSequence {
public:
    QPoint next()
    {
        QPoint cell;
        do {
            m_state = m_state * 1103515245u + 12345u;
            const unsigned v = m_state >> 8;
            cell = QPoint(int(v % PatternColCount), int((v / PatternColCount) % PatternRowCount));
        } while (cell == m_last);
        m_last = cell;
        return cell;
    }

private:
    unsigned m_state = 20240601u;
    QPoint m_last{-1, -1};
};

// Counts paint events that reach widgets of one window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window)
                ++m_count;
        }
        return false;
    }

private:
    QWidget *m_window;
    int m_count = 0;
};

// ---- the baselines' bare widgets -------------------------------------------------------

// A window of the field's size that takes mouse moves and does nothing with them.
class IdleField : public QWidget {
public:
    IdleField()
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(PatternColCount * BeadWidth, PatternRowCount * BeadHeight);
    }

protected:
    void mouseMoveEvent(QMouseEvent *) override {}
    void paintEvent(QPaintEvent *) override {}
};

// On a left press, repaints the bead-sized cell under the pointer with one picture,
// alternating between two: the least an edit can do.
class OneCell {
public:
    OneCell(QImage a, QImage b)
        : m_pictures{std::move(a), std::move(b)}
    {
    }
    QRect lastCell() const { return m_cell; }
    const QImage &lastPicture() const { return m_pictures[m_which]; }

    void press(QWidget *surface, QMouseEvent *event)
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint p = event->position().toPoint();
        m_cell = QRect(p.x() / BeadWidth * BeadWidth, p.y() / BeadHeight * BeadHeight, BeadWidth, BeadHeight);
        m_which ^= 1;
        surface->update(m_cell);
    }
    void paint(QWidget *surface) const
    {
        QPainter painter(surface);
        painter.drawImage(m_cell.topLeft(), m_pictures[m_which]);
    }

private:
    QImage m_pictures[2];
    QRect m_cell;
    int m_which = 0;
};

// A window of the field's size that does one cell's edit on a left press.
class OneCellField : public QWidget {
public:
    OneCellField(QImage a, QImage b)
        : cell(std::move(a), std::move(b))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(PatternColCount * BeadWidth, PatternRowCount * BeadHeight);
    }
    OneCell cell;

protected:
    void mousePressEvent(QMouseEvent *event) override { cell.press(this, event); }
    void paintEvent(QPaintEvent *) override { cell.paint(this); }
};

// For scale, not a target: the same bare work done by a scroll area that sits where
// the field sits, in a window of the main window's size, so that input and paints take
// the toolkit's path to a nested control, as they do to the field. It tracks the
// pointer and ignores the moves, and does one cell's edit on a left press.
class NestedField : public QWidget {
public:
    NestedField(QImage a, QImage b, const QRect &fieldGeometry, const QSize &windowSize)
        : area(new Area(this, std::move(a), std::move(b)))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(windowSize);
        area->setGeometry(fieldGeometry);
    }
    OneCell &cell() { return area->cell; }
    QWidget *surface() const { return area->viewport(); }

protected:
    void paintEvent(QPaintEvent *) override {}

private:
    class Area : public QAbstractScrollArea {
    public:
        Area(QWidget *parent, QImage a, QImage b)
            : QAbstractScrollArea(parent)
            , cell(std::move(a), std::move(b))
        {
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(2);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            viewport()->setMouseTracking(true);
            viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
            viewport()->setAutoFillBackground(false);
            // Nothing to scroll, so no pans: the least the toolkit allows.
            viewport()->ungrabGesture(Qt::PanGesture);
        }
        OneCell cell;

    protected:
        void mousePressEvent(QMouseEvent *event) override { cell.press(viewport(), event); }
        void mouseMoveEvent(QMouseEvent *) override {}
        void paintEvent(QPaintEvent *) override { cell.paint(viewport()); }
    };
    Area *area;
};

IdleField *idleField = nullptr;
OneCellField *oneCellField = nullptr;
NestedField *nestedField = nullptr;

// ---- full repaint ------------------------------------------------------------------------

void fullRepaintMeasured(benchmark::State &state)
{
    QWidget *viewport = Form1->DrawGrid1->viewport();
    QImage target(viewport->size(), QImage::Format_RGB32);

    int cellsDrawn = 0;
    const auto counting = QObject::connect(Form1->DrawGrid1, &DrawGrid::drawCell, [&] { ++cellsDrawn; });
    viewport->render(&target);
    QObject::disconnect(counting);
    if (cellsDrawn != PatternColCount * PatternRowCount) {
        state.SkipWithError(("cells drawn: " + std::to_string(cellsDrawn)).c_str());
        return;
    }
    if (interior(target.copy(Form1->DrawGrid1->CellRect(5, 5))) != interior(bead(Pattern[5][5]))) {
        state.SkipWithError("cell (5, 5) does not show its bead");
        return;
    }

    for (auto _ : state) {
        viewport->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// A picture of the field's size at pixel ratio `factor`, as a scaled display's window
// holds it.
QImage scaledPicture(double factor)
{
    const QSize size = Form1->DrawGrid1->viewport()->size();
    QImage picture(QSize(qRound(size.width() * factor), qRound(size.height() * factor)), QImage::Format_RGB32);
    picture.setDevicePixelRatio(factor);
    return picture;
}

void scaledRepaintMeasured(benchmark::State &state, double factor)
{
    QWidget *viewport = Form1->DrawGrid1->viewport();
    QImage target = scaledPicture(factor);

    int cellsDrawn = 0;
    const auto counting = QObject::connect(Form1->DrawGrid1, &DrawGrid::drawCell, [&] { ++cellsDrawn; });
    viewport->render(&target);
    QObject::disconnect(counting);
    if (cellsDrawn != PatternColCount * PatternRowCount) {
        state.SkipWithError(("cells drawn: " + std::to_string(cellsDrawn)).c_str());
        return;
    }
    // At 2x cell (5, 5) is its bead's 2x master, pixel for pixel.
    if (factor == 2.0) {
        QImage masters(QStringLiteral(":/tessamo/beads@2x.png"));
        masters.setDevicePixelRatio(1);
        const QRect cell = Form1->DrawGrid1->CellRect(5, 5);
        QImage shown = target.copy(QRect(cell.topLeft() * 2, cell.size() * 2));
        shown.setDevicePixelRatio(1);
        const QImage want = masters.convertToFormat(QImage::Format_RGB32)
                                .copy(Pattern[5][5] * BeadWidth * 2, 0, BeadWidth * 2, BeadHeight * 2);
        if (shown != want) {
            state.SkipWithError("cell (5, 5) does not show its bead's 2x master");
            return;
        }
    }

    for (auto _ : state) {
        viewport->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The baseline of a full repaint: one blit of the field's picture, at pixel ratio
// `factor` as a scaled display's window holds it.
void blitBaseline(benchmark::State &state, double factor)
{
    QImage picture = scaledPicture(factor);
    Form1->DrawGrid1->viewport()->render(&picture);
    QImage target = scaledPicture(factor);
    target.fill(Qt::black);

    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    if (target != picture)
        state.SkipWithError("the blit did not arrive");
}

// ---- one edit ----------------------------------------------------------------------------

void oneEditMeasured(benchmark::State &state)
{
    QWindow *window = Form1->windowHandle();
    DrawGrid *grid = Form1->DrawGrid1;
    CellSequence cells;
    int checked = 0;
    // A user who edits has the field's focus already; taking it repaints the whole
    // field once, which is not part of an edit.
    grid->setFocus(Qt::MouseFocusReason);
    settle();

    for (auto _ : state) {
        const QPoint cell = cells.next();
        const QRect cellRect(grid->viewport()->mapTo(Form1, grid->CellRect(cell.x(), cell.y()).topLeft()),
                             QSize(BeadWidth, BeadHeight));
        // Pick a bead other than the cell's, so the press changes pixels.
        const int beadIndex = (Pattern[cell.x()][cell.y()] + 1) % Form1->ImageList1->Count();
        Form1->DrawGrid2->MoveCurrent(beadIndex, 0, true);
        // The pointer gets there first, as a hand's would; the readout follows it.
        move(window, cellRect.center());
        settle();

        state.SetIterationTime(pressAndPaint(window, cellRect.center()));

        if (Pattern[cell.x()][cell.y()] != beadIndex || interior(shown(Form1, cellRect)) != interior(bead(beadIndex))) {
            state.SkipWithError("the pressed cell does not show the new bead");
            break;
        }
        ++checked;
        release(window, cellRect.center());
        runPending();
    }
    state.counters["checked"] = checked;
}

// A bare widget's edit: `surface` (inside `window`) repaints the pressed cell.
void bareEdits(benchmark::State &state, QWidget *window, QWidget *surface, const OneCell &cell)
{
    CellSequence cells;
    for (auto _ : state) {
        const QPoint at = cells.next();
        const QRect cellRect(at.x() * BeadWidth, at.y() * BeadHeight, BeadWidth, BeadHeight);
        const QRect inWindow(surface->mapTo(window, cellRect.topLeft()), cellRect.size());
        move(window->windowHandle(), inWindow.center());
        settle();

        state.SetIterationTime(pressAndPaint(window->windowHandle(), inWindow.center()));

        if (cell.lastCell() != cellRect || shown(window, inWindow) != cell.lastPicture()) {
            state.SkipWithError("the pressed cell does not show the picture");
            break;
        }
        release(window->windowHandle(), inWindow.center());
        runPending();
    }
}

void oneEditBaseline(benchmark::State &state)
{
    bareEdits(state, oneCellField, oneCellField, oneCellField->cell);
}

void oneEditNested(benchmark::State &state)
{
    bareEdits(state, nestedField, nestedField->surface(), nestedField->cell());
}

// ---- readout -----------------------------------------------------------------------------

constexpr int FieldWidth = PatternColCount * BeadWidth;
constexpr int FieldHeight = PatternRowCount * BeadHeight;
constexpr int SweepMoves = FieldWidth * FieldHeight;

// One move per pixel along every row of the field, each followed by what it causes.
// `origin` is the field's top-left corner in the window's coordinates.
double sweep(QWindow *window, QPoint origin, const std::function<void(QPoint)> &afterMove = {})
{
    const auto start = Clock::now();
    for (int y = 0; y < FieldHeight; ++y) {
        for (int x = 0; x < FieldWidth; ++x) {
            move(window, origin + QPoint(x, y));
            runPending();
            if (afterMove)
                afterMove(QPoint(x, y));
        }
    }
    return secondsSince(start);
}

void readoutMeasured(benchmark::State &state)
{
    const QPoint origin = Form1->DrawGrid1->viewport()->mapTo(Form1, QPoint(0, 0));
    for (auto _ : state)
        state.SetIterationTime(sweep(Form1->windowHandle(), origin) / SweepMoves);
    const QString expected = QStringLiteral("row %1, column %2").arg(PatternRowCount - 1).arg(PatternColCount - 1);
    if (Form1->StatusBar1->Panels(0)->Text() != expected)
        state.SkipWithError("the readout does not name the last cell");
}

void readoutBaseline(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(sweep(idleField->windowHandle(), QPoint(0, 0)) / SweepMoves);
}

void readoutNested(benchmark::State &state)
{
    const QPoint origin = nestedField->surface()->mapTo(nestedField, QPoint(0, 0));
    for (auto _ : state)
        state.SetIterationTime(sweep(nestedField->windowHandle(), origin) / SweepMoves);
}

// Untimed: which moves caused paints. A move within the cell of the move before it
// should cause none; a move to another cell repaints the readout's panel.
void readoutRepaints(benchmark::State &state)
{
    const QPoint origin = Form1->DrawGrid1->viewport()->mapTo(Form1, QPoint(0, 0));
    int inCellMoves = 0, inCellRepaints = 0, cellChanges = 0, cellChangePaints = 0;
    for (auto _ : state) {
        PaintCounter paints(Form1);
        QPoint previousCell(-1, -1);
        int before = 0;
        sweep(Form1->windowHandle(), origin, [&](QPoint at) {
            const QPoint cell = Form1->DrawGrid1->CellAtPoint(at.x(), at.y());
            const int painted = paints.count() - before;
            before = paints.count();
            if (cell == previousCell) {
                ++inCellMoves;
                inCellRepaints += painted > 0;
            } else {
                ++cellChanges;
                cellChangePaints += painted;
            }
            previousCell = cell;
        });
        state.SetIterationTime(1e-9);
    }
    state.counters["in_cell_moves"] = inCellMoves;
    state.counters["in_cell_repaints"] = inCellRepaints;
    state.counters["cell_changes"] = cellChanges;
    state.counters["paints_per_cell_change"] = cellChanges ? double(cellChangePaints) / cellChanges : 0.0;
}

// ---- set-up --------------------------------------------------------------------------------

bool showAndWait(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

} // namespace

int main(int argc, char **argv)
{
    bool smoke = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            args.push_back(argv[i]);
    }
    int benchArgc = static_cast<int>(args.size());

    Vcl::Application application(benchArgc, args.data());
    std::memset(Pattern, 0, sizeof Pattern);
    application.createForm(Form1);
    if (!showAndWait(Form1)) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    // A pattern that uses every bead, as a worked pattern would.
    for (int c = 0; c < PatternColCount; ++c)
        for (int r = 0; r < PatternRowCount; ++r)
            Pattern[c][r] = static_cast<PaletteIndex>((c + 3 * r) % Form1->ImageList1->Count());
    Form1->DrawGrid1->viewport()->update();
    runPending();

    IdleField idle;
    OneCellField oneCell(bead(4), bead(10));
    NestedField nested(bead(4), bead(10), Form1->DrawGrid1->geometry(), Form1->size());
    idleField = &idle;
    oneCellField = &oneCell;
    nestedField = &nested;
    // The main window is active last: its grid takes the focus on a press, as for a user.
    if (!showAndWait(&idle) || !showAndWait(&oneCell) || !showAndWait(&nested) || !showAndWait(Form1)) {
        std::fprintf(stderr, "a benchmark window did not show\n");
        return 1;
    }

    const int edits = smoke ? 10 : 2000;
    auto cap = [&](benchmark::internal::Benchmark *b) {
        if (smoke)
            b->Iterations(1)->Repetitions(1);
        return b;
    };
    cap(benchmark::RegisterBenchmark("BM_FullRepaint/measured", fullRepaintMeasured))->Unit(benchmark::kMicrosecond);
    cap(benchmark::RegisterBenchmark("BM_FullRepaint/baseline", blitBaseline, 1.0))->Unit(benchmark::kMicrosecond);
    for (const double factor : {2.0, 1.5}) {
        const std::string name = factor == 2.0 ? "BM_FullRepaint2x" : "BM_FullRepaint1.5x";
        cap(benchmark::RegisterBenchmark((name + "/measured").c_str(), scaledRepaintMeasured, factor))
            ->Unit(benchmark::kMicrosecond);
        cap(benchmark::RegisterBenchmark((name + "/baseline").c_str(), blitBaseline, factor))
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_OneEdit/measured", oneEditMeasured)
        ->UseManualTime()->Iterations(edits)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OneEdit/baseline", oneEditBaseline)
        ->UseManualTime()->Iterations(edits)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OneEdit/nested", oneEditNested)
        ->UseManualTime()->Iterations(edits)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Readout/measured", readoutMeasured)
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("BM_Readout/baseline", readoutBaseline)
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("BM_Readout/nested", readoutNested)
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("BM_ReadoutRepaints", readoutRepaints)
        ->UseManualTime()->Iterations(1)->Repetitions(1);

    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
