// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared by the two memory-sweep programs: a pointer move to every cell of a field of
// 80 x 24 cells of 12 x 7 pixels, row by row, each followed by what it causes, as
// the window system would deliver the moves; then the process's memory.

#include <QCoreApplication>
#include <QFile>
#include <QPoint>
#include <QTest> // qt_handleMouseEvent
#include <QWindow>

#include <cstdio>

namespace cellsweep {

inline constexpr int Cols = 80;
inline constexpr int Rows = 24;
inline constexpr int CellWidth = 12;
inline constexpr int CellHeight = 7;

// `origin`: the field's top-left corner in the window's coordinates.
inline void sweep(QWindow *window, QPoint origin)
{
    int time = 0;
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            const QPoint local = origin + QPoint(col * CellWidth + CellWidth / 2, row * CellHeight + CellHeight / 2);
            time += 1000;
            qt_handleMouseEvent(window, QPointF(local), QPointF(window->mapToGlobal(local)), Qt::NoButton,
                                Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, time);
            QCoreApplication::processEvents();
        }
    }
}

// A line of /proc/self/status, in KiB ("VmRSS", "VmHWM").
inline long statusKib(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Prints "<resident KiB> <peak resident KiB>" on one line.
inline void printMemory()
{
    std::printf("%ld %ld\n", statusKib("VmRSS"), statusKib("VmHWM"));
    std::fflush(stdout);
}

} // namespace cellsweep
