// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory sweep of the real main window: it starts as the program does, gets a
// pointer move to every cell of the field (the readout names each in turn), and
// prints its memory. bench/run.sh compares that with SweepBaseline.cpp.
#include "Application.h"
#include "CellSweep.h"
#include "Unit1.h"

#include <QTest>

int main(int argc, char **argv)
{
    Vcl::Application application(argc, argv);
    application.createForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    cellsweep::sweep(Form1->windowHandle(), Form1->DrawGrid1->viewport()->mapTo(Form1, QPoint(0, 0)));
    const QString last = Form1->StatusBar1->Panels(0)->Text();
    if (last != QStringLiteral("row 23, column 79")) {
        std::fprintf(stderr, "the readout shows %s after the sweep\n", qPrintable(last));
        return 1;
    }
    cellsweep::printMemory();
    return 0;
}
