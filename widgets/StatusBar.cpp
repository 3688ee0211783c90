// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatusBar.h"

#include "DevicePixels.h"
#include "VclTypes.h"

#include <QAccessible>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

Q_LOGGING_CATEGORY(lcStatusBar, "tessamo.controls.statusbar")

namespace {

// Rows of button face above the panels, as a Windows status bar leaves them.
constexpr int TopBorder = 2;
// Space between a panel's bevel and its text.
constexpr int TextMargin = 2;
// Side of the square at the bar's bottom-right corner that the grip occupies.
constexpr int GripSize = 12;

} // namespace

StatusPanel::StatusPanel(StatusBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
}

void StatusPanel::setText(const QString &text)
{
    // The same text again must cost nothing: no signal, no repaint.
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_text);
        QAccessible::updateAccessibility(&event);
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }
    if (m_bar)
        m_bar->panelTextChanged(m_bar->indexOf(this));
}

void StatusPanel::setWidth(int width)
{
    width = std::max(width, 0);
    if (width == m_width)
        return;
    m_width = width;
    if (m_bar)
        m_bar->panelResized();
}

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The bar takes every press, move and release for itself and does nothing with
    // them: no sizing from the grip, nothing handed on to the window.
    setAttribute(Qt::WA_NoMousePropagation);
    // paintEvent fills every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

StatusPanel *StatusBar::Panels(int index) const
{
    if (index < 0 || index >= panelCount())
        return nullptr;
    return m_panels[static_cast<size_t>(index)];
}

QString StatusBar::panelWidths() const
{
    QStringList widths;
    for (const StatusPanel *panel : m_panels)
        widths << QString::number(panel->Width());
    return widths.join(QLatin1Char(','));
}

void StatusBar::setPanelWidths(const QString &widths)
{
    for (StatusPanel *panel : m_panels)
        delete panel;
    m_panels.clear();

    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        if (!ok) {
            qCWarning(lcStatusBar) << "ignoring panel width" << part;
            continue;
        }
        auto *panel = new StatusPanel(this);
        panel->setWidth(width);
        m_panels.push_back(panel);
    }
    update();
}

void StatusBar::setSimplePanel(bool simple)
{
    if (simple == m_simplePanel)
        return;
    m_simplePanel = simple;
    update();
}

void StatusBar::setSimpleText(const QString &text)
{
    if (text == m_simpleText)
        return;
    m_simpleText = text;
    if (m_simplePanel)
        update(textRect(simpleRect(), true));
}

void StatusBar::setSizeGrip(bool grip)
{
    if (grip == m_sizeGrip)
        return;
    m_sizeGrip = grip;
    update();
}

QRect StatusBar::panelRect(int index) const
{
    if (index < 0 || index >= panelCount())
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels[static_cast<size_t>(i)]->Width();
    // The last panel always reaches the right end, whatever its Width.
    const bool last = index == panelCount() - 1;
    const int panelWidth = last ? std::max(width() - left, 0) : m_panels[static_cast<size_t>(index)]->Width();
    return QRect(left, TopBorder, panelWidth, std::max(height() - TopBorder, 0));
}

QRect StatusBar::simpleRect() const
{
    return QRect(0, TopBorder, width(), std::max(height() - TopBorder, 0));
}

bool StatusBar::touchesWindowCorner() const
{
    const QWidget *top = window();
    if (top == this)
        return true;
    const QPoint corner = mapTo(top, rect().bottomRight());
    return corner == top->rect().bottomRight();
}

QRect StatusBar::sizeGripRect() const
{
    if (!m_sizeGrip || !touchesWindowCorner())
        return {};
    const int side = std::min(GripSize, height() - TopBorder);
    if (side <= 0)
        return {};
    return QRect(width() - side, height() - side, side, side);
}

int StatusBar::indexOf(const StatusPanel *panel) const
{
    const auto it = std::find(m_panels.begin(), m_panels.end(), panel);
    return it == m_panels.end() ? -1 : static_cast<int>(it - m_panels.begin());
}

// A new text repaints the panel's text area: its bevel and the grip stay as they are.
void StatusBar::panelTextChanged(int index)
{
    // The bar shows no panels in simple mode.
    if (index < 0 || m_simplePanel)
        return;
    update(textRect(panelRect(index), index == panelCount() - 1));
}

QRect StatusBar::textRect(const QRect &area, bool last) const
{
    QRect text = area.adjusted(1 + TextMargin, 1, -1 - TextMargin, -1);
    const QRect grip = sizeGripRect();
    if (last && !grip.isEmpty())
        text.setRight(std::min(text.right(), grip.left() - 1));
    return text;
}

void StatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
}

void StatusBar::panelResized()
{
    // A width moves every panel to the right of it.
    update();
}

// Layers, bottom to top: face, then each sunken panel with its text, then the grip,
// which lies over the last panel's corner.
void StatusBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Vcl::resolveColor(Vcl::clBtnFace, palette()));
    if (m_simplePanel) {
        paintSunkenText(painter, simpleRect(), m_simpleText, true, dirty);
    } else {
        for (int i = 0; i < panelCount(); ++i) {
            const QRect r = panelRect(i);
            if (event->region().intersects(r))
                paintSunkenText(painter, r, m_panels[static_cast<size_t>(i)]->Text(), i == panelCount() - 1, dirty);
        }
    }

    const QRect grip = sizeGripRect();
    if (!grip.isEmpty() && event->region().intersects(grip))
        paintSizeGrip(painter, grip);
}

void StatusBar::paintSunkenText(QPainter &painter, const QRect &rect, const QString &text, bool last,
                                const QRect &dirty)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // A lowered bevel: shadow along the top and left, highlight along the bottom and right.
    DevicePixels::drawEdge(painter, rect, Vcl::resolveColor(Vcl::clBtnShadow, palette()),
                           Vcl::resolveColor(Vcl::clBtnHighlight, palette()));

    const QRect area = textRect(rect, last);
    if (text.isEmpty() || area.isEmpty() || !area.intersects(dirty))
        return;
    // One line, left-aligned and centred vertically, cut off at the edges of its
    // area: glyphs that reach past it are clipped alike whatever is repainted.
    const QFontMetrics metrics = fontMetrics();
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(Vcl::resolveColor(Vcl::clBtnText, palette()));
    painter.drawText(QPoint(area.left(), baseline), text);
    painter.restore();
}

void StatusBar::paintSizeGrip(QPainter &painter, const QRect &rect)
{
    // Diagonal ridges towards the corner, each a highlight line followed by two
    // shadow lines, on face.
    const QColor face = Vcl::resolveColor(Vcl::clBtnFace, palette());
    const QColor shadow = Vcl::resolveColor(Vcl::clBtnShadow, palette());
    const QColor highlight = Vcl::resolveColor(Vcl::clBtnHighlight, palette());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, face);
    const int side = rect.width();
    for (int t = 0; t < side - 1; ++t) {
        const int phase = t % 4;
        if (phase == 0)
            continue;
        painter.setPen(phase == 1 ? highlight : shadow);
        // From the square's bottom edge to its right edge; the larger t, the
        // nearer the corner.
        painter.drawLine(QPoint(rect.left() + t, rect.bottom()), QPoint(rect.right(), rect.top() + t));
    }
    painter.restore();
}

