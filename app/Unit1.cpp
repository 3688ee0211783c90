// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "BeadTable.h"
#include "HandlerExceptions.h"
#include "Readout.h"

#include <QLoggingCategory>
#include <QPainter>

// The category's default threshold is QtWarningMsg, so the qCDebug traces in every handler below
// print only when logging rules enable debug output for it.
Q_LOGGING_CATEGORY(lcHandlers, "tessamo.handlers", QtWarningMsg)

TForm1 *Form1 = nullptr;
PatternArray Pattern;

TForm1::TForm1(QWidget *parent)
    : Form(parent)
{
    // setupUi creates DrawGrid1, DrawGrid2 and StatusBar1, so it has to run before any of the
    // providers below are installed.
    setupUi(this);
    // What a screen reader says of a cell: the name of its bead, then where it is, a
    // field cell in the status bar's words.
    DrawGrid1->setCellTextProvider([](int col, int row) { return beadName(Pattern[col][row]); });
    DrawGrid1->setCellDescriptionProvider([](int col, int row) { return readoutText(col, row); });
    // The palette uses its column as the bead index and ignores the row.
    DrawGrid2->setCellTextProvider([](int col, int) { return beadName(col); });
    DrawGrid2->setCellDescriptionProvider([](int col, int) { return beadPlace(col); });
    StatusBar1->Panels(0)->setAccessibleDescription(QStringLiteral("Position"));
}

void TForm1::DrawGrid1DrawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState)
{
    Vcl::handlerBody([&] {
        qCDebug(lcHandlers, "DrawGrid1DrawCell %d %d", ACol, ARow);
        // The bead is drawn at the cell's top-left corner, and the pattern's value for that cell
        // picks the image.
        ImageList1->Draw(*DrawGrid1->Canvas(), Rect.left(), Rect.top(), Pattern[ACol][ARow]);
    });
}

void TForm1::DrawGrid1SelectCell(int ACol, int ARow, bool &CanSelect)
{
    Vcl::handlerBody([&] {
        qCDebug(lcHandlers, "DrawGrid1SelectCell %d %d", ACol, ARow);
        // The palette's current column becomes the cell's bead. For example, with palette column 4
        // selected, a press on cell (5, 5) sets Pattern[5][5] to 4.
        Pattern[ACol][ARow] = DrawGrid2->Col();
    });
    Q_UNUSED(CanSelect) // every move is allowed
}

void TForm1::DrawGrid1MouseMove(TShiftState, int X, int Y)
{
    Vcl::handlerBody([&] {
        qCDebug(lcHandlers, "DrawGrid1MouseMove %d %d", X, Y);
        // The returned point holds the column in x and the row in y.
        const QPoint cell = DrawGrid1->CellAtPoint(X, Y);
        StatusBar1->Panels(0)->setText(readoutText(cell.x(), cell.y()));
    });
}

void TForm1::DrawGrid2DrawCell(int ACol, int ARow, const QRect &Rect, TGridDrawState)
{
    Vcl::handlerBody([&] {
        qCDebug(lcHandlers, "DrawGrid2DrawCell %d %d", ACol, ARow);
        ImageList1->Draw(*DrawGrid2->Canvas(), Rect.left(), Rect.top(), ACol);
    });
}
