// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "FixedSizeMaximise.h"
#include "FormLayout.h"
#include "MouseRouting.h"
#include "TaskbarEntry.h"
#include "WaylandMaximise.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int Unlimited = QWIDGETSIZE_MAX;

} // namespace

Form::Form(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FixedSizeMaximise::showMaximiseButton(this);
    // Wheel input and moves go where they would on Windows.
    new MouseRouting(this);
}

// ---- settings ----------------------------------------------------------------------

void Form::setLeft(int left)
{
    m_outer.moveLeft(left);
    move(m_outer.topLeft());
}

void Form::setTop(int top)
{
    m_outer.moveTop(top);
    move(m_outer.topLeft());
}

void Form::setWidth(int width)
{
    m_outer.setWidth(clampWidth(width));
    applyConstraints();
}

void Form::setHeight(int height)
{
    m_outer.setHeight(clampHeight(height));
    applyConstraints();
}

void Form::setMinWidth(int value)
{
    m_minWidth = std::max(value, 0);
    setWidth(m_outer.width());
}

void Form::setMaxWidth(int value)
{
    m_maxWidth = std::max(value, 0);
    setWidth(m_outer.width());
}

void Form::setMinHeight(int value)
{
    m_minHeight = std::max(value, 0);
    setHeight(m_outer.height());
}

void Form::setMaxHeight(int value)
{
    m_maxHeight = std::max(value, 0);
    setHeight(m_outer.height());
}

void Form::setDesignSize(QSize size)
{
    m_designSize = size;
}

void Form::setAutoScroll(bool on)
{
    m_autoScroll = on;
    relayout();
}

void Form::setColor(Vcl::TColor color)
{
    m_color = color;
    update();
}

// A requested outer width or height is clamped to the constraints; 0 is no limit.
int Form::clampWidth(int width) const
{
    width = std::max(width, m_minWidth);
    return m_maxWidth > 0 ? std::min(width, m_maxWidth) : width;
}

int Form::clampHeight(int height) const
{
    height = std::max(height, m_minHeight);
    return m_maxHeight > 0 ? std::min(height, m_maxHeight) : height;
}

// The client area may be as large as the outer constraints less the frame. With equal
// minimum and maximum, the window cannot be resized at all, by the user or the
// window manager.
void Form::applyConstraints()
{
    const bool keepMaximised = maximisedBySystem();
    const int frameWidth = m_frame.left() + m_frame.right();
    const int frameHeight = m_frame.top() + m_frame.bottom();
    const auto inner = [](int outer, int frame) { return std::max(outer - frame, 0); };
    setMinimumSize(inner(m_minWidth, frameWidth), inner(m_minHeight, frameHeight));
    setMaximumSize(m_maxWidth > 0 ? inner(m_maxWidth, frameWidth) : Unlimited,
                   m_maxHeight > 0 ? inner(m_maxHeight, frameHeight) : Unlimited);
    // On a scaled display Qt asks the window manager for sizes in steps of the scaled
    // logical pixel (2 device pixels at 1.5x), counted from the base size: counted
    // from 0, an odd fixed size would be cut to the step below it. So do Qt 6.4.2's,
    // 6.8.2's and 6.11.2's X11 plugins (tst_scaleddisplay reads the hints they send).
    setBaseSize(minimumSize());
    resize(inner(m_outer.width(), frameWidth), inner(m_outer.height(), frameHeight));
    // Resizing ends a maximised state, which a window that the window system
    // maximised keeps.
    if (keepMaximised && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

bool Form::maximisedBySystem() const
{
    return FixedSizeMaximise::byWindowSystem() && (windowState() & Qt::WindowMaximized);
}

bool Form::isMaximised() const
{
    return FixedSizeMaximise::byWindowSystem() ? windowState().testFlag(Qt::WindowMaximized) : m_maximised;
}

// Learns the frame that the window system put around the client area and sizes the
// client area so that the outer size stays what the settings say. Returns whether
// the frame changed. A window system frames a window only after showing it, so the
// window is then put back where it belongs: its outer corner at Left, Top (or at
// the work area's corner while maximised).
bool Form::refitToFrame()
{
    // A minimised or full-screen window may be framed differently, or not at all.
    // (Maximised, the window stays a normal one on the platform: see changeEvent.)
    if (!isWindow() || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)))
        return false;
    // The platform window's frame, as it is now: the widget's own copy of it is
    // brought up to date only when the window moves or is resized.
    const QWindow *w = windowHandle();
    const QMargins frame = WindowFrame::systemMargins(this).value_or(w ? w->frameMargins() : QMargins());
    if (frame == m_frame)
        return false;
    m_frame = frame;
    applyConstraints();
    // A window that the window system maximised is where that puts it; its place
    // for when it is restored is Left, Top (a maximised start created it where Qt
    // guessed the frame).
    if (maximisedBySystem()) {
        WindowFrame::moveSystemFrame(this, m_outer.topLeft());
        return true;
    }
    const QScreen *s = screen();
    moveFrameTo(m_maximised && s ? s->availableGeometry().topLeft() : m_outer.topLeft());
    return true;
}

// Asks for the window's outer corner at `outerTopLeft`; the window manager puts the
// client area inside its frame. One request is ambiguous: a frame corner where the
// client area already is. Openbox takes it for a program moving its client area to
// where it is and ignores it; and the client area does land there now and then,
// when a busy window manager reads the gravity of a later resize for an earlier
// move. That request names the client area's place instead.
void Form::moveFrameTo(QPoint outerTopLeft)
{
    if (WindowFrame::moveSystemFrame(this, outerTopLeft))
        return;
    QWindow *w = windowHandle();
    if (!w)
        return;
    const QPoint frameOffset(m_frame.left(), m_frame.top());
    if (!frameOffset.isNull() && geometry().topLeft() == outerTopLeft)
        w->setPosition(outerTopLeft + frameOffset);
    else
        w->setFramePosition(outerTopLeft);
}

// ---- events ------------------------------------------------------------------------

bool Form::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // On its first activation the window has no active control yet: the first
        // control in tab order that can take the focus becomes it.
        if (!m_activatedOnce) {
            m_activatedOnce = true;
            if (!focusWidget())
                focusNextPrevChild(true);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A request made of the window itself (its title bar's button) comes through
    // the window's state alone; see refuseMaximised.
    if (isWindow() && windowHandle()) {
        connect(windowHandle(), &QWindow::windowStateChanged, this, &Form::platformStateChanged, Qt::UniqueConnection);
        windowHandle()->installEventFilter(this);
    }
    refitToFrame();
}

// A frame may come with no move or resize of the window: Qt 6.11.2's Wayland plugin
// decorates the window when the compositor first configures it, after it shows,
// and keeps its place and size (with 6.4.2 and 6.8.2 a move or a resize followed).
// The window hears of it with the state that the compositor sends along; the form
// looks at the frame again once the window has taken that state.
bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(this, &Form::refitToFrame, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void Form::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (refitToFrame())
        return; // moved by the framing, not by the user
    if (isVisible() && !m_maximised && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        m_outer.moveTopLeft(geometry().topLeft() - QPoint(m_frame.left(), m_frame.top()));
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refitToFrame();
    // Whoever asked for another size, the outer size stays within the constraints.
    // The minimum wins where the settings put it above the maximum. Neither
    // std::clamp nor qBound may be given crossing bounds: a Debug build stops there
    // (GCC 16's checked library, Qt's own assertion in qBound).
    const auto within = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    const QSize wanted(within(width(), minimumWidth(), maximumWidth()),
                       within(height(), minimumHeight(), maximumHeight()));
    if (wanted != size()) {
        resizeInPlace(wanted);
        return;
    }
    relayout();
}

// Sized through the platform window: QWidget::resize() would also end a maximised
// state, and maximising is allowed, only resizing is not. Where the form places the
// window itself, the request names the place too. A window system's late answer to
// an earlier request can bring a size to correct while a move is still on its way,
// and the platform window asks for a new size at the place it last heard of: that
// would take the move back (Qt 6.11.2 on X11 under openbox, a maximised start, one
// run in three; 6.4.2 and 6.8.2 were not seen to do it).
void Form::resizeInPlace(QSize clientSize)
{
    QWindow *w = windowHandle();
    if (!w) {
        resize(clientSize);
        return;
    }
    const QScreen *s = screen();
    if (FixedSizeMaximise::byWindowSystem() || !isVisible() || !s) {
        w->resize(clientSize);
        return;
    }
    const QPoint corner = m_maximised ? s->availableGeometry().topLeft() : m_outer.topLeft();
    w->setGeometry(QRect(corner + QPoint(m_frame.left(), m_frame.top()), clientSize));
}

// Maximising keeps the size: the window only moves to the top-left corner of the
// work area. Windows does so itself (FixedSizeMaximise.h). Other window systems
// either decline to maximise a window that cannot be resized (and report it normal
// again) or stretch it over the screen, so there being maximised is the form's own
// state: the window system is handed back a normal window, which the form moves.
// Holding a normal window, the window system offers no restore: once maximised,
// the window stays so (minimised and restored, it comes back maximised).
void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isWindow() || m_applyingState
        || FixedSizeMaximise::byWindowSystem() || !(windowState() & Qt::WindowMaximized))
        return;
    if (WaylandMaximise::mayMaximise(this))
        maximiseInPlace();
    else
        refuseMaximised();
}

bool Form::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    return TaskbarEntry::mainWindowMessage(this, eventType, message, result)
        || QWidget::nativeEvent(eventType, message, result);
}

// Emitted by QWindow::setWindowStates right after Qt has queued its request to the
// window system, before anything is sent (Qt 6.4.2, 6.8.2 and 6.11.2); also when the
// window system reports a state that it gave the window of its own accord.
void Form::platformStateChanged(Qt::WindowState state)
{
    if (state == Qt::WindowMaximized && !m_applyingState && !WaylandMaximise::mayMaximise(this))
        refuseMaximised();
}

// Where the window may not be maximised (WaylandMaximise.h) a request to maximise it
// is taken back at once, whoever made it. Asked before the window is shown (a
// maximised start), the window system never hears of it and the window shows
// normally; asked of the shown window (its title bar), the compositor hears it
// taken back in the same batch of messages.
void Form::refuseMaximised()
{
    const QScopedValueRollback<bool> applying(m_applyingState, true);
    QWindow *w = windowHandle();
    if (w && (w->windowStates() & Qt::WindowMaximized)) {
        if (w->isVisible())
            WaylandMaximise::sendUnsetMaximized(w);
        w->setWindowStates(w->windowStates() & ~Qt::WindowMaximized);
    }
    setWindowState(windowState() & ~Qt::WindowMaximized);
}

// Takes the maximised state from the window system as the form's own, and moves
// the shown window to the work area's corner. A window maximised before it shows
// goes there once the window system has framed it (refitToFrame).
void Form::maximiseInPlace()
{
    {
        const QScopedValueRollback<bool> applying(m_applyingState, true);
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    m_maximised = true;
    if (const QScreen *s = screen(); s && isVisible())
        moveFrameTo(s->availableGeometry().topLeft());
}

void Form::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor color = Vcl::resolveColor(m_color, palette());
    for (const QRect &r : event->region())
        painter.fillRect(r, color);
}

// ---- layout --------------------------------------------------------------------------

// Records where the designer put each control and how it follows the client area.
void Form::captureDesign()
{
    if (m_designCaptured)
        return;
    m_designCaptured = true;
    if (!m_designSize.isValid())
        m_designSize = size();
    const QObjectList kids = children();
    for (QObject *child : kids) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || w == m_hScroll || w == m_vScroll)
            continue;
        ControlPlacement p;
        p.design = w->geometry();
        p.align = w->property("Align").toString();
        const QString anchors = w->property("Anchors").toString();
        p.anchors = anchors.isEmpty() ? QStringList{QStringLiteral("akLeft"), QStringLiteral("akTop")}
                                      : anchors.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString &a : p.anchors)
            a = a.trimmed();
        m_controls.append(w);
        m_placements.append(p);
    }
}

// Places the controls for the current client size (see FormLayout.h): first the
// extent of the content, then the scroll bars it needs, then the children.
void Form::relayout()
{
    if (m_layingOut)
        return;
    m_layingOut = true;
    captureDesign();

    FormScrollBars bars{false, false, size()};
    if (m_autoScroll) {
        const QSize content = formContentSize(m_placements);
        bars = formScrollBars(size(), content, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
        showScrollBars(bars, content);
    }
    const QPoint scroll((bars.horizontal && m_hScroll) ? m_hScroll->value() : 0,
                        (bars.vertical && m_vScroll) ? m_vScroll->value() : 0);
    const QList<QRect> geometries = formControlGeometries(m_placements, bars.client, m_designSize, scroll);
    for (qsizetype i = 0; i < m_controls.size(); ++i)
        m_controls[i]->setGeometry(geometries[i]);
    m_layingOut = false;
}

// Creates a bar when first needed; sets each bar's range, place and visibility.
void Form::showScrollBars(const FormScrollBars &bars, QSize content)
{
    auto ensureBar = [this](QScrollBar *&bar, Qt::Orientation o) {
        if (!bar) {
            bar = new QScrollBar(o, this);
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, &Form::relayout);
        }
    };
    if (bars.horizontal)
        ensureBar(m_hScroll, Qt::Horizontal);
    if (bars.vertical)
        ensureBar(m_vScroll, Qt::Vertical);
    const QSize client = bars.client;
    if (m_hScroll) {
        m_hScroll->setRange(0, bars.horizontal ? content.width() - client.width() : 0);
        m_hScroll->setPageStep(std::max(client.width(), 1));
        m_hScroll->setGeometry(0, client.height(), client.width(), height() - client.height());
        m_hScroll->setVisible(bars.horizontal);
        m_hScroll->raise();
    }
    if (m_vScroll) {
        m_vScroll->setRange(0, bars.vertical ? content.height() - client.height() : 0);
        m_vScroll->setPageStep(std::max(client.height(), 1));
        m_vScroll->setGeometry(client.width(), 0, width() - client.width(), client.height());
        m_vScroll->setVisible(bars.vertical);
        m_vScroll->raise();
    }
}
