// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's window: a plain Win32 window of no size in the middle of the
// screen, with a caption (the title) and a window menu that offers restore,
// minimise and close. The taskbar gives an entry to every visible window that no
// other window owns, so this one has the entry and the main window, which it
// owns, has none. While the entry is minimised the main window is hidden, and
// restoring the entry shows it again.
// The main window hands its messages over first (Form::nativeEvent): the entry
// takes the owner just before the window shows, however it shows (Qt sets a
// window's owner from its transient parent as it shows it, and the taskbar looks
// when it appears), and
// minimises the application when the window is asked to minimise.

#include "TaskbarEntry.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <qt_windows.h>

#include <utility>

namespace TaskbarEntry {

namespace {

class Entry {
public:
    Entry(QWidget *mainWindow, HWND handle)
        : m_window(mainWindow)
        , m_handle(handle)
    {
    }
    ~Entry() { DestroyWindow(m_handle); }

    HWND handle() const { return m_handle; }
    bool owns(const QWidget *window) const { return window && window == m_window; }

    LRESULT windowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool mainWindowMessage(HWND main, UINT message, WPARAM wParam, LPARAM lParam);

    void minimise();

private:
    HWND mainHandle() const { return m_window ? reinterpret_cast<HWND>(m_window->internalWinId()) : nullptr; }
    void restore();
    void takeOwnership(HWND main) const;

    QPointer<QWidget> m_window;
    HWND m_handle;
    bool m_hidingMain = false; // the main window hides because the entry is minimised
};

Entry *theEntry = nullptr; // one application, one entry

LRESULT CALLBACK entryProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (theEntry && theEntry->handle() == hwnd)
        return theEntry->windowMessage(message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Qt sets the owner from the transient parent (none) each time it shows the window
// (Qt 6.4.2, the Qt the Windows build uses).
void Entry::takeOwnership(HWND main) const
{
    if (GetWindow(main, GW_OWNER) != m_handle)
        SetWindowLongPtrW(main, GWLP_HWNDPARENT, LONG_PTR(m_handle));
}

// True when the message is taken care of.
bool Entry::mainWindowMessage(HWND main, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_WINDOWPOSCHANGING:
        // Every showing passes here, also the one that maximises (ShowWindow with
        // SW_SHOWMAXIMIZED, a maximised start), which sends no WM_SHOWWINDOW.
        if (reinterpret_cast<const WINDOWPOS *>(lParam)->flags & SWP_SHOWWINDOW)
            takeOwnership(main);
        return false;
    case WM_SHOWWINDOW:
        if (wParam)
            takeOwnership(main);
        else if (lParam == 0 && !m_hidingMain)
            ShowWindow(m_handle, SW_HIDE); // the main window closes or hides: so does the entry
        return false;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) != SC_MINIMIZE)
            return false;
        minimise();
        return true;
    default:
        return false;
    }
}

LRESULT Entry::windowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && !IsIconic(m_handle)) {
            minimise();
            return 0;
        }
        if ((wParam & 0xFFF0) == SC_RESTORE && IsIconic(m_handle)) {
            const LRESULT result = DefWindowProcW(m_handle, message, wParam, lParam);
            restore();
            return result;
        }
        break;
    case WM_CLOSE:
        // The entry's Close closes the main window, which ends the program.
        if (m_window)
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
        return 0;
    case WM_ACTIVATE:
        // Activated through its entry, the application activates its main window.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(m_handle)) {
            if (const HWND main = mainHandle(); main && IsWindowVisible(main))
                SetActiveWindow(main);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

void Entry::minimise()
{
    if (const HWND main = mainHandle(); main && IsWindowVisible(main)) {
        m_hidingMain = true;
        ShowWindow(main, SW_HIDE);
        m_hidingMain = false;
    }
    ShowWindow(m_handle, SW_MINIMIZE);
}

// The main window shows again, or, after a minimised start, for the first time.
void Entry::restore()
{
    if (!m_window)
        return;
    if (!m_window->isVisible())
        m_window->showNormal();
    else if (const HWND main = mainHandle())
        ShowWindow(main, SW_SHOW);
}

const wchar_t *registerClass()
{
    static const wchar_t name[] = L"TessamoApplication";
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = entryProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    static const bool registered = RegisterClassExW(&windowClass) != 0;
    return registered ? name : nullptr;
}

} // namespace

bool attach(QWidget *mainWindow, const QString &title)
{
    if (theEntry || QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    const wchar_t *windowClass = registerClass();
    if (!windowClass)
        return false;
    const HWND handle = CreateWindowExW(0, windowClass, reinterpret_cast<const wchar_t *>(title.utf16()),
                                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!handle)
        return false;
    theEntry = new Entry(mainWindow, handle);
    QObject::connect(mainWindow, &QObject::destroyed, [] { delete std::exchange(theEntry, nullptr); });
    // Shown without ShowWindow: the first ShowWindow of a process takes the show
    // request it was started with, which is the main window's.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    return true;
}

bool mainWindowMessage(QWidget *window, const QByteArray &type, void *message, qintptr *result)
{
    const auto *msg = static_cast<const MSG *>(message);
    if (!theEntry || !theEntry->owns(window) || type != "windows_generic_MSG"
        || !theEntry->mainWindowMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam))
        return false;
    *result = 0;
    return true;
}

bool startMinimised()
{
    if (!theEntry)
        return false;
    ShowWindow(theEntry->handle(), SW_SHOWMINNOACTIVE);
    return true;
}

} // namespace TaskbarEntry
