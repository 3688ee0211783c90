// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's frame is its window rectangle less its client area, in the device
// pixels Windows counts in. Only windows of Qt's `windows` platform have one (not
// those of the offscreen platform the tests use).

#include "WindowFrame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <qt_windows.h>

namespace WindowFrame {

namespace {

HWND handleOf(const QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window->isWindow()
        || !window->testAttribute(Qt::WA_WState_Created))
        return nullptr;
    return reinterpret_cast<HWND>(window->winId());
}

// A maximised or minimised window keeps its place for when it is restored: its
// normal position, which counts from the work area's corner. A hidden one stays
// hidden (the taskbar entry hides the window while the application is minimised).
void moveNormalPosition(HWND hwnd, POINT topLeft)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetWindowPlacement(hwnd, &placement)
        || !GetMonitorInfoW(MonitorFromPoint(topLeft, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    if (!(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
        topLeft.x -= monitor.rcWork.left - monitor.rcMonitor.left;
        topLeft.y -= monitor.rcWork.top - monitor.rcMonitor.top;
    }
    RECT &normal = placement.rcNormalPosition;
    if (normal.left == topLeft.x && normal.top == topLeft.y)
        return;
    OffsetRect(&normal, topLeft.x - normal.left, topLeft.y - normal.top);
    placement.flags = 0;
    placement.showCmd = !IsWindowVisible(hwnd) ? SW_HIDE
                        : IsIconic(hwnd)        ? SW_SHOWMINNOACTIVE
                        : IsZoomed(hwnd)        ? SW_SHOWMAXIMIZED
                                                : SW_SHOWNOACTIVATE;
    SetWindowPlacement(hwnd, &placement);
}

// The screens as Qt lays them out, and the index of the window's own. Qt 6 keeps
// each screen's corner where the monitor's is in device pixels (QScreen::geometry's
// top-left is GetMonitorInfo's rcMonitor corner) and scales the screen about it.
QList<ScreenPlacement> screenPlacements(const QWidget *window, qsizetype *windowScreen)
{
    QList<ScreenPlacement> placements;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        placements.append({screen->geometry(), screen->devicePixelRatio(), screen->geometry().topLeft()});
    *windowScreen = screens.indexOf(window->screen());
    return placements;
}

void moveWindowRect(QWidget *window, QPoint topLeft)
{
    const HWND hwnd = handleOf(window);
    if (!hwnd)
        return;
    qsizetype windowScreen = -1;
    const QList<ScreenPlacement> screens = screenPlacements(window, &windowScreen);
    const QPoint corner = deviceTopLeft(QRect(topLeft, window->frameGeometry().size()), screens, windowScreen);
    const POINT device{corner.x(), corner.y()};
    if (IsZoomed(hwnd) || IsIconic(hwnd))
        moveNormalPosition(hwnd, device);
    else
        SetWindowPos(hwnd, nullptr, device.x, device.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window that Qt is about to show goes to its place as Qt shows it, so that it
// is never seen anywhere else. The widget's show event comes before Qt's last move
// of the window: Qt puts the window where the widget's geometry says, counting its
// frame as Qt does (a frame of Windows 10 without the invisible borders: under
// Wine, 4 pixels to the left of the window rectangle the program asks for). The
// platform window's show event comes after that move and before the window system
// shows the window (Qt 6.4.2, the Windows build's Qt).
class PlaceOnShow : public QObject {
public:
    // The window's placer, made when first asked for. (Found by its name: a class
    // without Q_OBJECT would take any child for one.)
    static PlaceOnShow *of(QWidget *window)
    {
        QWindow *handle = window->windowHandle();
        QObject *placer = handle->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly);
        return placer ? static_cast<PlaceOnShow *>(placer) : new PlaceOnShow(window, handle);
    }

    void setPlace(QPoint outerTopLeft) { m_place = outerTopLeft; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_window && m_place) {
            moveWindowRect(m_window, *m_place);
            m_place.reset();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    PlaceOnShow(QWidget *window, QWindow *handle)
        : QObject(handle)
        , m_window(window)
    {
        setObjectName(name());
        handle->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("PlaceOnShow"); }

    QPointer<QWidget> m_window;
    std::optional<QPoint> m_place;
};

} // namespace

std::optional<QMargins> systemMargins(const QWidget *window)
{
    const HWND hwnd = handleOf(window);
    RECT outer;
    RECT client;
    POINT origin{0, 0};
    if (!hwnd || !GetWindowRect(hwnd, &outer) || !GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return std::nullopt;
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](LONG pixels) { return qRound(qreal(pixels) / ratio); };
    // On a scaled display the frame's sides are rounded as one width and one height,
    // so that the client area plus the frame comes to the window's size: rounded side
    // by side, 5 + 5 device pixels at 2x would be 3 + 3 logical ones, a window one
    // logical pixel narrower than asked.
    const LONG left = origin.x - outer.left;
    const LONG top = origin.y - outer.top;
    const LONG width = (outer.right - outer.left) - client.right;
    const LONG height = (outer.bottom - outer.top) - client.bottom;
    return QMargins(logical(left), logical(top), logical(width) - logical(left), logical(height) - logical(top));
}

bool moveSystemFrame(QWidget *window, QPoint outerTopLeft)
{
    const HWND hwnd = handleOf(window);
    if (!hwnd)
        return false;
    if (window->windowHandle()->isVisible())
        moveWindowRect(window, outerTopLeft);
    else
        PlaceOnShow::of(window)->setPlace(outerTopLeft);
    return true;
}

} // namespace WindowFrame
