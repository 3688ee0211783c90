// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleFactory.h"

#include "DrawGrid.h"
#include "DrawGridAccessible.h"
#include "StatusBar.h"
#include "StatusBarAccessible.h"
#include "StatusPanelAccessible.h"

#include <QAccessible>

namespace {

// Qt passes each installed factory an object's class name and the object. This one ignores the
// name and tests the type with qobject_cast, so subclasses of the controls match too. For anything
// else it returns nullptr, and Qt goes on to its other factories.
QAccessibleInterface *controlsFactory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<DrawGrid *>(object))
        return new DrawGridAccessible(grid);
    if (auto *bar = qobject_cast<StatusBar *>(object))
        return new StatusBarAccessible(bar);
    if (auto *panel = qobject_cast<StatusPanel *>(object))
        return new StatusPanelAccessible(panel);
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    // The function-local static runs the lambda only on the first call, so the factory is
    // installed once however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(controlsFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
