// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exceptions.h"

namespace Vcl {

// Not inlined, so that the return address is the code that raised the exception.
__attribute__((noinline)) Exception::Exception(const std::string &message)
    : std::runtime_error(message)
    , m_address(__builtin_extract_return_addr(__builtin_return_address(0)))
{
}

} // namespace Vcl
