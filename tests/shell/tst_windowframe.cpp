// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window placed in logical pixels lands in device pixels, on layouts of
// one and two screens: the mapping that moves the window's frame on Windows
// (platform/WindowFrame.h), and the layout of scaled screens that it relies on.

#include "WindowFrame.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using WindowFrame::ScreenPlacement;

Q_DECLARE_METATYPE(QList<ScreenPlacement>)

namespace {

// The main window's outer size.
constexpr QSize windowSize(976, 285);

// A screen of `device` pixels at `ratio`, its corner at `corner` in device pixels,
// laid out as Qt lays out a scaled screen: its corner stays where it is, its size
// shrinks by the ratio.
ScreenPlacement screen(QRect device, qreal ratio)
{
    const QSize logicalSize(qRound(device.width() / ratio), qRound(device.height() / ratio));
    return {QRect(device.topLeft(), logicalSize), ratio, device.topLeft()};
}

// A 1920 x 1080 monitor at 100 % and, to its right, a 2560 x 1440 one at 150 %
// (1707 x 960 logical pixels from 1920, 0).
const QList<ScreenPlacement> plainThenScaled{screen({0, 0, 1920, 1080}, 1), screen({1920, 0, 2560, 1440}, 1.5)};
// A 1920 x 1080 monitor at 150 % (1280 x 720) and, to its left, a 2560 x 1440 one at
// 200 % (1280 x 720 from -2560, 0).
const QList<ScreenPlacement> scaledThenLeft{screen({0, 0, 1920, 1080}, 1.5), screen({-2560, 0, 2560, 1440}, 2)};
// The same monitors the other way round: the 100 % one to the left of the 150 % one.
const QList<ScreenPlacement> plainLeftOfScaled{screen({0, 0, 1920, 1080}, 1.5), screen({-1920, 0, 1920, 1080}, 1)};

} // namespace

class TestWindowFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceTopLeft_data();
    void deviceTopLeft();
    void scaledScreensKeepTheirCorners();
};

void TestWindowFrame::deviceTopLeft_data()
{
    QTest::addColumn<QList<ScreenPlacement>>("screens");
    QTest::addColumn<int>("windowScreen");
    QTest::addColumn<QPoint>("logical");
    QTest::addColumn<QPoint>("device");

    QTest::newRow("one screen at 100 %") << QList<ScreenPlacement>{screen({0, 0, 1920, 1080}, 1)} << 0
                                         << QPoint(190, 237) << QPoint(190, 237);
    QTest::newRow("one screen at 150 %") << QList<ScreenPlacement>{screen({0, 0, 1920, 1080}, 1.5)} << 0
                                         << QPoint(190, 237) << QPoint(285, 356);
    QTest::newRow("on the scaled second screen") << plainThenScaled << 1 << QPoint(2000, 100) << QPoint(2040, 150);
    QTest::newRow("from the first screen to the scaled second") << plainThenScaled << 0 << QPoint(2000, 100)
                                                                << QPoint(2040, 150);
    QTest::newRow("from the scaled second screen to the first") << plainThenScaled << 1 << QPoint(190, 237)
                                                                << QPoint(190, 237);
    QTest::newRow("on a screen left of the primary") << scaledThenLeft << 1 << QPoint(-2400, 100)
                                                     << QPoint(-2240, 200);
    QTest::newRow("from a screen left of the primary to it") << scaledThenLeft << 1 << QPoint(190, 237)
                                                             << QPoint(285, 356);
    // The screen goes by the window's centre: a corner a few pixels over the edge
    // (where the invisible resize borders of Windows 10 put it) counts on the screen
    // that holds the window.
    QTest::newRow("corner just off the scaled screen the window moves to")
        << plainLeftOfScaled << 1 << QPoint(-6, 10) << QPoint(-9, 15);
    // With the centre on no screen (below the scaled screen, right of the plain
    // one), the window goes by the last screen that it meets, or by its own where
    // it meets none.
    QTest::newRow("plain, then scaled: centre on no screen, the last screen met")
        << plainThenScaled << 0 << QPoint(1500, 900) << QPoint(1290, 1350);
    QTest::newRow("centre on no screen, on none: the window's own")
        << plainThenScaled << 1 << QPoint(2000, 1000) << QPoint(2040, 1500);
}

void TestWindowFrame::deviceTopLeft()
{
    QFETCH(QList<ScreenPlacement>, screens);
    QFETCH(int, windowScreen);
    QFETCH(QPoint, logical);
    QFETCH(QPoint, device);
    QCOMPARE(WindowFrame::deviceTopLeft(QRect(logical, windowSize), screens, windowScreen), device);
}

// The mapping takes a screen's corner in device pixels from QScreen::geometry: this
// Qt keeps a scaled screen's corner where the monitor's is and shrinks its size,
// on the screens of the layout above that the offscreen platform is given.
void TestWindowFrame::scaledScreensKeepTheirCorners()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        QSKIP("Runs on the two screens of Qt's offscreen platform that main() sets up");
    QCOMPARE(screens[0]->geometry(), QRect(0, 0, 1920, 1080));
    QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
    QCOMPARE(screens[1]->geometry(), QRect(1920, 0, 1707, 960));
    QCOMPARE(screens[1]->devicePixelRatio(), 1.5);
}

// The offscreen platform, where the tests run, is given the two monitors of
// plainThenScaled: 1920 x 1080 at 96 dpi and 2560 x 1440 at 144 dpi to its right.
int main(int argc, char **argv)
{
    // Named relative to the working folder: the platform's arguments are separated
    // by colons, which a path on Windows holds after its drive letter.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/tst_windowframe-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screens.json")));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(R"({ "screens": [
            { "name": "Plain", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96 },
            { "name": "Scaled", "x": 1920, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 144, "logicalBaseDpi": 96 }
        ] })");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }
    QGuiApplication application(argc, argv);
    TestWindowFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowframe.moc"
