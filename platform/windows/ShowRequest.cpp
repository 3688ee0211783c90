// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The show request on Windows: the show command in the process's start-up
// information, where its starter set one (a shortcut's "Run" setting, `start /max`
// or `start /min`); without it, SW_SHOWDEFAULT.

#include "ShowRequest.h"

#include <windows.h>

namespace Vcl {

ShowRequest processShowRequest()
{
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    if (!(info.dwFlags & STARTF_USESHOWWINDOW))
        return ShowRequest::Default;
    return showRequestFromCommand(info.wShowWindow);
}

} // namespace Vcl
