// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ActionMainMenuBar.h"

#include "VclTypes.h"
#include "WindowEventFilter.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Height of the etched line along the top edge.
constexpr int EdgeHeight = 2;
// The strip's height when nothing else decides it.
constexpr int DefaultHeight = 29;

// A character typed with Alt held, which a Windows menu bar would take as a
// (here unknown) mnemonic and discard. Space opens the window menu instead, and
// Ctrl+Alt is AltGr on many keyboards, which types ordinary characters.
bool isAltCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || text == QLatin1String(" "))
        return false;
    return text.at(0).isPrint();
}

} // namespace

class ActionMainMenuBar::WindowWatcher : public WindowEventFilter {
public:
    explicit WindowWatcher(ActionMainMenuBar *strip)
        : WindowEventFilter(strip)
        , m_strip(strip)
    {
    }

protected:
    bool filterEvent(QWidget *widget, QEvent *event) override { return m_strip->filterWindowEvent(widget, event); }

private:
    ActionMainMenuBar *m_strip;
};

ActionMainMenuBar::ActionMainMenuBar(QWidget *parent)
    : QWidget(parent)
    , m_watcher(new WindowWatcher(this))
{
    setFocusPolicy(Qt::NoFocus);
    // With no entries there is nothing to click: presses stop here and do nothing.
    setAttribute(Qt::WA_NoMousePropagation);
    // paintEvent fills every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_watcher->watch(window());
}

// The strip's window is the one whose keys it watches: whichever window it is in
// when it is placed or shown.
bool ActionMainMenuBar::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        m_watcher->watch(window());
    return QWidget::event(event);
}

void ActionMainMenuBar::setCaption(const QString &caption)
{
    m_caption = caption;
}

void ActionMainMenuBar::setSpacing(int spacing)
{
    m_spacing = spacing;
}

QSize ActionMainMenuBar::sizeHint() const
{
    return QSize(100, DefaultHeight);
}

// The events that can touch the menu mode: keys, presses, and what happens to the window.
bool ActionMainMenuBar::concernsMenuMode(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::WindowDeactivate:
    case QEvent::Move:
    case QEvent::WindowStateChange:
    case QEvent::Hide:
        return true;
    default:
        return false;
    }
}

bool ActionMainMenuBar::filterWindowEvent(QWidget *watched, QEvent *event)
{
    // Every event of the window passes here: sort by type before anything else
    // costs time.
    if (!concernsMenuMode(event->type()) || watched->window() != window())
        return false;

    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return filterKeyRelease(static_cast<QKeyEvent *>(event));
    case QEvent::ShortcutOverride:
        // In menu mode no shortcut may fire either: claiming the override makes
        // the key arrive as a plain press, which is then swallowed.
        if (m_menuMode) {
            event->accept();
            return true;
        }
        return false;
    default:
        followWindow(watched, event->type());
        return false;
    }
}

// Presses and changes of the window end the menu mode; none of them is swallowed.
void ActionMainMenuBar::followWindow(QWidget *watched, QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        m_altAlone = false;
        leaveMenuMode();
        break;
    case QEvent::WindowDeactivate:
        if (watched == window()) {
            m_altAlone = false;
            // Releases of keys still held now go to another window.
            m_swallowedKeys.clear();
            leaveMenuMode();
        }
        break;
    case QEvent::Move:
        if (watched == window())
            leaveMenuMode();
        break;
    case QEvent::WindowStateChange:
        if (watched == window() && window()->isMinimized())
            leaveMenuMode();
        break;
    case QEvent::Hide:
        if (watched == window() || watched == this)
            leaveMenuMode();
        break;
    default:
        break;
    }
}

bool ActionMainMenuBar::filterKeyPress(QKeyEvent *event)
{
    const int key = event->key();

    if (m_swallowedKeys.contains(key)) {
        // An auto-repeat of a swallowed key is swallowed like its first press; a
        // fresh press means its release went elsewhere.
        if (event->isAutoRepeat()) {
            event->accept();
            return true;
        }
        m_swallowedKeys.remove(key);
    }

    bool swallow = false;
    if (m_menuMode) {
        if (key == Qt::Key_Escape || key == Qt::Key_Alt)
            leaveMenuMode();
        swallow = true;
    } else if (key == Qt::Key_Alt) {
        // Alt held while another modifier is down (Ctrl+Alt, Shift+Alt) opens no
        // menu. Auto-repeats of a lone Alt keep it alone.
        const Qt::KeyboardModifiers others = Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
        if (!event->isAutoRepeat())
            m_altAlone = !(event->modifiers() & others);
    } else {
        m_altAlone = false;
        swallow = isAltCharacter(event);
    }

    if (!swallow)
        return false;
    m_swallowedKeys.insert(key);
    event->accept();
    return true;
}

bool ActionMainMenuBar::filterKeyRelease(QKeyEvent *event)
{
    const int key = event->key();
    if (event->isAutoRepeat()) {
        // Auto-repeat releases come in pairs with presses; they follow their key.
        if (m_menuMode || m_swallowedKeys.contains(key)) {
            event->accept();
            return true;
        }
        return false;
    }

    if (m_swallowedKeys.remove(key) || m_menuMode) {
        event->accept();
        return true;
    }

    if (key == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        if (isVisible())
            m_menuMode = true;
    }
    return false;
}

void ActionMainMenuBar::leaveMenuMode()
{
    m_menuMode = false;
}

// Plain face with an etched line along the top: a shadow row over a highlight row.
void ActionMainMenuBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Vcl::resolveColor(Vcl::clBtnFace, palette()));
    painter.fillRect(QRect(0, 0, width(), 1), Vcl::resolveColor(Vcl::clBtnShadow, palette()));
    painter.fillRect(QRect(0, 1, width(), EdgeHeight - 1), Vcl::resolveColor(Vcl::clBtnHighlight, palette()));
}
