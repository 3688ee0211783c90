// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An empty menu strip across the top of a window: button face under an etched
// line along its top edge. It has no entries, never takes the focus and does
// nothing with the mouse.
//
// It keeps the keyboard menu mode of a Windows menu bar for the window it belongs
// to. Pressing and releasing Alt with no other key in between enters menu mode;
// while it lasts, every key aimed at a widget of that window is swallowed, until
// Esc or Alt (swallowed too), a mouse press anywhere in the window (delivered as
// usual), or the window being deactivated, moved, minimised or hidden ends it.
// Outside menu mode, characters typed with Alt held are swallowed, except Space;
// all other keys, Alt+Space and Alt+F4 among them, pass untouched. A key whose
// press was swallowed has its release (and its auto-repeats) swallowed as well.
// Nothing is drawn differently in menu mode.

#include <QEvent>
#include <QSet>
#include <QString>
#include <QWidget>

class QKeyEvent;

class ActionMainMenuBar : public QWidget {
    Q_OBJECT
    // Never displayed.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    // The gap between entries; without entries it has no effect.
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
public:
    explicit ActionMainMenuBar(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int Spacing() const { return m_spacing; }
    void setSpacing(int spacing);

    bool inMenuMode() const { return m_menuMode; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class WindowWatcher;
    // The events of this strip's window, from every widget in it.
    bool filterWindowEvent(QWidget *watched, QEvent *event);
    static bool concernsMenuMode(QEvent::Type type);
    void followWindow(QWidget *watched, QEvent::Type type);
    // Whether the key event is to be swallowed; updates the menu mode.
    bool filterKeyPress(QKeyEvent *event);
    bool filterKeyRelease(QKeyEvent *event);
    void leaveMenuMode();

    QString m_caption;
    int m_spacing = 0;
    bool m_menuMode = false;
    // Alt is down and nothing else has happened since it went down.
    bool m_altAlone = false;
    // Keys whose press was swallowed and whose release has not come yet.
    QSet<int> m_swallowedKeys;
    WindowWatcher *m_watcher;
};
