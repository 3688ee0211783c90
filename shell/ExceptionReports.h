// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How an exception that escapes is reported. One that escapes an event handler gets
// the application's report, a message box with the exception's message, and the
// loop goes on; `EAbort` is reported by nobody. One that ends start-up gets the
// last-resort "Application Error" box, which names the exception's class, the
// module and the address as well.

#include <QString>

#include <exception>

class QWidget;

namespace Vcl {

// The application's report: a message box with an error icon, the exception's
// message and `title`, over `owner`; EAbort reports nothing.
void showExceptionReport(std::exception_ptr error, QWidget *owner, const QString &title);

// Whether `error` is one that nobody reports: EAbort, or none at all.
bool isSilentException(std::exception_ptr error);

// Shows the last-resort "Application Error" box for an exception that ended
// start-up: the exception's class, the module, the address, then the message.
void showLastResortError(std::exception_ptr error);

// The text of that box, for an exception object.
QString lastResortText(std::exception_ptr error);

} // namespace Vcl
