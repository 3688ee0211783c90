// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real tessamo.exe in Wine's virtual desktop, driven through the X server that
// Wine reads, so the input reaches the program as Windows messages (WM_MOUSEMOVE,
// WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_KEYDOWN, WM_SYSKEYDOWN...) through Qt's Windows
// platform plugin, and checked against the reference model with the driver of the
// X input test (InputDriver.h). This test is a Linux X client: the desktop covers
// the whole X screen, so screen and desktop coordinates agree, and everything it
// reads back comes from the screen: the field's and the palette's pixels, and the
// status text, decoded from the status bar's pixels against what the program
// itself drew there for known cells before the run (StatusReader).
//
// Differences from the X11 run: the double-click time is the system's (wininfo.exe
// asks Windows), and there is no message to learn when the program has taken in
// the input, so every check is read again until it agrees or two seconds have
// passed. As on Windows 10 and later, a wheel turn goes to the window under the
// pointer: over the desktop not to the program, over the window's frame to it.
//
// scripts/test-windows.sh runs it, after the Windows build, with the program and
// wininfo.exe in TESSAMO_WINE_EXE and TESSAMO_WININFO. A longer run, or another
// seed, with the Linux build in build/:
//   TESSAMO_WINEMODEL_SEED=random TESSAMO_WINEMODEL_EVENTS=20000 scripts/test-windows.sh --input-model-only

#include "InputDriver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <vector>

using namespace refmodel;

namespace {

// The environment of the Windows programs: this process's platform is not theirs.
QProcessEnvironment windowsEnvironment()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return e;
}

// Runs wininfo.exe under Wine with `arguments`; its output, or nothing when it failed.
QString wininfo(const QStringList &arguments, int timeoutMs = 70000)
{
    QProcess p;
    p.setProcessEnvironment(windowsEnvironment());
    p.start(QStringLiteral("wine"), QStringList{qEnvironmentVariable("TESSAMO_WININFO")} + arguments);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("wininfo %s: exit code %d, %s", qPrintable(arguments.join(QLatin1Char(' '))), p.exitCode(),
                 p.readAllStandardError().constData());
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).remove(QLatin1Char('\r'));
}

// The status bar's pixels, and the texts the program draws there. Every status
// text is "row R, column C" (R -1 to 23, C -1 to 79) or empty. Before the run the
// program draws the row texts of column 0, the column texts of row 0 and the text
// for no cell on a window of its own; the picture of any other text is the row's
// part of one and the column's part of the other, side by side. A few texts drawn
// whole check that this holds for the font the program uses.
class StatusReader {
public:
    bool ready() const { return !m_byHash.isEmpty(); }

    // The text the strip of `shown` (the client area) shows, "(unreadable)" when it
    // is none of them.
    QString read(const QImage &shown) const
    {
        return m_byHash.value(hash(shown.copy(m_box)), QStringLiteral("(unreadable: no status text looks so)"));
    }

    // Learns the texts from the window `w` opened afresh. Empty on success, else why not.
    QString learn(XTestInput &x, WindowUnderTest &w)
    {
        QString why;
        if (!w.open(&why))
            return why;
        // The start: no text, once the window has taken its place and painted.
        QTest::qWait(1500);
        m_client = w.clientGeometry();
        const QPoint field = m_client.topLeft() + Layout{m_client.size()}.fieldClient().topLeft();
        auto cellCentre = [&](int c, int r) { return field + QPoint(c * CellW + 6, r * CellH + 3); };
        // The strip: the rows below the palette.
        m_strip = QRect(0, m_client.height() - 22, m_client.width(), 22);
        QImage last;
        auto drawn = [&](QPoint to) -> QImage {
            x.movePointer(to);
            x.sync();
            const QImage shown = changed(w, last);
            if (!shown.isNull())
                last = shown;
            return shown;
        };
        last = steady(w);
        const QImage empty = last;
        std::vector<QImage> byColumn;
        std::vector<QImage> byRow;
        for (int c = 0; c < FieldCols; ++c)
            byColumn.push_back(drawn(cellCentre(c, 0)));
        for (int r = 0; r < FieldRows; ++r)
            byRow.push_back(drawn(cellCentre(0, r)));
        const QPoint checks[] = {{37, 13}, {79, 23}, {5, 17}, {12, 9}};
        std::vector<QImage> checked;
        for (QPoint c : checks)
            checked.push_back(drawn(cellCentre(c.x(), c.y())));
        // A press on cell (0, 0) writes the white bead the field already shows
        // there; held off the cells, the field names no cell.
        drawn(cellCentre(0, 0));
        x.button(1, true);
        const QImage noCell = drawn(m_client.topLeft() + QPoint(m_client.width() / 2, 12));
        x.button(1, false);
        x.sync();
        w.settle();
        w.close();
        for (const std::vector<QImage> *set : {&byColumn, &byRow, &checked})
            for (const QImage &i : *set)
                if (i.isNull())
                    return QStringLiteral("the status bar did not change when the pointer went over a cell");
        if (noCell.isNull())
            return QStringLiteral("the status bar did not change when a drag left the cells");
        return compose(empty, byColumn, byRow, noCell, checks, checked);
    }

private:
    static QByteArray hash(const QImage &i)
    {
        return QCryptographicHash::hash(QByteArrayView(i.constBits(), i.sizeInBytes()), QCryptographicHash::Md5);
    }

    // The strip once it has changed from `before` and stayed so for 100 ms; null
    // when it did not change within three seconds.
    QImage changed(WindowUnderTest &w, const QImage &before) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) {
            const QImage now = w.grab(m_strip);
            if (now != before) {
                QTest::qWait(100);
                const QImage later = w.grab(m_strip);
                if (later == now)
                    return now;
            }
            QTest::qWait(10);
        }
        return {};
    }

    QImage steady(WindowUnderTest &w) const
    {
        QImage now = w.grab(m_strip);
        for (QImage before; now != before;) {
            before = now;
            QTest::qWait(200);
            now = w.grab(m_strip);
        }
        return now;
    }

    // The rightmost column where `i` differs from `empty`, -1 for none.
    static int textEnd(const QImage &i, const QImage &empty)
    {
        for (int x = i.width() - 1; x >= 0; --x)
            for (int y = 0; y < i.height(); ++y)
                if (i.pixel(x, y) != empty.pixel(x, y))
                    return x;
        return -1;
    }

    static bool sameColumn(const QImage &a, int ax, const QImage &b, int bx)
    {
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(ax, y) != b.pixel(bx, y))
                return false;
        return true;
    }

    // The picture of "row r, column c": the row's part from `rowText` (up to
    // `split` + `shift`), then the column's part of `columnText` moved by `shift`.
    static QImage joined(const QImage &rowText, const QImage &columnText, const QImage &empty, int split, int shift)
    {
        QImage out = empty;
        for (int x = 0; x < out.width(); ++x) {
            const bool rowPart = x < split + shift;
            const int from = rowPart ? x : x - shift;
            const QImage &source = rowPart ? rowText : columnText;
            if (from < 0 || from >= out.width())
                continue;
            for (int y = 0; y < out.height(); ++y)
                out.setPixel(x, y, source.pixel(from, y));
        }
        return out;
    }

    QString compose(const QImage &empty, const std::vector<QImage> &byColumn, const std::vector<QImage> &byRow,
                    const QImage &noCell, const QPoint (&checks)[4], const std::vector<QImage> &checked)
    {
        // Each row text's ", column 0" ends where row 0's does, moved by the row
        // number's extra width; the split lies after every row number.
        const int end0 = textEnd(byRow[0], empty);
        std::vector<int> shift;
        int split = 0;
        for (const QImage &r : byRow) {
            shift.push_back(textEnd(r, empty) - end0);
            int x = end0;
            while (x >= 0 && x + shift.back() >= 0 && sameColumn(byRow[0], x, r, x + shift.back()))
                --x;
            split = std::max(split, x + 1);
        }
        auto picture = [&](int c, int r) { return joined(byRow[size_t(r)], byColumn[size_t(c)], empty, split, shift[size_t(r)]); };
        // The box where any text differs from none: the rest of the strip (the
        // size grip at its end) does not change with the text.
        QRect box;
        for (const std::vector<QImage> *set : {&byColumn, &byRow})
            for (const QImage &i : *set)
                for (int y = 0; y < i.height(); ++y)
                    for (int x = 0; x < i.width(); ++x)
                        if (i.pixel(x, y) != empty.pixel(x, y))
                            box |= QRect(x, y, 1, 1);
        box = box.adjusted(-2, 0, 40, 0).intersected(empty.rect());
        for (size_t i = 0; i < checked.size(); ++i)
            if (picture(checks[i].x(), checks[i].y()).copy(box) != checked[i].copy(box)) {
                const QString where = QDir::temp().filePath(QStringLiteral("tessamo-wine-status-%1.png").arg(i));
                checked[i].save(where);
                return QStringLiteral("the status text for cell (%1, %2) is not drawn as its row's and its column's "
                                      "parts side by side (what it showed: %3)")
                    .arg(checks[i].x()).arg(checks[i].y()).arg(where);
            }
        m_box = box.translated(m_strip.topLeft());
        m_byHash.clear();
        m_byHash.insert(hash(empty.copy(box)), QString());
        m_byHash.insert(hash(noCell.copy(box)), readoutText(QPoint(-1, -1)));
        for (int r = 0; r < FieldRows; ++r)
            for (int c = 0; c < FieldCols; ++c)
                m_byHash.insert(hash(picture(c, r).copy(box)), readoutText(QPoint(c, r)));
        if (m_byHash.size() != FieldRows * FieldCols + 2)
            return QStringLiteral("two status texts look alike in the status bar");
        return {};
    }

    QRect m_client;
    QRect m_strip; // in client coordinates
    QRect m_box;   // the part of the strip where the text shows, in client coordinates
    QHash<QByteArray, QString> m_byHash;
};

// tessamo.exe under Wine, started afresh for every window and seen from outside.
class WineWindow : public WindowUnderTest {
public:
    WineWindow(XTestInput &x, const StatusReader &status)
        : m_x(x), m_status(status)
    {
    }

    bool open(QString *why) override
    {
        m_program.setProcessEnvironment(windowsEnvironment());
        m_program.setStandardOutputFile(QProcess::nullDevice());
        m_program.setStandardErrorFile(QProcess::nullDevice());
        m_program.start(QStringLiteral("wine"), {qEnvironmentVariable("TESSAMO_WINE_EXE")});
        if (!m_program.waitForStarted()) {
            *why = QStringLiteral("wine did not start");
            return false;
        }
        const QString info = wininfo({QStringLiteral("wait"), QStringLiteral("Tessamo"), QStringLiteral("60000")});
        if (!readInfo(info)) {
            *why = QStringLiteral("no window captioned Tessamo appeared (wininfo: \"%1\")").arg(info.trimmed());
            return false;
        }
        return true;
    }

    void close() override
    {
        wininfo({QStringLiteral("close"), QStringLiteral("Tessamo")});
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
        wininfo({QStringLiteral("gone"), QStringLiteral("Tessamo"), QStringLiteral("5000")});
    }

    // Read afresh: the window may still move into its place after it first shows.
    QRect clientGeometry() override
    {
        readInfo(wininfo({QStringLiteral("info"), QStringLiteral("Tessamo")}));
        return m_client;
    }
    QSize outerSize() override { return m_frame.size(); }
    bool settle() override
    {
        m_x.sync();
        return m_program.state() == QProcess::Running;
    }
    int patienceMs() const override { return 2000; }
    QImage grab(const QRect &rect) override { return m_x.grab(m_x.rootWindow(), rect.translated(m_client.topLeft())); }
    QString statusText(const QImage &shown) override
    {
        return m_status.ready() ? m_status.read(shown) : QStringLiteral("(the status bar's texts are not known)");
    }
    int doubleClickInterval() const override { return m_doubleClick; }
    // Qt's Windows plugin drops a move that Wine hands the program (as Windows
    // would) right after a button went up off the window, before the program has
    // taken in the release: not even the pointer's coming over the window is
    // reported. No hand moves the pointer back so fast, nor without further moves.
    void releasedOffWindow() override
    {
        m_x.sync();
        QTest::qWait(300);
    }

    // Windows hands a wheel turn to the window under the pointer, and the frame,
    // title bar and borders, is the main window's own: the program takes the turn.
    bool frameTakesWheelAt(QPoint screen) override { return m_frame.contains(screen); }

    void setDoubleClickInterval(int ms) { m_doubleClick = ms; }

private:
    // Takes in a line of wininfo's: outer L T W H client X Y W H state ...
    bool readInfo(const QString &info)
    {
        const QStringList f = info.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f.size() < 11 || f[0] != QLatin1String("outer"))
            return false;
        m_frame = QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        m_client = QRect(f[6].toInt(), f[7].toInt(), f[8].toInt(), f[9].toInt());
        return true;
    }

    XTestInput &m_x;
    const StatusReader &m_status;
    QProcess m_program;
    QRect m_frame; // the window rectangle, frame and all, on the screen
    QRect m_client;
    int m_doubleClick = 500;
};

// The X test's random user, but for Alt+Tab and Alt+Esc, which switch windows: on
// Windows the system takes them and the window only loses the activation. Wine's
// desktop has no task switcher and hands them to the window (a plain Win32 window
// gets WM_SYSKEYDOWN for the Tab or Esc); Qt's Windows plugin leaves Alt with Tab,
// Esc or F4 to the system, so the program sees Alt pressed and released alone and
// enters the menu mode, where the keys that follow change nothing until Escape.
class WindowsGenerator : public Generator {
public:
    using Generator::Generator;

private:
    Limits limits() const override
    {
        Limits l = Generator::limits();
        l.altSwitchKept = true;
        return l;
    }
};

qsizetype eventsFromEnvironment()
{
    return refmodel::eventsFromEnvironment("TESSAMO_WINEMODEL_EVENTS", 5000);
}

} // namespace

class TestWineInputModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        for (const char *name : {"TESSAMO_WINE_EXE", "TESSAMO_WININFO"})
            if (!qEnvironmentVariableIsSet(name))
                QSKIP(qPrintable(QStringLiteral("%1 is unset: scripts/test-windows.sh runs this test").arg(QLatin1String(name))));
        QString why;
        QVERIFY2(m_x.open(&why), qPrintable(why));
        QVERIFY2(m_beads.load(), "the bead strip is not 21 beads of 12 x 7");
        bool ok = false;
        const int doubleClick = wininfo({QStringLiteral("doubleclick")}).trimmed().toInt(&ok);
        QVERIFY2(ok && doubleClick > 0, "wininfo.exe did not tell the double-click time");
        m_window.setDoubleClickInterval(doubleClick);
        QElapsedTimer clock;
        clock.start();
        const QString learned = m_status.learn(m_x, m_window);
        QVERIFY2(learned.isEmpty(), qPrintable(learned));
        qInfo("the status bar's texts learned in %lld ms; double-click time %d ms", clock.elapsed(), doubleClick);
    }

    void randomInputMatchesTheModel()
    {
        const quint64 seed = seedFromEnvironment("TESSAMO_WINEMODEL_SEED", 20261213);
        const qsizetype events = eventsFromEnvironment();
        QElapsedTimer clock;
        clock.start();
        const QString diverged =
            harness(m_x, m_window, m_beads, 240000).seededRunDiverges<WindowsGenerator>(seed, "TESSAMO_WINEMODEL_SEED", events);
        const qint64 ms = clock.elapsed();
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
        qInfo("seed %llu: %lld events through Wine matched the model in %lld ms (%.0f events/s)", seed,
              qlonglong(events), ms, ms > 0 ? 1000.0 * double(events) / double(ms) : 0.0);
    }

    // Sequences that once diverged, kept as they were shrunk.
    void recordedSequenceMatchesTheModel_data()
    {
        QTest::addColumn<std::vector<Action>>("actions");
        // A press on the field's edge holds the pointer for the window until the
        // button goes up off the window; the next move over the field names its cell.
        Action press;
        press.kind = Kind::Press;
        press.button = Button::Left;
        press.mods = Qt::ControlModifier | Qt::ShiftModifier;
        press.at = QPoint(964, 163);
        Action release;
        release.kind = Kind::Release;
        release.at = QPoint(-22, 271);
        Action wheel = wheelAction(-2, Qt::AltModifier);
        wheel.moveFirst = true;
        wheel.at = QPoint(762, 89);
        Action move;
        move.kind = Kind::Move;
        move.at = wheel.at;
        QTest::newRow("a move over the field after a release off the window")
            << std::vector<Action>{press, release, move};
        QTest::newRow("the same with Alt and the wheel") << std::vector<Action>{press, release, wheel};
        // Bead 20 picked, the field has the focus and its current cell is (0, 3);
        // three clicks toward the user over the desktop do not reach it (they would
        // set rows 4 to 6), the next over the field sets (0, 2).
        Action down = keyAction(Qt::Key_Down);
        down.repeats = 2;
        Action offWindow = wheelAction(-3, Qt::ShiftModifier);
        offWindow.moveFirst = true;
        offWindow.at = QPoint(-1672, 996);
        Action onField = wheelAction(1, Qt::NoModifier);
        onField.moveFirst = true;
        onField.at = QPoint(400, 100);
        QTest::newRow("the wheel over the desktop") << std::vector<Action>{keyAction(Qt::Key_End), keyAction(Qt::Key_Tab), down, offWindow, onField};
        // The title bar and the borders are the window's own: two clicks over the
        // title bar and one over the left border move the focused field's current
        // cell from (0, 0) to (0, 3), setting each row; Down then sets (0, 4).
        Action overTitle = wheelAction(-2, Qt::NoModifier);
        overTitle.moveFirst = true;
        overTitle.at = QPoint(304, -13);
        Action overBorder = wheelAction(-1, Qt::NoModifier);
        overBorder.moveFirst = true;
        overBorder.at = QPoint(-2, 100);
        QTest::newRow("the wheel over the window's frame")
            << std::vector<Action>{keyAction(Qt::Key_End), keyAction(Qt::Key_Tab), overTitle, overBorder, keyAction(Qt::Key_Down)};
        addHeldFromElsewhereRows();
    }

    void recordedSequenceMatchesTheModel()
    {
        QFETCH(std::vector<Action>, actions);
        const QString diverged = harness(m_x, m_window, m_beads, 0).recordedDiverges(actions);
        QVERIFY2(diverged.isEmpty(), qPrintable(diverged));
    }

private:
    XTestInput m_x;
    StatusReader m_status;
    WineWindow m_window{m_x, m_status};
    Beads m_beads;
};

int main(int argc, char **argv)
{
    // A long run outlasts QTest's five-minute watchdog for one test function;
    // allow a tenth of a second an event on top.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(600000 + qint64(eventsFromEnvironment()) * 100));
    // This process shows nothing: the X server is Wine's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    TestWineInputModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wineinputmodel.moc"
