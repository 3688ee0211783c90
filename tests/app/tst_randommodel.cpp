// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real main window under long random sequences of user input, checked after
// every step against the reference model in ReferenceModel.h: the pattern, both
// grids' current cells and anchors, the focus, the status text and the menu mode
// after every step, and the pixels both grids show (read back from the window's
// backing store, so what the paint cycle really left there) every few steps.
//
// The run is seeded and reproducible. On a divergence it prints the seed, the step,
// what the model expected and what the program did, then replays prefixes on a
// fresh window to find the shortest one that still diverges, and prints it.
//
// A longer run, or another seed, is one command from the build folder:
//   TESSAMO_MODEL_SEED=7 TESSAMO_MODEL_EVENTS=2000000 QT_QPA_PLATFORM=offscreen tests/tst_randommodel randomInputMatchesTheModel
// (a seed of "random" picks a fresh one and prints it). QTest stops a test function
// after five minutes; a run of more events than that allows raises the limit for
// itself (see main below), unless QTEST_FUNCTION_TIMEOUT is set.

#include "BeadPictures.h"
#include "LargeScreen.h"
#include "RandomRun.h"
#include "RandomUser.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

using namespace refmodel;

namespace {

Qt::MouseButton qtButton(Button b)
{
    switch (b) {
    case Button::Left: return Qt::LeftButton;
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    case Button::None: break;
    }
    return Qt::NoButton;
}

// Drives the real window and the model with the same actions and compares them.
class Driver {
public:
    explicit Driver(const Beads &beads, bool deliberateMistake = false)
        : m_beads(beads), m_mistake(deliberateMistake)
    {
    }

    bool start(QString *why)
    {
        if (!fixture::openMainWindow()) {
            *why = QStringLiteral("the window did not open");
            return false;
        }
        m_model = Model();
        m_model.deliberateMistake = m_mistake;
        m_model.layout.client = Form1->size();
        m_target = nullptr;
        m_pointer = QPoint();
        // Park the pointer off the window, so that the first move over it is news.
        QCursor::setPos(Form1->mapToGlobal(QPoint(-50, -50)));
        QCoreApplication::processEvents();
        m_cursor = QCursor::pos();
        return true;
    }

    void finish()
    {
        if (m_model.held != Button::None && m_target)
            send(QEvent::MouseButtonRelease, m_target, m_pointer, qtButton(m_model.held), Qt::NoButton, {});
        fixture::closeMainWindow();
    }

    const Model &model() const { return m_model; }

    // Applies the action to the program and to the model, then lets the event loop
    // run as it would between two inputs. Actions that make no sense in the current
    // state (a release with no button held) are skipped by both.
    void apply(const Action &a)
    {
        switch (a.kind) {
        case Kind::Press:
            if (m_model.held != Button::None || m_model.layout.placeAt(a.at) == Place::OffWindow)
                break;
            pressAt(a.button, a.mods, a.at, QEvent::MouseButtonPress);
            m_model.press(a.button, a.mods & Qt::ShiftModifier, a.at, false);
            break;
        case Kind::DoubleClick: {
            if (m_model.held != Button::None || m_model.layout.placeAt(a.at) == Place::OffWindow)
                break;
            const Qt::MouseButton b = qtButton(a.button);
            QWidget *w = pressAt(a.button, a.mods, a.at, QEvent::MouseButtonPress);
            send(QEvent::MouseButtonRelease, w, a.at, b, Qt::NoButton, a.mods);
            // The second press goes where the first went, as the window system's
            // double click needs both on one window.
            send(QEvent::MouseButtonDblClick, w, a.at2, b, b, a.mods);
            m_pointer = a.at2;
            m_model.press(a.button, a.mods & Qt::ShiftModifier, a.at, false);
            m_model.release(a.at);
            m_model.press(a.button, a.mods & Qt::ShiftModifier, a.at2, true);
            break;
        }
        case Kind::Move:
            if (m_model.held != Button::None) {
                // The pressed widget holds the window system's grab.
                send(QEvent::MouseMove, m_target, a.at, Qt::NoButton, qtButton(m_model.held), a.mods);
                m_pointer = a.at;
                m_model.move(a.at);
            } else {
                const QPoint global = Form1->mapToGlobal(a.at);
                if (global == m_cursor)
                    break; // a pointer that does not move reports nothing
                QCursor::setPos(global);
                m_cursor = global;
                m_model.move(a.at);
            }
            break;
        case Kind::Release:
            if (m_model.held == Button::None)
                break;
            send(QEvent::MouseButtonRelease, m_target, a.at, qtButton(m_model.held), Qt::NoButton, a.mods);
            m_model.release(a.at);
            m_target = nullptr;
            break;
        case Kind::Wait:
            QTest::qWait(a.waitMs);
            break;
        case Kind::WaitForSteps: {
            if (!m_model.autoStepping())
                break;
            const QPoint end = m_model.stepTarget();
            DrawGrid *grid = m_model.selectingGrid == Grid::Field ? Form1->DrawGrid1 : Form1->DrawGrid2;
            // Each step takes 60 ms; the deadline only guards against a step that never comes.
            QElapsedTimer clock;
            clock.start();
            const int distance = std::max(std::abs(end.x() - grid->anchor().x()), std::abs(end.y() - grid->anchor().y()));
            while (grid->anchor() != end && clock.elapsed() < 2000 + 240 * distance)
                QTest::qWait(20);
            QTest::qWait(130); // and no step beyond the end
            m_model.selectingState().anchor = end;
            break;
        }
        case Kind::Wheel: {
            if (m_model.layout.placeAt(a.at) == Place::OffWindow)
                break;
            QWidget *w = Form1->childAt(a.at);
            if (!w)
                w = Form1;
            const QPoint local = w->mapFrom(Form1, a.at);
            QWheelEvent event(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, a.delta),
                              qtButton(m_model.held), a.mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &event);
            m_model.wheel(a.delta);
            break;
        }
        case Kind::Key: {
            // QTest presses the modifier keys first, as a person does.
            QTest::keyPress(focused(), Qt::Key(a.key), a.mods);
            m_model.modifierPress(a.mods);
            m_model.keyPress(a.key, a.mods);
            const QString text = (a.key >= Qt::Key_Space && a.key <= Qt::Key_AsciiTilde && !(a.mods & Qt::ControlModifier))
                                     ? QString(QChar(a.key)).toLower()
                                     : QString();
            for (int i = 0; i < a.repeats; ++i) {
                QTest::simulateEvent(focused(), true, a.key, a.mods, text, true);
                m_model.keyPress(a.key, a.mods);
            }
            QTest::keyRelease(focused(), Qt::Key(a.key), a.mods);
            break;
        }
        case Kind::AltAlone:
            QTest::keyPress(focused(), Qt::Key_Alt);
            QTest::keyRelease(focused(), Qt::Key_Alt);
            m_model.altAlone();
            break;
        }
        QCoreApplication::processEvents();
        if (!m_layoutMismatch.isEmpty())
            return;
    }

    // What differs between the model and the program, empty when nothing does.
    QStringList differences(bool withPixels)
    {
        QStringList d;
        if (!m_layoutMismatch.isEmpty()) {
            d << m_layoutMismatch;
            m_layoutMismatch.clear();
        }
        int shown = 0;
        for (int c = 0; c < FieldCols; ++c)
            for (int r = 0; r < FieldRows; ++r)
                if (Pattern[c][r] != m_model.pattern[c][r] && shown++ < 5)
                    d << QStringLiteral("Pattern[%1][%2]: expected %3, actual %4").arg(c).arg(r).arg(m_model.pattern[c][r]).arg(Pattern[c][r]);
        for (auto [grid, state, name] : {std::tuple{Form1->DrawGrid1, &m_model.field, "field"},
                                         std::tuple{Form1->DrawGrid2, &m_model.palette, "palette"}}) {
            // The event loop ran: a stepping anchor may have taken any number of steps.
            if (m_model.selecting && (state == &m_model.field) == (m_model.selectingGrid == Grid::Field))
                m_model.acceptSteps(grid->anchor());
            if (grid->current() != state->current)
                d << QStringLiteral("%1 current cell: expected (%2, %3), actual (%4, %5)").arg(QLatin1String(name))
                         .arg(state->current.x()).arg(state->current.y()).arg(grid->current().x()).arg(grid->current().y());
            if (grid->anchor() != state->anchor)
                d << QStringLiteral("%1 anchor: expected (%2, %3), actual (%4, %5)").arg(QLatin1String(name))
                         .arg(state->anchor.x()).arg(state->anchor.y()).arg(grid->anchor().x()).arg(grid->anchor().y());
        }
        QWidget *expectedFocus = m_model.focus == Grid::Field ? static_cast<QWidget *>(Form1->DrawGrid1)
                                                              : static_cast<QWidget *>(Form1->DrawGrid2);
        if (QApplication::focusWidget() != expectedFocus)
            d << QStringLiteral("focus: expected %1, actual %2").arg(expectedFocus->objectName(),
                                                                      QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
        const QString status = Form1->StatusBar1->Panels(0)->Text();
        if (status != m_model.status)
            d << QStringLiteral("status text: expected \"%1\", actual \"%2\"").arg(m_model.status, status);
        if (Form1->ActionMainMenuBar1->inMenuMode() != m_model.menuMode)
            d << QStringLiteral("menu mode: expected %1, actual %2").arg(m_model.menuMode).arg(Form1->ActionMainMenuBar1->inMenuMode());
        if (withPixels)
            d << pixelDifferences();
        return d;
    }

private:
    QWidget *focused() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w : Form1;
    }

    // Sends a mouse event the way QTest does for widgets (a spontaneous event
    // through the application's notify), but also for position (0, 0), which QTest
    // would replace by the widget's centre.
    static void send(QEvent::Type type, QWidget *w, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers mods)
    {
        static quint64 timestamp = 1;
        const QPoint local = w->mapFrom(Form1, at);
        QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, mods, QPointingDevice::primaryPointingDevice());
        event.setTimestamp(timestamp += 1000);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(w, &event);
    }

    // Presses on whatever widget lies under the point, after checking that the
    // model's idea of the place matches the window's.
    QWidget *pressAt(Button button, Qt::KeyboardModifiers mods, QPoint at, QEvent::Type type)
    {
        QWidget *w = Form1->childAt(at);
        if (!w)
            w = Form1;
        const Place place = m_model.layout.placeAt(at);
        QWidget *expected = nullptr;
        switch (place) {
        case Place::FieldClient: expected = Form1->DrawGrid1->viewport(); break;
        case Place::FieldEdge: expected = Form1->DrawGrid1; break;
        case Place::PaletteClient: expected = Form1->DrawGrid2->viewport(); break;
        case Place::PaletteEdge: expected = Form1->DrawGrid2; break;
        default: break;
        }
        const bool gridWidget = w == Form1->DrawGrid1 || w == Form1->DrawGrid1->viewport() || w == Form1->DrawGrid2
                                || w == Form1->DrawGrid2->viewport();
        if ((expected && w != expected) || (!expected && gridWidget))
            m_layoutMismatch = QStringLiteral("layout: at (%1, %2) the window has %3, expected the %4")
                                   .arg(at.x()).arg(at.y()).arg(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName(),
                                        QLatin1String(placeName(place)));
        const Qt::MouseButton b = qtButton(button);
        send(type, w, at, b, b, mods);
        m_target = w;
        m_pointer = at;
        return w;
    }

    QImage shownArea(const QRect &rect) const
    {
        // The backing store holds what the paint cycle left on the window.
        return Form1->screen()->grabWindow(Form1->winId(), rect.x(), rect.y(), rect.width(), rect.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QStringList pixelDifferences() const
    {
        QStringList d;
        const QRect fieldRect = m_model.layout.fieldClient();
        const QImage field = shownArea(fieldRect);
        if (field.size() != fieldRect.size())
            return {QStringLiteral("pixels: could not read back the field (%1 x %2)").arg(field.width()).arg(field.height())};
        int wrong = 0;
        for (int c = 0; c < FieldCols; ++c)
            for (int r = 0; r < FieldRows; ++r) {
                const int bead = m_model.pattern[c][r];
                if (!showsBead(field, QPoint(c * CellW, r * CellH), m_beads.pictures[bead]) && wrong++ < 5)
                    d << QStringLiteral("pixels: field cell (%1, %2) does not show bead %3").arg(c).arg(r).arg(bead);
            }

        const QRect paletteRect = m_model.layout.paletteClient();
        const QImage palette = shownArea(paletteRect);
        if (palette.size() != paletteRect.size())
            return d << QStringLiteral("pixels: could not read back the palette");
        const bool focused = m_model.focus == Grid::Palette;
        for (int c = 0; c < PaletteCols; ++c) {
            const QImage &bead = m_beads.pictures[c];
            const bool marked = focused && c == m_model.palette.current.x();
            if (!marked) {
                if (!showsBead(palette, QPoint(c * CellW, 0), bead))
                    d << QStringLiteral("pixels: palette bead %1 is not shown plain").arg(c);
                continue;
            }
            // The focus rectangle runs along the cell's outermost pixels; inside it
            // the bead shows unchanged.
            const QImage cell = palette.copy(c * CellW, 0, CellW, CellH);
            bool borderChanged = false;
            bool insideChanged = false;
            for (int y = 0; y < CellH; ++y)
                for (int x = 0; x < CellW; ++x) {
                    const bool edge = x == 0 || y == 0 || x == CellW - 1 || y == CellH - 1;
                    const bool same = cell.pixel(x, y) == bead.pixel(x, y);
                    (edge ? borderChanged : insideChanged) |= !same;
                }
            if (!borderChanged || insideChanged)
                d << QStringLiteral("pixels: picked bead %1 does not show the focus rectangle alone").arg(c);
        }
        const QRgb face = Form1->DrawGrid2->palette().color(QPalette::Window).rgb();
        for (int x = 0; x < paletteRect.width(); ++x)
            if (palette.pixel(x, CellH) != face) {
                d << QStringLiteral("pixels: the line below the beads is not button face at x = %1").arg(x);
                break;
            }
        return d;
    }

    const Beads &m_beads;
    bool m_mistake;
    Model m_model;
    QPointer<QWidget> m_target; // where the held button was pressed
    QPoint m_pointer;            // where the pointer is while a button is held
    QPoint m_cursor;             // the window system's pointer, for moves with no button
    QString m_layoutMismatch;
};

// ---- the random user --------------------------------------------------------------

class Generator : public RandomSteps {
public:
    using RandomSteps::RandomSteps;

private:
    Limits limits() const override
    {
        return Limits{20000, onRing, 0, 16, false, 90, {14, 18, 34, 46, 49}, {50, 64, 72, 76}, true, true, false};
    }

    // Now and then, with the anchor stepping toward a pointer held outside, a wait
    // until the steps reach their end.
    std::optional<Action> heldExtra(const Model &m, int roll) override
    {
        if (!(roll < 77 && m.autoStepping() && pick(20) == 0 && stepsLeft(m) <= 12))
            return std::nullopt;
        Action a;
        a.kind = Kind::WaitForSteps;
        return a;
    }

    static int stepsLeft(const Model &m)
    {
        const QPoint a = m.selectingGrid == Grid::Field ? m.field.anchor : m.palette.anchor;
        const QPoint t = m.stepTarget();
        return std::max(std::abs(a.x() - t.x()), std::abs(a.y() - t.y()));
    }

    // A pixel of the 2-pixel sunken edge: a point of the rectangle, moved onto
    // the edge if it fell inside.
    static QPoint onRing(Dice &d, const QRect &outer)
    {
        const QRect inner = outer.adjusted(2, 2, -2, -2);
        for (;;) {
            const QPoint p = inRect(d, outer);
            if (!inner.contains(p))
                return p;
            switch (d.pick(4)) {
            case 0: return QPoint(outer.left() + d.pick(2), p.y());
            case 1: return QPoint(outer.right() - d.pick(2), p.y());
            case 2: return QPoint(p.x(), outer.top() + d.pick(2));
            default: return QPoint(p.x(), outer.bottom() - d.pick(2));
            }
        }
    }

    Action wheel(const Model &m) override
    {
        static const int deltas[] = {120, 120, 120, -120, -120, -120, 240, -240, 360, -360, 30, -30, 40, -40,
                                     60, -60, 1, -1, 119, -119, 121, -121, 1200, -1200, 2880, -2880};
        Action a;
        a.kind = Kind::Wheel;
        a.delta = deltas[pick(int(std::size(deltas)))];
        a.at = pressPoint(m);
        a.mods = pick(4) ? Qt::NoModifier : mods();
        return a;
    }
};

// ---- running ------------------------------------------------------------------------

qsizetype eventsFromEnvironment()
{
    return refmodel::eventsFromEnvironment("TESSAMO_MODEL_EVENTS", 100000);
}

// Fresh drivers for the harness; pixels are read back every eight steps of a run.
auto harness(const Beads &beads, bool mistake = false)
{
    return Harness{[&beads, mistake] { return Driver(beads, mistake); }, 8, 90000, false};
}

} // namespace

class TestRandomModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void randomInputMatchesTheModel();
    void recordedSequenceMatchesTheModel_data();
    void recordedSequenceMatchesTheModel();
    void aWrongModelIsCaughtAndShrunk();

private:
    Beads m_beads;
};

void TestRandomModel::initTestCase()
{
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(QRect(190, 237, 976, 285)));
    QVERIFY2(m_beads.load(), "the bead strip is not 21 beads of 12 x 7");
}

void TestRandomModel::randomInputMatchesTheModel()
{
    const quint64 seed = seedFromEnvironment("TESSAMO_MODEL_SEED", 20240613);
    const qsizetype events = eventsFromEnvironment();
    QElapsedTimer clock;
    clock.start();
    const QString diverged = harness(m_beads).seededRunDiverges<Generator>(seed, "TESSAMO_MODEL_SEED", events);
    QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    qInfo("seed %llu: %lld events matched the model in %lld ms", seed, qlonglong(events), clock.elapsed());
}

// Sequences that once diverged, kept as they were shrunk.
void TestRandomModel::recordedSequenceMatchesTheModel_data()
{
    QTest::addColumn<std::vector<Action>>("actions");
    auto wheelAt = [](QPoint at, int delta) {
        Action a;
        a.kind = Kind::Wheel;
        a.at = at;
        a.delta = delta;
        return a;
    };
    Action click;
    click.kind = Kind::DoubleClick;
    click.button = Button::Left;
    click.at = click.at2 = QPoint(261, 36); // cell (21, 0) of the field
    // Wheel input acts on the focused control wherever the pointer is, also over
    // the focused grid's own sunken edge: -60 + 120 - 120 leaves -60, no step.
    QTest::newRow("wheel over the focused field's own edge")
        << std::vector<Action>{click, wheelAt(QPoint(220, 253), -60), wheelAt(QPoint(479, 205), 120),
                               wheelAt(QPoint(220, 251), -120)};
    // The same with whole steps: the turn over the edge moves the current cell up.
    QTest::newRow("whole wheel step over the focused field's edge")
        << std::vector<Action>{click, wheelAt(QPoint(400, 100), -240), wheelAt(QPoint(3, 100), 120)};
}

void TestRandomModel::recordedSequenceMatchesTheModel()
{
    QFETCH(std::vector<Action>, actions);
    const QString diverged = harness(m_beads).recordedDiverges(actions);
    QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
}

// The harness itself must be able to fail: with a model that takes Ctrl+Right in
// the palette one column only, a run of keys diverges, and the shrinking ends with
// a handful of steps that end in that key.
void TestRandomModel::aWrongModelIsCaughtAndShrunk()
{
    const RunResult r = harness(m_beads, true).run(Generator(5, true), 3000);
    const QString verdict = wrongModelVerdict(r);
    QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
}

// An event takes about a third of a millisecond here. A run that needs more than
// QTest's default five minutes at a millisecond an event gets that much: room for a
// slower or busier machine, while a run that hangs is still stopped in the end.
static void raiseWatchdogForLongRuns()
{
    if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        return;
    const qint64 defaultMs = 5 * 60 * 1000;
    const qint64 neededMs = std::min<qint64>(eventsFromEnvironment(), std::numeric_limits<int>::max());
    if (neededMs > defaultMs)
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(neededMs));
}

int main(int argc, char **argv)
{
    raiseWatchdogForLongRuns();
    useLargeOffscreenScreen();
    Vcl::Application application(argc, argv);
    TestRandomModel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_randommodel.moc"
