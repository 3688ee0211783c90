// Linked into the start-up benchmark's programs only. Once the first top-level
// window has been painted, and the loop has come back from handing that frame to
// the window system, it closes every window, so the process ends the way it ends
// for a user and run.sh can time it from outside: start to first frame, then close.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace {

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            // Only a paint of an exposed window is a frame the user can see; a
            // render() or grab() before that is not.
            if (widget && widget->isWindow() && widget->windowHandle() && widget->windowHandle()->isExposed()) {
                m_seen = true;
                // Queued: this paint, its children's and the flush finish first.
                QMetaObject::invokeMethod(qApp, [] { QApplication::closeAllWindows(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

void watchFirstFrame()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstFrame)
