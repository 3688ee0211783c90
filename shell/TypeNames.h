// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Type names for reports, as far as the compiler's runtime offers them: the type of
// the exception being handled, and a type's name in the form a person reads.
// shell/TypeNames.cpp asks the runtime of the Itanium C++ ABI, which GCC and Clang
// (MinGW's too) follow: it names the exception being handled and demangles type
// names.

#include <QString>

#include <typeinfo>

namespace Vcl {

// The type of the exception being handled (inside a catch block), or null where
// the runtime cannot say.
const std::type_info *currentExceptionType();

// The type's name as it is written in the source ("Vcl::EInvalidGraphic").
QString readableTypeName(const std::type_info &type);

} // namespace Vcl
