// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Modules on Windows: the module handle is the module's load address.

#include "ModuleAddress.h"

#include <QFileInfo>

#include <windows.h>

#include <iterator>

namespace Vcl {

namespace {

QString moduleFileName(HMODULE module)
{
    // Room for twice MAX_PATH characters; a length that fills the buffer means the name was cut
    // short, and an empty name is returned instead.
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameW(module, path, DWORD(std::size(path)));
    if (length == 0 || length >= std::size(path))
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(length))).fileName();
}

} // namespace

std::optional<ModuleAddress> moduleAddress(const void *address)
{
    HMODULE module = nullptr;
    // FROM_ADDRESS takes the pointer as an address inside a module rather than a name;
    // UNCHANGED_REFCOUNT takes no reference, so nothing needs releasing.
    if (!address
        || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCWSTR>(address), &module)) {
        return std::nullopt;
    }
    const QString name = moduleFileName(module);
    if (name.isEmpty())
        return std::nullopt;
    return ModuleAddress{name, reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module)};
}

QString executableFileName()
{
    // A null module asks for the running executable's own file.
    return moduleFileName(nullptr);
}

} // namespace Vcl
