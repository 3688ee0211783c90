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
    // The default `address` is worked out where the exception is constructed, in
    // the raising function itself, whatever the build type: the constructors of the
    // derived classes below may be functions of their own (as they are unoptimised).
    explicit Exception(const std::string &message, const void *address = raiseSite());
    // The code address that raised the exception: within the function that
    // constructed it.
    const void *address() const { return m_address; }

    // An address within the function that calls it.
    static const void *raiseSite();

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
