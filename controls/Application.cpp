// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Exceptions.h"
#include "ModuleAddress.h"
#include "TypeNames.h"
#include "accessible/AccessibleFactory.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <typeinfo>

namespace Vcl {

namespace {

const char *const iconResource = ":/tessamo/tessamo.png";

// The class name of a thrown type as a person reads it: demangled, without its
// namespaces ("EInvalidGraphic", not "Vcl::EInvalidGraphic").
QString plainClassName(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("Exception");
    QString name = readableTypeName(*type);
    // Strip the qualification of the class itself, not that of template arguments.
    const qsizetype templateStart = name.indexOf(QLatin1Char('<'));
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"), templateStart < 0 ? -1 : templateStart);
    if (scope >= 0)
        name = name.mid(scope + 2);
    return name;
}

// Where an exception was raised: the module's file name and the address relative
// to the module's load address. Exceptions that do not record their origin are
// placed in the executable at address zero.
ModuleAddress originOf(const void *address)
{
    if (const std::optional<ModuleAddress> found = moduleAddress(address))
        return *found;
    ModuleAddress origin;
    origin.module = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                                 : executableFileName();
    return origin;
}

// The ok-only critical box that both reports use.
int showCriticalBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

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
{
    // The main icon serves the window's caption and the taskbar entry; a build
    // without it simply shows the platform's default.
    if (QFile::exists(QLatin1String(iconResource)))
        setWindowIcon(QIcon(QLatin1String(iconResource)));
    // Assistive technology meets the grids as tables and the status bar with its panels.
    installAccessibleFactory();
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
        switch (request) {
        case ShowRequest::Maximized:
            m_mainForm->showMaximized();
            break;
        case ShowRequest::MinNoActive:
            // Started minimised, the program keeps out of the user's way: the
            // window is iconic from its first map and does not take activation.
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
    if (!error)
        return;
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return;
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = tr("An unknown error occurred.");
    }
    QWidget *owner = activeWindow() ? activeWindow() : m_mainForm.data();
    showCriticalBox(owner, title(), text);
}

QString Application::lastResortText(std::exception_ptr error)
{
    if (!error)
        return {};
    QString className;
    QString message;
    const void *address = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        // Only while the exception is being handled can the runtime name its type;
        // where it cannot, a standard exception still names its own.
        const std::type_info *type = currentExceptionType();
        try {
            throw;
        } catch (const Exception &e) {
            message = QString::fromLocal8Bit(e.what());
            address = e.address();
            type = type ? type : &typeid(e);
        } catch (const std::exception &e) {
            message = QString::fromLocal8Bit(e.what());
            type = type ? type : &typeid(e);
        } catch (...) {
        }
        className = plainClassName(type);
    }

    const ModuleAddress origin = originOf(address);
    QString text = QStringLiteral("Exception %1 in module %2 at %3.\n%4")
                       .arg(className, origin.module,
                            QStringLiteral("%1").arg(quint64(origin.offset & 0xffffffffu), 8, 16, QLatin1Char('0')).toUpper(),
                            message);
    if (!message.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void Application::showLastResortError(std::exception_ptr error)
{
    const QString text = lastResortText(error);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCritical("Application Error: %s", qPrintable(text));
        return;
    }
    // Task-modal: nothing else of the program takes input until it is answered.
    showCriticalBox(nullptr, QStringLiteral("Application Error"), text);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        if (receiver->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(receiver);
            if (event->type() == QEvent::Wheel && !m_redirectingWheel) {
                if (QWidget *target = wheelTarget(widget))
                    return deliverWheel(target, static_cast<QWheelEvent *>(event));
            } else if (event->type() == QEvent::MouseMove && !m_redirectingMove) {
                auto *move = static_cast<QMouseEvent *>(event);
                if (move->buttons() != Qt::NoButton && !(move->buttons() & Qt::LeftButton))
                    return deliverUncapturedMove(widget, move);
            }
        }
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A last line of defence: the controls report their handlers' exceptions
        // themselves; anything else that escapes an event is reported here and
        // the loop goes on.
        handleException(std::current_exception());
        return false;
    }
}

QWidget *Application::wheelTarget(QWidget *receiver) const
{
    // Windows gives wheel input to the focused control of the window, not to
    // the control under the pointer.
    QWidget *focus = receiver->window()->focusWidget();
    if (!focus)
        return nullptr;
    // A scroll area takes its input through its viewport; over the area's frame or
    // its scroll bars the input would be lost, so it goes to the viewport too.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(focus)) {
        QWidget *viewport = area->viewport();
        if (viewport && (viewport == receiver || viewport->isAncestorOf(receiver)))
            return nullptr; // already on its way
        if (viewport)
            return viewport;
    }
    if (focus == receiver || focus->isAncestorOf(receiver))
        return nullptr; // already on its way to the focused control (or its parts)
    return focus;
}

bool Application::deliverWheel(QWidget *target, QWheelEvent *original)
{
    // The redirected copy goes up the parent chain like a wheel event from the
    // window system: a control that ignores it leaves it to its parent.
    const QScopedValueRollback<bool> redirecting(m_redirectingWheel, true);
    bool result = false;
    bool accepted = false;
    for (QWidget *w = target; w; w = w->parentWidget()) {
        const QPointF global = original->globalPosition();
        QWheelEvent copy(w->mapFromGlobal(global), global, original->pixelDelta(), original->angleDelta(),
                         original->buttons(), original->modifiers(), original->phase(), original->inverted(),
                         original->source(), original->pointingDevice());
        copy.setTimestamp(original->timestamp());
        result = QApplication::notify(w, &copy);
        accepted = copy.isAccepted();
        if ((result && accepted) || w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    original->setAccepted(accepted);
    return result;
}

bool Application::deliverUncapturedMove(QWidget *receiver, QMouseEvent *original)
{
    // Qt grabs the pointer for the pressed widget whatever the button; Windows
    // captures it only for the left button. So while only other buttons are
    // held, a move goes to the widget actually under the pointer, and a move
    // over no widget of ours goes nowhere.
    const QPointF global = original->globalPosition();
    QWidget *under = QApplication::widgetAt(global.toPoint());
    if (under == receiver && receiver->rect().contains(receiver->mapFromGlobal(global).toPoint()))
        return QApplication::notify(receiver, original);

    if (!under) {
        original->accept();
        return true;
    }
    // A window behind a modal one takes no input.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !modal->isAncestorOf(under) && modal != under) {
        original->accept();
        return true;
    }

    QMouseEvent copy(QEvent::MouseMove, under->mapFromGlobal(global), under->window()->mapFromGlobal(global),
                     global, original->button(), original->buttons(), original->modifiers(),
                     original->pointingDevice());
    copy.setTimestamp(original->timestamp());
    const QScopedValueRollback<bool> redirecting(m_redirectingMove, true);
    const bool result = QApplication::notify(under, &copy);
    original->setAccepted(copy.isAccepted());
    return result;
}

void reportException(std::exception_ptr error)
{
    if (auto *application = qobject_cast<Application *>(QCoreApplication::instance())) {
        application->handleException(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        qWarning("Unreported exception: %s", e.what());
    } catch (...) {
        qWarning("Unreported exception of unknown type");
    }
}

} // namespace Vcl
