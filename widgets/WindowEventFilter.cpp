// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowEventFilter.h"

#include <QChildEvent>
#include <QWidget>

WindowEventFilter::WindowEventFilter(QObject *parent)
    : QObject(parent)
{
}

void WindowEventFilter::watch(QWidget *window)
{
    watchOne(window);
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        watchOne(widget);
}

// Installed again on an object, the filter moves before the others, still once.
void WindowEventFilter::watchOne(QObject *object)
{
    object->installEventFilter(this);
}

bool WindowEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    // A widget joins the window: from now on its events are seen too, and those of
    // the widgets that join it in turn. Once it is polished, when its own filters
    // are in place (a scroll area's on its viewport), this one goes before them.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watchOne(child);
    }
    return filterEvent(static_cast<QWidget *>(watched), event);
}
