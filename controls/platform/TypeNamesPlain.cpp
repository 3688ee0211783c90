// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Compilers without the Itanium ABI's runtime: the type of a catch-all's exception
// stays unknown, and type names are taken as the runtime gives them, less MSVC's
// "class " and "struct " before each name.

#include "TypeNames.h"

#include <QRegularExpression>

namespace Vcl {

const std::type_info *currentExceptionType()
{
    return nullptr;
}

QString readableTypeName(const std::type_info &type)
{
    static const QRegularExpression keyword(QStringLiteral("\\b(class|struct|union|enum) "));
    return QString::fromLatin1(type.name()).remove(keyword);
}

} // namespace Vcl
