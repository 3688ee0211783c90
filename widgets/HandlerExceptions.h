// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Exceptions that escape the handlers a control calls (a cell's drawing, a cell's
// selection) are caught where the control calls them, so that none unwinds through
// the toolkit, and handed to the program's report, after which the control goes on.
// The application object sets the report; until it does, an exception is logged.
// `EAbort` is reported by nobody.

#include <exception>

namespace Vcl {

using ExceptionReporter = void (*)(std::exception_ptr error);

// Who reports what escapes a handler from now on; null logs it.
void setExceptionReporter(ExceptionReporter reporter);

// Hands an exception that escaped a handler to the report.
void reportException(std::exception_ptr error);

// Runs `f` and reports whatever escapes it, as the message loop would.
template <class F>
void guarded(F &&f) noexcept
{
    try {
        f();
    } catch (...) {
        reportException(std::current_exception());
    }
}

} // namespace Vcl
