// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// One panel of a StatusBar as assistive technology sees it: static text whose
// name is the panel's accessible name and whose value is the text it shows. It
// stays valid while the panel lives. The panel announces its new texts itself.

#include <QAccessibleObject>
#include <QPointer>

class StatusBar;
class StatusPanel;

class StatusPanelAccessible : public QAccessibleObject {
public:
    explicit StatusPanelAccessible(StatusPanel *panel);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    StatusPanel *panel() const;
    StatusBar *bar() const;
};
