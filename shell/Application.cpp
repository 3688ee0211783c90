// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "ExceptionReport.h"
#include "FormAccessible.h"
#include "HandlerExceptions.h"
#include "TaskbarEntry.h"
#include "accessible/AccessibleFactory.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Vcl {

namespace {

const char *const iconResource = ":/tessamo/tessamo.png";

// Minimises a window once it is first exposed, then goes. A Wayland compositor
// shows a new window whatever the client asked before it was mapped, and takes a
// request to minimise only for a window that is mapped: the request is made again
// once the first frame is on its way.
class MinimiseWhenExposed : public QObject {
public:
    explicit MinimiseWhenExposed(QWindow *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            QMetaObject::invokeMethod(window, [window] { window->showMinimized(); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

// The report for what escapes the handlers that controls call.
void reportToApplication(std::exception_ptr error)
{
    if (auto *application = qobject_cast<Application *>(QCoreApplication::instance()))
        application->handleException(error);
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The main icon serves the window's caption and the taskbar entry; a build
    // without it simply shows the platform's default. It is a PNG: read as one, the
    // reader does not first ask every image-format plugin (loading each) about it.
    if (QFile::exists(QLatin1String(iconResource))) {
        QImageReader icon(QLatin1String(iconResource), "png");
        icon.setAutoDetectImageFormat(false);
        setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    }
    // Assistive technology meets the grids as tables, the status bar with its
    // panels, and each form as a window.
    installAccessibleFactory();
    FormAccessible::install();
    setExceptionReporter(reportToApplication);
}

// The forms go with the application, and with them every component they own.
Application::~Application()
{
    setExceptionReporter(nullptr);
    for (OwnedForm &owned : m_forms) {
        if (owned.form) {
            delete owned.form.data();
            owned.clearReference();
        }
    }
}

ShowRequest Application::startupShowRequest()
{
    return processShowRequest();
}

int Application::run(ShowRequest request)
{
    if (m_mainForm) {
        TaskbarEntry::attach(m_mainForm, title());
        switch (request) {
        case ShowRequest::Maximized:
            m_mainForm->showMaximized();
            break;
        case ShowRequest::MinNoActive:
            if (TaskbarEntry::startMinimised())
                break; // the window shows when the entry is restored
            // Started minimised, the program keeps out of the user's way: the
            // window is iconic from its first map and does not take activation.
            // (Windows' minimised show never activates, and there Qt 6.4.2, the
            // Windows build's Qt, would show a window asked not to activate as a
            // normal one.)
            if (platformName() != QLatin1String("windows"))
                m_mainForm->setAttribute(Qt::WA_ShowWithoutActivating, true);
            m_mainForm->showMinimized();
            m_mainForm->setAttribute(Qt::WA_ShowWithoutActivating, false);
            if (platformName().startsWith(QLatin1String("wayland")) && m_mainForm->windowHandle())
                new MinimiseWhenExposed(m_mainForm->windowHandle());
            break;
        case ShowRequest::Default:
        case ShowRequest::Normal:
            m_mainForm->show();
            break;
        }
    }
    // Closing the only window (close button, Alt+F4, window menu) ends the loop
    // with 0: QApplication quits when its last window closes, asking nothing.
    return exec();
}

QString Application::title() const
{
    return QFileInfo(applicationFilePath()).completeBaseName();
}

void Application::handleException(std::exception_ptr error)
{
    if (isSilentException(error))
        return;
    const auto paint = std::find_if(m_deliveries.rbegin(), m_deliveries.rend(),
                                    [](const Delivery &d) { return d.type == QEvent::Paint; });
    if (paint != m_deliveries.rend()) {
        paint->failed = true;
        const auto reported = std::find(m_failingPaints.cbegin(), m_failingPaints.cend(), paint->receiver);
        if (reported != m_failingPaints.cend())
            return;
        m_failingPaints.emplace_back(paint->receiver);
    }
    m_pendingReports.push_back(error);
    if (m_deliveries.empty()) {
        showPendingReports();
        return;
    }
    // Normally shown when the outermost event ends (notify); from the loop, should
    // the event have been delivered inside a loop of its own, such as a dialog's.
    QMetaObject::invokeMethod(this, &Application::showPendingReports, Qt::QueuedConnection);
}

// Whether a paint is being delivered, or the window's backing store being painted.
bool Application::paintInProgress() const
{
    return std::any_of(m_deliveries.cbegin(), m_deliveries.cend(), [](const Delivery &d) {
        return d.type == QEvent::Paint || d.type == QEvent::UpdateRequest || d.type == QEvent::Expose;
    });
}

// Shows the reports that wait, one after another; a failure while one is up waits
// for it to be answered.
void Application::showPendingReports()
{
    if (m_reporting || paintInProgress())
        return;
    m_reporting = true;
    while (!m_pendingReports.empty()) {
        const std::exception_ptr error = m_pendingReports.front();
        m_pendingReports.pop_front();
        showExceptionReport(error, activeWindow() ? activeWindow() : m_mainForm.data(), title());
    }
    m_reporting = false;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    m_deliveries.push_back({receiver, event->type(), false});
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        // A last line of defence: the program's code catches where the toolkit
        // calls it (HandlerExceptions.h), and an exception that came through Qt's
        // own frames to here may have left Qt's state behind; it is reported all
        // the same, and the loop goes on.
        handleException(std::current_exception());
    }
    const Delivery delivered = m_deliveries.back();
    m_deliveries.pop_back();
    if (delivered.type == QEvent::Paint && !delivered.failed) {
        // A paint that succeeds is reported again should it fail later.
        m_failingPaints.erase(std::remove_if(m_failingPaints.begin(), m_failingPaints.end(),
                                             [&](const QPointer<QObject> &w) {
                                                 return !w || w.data() == delivered.receiver;
                                             }),
                              m_failingPaints.end());
    }
    if (m_deliveries.empty() && !m_pendingReports.empty())
        showPendingReports();
    return result;
}

} // namespace Vcl
