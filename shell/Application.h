// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object: the platform's stand-in for the program's start-up and
// message loop. It creates the main window with its reference set before the
// window builds itself, takes the start-up show request and runs the loop. Every
// event it delivers goes through the exception reports (ExceptionReports.h says what
// happens to a failure). It sets up what every window of the program relies on:
// the accessible interfaces of the controls (accessible/).

#include "ExceptionReports.h"
#include "ShowRequest.h"

#include <QApplication>
#include <QPointer>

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
        if (!m_mainForm) {
            m_mainForm = reference;
            m_reports.setMainWindow(reference);
        }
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
    // main form is closed. Returns the exit code: 1 where a failure could not be
    // reported before the loop ended (ExceptionReports::finish), else the loop's.
    int run(ShowRequest request);

    // The title that reports carry: derived from the executable's file name.
    QString title() const;

    // The reports of what the handlers let escape.
    ExceptionReports &exceptionReports() { return m_reports; }

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    bool event(QEvent *event) override;

private:
    ExceptionReports m_reports;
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
