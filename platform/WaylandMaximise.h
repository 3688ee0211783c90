// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Keeps a window of fixed size out of the maximised state on native Wayland.
// There (xdg-shell) a window in the maximised state must take the size that the
// compositor configures; a window of fixed size cannot, and the compositor ends
// the program's connection, and the program with it, as soon as the window shows
// at its own size in that state. Qt's title bar offers a maximise button whatever
// the window's size limits. So the request is taken back before the compositor
// answers it, and the window stays as it is. Elsewhere (X11, XWayland) nothing
// changes: a window of fixed size may be maximised, and the form does it by moving.

class QWidget;
class QWindow;

namespace WaylandMaximise {

// False for a window whose minimum and maximum size are equal, on native Wayland.
bool allowed(const QWidget *window);

// From now on, every request of `window` to be maximised (its title bar's button,
// a call of the toolkit) is taken back in the same batch of messages to the
// compositor, which then never configures the window maximised. Once per window.
void keepFromMaximising(QWindow *window);

} // namespace WaylandMaximise
