// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the platform has one way to show windows (Windows, macOS), Qt's own choice
// stands.

#include "StartupPlatform.h"

void preferStartupPlatform()
{
}

QByteArray startupPlatformFailure(const QByteArray &userPlatform)
{
    if (userPlatform.isEmpty())
        return "the platform's display could not be opened";
    return "the platform QT_QPA_PLATFORM=" + userPlatform + " could not be started";
}
