// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Exceptions of the controls (widgets/). `Exception` remembers where it was raised so
// that the last-resort report can name a module and an address; `EAbort` is the
// silent exception that the application's report passes over.

#include <stdexcept>
#include <string>

namespace Vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message);
    // The code address that raised the exception (the caller of the constructor).
    const void *address() const { return m_address; }

private:
    const void *m_address;
};

// Reported by nobody: unwinds the current action silently.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// A picture that cannot be decoded.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

} // namespace Vcl
