// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatusBarAccessible.h"

#include "StatusBar.h"

#include <QAccessible>

StatusBarAccessible::StatusBarAccessible(StatusBar *bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar)
{
}

StatusBar *StatusBarAccessible::bar() const
{
    // The cast holds because the constructor accepts only a StatusBar.
    return static_cast<StatusBar *>(widget());
}

int StatusBarAccessible::childCount() const
{
    // In simple mode the panels still exist but are not shown, so the bar reports no children.
    return bar()->SimplePanel() ? 0 : bar()->panelCount();
}

QAccessibleInterface *StatusBarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The panel's interface is found through Qt's factories, which give a StatusPanelAccessible
    // for it.
    return QAccessible::queryAccessibleInterface(bar()->Panels(index));
}

int StatusBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A child belongs to the bar when its object is one of the bar's panels.
    for (int i = 0; i < childCount(); ++i)
        if (child->object() == bar()->Panels(i))
            return i;
    return -1;
}

QAccessibleInterface *StatusBarAccessible::childAt(int x, int y) const
{
    // Points are in screen coordinates, and panelRect uses the bar's. A point outside every panel,
    // or any point in simple mode, gives nullptr.
    const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (bar()->panelRect(i).contains(local))
            return child(i);
    return nullptr;
}

QString StatusBarAccessible::text(QAccessible::Text t) const
{
    // In simple mode the simple text is the bar's value; every other text comes from the widget as
    // usual.
    if (t == QAccessible::Value && bar()->SimplePanel())
        return bar()->SimpleText();
    return QAccessibleWidget::text(t);
}
