// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows maximises a window within its largest tracking size at the work area's
// corner, so a window of fixed size keeps its size; restoring returns it to its
// place. Qt gives such a window a maximise button only when asked for it by name
// (Qt 6.4.2, the Qt the Windows build uses).
// Qt's own platforms (offscreen, which the tests use) do nothing of the kind.

#include "FixedSizeMaximise.h"

#include <QGuiApplication>
#include <QWidget>

namespace FixedSizeMaximise {

bool byWindowSystem()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

void showMaximiseButton(QWidget *window)
{
    if (!window->isWindow())
        return;
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

} // namespace FixedSizeMaximise
