// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExceptionReport.h"

#include "Exceptions.h"
#include "ModuleAddress.h"
#include "TypeNames.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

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
        text = QCoreApplication::translate("Vcl::Application", "An unknown error occurred.");
    }
    showCriticalBox(owner, title, text);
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

} // namespace Vcl
