// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// On X11 the server keeps the buttons' state, and tells it with the pointer's
// position. A press on another client's window holds the pointer for that client,
// and the server still tells our windows that the pointer came over them, with no
// word of the button. Elsewhere (Wayland, the offscreen platform) a window hears
// nothing of the pointer while a press on another client's surface holds it, and
// Qt's own state answers.

#include "PointerButtons.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace PointerButtons {

bool anyHeld()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return true;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!reply)
        return false;
    const bool held = reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3);
    std::free(reply);
    return held;
}

} // namespace PointerButtons
