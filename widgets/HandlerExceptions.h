// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// No exception unwinds through the toolkit: Qt's frames are not written for it.
// Wherever the toolkit calls the program's code, the exception is caught there:
//
// - A control's event handler runs its work in `guarded`, which hands what escapes
//   to the program's report.
// - Work that the toolkit asks for again and again, such as a cell's text for
//   assistive technology, runs in `guardedRepeatable`, naming the control it is
//   done for: the report then knows a repeat of the same failure.
// - A handler that a control calls through a signal (a cell's drawing, a cell's
//   selection) runs its body in `handlerBody`. The control emits such a signal in
//   `emitToHandlers`: what a handler's body let escape is kept while the signal is
//   delivered and raised again in the control's own frames once it has returned,
//   so that the control's action stops there, as if the handler had thrown to it.
//   Called other than through such an emission, the body reports it itself.
//
// What the report does with it is the application's business (shell/ExceptionReports.h
// says it all); until the application sets a reporter, an exception is logged.
// `EAbort` is reported by nobody.

#include <exception>

class QObject;

namespace Vcl {

// Who hears of what escapes the handlers.
class ExceptionReporter {
public:
    // `error` escaped a handler. `repeatable` names the control that work which the
    // toolkit asks for again and again was done for, else null.
    virtual void report(std::exception_ptr error, const QObject *repeatable) noexcept = 0;
    // That work for `repeatable` has succeeded.
    virtual void succeeded(const QObject *repeatable) noexcept = 0;

protected:
    ~ExceptionReporter() = default;
};

// Who reports what escapes a handler from now on; null logs it.
void setExceptionReporter(ExceptionReporter *reporter);

// Hands an exception that escaped a handler to the report.
void reportException(std::exception_ptr error, const QObject *repeatable = nullptr) noexcept;
// Tells the report that repeatable work for `repeatable` has succeeded.
void reportSucceeded(const QObject *repeatable) noexcept;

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

// Runs `f`, work for `control` that the toolkit may ask for again and again, and
// reports whatever escapes it as a repeat where the last time failed too.
template <class F>
void guardedRepeatable(const QObject *control, F &&f) noexcept
{
    try {
        f();
    } catch (...) {
        reportException(std::current_exception(), control);
        return;
    }
    reportSucceeded(control);
}

// A control's emission of a handler's signal, open while the signal is delivered:
// the first exception that a handler's body lets escape is kept here. Emissions
// belong to the thread that opens them.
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

    // Open while an event is delivered: the event starts with no open emission, so
    // that a handler reached through a loop that another handler opened (a dialog's)
    // answers for itself, not to the emission that waits outside that loop.
    class DeliveryScope {
    public:
        DeliveryScope() noexcept;
        ~DeliveryScope();
        DeliveryScope(const DeliveryScope &) = delete;
        DeliveryScope &operator=(const DeliveryScope &) = delete;

    private:
        HandlerEmission *m_outside;
    };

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
