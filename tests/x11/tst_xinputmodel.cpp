// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real main window on a real X server, driven the way a person drives it and
// checked against the reference model in ReferenceModel.h. Where tst_randommodel
// hands its events straight to the widgets, this test makes them with the XTEST
// extension on Xvfb under openbox: pointer moves, button presses and releases,
// double clicks, drags held long enough for the anchor's 60 ms steps, wheel clicks
// (buttons 4 and 5) with and without Shift, Ctrl and Alt, keys with modifiers,
// Tab and Alt alone. (A second press of a key that is down, which the offscreen
// test sends as an auto-repeat, does not come through XTEST as one: keys here are
// pressed again after a release.) So the X server, the window manager, Qt's xcb
// plugin and its translation of buttons, wheel and modifiers are all under test.
//
// After every step it reads back what a person could see, through its own
// connection to the server and never from the program's variables: the field's
// and the palette's pixels (XGetImage of the window) cell by cell against the bead
// pictures, where the palette's focus rectangle shows the picked bead and whether
// the palette has the focus; and the status text, from the accessibility tree.
// What shows nowhere (the field's current cell, the focus on the field, menu mode)
// is checked by what the following input does; the anchors show nowhere at all.
//
// openbox runs with tests/x11/openbox-rc.xml, which binds no keys and no buttons:
// its stock bindings take Alt with the wheel, Alt+Tab, Alt+Escape and Shift+Alt or
// Ctrl+Alt with the arrows for themselves, and its click-to-focus bindings hold each
// press until the window manager lets it go. Alt+Space and Alt+F4 (the window menu
// and closing) are never sent.
//
// The run is seeded and reproducible. Every step is checked, so the steps up to a
// divergence are the shortest prefix that diverges: the test prints the seed, replays
// that prefix on a fresh window to confirm it, drops the steps the divergence does
// not need, and prints both.
// A longer run, or another seed, is one command from the source folder:
//   TESSAMO_XMODEL_SEED=random TESSAMO_XMODEL_EVENTS=300000 tests/e2e/run-on-xvfb.sh --openbox-config tests/x11/openbox-rc.xml build/tests/tst_xinputmodel randomInputMatchesTheModel

#include "InputDriver.h"
#include "MainWindowFixture.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QStyleHints>

#include <vector>

using namespace refmodel;

namespace {

// The program's own main window, in this process, on the X server: the marker
// message tells when it has taken in the input and painted, and the status text
// is read from the accessibility tree.
class ProgramWindow : public WindowUnderTest {
public:
    explicit ProgramWindow(XTestInput &x)
        : m_x(x)
    {
    }

    bool open(QString *why) override
    {
        // A first start on a fresh machine may spend seconds building font caches.
        if (!fixture::openMainWindow() && !QTest::qWaitForWindowActive(Form1, 20000)) {
            *why = QStringLiteral("the window did not become active");
            return false;
        }
        m_window = Form1->winId();
        m_status = findStatusPanel();
        if (!m_status) {
            *why = QStringLiteral("the accessibility tree has no status panel");
            return false;
        }
        return true;
    }
    void close() override { fixture::closeMainWindow(); }
    QRect clientGeometry() override { return m_x.clientGeometry(m_window); }
    QSize outerSize() override { return m_x.outerSize(m_window); }
    bool settle() override { return m_x.settle(m_window); }
    int patienceMs() const override { return 0; }
    QImage grab(const QRect &rect) override { return m_x.grab(m_window, rect); }
    QString statusText(const QImage &) override
    {
        return m_status ? m_status->text(QAccessible::Value) : QStringLiteral("(no status panel)");
    }
    int doubleClickInterval() const override { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

private:
    static QAccessibleInterface *findStatusPanel()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form1);
        for (int i = 0; window && i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            if (child && child->role() == QAccessible::StatusBar)
                return child->childCount() > 0 ? child->child(0) : nullptr;
        }
        return nullptr;
    }

    XTestInput &m_x;
    unsigned long m_window = 0;
    QAccessibleInterface *m_status = nullptr;
};

// ---- running ------------------------------------------------------------------------

// About 100 s of input here, and a few seconds for the recorded sequences and the
// check that a wrong model is caught.
qsizetype eventsFromEnvironment()
{
    return refmodel::eventsFromEnvironment("TESSAMO_XMODEL_EVENTS", 30000);
}

} // namespace

class TestXInputModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QString why;
        QVERIFY2(m_x.open(&why), qPrintable(why));
        QVERIFY2(m_beads.load(), "the bead strip is not 21 beads of 12 x 7");
    }

    void randomInputMatchesTheModel()
    {
        const quint64 seed = seedFromEnvironment("TESSAMO_XMODEL_SEED", 20261212);
        const qsizetype events = eventsFromEnvironment();
        QElapsedTimer clock;
        clock.start();
        const QString diverged = harness(m_x, m_window, m_beads, 180000).seededRunDiverges<Generator>(seed, "TESSAMO_XMODEL_SEED", events);
        const qint64 ms = clock.elapsed();
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
        qInfo("seed %llu: %lld events through the X server matched the model in %lld ms (%.0f events/s)", seed,
              qlonglong(events), ms, ms > 0 ? 1000.0 * double(events) / double(ms) : 0.0);
    }

    // Sequences that once diverged, kept as they were shrunk.
    void recordedSequenceMatchesTheModel_data()
    {
        QTest::addColumn<std::vector<Action>>("actions");
        // The palette has the focus at start: Right five times picks bead 5.
        Action pickBead = keyAction(Qt::Key_Right);
        pickBead.repeats = 4;
        // A click on cell (3, 10) of the field writes it and gives the field the focus.
        Action press;
        press.kind = Kind::Press;
        press.button = Button::Left;
        press.at = QPoint(4 + 3 * CellW + 6, 36 + 10 * CellH + 3);
        Action release = press;
        release.kind = Kind::Release;
        // Qt on X11 hands a wheel turn made with Alt held over as a horizontal turn;
        // the field must move all the same: two clicks away from the user with Alt held
        // write (3, 9) and (3, 8). Alt went down and up alone, so menu mode is on until
        // Escape; then Down writes (3, 9) once more.
        QTest::newRow("Alt with the wheel moves the field's current cell")
            << std::vector<Action>{pickBead, press, release, wheelAction(2, Qt::AltModifier), keyAction(Qt::Key_Escape),
                                   keyAction(Qt::Key_Down)};
        QTest::newRow("Ctrl+Alt and Shift+Alt with the wheel")
            << std::vector<Action>{pickBead, press, release, wheelAction(-1, Qt::AltModifier | Qt::ControlModifier),
                                   wheelAction(-1, Qt::AltModifier | Qt::ShiftModifier), keyAction(Qt::Key_Right)};
        QTest::newRow("Shift and Ctrl with the wheel")
            << std::vector<Action>{pickBead, press, release, wheelAction(3, Qt::ShiftModifier),
                                   wheelAction(-1, Qt::ControlModifier), keyAction(Qt::Key_Left)};
        // The second press of a double click picks nothing, even on the bead beside
        // the first: a double click on bead 6 of the palette, its second press on bead 5.
        Action doubleClick;
        doubleClick.kind = Kind::DoubleClick;
        doubleClick.button = Button::Left;
        doubleClick.at = QPoint(83, 234);
        doubleClick.at2 = QPoint(80, 237);
        Action releaseThere = release;
        releaseThere.at = doubleClick.at2;
        QTest::newRow("double click across two beads of the palette") << std::vector<Action>{doubleClick, releaseThere};
        addHeldFromElsewhereRows();
    }

    void recordedSequenceMatchesTheModel()
    {
        QFETCH(std::vector<Action>, actions);
        const QString diverged = harness(m_x, m_window, m_beads, 180000).recordedDiverges(actions);
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    }

    // The harness itself must be able to fail: with a model that takes Ctrl+Right in
    // the palette one column only, a run of keys diverges (the palette's focus
    // rectangle is elsewhere), and the shrinking ends with a handful of steps that end
    // in that key.
    void aWrongModelIsCaughtAndShrunk()
    {
        const auto h = harness(m_x, m_window, m_beads, 60000, true);
        const RunResult r = h.run(Generator(5, true), 1000);
        QVERIFY2(r.failedStart.isEmpty(), qPrintable(r.failedStart));
        const QString verdict = wrongModelVerdict(r);
        if (!verdict.isEmpty() && r.report)
            h.printReport(*r.report, QStringLiteral("with the wrong model"), r.layout);
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
    }

private:
    XTestInput m_x;
    ProgramWindow m_window{m_x};
    Beads m_beads;
};

int main(int argc, char **argv)
{
    // A long run outlasts QTest's five-minute watchdog for one test function;
    // allow a second per hundred events on top.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(300000 + qint64(eventsFromEnvironment()) * 10));
    Vcl::Application application(argc, argv);
    TestXInputModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xinputmodel.moc"
