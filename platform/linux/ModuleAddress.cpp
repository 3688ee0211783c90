// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Modules as the dynamic linker knows them (ELF, Mach-O): dladdr.

#include "ModuleAddress.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace Vcl {

std::optional<ModuleAddress> moduleAddress(const void *address)
{
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fbase)
        return std::nullopt;
    return ModuleAddress{QFileInfo(QFile::decodeName(info.dli_fname)).fileName(),
                         reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
}

QString executableFileName()
{
    // Linux names the running executable here; elsewhere the link is missing.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

} // namespace Vcl
