// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Each window keeps the entry the window system gives it.

#include "TaskbarEntry.h"

namespace TaskbarEntry {

bool attach(QWidget *, const QString &)
{
    return false;
}

bool mainWindowMessage(QWidget *, const QByteArray &, void *, qintptr *)
{
    return false;
}

bool startMinimised()
{
    return false;
}

} // namespace TaskbarEntry
