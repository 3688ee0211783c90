// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "FormAccessible.h"
#include "TaskbarEntry.h"
#include "accessible/AccessibleFactory.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>
#include <QWindow>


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

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_reports(title())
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
}

// The forms go with the application, and with them every component they own.
Application::~Application()
{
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
    return m_reports.finish(exec());
}

QString Application::title() const
{
    return QFileInfo(applicationFilePath()).completeBaseName();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const ExceptionReports::Delivery delivery(m_reports, receiver, event->type());
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A last line of defence: the program's code catches where the toolkit
        // calls it (HandlerExceptions.h), and an exception that came through Qt's
        // own frames to here may have left Qt's state behind; it is reported all
        // the same, and the loop goes on.
        m_reports.report(std::current_exception(), nullptr);
        return false;
    }
}

bool Application::event(QEvent *event)
{
    if (event->type() == QEvent::Quit && m_reports.holdQuit()) {
        event->ignore();
        return true;
    }
    return QApplication::event(event);
}

} // namespace Vcl
