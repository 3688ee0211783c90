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

#include "LargeScreen.h"
#include "ReferenceModel.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace refmodel;

namespace {

enum class Kind { Press, DoubleClick, Move, Release, Wait, WaitForSteps, Wheel, Key, AltAlone };

struct Action {
    Kind kind = Kind::Key;
    Button button = Button::None;
    Qt::KeyboardModifiers mods;
    QPoint at;   // window client coordinates
    QPoint at2;  // the second press of a double click
    int key = 0;
    int repeats = 0; // auto-repeated presses after the first
    int delta = 0;   // wheel units
    int waitMs = 0;
};

QString modsText(Qt::KeyboardModifiers m)
{
    QString s;
    if (m & Qt::ControlModifier)
        s += QLatin1String("Ctrl+");
    if (m & Qt::AltModifier)
        s += QLatin1String("Alt+");
    if (m & Qt::ShiftModifier)
        s += QLatin1String("Shift+");
    return s;
}

const char *buttonName(Button b)
{
    switch (b) {
    case Button::Left: return "left";
    case Button::Right: return "right";
    case Button::Middle: return "middle";
    case Button::None: break;
    }
    return "no";
}

QString keyName(int key)
{
    const QString name = QKeySequence(key).toString();
    return name.isEmpty() ? QStringLiteral("key 0x%1").arg(key, 0, 16) : name;
}

QString where(const Layout &layout, QPoint at)
{
    const Place place = layout.placeAt(at);
    QString s = QStringLiteral("(%1, %2) on the %3").arg(at.x()).arg(at.y()).arg(QLatin1String(placeName(place)));
    if (place == Place::FieldClient) {
        const QPoint c = cellUnder(at - layout.fieldClient().topLeft(), FieldCols, FieldRows);
        s += QStringLiteral(", cell (%1, %2)").arg(c.x()).arg(c.y());
    } else if (place == Place::PaletteClient) {
        const QPoint c = cellUnder(at - layout.paletteClient().topLeft(), PaletteCols, 1);
        s += c.x() < 0 ? QStringLiteral(", the line below the beads") : QStringLiteral(", bead %1").arg(c.x());
    }
    return s;
}

QString describe(const Action &a, const Layout &layout)
{
    switch (a.kind) {
    case Kind::Press:
        return QStringLiteral("%1%2 press at %3").arg(modsText(a.mods), QLatin1String(buttonName(a.button)), where(layout, a.at));
    case Kind::DoubleClick:
        return QStringLiteral("%1%2 double click at %3, second press at %4")
            .arg(modsText(a.mods), QLatin1String(buttonName(a.button)), where(layout, a.at), where(layout, a.at2));
    case Kind::Move:
        return QStringLiteral("pointer to %1").arg(where(layout, a.at));
    case Kind::Release:
        return QStringLiteral("release at %1").arg(where(layout, a.at));
    case Kind::Wait:
        return QStringLiteral("wait %1 ms").arg(a.waitMs);
    case Kind::WaitForSteps:
        return QStringLiteral("wait until the anchor's 60 ms steps reach their end");
    case Kind::Wheel:
        return QStringLiteral("%1wheel %2 units at %3").arg(modsText(a.mods)).arg(a.delta).arg(where(layout, a.at));
    case Kind::Key:
        return QStringLiteral("key %1%2%3")
            .arg(modsText(a.mods), keyName(a.key),
                 a.repeats ? QStringLiteral(" with %1 auto-repeats").arg(a.repeats) : QString());
    case Kind::AltAlone:
        return QStringLiteral("Alt pressed and released alone");
    }
    return {};
}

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

// The bead pictures, cut from the compiled-in strip, for checking pixels.
struct Beads {
    std::vector<QImage> pictures;
    bool load()
    {
        const QImage strip = QImage(QStringLiteral(":/tessamo/beads.png")).convertToFormat(QImage::Format_RGB32);
        if (strip.width() != PaletteCols * CellW || strip.height() != CellH)
            return false;
        for (int i = 0; i < PaletteCols; ++i)
            pictures.push_back(strip.copy(i * CellW, 0, CellW, CellH));
        return true;
    }
};

bool blockEquals(const QImage &shown, int x0, int y0, const QImage &bead)
{
    for (int y = 0; y < CellH; ++y)
        if (std::memcmp(shown.constScanLine(y0 + y) + x0 * 4, bead.constScanLine(y), CellW * 4) != 0)
            return false;
    return true;
}

// Drives the real window and the model with the same actions and compares them.
class Driver {
public:
    explicit Driver(const Beads &beads, bool deliberateMistake = false)
        : m_beads(beads), m_mistake(deliberateMistake)
    {
    }

    bool start()
    {
        if (!fixture::openMainWindow())
            return false;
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
                if (!blockEquals(field, c * CellW, r * CellH, m_beads.pictures[bead]) && wrong++ < 5)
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
                if (!blockEquals(palette, c * CellW, 0, bead))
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
        const QRgb face = Form1->DrawGrid2->palette().color(QPalette::Button).rgb();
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

class Generator {
public:
    explicit Generator(quint64 seed, bool keysOnly = false)
        : m_rng(seed), m_keysOnly(keysOnly)
    {
    }

    Action next(const Model &m)
    {
        Action a;
        if (m_keysOnly)
            return key();
        const int roll = pick(100);
        if (m.held == Button::None) {
            if (roll < 14)
                a = press(m, Kind::Press);
            else if (roll < 18)
                a = press(m, Kind::DoubleClick);
            else if (roll < 34)
                a = moveTo(point(m), {});
            else if (roll < 46)
                a = wheel(m);
            else if (roll < 49)
                a.kind = Kind::AltAlone;
            else
                a = key();
        } else {
            if (roll < 50)
                a = moveTo(point(m), mods());
            else if (roll < 64) {
                a = moveTo(pick(2) || !m.selecting ? point(m) : m.lastPointer + origin(m), mods());
                a.kind = Kind::Release;
            }
            else if (roll < 72)
                a = wheel(m);
            else if (roll < 76 && m.autoStepping()) {
                a.kind = Kind::Wait;
                a.waitMs = 20 + pick(120);
            } else if (roll < 77 && m.autoStepping() && pick(20) == 0 && stepsLeft(m) <= 12)
                a.kind = Kind::WaitForSteps;
            else
                a = key();
        }
        return a;
    }

private:
    int pick(int n) { return int(m_rng() % quint64(n)); }

    static Action moveTo(QPoint at, Qt::KeyboardModifiers mods)
    {
        Action a;
        a.kind = Kind::Move;
        a.at = at;
        a.mods = mods;
        return a;
    }
    int between(int lo, int hi) { return lo + pick(hi - lo + 1); }

    static QPoint origin(const Model &m)
    {
        if (!m.selecting)
            return {};
        return m.selectingGrid == Grid::Field ? m.layout.fieldClient().topLeft() : m.layout.paletteClient().topLeft();
    }

    static int stepsLeft(const Model &m)
    {
        const QPoint a = m.selectingGrid == Grid::Field ? m.field.anchor : m.palette.anchor;
        const QPoint t = m.stepTarget();
        return std::max(std::abs(a.x() - t.x()), std::abs(a.y() - t.y()));
    }

    Qt::KeyboardModifiers mods()
    {
        switch (pick(8)) {
        case 0: case 1: return Qt::ShiftModifier;
        case 2: return Qt::ControlModifier;
        case 3: return Qt::ShiftModifier | Qt::ControlModifier;
        default: return Qt::NoModifier;
        }
    }

    QPoint inRect(const QRect &r) { return QPoint(between(r.left(), r.right()), between(r.top(), r.bottom())); }

    QPoint onRing(const QRect &outer)
    {
        // A pixel of the 2-pixel sunken edge.
        const QRect inner = outer.adjusted(2, 2, -2, -2);
        for (;;) {
            const QPoint p = inRect(outer);
            if (!inner.contains(p))
                return p;
            switch (pick(4)) {
            case 0: return QPoint(outer.left() + pick(2), p.y());
            case 1: return QPoint(outer.right() - pick(2), p.y());
            case 2: return QPoint(p.x(), outer.top() + pick(2));
            default: return QPoint(p.x(), outer.bottom() - pick(2));
            }
        }
    }

    // A point anywhere a user might put the pointer, with weight on the places
    // where things change: cell borders, the grids' edges, just outside them.
    QPoint point(const Model &m)
    {
        const Layout &l = m.layout;
        const QRect field = l.fieldClient();
        const QRect palette = l.paletteClient();
        switch (pick(12)) {
        case 0: case 1: case 2:
            return inRect(field);
        case 3: { // the client area's outermost pixels and the lines between cells
            QPoint p = inRect(field);
            if (pick(2))
                p.setX(pick(2) ? (pick(2) ? field.left() : field.right()) : field.left() + CellW * between(1, FieldCols - 1) - pick(2));
            else
                p.setY(pick(2) ? (pick(2) ? field.top() : field.bottom()) : field.top() + CellH * between(1, FieldRows - 1) - pick(2));
            return p;
        }
        case 4:
            return onRing(l.fieldOuter());
        case 5:
            return inRect(palette);
        case 6:
            return pick(3) ? QPoint(between(palette.left(), palette.right()), palette.bottom()) : onRing(l.paletteOuter());
        case 7: { // just outside a grid, within reach of a few cells
            const QRect r = pick(3) ? field : palette;
            return inRect(r.adjusted(-40, -30, 40, 30));
        }
        case 8:
            return inRect(QRect(QPoint(0, 0), l.client));
        case 9: // off the window, near or far
            return pick(2) ? inRect(QRect(QPoint(-60, -60), l.client + QSize(120, 120)))
                           : QPoint(between(-20000, 20000), between(-20000, 20000));
        default:
            return pick(2) ? inRect(field) : inRect(palette.adjusted(-3, -3, 3, 3));
        }
    }

    QPoint pressPoint(const Model &m)
    {
        for (;;) {
            const QPoint p = point(m);
            if (m.layout.placeAt(p) != Place::OffWindow)
                return p;
        }
    }

    Action press(const Model &m, Kind kind)
    {
        Action a;
        a.kind = kind;
        const int b = pick(10);
        a.button = b < 7 ? Button::Left : b < 9 ? Button::Right : Button::Middle;
        a.mods = mods();
        a.at = pressPoint(m);
        // The second press of a double click lands within the system's distance,
        // which may be on the neighbouring cell; on the same widget.
        a.at2 = a.at + QPoint(between(-3, 3), between(-3, 3));
        const Place p1 = m.layout.placeAt(a.at);
        const Place p2 = m.layout.placeAt(a.at2);
        if (p1 != p2)
            a.at2 = a.at;
        return a;
    }

    Action wheel(const Model &m)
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

    Action key()
    {
        static const int navigation[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                         Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
        static const int others[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F2, Qt::Key_A, Qt::Key_5,
                                     Qt::Key_Space, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab,
                                     Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_F5};
        Action a;
        a.kind = Kind::Key;
        a.key = pick(4) ? navigation[pick(int(std::size(navigation)))] : others[pick(int(std::size(others)))];
        a.mods = mods();
        if (a.key == Qt::Key_Backtab)
            a.mods |= Qt::ShiftModifier;
        // Alt with a key: never Alt+Space or Alt+F4, which belong to the window menu.
        if (pick(16) == 0 && a.key != Qt::Key_Space)
            a.mods |= Qt::AltModifier;
        if (a.key != Qt::Key_Tab && a.key != Qt::Key_Backtab && pick(8) == 0)
            a.repeats = pick(4) ? between(1, 5) : between(6, 90);
        return a;
    }

    std::mt19937_64 m_rng;
    bool m_keysOnly;
};

// ---- running, replaying, shrinking ------------------------------------------------

struct Divergence {
    qsizetype step = -1;
    QStringList what;
};

// Runs `actions` on a fresh window, checking everything (pixels included every
// `pixelEvery` steps and at the end). Returns the first divergence, if any.
std::optional<Divergence> replay(const Beads &beads, const std::vector<Action> &actions, bool mistake, int pixelEvery = 1)
{
    Driver driver(beads, mistake);
    if (!driver.start())
        return Divergence{0, {QStringLiteral("the window did not open")}};
    std::optional<Divergence> found;
    for (qsizetype i = 0; i < qsizetype(actions.size()); ++i) {
        driver.apply(actions[size_t(i)]);
        const bool last = i + 1 == qsizetype(actions.size());
        const QStringList d = driver.differences(last || i % pixelEvery == 0);
        if (!d.isEmpty()) {
            found = Divergence{i, d};
            break;
        }
    }
    driver.finish();
    return found;
}

struct Report {
    Divergence first;    // as the run met it
    Divergence replayed; // as the replay with every check at every step met it
    std::vector<Action> prefix;  // the shortest prefix that still diverges
    std::vector<Action> reduced; // the prefix with every action removed that the divergence does not need
    bool reproduced = false;
};

// What kind of difference a divergence starts with ("field anchor", "status text"):
// shrinking keeps to divergences of the same kind.
QString category(const QStringList &what)
{
    return what.isEmpty() ? QString() : what.first().section(QLatin1Char(':'), 0, 0);
}

Report shrink(const Beads &beads, const std::vector<Action> &actions, const Divergence &first, bool mistake)
{
    Report report;
    report.first = first;
    std::vector<Action> prefix(actions.begin(), actions.begin() + first.step + 1);
    // Replayed with every check at every step, the divergence may show earlier.
    const auto again = replay(beads, prefix, mistake);
    if (!again)
        return report;
    report.reproduced = true;
    report.replayed = *again;
    prefix.resize(size_t(again->step + 1));
    report.prefix = prefix;

    // Then drop whatever the divergence does not need, in ever smaller chunks,
    // within a time budget.
    std::vector<Action> current = prefix;
    QElapsedTimer budget;
    budget.start();
    for (size_t chunk = std::max<size_t>(current.size() / 2, 1); chunk >= 1 && budget.elapsed() < 90000; chunk /= 2) {
        for (size_t start = 0; start < current.size() && budget.elapsed() < 90000;) {
            std::vector<Action> candidate(current.begin(), current.begin() + start);
            candidate.insert(candidate.end(), current.begin() + std::min(start + chunk, current.size()), current.end());
            const auto d = candidate.empty() ? std::nullopt : replay(beads, candidate, mistake);
            if (d && category(d->what) == category(report.replayed.what)) {
                candidate.resize(size_t(d->step + 1));
                current = candidate;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1)
            break;
    }
    report.reduced = current;
    return report;
}

void print(const Report &r, const QString &origin, const Layout &layout)
{
    auto out = [](const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    out(QStringLiteral("DIVERGENCE %1 at step %2:").arg(origin).arg(r.first.step));
    for (const QString &w : r.first.what)
        out(QStringLiteral("  ") + w);
    if (!r.reproduced) {
        out(QStringLiteral("  (a replay of the same steps on a fresh window did not diverge)"));
        return;
    }
    if (r.replayed.step != r.first.step || r.replayed.what != r.first.what) {
        out(QStringLiteral("Replayed on a fresh window with every check at every step, it shows at step %1:").arg(r.replayed.step));
        for (const QString &w : r.replayed.what)
            out(QStringLiteral("  ") + w);
    }
    out(QStringLiteral("Shortest prefix that still diverges (%1 steps):").arg(r.prefix.size()));
    if (r.prefix.size() <= 400)
        for (size_t i = 0; i < r.prefix.size(); ++i)
            out(QStringLiteral("  %1: %2").arg(i).arg(describe(r.prefix[i], layout)));
    else
        out(QStringLiteral("  (too long to list; the reduced sequence follows)"));
    out(QStringLiteral("The same with every step removed that the divergence does not need (%1 steps):").arg(r.reduced.size()));
    for (size_t i = 0; i < r.reduced.size(); ++i)
        out(QStringLiteral("  %1: %2").arg(i).arg(describe(r.reduced[i], layout)));
}

quint64 seedFromEnvironment()
{
    const QByteArray raw = qgetenv("TESSAMO_MODEL_SEED");
    if (raw == "random")
        return QRandomGenerator::global()->generate64();
    bool ok = false;
    const quint64 seed = raw.toULongLong(&ok);
    return ok ? seed : 20240613;
}

qsizetype eventsFromEnvironment()
{
    bool ok = false;
    const qsizetype n = qgetenv("TESSAMO_MODEL_EVENTS").toLongLong(&ok);
    return ok && n > 0 ? n : 100000;
}

struct RunResult {
    std::optional<Report> report;
    qsizetype steps = 0;
    Layout layout;
};

RunResult run(const Beads &beads, quint64 seed, qsizetype events, bool mistake, int pixelEvery, bool keysOnly = false)
{
    RunResult result;
    Generator generator(seed, keysOnly);
    std::vector<Action> actions;
    actions.reserve(size_t(events));
    Driver driver(beads, mistake);
    if (!driver.start())
        return result;
    result.layout = driver.model().layout;
    std::optional<Divergence> found;
    for (qsizetype i = 0; i < events && !found; ++i) {
        actions.push_back(generator.next(driver.model()));
        driver.apply(actions.back());
        const QStringList d = driver.differences(i % pixelEvery == 0 || i + 1 == events);
        if (!d.isEmpty())
            found = Divergence{i, d};
        result.steps = i + 1;
    }
    driver.finish();
    if (found)
        result.report = shrink(beads, actions, *found, mistake);
    return result;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Action>)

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
    const quint64 seed = seedFromEnvironment();
    const qsizetype events = eventsFromEnvironment();
    QElapsedTimer clock;
    clock.start();
    const RunResult r = run(m_beads, seed, events, false, 8);
    if (r.report) {
        print(*r.report, QStringLiteral("with TESSAMO_MODEL_SEED=%1").arg(seed), r.layout);
        QFAIL(qPrintable(QStringLiteral("the program diverged from the model (seed %1); see above").arg(seed)));
    }
    QCOMPARE(r.steps, events);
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
    const auto d = replay(m_beads, actions, false);
    if (d) {
        Report r;
        r.first = *d;
        r.replayed = *d;
        r.reproduced = true;
        r.prefix.assign(actions.begin(), actions.begin() + d->step + 1);
        r.reduced = r.prefix;
        Layout layout;
        layout.client = QSize(976, 285);
        print(r, QStringLiteral("in the recorded sequence"), layout);
        QFAIL("the program diverged from the model; see above");
    }
}

// The harness itself must be able to fail: with a model that takes Ctrl+Right in
// the palette one column only, a run of keys diverges, and the shrinking ends with
// a handful of steps that end in that key.
void TestRandomModel::aWrongModelIsCaughtAndShrunk()
{
    const RunResult r = run(m_beads, 5, 3000, true, 8, true);
    QVERIFY(r.report);
    QVERIFY(r.report->reproduced);
    QVERIFY(!r.report->prefix.empty());
    const Action &last = r.report->reduced.back();
    QVERIFY2(r.report->reduced.size() <= 4, qPrintable(QString::number(r.report->reduced.size())));
    QCOMPARE(last.kind, Kind::Key);
    QCOMPARE(last.key, int(Qt::Key_Right));
    QVERIFY(last.mods & Qt::ControlModifier);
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
