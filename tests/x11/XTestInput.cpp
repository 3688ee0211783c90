// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XTestInput.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <malloc.h>

// Notes the number of the last marker message that reached the program's window.
class MarkerFilter : public QAbstractNativeEventFilter {
public:
    explicit MarkerFilter(xcb_atom_t atom)
        : m_atom(atom)
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->type != m_atom)
            return false;
        m_seen = long(client->data.data32[0]);
        return true;
    }

    long seen() const { return m_seen; }

private:
    xcb_atom_t m_atom;
    long m_seen = 0;
};

// grab() takes the window's pixels from the server at every step, about a
// megabyte, in blocks that Xlib and QImage allocate and free at once. By glibc's
// defaults a freed block of that size goes back to the kernel, and the next one
// is faulted in page by page afresh: on CI's virtual machines that was most of
// the X input test's time. These limits keep such blocks in the heap.
XTestInput::XTestInput()
{
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

XTestInput::~XTestInput()
{
    if (m_filter) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(m_filter);
        delete m_filter;
    }
    if (m_display)
        XCloseDisplay(m_display);
}

bool XTestInput::open(QString *why)
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        *why = QStringLiteral("no X server to connect to (DISPLAY=%1)").arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
        return false;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor)) {
        *why = QStringLiteral("the X server has no XTEST extension");
        return false;
    }
    // The server's own key repeat would add presses the test did not make.
    XAutoRepeatOff(m_display);
    m_markerAtom = XInternAtom(m_display, "TESSAMO_TEST_MARKER", False);
    m_filter = new MarkerFilter(xcb_atom_t(m_markerAtom));
    QCoreApplication::instance()->installNativeEventFilter(m_filter);
    XSync(m_display, False);
    return true;
}

QSize XTestInput::screenSize() const
{
    return QSize(DisplayWidth(m_display, DefaultScreen(m_display)), DisplayHeight(m_display, DefaultScreen(m_display)));
}

unsigned long XTestInput::rootWindow() const
{
    return DefaultRootWindow(m_display);
}

void XTestInput::sync()
{
    XSync(m_display, False);
}

void XTestInput::movePointer(QPoint global)
{
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), global.x(), global.y(), CurrentTime);
}

void XTestInput::button(int number, bool down)
{
    XTestFakeButtonEvent(m_display, unsigned(number), down ? True : False, CurrentTime);
}

void XTestInput::key(unsigned long keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(m_display, KeySym(keysym));
    if (code == 0) {
        qWarning("keysym 0x%lx has no key on this server", keysym);
        return;
    }
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}

QRect XTestInput::clientGeometry(unsigned long window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, Window(window), &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, Window(window), DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QSize XTestInput::outerSize(unsigned long window) const
{
    QSize size = clientGeometry(window).size();
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(m_display, Window(window), extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success
        && data && format == 32 && count == 4) {
        const auto *v = reinterpret_cast<const long *>(data); // left, right, top, bottom
        size += QSize(int(v[0] + v[1]), int(v[2] + v[3]));
    }
    if (data)
        XFree(data);
    return size;
}

QImage XTestInput::grab(unsigned long window, const QRect &rect) const
{
    XImage *image = XGetImage(m_display, Window(window), rect.x(), rect.y(), unsigned(rect.width()),
                              unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(rect.size(), QImage::Format_RGB32);
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00
                       && image->blue_mask == 0xff && image->byte_order == LSBFirst;
    for (int y = 0; y < rect.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const auto *source = reinterpret_cast<const quint32 *>(image->data + qsizetype(y) * image->bytes_per_line);
        for (int x = 0; x < rect.width(); ++x) {
            const unsigned long pixel = plain ? source[x] : XGetPixel(image, x, y);
            line[x] = 0xff000000u | QRgb(pixel & 0xffffff);
        }
    }
    XDestroyImage(image);
    return out;
}

bool XTestInput::settle(unsigned long window)
{
    XSync(m_display, False);
    XClientMessageEvent marker = {};
    marker.type = ClientMessage;
    marker.window = Window(window);
    marker.message_type = Atom(m_markerAtom);
    marker.format = 32;
    marker.data.l[0] = ++m_marker;
    XSendEvent(m_display, Window(window), False, NoEventMask, reinterpret_cast<XEvent *>(&marker));
    XSync(m_display, False);

    // The program's event loop sleeps until its connection has something; the
    // timer only bounds the wait for a marker that never comes.
    QTimer wake;
    wake.start(50);
    QElapsedTimer clock;
    clock.start();
    while (m_filter->seen() != m_marker) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The input taken in becomes widget events, their updates paints, and the
    // paints requests on the program's connection; a round trip on that connection
    // makes sure the server has carried them out before anyone reads pixels.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return true;
}
