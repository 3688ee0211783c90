// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A platform whose modules cannot be looked up: reports name the executable alone.

#include "ModuleAddress.h"

namespace Vcl {

std::optional<ModuleAddress> moduleAddress(const void *)
{
    return std::nullopt;
}

QString executableFileName()
{
    return {};
}

} // namespace Vcl
