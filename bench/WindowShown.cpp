// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up as a person sees it: starts a program and watches the X server as a
// second client until the program's window is mapped and painted, then reports
//   <ms until mapped> <ms until painted> <peak resident KiB until then>
// and ends the program. Painted means that five points of the window (its centre
// and near its corners) no longer show the black that the server's root window
// has under it (start Xvfb with -br): the toolkit's windows have no background of
// their own, so until the first frame arrives they show what lay beneath.
//
//   tessamo_bench_shown PROGRAM [ARGS...]    (DISPLAY names the server)

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double millisecondsSince(const timespec &start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1e3 + (now.tv_nsec - start.tv_nsec) / 1e6;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A top-level window of process `pid` (by _NET_WM_PID), or none.
xcb_window_t windowOf(xcb_connection_t *c, xcb_window_t root, xcb_atom_t pidAtom, pid_t pid)
{
    auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto prop = reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (prop && xcb_get_property_value_length(prop.get()) == 4
            && *static_cast<const uint32_t *>(xcb_get_property_value(prop.get())) == uint32_t(pid)) {
            // The toolkit also makes small helper windows; the main window is large.
            auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
            if (geometry && geometry->width >= 100 && geometry->height >= 100)
                return children[i];
        }
    }
    return XCB_WINDOW_NONE;
}

bool isViewable(xcb_connection_t *c, xcb_window_t w)
{
    auto attributes = reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool isPainted(xcb_connection_t *c, xcb_window_t w)
{
    auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!geometry)
        return false;
    const int x1 = geometry->width - 4, y1 = geometry->height - 4;
    const int points[5][2] = {{geometry->width / 2, geometry->height / 2}, {3, 3}, {x1, 3}, {3, y1}, {x1, y1}};
    for (const auto &p : points) {
        auto image = reply(xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(p[0]), int16_t(p[1]), 1, 1, ~0u), nullptr));
        if (!image || xcb_get_image_data_length(image.get()) < 3)
            return false;
        const uint8_t *pixel = xcb_get_image_data(image.get());
        if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0)
            return false;
    }
    return true;
}

long peakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        std::perror("exec");
        _exit(127);
    }

    double mapped = -1;
    double painted = -1;
    long peak = -1;
    xcb_window_t window = XCB_WINDOW_NONE;
    while (millisecondsSince(start) < 30000) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its window showed\n", argv[1]);
            return 1;
        }
        if (window == XCB_WINDOW_NONE)
            window = windowOf(c, root, pidAtom, pid);
        if (window != XCB_WINDOW_NONE && isViewable(c, window)) {
            if (mapped < 0)
                mapped = millisecondsSince(start);
            if (isPainted(c, window)) {
                painted = millisecondsSince(start);
                peak = peakResidentKib(pid);
                break;
            }
        }
        usleep(250);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    if (painted < 0) {
        std::fprintf(stderr, "no painted window of %s within 30 s\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %.2f %ld\n", mapped, painted, peak);
    return 0;
}
