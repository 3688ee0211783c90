// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowRequest.h"

namespace Vcl {

// Maps a command to the enum case of equal value, so 3 gives Maximized; any other number,
// including 10 itself and negatives, falls to Default.
ShowRequest showRequestFromCommand(int command)
{
    switch (command) {
    case int(ShowRequest::Normal):
        return ShowRequest::Normal;
    case int(ShowRequest::Maximized):
        return ShowRequest::Maximized;
    case int(ShowRequest::MinNoActive):
        return ShowRequest::MinNoActive;
    default:
        return ShowRequest::Default;
    }
}

} // namespace Vcl
