// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What happens to a failure: the program's whole policy for exceptions, in one place.
//
// Caught: where the toolkit calls the program's code, the controls catch what a
//   handler lets escape and hand it here (widgets/HandlerExceptions.h); what still
//   comes through Qt's own frames is caught by the application's notify and handed
//   here the same way.
// Reported: every exception but `EAbort`, in a message box with an error icon, the
//   exception's message and the application's title, over the main window (else
//   the active window). The loop then goes on.
// When: never where it was raised. A report waits in a queue and is shown from the
//   event loop, once control is back there: never inside whoever was running when
//   it failed (a window's constructor, a show, a repaint), never while a paint is in
//   progress (it waits for the paint to end), and one at a time (what fails while a
//   box is up waits for it to be answered).
// Repeats: a paint that fails is reported once; the same control's paints are
//   reported again only after one of them has succeeded, so that the repaints that
//   the box itself causes are no new failure and a handler that fails on every
//   paint does not hold the user in reports. Work that the toolkit asks again and
//   again for a control (a cell's text for assistive technology) counts the same.
// Never lost: a quit asked while reports wait or one is up (the last window closed
//   by a handler that failed, say) waits until they are answered. What is still
//   queued when the loop ends is written to standard error, and `finish` then makes
//   the exit code 1. A report that cannot be shown is written to standard error as
//   the last-resort text below.
// Threads: the queue belongs to the GUI thread; what fails on another thread is
//   handed to it there.
// Start-up: an exception that ends start-up gets the last-resort "Application
//   Error" box instead (`showLastResortError`), which names the exception's class,
//   the module and the address (ModuleAddress.h, TypeNames.h) as well.

#include "HandlerExceptions.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <exception>
#include <functional>
#include <vector>

class QWidget;

namespace Vcl {

class ExceptionReports : public QObject, public ExceptionReporter {
    Q_OBJECT
public:
    // Shows one report over `owner` (which may be null).
    using Presenter = std::function<void(std::exception_ptr error, QWidget *owner)>;

    // Reports carry `title`. From now on, what the handlers let escape comes here.
    explicit ExceptionReports(const QString &title, QObject *parent = nullptr);
    // Writes what is still queued to standard error.
    ~ExceptionReports() override;

    // The window that reports are shown over.
    void setMainWindow(QWidget *window);
    // Shows reports otherwise than in the message box (tests).
    void setPresenter(Presenter presenter);

    // Open while an event is delivered to `receiver`, on any thread.
    class Delivery {
    public:
        Delivery(ExceptionReports &reports, QObject *receiver, QEvent::Type type);
        ~Delivery();
        Delivery(const Delivery &) = delete;
        Delivery &operator=(const Delivery &) = delete;

    private:
        ExceptionReports *m_reports; // null on other threads than the GUI thread's
        HandlerEmission::DeliveryScope m_emissions;
    };

    // Whether a quit has to wait for the reports; it comes once they are answered.
    bool holdQuit();

    // After the event loop: writes what is still queued to standard error and says
    // the exit code, 1 where anything was.
    int finish(int exitCode);

    void report(std::exception_ptr error, const QObject *repeatable) noexcept override;
    void succeeded(const QObject *repeatable) noexcept override;

private:
    struct Delivered {
        QEvent::Type type;
        QPointer<QObject> painted; // the receiver of a paint
        bool failed = false;       // a handler failed while it was delivered
    };
    void enqueue(std::exception_ptr error, const QObject *repeatable);
    void delivered();
    bool paintInProgress() const;
    void postShow();
    void showPending();
    void present(std::exception_ptr error) noexcept;
    void writePending();

    QString m_title;
    Presenter m_presenter;
    QPointer<QWidget> m_mainWindow;
    std::vector<Delivered> m_deliveries; // the innermost last
    std::deque<std::exception_ptr> m_pending;
    std::vector<QPointer<const QObject>> m_failingRepeats;
    bool m_showPosted = false;
    bool m_waitingForPaint = false;
    bool m_showing = false;
    bool m_quitWaiting = false;
};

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
