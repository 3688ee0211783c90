// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The show request where the platform has none (Linux and other desktops): the
// environment variable TESSAMO_SHOW, a launcher's stand-in for a shortcut's "Run"
// setting. It takes a word ("normal", "maximized", "minimized") or an SW_* number.

#include "ShowRequest.h"

#include <QByteArray>

namespace Vcl {

ShowRequest processShowRequest()
{
    const QByteArray raw = qgetenv("TESSAMO_SHOW").trimmed().toLower();
    if (raw.isEmpty())
        return ShowRequest::Default;
    if (raw == "normal")
        return ShowRequest::Normal;
    if (raw == "maximized" || raw == "maximised")
        return ShowRequest::Maximized;
    if (raw == "minimized" || raw == "minimised")
        return ShowRequest::MinNoActive;

    bool isNumber = false;
    const int number = raw.toInt(&isNumber);
    return isNumber ? showRequestFromCommand(number) : ShowRequest::Default;
}

} // namespace Vcl
