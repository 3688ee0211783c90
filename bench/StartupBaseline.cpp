// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up baseline: the smallest Qt Widgets program with one empty window,
// as large as the main window. WindowShown.cpp times it as it times the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(976, 285);
    window.show();
    return application.exec();
}
