// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The end-to-end test's eyes and hands on Windows (under Wine): it finds a
// program's top-level window by its exact caption, from another process, and
// reports what the window system holds about it, or asks the window for what the
// taskbar would. Plain Win32, so it checks the program from outside.
//
//   wininfo wait <caption> [ms]    waits until such a window is visible, then as info;
//                                  "at" then gives the time it was first seen visible,
//                                  in milliseconds since 1970 (as `date +%s%3N`)
//   wininfo info <caption>         one line: outer L T W H, client X Y W H (the client
//                                  area's screen position and size), state
//                                  normal|maximized|minimized, visible 0|1, and the
//                                  work area L T W H
//   wininfo restore <caption>      restores it, as a click on its taskbar entry does
//   wininfo close <caption>        closes it, as its taskbar entry's window menu does
//   wininfo entry <caption>        the caption of the window whose taskbar entry it
//                                  shows in: its topmost owner, or itself, if that is
//                                  a visible window that the taskbar lists
//   wininfo watch <caption> [ms] [after]
//                                  watches from before such a window shows: prints
//                                  "watching" as it starts to look, then one line
//                                  for what it saw first and for each change while
//                                  it looked: "shown L T W H state +Nms" (the outer
//                                  rectangle of the first visible frame; N counts
//                                  from it), "moved ..." (another rectangle or state
//                                  while visible), "hidden", "shown" again; looks
//                                  `after` ms (default 1500) past the first frame,
//                                  exits 1 if none came in `ms` (default 60000)
//   wininfo gone <caption> [ms]    waits until no such window is left
//   wininfo menu [ms]              waits until a menu is open (a window menu, say)
//   wininfo doubleclick            the system's double-click time in milliseconds
//   wininfo start <SW_*> <program> starts the program with that show command in its
//                                  start-up information, as Explorer starts a
//                                  shortcut set to "Run: Minimized" (7); waits for
//                                  it and exits with its exit code
// Exit code 0 on success, 1 when there is no such window (in time), 2 on misuse.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    const wchar_t *caption;
    HWND found;
};

BOOL CALLBACK matchCaption(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (std::wcscmp(text, search->caption) != 0)
        return TRUE;
    // Of equal captions, a visible window wins over a hidden one.
    if (!search->found || (IsWindowVisible(window) && !IsWindowVisible(search->found)))
        search->found = window;
    return TRUE;
}

HWND findWindow(const wchar_t *caption)
{
    Search search{caption, nullptr};
    EnumWindows(matchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Milliseconds since 1970, from the system clock.
long long unixMilliseconds()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const long long ticks = (static_cast<long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10000; // 100 ns ticks since 1601
}

// Waits for a visible window with the caption (`present`), or for none to be left.
HWND waitFor(const wchar_t *caption, int milliseconds, bool present)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        HWND window = findWindow(caption);
        const bool there = window && (!present || IsWindowVisible(window));
        if (there == present || GetTickCount64() >= end)
            return window;
        Sleep(2);
    }
}

// Waits for a visible menu: Windows shows every open menu in a window of the menu
// class, #32768.
bool waitForMenu(int milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu))
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(2);
    }
}

// The window's outer rectangle and state: "L T W H normal|maximized|minimized".
std::string rectangleOf(HWND window)
{
    RECT outer{};
    GetWindowRect(window, &outer);
    const char *state = IsIconic(window) ? "minimized" : IsZoomed(window) ? "maximized" : "normal";
    char text[96];
    std::snprintf(text, sizeof(text), "%ld %ld %ld %ld %s", outer.left, outer.top, outer.right - outer.left,
                  outer.bottom - outer.top, state);
    return text;
}

// The rectangle while the window is visible, else nothing. The rectangle is read
// before and after the window's visibility and taken only where both agree: a
// window seen visible between two reads of the same place was there.
std::string visibleFrameOf(HWND window)
{
    for (;;) {
        const std::string before = rectangleOf(window);
        const bool visible = IsWindowVisible(window);
        if (rectangleOf(window) == before)
            return visible ? before : std::string();
    }
}

// Looks without pause, so that the first frame reported is the first that anyone
// could see: a window moved soon after it shows would otherwise seem to show
// where it was moved to.
int watch(const wchar_t *caption, int milliseconds, int after)
{
    std::printf("watching\n");
    std::fflush(stdout);
    const ULONGLONG start = GetTickCount64();
    ULONGLONG shownAt = 0;
    HWND window = nullptr;
    std::string last;
    while (GetTickCount64() < (shownAt ? shownAt + after : start + milliseconds)) {
        if (!window || !IsWindow(window))
            window = findWindow(caption);
        if (!window) {
            Sleep(1);
            continue;
        }
        const std::string frame = visibleFrameOf(window);
        if (frame == last)
            continue;
        const ULONGLONG now = GetTickCount64();
        const char *what = frame.empty() ? "hidden" : last.empty() ? "shown" : "moved";
        if (!shownAt)
            shownAt = now;
        std::printf("%s %s +%llums\n", what, frame.c_str(), now - shownAt);
        std::fflush(stdout);
        last = frame;
    }
    return shownAt ? 0 : 1;
}

void printInfo(HWND window)
{
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const char *state = IsIconic(window) ? "minimized" : IsZoomed(window) ? "maximized" : "normal";
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    std::printf("outer %ld %ld %ld %ld client %ld %ld %ld %ld state %s visible %d workarea %ld %ld %ld %ld\n",
                outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y,
                client.right, client.bottom, state, IsWindowVisible(window) ? 1 : 0, work.left, work.top,
                work.right - work.left, work.bottom - work.top);
}

// The taskbar lists every visible window that no other window owns, unless it is a
// tool window, and every visible window marked as an application window. An owned
// window shows in its owner's entry.
void printEntry(HWND window)
{
    HWND listed = window;
    while (!(GetWindowLongPtrW(listed, GWL_EXSTYLE) & WS_EX_APPWINDOW) && GetWindow(listed, GW_OWNER))
        listed = GetWindow(listed, GW_OWNER);
    const LONG_PTR extended = GetWindowLongPtrW(listed, GWL_EXSTYLE);
    if (!IsWindowVisible(listed) || ((extended & WS_EX_TOOLWINDOW) && !(extended & WS_EX_APPWINDOW))) {
        std::printf("none\n");
        return;
    }
    wchar_t text[256] = {};
    GetWindowTextW(listed, text, 256);
    std::printf("%ls\n", text);
}

int startWithShowCommand(int show, const wchar_t *program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "wininfo: cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 2;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    // Rectangles in device pixels, as the program's own are: Windows (and Wine
    // since version 10) hands a program that does not say it knows the desktop's
    // scale rectangles scaled back to 96 dpi.
    SetProcessDPIAware();
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"menu")
        return waitForMenu(argc > 2 ? _wtoi(argv[2]) : 10000) ? 0 : 1;
    if (command == L"doubleclick" && argc == 2) {
        std::printf("%u\n", GetDoubleClickTime());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: wininfo wait|info|restore|close|entry|gone <caption> [ms]\n"
                             "       wininfo watch <caption> [ms] [after]\n"
                             "       wininfo start <show command> <program>\n"
                             "       wininfo menu [ms]\n"
                             "       wininfo doubleclick\n");
        return 2;
    }
    if (command == L"start")
        return argc == 4 ? startWithShowCommand(_wtoi(argv[2]), argv[3]) : 2;
    const wchar_t *caption = argv[2];
    const int milliseconds = argc > 3 ? _wtoi(argv[3]) : command == L"watch" ? 60000 : 10000;

    if (command == L"watch")
        return watch(caption, milliseconds, argc > 4 ? _wtoi(argv[4]) : 1500);
    if (command == L"gone")
        return waitFor(caption, milliseconds, false) ? 1 : 0;
    HWND window = command == L"wait" ? waitFor(caption, milliseconds, true) : findWindow(caption);
    const long long seenAt = unixMilliseconds();
    if (!window || (command == L"wait" && !IsWindowVisible(window))) {
        std::fprintf(stderr, "wininfo: no window captioned as asked\n");
        return 1;
    }
    if (command == L"restore") {
        // The taskbar restores a minimised window through its window menu's command.
        PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
    }
    if (command == L"close") {
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    if (command == L"entry") {
        printEntry(window);
        return 0;
    }
    if (command != L"wait" && command != L"info")
        return 2;
    printInfo(window);
    if (command == L"wait")
        std::printf("at %lld\n", seenAt);
    return 0;
}
