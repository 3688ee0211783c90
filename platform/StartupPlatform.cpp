// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupPlatform.h"

#include <cstring>

StartupOptions startupOptions(int argc, const char *const *argv)
{
    StartupOptions options;
    // The bound i + 1 < argc leaves a trailing option with no value unread, so argv[++i] always
    // names an argument.
    for (int i = 1; i + 1 < argc; ++i) {
        const char *name = argv[i];
        if (!name)
            continue;
        // Stepping past one dash turns "--display" into "-display", so both spellings match.
        if (name[0] == '-' && name[1] == '-')
            ++name;
        if (std::strcmp(name, "-platform") == 0)
            options.platform = argv[++i];
        else if (std::strcmp(name, "-display") == 0)
            options.display = argv[++i];
    }
    return options;
}
