// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An event filter for one window: it watches the window and every widget in it,
// those there now and those added later, and so sees the events of that window
// alone, as an application-wide filter would see them there: before the widgets'
// own filters. Subclasses decide in filterEvent().

#include <QObject>

class QEvent;
class QWidget;

class WindowEventFilter : public QObject {
    Q_OBJECT
public:
    explicit WindowEventFilter(QObject *parent = nullptr);

    // Watches `window` and every widget within it from now on.
    void watch(QWidget *window);

protected:
    // Whether `event` for `widget` stops here, as QObject::eventFilter().
    virtual bool filterEvent(QWidget *widget, QEvent *event) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;
    void watchOne(QObject *object);
};
