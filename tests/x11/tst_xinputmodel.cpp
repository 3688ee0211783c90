// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real main window on a real X server, driven the way a person drives it and
// checked against the reference model in ReferenceModel.h. Where tst_randommodel
// hands its events straight to the widgets, this test makes them with the XTEST
// extension on Xvfb under openbox: pointer moves, button presses and releases,
// double clicks, drags held long enough for the anchor's 60 ms steps, wheel clicks
// (buttons 4 and 5) with and without Shift, Ctrl and Alt, keys with modifiers,
// Tab and Alt alone. (A second press of a key that is down, which the offscreen
// test sends as an auto-repeat, does not come through XTEST as one: keys here are
// pressed again after a release.) So the X server, the window manager, Qt's xcb
// plugin and its translation of buttons, wheel and modifiers are all under test.
//
// After every step it reads back what a person could see, through its own
// connection to the server and never from the program's variables: the field's
// and the palette's pixels (XGetImage of the window) cell by cell against the bead
// pictures, where the palette's focus rectangle shows the picked bead and whether
// the palette has the focus; and the status text, from the accessibility tree.
// What shows nowhere (the field's current cell, the focus on the field, menu mode)
// is checked by what the following input does; the anchors show nowhere at all.
//
// openbox runs with tests/x11/openbox-rc.xml, which binds no keys and no buttons:
// its stock bindings take Alt with the wheel, Alt+Tab, Alt+Escape and Shift+Alt or
// Ctrl+Alt with the arrows for themselves, and its click-to-focus bindings hold each
// press until the window manager lets it go. Alt+Space and Alt+F4 (the window menu
// and closing) are never sent.
//
// The run is seeded and reproducible. Every step is checked, so the steps up to a
// divergence are the shortest prefix that diverges: the test prints the seed, replays
// that prefix on a fresh window to confirm it, drops the steps the divergence does
// not need, and prints both.
// A longer run, or another seed, is one command from the source folder:
//   TESSAMO_XMODEL_SEED=random TESSAMO_XMODEL_EVENTS=300000 tests/e2e/run-on-xvfb.sh --openbox-config tests/x11/openbox-rc.xml build/tests/tst_xinputmodel randomInputMatchesTheModel

#include "BeadPictures.h"
#include "MainWindowFixture.h"
#include "RandomRun.h"
#include "RandomUser.h"
#include "XTestInput.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QStyleHints>

#include <X11/keysym.h>

#include <optional>
#include <vector>

using namespace refmodel;

namespace {

// The keys the test presses, as Qt names them and as the X server does.
struct KeyName {
    int qt;
    unsigned long keysym;
};

constexpr KeyName Keys[] = {
    {Qt::Key_Left, XK_Left},     {Qt::Key_Right, XK_Right},   {Qt::Key_Up, XK_Up},
    {Qt::Key_Down, XK_Down},     {Qt::Key_Home, XK_Home},     {Qt::Key_End, XK_End},
    {Qt::Key_PageUp, XK_Prior},  {Qt::Key_PageDown, XK_Next}, {Qt::Key_Return, XK_Return},
    {Qt::Key_Enter, XK_KP_Enter}, {Qt::Key_Escape, XK_Escape}, {Qt::Key_F2, XK_F2},
    {Qt::Key_A, XK_a},           {Qt::Key_5, XK_5},           {Qt::Key_Space, XK_space},
    {Qt::Key_Insert, XK_Insert}, {Qt::Key_Delete, XK_Delete}, {Qt::Key_Backspace, XK_BackSpace},
    {Qt::Key_Tab, XK_Tab},       {Qt::Key_Backtab, XK_Tab},   {Qt::Key_F5, XK_F5},
};

unsigned long keysymOf(int key)
{
    for (const KeyName &k : Keys)
        if (k.qt == key)
            return k.keysym;
    return 0;
}

int buttonNumber(Button b)
{
    switch (b) {
    case Button::Left: return 1;
    case Button::Middle: return 2;
    case Button::Right: return 3;
    case Button::None: break;
    }
    return 0;
}

// The last press the X server saw, whichever window it went to: Qt takes two
// presses of one button close in time and place as a double click, also across
// two windows of one test, so the driver keeps apart presses that are not meant as
// one.
struct LastPress {
    int button = 0;
    QPoint global;
    QElapsedTimer clock;
    bool movedAway = true; // the pointer was seen beyond the double-click distance since
};
LastPress lastPress;

// Drives the real window through the X server and the model with the same actions,
// and compares what the screen shows with what the model expects.
class Driver {
public:
    Driver(XTestInput &x, const Beads &beads, bool deliberateMistake = false)
        : m_x(x), m_beads(beads), m_mistake(deliberateMistake)
    {
    }

    bool start(QString *why)
    {
        // The pointer waits far from where the window appears, so that the first
        // move over the window is news.
        m_park = QPoint(m_x.screenSize().width() - 1, m_x.screenSize().height() - 1);
        m_x.movePointer(m_park);
        // A first start on a fresh machine may spend seconds building font caches.
        if (!fixture::openMainWindow() && !QTest::qWaitForWindowActive(Form1, 20000)) {
            *why = QStringLiteral("the window did not become active");
            return false;
        }
        m_window = Form1->winId();
        m_model = Model();
        m_model.deliberateMistake = m_mistake;
        m_pointer = m_park;
        m_status = findStatusPanel();
        if (!m_status) {
            *why = QStringLiteral("the accessibility tree has no status panel");
            return false;
        }
        // The window manager may hand out the focus before it has framed the
        // window, after which the window fits its client area to the frame, and
        // before the server asks for the first paint: wait until the window has
        // its outer size of 976 x 285 and the screen shows the start.
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            if (!m_x.settle(m_window)) {
                *why = QStringLiteral("the window does not answer");
                return false;
            }
            const QRect client = m_x.clientGeometry(m_window);
            m_origin = client.topLeft();
            m_model.layout.client = client.size();
            if (m_x.outerSize(m_window) == QSize(976, 285) && differences().isEmpty())
                break;
            if (clock.elapsed() > 5000) {
                *why = QStringLiteral("the window did not settle at its outer size of 976 x 285 showing the start: %1")
                           .arg(differences().join(QLatin1String("; ")));
                return false;
            }
            QTest::qWait(10);
        }
        // Qt drops a move to the point where it last saw the pointer. The pointer
        // went to its park with no window of this process to see it, so that point
        // is where the last window saw it go, and a first press there would come
        // without its move. A move over a place where moves change nothing, and back,
        // tells this window where the pointer is.
        pointerTo(QPoint(m_model.layout.client.width() / 2, 12));
        m_x.settle(m_window);
        pointerTo(m_park - m_origin);
        if (m_x.settle(m_window))
            return true;
        *why = QStringLiteral("the window does not answer");
        return false;
    }

    void finish()
    {
        if (m_model.held != Button::None)
            m_x.button(buttonNumber(m_model.held), false);
        m_x.settle(m_window);
        fixture::closeMainWindow();
    }

    const Model &model() const { return m_model; }

    // Applies the action to the program and to the model and waits until the
    // program has taken it in. Actions that make no sense in the current state (a
    // release with no button held) are skipped by both.
    void apply(const Action &a)
    {
        switch (a.kind) {
        case Kind::Move:
            pointerTo(a.at);
            break;
        case Kind::Press:
            if (m_model.held != Button::None || m_model.layout.placeAt(a.at) == Place::OffWindow)
                break;
            keepApartFromLastPress(a.button, a.at);
            modifiersDown(a.mods);
            pointerTo(a.at);
            pressButton(a.button);
            m_model.press(a.button, a.mods & Qt::ShiftModifier, a.at, false);
            modifiersUp(a.mods);
            break;
        case Kind::DoubleClick: {
            if (m_model.held != Button::None || m_model.layout.placeAt(a.at) == Place::OffWindow)
                break;
            keepApartFromLastPress(a.button, a.at);
            modifiersDown(a.mods);
            pointerTo(a.at);
            pressButton(a.button);
            m_model.press(a.button, a.mods & Qt::ShiftModifier, a.at, false);
            m_x.button(buttonNumber(a.button), false);
            m_model.release(a.at);
            pointerTo(a.at2);
            pressButton(a.button);
            m_model.press(a.button, a.mods & Qt::ShiftModifier, a.at2, true);
            modifiersUp(a.mods);
            break;
        }
        case Kind::Release:
            if (m_model.held == Button::None)
                break;
            pointerTo(a.at);
            m_x.button(buttonNumber(m_model.held), false);
            m_model.release(modelPoint(a.at));
            break;
        case Kind::Wait:
            QTest::qWait(a.waitMs);
            break;
        case Kind::WaitForSteps:
            // Held drags here end with waits of their own, long enough for the steps.
            break;
        case Kind::Wheel: {
            if (a.moveFirst)
                pointerTo(a.at);
            // Over no window of ours the turn goes to another window, unless a held
            // button keeps the pointer with ours.
            const bool reaches = m_model.held != Button::None
                                 || m_model.layout.placeAt(m_pointer - m_origin) != Place::OffWindow;
            const bool menuModeBefore = m_model.menuMode;
            modifiersDown(a.mods);
            // One click of the wheel is button 4 (away from the user) or 5 pressed and released.
            for (int i = 0; i < std::abs(a.delta) / WheelStep; ++i) {
                const int button = a.delta > 0 ? 4 : 5;
                m_x.button(button, true);
                m_x.button(button, false);
                if (reaches)
                    m_model.wheel(a.delta > 0 ? WheelStep : -WheelStep);
            }
            modifiersUp(a.mods);
            // Turning the wheel is no key: Alt went down and up with no other key or
            // press between, which is Alt alone.
            if (a.mods == Qt::AltModifier && !menuModeBefore)
                m_model.altAlone();
            break;
        }
        case Kind::Key: {
            modifiersDown(a.mods);
            const unsigned long keysym = keysymOf(a.key);
            for (int i = 0; i <= a.repeats; ++i) {
                m_x.key(keysym, true);
                m_model.keyPress(a.key, a.mods);
                m_x.key(keysym, false);
            }
            modifiersUp(a.mods);
            break;
        }
        case Kind::AltAlone:
            m_x.key(XK_Alt_L, true);
            m_x.key(XK_Alt_L, false);
            m_model.altAlone();
            break;
        }
        if (!m_x.settle(m_window))
            m_lost = QStringLiteral("the window did not take in the input within five seconds");
    }

    // What the screen shows differently from what the model expects; empty when
    // nothing does. The pixels are what there is to see, so they are read every time.
    QStringList differences(bool /*withPixels*/ = true)
    {
        QStringList d;
        if (!m_lost.isEmpty())
            return {m_lost};
        const QImage shown = m_x.grab(m_window, QRect(QPoint(0, 0), m_model.layout.client));
        if (shown.size() != m_model.layout.client)
            return {QStringLiteral("pixels: could not read back the window")};
        d << fieldDifferences(shown) << paletteDifferences(shown);
        const QString status = m_status ? m_status->text(QAccessible::Value) : QStringLiteral("(no status panel)");
        if (status != m_model.status)
            d << QStringLiteral("status text: expected \"%1\", actual \"%2\"").arg(m_model.status, status);
        return d;
    }

private:
    static QAccessibleInterface *findStatusPanel()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form1);
        for (int i = 0; window && i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            if (child && child->role() == QAccessible::StatusBar)
                return child->childCount() > 0 ? child->child(0) : nullptr;
        }
        return nullptr;
    }

    // The client point the pointer really reaches: the screen's edge stops it.
    QPoint globalPoint(QPoint at) const
    {
        const QSize screen = m_x.screenSize();
        const QPoint g = at + m_origin;
        return QPoint(std::clamp(g.x(), 0, screen.width() - 1), std::clamp(g.y(), 0, screen.height() - 1));
    }
    QPoint modelPoint(QPoint at) const { return globalPoint(at) - m_origin; }

    void pointerTo(QPoint at)
    {
        const QPoint global = globalPoint(at);
        if (global == m_pointer)
            return; // a pointer that does not move reports nothing
        m_x.movePointer(global);
        m_pointer = global;
        const QPoint local = global - m_origin;
        m_model.move(local);
        // The toolkit sees moves over its window, and all moves while a button is held.
        const bool seen = m_model.held != Button::None || m_model.layout.placeAt(local) != Place::OffWindow;
        const QPoint away = global - lastPress.global;
        if (seen && std::max(std::abs(away.x()), std::abs(away.y())) > 10)
            lastPress.movedAway = true;
    }

    // A press of the button that pressed last, soon after and near, would be the
    // second of a double click. Before such a press the pointer goes over a place
    // where moves change nothing and far enough to end the double click, then on to
    // the press: the model sees the same moves either way.
    void keepApartFromLastPress(Button button, QPoint at)
    {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (lastPress.button != buttonNumber(button) || lastPress.movedAway || lastPress.clock.elapsed() > interval + 150)
            return;
        const QSize c = m_model.layout.client;
        const QPoint candidates[] = {{c.width() / 2, 12}, {c.width() - 60, c.height() - 6}, {c.width() - 60, 12}};
        for (const QPoint p : candidates) {
            const QPoint g = globalPoint(p);
            auto far = [&](QPoint q) { return std::max(std::abs(g.x() - q.x()), std::abs(g.y() - q.y())) > 20; };
            if (m_model.layout.placeAt(p) == Place::Elsewhere && far(lastPress.global) && far(globalPoint(at))) {
                pointerTo(p);
                m_x.settle(m_window);
                return;
            }
        }
        QTest::qWait(interval + 150 - int(lastPress.clock.elapsed()));
    }

    void pressButton(Button button)
    {
        m_x.button(buttonNumber(button), true);
        lastPress.button = buttonNumber(button);
        lastPress.global = m_pointer;
        lastPress.clock.start();
        lastPress.movedAway = false;
    }

    // Alt goes down first: after Shift, the Alt key is Meta on the usual layouts.
    void modifiersDown(Qt::KeyboardModifiers mods)
    {
        if (mods & Qt::AltModifier)
            m_x.key(XK_Alt_L, true);
        if (mods & Qt::ControlModifier)
            m_x.key(XK_Control_L, true);
        if (mods & Qt::ShiftModifier)
            m_x.key(XK_Shift_L, true);
        m_model.modifierPress(mods);
    }

    void modifiersUp(Qt::KeyboardModifiers mods)
    {
        if (mods & Qt::ShiftModifier)
            m_x.key(XK_Shift_L, false);
        if (mods & Qt::ControlModifier)
            m_x.key(XK_Control_L, false);
        if (mods & Qt::AltModifier)
            m_x.key(XK_Alt_L, false);
    }

    QStringList fieldDifferences(const QImage &shown) const
    {
        QStringList d;
        const QPoint origin = m_model.layout.fieldClient().topLeft();
        int wrong = 0;
        for (int r = 0; r < FieldRows; ++r)
            for (int c = 0; c < FieldCols; ++c) {
                const int expected = m_model.pattern[c][r];
                const QPoint topLeft = origin + QPoint(c * CellW, r * CellH);
                if (showsBead(shown, topLeft, m_beads.pictures[size_t(expected)]))
                    continue;
                if (wrong++ < 5) {
                    const int bead = m_beads.shownAt(shown, topLeft, expected);
                    d << QStringLiteral("field pixels: cell (%1, %2) shows %3, expected bead %4")
                             .arg(c).arg(r)
                             .arg(bead < 0 ? QStringLiteral("no bead") : QStringLiteral("bead %1").arg(bead))
                             .arg(expected);
                }
            }
        if (wrong > 5)
            d << QStringLiteral("field pixels: %1 cells in all differ").arg(wrong);
        return d;
    }

    QStringList paletteDifferences(const QImage &shown) const
    {
        QStringList d;
        const QPoint origin = m_model.layout.paletteClient().topLeft();
        const bool focused = m_model.focus == Grid::Palette;
        QStringList marked;
        for (int c = 0; c < PaletteCols; ++c) {
            const QImage &bead = m_beads.pictures[size_t(c)];
            const QImage cell = shown.copy(QRect(origin + QPoint(c * CellW, 0), QSize(CellW, CellH)));
            // The focus rectangle runs along the cell's outermost pixels; inside it
            // the bead shows unchanged.
            bool borderChanged = false;
            bool insideChanged = false;
            for (int y = 0; y < CellH; ++y)
                for (int x = 0; x < CellW; ++x) {
                    const bool edge = x == 0 || y == 0 || x == CellW - 1 || y == CellH - 1;
                    (edge ? borderChanged : insideChanged) |= cell.pixel(x, y) != bead.pixel(x, y);
                }
            if (insideChanged)
                d << QStringLiteral("palette pixels: bead %1 is not shown").arg(c);
            else if (borderChanged)
                marked << QString::number(c);
        }
        const QString expected = focused ? QString::number(m_model.palette.current.x()) : QString();
        if (marked.join(QLatin1Char(' ')) != expected)
            d << QStringLiteral("palette pixels: the focus rectangle is on %1, expected %2")
                     .arg(marked.isEmpty() ? QStringLiteral("no bead") : QStringLiteral("bead ") + marked.join(QLatin1String(", ")),
                          focused ? QStringLiteral("bead ") + expected : QStringLiteral("none (the palette has no focus)"));
        return d;
    }

    XTestInput &m_x;
    const Beads &m_beads;
    bool m_mistake;
    Model m_model;
    unsigned long m_window = 0;
    QPoint m_origin;  // the client area's top-left on the screen
    QPoint m_pointer; // where the pointer is on the screen
    QPoint m_park;
    QAccessibleInterface *m_status = nullptr;
    QString m_lost;
};

// ---- the random user --------------------------------------------------------------

class Generator : public RandomSteps {
public:
    using RandomSteps::RandomSteps;

private:
    // Points far off the window stay within 2000 pixels: the screen's edge stops
    // the pointer anyway. Moves and releases go without modifiers, and waits come
    // also with no steps going on.
    Limits limits() const override
    {
        return Limits{2000, onRing, 10, 12, true, 30, {14, 18, 34, 48, 51}, {46, 60, 68, 76}, false, false, true};
    }

    // A pixel of the 2-pixel sunken edge: a side, then a point along it.
    static QPoint onRing(Dice &d, const QRect &outer)
    {
        switch (d.pick(4)) {
        case 0: return QPoint(outer.left() + d.pick(2), d.between(outer.top(), outer.bottom()));
        case 1: return QPoint(outer.right() - d.pick(2), d.between(outer.top(), outer.bottom()));
        case 2: return QPoint(d.between(outer.left(), outer.right()), outer.top() + d.pick(2));
        default: return QPoint(d.between(outer.left(), outer.right()), outer.bottom() - d.pick(2));
        }
    }

    Action wheel(const Model &m) override
    {
        static const int notches[] = {1, 1, 1, 1, -1, -1, -1, -1, 2, -2, 3, -3};
        Action a;
        a.kind = Kind::Wheel;
        a.delta = 120 * notches[pick(int(std::size(notches)))];
        a.moveFirst = pick(3) != 0;
        a.at = point(m);
        switch (pick(12)) {
        case 0: a.mods = Qt::ShiftModifier; break;
        case 1: a.mods = Qt::ControlModifier; break;
        case 2: case 3: case 4: a.mods = Qt::AltModifier; break;
        case 5: a.mods = Qt::AltModifier | Qt::ShiftModifier; break;
        case 6: a.mods = Qt::AltModifier | Qt::ControlModifier; break;
        default: break;
        }
        return a;
    }
};

// ---- running ------------------------------------------------------------------------

// About 100 s of input here, and a few seconds for the recorded sequences and the
// check that a wrong model is caught.
qsizetype eventsFromEnvironment()
{
    return refmodel::eventsFromEnvironment("TESSAMO_XMODEL_EVENTS", 30000);
}

// Fresh drivers for the harness. Every step is checked, so the steps up to a
// divergence are the shortest prefix that diverges; a replay must meet a difference
// of the same kind to reproduce it.
auto harness(XTestInput &x, const Beads &beads, qint64 shrinkBudgetMs, bool mistake = false)
{
    return Harness{[&x, &beads, mistake] { return Driver(x, beads, mistake); }, 1, shrinkBudgetMs, true};
}

Action wheelAction(int notches, Qt::KeyboardModifiers mods)
{
    Action a;
    a.kind = Kind::Wheel;
    a.delta = 120 * notches;
    a.mods = mods;
    a.moveFirst = false;
    return a;
}

Action keyAction(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Action a;
    a.kind = Kind::Key;
    a.key = key;
    a.mods = mods;
    return a;
}

} // namespace

class TestXInputModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QString why;
        QVERIFY2(m_x.open(&why), qPrintable(why));
        QVERIFY2(m_beads.load(), "the bead strip is not 21 beads of 12 x 7");
    }

    void randomInputMatchesTheModel()
    {
        const quint64 seed = seedFromEnvironment("TESSAMO_XMODEL_SEED", 20261212);
        const qsizetype events = eventsFromEnvironment();
        QElapsedTimer clock;
        clock.start();
        const QString diverged = harness(m_x, m_beads, 180000).seededRunDiverges<Generator>(seed, "TESSAMO_XMODEL_SEED", events);
        const qint64 ms = clock.elapsed();
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
        qInfo("seed %llu: %lld events through the X server matched the model in %lld ms (%.0f events/s)", seed,
              qlonglong(events), ms, ms > 0 ? 1000.0 * double(events) / double(ms) : 0.0);
    }

    // Sequences that once diverged, kept as they were shrunk.
    void recordedSequenceMatchesTheModel_data()
    {
        QTest::addColumn<std::vector<Action>>("actions");
        // The palette has the focus at start: Right five times picks bead 5.
        Action pickBead = keyAction(Qt::Key_Right);
        pickBead.repeats = 4;
        // A click on cell (3, 10) of the field writes it and gives the field the focus.
        Action press;
        press.kind = Kind::Press;
        press.button = Button::Left;
        press.at = QPoint(4 + 3 * CellW + 6, 36 + 10 * CellH + 3);
        Action release = press;
        release.kind = Kind::Release;
        // Qt on X11 hands a wheel turn made with Alt held over as a horizontal turn;
        // the field must move all the same: two clicks away from the user with Alt held
        // write (3, 9) and (3, 8). Alt went down and up alone, so menu mode is on until
        // Escape; then Down writes (3, 9) once more.
        QTest::newRow("Alt with the wheel moves the field's current cell")
            << std::vector<Action>{pickBead, press, release, wheelAction(2, Qt::AltModifier), keyAction(Qt::Key_Escape),
                                   keyAction(Qt::Key_Down)};
        QTest::newRow("Ctrl+Alt and Shift+Alt with the wheel")
            << std::vector<Action>{pickBead, press, release, wheelAction(-1, Qt::AltModifier | Qt::ControlModifier),
                                   wheelAction(-1, Qt::AltModifier | Qt::ShiftModifier), keyAction(Qt::Key_Right)};
        QTest::newRow("Shift and Ctrl with the wheel")
            << std::vector<Action>{pickBead, press, release, wheelAction(3, Qt::ShiftModifier),
                                   wheelAction(-1, Qt::ControlModifier), keyAction(Qt::Key_Left)};
    }

    void recordedSequenceMatchesTheModel()
    {
        QFETCH(std::vector<Action>, actions);
        const QString diverged = harness(m_x, m_beads, 180000).recordedDiverges(actions);
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    }

    // The harness itself must be able to fail: with a model that takes Ctrl+Right in
    // the palette one column only, a run of keys diverges (the palette's focus
    // rectangle is elsewhere), and the shrinking ends with a handful of steps that end
    // in that key.
    void aWrongModelIsCaughtAndShrunk()
    {
        const auto h = harness(m_x, m_beads, 60000, true);
        const RunResult r = h.run(Generator(5, true), 1000);
        QVERIFY2(r.failedStart.isEmpty(), qPrintable(r.failedStart));
        const QString verdict = wrongModelVerdict(r);
        if (!verdict.isEmpty() && r.report)
            h.printReport(*r.report, QStringLiteral("with the wrong model"), r.layout);
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
    }

private:
    XTestInput m_x;
    Beads m_beads;
};

int main(int argc, char **argv)
{
    // A long run outlasts QTest's five-minute watchdog for one test function;
    // allow a second per hundred events on top.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(300000 + qint64(eventsFromEnvironment()) * 10));
    Vcl::Application application(argc, argv);
    TestXInputModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xinputmodel.moc"
