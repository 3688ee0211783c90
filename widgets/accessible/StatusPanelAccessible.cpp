// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatusPanelAccessible.h"

#include "StatusBar.h"

#include <QAccessible>
#include <QFontMetrics>

#include <algorithm>

StatusPanelAccessible::StatusPanelAccessible(StatusPanel *panel)
    : QAccessibleObject(panel)
{
}

StatusPanel *StatusPanelAccessible::panel() const
{
    return static_cast<StatusPanel *>(object());
}

StatusBar *StatusPanelAccessible::bar() const
{
    // The bar is the panel's QObject parent; if that parent is not a StatusBar, this returns null,
    // so parent(), window() and rect() give empty results.
    return panel() ? qobject_cast<StatusBar *>(panel()->parent()) : nullptr;
}

QString StatusPanelAccessible::shownText() const
{
    return panel() ? panel()->Text() : QString();
}

QWindow *StatusPanelAccessible::window() const
{
    QAccessibleInterface *parentInterface = parent();
    return parentInterface ? parentInterface->window() : nullptr;
}

QAccessibleInterface *StatusPanelAccessible::parent() const
{
    // The panel has no accessible parent of its own here, so the bar's interface stands in for it.
    return bar() ? QAccessible::queryAccessibleInterface(bar()) : nullptr;
}

// A label's name is what it shows; what the panel is for is its description.
QString StatusPanelAccessible::text(QAccessible::Text t) const
{
    if (!panel())
        return {};
    switch (t) {
    // Name and Value are both the shown text.
    case QAccessible::Name:
    case QAccessible::Value:
        return panel()->Text();
    case QAccessible::Description:
        return panel()->accessibleDescription();
    default:
        return {};
    }
}

// In screen coordinates.
QRect StatusPanelAccessible::rect() const
{
    StatusBar *statusBar = bar();
    if (!statusBar)
        return {};
    // A negative index means the bar no longer holds this panel.
    const int index = statusBar->indexOf(panel());
    if (index < 0)
        return {};
    const QRect local = statusBar->panelRect(index);
    return QRect(statusBar->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State StatusPanelAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // The panel is read-only in every case, and it is hidden while the bar shows its simple panel
    // or is itself not visible.
    if (bar() && (bar()->SimplePanel() || !bar()->isVisible()))
        state.invisible = true;
    return state;
}

void *StatusPanelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

// ---- the text ---------------------------------------------------------------------

QString StatusPanelAccessible::text(int startOffset, int endOffset) const
{
    const QString shown = shownText();
    // Offsets are clamped to the shown text, and a negative end means the end of the text: with
    // "Ready", text(2, -1) gives "ady", and text(4, 2) raises the end to 4 and gives an empty
    // string.
    startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
    endOffset = endOffset < 0 ? static_cast<int>(shown.size()) : std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int StatusPanelAccessible::characterCount() const
{
    return static_cast<int>(shownText().size());
}

// Where character `offset` is drawn, in screen coordinates: the panel draws one line,
// left-aligned and centred vertically in its text area.
QRect StatusPanelAccessible::characterRect(int offset) const
{
    StatusBar *statusBar = bar();
    const QString shown = shownText();
    const int index = statusBar ? statusBar->indexOf(panel()) : -1;
    // An empty rect is returned when the panel is not in a StatusBar or the offset lies outside
    // the shown text.
    if (index < 0 || offset < 0 || offset >= shown.size())
        return {};
    const QRect area = statusBar->panelTextRect(index);
    const QFontMetrics metrics = statusBar->fontMetrics();
    // x is the text area's left edge plus the width of the characters before the offset; y centres
    // one font line, so an area 20 high with a font 14 high starts 3 below its top.
    const QRect local(area.left() + metrics.horizontalAdvance(shown.left(offset)),
                      area.top() + (area.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    // The local rect is in the bar's coordinates, so only its corner is mapped to the screen and
    // its size is kept.
    return QRect(statusBar->mapToGlobal(local.topLeft()), local.size());
}

int StatusPanelAccessible::offsetAtPoint(const QPoint &point) const
{
    // The point is in screen coordinates, like characterRect; the first character whose rect
    // contains it wins, and -1 means none does.
    for (int offset = 0; offset < characterCount(); ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}

// No text attributes are reported, and the range they cover is the whole text.
QString StatusPanelAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
