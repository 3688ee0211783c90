// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object: the platform's stand-in for the program's start-up and
// message loop. It creates the main window with its reference set before the
// window builds itself, takes the start-up show request and runs the loop, which
// reports the exceptions that the handlers raise (HandlerExceptions.h,
// ExceptionReport.h) once the event that failed has ended. It sets up
// what every window of the program relies on: the accessible interfaces of the
// controls (accessible/).

#include "ShowRequest.h"

#include <QApplication>
#include <QPointer>

#include <deque>
#include <exception>
#include <functional>
#include <vector>
#include <new>

class QWidget;

namespace Vcl {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    // Allocates a T, stores it in `reference` before T's constructor runs (so the
    // window may be reached through it while it reads its layout), then constructs
    // it. If construction throws, `reference` is cleared and the exception passes on.
    template <class T>
    void createForm(T *&reference)
    {
        void *memory = ::operator new(sizeof(T));
        reference = static_cast<T *>(memory);
        try {
            new (memory) T();
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        if (!m_mainForm)
            m_mainForm = reference;
        T *form = reference;
        m_forms.push_back({QPointer<QWidget>(form), [&reference, form] {
                               if (reference == form)
                                   reference = nullptr;
                           }});
    }

    // The main window: the first form created. Closing it ends run(); should it
    // be destroyed, the next form created takes its place.
    QWidget *mainForm() const { return m_mainForm; }

    // The request the process was started with (ShowRequest.h says where it comes
    // from on each platform), else Default.
    static ShowRequest startupShowRequest();

    // Shows the main form as `request` asks and runs the message loop until the
    // main form is closed. Returns the exit code.
    int run(ShowRequest request);

    // The title that reports carry: derived from the executable's file name.
    QString title() const;

    // Reports an exception that escaped a handler: a message box with an error
    // icon, the exception's message and the title, over the active window or else
    // the main form; EAbort reports nothing. The box is shown once the event whose
    // delivery failed has ended (at once outside any event), so never while that
    // event's painter is open; reports come one at a time. A paint that fails is
    // reported once: the same widget's paints are reported again only after one
    // of them has succeeded, so that the repaints that the report itself causes
    // (the box covers the window and takes the activation) are no new failure,
    // and a handler that fails on every paint does not hold the user in reports.
    void handleException(std::exception_ptr error);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    // An event being delivered: the innermost is the last.
    struct Delivery {
        QObject *receiver;
        QEvent::Type type;
        bool failed; // a handler failed while it was delivered
    };
    bool paintInProgress() const;
    void showPendingReports();

    std::vector<Delivery> m_deliveries;
    std::deque<std::exception_ptr> m_pendingReports;
    bool m_reporting = false;
    // The widgets whose last paint failed.
    std::vector<QPointer<QObject>> m_failingPaints;
    QPointer<QWidget> m_mainForm;
    // Every form created, with the way to clear its reference: the application
    // destroys the forms still alive when it ends.
    struct OwnedForm {
        QPointer<QWidget> form;
        std::function<void()> clearReference;
    };
    std::vector<OwnedForm> m_forms;
};

} // namespace Vcl
