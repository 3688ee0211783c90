// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "ExceptionReports.h"
#include "StartupPlatform.h"
#include "Unit1.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Where Qt's platform cannot start (typically: no display to connect to), Qt would
// end with a fatal message of several lines and abort with a core dump; instead the
// program says so in one line and exits with 1. Every other message goes its way.
QtMessageHandler previousHandler = nullptr;
QByteArray userPlatform; // QT_QPA_PLATFORM as the user set it, empty if unset
StartupOptions options; // -platform and -display as given on the command line
const char *programName = "tessamo";

[[noreturn]] void cannotStart()
{
    const QByteArray reason = startupPlatformFailure(userPlatform, options);
    std::fprintf(stderr, "%s: cannot start: %s\n", programName, reason.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        cannotStart();
    previousHandler(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 0 && argv[0] && *argv[0]) {
        const char *slash = std::strrchr(argv[0], '/');
        programName = slash ? slash + 1 : argv[0];
    }
    userPlatform = qgetenv("QT_QPA_PLATFORM");
    options = startupOptions(argc, argv);
    preferStartupPlatform(options);
    if (!startupDisplayNamed(options))
        cannotStart();
    previousHandler = qInstallMessageHandler(startupMessageHandler);
    Vcl::Application application(argc, argv);
    qInstallMessageHandler(previousHandler);

    try {
        application.createForm(Form1);
    } catch (...) {
        // The window could not be built: the last-resort report, and the message
        // loop never runs.
        Vcl::showLastResortError(std::current_exception());
        return 1;
    }
    const int code = application.run(Vcl::Application::startupShowRequest());

    // Qt's Wayland client can hang while it takes down its connection (its two
    // event threads wait for each other), leaving a process without a window: seen
    // with Qt 6.4.2 and again with 6.8.2, now and then (the Wayland session test
    // closes the window by its close button and waits for the exit). On Wayland the window
    // and its components go now, as they would with the application object, and
    // the process ends without that teardown.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        delete Form1;
        Form1 = nullptr;
        // What the window's end raised is written out, as the application's end would.
        application.exceptionReports().finish(code);
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
