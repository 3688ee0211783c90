// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where code lies: which module (the executable or a shared library) holds an
// address, and how far the address lies from the module's load address, through
// the platform's own call: dladdr on Linux (platform/linux/ModuleAddress.cpp),
// GetModuleHandleExW on Windows (platform/windows/ModuleAddress.cpp).

#include <QString>

#include <cstdint>
#include <optional>

namespace Vcl {

struct ModuleAddress {
    QString module;           // the module's file name, without its folder
    std::uintptr_t offset = 0; // from the module's load address
};

// The module holding `address`, or nothing where the platform cannot say.
std::optional<ModuleAddress> moduleAddress(const void *address);

// The file name of the program's own executable, without its folder; empty where
// the platform cannot say.
QString executableFileName();

} // namespace Vcl
