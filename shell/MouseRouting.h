// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The Windows rules for where mouse input goes, kept for one window by an event
// filter on it and on every widget in it: wheel input goes to the focused control
// of the window, not to the control under the pointer, and the pointer is captured
// only for the left button, so that moves while only other buttons are held go to
// the control under it. The pointer coming over a control with no button held is a
// move there, as Windows reports it: Qt's Windows plugin turns the first move over
// a window into an enter event alone. With a button held that was pressed
// elsewhere it is no move: the window where it was pressed holds the pointer until
// the button goes up, and the program hears of the pointer again with its next move.
//
// A second press of a button in the same millisecond as the first is the second of
// a double click, as Windows and the toolkit's older versions take it.
//
// What the filter routes it hands on itself, as a copy, and takes the original:
// the toolkit then offers the original to no parent, and the filter never has to
// tell its own input from the toolkit's. The copies it hands on pass it untouched.

#include "WindowEventFilter.h"

#include <QPoint>

class QEnterEvent;
class QMouseEvent;
class QWheelEvent;

class MouseRouting : public WindowEventFilter {
    Q_OBJECT
public:
    // Routes the input of `window` and of the widgets in it, now and later.
    explicit MouseRouting(QWidget *window);

protected:
    bool filterEvent(QWidget *widget, QEvent *event) override;

private:
    // The widget that should take a wheel event sent to `receiver`, or null when
    // it is already on its way to the right place.
    static QWidget *wheelTarget(QWidget *receiver);
    void handOnWheel(QWidget *target, const QWheelEvent *original);
    // A move while buttons other than the left one are held.
    void handOnUncapturedMove(const QMouseEvent *original);
    // The pointer came over `receiver` with no button held: a move there.
    void handOnEnterAsMove(QWidget *receiver, const QEnterEvent *enter);
    // Follows the presses and moves that decide whether a press is the second of a
    // double click; returns whether `event`, a press, is one that the toolkit took
    // for a single click.
    bool isDeclinedDoubleClick(const QMouseEvent *event);
    void handOnAsDoubleClick(QWidget *receiver, const QMouseEvent *press);

    bool m_handingOn = false; // a copy is on its way
    QPoint m_lastReleaseGlobal{-1, -1}; // where a button last went up
    struct Press {
        Qt::MouseButton button = Qt::NoButton;
        quint64 timestamp = 0;
        QPointF global;
    };
    Press m_lastPress; // the last press, while the pointer stays near it
};
