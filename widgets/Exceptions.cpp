// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exceptions.h"

#include "ReturnAddress.h"

namespace Vcl {

// Not inlined, so that the return address is the code that raised the exception.
TESSAMO_NOINLINE Exception::Exception(const std::string &message)
    : std::runtime_error(message)
    , m_address(TESSAMO_RETURN_ADDRESS())
{
}

} // namespace Vcl
