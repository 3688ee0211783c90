// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The show request a process is started with: whoever starts it (a shortcut set to
// run maximised or minimised, `start /max`) asks for the first window's state.
// Where the request comes from is the platform's matter, in a file of its own:
// the process's start-up information on Windows (platform/windows/ShowRequest.cpp),
// the TESSAMO_SHOW environment variable on Linux (platform/linux/ShowRequest.cpp).

namespace Vcl {

// How the window is to be shown at start-up; the values are those of the Windows
// show commands (SW_*), which the TESSAMO_SHOW stand-in also accepts.
enum class ShowRequest { Default = 10, Normal = 1, Maximized = 3, MinNoActive = 7 };

// The request that a show command (SW_*) makes of a program's first window:
// SW_SHOWMAXIMIZED maximised, SW_SHOWMINNOACTIVE minimised, SW_SHOWNORMAL normal;
// every other command leaves the window in its normal state (Default).
ShowRequest showRequestFromCommand(int command);

// The request this process was started with, or Default when its starter gave none.
ShowRequest processShowRequest();

} // namespace Vcl
