// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status bar names the cell under the pointer while it moves over the field.
// Moves are delivered through the window, as the window system delivers them, so
// that the pointer capture of a held button decides who hears of them.

#include "MainWindowFixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QWindow>

using namespace fixture;

namespace {

QString statusText()
{
    return Form1->StatusBar1->Panels(0)->Text();
}

// A point of a control in the main window's coordinates.
QPoint inWindow(QWidget *w, QPoint p)
{
    return w->mapTo(Form1, p);
}

QPoint onField(QPoint p)
{
    return inWindow(Form1->DrawGrid1->viewport(), p);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w)
    {
        w->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestReadout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(openMainWindow());
        // Start each test with the pointer resting on the menu strip: the toolkit
        // passes over a move to where the pointer already is.
        QTest::mouseMove(Form1->windowHandle(), inWindow(Form1->ActionMainMenuBar1, QPoint(900, 15)));
    }
    void cleanup() { closeMainWindow(); }

    void emptyUntilThePointerMovesOverTheField();
    void namesTheCellUnderThePointer_data();
    void namesTheCellUnderThePointer();
    void leavingTheFieldKeepsTheLastCell();
    void comingOverTheFieldNamesTheCell();
    void leftDragOffTheFieldShowsNoCell();
    void rightDragOffTheFieldStopsAtTheLastCell();
    void dragFromThePaletteDoesNotReachTheField();
    void keysAndWheelLeaveTheText();
    void movesWithinACellRepaintNothing();
};

void TestReadout::emptyUntilThePointerMovesOverTheField()
{
    QWindow *window = Form1->windowHandle();
    QCOMPARE(statusText(), QString());
    for (QWidget *w : {static_cast<QWidget *>(Form1->DrawGrid2->viewport()), static_cast<QWidget *>(Form1->ActionMainMenuBar1),
                       static_cast<QWidget *>(Form1->StatusBar1), static_cast<QWidget *>(Form1->Panel1)})
        QTest::mouseMove(window, inWindow(w, QPoint(5, 3)));
    // The field's 2-pixel edge is no part of its client area.
    QTest::mouseMove(window, inWindow(Form1->DrawGrid1, QPoint(1, 1)));
    QCOMPARE(statusText(), QString());
    QTest::mouseMove(window, onField(QPoint(0, 0)));
    QCOMPARE(statusText(), QStringLiteral("row 0, column 0"));
}

void TestReadout::namesTheCellUnderThePointer_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("text");
    QTest::newRow("first pixel") << QPoint(0, 0) << QStringLiteral("row 0, column 0");
    QTest::newRow("last pixel") << QPoint(959, 167) << QStringLiteral("row 23, column 79");
    QTest::newRow("middle") << QPoint(100, 50) << QStringLiteral("row 7, column 8");
    QTest::newRow("last pixel of the first cell") << QPoint(11, 6) << QStringLiteral("row 0, column 0");
    QTest::newRow("next column") << QPoint(12, 6) << QStringLiteral("row 0, column 1");
    QTest::newRow("next row") << QPoint(11, 7) << QStringLiteral("row 1, column 0");
    QTest::newRow("no padding") << QPoint(144, 35) << QStringLiteral("row 5, column 12");
}

void TestReadout::namesTheCellUnderThePointer()
{
    QFETCH(QPoint, pixel);
    QFETCH(QString, text);
    QTest::mouseMove(Form1->windowHandle(), onField(pixel));
    QCOMPARE(statusText(), text);
}

void TestReadout::leavingTheFieldKeepsTheLastCell()
{
    QWindow *window = Form1->windowHandle();
    QTest::mouseMove(window, onField(QPoint(37 * 12 + 4, 3)));
    QTest::mouseMove(window, onField(QPoint(37 * 12 + 4, -10))); // up, over the strip
    QTest::mouseMove(window, inWindow(Form1->ActionMainMenuBar1, QPoint(450, 10)));
    QCOMPARE(statusText(), QStringLiteral("row 0, column 37"));
}

// Qt's Windows plugin reports the first move over a window, after the pointer was
// elsewhere, as the pointer coming over it alone; on Windows it is a move there.
void TestReadout::comingOverTheFieldNamesTheCell()
{
    QWidget *field = Form1->DrawGrid1->viewport();
    const QPoint at(8 * 12 + 5, 7 * 7 + 3);
    QEnterEvent enter(at, inWindow(field, at), field->mapToGlobal(at));
    QApplication::sendEvent(field, &enter);
    QCOMPARE(statusText(), QStringLiteral("row 7, column 8"));
}

void TestReadout::leftDragOffTheFieldShowsNoCell()
{
    QWindow *window = Form1->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onField(QPoint(50, 20)));
    QTest::mouseMove(window, onField(QPoint(-30, 20))); // left of the field
    QCOMPARE(statusText(), QStringLiteral("row -1, column -1"));
    QTest::mouseMove(window, onField(QPoint(4 * 12 + 5, 2 * 7 + 3)));
    QCOMPARE(statusText(), QStringLiteral("row 2, column 4"));
    // Below the field, in column 17's range: still no cell, not half of one.
    QTest::mouseMove(window, onField(QPoint(17 * 12 + 5, 180)));
    QCOMPARE(statusText(), QStringLiteral("row -1, column -1"));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onField(QPoint(17 * 12 + 5, 190)));
    QCOMPARE(statusText(), QStringLiteral("row -1, column -1"));
    // Without the capture, moves off the field are not heard of: the text stays.
    QTest::mouseMove(window, inWindow(Form1->StatusBar1, QPoint(300, 8)));
    QCOMPARE(statusText(), QStringLiteral("row -1, column -1"));
}

void TestReadout::rightDragOffTheFieldStopsAtTheLastCell()
{
    QWindow *window = Form1->windowHandle();
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, onField(QPoint(30, 30)));
    QTest::mouseMove(window, onField(QPoint(5, 30)));
    QCOMPARE(statusText(), QStringLiteral("row 4, column 0"));
    QTest::mouseMove(window, onField(QPoint(-3, 30)));
    QTest::mouseMove(window, onField(QPoint(-20, 200)));
    QCOMPARE(statusText(), QStringLiteral("row 4, column 0"));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, onField(QPoint(-20, 200)));
    QCOMPARE(statusText(), QStringLiteral("row 4, column 0"));
}

void TestReadout::dragFromThePaletteDoesNotReachTheField()
{
    QWindow *window = Form1->windowHandle();
    QTest::mouseMove(window, onField(QPoint(500, 100)));
    const QString before = statusText();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(Form1->DrawGrid2->viewport(), QPoint(40, 3)));
    for (int x = 100; x <= 400; x += 50)
        QTest::mouseMove(window, onField(QPoint(x, 80)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onField(QPoint(400, 80)));
    QCOMPARE(statusText(), before);
    QCOMPARE(Form1->DrawGrid2->Col(), 3); // the press picked bead 3; the drag changed nothing
}

void TestReadout::keysAndWheelLeaveTheText()
{
    QWindow *window = Form1->windowHandle();
    DrawGrid *field = Form1->DrawGrid1;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onField(cellCenter(field, 6, 6)));
    QCOMPARE(statusText(), QStringLiteral("row 6, column 6"));
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_End);
    turnWheel(field->viewport(), -120);
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->current(), QPoint(79, 7));
    QCOMPARE(statusText(), QStringLiteral("row 6, column 6"));
}

void TestReadout::movesWithinACellRepaintNothing()
{
    QWindow *window = Form1->windowHandle();
    QTest::mouseMove(window, onField(QPoint(24, 14))); // cell (2, 2)
    QCOMPARE(statusText(), QStringLiteral("row 2, column 2"));
    QTest::qWait(50);
    PaintCounter counter(Form1->StatusBar1);
    for (int x = 24; x < 36; ++x)
        for (int y = 14; y < 21; ++y)
            QTest::mouseMove(window, onField(QPoint(x, y)));
    QTest::qWait(50);
    QCOMPARE(counter.paints, 0);
    // Into the next cell: the text changes and the bar repaints.
    QTest::mouseMove(window, onField(QPoint(36, 14)));
    QCOMPARE(statusText(), QStringLiteral("row 2, column 3"));
    QTRY_VERIFY(counter.paints > 0);
}

TESSAMO_TEST_MAIN(TestReadout)
#include "tst_readout.moc"
