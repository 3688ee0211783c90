// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A handler that fails on every paint of a grid: the report comes once, never while
// a paint is in progress, and leaves a window that can be closed, with the pattern
// and the focus as they were.

#include "HandlerExceptions.h"
#include "MainWindowFixture.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstring>

using namespace fixture;

namespace {

// The warnings Qt gives while the test runs.
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        warnings.append(message);
    previousHandler(type, context, message);
}

} // namespace

class TestFailingHandler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void aPaintThatAlwaysFailsIsReportedOnce_data();
    void aPaintThatAlwaysFailsIsReportedOnce();
};

void TestFailingHandler::cleanup()
{
    closeMainWindow();
}

void TestFailingHandler::aPaintThatAlwaysFailsIsReportedOnce_data()
{
    QTest::addColumn<bool>("field");
    QTest::newRow("the field's drawCell") << true;
    QTest::newRow("the palette's drawCell") << false;
}

void TestFailingHandler::aPaintThatAlwaysFailsIsReportedOnce()
{
    QFETCH(bool, field);

    QVERIFY(openMainWindow());
    DrawGrid *grid = field ? Form1->DrawGrid1 : Form1->DrawGrid2;
    pickBead(6);
    clickCell(Form1->DrawGrid1, 4, 3);
    QCOMPARE(Pattern[4][3], 6);
    PatternArray patternBefore;
    std::memcpy(patternBefore, Pattern, sizeof Pattern);
    QWidget *const focusBefore = QApplication::focusWidget();
    QVERIFY(focusBefore);

    // From now on the grid's handler fails on every cell it is asked to draw.
    bool failing = true;
    connect(grid, &DrawGrid::drawCell, Form1, [&failing](int, int, const QRect &, TGridDrawState) {
        Vcl::handlerBody([&] {
            if (failing)
                throw Vcl::Exception("The bead store is unavailable");
        });
    });

    // A user who answers each report within a few tens of milliseconds, and in
    // whose session the window is asked to repaint once while the report is up.
    int boxes = 0;
    int boxesInsideAPaint = 0;
    QStringList texts;
    QPointer<QMessageBox> seen;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != seen) {
            seen = box;
            ++boxes;
            texts.append(box->text());
            if (grid->viewport()->paintingActive() || grid->Canvas())
                ++boxesInsideAPaint;
            grid->viewport()->update();
            return;
        }
        box->done(QMessageBox::Ok);
    });

    warnings.clear();
    previousHandler = qInstallMessageHandler(collectWarnings);
    user.start();
    grid->viewport()->update();
    // The first report, then three seconds of the failing handler.
    QElapsedTimer clock;
    clock.start();
    while (boxes == 0 && clock.elapsed() < 10000)
        QTest::qWait(10);
    const bool reported = boxes > 0;
    QTest::qWait(3000);
    const int boxesIn3s = boxes;
    const bool reportUp = QApplication::activeModalWidget() != nullptr;
    // The window keeps its focus control; activated again (as a window manager
    // does once the report is gone; the offscreen platform has none), it has the
    // keyboard focus.
    QWidget *const windowFocusAfter = Form1->focusWidget();
    Form1->activateWindow();
    const bool activated = QTest::qWaitForWindowActive(Form1);
    QWidget *const focusAfter = QApplication::focusWidget();
    // The user closes the window while its handler still fails.
    const bool closed = Form1->close();
    failing = false;
    QTest::qWait(100);
    user.stop();
    qInstallMessageHandler(previousHandler);

    qInfo("%d report(s) in the 3 s after the first", boxesIn3s);
    QVERIFY(reported);
    QCOMPARE(boxesIn3s, 1);
    QCOMPARE(texts.value(0), QStringLiteral("The bead store is unavailable"));
    QCOMPARE(boxesInsideAPaint, 0);
    for (const QString &warning : std::as_const(warnings))
        QVERIFY2(!warning.contains(QLatin1String("painter"), Qt::CaseInsensitive), qPrintable(warning));
    // No report is up: the window takes the user's input, its close button too.
    QVERIFY(!reportUp);
    QVERIFY(closed);
    QVERIFY(!Form1->isVisible());
    QCOMPARE(windowFocusAfter, focusBefore);
    QVERIFY(activated);
    QCOMPARE(focusAfter, focusBefore);
    QVERIFY(std::memcmp(patternBefore, Pattern, sizeof Pattern) == 0);
}

TESSAMO_TEST_MAIN(TestFailingHandler)
#include "tst_failinghandler.moc"
