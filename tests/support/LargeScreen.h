// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Qt's offscreen platform offers one screen of 800 x 600 pixels by default, less
// than the main window (976 x 285 at 190, 237) needs: the right part of the window
// would lie off every screen, where the window system finds no widget under the
// pointer. Tests that route input by what lies under the pointer run on a screen
// large enough for the whole window.

#include "MainWindowFixture.h"

// Called before the application object exists.
inline void useLargeOffscreenScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSAMO_SOURCE_DIR "/tests/support/large-screen.json");
}

#define TESSAMO_TEST_MAIN_LARGE_SCREEN(TestObject) \
    int main(int argc, char **argv)                \
    {                                              \
        useLargeOffscreenScreen();                 \
        Vcl::Application application(argc, argv);  \
        TestObject test;                           \
        return QTest::qExec(&test, argc, argv);    \
    }
