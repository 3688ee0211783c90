// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A plain container that frames its children: a face of its Color inside up to two
// 1-pixel bevels (outer, then inner), raised or lowered, with an optional caption
// centred on it. It never takes the focus, and a press on it does nothing.

#include "VclTypes.h"

#include <QString>
#include <QWidget>

class Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Vcl::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE setBevelInner)
public:
    // How a bevel is cut: raised bevels are light above and left, dark below and
    // right; lowered ones the other way round.
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit Panel(QWidget *parent = nullptr);

    Vcl::TColor Color() const { return m_color; }
    void setColor(Vcl::TColor color);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevelCut cut);

    // The area inside the bevels, where the caption is centred.
    QRect faceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBevel(QPainter &painter, const QRect &rect, TBevelCut cut) const;

    Vcl::TColor m_color = Vcl::clBtnFace;
    QString m_caption;
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvNone;
};
