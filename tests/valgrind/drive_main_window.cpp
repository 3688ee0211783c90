// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up and shut-down with a short session of edits in
// between, for a memory check of the whole life of the window: the application
// object creates Form1 as the program does, runs the message loop, and while it
// runs a user picks beads, presses cells, drags, turns the wheel, uses the keys
// and closes the window. Exits with the program's exit code; 2 when an edit did
// not land, so a check of the memory never passes on a session that went wrong;
// 3 when the window was not destroyed at shut-down.

#include "Application.h"
#include "Unit1.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>

namespace {

QPoint centre(DrawGrid *grid, int col, int row)
{
    return grid->CellRect(col, row).center();
}

bool session()
{
    if (!QTest::qWaitForWindowActive(Form1))
        return false;
    DrawGrid *field = Form1->DrawGrid1;
    DrawGrid *palette = Form1->DrawGrid2;
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, Qt::NoModifier, centre(palette, 5, 0));
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, centre(field, 3, 4));
    // A drag off the field, with time for the anchor's steps, and back.
    QTest::mousePress(field->viewport(), Qt::LeftButton, Qt::NoModifier, centre(field, 10, 10));
    QTest::mouseMove(field->viewport(), QPoint(-20, 60));
    QTest::qWait(200);
    QTest::mouseRelease(field->viewport(), Qt::LeftButton, Qt::NoModifier, centre(field, 12, 11));
    QTest::mouseDClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, centre(field, 20, 5));
    QTest::mouseClick(field->viewport(), Qt::RightButton, Qt::NoModifier, centre(field, 30, 6));
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Left);
    QWheelEvent wheel(QPointF(5, 5), QPointF(field->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(palette->viewport(), &wheel);
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::keyClick(palette, Qt::Key_Right);
    QTest::keyClick(palette, Qt::Key_Alt);
    QTest::keyClick(palette, Qt::Key_Escape);
    QTest::mouseMove(field->viewport(), centre(field, 40, 12));
    QTest::qWait(50);
    return Pattern[3][4] == 5 && Pattern[10][10] == 5 && Pattern[78][23] == 5 && Pattern[78][22] == 5
        && palette->Col() == 6 && Form1->StatusBar1->Panels(0)->Text() == QLatin1String("row 12, column 40");
}

} // namespace

int main(int argc, char **argv)
{
    bool ok = false;
    int code = 0;
    QPointer<QWidget> window;
    {
        Vcl::Application application(argc, argv);
        application.createForm(Form1);
        window = Form1;
        QTimer::singleShot(0, [&ok] {
            ok = session();
            Form1->close();
        });
        code = application.run(Vcl::ShowRequest::Normal);
    }
    if (!ok) {
        std::fprintf(stderr, "drive_main_window: the session's edits did not land\n");
        return 2;
    }
    // Once the application has ended, the window and its components are gone.
    if (window) {
        std::fprintf(stderr, "drive_main_window: the window outlived the application object\n");
        return 3;
    }
    return code;
}
