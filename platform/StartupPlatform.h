// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What start-up asks of the platform before Qt starts: which of Qt's platforms to
// prefer where the user named none, and how to say why none could start. Each
// system's answer sits in a file of its own (platform/linux/StartupPlatform.cpp,
// platform/windows/StartupPlatform.cpp); reading the command line is the same for
// all (platform/StartupPlatform.cpp).

#include <QByteArray>

// The display that Qt's own command-line options name, which count as the
// environment does and over it: `-platform NAME` (as QT_QPA_PLATFORM; Qt reads it
// on every system) and `-display NAME` (as DISPLAY; Qt's X11 platform reads it).
// Each is read as Qt 6.4 reads it: with one dash or two, its value the next
// argument (Qt takes no `-platform=NAME`), the last one given counting. Empty where
// an option is not given.
struct StartupOptions {
    QByteArray platform;
    QByteArray display;
};
StartupOptions startupOptions(int argc, const char *const *argv);

// Called before the application object exists; QT_QPA_PLATFORM or -platform, when
// given, decides alone.
void preferStartupPlatform(const StartupOptions &options);

// Whether a display is named for Qt to start on at all (no display on Linux: none of
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set, and neither -display nor
// -platform is given).
bool startupDisplayNamed(const StartupOptions &options);

// One line for standard error when Qt's platform could not start. `userPlatform`
// is QT_QPA_PLATFORM as the user set it (empty if unset).
QByteArray startupPlatformFailure(const QByteArray &userPlatform, const StartupOptions &options);
