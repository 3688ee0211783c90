// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// GCC and Clang (MinGW's too) follow the Itanium C++ ABI, whose runtime names the
// exception being handled and demangles type names.

#include "TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vcl {

const std::type_info *currentExceptionType()
{
    return abi::__cxa_current_exception_type();
}

QString readableTypeName(const std::type_info &type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace Vcl
