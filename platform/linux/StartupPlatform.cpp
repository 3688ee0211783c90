// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupPlatform.h"

#include <cstdlib>

namespace {

bool isUnset(const char *name)
{
    const char *value = std::getenv(name);
    return !value || !*value;
}

} // namespace

// In a Wayland session with XWayland, DISPLAY and WAYLAND_DISPLAY are both set and
// Qt would pick Wayland. On Wayland a client cannot place its window: the window
// would not open at its designed place, nor move to the work area's corner when
// maximised. Through XWayland both hold, as on any X11 desktop, so the program
// prefers X11 wherever an X display is named (by DISPLAY or -display), and falls
// back to Wayland if that display cannot be reached. QT_QPA_PLATFORM or -platform,
// when given, decides alone (QT_QPA_PLATFORM=wayland runs the program as a native
// Wayland client).
void preferStartupPlatform(const StartupOptions &options)
{
    if (isUnset("QT_QPA_PLATFORM") && options.platform.isEmpty()
        && (!isUnset("DISPLAY") || !options.display.isEmpty()))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool startupDisplayNamed(const StartupOptions &options)
{
    return !isUnset("DISPLAY") || !isUnset("WAYLAND_DISPLAY") || !isUnset("QT_QPA_PLATFORM")
        || !options.platform.isEmpty() || !options.display.isEmpty();
}

QByteArray startupPlatformFailure(const QByteArray &userPlatform, const StartupOptions &options)
{
    if (isUnset("DISPLAY") && isUnset("WAYLAND_DISPLAY") && userPlatform.isEmpty()
        && options.platform.isEmpty() && options.display.isEmpty())
        return "no display (set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM; or give -display or -platform)";
    QByteArray named = "DISPLAY=" + qgetenv("DISPLAY") + ", WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY")
        + ", QT_QPA_PLATFORM=" + userPlatform;
    if (!options.display.isEmpty())
        named += ", -display " + options.display;
    if (!options.platform.isEmpty())
        named += ", -platform " + options.platform;
    return "no usable display (" + named + ")";
}
