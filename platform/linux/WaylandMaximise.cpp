// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandMaximise.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef TESSAMO_WAYLAND_MAXIMISE_GUARD
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#endif

namespace WaylandMaximise {

#ifdef TESSAMO_WAYLAND_MAXIMISE_GUARD
namespace {

// xdg_toplevel's request unset_maximized, by its number in the xdg-shell protocol.
constexpr std::uint32_t unsetMaximizedRequest = 10;

// The Wayland client library's way to send a request, from the copy that Qt's
// platform plugin loaded (the program itself does not link the library); null
// where it is not loaded.
using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);
Marshal marshalFunction()
{
    void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal")) : nullptr;
}

} // namespace
#endif

bool mayMaximise(const QWidget *window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    return window->minimumSize() != window->maximumSize();
}

#ifdef TESSAMO_WAYLAND_MAXIMISE_GUARD
void sendUnsetMaximized(QWindow *window)
{
    // The toplevel is reached through the Wayland plugin of the Qt built against,
    // whose internals differ between versions: only with that very Qt.
    if (std::strcmp(qVersion(), QT_VERSION_STR) != 0) {
        qWarning("cannot take back a request to maximise the window (Qt %s, built for %s)", qVersion(),
                 QT_VERSION_STR);
        return;
    }
    static const Marshal marshal = marshalFunction();
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr;
    if (marshal && toplevel)
        marshal(toplevel, unsetMaximizedRequest);
    else
        qWarning("cannot take back a request to maximise the window (%s)",
                 marshal ? "it has no xdg-shell toplevel" : "the Wayland client library is not loaded");
}
#else
// Built without Qt's private headers: the toplevel is out of reach, and the
// request goes out only when Qt sends it.
void sendUnsetMaximized(QWindow *)
{
}
#endif

} // namespace WaylandMaximise
