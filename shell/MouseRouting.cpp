// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MouseRouting.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointingDevice>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <QWidget>

MouseRouting::MouseRouting(QObject *parent)
    : QObject(parent)
{
}

bool MouseRouting::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && event->spontaneous())
        m_lastReleaseGlobal = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    if ((type != QEvent::Wheel && type != QEvent::MouseMove && type != QEvent::Enter) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (type == QEvent::Enter) {
        // Where a button went up, the toolkit only tells the widget under the
        // pointer that the grab has ended: the pointer did not move.
        const auto *enter = static_cast<QEnterEvent *>(event);
        if (enter->globalPosition().toPoint() != m_lastReleaseGlobal)
            deliverEnterAsMove(widget, enter);
        return false;
    }
    if (type == QEvent::Wheel) {
        if (m_redirectingWheel || passedOn(widget, static_cast<QSinglePointEvent *>(event)))
            return false;
        QWidget *target = wheelTarget(widget);
        if (!target)
            return false;
        deliverWheel(target, static_cast<QWheelEvent *>(event));
    } else {
        auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::NoButton || (move->buttons() & Qt::LeftButton) || m_redirectingMove
            || passedOn(widget, move) || !deliverUncapturedMove(widget, move))
            return false;
    }
    // Taken care of: the toolkit offers it to no parent.
    event->accept();
    return true;
}

// Whether `event` is the toolkit offering input that `receiver`'s child left to its
// parent: a copy, made by the toolkit and not by the window system, of the input the
// filter last saw, on its way up from where it saw it. Anything else is new input.
bool MouseRouting::passedOn(QWidget *receiver, const QSinglePointEvent *event)
{
    const bool propagated = !event->spontaneous() && m_lastReceiver && m_lastReceiver != receiver
        && receiver->isAncestorOf(m_lastReceiver)
        && event->type() == m_lastType && event->timestamp() == m_lastTimestamp
        && event->globalPosition().toPoint() == m_lastGlobal;
    if (!propagated) {
        m_lastReceiver = receiver;
        m_lastType = event->type();
        m_lastTimestamp = event->timestamp();
        m_lastGlobal = event->globalPosition().toPoint();
    }
    return propagated;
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

void MouseRouting::deliverWheel(QWidget *target, QWheelEvent *original)
{
    // The redirected copy goes up the parent chain like a wheel event from the
    // window system: a control that ignores it leaves it to its parent.
    const QScopedValueRollback<bool> redirecting(m_redirectingWheel, true);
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

bool MouseRouting::deliverUncapturedMove(QWidget *receiver, QMouseEvent *original)
{
    // Qt grabs the pointer for the pressed widget whatever the button; Windows
    // captures it only for the left button. So while only other buttons are
    // held, a move goes to the widget actually under the pointer, and a move
    // over no widget of ours goes nowhere.
    const QPointF global = original->globalPosition();
    QWidget *under = QApplication::widgetAt(global.toPoint());
    if (under == receiver && receiver->rect().contains(receiver->mapFromGlobal(global).toPoint()))
        return false;
    // A window behind a modal one takes no input.
    QWidget *modal = QApplication::activeModalWidget();
    if (!under || (modal && !modal->isAncestorOf(under) && modal != under))
        return true;

    QMouseEvent copy(QEvent::MouseMove, under->mapFromGlobal(global), under->window()->mapFromGlobal(global),
                     global, original->button(), original->buttons(), original->modifiers(),
                     original->pointingDevice());
    copy.setTimestamp(original->timestamp());
    const QScopedValueRollback<bool> redirecting(m_redirectingMove, true);
    QCoreApplication::sendEvent(under, &copy);
    return true;
}

void MouseRouting::deliverEnterAsMove(QWidget *receiver, const QEnterEvent *enter)
{
    // The toolkit tells every widget from the window down to the one under the
    // pointer; the move goes to that one, if it follows moves with no button held.
    const QPoint global = enter->globalPosition().toPoint();
    if (QApplication::widgetAt(global) == receiver)
        deliverMove(receiver, global, enter->pointingDevice());
}

void MouseRouting::deliverMove(QWidget *receiver, QPoint global, const QPointingDevice *device)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton || !receiver->hasMouseTracking())
        return;
    QMouseEvent move(QEvent::MouseMove, receiver->mapFromGlobal(QPointF(global)),
                     receiver->window()->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton, Qt::NoButton,
                     QGuiApplication::keyboardModifiers(), device);
    QCoreApplication::sendEvent(receiver, &move);
}
