// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The accessible face of a StatusBar: role StatusBar, with one child per panel
// (StatusPanelAccessible). In simple mode the bar shows no panels: it has no
// children and its value is the simple text.

#include <QAccessibleWidget>

class StatusBar;

class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusBar *bar);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    StatusBar *bar() const;
};
