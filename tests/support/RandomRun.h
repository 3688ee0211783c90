// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The random-input harness that both drivers of the reference model run on:
// tst_randommodel hands its events straight to the widgets, tst_xinputmodel makes
// them with XTEST through a real X server. Everything else is here: the steps a
// random user takes, a seeded run, the replay of a sequence on a fresh window, the
// shrinking of a run that diverged and the report.
//
// A driver applies a step to the program and to the model and says what differs:
//   bool start(QString *why);                  // a fresh window; why it failed
//   void apply(const Action &step);            // steps that make no sense now are skipped by both
//   QStringList differences(bool withPixels);  // empty when nothing differs
//   void finish();
//   const Model &model() const;
// and a generator offers `Action next(const Model &)`.

#include "BeadPictures.h"
#include "RandomUser.h"
#include "ReferenceModel.h"
#include "Shrink.h"

#include <QImage>
#include <QKeySequence>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <optional>
#include <vector>

namespace refmodel {

enum class Kind { Press, DoubleClick, Move, Release, Wait, WaitForSteps, Wheel, Key, AltAlone };

// One step of the user.
struct Action {
    Kind kind = Kind::Key;
    Button button = Button::None;
    Qt::KeyboardModifiers mods;
    QPoint at;             // window client coordinates
    QPoint at2;            // the second press of a double click
    bool moveFirst = true; // a wheel turn: move there first, or turn where the pointer is
    int key = 0;           // a Qt key code
    int repeats = 0;       // presses after the first, the modifiers held throughout
    int delta = 0;         // wheel units, 120 a click, positive away from the user
    int waitMs = 0;
};

inline QString keyName(int key)
{
    const QString name = QKeySequence(key).toString();
    return name.isEmpty() ? QStringLiteral("key 0x%1").arg(key, 0, 16) : name;
}

inline QString describe(const Action &a, const Layout &layout)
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
        return QStringLiteral("%1wheel %2 units %3")
            .arg(modsText(a.mods))
            .arg(a.delta)
            .arg(a.moveFirst ? QStringLiteral("at %1").arg(where(layout, a.at)) : QStringLiteral("where the pointer is"));
    case Kind::Key:
        return QStringLiteral("key %1%2%3")
            .arg(modsText(a.mods), keyName(a.key), a.repeats ? QStringLiteral(" %1 times").arg(a.repeats + 1) : QString());
    case Kind::AltAlone:
        return QStringLiteral("Alt pressed and released alone");
    }
    return {};
}

// The bead pictures, cut from the compiled-in strip, for reading cells off the window.
struct Beads {
    std::vector<QImage> pictures;
    bool load()
    {
        pictures = beadPictures();
        return !pictures.empty();
    }

    // Which bead the 12 x 7 block at `topLeft` shows, -1 for none; `likely` first.
    int shownAt(const QImage &shown, QPoint topLeft, int likely) const
    {
        if (showsBead(shown, topLeft, pictures[size_t(likely)]))
            return likely;
        for (int i = 0; i < PaletteCols; ++i)
            if (i != likely && showsBead(shown, topLeft, pictures[size_t(i)]))
                return i;
        return -1;
    }
};

// The steps a random user takes alike through either driver. What a driver can
// make differs in a few limits, which it gives; when and which steps come is its
// generator's.
class RandomSteps : protected Dice {
public:
    struct Limits {
        int farOff = 20000; // how far off the window a point may lie
        QPoint (*onRing)(Dice &, const QRect &) = nullptr; // a pixel of a grid's sunken edge
        int altPressOneIn = 0;      // presses with Alt added: one in this many, 0 for none
        int altKeyOneIn = 16;       // keys with Alt added
        bool ctrlAltEraseKept = false; // the server keeps Ctrl+Alt+Backspace and Delete
        int longRepeats = 90;       // the most presses after the first in a long auto-repeat
        // While no button is held, out of 100: below the first a press, then a
        // double click, a move, a wheel turn and Alt alone; keys above the last.
        int idleUpTo[5] = {14, 18, 34, 46, 49};
        // While one is held: a move, a release, a wheel turn and a wait; the rest
        // are keys.
        int heldUpTo[4] = {50, 64, 72, 76};
        bool heldMods = true;        // moves and releases with modifiers held
        bool releaseOnTrack = true;  // half the releases where the drag last was
        bool waitWhenIdle = false;   // one in four waits also with no steps going on
        bool altSwitchKept = false;  // the system keeps Alt+Tab, Alt+Shift+Tab and Alt+Esc
    };

    explicit RandomSteps(quint64 seed, bool keysOnly = false)
        : Dice(seed), m_keysOnly(keysOnly)
    {
    }
    virtual ~RandomSteps() = default;

    // The next step, for the model's state now.
    Action next(const Model &m)
    {
        if (m_keysOnly)
            return key();
        const int roll = pick(100);
        if (m.held != Button::None)
            return heldStep(m, roll);
        const Limits l = limits();
        const int *upTo = l.idleUpTo;
        if (roll >= upTo[4])
            return key();
        if (roll < upTo[1])
            return press(m, roll < upTo[0] ? Kind::Press : Kind::DoubleClick);
        if (roll < upTo[2])
            return moveTo(point(m));
        if (roll < upTo[3])
            return wheel(m);
        Action a;
        a.kind = Kind::AltAlone;
        return a;
    }

protected:
    // What the driver can make.
    virtual Limits limits() const = 0;
    virtual Action wheel(const Model &m) = 0;
    // A step the driver adds while a button is held, for `roll` out of 100 above
    // the waits; none by default.
    virtual std::optional<Action> heldExtra(const Model &, int) { return std::nullopt; }

    // A step while a button is held, `roll` out of 100.
    Action heldStep(const Model &m, int roll)
    {
        const Limits l = limits();
        const int *upTo = l.heldUpTo;
        Action a;
        if (roll < upTo[0]) {
            a = moveTo(point(m), heldMods());
        } else if (roll < upTo[1]) {
            a = moveTo(releasePoint(m), heldMods());
            a.kind = Kind::Release;
        } else if (roll < upTo[2]) {
            a = wheel(m);
        } else if (roll < upTo[3] && (m.autoStepping() || (l.waitWhenIdle && pick(4) == 0))) {
            a.kind = Kind::Wait;
            a.waitMs = 20 + pick(120);
        } else if (const std::optional<Action> extra = heldExtra(m, roll)) {
            a = *extra;
        } else {
            a = key();
        }
        return a;
    }

    Qt::KeyboardModifiers heldMods() { return limits().heldMods ? mods() : Qt::KeyboardModifiers(); }

    // Where a held button goes up: anywhere, or (for half the releases of a drag)
    // where the drag was last seen.
    QPoint releasePoint(const Model &m)
    {
        if (!limits().releaseOnTrack || pick(2) || !m.selecting)
            return point(m);
        const QRect client = m.selectingGrid == Grid::Field ? m.layout.fieldClient() : m.layout.paletteClient();
        return m.lastPointer + client.topLeft();
    }

    static Action moveTo(QPoint at, Qt::KeyboardModifiers mods = {})
    {
        Action a;
        a.kind = Kind::Move;
        a.at = at;
        a.mods = mods;
        return a;
    }

    Qt::KeyboardModifiers mods() { return someModifiers(*this); }
    QPoint point(const Model &m) { return refmodel::point(*this, m.layout, limits().farOff, limits().onRing); }
    QPoint pressPoint(const Model &m) { return refmodel::pressPoint(*this, m.layout, limits().farOff, limits().onRing); }

    Action press(const Model &m, Kind kind)
    {
        Action a;
        a.kind = kind;
        a.button = someButton(*this);
        a.mods = limits().altPressOneIn && pick(limits().altPressOneIn) == 0 ? Qt::AltModifier | mods() : mods();
        a.at = pressPoint(m);
        a.at2 = secondPress(*this, m.layout, a.at);
        return a;
    }

    Action key()
    {
        Action a;
        a.kind = Kind::Key;
        a.key = someKey(*this);
        a.mods = mods();
        if (a.key == Qt::Key_Backtab)
            a.mods |= Qt::ShiftModifier;
        // Alt with a key: never Alt+Space or Alt+F4, which belong to the window menu.
        const bool erase = a.key == Qt::Key_Backspace || a.key == Qt::Key_Delete;
        const bool switches = a.key == Qt::Key_Tab || a.key == Qt::Key_Backtab || a.key == Qt::Key_Escape;
        const bool reserved = a.key == Qt::Key_Space
                              || (limits().ctrlAltEraseKept && (a.mods & Qt::ControlModifier) && erase)
                              || (limits().altSwitchKept && switches);
        if (pick(limits().altKeyOneIn) == 0 && !reserved)
            a.mods |= Qt::AltModifier;
        if (a.key != Qt::Key_Tab && a.key != Qt::Key_Backtab && pick(8) == 0)
            a.repeats = pick(4) ? between(1, 5) : between(6, limits().longRepeats);
        return a;
    }

private:
    bool m_keysOnly;
};

struct RunResult {
    std::optional<Report<Action>> report;
    qsizetype steps = 0;
    Layout layout;
    QString failedStart; // why the window did not open; empty when it did
};

// Runs and replays with fresh drivers from `makeDriver()`, checks pixels every
// `pixelEvery` steps in a run (and at its end; a replay checks them at every step)
// and shrinks within `shrinkBudgetMs`, keeping to divergences of the same kind
// with `sameKind`.
template <typename MakeDriver>
struct Harness {
    MakeDriver makeDriver;
    int pixelEvery = 1;
    qint64 shrinkBudgetMs = 90000;
    bool sameKind = false;

    // Runs `actions` on a fresh window, checking everything after every step.
    // Returns the first divergence, if any, and in `layout`, if given, the layout
    // of the window it ran on.
    std::optional<Divergence> replay(const std::vector<Action> &actions, Layout *layout = nullptr) const
    {
        auto driver = makeDriver();
        QString why;
        if (!driver.start(&why))
            return Divergence{0, {why}};
        if (layout)
            *layout = driver.model().layout;
        std::optional<Divergence> found;
        for (qsizetype i = 0; i < qsizetype(actions.size()) && !found; ++i) {
            driver.apply(actions[size_t(i)]);
            const QStringList d = driver.differences(true);
            if (!d.isEmpty())
                found = Divergence{i, d};
        }
        driver.finish();
        return found;
    }

    // `events` steps of `generator` on a fresh window, then the shrunk report of a
    // divergence, if any.
    template <typename Generator>
    RunResult run(Generator generator, qsizetype events) const
    {
        RunResult result;
        std::vector<Action> actions;
        actions.reserve(size_t(events));
        auto driver = makeDriver();
        if (!driver.start(&result.failedStart))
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
            result.report = shrink(actions, *found, [this](const std::vector<Action> &a) { return replay(a); },
                                   shrinkBudgetMs, sameKind);
        return result;
    }

    // A run of `events` steps of a Generator from `seed`, which `seedVariable` sets:
    // empty when every step matched the model, else why not, with the report printed.
    template <typename Generator>
    QString seededRunDiverges(quint64 seed, const char *seedVariable, qsizetype events) const
    {
        const RunResult r = run(Generator(seed), events);
        if (!r.failedStart.isEmpty())
            return r.failedStart;
        if (r.report) {
            printReport(*r.report, QStringLiteral("with %1=%2").arg(QLatin1String(seedVariable)).arg(seed), r.layout);
            return QStringLiteral("the program diverged from the model (seed %1); see above").arg(seed);
        }
        if (r.steps != events)
            return QStringLiteral("%1 of %2 steps were taken").arg(r.steps).arg(events);
        return {};
    }

    // A sequence kept from an earlier divergence: empty when it matches the model
    // now, else why not, with the report printed.
    QString recordedDiverges(const std::vector<Action> &actions) const
    {
        Layout layout;
        const std::optional<Divergence> d = replay(actions, &layout);
        if (!d)
            return {};
        printReport(unshrunk(actions, *d), QStringLiteral("in the recorded sequence"), layout);
        return QStringLiteral("the program diverged from the model; see above");
    }

    static void printReport(const Report<Action> &r, const QString &origin, const Layout &layout)
    {
        print(r, origin, [&](const Action &a) { return describe(a, layout); });
    }
};

template <typename MakeDriver>
Harness(MakeDriver, int, qint64, bool) -> Harness<MakeDriver>;

// What a run with the deliberately wrong model must show, so that the harness is
// known to fail: a divergence, reproduced, shrunk to a handful of steps that end
// in Ctrl+Right. Empty when it does; else what is missing.
inline QString wrongModelVerdict(const RunResult &r)
{
    if (!r.report)
        return QStringLiteral("the wrong model was not caught");
    if (!r.report->reproduced)
        return QStringLiteral("the divergence was not reproduced");
    if (r.report->prefix.empty())
        return QStringLiteral("no prefix was kept");
    if (r.report->reduced.size() > 4)
        return QStringLiteral("shrunk to %1 steps, not 4 or fewer").arg(r.report->reduced.size());
    const Action &last = r.report->reduced.back();
    if (last.kind != Kind::Key || last.key != int(Qt::Key_Right) || !(last.mods & Qt::ControlModifier))
        return QStringLiteral("the last step is not Ctrl+Right");
    return {};
}

} // namespace refmodel

Q_DECLARE_METATYPE(std::vector<refmodel::Action>)
