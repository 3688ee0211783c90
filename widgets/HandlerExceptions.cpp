// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HandlerExceptions.h"

#include "Exceptions.h"

#include <QtGlobal>

namespace Vcl {

namespace {

ExceptionReporter currentReporter = nullptr;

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

} // namespace Vcl
