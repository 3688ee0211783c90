// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a form's controls go, as pure arithmetic: each control's design rectangle
// and the way it follows the client area (Align, Anchors), the client size, the
// scroll position. No widgets, so every case is tested with plain rows; Form applies
// the results to its children and scroll bars.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

struct ControlPlacement {
    QRect design;        // where the designer put it, for the design client size
    QString align;       // "alTop", "alBottom"; empty or "alNone" for none
    QStringList anchors; // of "akLeft", "akTop", "akRight", "akBottom"
};

// The content that scroll bars let the user reach: controls anchored to neither the
// right nor the bottom edge, below them the controls aligned to the bottom.
QSize formContentSize(const QList<ControlPlacement> &controls);

// Which scroll bars a client area of `size` needs to reach `content`, bars `barExtent`
// pixels thick, and the room the bars leave. One bar may make the other necessary.
struct FormScrollBars {
    bool horizontal = false;
    bool vertical = false;
    QSize client;
};
FormScrollBars formScrollBars(QSize size, QSize content, int barExtent);

// The geometry of each control, in the order given, for a client area of `client`:
// aligned controls span its width at the top or bottom, in turn; the others keep
// their design position, follow the edges they are anchored to (stretching between
// opposite anchors) and move with the scroll position `scroll`.
QList<QRect> formControlGeometries(const QList<ControlPlacement> &controls, QSize client, QSize designSize,
                                   QPoint scroll);
