// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whose the taskbar entry is. On Windows the application owns it, as Windows
// programs of the program's kind do: a window of the application's own, of no
// size, titled with the application's title and showing the main icon, owns the
// main window, so the taskbar shows one entry for the application and not the
// main window's caption. Minimising the main window minimises the application to
// that entry; restoring the entry brings the window back; the entry's window menu
// closes the main window. platform/windows/TaskbarEntry.cpp builds it;
// platform/linux/TaskbarEntry.cpp leaves each window its own entry, as the desktops
// of Linux show them.

#include <QtGlobal>

class QByteArray;
class QString;
class QWidget;

namespace TaskbarEntry {

// Gives the application an entry of its own, titled `title`, for the main window
// `mainWindow`, before that is shown. False where windows keep their own entries.
bool attach(QWidget *mainWindow, const QString &title);

// Takes a message of the window system for the main window `window` where the
// entry has a part in it (the window's showing, a request to minimise it); true
// when it is taken care of, with `result` for the window system.
bool mainWindowMessage(QWidget *window, const QByteArray &type, void *message, qintptr *result);

// Minimises the application to its entry without activating it, leaving the main
// window unshown until the entry is restored. False where there is no such entry.
bool startMinimised();

} // namespace TaskbarEntry
