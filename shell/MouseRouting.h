// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The Windows rules for where mouse input goes, kept by an event filter on the
// application: wheel input goes to the focused control of the window, not to the
// control under the pointer, and the pointer is captured only for the left button,
// so that moves while only other buttons are held go to the control under it. The
// pointer coming over a control is a move there, as Windows reports it: Qt's
// Windows plugin turns the first move over a window into an enter event alone.
//
// The filter sees every event before its receiver does; the input it sends on
// instead passes it untouched. Input it has taken care of is accepted there, so the
// toolkit offers it to no parent; input it lets through goes its way up the parents
// untouched, as the toolkit hands it on.

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QEnterEvent;
class QMouseEvent;
class QPointingDevice;
class QSinglePointEvent;
class QWheelEvent;
class QWidget;

class MouseRouting : public QObject {
    Q_OBJECT
public:
    explicit MouseRouting(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widget that should take a wheel event sent to `receiver`, or null when
    // it is already going to the right place.
    static QWidget *wheelTarget(QWidget *receiver);
    void deliverWheel(QWidget *target, QWheelEvent *original);
    // A move while buttons other than the left one are held: false when it is
    // already where it belongs, true when it has been sent on or dropped.
    bool deliverUncapturedMove(QWidget *receiver, QMouseEvent *original);
    // The pointer came over `receiver` with no button held: a move there.
    static void deliverEnterAsMove(QWidget *receiver, const QEnterEvent *enter);
    // A move with no button held to `global`, for a receiver that follows such moves.
    static void deliverMove(QWidget *receiver, QPoint global, const QPointingDevice *device);

    bool passedOn(QWidget *receiver, const QSinglePointEvent *event);

    bool m_redirectingWheel = false; // a redirected wheel event is on its way
    bool m_redirectingMove = false;  // a redirected move is on its way
    // The last new input seen: where it went, and what it was.
    QPointer<QWidget> m_lastReceiver;
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTimestamp = 0;
    QPoint m_lastGlobal;
    QPoint m_lastReleaseGlobal{-1, -1}; // where a button last went up
};
