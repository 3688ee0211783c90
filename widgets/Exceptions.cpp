// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exceptions.h"

#include "ReturnAddress.h"

namespace Vcl {

Exception::Exception(const std::string &message, const void *address)
    : std::runtime_error(message)
    , m_address(address)
{
}

// Not inlined, so that the return address lies in the caller: the code that raises.
TESSAMO_NOINLINE const void *Exception::raiseSite()
{
    return TESSAMO_RETURN_ADDRESS();
}

} // namespace Vcl
