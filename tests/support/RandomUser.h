// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the random-input tests share of their random user: a seeded source of
// choices, the points where a person might put the pointer (weighted to the places
// where things change), the button, modifiers and key of an input, the seed and
// number of events a run takes from the environment, and the words the reports use
// for an input's modifiers, button and place. Each test keeps the choices that
// belong to its way of sending input (what a wheel turn or a key repeat is).
// The order of the draws is part of each test's recorded sequences: change it and
// a seed no longer means the same run.

#include "ReferenceModel.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <iterator>
#include <random>

namespace refmodel {

// The seeded source: pick(n) is one of 0 .. n - 1, between(lo, hi) one of lo .. hi.
struct Dice {
    explicit Dice(quint64 seed)
        : rng(seed)
    {
    }
    int pick(int n) { return int(rng() % quint64(n)); }
    int between(int lo, int hi) { return lo + pick(hi - lo + 1); }

    std::mt19937_64 rng;
};

inline QPoint inRect(Dice &d, const QRect &r)
{
    return QPoint(d.between(r.left(), r.right()), d.between(r.top(), r.bottom()));
}

// Shift, Ctrl, both or none, none half the time.
inline Qt::KeyboardModifiers someModifiers(Dice &d)
{
    switch (d.pick(8)) {
    case 0: case 1: return Qt::ShiftModifier;
    case 2: return Qt::ControlModifier;
    case 3: return Qt::ShiftModifier | Qt::ControlModifier;
    default: return Qt::NoModifier;
    }
}

// A point anywhere a user might put the pointer, with weight on the places where
// things change: cell borders, the grids' edges, just outside them. `far` bounds
// the points far off the window; `onRing(dice, outer)` picks a pixel of a grid's
// 2-pixel sunken edge.
template <typename Ring>
QPoint point(Dice &d, const Layout &l, int far, Ring onRing)
{
    const QRect field = l.fieldClient();
    const QRect palette = l.paletteClient();
    switch (d.pick(12)) {
    case 0: case 1: case 2:
        return inRect(d, field);
    case 3: { // the client area's outermost pixels and the lines between cells
        QPoint p = inRect(d, field);
        if (d.pick(2))
            p.setX(d.pick(2) ? (d.pick(2) ? field.left() : field.right()) : field.left() + CellW * d.between(1, FieldCols - 1) - d.pick(2));
        else
            p.setY(d.pick(2) ? (d.pick(2) ? field.top() : field.bottom()) : field.top() + CellH * d.between(1, FieldRows - 1) - d.pick(2));
        return p;
    }
    case 4:
        return onRing(d, l.fieldOuter());
    case 5:
        return inRect(d, palette);
    case 6:
        return d.pick(3) ? QPoint(d.between(palette.left(), palette.right()), palette.bottom()) : onRing(d, l.paletteOuter());
    case 7: { // just outside a grid, within reach of a few cells
        const QRect r = d.pick(3) ? field : palette;
        return inRect(d, r.adjusted(-40, -30, 40, 30));
    }
    case 8:
        return inRect(d, QRect(QPoint(0, 0), l.client));
    case 9: // off the window, near or far
        return d.pick(2) ? inRect(d, QRect(QPoint(-60, -60), l.client + QSize(120, 120)))
                         : QPoint(d.between(-far, far), d.between(-far, far));
    default:
        return d.pick(2) ? inRect(d, field) : inRect(d, palette.adjusted(-3, -3, 3, 3));
    }
}

// A point as above, drawn again until it lies on the window.
template <typename Ring>
QPoint pressPoint(Dice &d, const Layout &l, int far, Ring onRing)
{
    for (;;) {
        const QPoint p = point(d, l, far, onRing);
        if (l.placeAt(p) != Place::OffWindow)
            return p;
    }
}

// Left seven times in ten, right twice, middle once.
inline Button someButton(Dice &d)
{
    const int b = d.pick(10);
    return b < 7 ? Button::Left : b < 9 ? Button::Right : Button::Middle;
}

// Where the second press of a double click at `at` lands: within the system's
// distance, which may be on the neighbouring cell, but on the same widget.
inline QPoint secondPress(Dice &d, const Layout &l, QPoint at)
{
    const QPoint at2 = at + QPoint(d.between(-3, 3), d.between(-3, 3));
    return l.placeAt(at) == l.placeAt(at2) ? at2 : at;
}

// A navigation key three times in four, else one of the others (Tab more often).
inline int someKey(Dice &d)
{
    static const int navigation[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                     Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    static const int others[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F2, Qt::Key_A, Qt::Key_5,
                                 Qt::Key_Space, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab,
                                 Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_F5};
    return d.pick(4) ? navigation[d.pick(int(std::size(navigation)))] : others[d.pick(int(std::size(others)))];
}

// The seed in the environment variable `name`: a number, or "random" for a fresh
// one; `fallback` when it is unset or neither.
inline quint64 seedFromEnvironment(const char *name, quint64 fallback)
{
    const QByteArray raw = qgetenv(name);
    if (raw == "random")
        return QRandomGenerator::global()->generate64();
    bool ok = false;
    const quint64 seed = raw.toULongLong(&ok);
    return ok ? seed : fallback;
}

// The number of events in the environment variable `name`, `fallback` when it is
// unset or not a positive number.
inline qsizetype eventsFromEnvironment(const char *name, qsizetype fallback)
{
    bool ok = false;
    const qsizetype n = qgetenv(name).toLongLong(&ok);
    return ok && n > 0 ? n : fallback;
}

// ---- putting inputs in words, for the reports ----

// "Ctrl+", "Alt+", "Shift+" as held, in that order.
inline QString modsText(Qt::KeyboardModifiers m)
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

inline const char *buttonName(Button b)
{
    switch (b) {
    case Button::Left: return "left";
    case Button::Right: return "right";
    case Button::Middle: return "middle";
    case Button::None: break;
    }
    return "no";
}

// A point of the window and what lies there: the place, and the cell or bead.
inline QString where(const Layout &layout, QPoint at)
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

} // namespace refmodel
