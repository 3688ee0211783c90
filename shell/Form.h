// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A top-level window laid out the way a designer placed it. Its settings give the
// outer geometry (frame and caption included) and the size constraints; the
// client area is the outer size less the frame that the window system reports.
// Children are placed by their design geometry for the reference client size
// (DesignSize) and follow the client area by their dynamic properties "Align"
// ("alTop", "alBottom") and "Anchors" (e.g. "akLeft,akRight,akBottom").
// Scroll bars appear when the client area is too small for the content.
// On first activation the first focusable control in tab order gets the focus.
// Mouse input in the window goes where Windows sends it (MouseRouting.h).

#include "FormLayout.h"
#include "VclTypes.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QScrollBar;

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE setMinWidth)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE setMaxWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE setMinHeight)
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE setMaxHeight)
    Q_PROPERTY(QSize DesignSize READ DesignSize WRITE setDesignSize)
    Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE setAutoScroll)
    Q_PROPERTY(Vcl::TColor Color READ Color WRITE setColor)

public:
    explicit Form(QWidget *parent = nullptr);

    int Left() const { return m_outer.x(); }
    void setLeft(int left);
    int Top() const { return m_outer.y(); }
    void setTop(int top);
    int Width() const { return m_outer.width(); }
    void setWidth(int width);
    int Height() const { return m_outer.height(); }
    void setHeight(int height);
    int MinWidth() const { return m_minWidth; }
    void setMinWidth(int value);
    int MaxWidth() const { return m_maxWidth; }
    void setMaxWidth(int value);
    int MinHeight() const { return m_minHeight; }
    void setMinHeight(int value);
    int MaxHeight() const { return m_maxHeight; }
    void setMaxHeight(int value);
    QSize DesignSize() const { return m_designSize; }
    void setDesignSize(QSize size);
    bool AutoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on);
    Vcl::TColor Color() const { return m_color; }
    void setColor(Vcl::TColor color);

    // The outer rectangle (frame included) that the window keeps.
    QRect outerGeometry() const { return m_outer; }
    // The frame the window system puts around the client area (zero without one).
    QMargins frame() const { return m_frame; }
    // Maximised: at the work area's top-left corner, at the window's own size. The
    // window system's state where it maximises so itself, else the form's own
    // (changeEvent), while the window system holds a normal window.
    bool isMaximised() const;

    // The scroll bars of the client area; hidden while the content fits.
    QScrollBar *horizontalScrollBar() const { return m_hScroll; }
    QScrollBar *verticalScrollBar() const { return m_vScroll; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The application's taskbar entry, where it has one, has a part in some of the
    // window system's messages (TaskbarEntry.h).
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void captureDesign();
    void applyConstraints();
    bool refitToFrame();
    bool maximisedBySystem() const;
    // Moves the window so that its frame starts at `outerTopLeft`.
    void moveFrameTo(QPoint outerTopLeft);
    // Gives the client area `clientSize`, keeping the window where the form wants it.
    void resizeInPlace(QSize clientSize);
    void relayout();
    void showScrollBars(const FormScrollBars &bars, QSize content);
    void maximiseInPlace();
    void platformStateChanged(Qt::WindowState state);
    void refuseMaximised();
    int clampWidth(int width) const;
    int clampHeight(int height) const;

    QRect m_outer{0, 0, 0, 0};
    int m_minWidth = 0;
    int m_maxWidth = 0;
    int m_minHeight = 0;
    int m_maxHeight = 0;
    QSize m_designSize;
    bool m_autoScroll = true;
    Vcl::TColor m_color = Vcl::clBtnFace;
    QMargins m_frame;
    bool m_designCaptured = false;
    bool m_activatedOnce = false;
    bool m_layingOut = false;
    bool m_maximised = false;     // the form's own maximised state (see changeEvent)
    bool m_applyingState = false; // changing the platform's state on our own account
    // The controls in creation order, and where each goes.
    QList<QWidget *> m_controls;
    QList<ControlPlacement> m_placements;
    QScrollBar *m_hScroll = nullptr;
    QScrollBar *m_vScroll = nullptr;
};
