// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Input no user means to give, on the real main window: pointer positions at the
// ends of the integer range while the field holds the capture, wheel distances
// as large as an event can carry and as small as one unit, floods of keys that no
// table names, the window losing focus, activation or its normal state in the
// middle of a drag, closing in the middle of a drag, and resize and move requests
// from the window manager. After each: no crash, no hang, every Pattern entry a
// palette index, the window's size unchanged, the edits made before intact, and
// the window still answers a click and a key.

#include "LargeScreen.h"
#include "ShowAndActivate.h"

#include <QElapsedTimer>
#include <QWindow>

#include <climits>
#include <functional>
#include <random>

using namespace fixture;

namespace {

constexpr int Big = INT_MAX - 1;
constexpr int Small = INT_MIN + 1;

// A mouse event as the window system would deliver it to `w`, at a position given
// directly in w's coordinates (no mapping, which could not hold such positions).
void sendMouse(QEvent::Type type, QWidget *w, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(local), QPointF(local), button, buttons, mods, QPointingDevice::primaryPointingDevice());
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(w, &event);
}

void sendWheel(QWidget *w, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

QWidget *field() { return Form1->DrawGrid1->viewport(); }

// A left press on the field's cell (40, 10), which already holds the picked bead,
// so the press changes no entry.
void pressField()
{
    sendMouse(QEvent::MouseButtonPress, field(), cellCenter(Form1->DrawGrid1, 40, 10), Qt::LeftButton, Qt::LeftButton);
}

void dragTo(QPoint p)
{
    sendMouse(QEvent::MouseMove, field(), p, Qt::NoButton, Qt::LeftButton);
}

void releaseAt(QPoint p)
{
    sendMouse(QEvent::MouseButtonRelease, field(), p, Qt::LeftButton, Qt::NoButton);
}

bool anchorInField()
{
    const QPoint a = Form1->DrawGrid1->anchor();
    return a.x() >= 0 && a.x() < PatternColCount && a.y() >= 0 && a.y() < PatternRowCount;
}

void activateAgain()
{
    if (Form1->isMinimized())
        Form1->showNormal();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// What a case may do to the entries that were written before it.
enum class Keeps { AllEntries, AllButColumn40, OnlyTheRange };

using HostileCase = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(HostileCase)
Q_DECLARE_METATYPE(Keeps)

class TestHostileInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void survives_data();
    void survives();

private:
    PatternArray m_before{};
    QSize m_client;
};

void TestHostileInput::init()
{
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(QRect(190, 237, 976, 285)));
    QVERIFY(openMainWindow());
    m_client = Form1->size();
    // Some work worth keeping: two beads placed, then bead 9 on (40, 10), which
    // leaves the field focused with (40, 10) current.
    pickBead(5);
    clickCell(Form1->DrawGrid1, 3, 4);
    pickBead(9);
    clickCell(Form1->DrawGrid1, 70, 20);
    clickCell(Form1->DrawGrid1, 40, 10);
    QCOMPARE(Pattern[3][4], 5);
    QCOMPARE(Pattern[70][20], 9);
    std::memcpy(m_before, Pattern, sizeof Pattern);
}

void TestHostileInput::cleanup()
{
    closeMainWindow();
}

void TestHostileInput::survives_data()
{
    QTest::addColumn<HostileCase>("hostile");
    QTest::addColumn<Keeps>("keeps");

    QTest::newRow("pointer at the ends of the integer range while the field holds the capture")
        << HostileCase([] {
               pressField();
               for (QPoint p : {QPoint(Big, Big), QPoint(Small, Small), QPoint(Big, 50), QPoint(Small, 50),
                                QPoint(100, Big), QPoint(100, Small), QPoint(Big, Small)}) {
                   dragTo(p);
                   QCOMPARE(Form1->StatusBar1->Panels(0)->Text(), QStringLiteral("row -1, column -1"));
                   QTest::qWait(150); // the anchor's steps toward a pointer that far out
                   QVERIFY(anchorInField());
               }
               // Held beyond the bottom-right corner long enough, the anchor ends in it.
               dragTo(QPoint(Big, Big));
               QTRY_COMPARE_WITH_TIMEOUT(Form1->DrawGrid1->anchor(), QPoint(79, 23), 15000);
               releaseAt(QPoint(Small, Big));
               QCOMPARE(Form1->StatusBar1->Panels(0)->Text(), QStringLiteral("row -1, column -1"));
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 10));
           })
        << Keeps::AllEntries;

    QTest::newRow("wheel distances at the ends of the integer range")
        << HostileCase([] {
               for (int delta : {INT_MAX, INT_MAX, INT_MIN, INT_MIN, Big, Small, INT_MAX, INT_MIN + 120}) {
                   sendWheel(field(), delta);
                   QCOMPARE(Form1->DrawGrid1->current().x(), 40);
               }
               // Whatever remainder those left, full steps still move one row each.
               const int row = Form1->DrawGrid1->Row();
               sendWheel(field(), row < 12 ? -240 : 240);
               QVERIFY(std::abs(Form1->DrawGrid1->Row() - row) >= 1);
           })
        << Keeps::AllButColumn40;

    QTest::newRow("wheel of one unit, repeated")
        << HostileCase([] {
               // 1,200 single units are ten full steps away from the user: row 10 to row 0.
               for (int i = 0; i < 1199; ++i)
                   sendWheel(field(), 1);
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 1));
               sendWheel(field(), 1);
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 0));
               for (int i = 0; i < 240; ++i)
                   sendWheel(field(), -1);
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 2));
               // Over the palette, where the pointer is, it still turns the focused field.
               for (int i = 0; i < 120; ++i)
                   sendWheel(Form1->DrawGrid2->viewport(), -1);
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 3));
           })
        << Keeps::AllButColumn40;

    QTest::newRow("a flood of keys, named and unnamed, to both grids")
        << HostileCase([] {
               std::mt19937 rng(11);
               const int named[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                                    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                                    Qt::Key_Return, Qt::Key_F2, Qt::Key_A, Qt::Key_Alt};
               const int unnamed[] = {Qt::Key_unknown, 0, 1, 0x01ffffff, Qt::Key_F35, Qt::Key_Launch0, Qt::Key_MediaPlay,
                                      Qt::Key_Context1, Qt::Key_Hangul, Qt::Key_Menu, Qt::Key_Print, Qt::Key_ScrollLock,
                                      Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_Meta, Qt::Key_AltGr, Qt::Key_Super_L};
               const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                     Qt::AltModifier, Qt::ShiftModifier | Qt::ControlModifier,
                                                     Qt::KeypadModifier, Qt::MetaModifier};
               QElapsedTimer clock;
               clock.start();
               for (int i = 0; i < 20000; ++i) {
                   int key = 0;
                   switch (rng() % 3) {
                   case 0: key = named[rng() % std::size(named)]; break;
                   case 1: key = unnamed[rng() % std::size(unnamed)]; break;
                   default: key = int(rng() & 0x7fffffff); break;
                   }
                   const Qt::KeyboardModifiers m = mods[rng() % std::size(mods)];
                   if ((m & Qt::AltModifier) && (key == Qt::Key_F4 || key == Qt::Key_Space))
                       continue; // the window menu's and the close command's own keys
                   QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
                   QKeyEvent press(QEvent::KeyPress, key, m, QString(), rng() % 4 == 0);
                   QSpontaneKeyEvent::setSpontaneous(&press);
                   qApp->notify(target, &press);
                   QKeyEvent release(QEvent::KeyRelease, key, m);
                   QSpontaneKeyEvent::setSpontaneous(&release);
                   qApp->notify(QApplication::focusWidget() ? QApplication::focusWidget() : Form1, &release);
                   if (i % 500 == 0)
                       QCoreApplication::processEvents();
               }
               QVERIFY2(clock.elapsed() < 60000, "the flood took more than a minute");
               QVERIFY(Form1->isVisible());
           })
        << Keeps::OnlyTheRange;

    QTest::newRow("focus taken away in the middle of a drag")
        << HostileCase([] {
               pressField();
               dragTo(QPoint(-30, 300));
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
               QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->DrawGrid2));
               Form1->DrawGrid2->clearFocus();
               QTest::qWait(200);
               dragTo(QPoint(500, 80));
               releaseAt(QPoint(500, 80));
               QVERIFY(anchorInField());
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 10));
           })
        << Keeps::AllEntries;

    QTest::newRow("window deactivated in the middle of a drag")
        << HostileCase([] {
               pressField();
               dragTo(QPoint(-30, -30));
               QWidget other;
               other.setGeometry(1300, 700, 200, 100);
               QVERIFY(showAndActivate(other));
               // The drag ended with the deactivation: no more steps toward the pointer.
               const QPoint anchorAtDeactivation = Form1->DrawGrid1->anchor();
               QTest::qWait(250);
               QCOMPARE(Form1->DrawGrid1->anchor(), anchorAtDeactivation);
               QVERIFY(anchorInField());
               dragTo(QPoint(600, 100));
               releaseAt(QPoint(600, 100));
               other.close();
               activateAgain();
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 10));
           })
        << Keeps::AllEntries;

    QTest::newRow("window minimised in the middle of a drag")
        << HostileCase([] {
               pressField();
               dragTo(QPoint(2000, 90));
               Form1->showMinimized();
               QTRY_VERIFY(Form1->isMinimized());
               QTest::qWait(200);
               dragTo(QPoint(-2000, -90));
               releaseAt(QPoint(300, 60));
               activateAgain();
               QVERIFY(anchorInField());
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 10));
           })
        << Keeps::AllEntries;

    QTest::newRow("window closed in the middle of a drag")
        << HostileCase([] {
               pressField();
               dragTo(QPoint(-500, 40));
               QVERIFY(Form1->close());
               QTest::qWait(200);
               // The rest of the drag still arrives; nothing is left to act on it.
               dragTo(QPoint(300, 60));
               releaseAt(QPoint(300, 60));
               QCoreApplication::processEvents();
               QVERIFY(!Form1->isVisible());
           })
        << Keeps::AllEntries;

    QTest::newRow("resize and move requests from the window manager, also during a drag")
        << HostileCase([] {
               const QRect fieldGeometry = Form1->DrawGrid1->geometry();
               QWindow *window = Form1->windowHandle();
               for (QRect r : {QRect(0, 0, 1, 1), QRect(-3000, -2000, 5000, 4000), QRect(100, 100, 0, 0),
                               QRect(190, 237, 976, 10), QRect(50000, 50000, 20000, 20000)}) {
                   window->setGeometry(r);
                   QTest::qWait(20);
               }
               Form1->resize(0, 0);
               Form1->resize(30000, 30000);
               Form1->move(-20000, 20000);
               pressField();
               dragTo(QPoint(-40, 500));
               window->resize(400, 400);
               Form1->move(190, 237);
               QTest::qWait(100);
               releaseAt(QPoint(-40, 500));
               QTRY_COMPARE(Form1->frameGeometry().size(), QSize(976, 285));
               QCOMPARE(Form1->DrawGrid1->geometry(), fieldGeometry);
               QCOMPARE(Form1->DrawGrid1->current(), QPoint(40, 10));
           })
        << Keeps::AllEntries;
}

void TestHostileInput::survives()
{
    QFETCH(HostileCase, hostile);
    QFETCH(Keeps, keeps);

    hostile();
    if (QTest::currentTestFailed())
        return;

    // No entry outside the palette, and the work from before intact.
    for (int c = 0; c < PatternColCount; ++c)
        for (int r = 0; r < PatternRowCount; ++r) {
            QVERIFY2(Pattern[c][r] >= 0 && Pattern[c][r] < PaletteCount, qPrintable(QStringLiteral("(%1, %2)").arg(c).arg(r)));
            if (keeps == Keeps::AllEntries || (keeps == Keeps::AllButColumn40 && c != 40))
                QCOMPARE(Pattern[c][r], m_before[c][r]);
            if (keeps == Keeps::AllButColumn40 && c == 40)
                QVERIFY(Pattern[c][r] == m_before[c][r] || Pattern[c][r] == 9);
        }
    if (!Form1->isVisible())
        return; // closed: nothing more to answer

    // The window's size never changed, and it still answers a click and a key.
    activateAgain();
    QTRY_COMPARE(Form1->frameGeometry().size(), QSize(976, 285));
    QCOMPARE(Form1->size(), m_client);
    Form1->move(190, 237);
    pickBead(12);
    clickCell(Form1->DrawGrid1, 10, 10);
    QCOMPARE(Pattern[10][10], 12);
    QTest::keyClick(Form1->DrawGrid1, Qt::Key_Right);
    QCOMPARE(Form1->DrawGrid1->current(), QPoint(11, 10));
    QCOMPARE(Pattern[11][10], 12);
    QVERIFY(cellShowsBead(Form1->DrawGrid1, 10, 10, 12));
    QVERIFY(cellShowsBead(Form1->DrawGrid1, 3, 4, Pattern[3][4]));
}

TESSAMO_TEST_MAIN_LARGE_SCREEN(TestHostileInput)
#include "tst_hostileinput.moc"
