// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Panel.h"

#include "DevicePixels.h"

#include <QPaintEvent>
#include <QPainter>

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Presses stop here and do nothing; they neither reach the window behind nor
    // move the focus.
    setAttribute(Qt::WA_NoMousePropagation);
    // paintEvent fills every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setColor(Vcl::TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void Panel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update(faceRect());
}

void Panel::setBevelOuter(TBevelCut cut)
{
    if (cut == m_bevelOuter)
        return;
    m_bevelOuter = cut;
    update();
}

void Panel::setBevelInner(TBevelCut cut)
{
    if (cut == m_bevelInner)
        return;
    m_bevelInner = cut;
    update();
}

QRect Panel::faceRect() const
{
    const int inset = (m_bevelOuter != bvNone ? 1 : 0) + (m_bevelInner != bvNone ? 1 : 0);
    return rect().adjusted(inset, inset, -inset, -inset);
}

// Face first, bevels over its edge, the caption last, so that the caption is
// never covered by a bevel line.
void Panel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Vcl::resolveColor(m_color, palette()));

    QRect r = rect();
    if (m_bevelOuter != bvNone) {
        paintBevel(painter, r, m_bevelOuter);
        r.adjust(1, 1, -1, -1);
    }
    if (m_bevelInner != bvNone)
        paintBevel(painter, r, m_bevelInner);

    if (!m_caption.isEmpty()) {
        const QRect face = faceRect();
        painter.setClipRect(face);
        painter.setFont(font());
        painter.setPen(Vcl::resolveColor(Vcl::clWindowText, palette()));
        painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

void Panel::paintBevel(QPainter &painter, const QRect &rect, TBevelCut cut) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor highlight = Vcl::resolveColor(Vcl::clBtnHighlight, palette());
    const QColor shadow = Vcl::resolveColor(Vcl::clBtnShadow, palette());
    const QColor topLeft = cut == bvRaised ? highlight : shadow;
    const QColor bottomRight = cut == bvRaised ? shadow : highlight;
    DevicePixels::drawEdge(painter, rect, topLeft, bottomRight);
}

