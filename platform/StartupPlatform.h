// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What start-up asks of the platform before Qt starts: which of Qt's platforms to
// prefer where the user named none, and how to say why none could start. Each
// platform's answer sits in a file of its own (platform/StartupPlatform*.cpp);
// the plain one leaves the choice to Qt.

#include <QByteArray>

// Called before the application object exists; QT_QPA_PLATFORM, when set, decides alone.
void preferStartupPlatform();

// Whether a display is named for Qt to start on at all (no display on Linux: none of
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set).
bool startupDisplayNamed();

// One line for standard error when Qt's platform could not start. `userPlatform`
// is QT_QPA_PLATFORM as the user set it (empty if unset).
QByteArray startupPlatformFailure(const QByteArray &userPlatform);
