// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A paint that fails on Windows' own platform. Qt's windows platform paints a
// window while it handles the WM_PAINT message that Windows sends it: the report
// must not open its box, and the box's modal loop, in there. It comes once, from the
// event loop, and the window can still be closed.

#include "Application.h"
#include "HandlerExceptions.h"

#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <windows.h>

#include <stdexcept>

namespace {

// How deep the window is in WM_PAINT messages, watched through its window procedure.
int paintMessagesOpen = 0;
int paintMessages = 0;
WNDPROC qtWindowProcedure = nullptr;

LRESULT CALLBACK watchPaintMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CallWindowProcW(qtWindowProcedure, hwnd, message, wParam, lParam);
    ++paintMessages;
    ++paintMessagesOpen;
    const LRESULT result = CallWindowProcW(qtWindowProcedure, hwnd, message, wParam, lParam);
    --paintMessagesOpen;
    return result;
}

// A window whose paint fails once asked to, guarded as the controls guard theirs.
class FailingPaint : public QWidget {
public:
    bool failing = false;
    int failedPaints = 0;
    int failedInsideAPaintMessage = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Vcl::guarded([&] {
            painter.fillRect(rect(), Qt::white);
            if (failing) {
                ++failedPaints;
                failedInsideAPaintMessage += paintMessagesOpen > 0 ? 1 : 0;
                throw std::runtime_error("The bead store is unavailable");
            }
        });
    }
};

} // namespace

class TestWindowsPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failingPaintIsReportedOutsideThePaintMessage();
};

void TestWindowsPaint::failingPaintIsReportedOutsideThePaintMessage()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    // The window fails from its first paint, which Windows asks for with WM_PAINT.
    FailingPaint window;
    window.setWindowTitle(QStringLiteral("Failing paint"));
    window.resize(240, 160);
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    qtWindowProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watchPaintMessages)));
    QVERIFY(qtWindowProcedure);
    window.failing = true;

    // A user who answers each report after a moment; while it is up, the window
    // is resized, so that it is painted again.
    int boxes = 0;
    int boxesInsideAPaintMessage = 0;
    QString text;
    QPointer<QMessageBox> seen;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != seen) {
            seen = box;
            ++boxes;
            text = box->text();
            if (paintMessagesOpen > 0)
                ++boxesInsideAPaintMessage;
            window.resize(window.width() + 10, window.height());
            return;
        }
        box->done(QMessageBox::Ok);
    });
    user.start();

    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(boxes > 0, 10000);
    // Two seconds more of a paint that fails every time: resized, the window is
    // painted again, and Windows asks for its paints too.
    const int paintMessagesBefore = paintMessages;
    const int failedPaintsBefore = window.failedPaints;
    for (int i = 0; i < 20; ++i) {
        SetWindowPos(hwnd, nullptr, 0, 0, 260 + (i % 2) * 20, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, FALSE);
        QTest::qWait(100);
    }
    const int boxesAfterwards = boxes;
    const bool reportUp = QApplication::activeModalWidget() != nullptr;

    // The user closes the window through Windows, as its close button does.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
    user.stop();
    window.failing = false;

    QCOMPARE(text, QStringLiteral("The bead store is unavailable"));
    QCOMPARE(boxesInsideAPaintMessage, 0);
    QCOMPARE(boxesAfterwards, 1);
    // Windows asked for paints meanwhile, and they failed: no report came of them.
    // Some failed inside WM_PAINT, where the report must not open.
    QVERIFY(paintMessages > paintMessagesBefore);
    QVERIFY(window.failedPaints > failedPaintsBefore);
    QVERIFY(window.failedInsideAPaintMessage > 0);
    QVERIFY(!reportUp);
}

int main(int argc, char **argv)
{
    Vcl::Application app(argc, argv);
    TestWindowsPaint test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowspaint.moc"
