// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up with a bead strip that does not decode. This executable carries a
// corrupt picture under the name the window's layout reads, so creating the main
// window meets the fault in the real loader.

#include "Application.h"
#include "ExceptionReports.h"
#include "Exceptions.h"
#include "MessageBoxWatcher.h"
#include "Unit1.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

namespace {


Vcl::Application *application()
{
    return static_cast<Vcl::Application *>(QCoreApplication::instance());
}

} // namespace

class TestStartupFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStripReallyIsCorrupt();
    void creatingTheWindowFails();
    void failedStartIsReportedAsApplicationError();
};

void TestStartupFaults::theStripReallyIsCorrupt()
{
    QFile strip(QStringLiteral(":/tessamo/beads.png"));
    QVERIFY(strip.open(QIODevice::ReadOnly));
    QVERIFY(strip.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8)); // looks like a PNG
    QVERIFY(QImage(QStringLiteral(":/tessamo/beads.png")).isNull()); // but does not decode
    // The main icon is there, so only the strip is at fault.
    QVERIFY(!QApplication::windowIcon().isNull());
}

void TestStartupFaults::creatingTheWindowFails()
{
    Form1 = nullptr;
    QVERIFY_THROWS_EXCEPTION(Vcl::EInvalidGraphic, application()->createForm(Form1));
    QCOMPARE(Form1, nullptr);
    QCOMPARE(application()->mainForm(), nullptr);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0); // nothing is left behind
}

void TestStartupFaults::failedStartIsReportedAsApplicationError()
{
    std::exception_ptr error;
    QString message;
    try {
        application()->createForm(Form1);
    } catch (const Vcl::EInvalidGraphic &e) {
        error = std::current_exception();
        message = QString::fromLocal8Bit(e.what());
    }
    QVERIFY(error);
    QVERIFY(!message.isEmpty());

    const auto box = answerBoxDuring([&] { Vcl::showLastResortError(error); });

    QVERIFY(box);
    QCOMPARE(box->title, QStringLiteral("Application Error"));
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->modality, Qt::ApplicationModal);
    const QRegularExpression form(
        QStringLiteral("^Exception EInvalidGraphic in module ")
        + QRegularExpression::escape(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
        + QStringLiteral(" at [0-9A-F]{8}\\.\n")
        + QRegularExpression::escape(message) + QStringLiteral("\\.?$"));
    QVERIFY2(form.match(box->text).hasMatch(), qPrintable(box->text));
    QVERIFY(!box->text.contains(QLatin1String("at 00000000")));
}

int main(int argc, char **argv)
{
    Vcl::Application app(argc, argv);
    TestStartupFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_faults.moc"
