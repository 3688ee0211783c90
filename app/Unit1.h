// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: the field of beads, the palette below it and the status bar
// that names the cell under the pointer. Its layout, settings and the four handler
// connections come from Unit1.ui; the handlers are all the logic it has.
// Each handler runs its body in Vcl::handlerBody (HandlerExceptions.h): what it
// raises never unwinds through the toolkit's delivery of the signal.

#include "ActionMainMenuBar.h"
#include "DrawGrid.h"
#include "Form.h"
#include "ImageList.h"
#include "Panel.h"
#include "PatternTypes.h"
#include "StatusBar.h"

#include "ui_Unit1.h"

class TForm1 : public Form, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

public Q_SLOTS:
    void DrawGrid1DrawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState State);
    void DrawGrid1MouseMove(TShiftState Shift, int X, int Y);
    void DrawGrid2DrawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState State);
    void DrawGrid1SelectCell(int ACol, int ARow, bool &CanSelect);
};

// The main window, set by the application object before the window reads its layout.
extern TForm1 *Form1;

// The pattern being designed: one palette index per cell, column first, all zero at start.
extern PatternArray Pattern;
