// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The reference model's driver through a real X server, for the tests that drive a
// real window with XTEST: tst_xinputmodel (the program's window on X11 under
// openbox) and tst_wineinputmodel (the Windows program in Wine's desktop, which
// reads the same X input and hands it on as Windows messages). The random user's
// steps become pointer moves, button presses and releases, double clicks, drags,
// wheel clicks (buttons 4 and 5) and keys with modifiers; after every step the
// driver reads back what a person could see: the field's and the palette's pixels
// cell by cell against the bead pictures, where the palette's focus rectangle shows
// the picked bead and whether the palette has the focus, and the status text.
// What differs between the two is the window under test (WindowUnderTest): how
// it is opened and closed, how the test knows it has taken in the input, and how
// its status text is read.

#include "BeadPictures.h"
#include "RandomRun.h"
#include "RandomUser.h"
#include "XTestInput.h"

#include <QElapsedTimer>
#include <QTest>

#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace refmodel {

// The window the driver drives, and what the test knows of it.
class WindowUnderTest {
public:
    virtual ~WindowUnderTest() = default;
    // Opens a fresh main window, active; false with the reason in `why`.
    virtual bool open(QString *why) = 0;
    virtual void close() = 0;
    // Where its client area lies on the screen, and its outer size with the frame.
    virtual QRect clientGeometry() = 0;
    virtual QSize outerSize() = 0;
    // Waits until the program has taken in the input made so far; false when it
    // does not answer.
    virtual bool settle() = 0;
    // How long after settle() its paints may still be on their way to the screen.
    virtual int patienceMs() const = 0;
    // The client area's pixels as the screen shows them now, in client coordinates.
    virtual QImage grab(const QRect &rect) = 0;
    // The status text as shown, `shown` being the client area's pixels.
    virtual QString statusText(const QImage &shown) = 0;
    // Two presses of a button closer in time than this are a double click.
    virtual int doubleClickInterval() const = 0;
    // A button went up off the window; the next input follows when this returns.
    virtual void releasedOffWindow() { }
    // Whether a wheel turn at `screen`, off the client area, still goes to the
    // program because the window's frame lies there.
    virtual bool frameTakesWheelAt(QPoint screen) { Q_UNUSED(screen); return false; }
};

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

inline unsigned long keysymOf(int key)
{
    for (const KeyName &k : Keys)
        if (k.qt == key)
            return k.keysym;
    return 0;
}

inline int buttonNumber(Button b)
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
inline LastPress lastPress;

// Drives the real window through the X server and the model with the same actions,
// and compares what the screen shows with what the model expects.
class Driver {
public:
    Driver(XTestInput &x, WindowUnderTest &window, const Beads &beads, bool deliberateMistake = false)
        : m_x(x), m_w(window), m_beads(beads), m_mistake(deliberateMistake)
    {
    }

    bool start(QString *why)
    {
        // The pointer waits far from where the window appears, so that the first
        // move over the window is news.
        m_park = QPoint(m_x.screenSize().width() - 1, m_x.screenSize().height() - 1);
        m_x.movePointer(m_park);
        m_x.sync();
        if (!m_w.open(why))
            return false;
        m_model = Model();
        m_model.deliberateMistake = m_mistake;
        m_pointer = m_park;
        // The window manager may hand out the focus before it has framed the
        // window, after which the window fits its client area to the frame, and
        // before the server asks for the first paint: wait until the window has
        // its outer size of 976 x 285 and the screen shows the start.
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            if (!m_w.settle()) {
                *why = QStringLiteral("the window does not answer");
                return false;
            }
            const QRect client = m_w.clientGeometry();
            m_origin = client.topLeft();
            m_model.layout.client = client.size();
            if (m_w.outerSize() == QSize(976, 285) && differencesNow().isEmpty())
                break;
            if (clock.elapsed() > 20000) {
                *why = QStringLiteral("the window did not settle at its outer size of 976 x 285 showing the start: %1")
                           .arg(differencesNow().join(QLatin1String("; ")));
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
        m_w.settle();
        pointerTo(m_park - m_origin);
        if (m_w.settle())
            return true;
        *why = QStringLiteral("the window does not answer");
        return false;
    }

    void finish()
    {
        if (m_model.held != Button::None)
            m_x.button(buttonNumber(m_model.held), false);
        m_w.settle();
        m_w.close();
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
            if (m_model.held != Button::None)
                break;
            if (m_model.layout.placeAt(modelPoint(a.at)) == Place::OffWindow) {
                pressElsewhere(a);
                break;
            }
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
        case Kind::Release: {
            if (m_model.held == Button::None)
                break;
            const bool heldElsewhere = m_model.heldElsewhere();
            pointerTo(a.at);
            m_x.button(buttonNumber(m_model.held), false);
            m_model.release(modelPoint(a.at));
            if (m_model.layout.placeAt(modelPoint(a.at)) == Place::OffWindow)
                m_w.releasedOffWindow();
            // A move that the window system might make for the program after a
            // release elsewhere has the time to show, and to be caught.
            if (heldElsewhere) {
                m_x.sync();
                QTest::qWait(200);
            }
            break;
        }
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
            const bool reaches = (m_model.held != Button::None && !m_model.heldElsewhere())
                                 || m_model.layout.placeAt(m_pointer - m_origin) != Place::OffWindow
                                 || m_w.frameTakesWheelAt(m_pointer);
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
        if (!m_w.settle())
            m_lost = QStringLiteral("the window did not take in the input within five seconds");
    }

    // What the screen shows differently from what the model expects; empty when
    // nothing does. The pixels are what there is to see, so they are read every
    // time; where the window's paints may reach the screen after settle(), they
    // are read again until they agree or the window's patience runs out.
    QStringList differences(bool /*withPixels*/ = true)
    {
        if (!m_lost.isEmpty())
            return {m_lost};
        QElapsedTimer clock;
        clock.start();
        QStringList d = differencesNow();
        while (!d.isEmpty() && clock.elapsed() < m_w.patienceMs()) {
            QTest::qWait(10);
            d = differencesNow();
        }
        return d;
    }

private:
    QStringList differencesNow()
    {
        QStringList d;
        const QImage shown = m_w.grab(QRect(QPoint(0, 0), m_model.layout.client));
        if (shown.size() != m_model.layout.client)
            return {QStringLiteral("pixels: could not read back the window")};
        d << fieldDifferences(shown) << paletteDifferences(shown);
        const QString status = m_w.statusText(shown);
        if (status != m_model.status)
            d << QStringLiteral("status text: expected \"%1\", actual \"%2\"").arg(m_model.status, status);
        return d;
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
        // The toolkit sees moves over its window, and all moves while a button
        // pressed there is held; none while one pressed elsewhere is.
        const bool seen = !m_model.heldElsewhere()
                          && (m_model.held != Button::None || m_model.layout.placeAt(local) != Place::OffWindow);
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
        const int interval = m_w.doubleClickInterval();
        if (lastPress.button != buttonNumber(button) || lastPress.movedAway || lastPress.clock.elapsed() > interval + 150)
            return;
        const QSize c = m_model.layout.client;
        const QPoint candidates[] = {{c.width() / 2, 12}, {c.width() - 60, c.height() - 6}, {c.width() - 60, 12}};
        for (const QPoint p : candidates) {
            const QPoint g = globalPoint(p);
            auto far = [&](QPoint q) { return std::max(std::abs(g.x() - q.x()), std::abs(g.y() - q.y())) > 20; };
            if (m_model.layout.placeAt(p) == Place::Elsewhere && far(lastPress.global) && far(globalPoint(at))) {
                pointerTo(p);
                m_w.settle();
                return;
            }
        }
        QTest::qWait(interval + 150 - int(lastPress.clock.elapsed()));
    }

    // A press off the window: on the desktop, or over another program's window
    // that lies there. The program hears nothing of it.
    void pressElsewhere(const Action &a)
    {
        modifiersDown(a.mods);
        pointerTo(a.at);
        m_x.button(buttonNumber(a.button), true);
        m_model.pressElsewhere(a.button);
        modifiersUp(a.mods);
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
    WindowUnderTest &m_w;
    const Beads &m_beads;
    bool m_mistake;
    Model m_model;
    QPoint m_origin;  // the client area's top-left on the screen
    QPoint m_pointer; // where the pointer is on the screen
    QPoint m_park;
    QString m_lost;
};

// ---- the random user --------------------------------------------------------------

class Generator : public RandomSteps {
public:
    using RandomSteps::RandomSteps;

protected:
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


// Fresh drivers for the harness. Every step is checked, so the steps up to a
// divergence are the shortest prefix that diverges; a replay must meet a difference
// of the same kind to reproduce it.
inline auto harness(XTestInput &x, WindowUnderTest &window, const Beads &beads, qint64 shrinkBudgetMs,
                    bool mistake = false)
{
    return Harness{[&x, &window, &beads, mistake] { return Driver(x, window, beads, mistake); }, 1, shrinkBudgetMs,
                   true};
}

inline Action wheelAction(int notches, Qt::KeyboardModifiers mods)
{
    Action a;
    a.kind = Kind::Wheel;
    a.delta = 120 * notches;
    a.mods = mods;
    a.moveFirst = false;
    return a;
}

inline Action keyAction(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Action a;
    a.kind = Kind::Key;
    a.key = key;
    a.mods = mods;
    return a;
}

inline Action pointerAction(Kind kind, QPoint at, Button button = Button::None)
{
    Action a;
    a.kind = kind;
    a.at = at;
    a.button = button;
    return a;
}

// The recorded rows (an `actions` column) of the left button pressed off the
// window, on the desktop below it, and held while the pointer comes over the field
// and goes back to the desktop: the desktop holds the pointer, and the readout
// does not change, nor when the button goes up there; the next move over the
// field names its cell. A wait after the held moves gives a program that reads its
// input late the time to show what it took in. The button goes up off the window:
// over the field, Windows makes a move where the pointer is as the desktop lets
// the pointer go, which Wine hands on only at times and X11 not at all. (The right
// button is left out: on Windows its release on the desktop opens the desktop's
// menu.)
inline void addHeldFromElsewhereRows()
{
    Action wait;
    wait.kind = Kind::Wait;
    wait.waitMs = 300;
    const QPoint desktop(400, 480);
    const QPoint cell10x5(4 + 10 * CellW + 6, 36 + 5 * CellH + 3);
    const QPoint cell30x12(4 + 30 * CellW + 6, 36 + 12 * CellH + 3);
    const QPoint cell50x20(4 + 50 * CellW + 6, 36 + 20 * CellH + 3);
    QTest::newRow("a left press on the desktop, held over the field and released on the desktop")
        << std::vector<Action>{pointerAction(Kind::Press, desktop, Button::Left), pointerAction(Kind::Move, cell10x5),
                               pointerAction(Kind::Move, cell30x12), wait, pointerAction(Kind::Release, desktop),
                               pointerAction(Kind::Move, cell50x20)};
}

} // namespace refmodel
