// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the start-up show request, creating the main form,
// reporting exceptions that escape event handlers, where wheel input and
// uncaptured pointer moves go, and the last-resort report of a failed start.

#include "Application.h"
#include "ExceptionReports.h"
#include "HandlerExceptions.h"
#include "Exceptions.h"
#include "MessageBoxWatcher.h"
#include "MouseRouting.h"
#include "ReturnAddress.h"

#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

Vcl::Application *application()
{
    return static_cast<Vcl::Application *>(QCoreApplication::instance());
}


// A window whose constructor looks at the global reference, as a form that
// reaches itself through it while it reads its layout would.
class ProbeForm;
ProbeForm *probeForm = nullptr;
ProbeForm *seenDuringConstruction = nullptr;
bool failConstruction = false;

bool failHandlerInConstruction = false;
bool constructing = false;

class ProbeForm : public QWidget {
public:
    ProbeForm()
    {
        constructing = true;
        seenDuringConstruction = probeForm;
        if (failHandlerInConstruction)
            Vcl::guarded([] { throw std::runtime_error("The layout names no such bead"); });
        constructing = false;
        if (failConstruction)
            throw Vcl::EInvalidGraphic("Bitmap image is not valid");
    }
};

// Counts the wheel events it handles and where they were.
class WheelProbe : public QWidget {
public:
    explicit WheelProbe(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int count = 0;
    QPointF position;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++count;
        position = event->position();
        event->accept();
    }
};

// A scroll area takes its input through its viewport.
class WheelArea : public QAbstractScrollArea {
public:
    explicit WheelArea(QWidget *parent) : QAbstractScrollArea(parent) { setFocusPolicy(Qt::StrongFocus); }
    int count = 0;
    QPointF position;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++count;
        position = event->position();
        event->accept();
    }
};

// Records the pointer moves it receives.
class MoveProbe : public QWidget {
public:
    explicit MoveProbe(QWidget *parent) : QWidget(parent) {}
    QList<QPoint> moves;

protected:
    void mouseMoveEvent(QMouseEvent *event) override { moves.append(event->position().toPoint()); }
};

// A control's signal to its handlers, emitted as the controls emit theirs.
class Emitter : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void fired();
};

// Marks the event that a widget is handling.
class InEvent {
public:
    explicit InEvent(bool &flag) : m_flag(flag) { m_flag = true; }
    ~InEvent() { m_flag = false; }
    InEvent(const InEvent &) = delete;
    InEvent &operator=(const InEvent &) = delete;

private:
    bool &m_flag;
};

// A widget whose paint or press fails, guarded as the controls guard theirs; it
// knows whether it is still handling the event.
class FailingWidget : public QWidget {
public:
    bool failPaint = false;
    bool failPress = false;
    bool inEvent = false;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        InEvent scope(inEvent);
        ++paints;
        Vcl::guarded([&] {
            painter.fillRect(rect(), Qt::white);
            if (failPaint)
                throw std::runtime_error("The picture cannot be drawn");
        });
    }
    void mousePressEvent(QMouseEvent *) override
    {
        InEvent scope(inEvent);
        Vcl::guarded([&] {
            if (failPress)
                throw std::runtime_error("The press cannot be handled");
        });
    }
};

// What a report found when it came up.
struct ReportSeen {
    QString text;
    bool widgetInEvent = false;
    bool painterOpen = false;
    bool insideTheCall = false; // before the call that failed had returned
};

// Runs `action`, then the loop until what it posted has been delivered, answering
// each report that comes meanwhile and noting how it found `widget`.
QList<ReportSeen> reportsDuring(FailingWidget &widget, const std::function<void()> &action)
{
    QList<ReportSeen> seen;
    bool inside = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.append({box->text(), widget.inEvent, widget.paintingActive(), inside});
        box->done(QMessageBox::Ok);
    });
    poll.start();
    inside = true;
    action();
    inside = false;
    deliverPostedCalls();
    poll.stop();
    return seen;
}

// A main window whose paint, once asked, ends the program and then fails.
class QuittingForm : public QWidget {
public:
    QuittingForm() { resize(120, 80); }
    static inline bool quitAndFail = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        Vcl::guarded([] {
            if (!quitAndFail)
                return;
            quitAndFail = false;
            QCoreApplication::quit();
            throw std::runtime_error("The pattern could not be drawn");
        });
    }
};

// A main window whose handler fails as it closes.
class FailingCloseForm : public QWidget {
public:
    FailingCloseForm() { resize(120, 80); }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        Vcl::guarded([] { throw std::runtime_error("The pattern could not be kept"); });
        event->accept();
    }
};

// Where raiseInvalidGraphic last raised: an address taken in the same block of code
// as its throw, so that wherever the compiler puts that block (an optimised build
// moves a throw under a condition into a cold part of its own, away from the
// function's start), the place taken and the raise stay together.
const void *lastRaisePlace = nullptr;

TESSAMO_NOINLINE const void *placeOfCaller()
{
    return TESSAMO_RETURN_ADDRESS();
}

TESSAMO_NOINLINE void raiseInvalidGraphic(bool raise)
{
    if (raise) {
        lastRaisePlace = placeOfCaller();
        throw Vcl::EInvalidGraphic("Bitmap image is not valid");
    }
}

// The load address of the module that holds `address`, by the platform's own call.
const void *moduleBase(const void *address)
{
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
#else
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
#endif
}

// This test's executable as reports name it ("tst_application", on Windows
// "tst_application.exe").
QString executableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startupShowRequest_data();
    void startupShowRequest();
    void createFormSetsReferenceBeforeConstruction();
    void createFormClearsReferenceWhenConstructionFails();
    void runShowsTheMainFormAsRequested_data();
    void runShowsTheMainFormAsRequested();
    void handlerExceptionIsReportedAndLoopGoesOn_data();
    void handlerExceptionIsReportedAndLoopGoesOn();
    void reportIsShownFromTheEventLoop_data();
    void reportIsShownFromTheEventLoop();
    void failureWhileTheWindowIsBuiltIsReportedOverItFromTheLoop();
    void failingPaintIsReportedAgainOnlyAfterAPaintSucceeded();
    void queryThatAlwaysFailsIsReportedOnce();
    void reportThatCannotBeShownIsWrittenAndTheNextIsShown();
    void handlerInALoopThatAnotherHandlerOpenedAnswersForItself();
    void failureOnAnotherThreadIsReportedOnTheGuiThread();
    void failureDuringTheLastCloseIsAnsweredBeforeTheProgramEnds();
    void failureAsTheProgramEndsReachesStandardError();
    void wheelGoesToFocusedControl_data();
    void wheelGoesToFocusedControl();
    void onlyLeftButtonCapturesPointer_data();
    void onlyLeftButtonCapturesPointer();
    void lastResortTextNamesClassModuleAndAddress();
    void lastResortTextForExceptionWithoutOrigin();
    void lastResortErrorBox();
};

void TestApplication::startupShowRequest_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("set");
    QTest::addColumn<Vcl::ShowRequest>("expected");

    QTest::newRow("unset") << QByteArray() << false << Vcl::ShowRequest::Default;
    QTest::newRow("empty") << QByteArray("") << true << Vcl::ShowRequest::Default;
    QTest::newRow("normal") << QByteArray("normal") << true << Vcl::ShowRequest::Normal;
    QTest::newRow("maximized") << QByteArray("maximized") << true << Vcl::ShowRequest::Maximized;
    QTest::newRow("maximised") << QByteArray("maximised") << true << Vcl::ShowRequest::Maximized;
    QTest::newRow("minimized") << QByteArray("minimized") << true << Vcl::ShowRequest::MinNoActive;
    QTest::newRow("minimised") << QByteArray("minimised") << true << Vcl::ShowRequest::MinNoActive;
    QTest::newRow("capitalised word") << QByteArray("Maximized") << true << Vcl::ShowRequest::Maximized;
    QTest::newRow("SW_SHOWNORMAL 1") << QByteArray("1") << true << Vcl::ShowRequest::Normal;
    QTest::newRow("SW_SHOWMAXIMIZED 3") << QByteArray("3") << true << Vcl::ShowRequest::Maximized;
    QTest::newRow("SW_SHOWMINNOACTIVE 7") << QByteArray("7") << true << Vcl::ShowRequest::MinNoActive;
    QTest::newRow("SW_SHOWDEFAULT 10") << QByteArray("10") << true << Vcl::ShowRequest::Default;
    QTest::newRow("SW_SHOW 5 stays normal") << QByteArray("5") << true << Vcl::ShowRequest::Default;
    QTest::newRow("SW_MINIMIZE 6 is not a minimised start") << QByteArray("6") << true << Vcl::ShowRequest::Default;
    QTest::newRow("garbage") << QByteArray("garbage") << true << Vcl::ShowRequest::Default;
    QTest::newRow("number with junk") << QByteArray("3x") << true << Vcl::ShowRequest::Default;
}

void TestApplication::startupShowRequest()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, set);
    QFETCH(Vcl::ShowRequest, expected);
#ifdef Q_OS_WIN
    QSKIP("On Windows the show request comes from the process's start-up information "
          "(checked by tests/windows/e2e_wine.sh)");
#endif

    const QByteArray saved = qgetenv("TESSAMO_SHOW");
    const bool wasSet = qEnvironmentVariableIsSet("TESSAMO_SHOW");
    if (set)
        qputenv("TESSAMO_SHOW", value);
    else
        qunsetenv("TESSAMO_SHOW");

    const Vcl::ShowRequest request = Vcl::Application::startupShowRequest();

    if (wasSet)
        qputenv("TESSAMO_SHOW", saved);
    else
        qunsetenv("TESSAMO_SHOW");
    QCOMPARE(int(request), int(expected));
}

void TestApplication::createFormSetsReferenceBeforeConstruction()
{
    probeForm = nullptr;
    seenDuringConstruction = nullptr;
    failConstruction = false;

    application()->createForm(probeForm);
    std::unique_ptr<ProbeForm> owner(probeForm);

    QVERIFY(probeForm);
    QCOMPARE(seenDuringConstruction, probeForm);
    // The first form created while there is no main form becomes the main form.
    QCOMPARE(application()->mainForm(), static_cast<QWidget *>(probeForm));
    owner.reset();
    probeForm = nullptr;
    QCOMPARE(application()->mainForm(), nullptr);
}

void TestApplication::createFormClearsReferenceWhenConstructionFails()
{
    probeForm = nullptr;
    seenDuringConstruction = nullptr;
    failConstruction = true;

    QVERIFY_THROWS_EXCEPTION(Vcl::EInvalidGraphic, application()->createForm(probeForm));
    failConstruction = false;

    QVERIFY(seenDuringConstruction); // it was set while the constructor ran
    QCOMPARE(probeForm, nullptr);
    QCOMPARE(application()->mainForm(), nullptr);
}

void TestApplication::runShowsTheMainFormAsRequested_data()
{
    QTest::addColumn<Vcl::ShowRequest>("request");
    QTest::addColumn<Qt::WindowStates>("state");

    QTest::newRow("default") << Vcl::ShowRequest::Default << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("normal") << Vcl::ShowRequest::Normal << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("maximized") << Vcl::ShowRequest::Maximized << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("minimized") << Vcl::ShowRequest::MinNoActive << Qt::WindowStates(Qt::WindowMinimized);
}

void TestApplication::runShowsTheMainFormAsRequested()
{
    QFETCH(Vcl::ShowRequest, request);
    QFETCH(Qt::WindowStates, state);

    probeForm = nullptr;
    failConstruction = false;
    application()->createForm(probeForm);
    std::unique_ptr<ProbeForm> owner(probeForm);
    QCOMPARE(application()->mainForm(), static_cast<QWidget *>(probeForm));

    bool visible = false;
    Qt::WindowStates seen;
    // Inside the loop: look at the window, then close it as the user would.
    QTimer::singleShot(0, probeForm, [&] {
        visible = probeForm->isVisible();
        seen = probeForm->windowState();
        probeForm->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);

    const int code = application()->run(request);

    QCOMPARE(code, 0); // closing the only window ends the loop with 0
    QVERIFY(visible);
    QCOMPARE(seen, state);
    owner.reset();
    probeForm = nullptr;
}

void TestApplication::handlerExceptionIsReportedAndLoopGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    // How the handler is called: "guarded" by the code it escapes, from a control's
    // "emission" of a signal (raised again in the control once the signal returned),
    // or as a handler's body that no control's emission called.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("expectBox");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("runtime_error via guarded") << "runtime_error" << "guarded" << true << "Cell out of range";
    QTest::newRow("runtime_error raised again after the signal")
        << "runtime_error" << "emission" << true << "Cell out of range";
    QTest::newRow("platform exception via guarded") << "EInvalidGraphic" << "guarded" << true << "Bitmap image is not valid";
    QTest::newRow("not a std exception, from a handler's body") << "int" << "body" << true << QString();
    QTest::newRow("EAbort via guarded is silent") << "EAbort" << "guarded" << false << QString();
    QTest::newRow("EAbort raised again after the signal is silent") << "EAbort" << "emission" << false << QString();
}

void TestApplication::handlerExceptionIsReportedAndLoopGoesOn()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(bool, expectBox);
    QFETCH(QString, expectedText);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bool throwing = true;
    int handled = 0;
    auto handler = [&] {
        ++handled;
        if (!throwing)
            return;
        if (kind == QLatin1String("runtime_error"))
            throw std::runtime_error("Cell out of range");
        if (kind == QLatin1String("EInvalidGraphic"))
            throw Vcl::EInvalidGraphic("Bitmap image is not valid");
        if (kind == QLatin1String("EAbort"))
            throw Vcl::EAbort("Operation aborted");
        throw 42;
    };
    Emitter emitter;
    bool actionFinished = false;
    if (path == QLatin1String("guarded")) {
        connect(button, &QPushButton::clicked, button, [&] { Vcl::guarded(handler); });
    } else if (path == QLatin1String("emission")) {
        connect(&emitter, &Emitter::fired, button, [&] { Vcl::handlerBody(handler); });
        connect(button, &QPushButton::clicked, button, [&] {
            Vcl::guarded([&] {
                Vcl::emitToHandlers([&] { Q_EMIT emitter.fired(); });
                actionFinished = true;
            });
        });
    } else {
        connect(button, &QPushButton::clicked, button, [&] { Vcl::handlerBody(handler); });
    }

    const auto box = answerBoxDuring([&] { QTest::mouseClick(button, Qt::LeftButton); });

    QCOMPARE(handled, 1);
    // The control's action stopped where its handler failed.
    QVERIFY(!actionFinished);
    QCOMPARE(box.has_value(), expectBox);
    if (expectBox) {
        QCOMPARE(box->icon, QMessageBox::Critical);
        QCOMPARE(box->title, QStringLiteral("tst_application"));
        QCOMPARE(box->title, application()->title());
        if (expectedText.isEmpty())
            QVERIFY(!box->text.isEmpty());
        else
            QCOMPARE(box->text, expectedText);
        QVERIFY(box->modality != Qt::NonModal);
    }

    // The loop goes on and the button still works.
    throwing = false;
    QSignalSpy clicked(button, &QPushButton::clicked);
    const auto second = answerBoxDuring([&] { QTest::mouseClick(button, Qt::LeftButton); });
    QVERIFY(!second);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(handled, 2);
    QCOMPARE(actionFinished, path == QLatin1String("emission"));
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTRY_VERIFY(timerRan);
}

void TestApplication::reportIsShownFromTheEventLoop_data()
{
    QTest::addColumn<bool>("paint");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("a paint") << true << "The picture cannot be drawn";
    QTest::newRow("a press") << false << "The press cannot be handled";
}

void TestApplication::reportIsShownFromTheEventLoop()
{
    QFETCH(bool, paint);
    QFETCH(QString, expectedText);

    FailingWidget widget;
    widget.resize(120, 80);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.failPaint = paint;
    widget.failPress = !paint;

    const QList<ReportSeen> reports = reportsDuring(widget, [&] {
        if (paint)
            widget.repaint();
        else
            QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    });
    widget.failPaint = widget.failPress = false;
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));

    // The report came once the call that delivered the event had returned, from
    // the loop, with the widget done with the event and its painter closed.
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).text, expectedText);
    QVERIFY(!reports.at(0).insideTheCall);
    QVERIFY(!reports.at(0).widgetInEvent);
    QVERIFY(!reports.at(0).painterOpen);
}

void TestApplication::failureWhileTheWindowIsBuiltIsReportedOverItFromTheLoop()
{
    probeForm = nullptr;
    failConstruction = false;
    failHandlerInConstruction = true;
    // A user who answers the report, then closes the window.
    bool boxWhileConstructing = false;
    std::optional<BoxSeen> box;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        boxWhileConstructing = boxWhileConstructing || constructing;
        box = BoxSeen{shown->icon(), shown->windowTitle(), shown->text(), shown->windowModality(), shown->parentWidget()};
        shown->done(QMessageBox::Ok);
        QTimer::singleShot(0, probeForm, [] { probeForm->close(); });
    });
    user.start();
    application()->createForm(probeForm);
    failHandlerInConstruction = false;
    std::unique_ptr<ProbeForm> owner(probeForm);
    QVERIFY(!box); // not while the window was built

    // Once the window is shown and the loop runs, the report comes, over it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    const int code = application()->run(Vcl::ShowRequest::Normal);
    user.stop();

    QCOMPARE(code, 0);
    QVERIFY(!boxWhileConstructing);
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("The layout names no such bead"));
    QCOMPARE(box->owner.data(), static_cast<QWidget *>(probeForm));
    owner.reset();
    probeForm = nullptr;
}

void TestApplication::failingPaintIsReportedAgainOnlyAfterAPaintSucceeded()
{
    FailingWidget widget;
    widget.resize(120, 80);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    widget.failPaint = true;
    const int paintsBefore = widget.paints;
    const QList<ReportSeen> failing = reportsDuring(widget, [&] {
        for (int i = 0; i < 5; ++i) {
            widget.repaint();
            QTest::qWait(20);
        }
    });
    // Five paints failed; the first was reported, the repaints after it were not.
    QVERIFY(widget.paints >= paintsBefore + 5);
    QCOMPARE(failing.size(), 1);

    widget.failPaint = false;
    QVERIFY(reportsDuring(widget, [&] { widget.repaint(); }).isEmpty());
    // Once a paint succeeded, the next failure is a new one.
    widget.failPaint = true;
    const QList<ReportSeen> again = reportsDuring(widget, [&] { widget.repaint(); });
    widget.failPaint = false;
    QCOMPARE(again.size(), 1);
    QCOMPARE(again.at(0).text, QStringLiteral("The picture cannot be drawn"));
}

void TestApplication::queryThatAlwaysFailsIsReportedOnce()
{
    // Assistive technology asks the same control again and again.
    QWidget control;
    bool failing = true;
    const auto ask = [&] {
        Vcl::guardedRepeatable(&control, [&] {
            if (failing)
                throw std::runtime_error("No text for this cell");
        });
    };
    int boxes = 0;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++boxes;
            ask(); // asked again while the report is up
            box->done(QMessageBox::Ok);
        }
    });
    poll.start();
    for (int i = 0; i < 20; ++i)
        ask();
    deliverPostedCalls();
    QCOMPARE(boxes, 1);

    // Once a question has been answered, the next failure is a new one.
    failing = false;
    ask();
    failing = true;
    ask();
    ask();
    deliverPostedCalls();
    poll.stop();
    QCOMPARE(boxes, 2);
}

void TestApplication::reportThatCannotBeShownIsWrittenAndTheNextIsShown()
{
    Vcl::ExceptionReports &reports = application()->exceptionReports();
    int shown = 0;
    reports.setPresenter([&](std::exception_ptr error, QWidget *owner) {
        if (++shown == 1)
            throw std::bad_alloc();
        Vcl::showExceptionReport(error, owner, application()->title());
    });
    const auto box = answerBoxDuring([] {
        Vcl::guarded([] { throw std::runtime_error("The first report fails"); });
        Vcl::guarded([] { throw std::runtime_error("The second is shown"); });
    });
    reports.setPresenter([](std::exception_ptr error, QWidget *owner) {
        Vcl::showExceptionReport(error, owner, application()->title());
    });

    QCOMPARE(shown, 2);
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("The second is shown"));
    // Nothing is left stuck: a later failure is shown too.
    const auto later = answerBoxDuring([] { Vcl::guarded([] { throw std::runtime_error("Later"); }); });
    QVERIFY(later);
    QCOMPARE(later->text, QStringLiteral("Later"));
}

void TestApplication::handlerInALoopThatAnotherHandlerOpenedAnswersForItself()
{
    // A control emits to its handler, which opens a loop (as a dialog does); in
    // that loop another control's handler fails.
    Emitter emitter;
    bool outerActionFinished = false;
    connect(&emitter, &Emitter::fired, &emitter, [] {
        Vcl::handlerBody([] {
            QEventLoop dialog;
            QTimer::singleShot(0, &dialog, [&dialog] {
                Vcl::handlerBody([] { throw std::runtime_error("The inner handler failed"); });
                dialog.quit();
            });
            dialog.exec();
        });
    });
    const auto box = answerBoxDuring([&] {
        Vcl::guarded([&] {
            Vcl::emitToHandlers([&] { Q_EMIT emitter.fired(); });
            outerActionFinished = true;
        });
    });

    // The inner failure is reported as its own; the outer handler did not fail,
    // so the control that emitted to it went on.
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("The inner handler failed"));
    QVERIFY(outerActionFinished);
}

void TestApplication::failureOnAnotherThreadIsReportedOnTheGuiThread()
{
    QThread *shownOn = nullptr;
    Vcl::ExceptionReports &reports = application()->exceptionReports();
    reports.setPresenter([&](std::exception_ptr, QWidget *) { shownOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([] {
        Vcl::guarded([] { throw std::runtime_error("The worker failed"); });
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QTRY_VERIFY(shownOn);
    reports.setPresenter([](std::exception_ptr error, QWidget *owner) {
        Vcl::showExceptionReport(error, owner, application()->title());
    });
    QCOMPARE(shownOn, QCoreApplication::instance()->thread());
}

void TestApplication::failureDuringTheLastCloseIsAnsweredBeforeTheProgramEnds()
{
    FailingCloseForm *form = nullptr;
    application()->createForm(form);
    std::unique_ptr<FailingCloseForm> owner(form);

    // The user closes the only window; its handler fails as it closes.
    std::optional<BoxSeen> box;
    QTimer::singleShot(0, form, [&] { box = answerBoxDuring([&] { form->close(); }); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    const int code = application()->run(Vcl::ShowRequest::Normal);

    // The report stayed up until it was answered, then the program ended as asked.
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("The pattern could not be kept"));
    QCOMPARE(code, 0);
}

void TestApplication::failureAsTheProgramEndsReachesStandardError()
{
    // A handler asks the program to end, then fails: the loop ends before the
    // report can be shown. Run as a program of its own, as the user would.
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quit-and-fail")});
    QVERIFY(program.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(errors.contains(QStringLiteral("tst_application: The pattern could not be drawn")), qPrintable(errors));
}

void TestApplication::wheelGoesToFocusedControl_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<QString>("expected");

    QTest::newRow("over another control") << "other" << "plain" << true << "plain";
    QTest::newRow("over another control, sent by the program") << "other" << "plain" << false << "plain";
    QTest::newRow("over the focused control") << "plain" << "plain" << true << "plain";
    QTest::newRow("over another control, focused scroll area") << "other" << "area" << true << "area";
    QTest::newRow("over the focused scroll area's viewport") << "viewport" << "area" << true << "area";
    QTest::newRow("over a scroll area, focus elsewhere") << "viewport" << "plain" << false << "plain";
    QTest::newRow("window without a focused control") << "other" << "" << true << "other";
}

void TestApplication::wheelGoesToFocusedControl()
{
    QFETCH(QString, receiver);
    QFETCH(QString, focus);
    QFETCH(bool, spontaneous);
    QFETCH(QString, expected);

    QWidget window;
    window.resize(300, 120);
    auto *plain = new WheelProbe(&window);
    plain->setGeometry(0, 0, 100, 100);
    auto *other = new WheelProbe(&window);
    other->setGeometry(100, 0, 100, 100);
    auto *area = new WheelArea(&window);
    area->setGeometry(200, 0, 100, 100);
    new MouseRouting(&window);
    if (focus.isEmpty()) {
        for (QWidget *w : {static_cast<QWidget *>(plain), static_cast<QWidget *>(other), static_cast<QWidget *>(area)})
            w->setFocusPolicy(Qt::NoFocus);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (focus == QLatin1String("plain"))
        plain->setFocus();
    else if (focus == QLatin1String("area"))
        area->setFocus();
    QCOMPARE(window.focusWidget() == nullptr, focus.isEmpty());

    const QHash<QString, QWidget *> receivers{{"plain", plain}, {"other", other}, {"viewport", area->viewport()}};
    QWidget *target = receivers.value(receiver);
    const QPointF global = target->mapToGlobal(QPointF(7, 5));
    QWheelEvent wheel(QPointF(7, 5), global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    if (spontaneous) {
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(target, &wheel);
    } else {
        QApplication::sendEvent(target, &wheel);
    }

    const QHash<QString, int> counts{{"plain", plain->count}, {"other", other->count}, {"area", area->count}};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QCOMPARE(it.value(), it.key() == expected ? 1 : 0);
    QVERIFY(wheel.isAccepted());

    // The position is given in the coordinates of the control that handles it.
    const QHash<QString, QPointF> positions{
        {"plain", plain->position}, {"other", other->position}, {"area", area->position}};
    QWidget *handler = expected == QLatin1String("area") ? area->viewport() : receivers.value(expected);
    QCOMPARE(positions.value(expected), handler->mapFromGlobal(global));
}

void TestApplication::onlyLeftButtonCapturesPointer_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("to");            // window coordinates
    QTest::addColumn<QList<QPoint>>("pressed"); // moves the pressed control receives
    QTest::addColumn<QList<QPoint>>("beside");  // moves the control beside it receives

    QTest::newRow("left drag onto the neighbour stays captured")
        << Qt::LeftButton << QPoint(150, 40) << QList<QPoint>{{150, 40}} << QList<QPoint>{};
    QTest::newRow("left drag off the window stays captured")
        << Qt::LeftButton << QPoint(-40, 40) << QList<QPoint>{{-40, 40}} << QList<QPoint>{};
    QTest::newRow("right drag onto the neighbour reaches the neighbour")
        << Qt::RightButton << QPoint(150, 40) << QList<QPoint>{} << QList<QPoint>{{50, 40}};
    QTest::newRow("middle drag onto the neighbour reaches the neighbour")
        << Qt::MiddleButton << QPoint(160, 30) << QList<QPoint>{} << QList<QPoint>{{60, 30}};
    QTest::newRow("right drag within the pressed control")
        << Qt::RightButton << QPoint(60, 40) << QList<QPoint>{{60, 40}} << QList<QPoint>{};
    QTest::newRow("right drag off the window reaches nobody")
        << Qt::RightButton << QPoint(-40, 40) << QList<QPoint>{} << QList<QPoint>{};
}

void TestApplication::onlyLeftButtonCapturesPointer()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pressed);
    QFETCH(QList<QPoint>, beside);

    QWidget window;
    window.setGeometry(200, 200, 200, 100);
    auto *left = new MoveProbe(&window);
    left->setGeometry(0, 0, 100, 100);
    auto *right = new MoveProbe(&window);
    right->setGeometry(100, 0, 100, 100);
    new MouseRouting(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *handle = window.windowHandle();

    // Through the window, as the window system delivers input: Qt itself picks
    // the pressed control as the receiver of the moves that follow.
    QTest::mousePress(handle, button, Qt::NoModifier, QPoint(50, 40));
    left->moves.clear();
    right->moves.clear();
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, button, Qt::NoModifier, to);

    QCOMPARE(left->moves, pressed);
    QCOMPARE(right->moves, beside);
}

void TestApplication::lastResortTextNamesClassModuleAndAddress()
{
    std::exception_ptr error;
    volatile bool raise = true; // a condition that the compiler cannot see through
    try {
        raiseInvalidGraphic(raise);
    } catch (...) {
        error = std::current_exception();
    }

    const QString text = Vcl::lastResortText(error);
    const QRegularExpression form(
        QStringLiteral("^Exception EInvalidGraphic in module %1 at ([0-9A-F]{8})\\.\n"
                       "Bitmap image is not valid\\.$").arg(QRegularExpression::escape(executableName())));
    const QRegularExpressionMatch match = form.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));

    // The address names the place of the raise within this executable: counted
    // from where the executable is loaded, it lands just after the place that the
    // raising code took of itself, in the same block.
    const auto base = reinterpret_cast<std::uintptr_t>(moduleBase(lastRaisePlace));
    QVERIFY(base != 0);
    const auto taken = reinterpret_cast<std::uintptr_t>(lastRaisePlace);
    const std::uintptr_t place = base + match.captured(1).toULongLong(nullptr, 16);
    QVERIFY2(place > taken && place < taken + 256,
             qPrintable(QStringLiteral("reported %1 from the module's start, the raising code at %2")
                            .arg(match.captured(1))
                            .arg(taken - base, 8, 16, QLatin1Char('0'))));
}

void TestApplication::lastResortTextForExceptionWithoutOrigin()
{
    // A standard exception records no address: it is placed in the executable,
    // and a message that already ends in a full stop gets no second one.
    const QString text = Vcl::lastResortText(
        std::make_exception_ptr(std::out_of_range("Index out of bounds.")));
    QCOMPARE(text, QStringLiteral("Exception out_of_range in module %1 at 00000000.\n"
                                  "Index out of bounds.").arg(executableName()));
}

void TestApplication::lastResortErrorBox()
{
    const auto error = std::make_exception_ptr(Vcl::EInvalidGraphic("Bitmap image is not valid"));
    const auto box = answerBoxDuring([&] { Vcl::showLastResortError(error); });

    QVERIFY(box);
    QCOMPARE(box->title, QStringLiteral("Application Error"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->text, Vcl::lastResortText(error));
    QCOMPARE(box->modality, Qt::ApplicationModal);
}

int main(int argc, char **argv)
{
    // The object under test is the application itself, so it is the real one.
    Vcl::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc > 1 && std::strcmp(argv[1], "--quit-and-fail") == 0) {
        QuittingForm *form = nullptr;
        app.createForm(form);
        QuittingForm::quitAndFail = true;
        return app.run(Vcl::ShowRequest::Normal);
    }
    TestApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
