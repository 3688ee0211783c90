// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A test's own connection to the X server, apart from the program's: it makes input
// through the XTEST extension as a keyboard and a mouse would, and reads back what
// the server shows, so nothing it reports comes from the program under test. The
// X headers stay in XTestInput.cpp: their macros (None, KeyPress, Status...) would
// clash with Qt's and the tests' names.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

struct _XDisplay;
class MarkerFilter;

class XTestInput {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput &) = delete;
    XTestInput &operator=(const XTestInput &) = delete;

    // Connects to $DISPLAY; false with the reason in `why` when there is no X server
    // or it lacks XTEST.
    bool open(QString *why);

    QSize screenSize() const;
    // The screen's root window, whose pixels are the whole screen's.
    unsigned long rootWindow() const;
    // Sends what was made so far and waits until the server has taken it in.
    void sync();
    // Absolute pointer motion, button numbers as X has them (1 left, 2 middle,
    // 3 right, 4 and 5 the wheel away from and toward the user), keys by keysym.
    void movePointer(QPoint global);
    void button(int number, bool down);
    void key(unsigned long keysym, bool down);

    // Where the window's client area lies on the screen and how large it is, as the
    // server has it.
    QRect clientGeometry(unsigned long window) const;
    // The window's outer size: the client area and the frame the window manager
    // reports around it (_NET_FRAME_EXTENTS), the client alone while it reports none.
    QSize outerSize(unsigned long window) const;
    // The window's pixels as the server shows them now, in window coordinates.
    QImage grab(unsigned long window, const QRect &rect) const;

    // Waits until the program has taken in everything sent so far and painted what
    // that invalidated, and the server has its paints. Input events and a marker
    // client message reach the program's connection in the order they were made, so
    // once the program's event loop has met the marker, it has met the input. False
    // when the marker did not come back within five seconds.
    bool settle(unsigned long window);

private:
    _XDisplay *m_display = nullptr;
    unsigned long m_markerAtom = 0;
    long m_marker = 0;
    MarkerFilter *m_filter = nullptr;
};
