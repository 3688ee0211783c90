// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Answers the modal message box that an action raises and remembers what it
// showed, so that tests can check reports without anyone clicking.

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

struct BoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWidget> owner;
};

// Runs the event loop until what was posted before has been delivered: the reports
// of failures are shown from the loop, once the code that failed has returned.
inline void deliverPostedCalls()
{
    QEventLoop loop;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
}

// Runs `action`, then the loop until what it posted has been delivered; if a message
// box becomes the modal widget meanwhile, records it and closes it. Returns nothing
// when no box appeared.
inline std::optional<BoxSeen> answerBoxDuring(const std::function<void()> &action)
{
    std::optional<BoxSeen> seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen)
            return;
        seen = BoxSeen{box->icon(), box->windowTitle(), box->text(), box->windowModality(), box->parentWidget()};
        box->done(QMessageBox::Ok);
    });
    poll.start();
    action();
    deliverPostedCalls();
    poll.stop();
    return seen;
}
