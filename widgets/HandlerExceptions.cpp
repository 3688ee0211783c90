// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HandlerExceptions.h"

#include "Exceptions.h"

#include <QtGlobal>

#include <utility>

namespace Vcl {

namespace {

ExceptionReporter currentReporter = nullptr;
// The innermost emission open on the GUI thread, where the controls live.
HandlerEmission *openEmission = nullptr;

void logException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        qWarning("Unreported exception: %s", e.what());
    } catch (...) {
        qWarning("Unreported exception of unknown type");
    }
}

} // namespace

void setExceptionReporter(ExceptionReporter reporter)
{
    currentReporter = reporter;
}

void reportException(std::exception_ptr error)
{
    if (currentReporter)
        currentReporter(error);
    else
        logException(error);
}

HandlerEmission::HandlerEmission()
    : m_outer(openEmission)
{
    openEmission = this;
}

HandlerEmission::~HandlerEmission()
{
    openEmission = m_outer;
}

void HandlerEmission::raiseKept()
{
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

} // namespace Vcl
