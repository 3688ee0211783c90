// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExceptionReports.h"

#include "Exceptions.h"
#include "ModuleAddress.h"
#include "TypeNames.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace Vcl {

namespace {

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

// The text of the application's report of `error`.
QString reportText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("Vcl::Application", "An unknown error occurred.");
    }
}

// Writes a line to standard error at once.
void writeToStandardError(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

bool isSilentException(std::exception_ptr error)
{
    if (!error)
        return true;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return true;
    } catch (...) {
        return false;
    }
}

void showExceptionReport(std::exception_ptr error, QWidget *owner, const QString &title)
{
    if (isSilentException(error))
        return;
    showCriticalBox(owner, title, reportText(error));
}

QString lastResortText(std::exception_ptr error)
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

void showLastResortError(std::exception_ptr error)
{
    const QString text = lastResortText(error);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCritical("Application Error: %s", qPrintable(text));
        return;
    }
    // Task-modal: nothing else of the program takes input until it is answered.
    showCriticalBox(nullptr, QStringLiteral("Application Error"), text);
}

// ---- the policy ----------------------------------------------------------------

ExceptionReports::ExceptionReports(const QString &title, QObject *parent)
    : QObject(parent)
    , m_title(title)
    , m_presenter([this](std::exception_ptr error, QWidget *owner) { showExceptionReport(error, owner, m_title); })
{
    // Qt posts its quit when the last window has closed; a report's box, shown
    // meanwhile, takes that quit away (a new window cancels it): it is asked again
    // once the reports are answered.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::lastWindowClosed, this, [this] {
            if (QGuiApplication::quitOnLastWindowClosed())
                holdQuit();
        });
    }
    setExceptionReporter(this);
}

ExceptionReports::~ExceptionReports()
{
    setExceptionReporter(nullptr);
    writePending();
}

void ExceptionReports::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
}

void ExceptionReports::setPresenter(Presenter presenter)
{
    m_presenter = std::move(presenter);
}

ExceptionReports::Delivery::Delivery(ExceptionReports &reports, QObject *receiver, QEvent::Type type)
    : m_reports(QThread::currentThread() == reports.thread() ? &reports : nullptr)
{
    if (m_reports)
        m_reports->m_deliveries.push_back({type, type == QEvent::Paint ? receiver : nullptr});
}

ExceptionReports::Delivery::~Delivery()
{
    if (m_reports)
        m_reports->delivered();
}

void ExceptionReports::delivered()
{
    const Delivered done = std::move(m_deliveries.back());
    m_deliveries.pop_back();
    if (done.type == QEvent::Paint && !done.failed && done.painted)
        succeeded(done.painted);
    if (m_waitingForPaint && !paintInProgress()) {
        m_waitingForPaint = false;
        postShow();
    }
}

bool ExceptionReports::holdQuit()
{
    if (!m_showing && m_pending.empty())
        return false;
    m_quitWaiting = true;
    return true;
}

int ExceptionReports::finish(int exitCode)
{
    if (m_pending.empty())
        return exitCode;
    writePending();
    return exitCode != 0 ? exitCode : 1;
}

void ExceptionReports::report(std::exception_ptr error, const QObject *repeatable) noexcept
{
    if (isSilentException(error))
        return;
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, error] { report(error, nullptr); }, Qt::QueuedConnection);
        return;
    }
    try {
        enqueue(error, repeatable);
    } catch (...) {
        writeToStandardError(lastResortText(error));
    }
}

void ExceptionReports::enqueue(std::exception_ptr error, const QObject *repeatable)
{
    // A handler that fails while a paint is delivered fails that paint.
    if (!repeatable && !m_deliveries.empty() && m_deliveries.back().type == QEvent::Paint) {
        m_deliveries.back().failed = true;
        repeatable = m_deliveries.back().painted;
    }
    if (repeatable) {
        if (std::find(m_failingRepeats.cbegin(), m_failingRepeats.cend(), repeatable) != m_failingRepeats.cend())
            return;
        m_failingRepeats.emplace_back(repeatable);
    }
    m_pending.push_back(error);
    postShow();
}

void ExceptionReports::succeeded(const QObject *repeatable) noexcept
{
    if (QThread::currentThread() != thread())
        return;
    m_failingRepeats.erase(std::remove_if(m_failingRepeats.begin(), m_failingRepeats.end(),
                                          [repeatable](const QPointer<const QObject> &failing) {
                                              return !failing || failing.data() == repeatable;
                                          }),
                           m_failingRepeats.end());
}

// Whether a paint is being delivered, or the window's backing store being painted.
bool ExceptionReports::paintInProgress() const
{
    return std::any_of(m_deliveries.cbegin(), m_deliveries.cend(), [](const Delivered &d) {
        return d.type == QEvent::Paint || d.type == QEvent::UpdateRequest || d.type == QEvent::Expose;
    });
}

// The reports are shown by a call that the event loop makes.
void ExceptionReports::postShow()
{
    if (m_showPosted || m_showing)
        return;
    m_showPosted = true;
    QMetaObject::invokeMethod(this, &ExceptionReports::showPending, Qt::QueuedConnection);
}

void ExceptionReports::showPending()
{
    m_showPosted = false;
    if (m_showing)
        return; // the reports being shown take this one too
    if (paintInProgress()) {
        m_waitingForPaint = true; // a loop that a paint opened: shown once it ends
        return;
    }
    {
        const QScopedValueRollback<bool> showing(m_showing, true);
        while (!m_pending.empty()) {
            const std::exception_ptr error = m_pending.front();
            m_pending.pop_front();
            present(error);
        }
    }
    if (std::exchange(m_quitWaiting, false))
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void ExceptionReports::present(std::exception_ptr error) noexcept
{
    try {
        QWidget *owner = m_mainWindow ? m_mainWindow.data() : QApplication::activeWindow();
        m_presenter(error, owner);
    } catch (...) {
        writeToStandardError(lastResortText(error));
    }
}

void ExceptionReports::writePending()
{
    while (!m_pending.empty()) {
        writeToStandardError(m_title + QStringLiteral(": ") + reportText(m_pending.front()));
        m_pending.pop_front();
    }
}

} // namespace Vcl
