// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory sweep's baseline: a bare Qt Widgets program with a window of the main
// window's size, a field-sized widget that follows the pointer and a label that
// gets the cell's text on every move; the same sweep, then its memory.
#include "CellSweep.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

class Field : public QWidget {
public:
    Field(QWidget *parent, QLabel *label)
        : QWidget(parent)
        , m_label(label)
    {
        setMouseTracking(true);
        setGeometry(2, 33, cellsweep::Cols * cellsweep::CellWidth, cellsweep::Rows * cellsweep::CellHeight);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint p = event->position().toPoint();
        m_label->setText(QStringLiteral("row %1, column %2").arg(p.y() / cellsweep::CellHeight).arg(p.x() / cellsweep::CellWidth));
    }

private:
    QLabel *m_label;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(976, 285);
    auto *label = new QLabel(&window);
    label->setGeometry(0, 266, 976, 19);
    auto *field = new Field(&window, label);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    cellsweep::sweep(window.windowHandle(), field->pos());
    if (label->text() != QStringLiteral("row 23, column 79"))
        return 1;
    cellsweep::printMemory();
    return 0;
}
