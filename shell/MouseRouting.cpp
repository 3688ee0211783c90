// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MouseRouting.h"

#include "PointerButtons.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>
#include <utility>

MouseRouting::MouseRouting(QWidget *window)
    : WindowEventFilter(window)
{
    watch(window);
}

bool MouseRouting::filterEvent(QWidget *widget, QEvent *event)
{
    if (m_handingOn)
        return false;
    if (const bool mouse = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
                           || event->type() == QEvent::MouseButtonDblClick;
        mouse && event->spontaneous() && isDeclinedDoubleClick(static_cast<QMouseEvent *>(event))) {
        handOnAsDoubleClick(widget, static_cast<QMouseEvent *>(event));
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (event->spontaneous())
            m_lastReleaseGlobal = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return false;
    }
    if (event->type() == QEvent::Enter) {
        handOnEnterAsMove(widget, static_cast<QEnterEvent *>(event));
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QWidget *target = wheelTarget(widget);
        // Input the program sends goes to its receiver alone; the window system's
        // goes on to the parents while it is left alone.
        if (!target && !wheel->spontaneous())
            return false;
        handOnWheel(target ? target : widget, wheel);
    } else if (event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::NoButton || (move->buttons() & Qt::LeftButton))
            return false;
        handOnUncapturedMove(move);
    } else {
        return false;
    }
    // Taken care of: the toolkit offers it to no parent.
    event->accept();
    return true;
}

// The toolkit takes two presses of one button as a double click when the second
// comes within the double-click time and the pointer has not gone further than the
// double-click distance from the first. Qt 6.11.2 asks besides that the second come
// at a later millisecond than the first (6.4.2 and 6.8.2 do not): a press in the
// same millisecond, which input made by a program brings, is a single click there.
// Where the toolkit takes the press for a double click, widgets hear of the double
// click alone; such a press that they hear of is one it declined. The toolkit's
// own delivery is spontaneous; its passing an event on to a parent is not.
bool MouseRouting::isDeclinedDoubleClick(const QMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        if (m_lastPress.button == Qt::NoButton)
            return false;
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const QPointF away = event->globalPosition() - m_lastPress.global;
        if (std::abs(away.x()) > distance || std::abs(away.y()) > distance)
            m_lastPress.button = Qt::NoButton;
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const Press last = std::exchange(m_lastPress, {event->button(), event->timestamp(), event->globalPosition()});
        return event->type() == QEvent::MouseButtonPress && event->button() == last.button
            && event->timestamp() == last.timestamp;
    }
    default:
        return false;
    }
}

void MouseRouting::handOnAsDoubleClick(QWidget *receiver, const QMouseEvent *press)
{
    QMouseEvent copy(QEvent::MouseButtonDblClick, press->position(), press->scenePosition(), press->globalPosition(),
                     press->button(), press->buttons(), press->modifiers(), press->pointingDevice());
    copy.setTimestamp(press->timestamp());
    const QScopedValueRollback<bool> handingOn(m_handingOn, true);
    QCoreApplication::sendEvent(receiver, &copy);
}

QWidget *MouseRouting::wheelTarget(QWidget *receiver)
{
    // Windows gives wheel input to the focused control of the window, not to
    // the control under the pointer.
    QWidget *focus = receiver->window()->focusWidget();
    if (!focus)
        return nullptr;
    // A scroll area takes its input through its viewport; over the area's frame or
    // its scroll bars the input would be lost, so it goes to the viewport too.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(focus)) {
        QWidget *viewport = area->viewport();
        if (viewport && (viewport == receiver || viewport->isAncestorOf(receiver)))
            return nullptr; // already on its way
        if (viewport)
            return viewport;
    }
    if (focus == receiver || focus->isAncestorOf(receiver))
        return nullptr; // already on its way to the focused control (or its parts)
    return focus;
}

void MouseRouting::handOnWheel(QWidget *target, const QWheelEvent *original)
{
    // The copy goes up the parent chain as Windows passes the wheel on: a control
    // that ignores it leaves it to its parent.
    const QScopedValueRollback<bool> handingOn(m_handingOn, true);
    for (QWidget *w = target; w; w = w->parentWidget()) {
        const QPointF global = original->globalPosition();
        QWheelEvent copy(w->mapFromGlobal(global), global, original->pixelDelta(), original->angleDelta(),
                         original->buttons(), original->modifiers(), original->phase(), original->inverted(),
                         original->source(), original->pointingDevice());
        copy.setTimestamp(original->timestamp());
        const bool result = QCoreApplication::sendEvent(w, &copy);
        if ((result && copy.isAccepted()) || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
}

void MouseRouting::handOnUncapturedMove(const QMouseEvent *original)
{
    // Qt grabs the pointer for the pressed widget whatever the button; Windows
    // captures it only for the left button. So while only other buttons are
    // held, a move goes to the widget actually under the pointer, and a move
    // over no widget of ours goes nowhere.
    const QPointF global = original->globalPosition();
    QWidget *under = QApplication::widgetAt(global.toPoint());
    // A window behind a modal one takes no input.
    QWidget *modal = QApplication::activeModalWidget();
    if (!under || (modal && !modal->isAncestorOf(under) && modal != under))
        return;

    QMouseEvent copy(QEvent::MouseMove, under->mapFromGlobal(global), under->window()->mapFromGlobal(global),
                     global, original->button(), original->buttons(), original->modifiers(),
                     original->pointingDevice());
    copy.setTimestamp(original->timestamp());
    const QScopedValueRollback<bool> handingOn(m_handingOn, true);
    QCoreApplication::sendEvent(under, &copy);
}

void MouseRouting::handOnEnterAsMove(QWidget *receiver, const QEnterEvent *enter)
{
    // Where a button went up, the toolkit only tells the widget under the pointer
    // that the grab has ended: the pointer did not move.
    const QPoint global = enter->globalPosition().toPoint();
    if (global == m_lastReleaseGlobal)
        return;
    // The toolkit tells every widget from the window down to the one under the
    // pointer; the move goes to that one, if it follows moves with no button held.
    if (QApplication::widgetAt(global) != receiver || QGuiApplication::mouseButtons() != Qt::NoButton
        || !receiver->hasMouseTracking())
        return;
    // A button pressed elsewhere, on the desktop or in another program's window,
    // and still held: the window there holds the pointer, and on Windows the
    // program hears of no move until the button goes up. Qt knows only of presses
    // on its own windows; the window system is asked last, as the pointer comes over
    // a widget that would take the move.
    if (PointerButtons::anyHeld())
        return;
    QMouseEvent move(QEvent::MouseMove, receiver->mapFromGlobal(QPointF(global)),
                     receiver->window()->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton, Qt::NoButton,
                     QGuiApplication::keyboardModifiers(), enter->pointingDevice());
    const QScopedValueRollback<bool> handingOn(m_handingOn, true);
    QCoreApplication::sendEvent(receiver, &move);
}
