// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The status bar: panel layout, the cost of setting a text (nothing when it does
// not change, one panel's repaint when it does), the size grip and focus.

#include "StatusBar.h"
#include "VclTypes.h"

#include <QImage>
#include <QScreen>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Counts the paint events a widget receives and keeps the regions they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }
    QRegion painted() const { return m_painted; }
    void reset()
    {
        m_count = 0;
        m_painted = QRegion();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_count;
            m_painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }

private:
    int m_count = 0;
    QRegion m_painted;
};

// A widget that can hold the focus and paints nothing of its own.
class FocusTarget : public QWidget {
public:
    explicit FocusTarget(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
};

// A small window with a focusable widget above a status bar along its bottom edge.
struct BarWindow {
    static constexpr int Width = 300;
    static constexpr int Height = 100;
    static constexpr int BarHeight = 19;

    BarWindow()
        : target(new FocusTarget(&window))
        , bar(new StatusBar(&window))
    {
        window.resize(Width, Height);
        target->setGeometry(10, 10, 100, 30);
        bar->setGeometry(0, Height - BarHeight, Width, BarHeight);
        bar->setPanels(QStringLiteral("50"));
    }

    bool showAndSettle()
    {
        window.show();
        window.activateWindow();
        target->setFocus();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    QWidget window;
    FocusTarget *target;
    StatusBar *bar;
};

// Pixels clearly darker than any of the bar's own colours: text.
int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

// The pixel at (x, y), in the same form.
QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

int pixelsOf(const QImage &image, const QRect &area, const QColor &color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixelAt(image, x, y) == color)
                ++count;
    return count;
}

// A colour as a picture stores it, whatever form the palette keeps it in.
QColor named(Vcl::TColor color, const QWidget *widget)
{
    return QColor::fromRgba(Vcl::resolveColor(color, widget->palette()).rgba());
}

QRect inside(const QRect &panel)
{
    return panel.adjusted(1, 1, -1, -1);
}

// What the window shows of `widget`: its pixels in the window's backing store, as
// the last paints left them (grab() would paint the widget afresh).
QImage shownPixels(QWidget *widget)
{
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestStatusBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_w = std::make_unique<BarWindow>(); }
    void cleanup() { m_w.reset(); }

    void onePanelSpansTheWholeBar()
    {
        QCOMPARE(m_w->bar->panelCount(), 1);
        QCOMPARE(m_w->bar->Panels(0)->Width(), 50);
        const QRect r = m_w->bar->panelRect(0);
        QCOMPARE(r.left(), 0);
        QCOMPARE(r.width(), BarWindow::Width);
        QVERIFY(r.height() > 0);
        QVERIFY(r.bottom() <= m_w->bar->height() - 1);
    }

    void panelsLayOutLeftToRight_data()
    {
        QTest::addColumn<QString>("widths");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("spans");

        QTest::newRow("two panels, last stretches") << "50,80" << QList<int>{0, 50} << QList<int>{50, 250};
        QTest::newRow("three panels") << "40, 60, 10" << QList<int>{0, 40, 100} << QList<int>{40, 60, 200};
        QTest::newRow("last wider than the room left") << "100,500" << QList<int>{0, 100} << QList<int>{100, 200};
        QTest::newRow("first beyond the right end") << "400,50" << QList<int>{0, 400} << QList<int>{400, 0};
    }

    void panelsLayOutLeftToRight()
    {
        QFETCH(QString, widths);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, spans);

        m_w->bar->setPanels(widths);
        QCOMPARE(m_w->bar->panelCount(), lefts.size());
        for (int i = 0; i < lefts.size(); ++i) {
            QCOMPARE(m_w->bar->panelRect(i).left(), lefts.at(i));
            QCOMPARE(m_w->bar->panelRect(i).width(), spans.at(i));
        }
        QVERIFY(!m_w->bar->Panels(lefts.size()));
        QVERIFY(!m_w->bar->Panels(-1));
    }

    void lastPanelFollowsTheBarsWidth()
    {
        m_w->bar->setPanels(QStringLiteral("50,80"));
        m_w->bar->resize(500, BarWindow::BarHeight);
        QCOMPARE(m_w->bar->panelRect(1).left(), 50);
        QCOMPARE(m_w->bar->panelRect(1).width(), 450);
    }

    void sameTextEmitsAndPaintsNothing()
    {
        StatusPanel *panel = m_w->bar->Panels(0);
        panel->setText(QStringLiteral("row 3, column 17"));
        PaintCounter paints(m_w->bar);
        QVERIFY(m_w->showAndSettle());

        QSignalSpy changed(panel, &StatusPanel::textChanged);
        paints.reset();
        panel->setText(QStringLiteral("row 3, column 17"));
        QCoreApplication::processEvents();
        QTest::qWait(50);

        QCOMPARE(changed.count(), 0);
        QCOMPARE(paints.count(), 0);
        QCOMPARE(panel->Text(), QStringLiteral("row 3, column 17"));
    }

    void newTextIsVisibleInItsPanel()
    {
        m_w->bar->setPanels(QStringLiteral("120,80"));
        QVERIFY(m_w->showAndSettle());
        const QRect first = inside(m_w->bar->panelRect(0));
        const QRect second = inside(m_w->bar->panelRect(1));
        QCOMPARE(darkPixels(m_w->bar->grab().toImage(), first), 0);

        m_w->bar->Panels(0)->setText(QStringLiteral("row 23, column 79"));
        QCoreApplication::processEvents();
        const QImage after = m_w->bar->grab().toImage();
        QVERIFY(darkPixels(after, first) > 0);
        QCOMPARE(darkPixels(after, second), 0);
        // Left-aligned: the text starts near the panel's left edge.
        QVERIFY(darkPixels(after, first.adjusted(0, 0, -(first.width() - 12), 0)) > 0);
    }

    void panelIsSunken()
    {
        QVERIFY(m_w->showAndSettle());
        const QImage image = m_w->bar->grab().toImage();
        const QRect r = m_w->bar->panelRect(0);
        const QColor shadow = named(Vcl::clBtnShadow, m_w->bar);
        const QColor highlight = named(Vcl::clBtnHighlight, m_w->bar);
        const int midX = r.left() + 100;
        const int midY = r.center().y();
        QCOMPARE(pixelAt(image, midX, r.top()), shadow);
        QCOMPARE(pixelAt(image, r.left(), midY), shadow);
        QCOMPARE(pixelAt(image, midX, r.bottom()), highlight);
        QCOMPARE(pixelAt(image, midX, midY), named(Vcl::clBtnFace, m_w->bar));
    }

    void simplePanelShowsOnlyTheSimpleText()
    {
        m_w->bar->Panels(0)->setText(QStringLiteral("panel"));
        m_w->bar->setSimplePanel(true);
        QVERIFY(m_w->showAndSettle());
        const QRect area = inside(m_w->bar->panelRect(0));
        QCOMPARE(darkPixels(m_w->bar->grab().toImage(), area), 0);

        m_w->bar->setSimpleText(QStringLiteral("simple"));
        QCoreApplication::processEvents();
        QVERIFY(darkPixels(m_w->bar->grab().toImage(), area) > 0);
    }

    void sizeGripShowsOnlyInTheWindowsCorner_data()
    {
        QTest::addColumn<bool>("sizeGrip");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");

        const QRect bottom(0, BarWindow::Height - BarWindow::BarHeight, BarWindow::Width, BarWindow::BarHeight);
        QTest::newRow("at the bottom-right corner") << true << bottom << true;
        QTest::newRow("SizeGrip off") << false << bottom << false;
        QTest::newRow("at the top of the window") << true << QRect(0, 0, BarWindow::Width, BarWindow::BarHeight)
                                                  << false;
        QTest::newRow("short of the right edge") << true << bottom.adjusted(0, 0, -1, 0) << false;
    }

    void sizeGripShowsOnlyInTheWindowsCorner()
    {
        QFETCH(bool, sizeGrip);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);

        m_w->bar->setSizeGrip(sizeGrip);
        m_w->bar->setGeometry(geometry);
        QVERIFY(m_w->showAndSettle());

        const QImage image = m_w->bar->grab().toImage();
        // The corner square inside the panel's bevel, where the ridges lie.
        const QRect corner(geometry.width() - 12, geometry.height() - 12, 10, 10);
        const QColor shadow = named(Vcl::clBtnShadow, m_w->bar);
        QCOMPARE(pixelsOf(image, corner, shadow) > 0, shown);
        QCOMPARE(!m_w->bar->sizeGripRect().isEmpty(), shown);
    }

    // A new text repaints part of the bar; what the window then shows must be what
    // painting the whole bar would show.
    void changedTextLooksAsIfDrawnWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("italic");

        QTest::newRow("next column") << "row 3, column 8" << "row 3, column 9" << false;
        QTest::newRow("one more digit") << "row 9, column 9" << "row 10, column 10" << false;
        QTest::newRow("shorter") << "row 23, column 79" << "row 2, column 7" << false;
        QTest::newRow("off the cells") << "row 23, column 79" << "row -1, column -1" << false;
        QTest::newRow("from empty") << "" << "row 0, column 0" << false;
        QTest::newRow("to empty") << "row 0, column 0" << "" << false;
        QTest::newRow("ligature split") << "office" << "offline" << false;
        QTest::newRow("kerning pair") << "WAVE AV" << "WAVE AW" << false;
        QTest::newRow("glyph reaching left") << "fjord j" << "fjord fj" << false;
        QTest::newRow("italic overhang") << "Wolf f" << "Wolf W" << true;
        QTest::newRow("right to left") << "row 1" << QString::fromUtf8("row \u05d0\u05d1") << false;
        QTest::newRow("surrogate pair") << QString::fromUtf8("bead \U0001F535") << QString::fromUtf8("bead \U0001F534") << false;
    }

    void changedTextLooksAsIfDrawnWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, italic);
        useTwoPanels(italic);
        StatusPanel *panel = m_w->bar->Panels(0);
        panel->setText(before);
        QVERIFY(m_w->showAndSettle());
        m_w->bar->repaint();

        PaintCounter paints(m_w->bar);
        panel->setText(after);
        QTRY_VERIFY(paints.count() > 0);
        QCoreApplication::processEvents();
        const QImage shown = shownPixels(m_w->bar);

        m_w->bar->repaint();
        QCOMPARE(shown, shownPixels(m_w->bar));
    }

    // A whole sweep's worth of texts, then back to some of them and back and forth
    // between texts of one length: each change shows what a new bar showing only
    // that text paints.
    void manyTextsInTurnLookAsOnANewBar()
    {
        useTwoPanels(false);
        StatusPanel *panel = m_w->bar->Panels(0);
        QVERIFY(m_w->showAndSettle());
        QStringList texts;
        for (int i = 0; i < 2200; ++i)
            texts << QStringLiteral("row %1, column %2").arg(i / 80).arg(i % 80);
        QStringList again = texts.mid(0, 150) + texts.mid(1000, 150) + texts.mid(2100);
        for (int i = 0; i < 300; i += 37)
            again << texts.at(i) << QStringLiteral("row 9, column 9") << texts.at(2199 - i);

        auto showAndCompare = [&](const QString &text) {
            panel->setText(text);
            QCoreApplication::processEvents();

            StatusBar fresh;
            fresh.setGeometry(m_w->bar->geometry());
            fresh.setPanels(m_w->bar->panelWidths());
            fresh.Panels(0)->setText(text);
            return shownPixels(m_w->bar) == fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        for (const QString &text : std::as_const(texts))
            QVERIFY2(showAndCompare(text), qPrintable(text));
        for (const QString &text : std::as_const(again))
            QVERIFY2(showAndCompare(text), qPrintable(text));
    }

    // A new palette shows the texts in its colours, the one before in the old ones
    // again, whichever texts were shown in between.
    void textsFollowThePalette()
    {
        useTwoPanels(false);
        StatusPanel *panel = m_w->bar->Panels(0);
        QVERIFY(m_w->showAndSettle());
        const QPalette original = m_w->bar->palette();
        QPalette dark = original;
        dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x40));
        dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xe0, 0x20));
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x40));
        dark.setColor(QPalette::WindowText, QColor(0xf0, 0xe0, 0x20));

        const QString first = QStringLiteral("row 3, column 14");
        const QString second = QStringLiteral("row 3, column 15");
        const struct {
            QPalette palette;
            QString text;
        } steps[] = {
            {original, first}, {original, second}, {dark, second}, {dark, first},
            {original, first}, {dark, second}, {original, second},
        };
        for (const auto &step : steps) {
            m_w->bar->setPalette(step.palette);
            panel->setText(step.text);
            QCoreApplication::processEvents();

            StatusBar fresh;
            fresh.setPalette(step.palette);
            fresh.setGeometry(m_w->bar->geometry());
            fresh.setPanels(m_w->bar->panelWidths());
            fresh.Panels(0)->setText(step.text);
            QCOMPARE(shownPixels(m_w->bar), fresh.grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
    }

    // What the bar shows is the text as the toolkit draws it on the bar's face,
    // glyph overhangs included.
    void textLooksAsTheToolkitDrawsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("italic");
        QTest::newRow("readout") << "row 23, column 79" << false;
        QTest::newRow("overhangs") << "a jolly leaf" << false;
        QTest::newRow("italic") << "a jiffy off" << true;
    }

    void textLooksAsTheToolkitDrawsIt()
    {
        QFETCH(QString, text);
        QFETCH(bool, italic);
        useTwoPanels(italic);
        QVERIFY(m_w->showAndSettle());
        StatusPanel *panel = m_w->bar->Panels(0);
        panel->setText(QStringLiteral("row 0, column 0"));
        QCoreApplication::processEvents();
        panel->setText(text); // shown first as a change, then in a whole repaint
        QCoreApplication::processEvents();
        m_w->bar->repaint();
        // The panel inside its bevel, less the first columns, where the text's margin
        // and the clip at the panel's edge lie.
        const QRect area = inside(m_w->bar->panelRect(0)).adjusted(4, 1, -1, -1);
        const QImage shown = shownPixels(m_w->bar).copy(area);

        // The toolkit's own drawing of the text on the face, wider than the area so
        // that every placement of it inside the area can be tried.
        const QColor face = named(Vcl::clBtnFace, m_w->bar);
        const QFontMetrics metrics(m_w->bar->font());
        QImage reference(area.width() + 40, area.height() + 20, QImage::Format_RGB32);
        reference.fill(face);
        {
            QPainter painter(&reference);
            painter.setFont(m_w->bar->font());
            painter.setPen(named(Vcl::clBtnText, m_w->bar));
            painter.drawText(QPoint(20, 10 + metrics.ascent()), text);
        }
        bool found = false;
        for (int dy = 0; dy <= 20 && !found; ++dy)
            for (int dx = 0; dx <= 40 && !found; ++dx)
                found = reference.copy(dx, dy, area.width(), area.height()) == shown;
        QVERIFY2(found, "the panel's pixels match no placement of the toolkit's drawing of the text");
    }

    // A new text is announced once and repaints its panel's text and nothing else:
    // not the other panels, not the bevel, not the grip. The text area is all that
    // can change.
    void newTextRepaintsOnlyItsTextArea_data()
    {
        QTest::addColumn<QString>("widths");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("first panel, from empty") << "120,80" << 0 << QString() << "row 0, column 1";
        QTest::newRow("first panel") << "200,80" << 0 << "row 12, column 40" << "row 12, column 41";
        QTest::newRow("last panel, beside the grip") << "200,80" << 1 << "row 12, column 40" << "row 12, column 41";
    }

    void newTextRepaintsOnlyItsTextArea()
    {
        QFETCH(QString, widths);
        QFETCH(int, index);
        QFETCH(QString, before);
        QFETCH(QString, after);
        m_w->bar->setPanels(widths);
        StatusPanel *panel = m_w->bar->Panels(index);
        panel->setText(before);
        QVERIFY(m_w->showAndSettle());
        QVERIFY(!m_w->bar->sizeGripRect().isEmpty());

        QSignalSpy changed(panel, &StatusPanel::textChanged);
        PaintCounter paints(m_w->bar);
        panel->setText(after);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), after);
        QTRY_VERIFY(paints.count() > 0);
        const QRect panelArea = m_w->bar->panelRect(index);
        const QRegion painted = paints.painted();
        QVERIFY((painted - inside(panelArea)).isEmpty());
        QVERIFY(!painted.intersects(m_w->bar->sizeGripRect()));
        // The text itself is in what was repainted.
        QVERIFY(painted.contains(QPoint(panelArea.left() + 6, panelArea.center().y())));
    }

    // A change far into a long text repaints its panel, and what the window then
    // shows is what painting the whole bar shows.
    void changeFarIntoALongTextLooksAsIfDrawnWhole()
    {
        m_w->window.resize(1800, BarWindow::Height);
        m_w->bar->setGeometry(0, BarWindow::Height - BarWindow::BarHeight, 1800, BarWindow::BarHeight);
        StatusPanel *panel = m_w->bar->Panels(0);
        const QString stem = QString(280, QLatin1Char('i'));
        panel->setText(stem + QStringLiteral("WAVE"));
        QVERIFY(m_w->showAndSettle());
        m_w->bar->repaint();
        const QRect text = inside(m_w->bar->panelRect(0));
        QVERIFY2(m_w->bar->fontMetrics().horizontalAdvance(stem + QStringLiteral("WAVE")) < text.width(),
                 "the whole text must be in sight");

        PaintCounter paints(m_w->bar);
        panel->setText(stem + QStringLiteral("WAVY"));
        QTRY_VERIFY(paints.count() > 0);
        QCoreApplication::processEvents();
        const QImage shown = shownPixels(m_w->bar);
        QVERIFY((paints.painted() - text).isEmpty());

        m_w->bar->repaint();
        QCOMPARE(shown, shownPixels(m_w->bar));
    }

    void draggingTheSizeGripChangesNothing()
    {
        QVERIFY(m_w->showAndSettle());
        const QRect grip = m_w->bar->sizeGripRect();
        QVERIFY(!grip.isEmpty());
        const QSize windowSize = m_w->window.size();
        const QRect barGeometry = m_w->bar->geometry();

        QTest::mousePress(m_w->bar, Qt::LeftButton, Qt::NoModifier, grip.center());
        QTest::mouseMove(m_w->bar, grip.center() + QPoint(40, 30));
        QTest::mouseMove(m_w->bar, grip.center() + QPoint(-60, -40));
        QTest::mouseRelease(m_w->bar, Qt::LeftButton, Qt::NoModifier, grip.center() + QPoint(-60, -40));
        QCoreApplication::processEvents();

        QCOMPARE(m_w->window.size(), windowSize);
        QCOMPARE(m_w->bar->geometry(), barGeometry);
    }

    void clickLeavesTheFocusWhereItWas_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("onGrip");

        QTest::newRow("left on the panel") << Qt::LeftButton << false;
        QTest::newRow("right on the panel") << Qt::RightButton << false;
        QTest::newRow("left on the grip") << Qt::LeftButton << true;
    }

    void clickLeavesTheFocusWhereItWas()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, onGrip);

        QVERIFY(m_w->showAndSettle());
        QVERIFY(m_w->target->hasFocus());
        const QPoint at = onGrip ? m_w->bar->sizeGripRect().center() : m_w->bar->panelRect(0).center();
        QTest::mouseClick(m_w->bar, button, Qt::NoModifier, at);
        QTest::mouseDClick(m_w->bar, button, Qt::NoModifier, at);

        QVERIFY(m_w->target->hasFocus());
        QVERIFY(!m_w->bar->hasFocus());
    }

private:
    // A first panel wide enough for any text tried, in the bar's font, set italic on request.
    void useTwoPanels(bool italic)
    {
        if (italic) {
            QFont font = m_w->bar->font();
            font.setItalic(true);
            m_w->bar->setFont(font);
        }
        m_w->bar->setPanels(QStringLiteral("200,80"));
    }

    std::unique_ptr<BarWindow> m_w;
};

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
