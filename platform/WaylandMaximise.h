// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window of fixed size is never maximised on native Wayland. There (xdg-shell) a
// window in the maximised state must take the size that the compositor configures;
// a window of fixed size cannot, and the compositor ends the program's connection,
// and the program with it, as soon as the window draws itself at its own size in
// that state. Qt's title bar offers a maximise button whatever the window's size
// limits and flags. Form takes every such request back (Form::refuseMaximised);
// this says where, and sends the compositor the part of it that Qt cannot.
// Elsewhere (X11, XWayland) a window of fixed size may be maximised, and the form
// does it by moving.

class QWidget;
class QWindow;

namespace WaylandMaximise {

// False for a window whose minimum and maximum size are equal, on native Wayland.
bool mayMaximise(const QWidget *window);

// Asks the compositor to end the maximised state of the shown `window` at once, in
// the batch of messages that carries the request it takes back, so the compositor
// never configures the window maximised. Qt sends that only once the compositor
// has confirmed the state, which is too late. Checked against Qt 6.4.2, 6.8.2 and 6.11.2,
// whose Wayland plugins send the request that way (platform/CMakeLists.txt);
// nothing in a build without Qt's private headers or for another Qt, and nothing
// when the Qt at run time is not the one built against.
void sendUnsetMaximized(QWindow *window);

} // namespace WaylandMaximise
