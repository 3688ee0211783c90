// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the program creates it: the components and their order, the
// handler connections, the fixed size and the layout, stacking, focus and Tab, the
// start-up show request, and exceptions that escape a handler.

#include "MainWindowFixture.h"
#include "MessageBoxWatcher.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

using namespace fixture;

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void componentsInStoredOrderWithTheirSettings();
    void noHandlerRunsWhileTheWindowIsBuilt();
    void handlersAreConnectedByName();
    void geometryAtTheReferenceClientSize();
    void geometryFollowsAnotherClientSize();
    void scrollBarsOnlyWhenTheClientAreaIsTooSmall_data();
    void scrollBarsOnlyWhenTheClientAreaIsTooSmall();
    void outerSizeNeverChanges();
    void maximiseKeepsTheSize();
    void panelCoversTheStatusBarsTopRows();
    void backgroundsAreTheWindowColourOfADarkScheme();
    void firstActivationFocusesThePalette();
    void tabAlternatesBetweenTheGrids();
    void pressesOnTheOtherControlsLeaveTheFocus_data();
    void pressesOnTheOtherControlsLeaveTheFocus();
    void rightOnThePaletteAtStartWritesNothing();
    void menuModeHoldsTheKeysUntilEscape();
    void aClickInMenuModeEndsItAndEdits();
    void theWindowCarriesTheMainIcon();
    void showRequest_data();
    void showRequest();
    void handlerExceptionIsReportedAndChangesNothing();
    void silentAbortReportsNothing();

private:
    static void constrainClientSize(QSize client);
    bool m_open = false;
};

// Sets the outer constraints so that, with the frame the platform reports, the
// client area is `client`.
void TestMainWindow::constrainClientSize(QSize client)
{
    // Example: with a frame of 4 + 4 pixels across and 30 + 4 down, a client of 968 x 251 gives
    // min and max of 976 x 285. Setting min equal to max pins both dimensions, so neither the
    // layout nor the platform can choose another size. The closing QTRY_COMPARE waits until the
    // platform has applied the constraints, so callers can measure geometry right away.
    const QMargins f = Form1->frame();
    const int w = client.width() + f.left() + f.right();
    const int h = client.height() + f.top() + f.bottom();
    Form1->setMinWidth(w);
    Form1->setMaxWidth(w);
    Form1->setMinHeight(h);
    Form1->setMaxHeight(h);
    QTRY_COMPARE(Form1->size(), client);
}

void TestMainWindow::init()
{
    // Reset first: if openMainWindow fails, QVERIFY returns before the line that sets m_open, so
    // it stays false.
    m_open = false;
    // currentTestFunction returns a const char *. Wrapping it in QByteArray compares the text,
    // where a raw comparison with a literal would compare addresses.
    if (QByteArray(QTest::currentTestFunction()) == "noHandlerRunsWhileTheWindowIsBuilt"
        || QByteArray(QTest::currentTestFunction()) == "showRequest")
        return; // these create the window themselves
    QVERIFY(openMainWindow());
    m_open = true;
}

void TestMainWindow::cleanup()
{
    closeMainWindow();
}

void TestMainWindow::componentsInStoredOrderWithTheirSettings()
{
    // children() lists direct children in creation order, so the names give the stored order.
    // Unnamed children and Qt's own qt_-prefixed helpers are skipped.
    QStringList names;
    for (QObject *child : Form1->children())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            names << child->objectName();
    QCOMPARE(names, QStringList({"ActionMainMenuBar1", "StatusBar1", "Panel1", "DrawGrid1", "ImageList1"}));
    // The palette is parented to the panel, so it is absent from the form's direct children above.
    QCOMPARE(Form1->DrawGrid2->parent(), Form1->Panel1);

    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tessamo"));
    QCOMPARE(Form1->ImageList1->Count(), PaletteCount);

    const DrawGrid *field = Form1->DrawGrid1;
    QCOMPARE(field->ColCount(), PatternColCount);
    QCOMPARE(field->RowCount(), PatternRowCount);
    // The field paints its cells itself, with default drawing off; the palette leaves default
    // drawing on.
    QCOMPARE(field->DefaultDrawing(), false);
    QCOMPARE(field->Color(), Vcl::clWhite);
    // 960 x 168 is exactly the cell area, so neither scroll bar is needed.
    QCOMPARE(field->viewport()->size(), QSize(960, 168));
    QCOMPARE(field->current(), QPoint(0, 0));
    QVERIFY(!field->horizontalScrollBar()->isVisible());
    QVERIFY(!field->verticalScrollBar()->isVisible());

    const DrawGrid *palette = Form1->DrawGrid2;
    QCOMPARE(palette->ColCount(), PaletteCount);
    QCOMPARE(palette->RowCount(), 1);
    QCOMPARE(palette->DefaultDrawing(), true);
    QCOMPARE(palette->Color(), Vcl::clBtnFace);
    QCOMPARE(palette->viewport()->size(), QSize(252, 8));
    QCOMPARE(palette->current(), QPoint(0, 0));
    QVERIFY(!palette->horizontalScrollBar()->isVisible());
    QVERIFY(!palette->verticalScrollBar()->isVisible());

    QCOMPARE(Form1->StatusBar1->panelCount(), 1);
    // The status text stays empty until the pointer moves over the field.
    QCOMPARE(Form1->StatusBar1->Panels(0)->Text(), QString());
}

void TestMainWindow::noHandlerRunsWhileTheWindowIsBuilt()
{
    // The handlers log to a debug category; switch it on and listen while the
    // window is created and shown.
    static QStringList calls;
    calls.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("tessamo.handlers.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &msg) {
        // Only messages in the handlers' category are kept. Nothing is passed on to the previous
        // handler while this one is installed.
        if (QByteArray(context.category) == "tessamo.handlers")
            calls << msg;
    });
    // Creation starts from an all-zero pattern.
    std::memset(Pattern, 0, sizeof Pattern);
    application()->createForm(Form1);
    // Taken before show(), so this copy holds only what ran inside createForm; the paints from
    // showing come after it.
    const QStringList duringCreation = calls;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCoreApplication::processEvents();
    // The previous handler and the filter are restored before any check, so failure output goes
    // through the usual handler.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("tessamo.handlers.debug=false"));

    QVERIFY2(duringCreation.isEmpty(), qPrintable(duringCreation.join(QLatin1Char('\n'))));
    // Showing paints, and painting is all that ran: nothing selected or moved.
    for (const QString &call : std::as_const(calls))
        QVERIFY2(call.contains(QLatin1String("DrawCell")), qPrintable(call));
    // Each message is the handler's name, then column and row. The far-end cells of both grids
    // show that the paint covered each grid entirely.
    QVERIFY(calls.contains(QStringLiteral("DrawGrid2DrawCell 20 0")));
    QVERIFY(calls.contains(QStringLiteral("DrawGrid1DrawCell 79 23")));
    QCOMPARE(Form1->StatusBar1->Panels(0)->Text(), QString());
}

void TestMainWindow::handlersAreConnectedByName()
{
    // Each handler is reached through its grid's event and does its one job.
    Form1->DrawGrid2->MoveCurrent(6, 0, true);
    // A handler may clear canSelect to refuse the cell. Emitting the signal directly tests only
    // the connection and the handler, with no mouse involved.
    bool canSelect = true;
    Q_EMIT Form1->DrawGrid1->selectCell(3, 4, canSelect);
    QVERIFY(canSelect);
    QCOMPARE(Pattern[3][4], 6);

    // Pixel (100, 50) becoming row 7, column 8 matches 12 x 7 pixel cells counted from the
    // viewport origin: 960 / 80 = 12 and 168 / 24 = 7, then 100 / 12 = 8 and 50 / 7 = 7.
    Q_EMIT Form1->DrawGrid1->mouseMoved(TShiftState(), 100, 50);
    QCOMPARE(Form1->StatusBar1->Panels(0)->Text(), QStringLiteral("row 7, column 8"));

    QVERIFY(cellShowsBead(Form1->DrawGrid1, 3, 4, 6));
    // The palette draws its picked bead too (without the focus ring, which hides part of it).
    Form1->DrawGrid1->setFocus();
    QVERIFY(cellShowsBead(Form1->DrawGrid2, 6, 0, 6));
}

void TestMainWindow::geometryAtTheReferenceClientSize()
{
    // The client area here differs from the reference; constrain the outer size so
    // that the client area is exactly the reference size, and every control must be
    // where the designer put it.
    constrainClientSize(QSize(968, 251));

    // At the reference height 251, the status bar's 232 + 19 ends at the bottom edge. The panel's
    // 208 + 26 = 234 overlaps the bar's top two rows.
    QCOMPARE(Form1->ActionMainMenuBar1->geometry(), QRect(0, 0, 968, 29));
    QCOMPARE(Form1->DrawGrid1->geometry(), QRect(2, 34, 964, 172));
    QCOMPARE(Form1->Panel1->geometry(), QRect(0, 208, 968, 26));
    QCOMPARE(Form1->DrawGrid2->geometry(), QRect(8, 8, 256, 12));
    QCOMPARE(Form1->StatusBar1->geometry(), QRect(0, 232, 968, 19));
    // The cells inside the grids' edges, in client coordinates.
    QCOMPARE(QRect(Form1->DrawGrid1->viewport()->mapTo(Form1, QPoint(0, 0)), QSize(960, 168)), QRect(4, 36, 960, 168));
    // The palette's cells sit at panel top 208 + grid y 8 + edge 2 = 218, and at x 0 + 8 + 2 = 10.
    QCOMPARE(Form1->DrawGrid2->viewport()->mapTo(Form1, QPoint(0, 0)), QPoint(10, 218));
}

void TestMainWindow::geometryFollowsAnotherClientSize()
{
    // The client area is the outer 976 x 285 less the frame the platform reports.
    const QMargins f = Form1->frame();
    const QSize client(976 - f.left() - f.right(), 285 - f.top() - f.bottom());
    QCOMPARE(Form1->size(), client);
    QCOMPARE(Form1->frameGeometry().size(), QSize(976, 285));
    // The strip, the panel and the status bar follow the client width and bottom, while both grids
    // keep their designed rectangles. At height 251 the formulas give 232 and 208, matching the
    // reference test.
    QCOMPARE(Form1->ActionMainMenuBar1->geometry(), QRect(0, 0, client.width(), 29));
    QCOMPARE(Form1->StatusBar1->geometry(), QRect(0, client.height() - 19, client.width(), 19));
    QCOMPARE(Form1->Panel1->geometry(), QRect(0, client.height() - 43, client.width(), 26));
    QCOMPARE(Form1->DrawGrid1->geometry(), QRect(2, 34, 964, 172));
    QCOMPARE(Form1->DrawGrid2->geometry(), QRect(8, 8, 256, 12));
}

void TestMainWindow::scrollBarsOnlyWhenTheClientAreaIsTooSmall_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("reference size") << QSize(968, 251) << false << false;
    // 966 is the field's right edge, 2 + 964. A client of 965 is one column short and gets a
    // horizontal bar.
    QTest::newRow("exactly the content") << QSize(966, 225) << false << false;
    QTest::newRow("one column too narrow") << QSize(965, 251) << true << false;
    QTest::newRow("one row too low") << QSize(1000, 224) << false << true;
    // At 224 the vertical bar appears, and its width leaves less than 966, so a horizontal bar
    // follows.
    QTest::newRow("the vertical bar takes the width the field needs") << QSize(968, 224) << true << true;
    QTest::newRow("both") << QSize(900, 200) << true << true;
}

void TestMainWindow::scrollBarsOnlyWhenTheClientAreaIsTooSmall()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    constrainClientSize(client);
    // The form may not have a scroll bar at all, hence the null check.
    auto shown = [](QScrollBar *bar) { return bar && bar->isVisible(); };
    QCOMPARE(shown(Form1->horizontalScrollBar()), horizontal);
    QCOMPARE(shown(Form1->verticalScrollBar()), vertical);
    if (horizontal) {
        // Scrolling to the end brings the field's right edge into view.
        Form1->horizontalScrollBar()->setValue(Form1->horizontalScrollBar()->maximum());
        // A shown vertical bar narrows the visible area.
        const int clientWidth = client.width() - (vertical ? Form1->verticalScrollBar()->width() : 0);
        // QRect::right() is left + width - 1, hence the + 1.
        QCOMPARE(Form1->DrawGrid1->geometry().right() + 1, clientWidth);
    }
}

void TestMainWindow::outerSizeNeverChanges()
{
    const QSize client = Form1->size();
    // Three routes are tried: the widget's resize, a resize on the native window as a window
    // manager sends it, and the form's own width and height setters. The outer size stays 976 x
    // 285 after each.
    Form1->resize(500, 500);
    QTest::qWait(50);
    QCOMPARE(Form1->size(), client);
    Form1->windowHandle()->resize(600, 100); // as a window manager would
    QTest::qWait(50);
    QCOMPARE(Form1->size(), client);
    Form1->setWidth(1200);
    Form1->setHeight(100);
    QTest::qWait(50);
    QCOMPARE(Form1->outerGeometry().size(), QSize(976, 285));
    QCOMPARE(Form1->size(), client);
    QCOMPARE(Form1->frameGeometry().size(), QSize(976, 285));
}

// Where the window system does not maximise a window of fixed size itself (Qt's
// offscreen platform here), it holds a normal window and the form keeps the
// maximised state; minimised and restored, the window is maximised still.
void TestMainWindow::maximiseKeepsTheSize()
{
    QCOMPARE(Form1->frameGeometry().topLeft(), QPoint(190, 237));
    Form1->showMaximized();
    // A maximised window moves to the top-left corner of the screen's available area, keeping its
    // fixed size.
    const QPoint corner = Form1->screen()->availableGeometry().topLeft();
    QTRY_COMPARE(Form1->frameGeometry().topLeft(), corner);
    QVERIFY(Form1->isMaximised());
    QCOMPARE(Form1->frameGeometry().size(), QSize(976, 285));
    // The wait gives any late event time to undo the maximised state.
    QTest::qWait(600); // nothing undoes it later
    QVERIFY(Form1->isMaximised());
    QCOMPARE(Form1->frameGeometry(), QRect(corner, QSize(976, 285)));

    Form1->showMinimized();
    QTRY_VERIFY(Form1->isMinimized());
    Form1->showNormal();
    QTRY_VERIFY(!Form1->isMinimized());
    QTest::qWait(100);
    QVERIFY(Form1->isMaximised());
    QCOMPARE(Form1->frameGeometry(), QRect(corner, QSize(976, 285)));
}

void TestMainWindow::panelCoversTheStatusBarsTopRows()
{
    const QRect bar = Form1->StatusBar1->geometry();
    // childAt returns the topmost child, so getting the panel on these two rows shows it is
    // stacked above the status bar.
    for (int y : {bar.top(), bar.top() + 1}) {
        QWidget *w = Form1->childAt(QPoint(400, y));
        QCOMPARE(w, static_cast<QWidget *>(Form1->Panel1));
    }
    QCOMPARE(Form1->childAt(QPoint(400, bar.top() + 2)), static_cast<QWidget *>(Form1->StatusBar1));
    // What a person sees there is the panel's bottom bevel line.
    const QImage shown = Form1->grab().toImage();
    // resolveColor maps the button-shadow colour through the form's current palette.
    const QRgb shadow = Vcl::resolveColor(Vcl::clBtnShadow, Form1->palette()).rgb();
    QCOMPARE(shown.pixel(400, bar.top() + 1), shadow);
}

// Under a dark scheme, whose window colour differs from its button colour, the
// window, the panel, the palette's empty line and the status bar are filled with
// the window colour, as other programs' windows are.
void TestMainWindow::backgroundsAreTheWindowColourOfADarkScheme()
{
    QPalette dark = Form1->palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x23, 0x26));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    Form1->setPalette(dark);
    // Processing events lets the palette change reach every child before the grab.
    QCoreApplication::processEvents();
    const QImage shown = Form1->grab().toImage();
    const QRgb window = QColor(0x20, 0x23, 0x26).rgb();
    // grab() is in form coordinates, so the palette point is mapped from its viewport.
    const QPoint paletteLine = Form1->DrawGrid2->viewport()->mapTo(Form1, QPoint(100, 7));
    const struct {
        const char *where;
        QPoint at;
    } places[] = {
        {"between the strip and the field", QPoint(400, 31)},
        {"left of the field", QPoint(0, 100)},
        {"the panel's face", QPoint(600, 220)},
        {"the palette's empty line", paletteLine},
        {"the status bar's face", QPoint(600, Form1->StatusBar1->geometry().center().y())},
    };
    // On a mismatch, the message names the place and the colour actually found there.
    for (const auto &place : places)
        QVERIFY2(shown.pixel(place.at) == window,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(place.where), QColor(shown.pixel(place.at)).name())));
}

void TestMainWindow::firstActivationFocusesThePalette()
{
    // At first activation the palette, not the field, holds the focus.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->DrawGrid2));
}

void TestMainWindow::tabAlternatesBetweenTheGrids()
{
    QWidget *palette = Form1->DrawGrid2;
    QWidget *field = Form1->DrawGrid1;
    // Tab and Backtab alternate between only the two grids; Ctrl+Tab moves the focus nowhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), palette);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), palette);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), palette);
    // Tab moved no current cell and wrote nothing.
    QCOMPARE(Form1->DrawGrid1->current(), QPoint(0, 0));
    QCOMPARE(Form1->DrawGrid2->current(), QPoint(0, 0));
}

void TestMainWindow::pressesOnTheOtherControlsLeaveTheFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("menu strip") << QStringLiteral("ActionMainMenuBar1") << QPoint(300, 10);
    QTest::newRow("status bar") << QStringLiteral("StatusBar1") << QPoint(300, 10);
    QTest::newRow("panel around the palette") << QStringLiteral("Panel1") << QPoint(500, 10);
}

void TestMainWindow::pressesOnTheOtherControlsLeaveTheFocus()
{
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    // The control is looked up by the object name from the data row.
    auto *target = Form1->findChild<QWidget *>(control);
    QVERIFY(target);
    // Each grid is focused in turn, and every button is pressed on the target; the focus must stay
    // where it was.
    for (QWidget *focused : {static_cast<QWidget *>(Form1->DrawGrid1), static_cast<QWidget *>(Form1->DrawGrid2)}) {
        focused->setFocus();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(target, button, Qt::NoModifier, at);
        QCOMPARE(QApplication::focusWidget(), focused);
    }
}

void TestMainWindow::rightOnThePaletteAtStartWritesNothing()
{
    // Right picks the next bead on the palette, but the field has no press to act on, so every
    // entry is still 0.
    QTest::keyClick(Form1->DrawGrid2, Qt::Key_Right);
    QCOMPARE(Form1->DrawGrid2->Col(), 1);
    for (const auto &column : Pattern)
        for (PaletteIndex entry : column)
            QCOMPARE(entry, 0);
}

void TestMainWindow::menuModeHoldsTheKeysUntilEscape()
{
    DrawGrid *palette = Form1->DrawGrid2;
    // A lone Alt press and release enters the menu strip's menu mode. The release carries
    // AltModifier, as a real one would.
    QTest::keyPress(palette, Qt::Key_Alt);
    QTest::keyRelease(palette, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(Form1->ActionMainMenuBar1->inMenuMode());
    QTest::keyClick(palette, Qt::Key_Right);
    QTest::keyClick(palette, Qt::Key_End);
    // While in menu mode the keys go to the menu, so the palette's column stays 0.
    QCOMPARE(palette->Col(), 0);
    QTest::keyClick(palette, Qt::Key_Escape);
    QVERIFY(!Form1->ActionMainMenuBar1->inMenuMode());
    // After Escape, the same key reaches the palette again.
    QTest::keyClick(palette, Qt::Key_Right);
    QCOMPARE(palette->Col(), 1);
}

void TestMainWindow::aClickInMenuModeEndsItAndEdits()
{
    pickBead(5);
    DrawGrid *palette = Form1->DrawGrid2;
    QTest::keyPress(palette, Qt::Key_Alt);
    QTest::keyRelease(palette, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(Form1->ActionMainMenuBar1->inMenuMode());
    // The click both ends menu mode and writes the picked bead.
    clickCell(Form1->DrawGrid1, 3, 3);
    QVERIFY(!Form1->ActionMainMenuBar1->inMenuMode());
    QCOMPARE(Pattern[3][3], 5);
    // Moving the field's current cell with a key writes the picked bead into the new cell too.
    QTest::keyClick(Form1->DrawGrid1, Qt::Key_Right);
    QCOMPARE(Pattern[4][3], 5);
}

void TestMainWindow::theWindowCarriesTheMainIcon()
{
    const QIcon icon = Form1->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    // The resource image is converted to the icon's format, so the comparison is on pixels alone.
    QCOMPARE(image, QImage(QStringLiteral(":/tessamo/tessamo.png")).convertToFormat(image.format()));
}

void TestMainWindow::showRequest_data()
{
    // Both columns are ints, converted back to the enum in the test.
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expectedState");
    QTest::newRow("default") << int(Vcl::ShowRequest::Default) << int(Qt::WindowNoState);
    QTest::newRow("normal") << int(Vcl::ShowRequest::Normal) << int(Qt::WindowNoState);
    QTest::newRow("maximised") << int(Vcl::ShowRequest::Maximized) << int(Qt::WindowMaximized);
    QTest::newRow("minimised without activation") << int(Vcl::ShowRequest::MinNoActive) << int(Qt::WindowMinimized);
}

void TestMainWindow::showRequest()
{
    QFETCH(int, request);
    QFETCH(int, expectedState);
    // The window is only created here; run() shows it with the request under test.
    application()->createForm(Form1);
    Qt::WindowStates seen;
    QSize seenSize;
    bool wasVisible = false;
    // The timer fires inside run()'s loop, records what the form reports, then closes it. Form1 as
    // the context drops the call if the form is gone.
    QTimer::singleShot(300, Form1, [&] {
        seen = (Form1->isMaximised() ? Qt::WindowMaximized : Qt::WindowNoState)
               | (Form1->isMinimized() ? Qt::WindowMinimized : Qt::WindowNoState);
        seenSize = Form1->size();
        wasVisible = Form1->isVisible();
        Form1->close(); // closing the main window ends the loop, asking nothing
    });
    const int code = application()->run(static_cast<Vcl::ShowRequest>(request));
    QCOMPARE(code, 0);
    QVERIFY(wasVisible);
    // The mask keeps only the maximised and minimised bits.
    QCOMPARE(int(seen & (Qt::WindowMaximized | Qt::WindowMinimized)), expectedState);
    // Whatever the request, the client area is the fixed outer size less the reported frame.
    QCOMPARE(seenSize, QSize(976 - Form1->frame().left() - Form1->frame().right(),
                             285 - Form1->frame().top() - Form1->frame().bottom()));
}


void TestMainWindow::handlerExceptionIsReportedAndChangesNothing()
{
    DrawGrid *palette = Form1->DrawGrid2;
    DrawGrid *field = Form1->DrawGrid1;
    pickBead(4);
    clickCell(field, 2, 2);
    QCOMPARE(Pattern[2][2], 4);
    // A handler that fails while the user picks another bead.
    QMetaObject::Connection c = connect(palette, &DrawGrid::selectCell, this, [](int, int, bool &) {
        throw Vcl::Exception("The bead store is unavailable");
    });
    // answerBoxDuring runs the click, answers any message box that appears, and returns what it
    // showed.
    const auto box = answerBoxDuring([&] { clickCell(palette, 9, 0); });
    // Disconnected before the checks, so the click further down does not throw again.
    disconnect(c);
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("The bead store is unavailable"));
    QCOMPARE(box->title, application()->title());
    QCOMPARE(box->icon, QMessageBox::Critical);
    // The pick did not happen and the pattern is as it was.
    QCOMPARE(palette->Col(), 4);
    QCOMPARE(Pattern[2][2], 4);
    QCOMPARE(field->current(), QPoint(2, 2));
    // The loop went on: the next press edits as usual.
    clickCell(field, 11, 5);
    QCOMPARE(Pattern[11][5], 4);
}

void TestMainWindow::silentAbortReportsNothing()
{
    DrawGrid *field = Form1->DrawGrid1;
    // EAbort is thrown the same way, but it must produce no report.
    QMetaObject::Connection c = connect(field, &DrawGrid::selectCell, this, [](int, int, bool &) {
        throw Vcl::EAbort("silent");
    });
    const auto box = answerBoxDuring([&] {
        clickCell(field, 10, 5);
        // The wait inside the action gives a delayed box time to appear.
        QTest::qWait(100);
    });
    disconnect(c);
    QVERIFY(!box);
    // The current cell stays (0, 0), so the abort also refused the selection.
    QCOMPARE(field->current(), QPoint(0, 0));
}

TESSAMO_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
