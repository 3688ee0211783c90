// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// No exception unwinds through the toolkit: Qt's frames are not written for it.
// Wherever the toolkit calls the program's code, the exception is caught there:
//
// - A control's event handler runs its work in `guarded`, which hands what escapes
//   to the program's report.
// - A handler that a control calls through a signal (a cell's drawing, a cell's
//   selection) runs its body in `handlerBody`. The control emits such a signal in
//   `emitToHandlers`: what a handler's body let escape is kept while the signal is
//   delivered and raised again in the control's own frames once it has returned,
//   so that the control's action stops there, as if the handler had thrown to it.
//   Called other than through such an emission, the body reports it itself.
//
// The application object sets the report (it shows it once the event that failed
// has ended); until it does, an exception is logged. `EAbort` is reported by nobody.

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

// A control's emission of a handler's signal, open while the signal is delivered:
// the first exception that a handler's body lets escape is kept here.
class HandlerEmission {
public:
    HandlerEmission();
    ~HandlerEmission();
    HandlerEmission(const HandlerEmission &) = delete;
    HandlerEmission &operator=(const HandlerEmission &) = delete;

    // Raises the kept exception, if any.
    void raiseKept();

    // What a handler's body let escape: kept by the innermost open emission, else
    // reported.
    static void handlerFailed(std::exception_ptr error) noexcept;

private:
    std::exception_ptr m_kept;
    HandlerEmission *m_outer;
};

// Emits a handler's signal (`emit` does) and raises again what a handler let
// escape while it was delivered.
template <class Emit>
void emitToHandlers(Emit &&emit)
{
    HandlerEmission emission;
    emit();
    emission.raiseKept();
}

// Runs the body of a handler that the toolkit calls through a signal.
template <class F>
void handlerBody(F &&f) noexcept
{
    try {
        f();
    } catch (...) {
        HandlerEmission::handlerFailed(std::current_exception());
    }
}

} // namespace Vcl
