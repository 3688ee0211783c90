// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The empty menu strip: its keyboard menu mode (entered by a lone Alt, swallowing
// every key of its window until Esc, Alt, a mouse press or a change of the window
// ends it), the Alt characters it discards, its etched top edge and that clicking
// it leaves the focus alone. Keys are sent to the focused widget, as the platform
// delivers them.

#include "ActionMainMenuBar.h"
#include "VclTypes.h"
#include "ShowAndActivate.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A focusable widget that records the keys and mouse presses it receives.
class KeyRecorder : public QWidget {
public:
    // StrongFocus lets the widget take focus both from Tab and from a click, so it can hold the
    // focus that the keys are sent to.
    explicit KeyRecorder(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    // Key codes in the order they arrived. The tests check these to see which presses and releases
    // the strip let through to the focused widget.
    QList<int> presses;
    QList<int> releases;
    // Counted apart from the keys so that the mouse tests can check that a press reached the
    // widget and was not swallowed.
    int mousePresses = 0;

    // Tests call this after tapAlt. The Alt press and release that started menu mode then don't
    // show up in the checks that follow.
    void clear()
    {
        presses.clear();
        releases.clear();
        mousePresses = 0;
    }

protected:
    // Accepting keeps the event from going on to the parent window, so each key is recorded once,
    // here.
    void keyPressEvent(QKeyEvent *event) override
    {
        presses << event->key();
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        releases << event->key();
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        ++mousePresses;
        event->accept();
    }
};

// A window with the strip along its top and two focusable widgets below it.
struct StripWindow {
    // The strip covers the full width and rows 0 to 28. The two recorders sit side by side below
    // it, from y 40 to 79, and do not overlap. A press at (5, 120) on the window therefore hits
    // none of the children.
    StripWindow()
        : strip(new ActionMainMenuBar(&window))
        , target(new KeyRecorder(&window))
        , other(new KeyRecorder(&window))
    {
        window.resize(300, 150);
        strip->setGeometry(0, 0, 300, 29);
        target->setGeometry(10, 40, 100, 40);
        other->setGeometry(150, 40, 100, 40);
    }

    // Focus is asked for before showing so that the target becomes the focus widget when the
    // window is activated. The result is false if the window could not be shown and activated, or
    // if the focus ended up elsewhere; init turns that into a failure.
    bool show()
    {
        window.move(100, 100);
        target->setFocus();
        if (!showAndActivate(window))
            return false;
        // Lets pending activation and focus events arrive before hasFocus is read.
        QCoreApplication::processEvents();
        return target->hasFocus();
    }

    // The cast assumes the focus is on target or other, the only KeyRecorder widgets here. If no
    // widget has focus it returns null.
    KeyRecorder *focused() const { return static_cast<KeyRecorder *>(window.focusWidget()); }

    // A press and a release of Alt with nothing in between, which is the lone Alt that enters menu
    // mode. Both are sent to the focused widget, as the platform would deliver them.
    void tapAlt() const
    {
        QTest::keyPress(focused(), Qt::Key_Alt);
        QTest::keyRelease(focused(), Qt::Key_Alt);
    }

    // The window owns the strip and the recorders as Qt children, so destroying the window frees
    // them. destroyedStripSwallowsNothing deletes the strip early and nulls its pointer.
    QWidget window;
    ActionMainMenuBar *strip;
    KeyRecorder *target;
    KeyRecorder *other;
};

// A colour as a picture stores it, whatever form the palette keeps it in.
QColor asPixel(const QColor &color)
{
    // rgba() packs the colour as 8-bit ARGB. A palette colour kept in another spec, or at higher
    // precision, then compares equal to the same pixel read back from an image.
    return QColor::fromRgba(color.rgba());
}

// The pixel at (x, y), in the same form.
QColor pixelAt(const QImage &image, int x, int y)
{
    // QImage::pixel gives a QRgb, which is wrapped the same way so that QCOMPARE compares like
    // with like.
    return QColor::fromRgba(image.pixel(x, y));
}

// What a test does to the window while the strip is in menu mode.
enum class WindowChange { Deactivate, Move, Minimise };

} // namespace

// Registering the enum lets it be used as a QTest data column and read with QFETCH.
Q_DECLARE_METATYPE(WindowChange)

class TestMenuStrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test starts with a fresh, active window that has focus on the target. Menu mode and
    // focus moves from one test therefore cannot carry over into the next.
    void init()
    {
        m_w = std::make_unique<StripWindow>();
        QVERIFY(m_w->show());
    }
    // Resetting deletes the window and, with it, the strip and both recorders.
    void cleanup() { m_w.reset(); }

    void loneAltEntersMenuModeAndSwallowsArrows()
    {
        // The strip's look before Alt, kept for the comparison at the end.
        const QImage before = m_w->strip->grab().toImage();
        m_w->tapAlt();
        QVERIFY(m_w->strip->inMenuMode());

        // Cleared after Alt so that only the events sent from here on are checked.
        m_w->target->clear();
        QTest::keyClick(m_w->focused(), Qt::Key_Right);
        // Neither the press nor the release of Right reaches the widget, and the mode survives the
        // key.
        QVERIFY(!m_w->target->presses.contains(Qt::Key_Right));
        QVERIFY(!m_w->target->releases.contains(Qt::Key_Right));
        QVERIFY(m_w->strip->inMenuMode());
        // Nothing is drawn differently in menu mode.
        QCOMPARE(m_w->strip->grab().toImage(), before);
    }

    // The rows cover arrows, a letter, the focus keys Tab and Shift+Tab, the activation keys
    // Return and Space, and an arrow with Ctrl. Shift+Tab is given as Key_Backtab with Shift held,
    // which is how Qt reports it.
    void everyKeyIsSwallowedInMenuMode_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

        QTest::newRow("Left") << Qt::Key_Left << Qt::KeyboardModifiers();
        QTest::newRow("Down") << Qt::Key_Down << Qt::KeyboardModifiers();
        QTest::newRow("letter") << Qt::Key_A << Qt::KeyboardModifiers();
        QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+Right") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    void everyKeyIsSwallowedInMenuMode()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);

        m_w->tapAlt();
        m_w->target->clear();
        QTest::keyClick(m_w->focused(), key, modifiers);

        QVERIFY(!m_w->target->presses.contains(key));
        QVERIFY(!m_w->target->releases.contains(key));
        QVERIFY(m_w->target->hasFocus()); // Tab moved nothing either
        QVERIFY(m_w->strip->inMenuMode());
    }

    // With the Alt row, the key that ends the mode is itself a lone Alt, so its release must not
    // enter menu mode again.
    void escOrAltEndsMenuMode_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Esc") << Qt::Key_Escape;
        QTest::newRow("Alt") << Qt::Key_Alt;
    }

    void escOrAltEndsMenuMode()
    {
        QFETCH(Qt::Key, key);

        m_w->tapAlt();
        QVERIFY(m_w->strip->inMenuMode());
        m_w->target->clear();

        // The mode is checked between press and release, so it has to end on the press itself.
        QTest::keyPress(m_w->focused(), key);
        QVERIFY(!m_w->strip->inMenuMode());
        QTest::keyRelease(m_w->focused(), key);
        // Releasing the second Alt does not start menu mode over again.
        QVERIFY(!m_w->strip->inMenuMode());
        // The key that ended menu mode went nowhere.
        QVERIFY(m_w->target->presses.isEmpty());
        QVERIFY(m_w->target->releases.isEmpty());

        // Once the mode is over, keys flow again: a Right click arrives as exactly one press and
        // one release.
        QTest::keyClick(m_w->focused(), Qt::Key_Right);
        QCOMPARE(m_w->target->presses, QList<int>{Qt::Key_Right});
        QCOMPARE(m_w->target->releases, QList<int>{Qt::Key_Right});
    }

    // Four targets for the press: the focused widget, a second focusable widget, the strip itself
    // and the bare window.
    void mousePressEndsMenuModeAndIsDelivered_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the focused widget") << "target";
        QTest::newRow("on another focusable widget") << "other";
        QTest::newRow("on the strip") << "strip";
        QTest::newRow("on the window's background") << "window";
    }

    void mousePressEndsMenuModeAndIsDelivered()
    {
        QFETCH(QString, where);

        m_w->tapAlt();
        QVERIFY(m_w->strip->inMenuMode());
        m_w->target->clear();
        m_w->other->clear();

        // (5, 5) lies inside either recorder and (50, 10) inside the 29-pixel-high strip. (5, 120)
        // is on the window below every child.
        if (where == QLatin1String("target"))
            QTest::mousePress(m_w->target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (where == QLatin1String("other"))
            QTest::mousePress(m_w->other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else if (where == QLatin1String("strip"))
            QTest::mousePress(m_w->strip, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
        else
            QTest::mousePress(&m_w->window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 120));
        // Whatever the press landed on, menu mode is over.
        QVERIFY(!m_w->strip->inMenuMode());

        if (where == QLatin1String("target"))
            QCOMPARE(m_w->target->mousePresses, 1);
        if (where == QLatin1String("other")) {
            QCOMPARE(m_w->other->mousePresses, 1);
            QVERIFY(m_w->other->hasFocus()); // the press did what a press does
        }

        // In the "other" row the press moved the focus, so the key goes to whichever recorder now
        // has it. That recorder was cleared before the press, so its list holds only this Right.
        KeyRecorder *focused = m_w->focused();
        QTest::keyClick(focused, Qt::Key_Right);
        QCOMPARE(focused->presses, QList<int>{Qt::Key_Right});
    }

    // Three ways of using Alt that are not a lone Alt: another key while it is held, Ctrl held
    // around it, and a mouse click while it is down.
    void altWithAnotherKeyOrPressDoesNotEnterMenuMode_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::newRow("Alt+Right") << "alt+right";
        QTest::newRow("Ctrl+Alt") << "ctrl+alt";
        QTest::newRow("mouse press while Alt is held") << "alt+click";
    }

    void altWithAnotherKeyOrPressDoesNotEnterMenuMode()
    {
        QFETCH(QString, sequence);
        KeyRecorder *target = m_w->target;

        if (sequence == QLatin1String("alt+right")) {
            // Alt down, Right down and up with Alt held, Alt up.
            QTest::keyClick(target, Qt::Key_Right, Qt::AltModifier);
            QVERIFY(target->presses.contains(Qt::Key_Right)); // Alt+Right itself is not touched
        } else if (sequence == QLatin1String("ctrl+alt")) {
            // Ctrl goes down before Alt and comes up after it, so Alt is never pressed alone.
            QTest::keyPress(target, Qt::Key_Control);
            QTest::keyPress(target, Qt::Key_Alt, Qt::ControlModifier);
            QTest::keyRelease(target, Qt::Key_Alt, Qt::ControlModifier);
            QTest::keyRelease(target, Qt::Key_Control);
        } else {
            // The click falls between the Alt press and the Alt release.
            QTest::keyPress(target, Qt::Key_Alt);
            QTest::mouseClick(target, Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
            QTest::keyRelease(target, Qt::Key_Alt);
        }
        QVERIFY(!m_w->strip->inMenuMode());

        // A plain Right must pass untouched, which shows that no menu mode was entered without
        // inMenuMode reporting it.
        target->clear();
        QTest::keyClick(m_w->focused(), Qt::Key_Right);
        QCOMPARE(target->presses, QList<int>{Qt::Key_Right});
    }

    // "delivered" says whether the press and release must reach the widget. Alt with a letter or a
    // digit, with or without Shift, is dropped. Alt with Space, a function key or an arrow passes,
    // as does Ctrl+Alt with a letter, which is how AltGr arrives. The plain letter row is the
    // control.
    void altKeysOutsideMenuMode_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("delivered");

        const Qt::KeyboardModifiers alt(Qt::AltModifier);
        QTest::newRow("Alt+letter is discarded") << Qt::Key_A << alt << false;
        QTest::newRow("Alt+digit is discarded") << Qt::Key_5 << alt << false;
        QTest::newRow("Alt+Shift+letter is discarded") << Qt::Key_A << (alt | Qt::ShiftModifier) << false;
        QTest::newRow("Alt+Space passes") << Qt::Key_Space << alt << true;
        QTest::newRow("Alt+F4 passes") << Qt::Key_F4 << alt << true;
        QTest::newRow("Alt+Right passes") << Qt::Key_Right << alt << true;
        QTest::newRow("Ctrl+Alt+letter (AltGr) passes") << Qt::Key_A << (alt | Qt::ControlModifier) << true;
        QTest::newRow("plain letter passes") << Qt::Key_A << Qt::KeyboardModifiers() << true;
    }

    void altKeysOutsideMenuMode()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, delivered);

        // No tapAlt comes first, so these keys are sent outside menu mode.
        QTest::keyClick(m_w->focused(), key, modifiers);
        QCOMPARE(m_w->target->presses.contains(key), delivered);
        QCOMPARE(m_w->target->releases.contains(key), delivered);
        // An Alt+key combination must not turn menu mode on either.
        QVERIFY(!m_w->strip->inMenuMode());
    }

    // Three changes of the window, each of which must end menu mode.
    void windowChangeEndsMenuMode_data()
    {
        QTest::addColumn<WindowChange>("change");
        QTest::newRow("deactivated") << WindowChange::Deactivate;
        QTest::newRow("moved") << WindowChange::Move;
        QTest::newRow("minimised") << WindowChange::Minimise;
    }

    void windowChangeEndsMenuMode()
    {
        QFETCH(WindowChange, change);

        m_w->tapAlt();
        QVERIFY(m_w->strip->inMenuMode());

        // Declared outside the switch so that it stays shown, and keeps the activation, until the
        // check below. Only the Deactivate row shows it.
        QWidget elsewhere;
        switch (change) {
        case WindowChange::Deactivate:
            elsewhere.setGeometry(500, 100, 100, 100);
            QVERIFY(showAndActivate(elsewhere));
            break;
        case WindowChange::Move:
            // Shifts the window by 30 right and 20 down from where it is now.
            m_w->window.move(m_w->window.pos() + QPoint(30, 20));
            break;
        case WindowChange::Minimise:
            m_w->window.showMinimized();
            break;
        }
        // Polled, since deactivation, moves and minimising come back from the window system
        // asynchronously.
        QTRY_VERIFY(!m_w->strip->inMenuMode());
    }

    // A second top-level window with its own recorder, to check that the strip acts only on keys
    // of its own window.
    void keysOfAnotherWindowAreNotTouched()
    {
        QWidget second;
        auto *recorder = new KeyRecorder(&second);
        second.setGeometry(500, 100, 100, 100);
        second.show();
        // The second window is only exposed, not activated; keys are sent straight to its
        // recorder.
        QVERIFY(QTest::qWaitForWindowExposed(&second));

        // A lone Alt in another window is not this strip's business...
        QTest::keyPress(recorder, Qt::Key_Alt);
        QTest::keyRelease(recorder, Qt::Key_Alt);
        QVERIFY(!m_w->strip->inMenuMode());

        // ...and its keys pass while this window is in menu mode.
        m_w->tapAlt();
        QVERIFY(m_w->strip->inMenuMode());
        recorder->clear();
        QTest::keyClick(recorder, Qt::Key_Right);
        QTest::keyClick(recorder, Qt::Key_A, Qt::AltModifier);
        // Alt+A arrives as an Alt press followed by A. Both reach the other window, whereas in the
        // strip's own window Alt with a letter is dropped.
        QCOMPARE(recorder->presses, (QList<int>{Qt::Key_Right, Qt::Key_Alt, Qt::Key_A}));
    }

    // After the strip is deleted while still in menu mode, the keys of its window must reach the
    // focused widget again.
    void destroyedStripSwallowsNothing()
    {
        m_w->tapAlt();
        QVERIFY(m_w->strip->inMenuMode());
        delete m_w->strip;
        // Nulled so that the window struct holds no pointer to the freed strip.
        m_w->strip = nullptr;

        m_w->target->clear();
        QTest::keyClick(m_w->focused(), Qt::Key_Right);
        QCOMPARE(m_w->target->presses, QList<int>{Qt::Key_Right});
    }

    // Checks the edge with the standard palette and with one in which Button, Light and Dark are
    // set to three clearly different colours.
    void etchedTopEdge_data()
    {
        QTest::addColumn<bool>("customPalette");
        QTest::newRow("default colours") << false;
        QTest::newRow("user's own colours") << true;
    }

    void etchedTopEdge()
    {
        QFETCH(bool, customPalette);

        if (customPalette) {
            QPalette palette = m_w->strip->palette();
            palette.setColor(QPalette::Button, QColor(0x20, 0x80, 0x40));
            palette.setColor(QPalette::Light, QColor(0xf0, 0xe0, 0x10));
            palette.setColor(QPalette::Dark, QColor(0x30, 0x10, 0x90));
            m_w->strip->setPalette(palette);
        }
        // The palette is read back from the strip in both rows, so the expected colours always
        // follow what the strip is really using.
        const QPalette palette = m_w->strip->palette();
        const QColor shadow = asPixel(Vcl::resolveColor(Vcl::clBtnShadow, palette));
        const QColor highlight = asPixel(Vcl::resolveColor(Vcl::clBtnHighlight, palette));
        const QColor face = asPixel(Vcl::resolveColor(Vcl::clBtnFace, palette));
        // The three colours must differ from each other, or a row drawn in the wrong colour could
        // still match.
        QVERIFY(shadow != highlight && highlight != face && face != shadow);

        const QImage image = m_w->strip->grab().toImage();
        QCOMPARE(image.size(), QSize(300, 29));
        // At the left edge, the middle and the right edge: row 0 is shadow and row 1 is highlight.
        // Rows 2, 14 and 28 (the last row of the 29) are plain face.
        for (int x : {0, 150, 299}) {
            QCOMPARE(pixelAt(image, x, 0), shadow);
            QCOMPARE(pixelAt(image, x, 1), highlight);
            QCOMPARE(pixelAt(image, x, 2), face);
            QCOMPARE(pixelAt(image, x, 14), face);
            QCOMPARE(pixelAt(image, x, 28), face);
        }
    }

    // Each of the three buttons, clicked once and then double-clicked on the strip.
    void clickOnTheStripLeavesTheFocus_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void clickOnTheStripLeavesTheFocus()
    {
        QFETCH(Qt::MouseButton, button);

        // (50, 10) lies inside the strip, away from its etched top rows.
        QTest::mouseClick(m_w->strip, button, Qt::NoModifier, QPoint(50, 10));
        QTest::mouseDClick(m_w->strip, button, Qt::NoModifier, QPoint(50, 10));
        QVERIFY(m_w->target->hasFocus());
        QVERIFY(!m_w->strip->hasFocus());
        QVERIFY(!m_w->strip->inMenuMode());
    }

private:
    std::unique_ptr<StripWindow> m_w;
};

QTEST_MAIN(TestMenuStrip)
#include "tst_menustrip.moc"
