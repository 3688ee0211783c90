// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared set-up of the tests that drive the real main window: the application
// object the program uses, the window created the way the program creates it,
// and small helpers to press cells and read back what the screen shows.

#include "Application.h"
#include "Exceptions.h"
#include "Unit1.h"

#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <cstring>

// Runs a test object under the program's own application object.
#define TESSAMO_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        Vcl::Application application(argc, argv);                                                                      \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

namespace fixture {

inline Vcl::Application *application()
{
    return static_cast<Vcl::Application *>(QCoreApplication::instance());
}

// Creates Form1 on a fresh, all-zero pattern, shows it and waits until it is active.
inline bool openMainWindow()
{
    std::memset(Pattern, 0, sizeof Pattern);
    application()->createForm(Form1);
    Form1->show();
    return QTest::qWaitForWindowActive(Form1);
}

inline void closeMainWindow()
{
    delete Form1;
    Form1 = nullptr;
}

// The centre of a cell in the grid's client coordinates.
inline QPoint cellCenter(const DrawGrid *grid, int col, int row)
{
    return grid->CellRect(col, row).center();
}

inline void pressCell(DrawGrid *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mousePress(grid->viewport(), button, modifiers, cellCenter(grid, col, row));
}

inline void clickCell(DrawGrid *grid, int col, int row, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(grid->viewport(), button, modifiers, cellCenter(grid, col, row));
}

// Turns the wheel over `target` by `delta` units (negative: toward the user), as the
// window system delivers it: to the widget under the pointer.
inline void turnWheel(QWidget *target, int delta, QPoint pos = QPoint(5, 5))
{
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Picks bead `index` in the palette with a left click.
inline void pickBead(int index)
{
    clickCell(Form1->DrawGrid2, index, 0);
}

// What the grid's client area shows now, after pending paints.
inline QImage shownPixels(DrawGrid *grid)
{
    QCoreApplication::processEvents();
    return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage beadPicture(int index)
{
    QImage picture;
    Form1->ImageList1->GetBitmap(index, picture);
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Whether cell (col, row) of the grid shows bead `index`, pixel for pixel.
inline bool cellShowsBead(DrawGrid *grid, int col, int row, int index)
{
    const QImage shown = shownPixels(grid);
    return shown.copy(grid->CellRect(col, row)) == beadPicture(index);
}

} // namespace fixture
