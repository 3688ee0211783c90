// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatusPanelAccessible.h"

#include "StatusBar.h"

#include <QAccessible>

// The panel is the object QAccessibleObject was built on; panel() casts that object back, and each
// method below checks the panel or its bar for null before using it.
StatusPanelAccessible::StatusPanelAccessible(StatusPanel *panel)
    : QAccessibleObject(panel)
{
}

StatusPanel *StatusPanelAccessible::panel() const
{
    return static_cast<StatusPanel *>(object());
}

StatusBar *StatusPanelAccessible::bar() const
{
    // The bar is taken to be the panel's QObject parent; qobject_cast gives null when there is no
    // parent or it is not a StatusBar.
    return panel() ? qobject_cast<StatusBar *>(panel()->parent()) : nullptr;
}

QWindow *StatusPanelAccessible::window() const
{
    // A panel has no window of its own: it reports its bar's, found through the bar's accessible
    // interface.
    QAccessibleInterface *parentInterface = parent();
    return parentInterface ? parentInterface->window() : nullptr;
}

QAccessibleInterface *StatusPanelAccessible::parent() const
{
    return bar() ? QAccessible::queryAccessibleInterface(bar()) : nullptr;
}

QString StatusPanelAccessible::text(QAccessible::Text t) const
{
    if (!panel())
        return {};
    // Only Name and Value carry text; every other kind asked for is empty.
    switch (t) {
    case QAccessible::Name:
        return panel()->accessibleName();
    case QAccessible::Value:
        return panel()->Text();
    default:
        return {};
    }
}

// In screen coordinates.
QRect StatusPanelAccessible::rect() const
{
    StatusBar *statusBar = bar();
    if (!statusBar)
        return {};
    // indexOf gives -1 for a panel no longer on the bar, such as one replaced by setPanelWidths;
    // such a panel has no rectangle.
    const int index = statusBar->indexOf(panel());
    if (index < 0)
        return {};
    const QRect local = statusBar->panelRect(index);
    // panelRect is in the bar's coordinates; only its corner is mapped to the screen, and the size
    // stays as it is.
    return QRect(statusBar->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State StatusPanelAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // Panels are hidden while the bar shows its simple text in their place, or is itself hidden.
    // Without a bar, the panel is only read-only.
    if (bar() && (bar()->SimplePanel() || !bar()->isVisible()))
        state.invisible = true;
    return state;
}
