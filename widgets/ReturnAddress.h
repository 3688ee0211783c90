// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The address a function returns to, that is, the code that called it, as each
// compiler offers it. A function that uses it must not be inlined into its caller:
// mark it TESSAMO_NOINLINE. Where the compiler offers neither, the address is null
// and reports place the code in the executable.

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#define TESSAMO_NOINLINE __declspec(noinline)
#define TESSAMO_RETURN_ADDRESS() static_cast<const void *>(_ReturnAddress())
#elif defined(__GNUC__) || defined(__clang__)
#define TESSAMO_NOINLINE __attribute__((noinline))
#define TESSAMO_RETURN_ADDRESS() static_cast<const void *>(__builtin_extract_return_addr(__builtin_return_address(0)))
#else
#define TESSAMO_NOINLINE
#define TESSAMO_RETURN_ADDRESS() static_cast<const void *>(nullptr)
#endif
