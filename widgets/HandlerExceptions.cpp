// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HandlerExceptions.h"

#include "Exceptions.h"

#include <QtGlobal>

#include <atomic>
#include <utility>

namespace Vcl {

namespace {

// One atomic load per call means a reporter set from another thread is either used whole or not at
// all.
std::atomic<ExceptionReporter *> currentReporter{nullptr};
// The innermost emission open on this thread.
thread_local HandlerEmission *openEmission = nullptr;

void logException(std::exception_ptr error) noexcept
{
    try {
        // The exception is rethrown only to learn its type. EAbort falls into the empty handler
        // and is not logged.
        std::rethrow_exception(error);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        qWarning("Unreported exception: %s", e.what());
    } catch (...) {
        qWarning("Unreported exception of unknown type");
    }
}

} // namespace

void setExceptionReporter(ExceptionReporter *reporter)
{
    currentReporter = reporter;
}

void reportException(std::exception_ptr error, const QObject *repeatable) noexcept
{
    if (ExceptionReporter *reporter = currentReporter)
        reporter->report(error, repeatable);
    else
        logException(error);
}

void reportSucceeded(const QObject *repeatable) noexcept
{
    if (ExceptionReporter *reporter = currentReporter)
        reporter->succeeded(repeatable);
}

HandlerEmission::HandlerEmission()
    : m_outer(openEmission)
{
    // Emissions form a per-thread stack through m_outer. They must be destroyed in reverse order
    // of construction, as the scoped use in emitToHandlers ensures.
    openEmission = this;
}

HandlerEmission::~HandlerEmission()
{
    openEmission = m_outer;
}

void HandlerEmission::raiseKept()
{
    // std::exchange empties m_kept before rethrowing, so a second call raises nothing.
    if (m_kept)
        std::rethrow_exception(std::exchange(m_kept, nullptr));
}

void HandlerEmission::handlerFailed(std::exception_ptr error) noexcept
{
    if (!openEmission) {
        reportException(error);
        return;
    }
    // A second handler of the same signal that fails too adds nothing: the
    // control stops at the first.
    if (!openEmission->m_kept)
        openEmission->m_kept = error;
}

// The open emission is cleared for the delivery and restored afterwards. Failures inside it are
// therefore reported at once rather than kept for the waiting emission.
HandlerEmission::DeliveryScope::DeliveryScope() noexcept
    : m_outside(std::exchange(openEmission, nullptr))
{
}

HandlerEmission::DeliveryScope::~DeliveryScope()
{
    openEmission = m_outside;
}

} // namespace Vcl
