// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows has one way to show windows: Qt's own choice
// stands, and there is always a display.

#include "StartupPlatform.h"

void preferStartupPlatform(const StartupOptions &)
{
}

bool startupDisplayNamed(const StartupOptions &)
{
    return true;
}

QByteArray startupPlatformFailure(const QByteArray &userPlatform, const StartupOptions &options)
{
    if (!options.platform.isEmpty())
        return "the platform -platform " + options.platform + " could not be started";
    if (userPlatform.isEmpty())
        return "the platform's display could not be opened";
    return "the platform QT_QPA_PLATFORM=" + userPlatform + " could not be started";
}
