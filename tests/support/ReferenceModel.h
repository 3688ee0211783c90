// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A reference model of the main window's input behaviour, written from the rules a
// user relies on and nothing else: it owns its own pattern, both grids' current
// cells and anchors, the focus, the status text, the menu mode and the state of a
// held mouse button. It knows the layout only as the fixed positions of the two
// grids in the window's client area and never calls the program's navigation or
// geometry code, so a mistake shared with the program cannot hide in it.
//
// Positions are window client coordinates (origin at the client area's top-left).

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace refmodel {

inline constexpr int FieldCols = 80;
inline constexpr int FieldRows = 24;
inline constexpr int PaletteCols = 21;
inline constexpr int CellW = 12;
inline constexpr int CellH = 7;
inline constexpr int WheelStep = 120;

enum class Grid { Palette, Field };
enum class Button { None, Left, Right, Middle };
// Where a navigation key takes the current cell of a grid of `cells` columns and
// rows, every one of them shown (so a page is the grid's size less one), or
// (-1, -1) for a key that moves nothing.
inline QPoint keyDestination(int key, bool ctrl, QPoint c, QSize cells)
{
    const int lastCol = cells.width() - 1;
    const int lastRow = cells.height() - 1;
    int col = c.x();
    int row = c.y();
    switch (key) {
    case Qt::Key_Left: col -= ctrl ? lastCol : 1; break;
    case Qt::Key_Right: col += ctrl ? lastCol : 1; break;
    case Qt::Key_Up: if (ctrl) return {-1, -1}; row -= 1; break;
    case Qt::Key_Down: if (ctrl) return {-1, -1}; row += 1; break;
    case Qt::Key_Home: col = 0; if (ctrl) row = 0; break;
    case Qt::Key_End: col = lastCol; if (ctrl) row = lastRow; break;
    case Qt::Key_PageUp: row = ctrl ? 0 : row - lastRow; break;
    case Qt::Key_PageDown: row = ctrl ? lastRow : row + lastRow; break;
    default: return {-1, -1};
    }
    return {std::clamp(col, 0, lastCol), std::clamp(row, 0, lastRow)};
}

// What lies under a point of the window.
enum class Place { FieldClient, FieldEdge, PaletteClient, PaletteEdge, Elsewhere, OffWindow };

inline const char *placeName(Place p)
{
    switch (p) {
    case Place::FieldClient: return "field";
    case Place::FieldEdge: return "field's sunken edge";
    case Place::PaletteClient: return "palette";
    case Place::PaletteEdge: return "palette's sunken edge";
    case Place::Elsewhere: return "window outside the grids";
    case Place::OffWindow: return "outside of the client area";
    }
    return "?";
}

// The layout: the pattern grid's outer rectangle is fixed at (2, 34), 964 x 172; the
// panel keeps its bottom 17 rows above the client area's bottom (so its top 43 rows
// above it) and holds the palette grid at (8, 8), 256 x 12. Both grids have a
// sunken edge of 2 pixels.
struct Layout {
    QSize client;

    QRect fieldOuter() const { return QRect(2, 34, 964, 172); }
    QRect fieldClient() const { return fieldOuter().adjusted(2, 2, -2, -2); }
    QRect paletteOuter() const { return QRect(8, client.height() - 43 + 8, 256, 12); }
    QRect paletteClient() const { return paletteOuter().adjusted(2, 2, -2, -2); }

    Place placeAt(QPoint p) const
    {
        if (!QRect(QPoint(0, 0), client).contains(p))
            return Place::OffWindow;
        if (fieldClient().contains(p))
            return Place::FieldClient;
        if (fieldOuter().contains(p))
            return Place::FieldEdge;
        if (paletteClient().contains(p))
            return Place::PaletteClient;
        if (paletteOuter().contains(p))
            return Place::PaletteEdge;
        return Place::Elsewhere;
    }
};

// The cell of a grid under a client point: column x div 12 and row y div 7 inside
// the cells, and (-1, -1) for any point on no cell.
inline QPoint cellUnder(QPoint local, int cols, int rows)
{
    if (local.x() < 0 || local.y() < 0 || local.x() >= cols * CellW || local.y() >= rows * CellH)
        return QPoint(-1, -1);
    return QPoint(local.x() / CellW, local.y() / CellH);
}

inline QString readoutText(QPoint cell)
{
    return QStringLiteral("row %1, column %2").arg(cell.y()).arg(cell.x());
}

struct GridState {
    QPoint current{0, 0};
    QPoint anchor{0, 0};
};

struct Model {
    Layout layout;
    std::int32_t pattern[FieldCols][FieldRows] = {};
    GridState field;
    GridState palette;
    Grid focus = Grid::Palette;
    QString status;
    bool menuMode = false;
    std::int64_t wheelTotal = 0; // the pattern grid's running wheel distance

    // The mouse.
    Button held = Button::None;
    Place pressedOn = Place::OffWindow;
    bool singlePress = false;       // the held left press is not the second of a double click
    bool selecting = false;         // the held left press hit a cell: the anchor follows
    Grid selectingGrid = Grid::Field;
    QPoint lastPointer;             // in the selecting grid's client coordinates
    // A test that wants to see the harness fail sets this: Ctrl+Right in the palette
    // then goes one column instead of a page.
    bool deliberateMistake = false;

    int paletteIndex() const { return palette.current.x(); }

    QPoint fieldLocal(QPoint p) const { return p - layout.fieldClient().topLeft(); }
    QPoint paletteLocal(QPoint p) const { return p - layout.paletteClient().topLeft(); }

    // ---- the edits --------------------------------------------------------------

    void selectFieldCell(QPoint cell, bool resetAnchor)
    {
        pattern[cell.x()][cell.y()] = paletteIndex();
        field.current = cell;
        if (resetAnchor)
            field.anchor = cell;
    }

    void selectPaletteCell(QPoint cell, bool resetAnchor)
    {
        palette.current = cell;
        if (resetAnchor)
            palette.anchor = cell;
    }

    // ---- mouse ------------------------------------------------------------------

    void press(Button button, bool shift, QPoint at, bool secondOfDouble)
    {
        const Place place = layout.placeAt(at);
        // A press anywhere in the window ends menu mode and is then handled as usual.
        menuMode = false;
        if (place == Place::FieldClient || place == Place::FieldEdge)
            focus = Grid::Field;
        else if (place == Place::PaletteClient || place == Place::PaletteEdge)
            focus = Grid::Palette;
        held = button;
        pressedOn = place;
        singlePress = false;
        selecting = false;
        if (button != Button::Left)
            return;
        singlePress = !secondOfDouble;
        if (secondOfDouble)
            return;
        if (place == Place::FieldClient) {
            const QPoint local = fieldLocal(at);
            const QPoint cell = cellUnder(local, FieldCols, FieldRows);
            if (shift)
                field.anchor = cell;
            else
                selectFieldCell(cell, true);
            selecting = true;
            selectingGrid = Grid::Field;
            lastPointer = local;
        } else if (place == Place::PaletteClient) {
            const QPoint local = paletteLocal(at);
            const QPoint cell = cellUnder(local, PaletteCols, 1);
            if (cell.x() < 0)
                return; // the line below the beads
            if (shift)
                palette.anchor = cell;
            else
                selectPaletteCell(cell, true);
            selecting = true;
            selectingGrid = Grid::Palette;
            lastPointer = local;
        }
    }

    // A button pressed outside the window, on the desktop or in another program's
    // window: the window there captures the pointer, and the program hears of no
    // move while the button is held, wherever the pointer goes, nor of the release.
    void pressElsewhere(Button button)
    {
        held = button;
        pressedOn = Place::OffWindow;
        singlePress = false;
        selecting = false;
    }

    bool heldElsewhere() const { return held != Button::None && pressedOn == Place::OffWindow; }

    void move(QPoint at)
    {
        if (heldElsewhere())
            return;
        if (held == Button::Left) {
            if (pressedOn == Place::FieldClient) {
                const QPoint local = fieldLocal(at);
                const QPoint cell = cellUnder(local, FieldCols, FieldRows);
                if (selecting) {
                    lastPointer = local;
                    if (cell.x() >= 0)
                        field.anchor = cell;
                }
                // The field holds the capture: every move reaches the readout.
                status = readoutText(cell);
            } else if (pressedOn == Place::PaletteClient && selecting) {
                const QPoint local = paletteLocal(at);
                const QPoint cell = cellUnder(local, PaletteCols, 1);
                lastPointer = local;
                if (cell.x() >= 0)
                    palette.anchor = cell;
            }
            return;
        }
        // No button, or a button that captures nothing: the move reaches whatever
        // lies under the pointer.
        if (layout.placeAt(at) == Place::FieldClient)
            status = readoutText(cellUnder(fieldLocal(at), FieldCols, FieldRows));
    }

    void release(QPoint at)
    {
        if (heldElsewhere()) {
            // The release goes to the window that holds the pointer; the program
            // hears of the pointer again with its next move. (Over the window,
            // Windows makes a move where the pointer is as that window lets the
            // pointer go; Wine hands it on only at times, X11 not at all, and no
            // test releases there.)
            Q_UNUSED(at)
            held = Button::None;
            return;
        }
        if (held == Button::Left && singlePress) {
            if (pressedOn == Place::FieldClient) {
                const QPoint cell = cellUnder(fieldLocal(at), FieldCols, FieldRows);
                if (selecting && cell.x() >= 0)
                    field.anchor = cell;
                status = readoutText(cell);
            } else if (pressedOn == Place::PaletteClient && selecting) {
                const QPoint cell = cellUnder(paletteLocal(at), PaletteCols, 1);
                if (cell.x() >= 0)
                    palette.anchor = cell;
            }
        }
        held = Button::None;
        singlePress = false;
        selecting = false;
    }

    // ---- the 60 ms steps of the anchor toward a pointer held outside ----------------

    bool autoStepping() const
    {
        if (!selecting)
            return false;
        const QSize size = selectingGrid == Grid::Field ? QSize(FieldCols * CellW, FieldRows * CellH)
                                                        : QSize(PaletteCols * CellW, CellH + 1);
        return !QRect(QPoint(0, 0), size).contains(lastPointer);
    }

    // The anchor after one step: on each axis one cell toward the side the pointer
    // is beyond, or toward the pointer's cell when the pointer is within that axis.
    QPoint steppedAnchor(QPoint anchor) const
    {
        const bool isField = selectingGrid == Grid::Field;
        const int cols = isField ? FieldCols : PaletteCols;
        const int rows = isField ? FieldRows : 1;
        const QSize size = isField ? QSize(FieldCols * CellW, FieldRows * CellH) : QSize(PaletteCols * CellW, CellH + 1);
        auto axis = [](int pos, int extent, int cellSize, int count, int a) {
            if (pos < 0)
                return std::max(a - 1, 0);
            if (pos >= extent)
                return std::min(a + 1, count - 1);
            const int cell = pos < count * cellSize ? pos / cellSize : -1;
            if (cell < 0)
                return a;
            return a + (cell > a) - (cell < a);
        };
        return QPoint(axis(lastPointer.x(), size.width(), CellW, cols, anchor.x()),
                      axis(lastPointer.y(), size.height(), CellH, rows, anchor.y()));
    }

    GridState &selectingState() { return selectingGrid == Grid::Field ? field : palette; }
    const GridState &selectingState() const { return selectingGrid == Grid::Field ? field : palette; }

    // Where the steps end: the anchor stops changing there.
    QPoint stepTarget() const
    {
        QPoint a = selectingState().anchor;
        for (int i = 0; i < FieldCols + FieldRows; ++i) {
            const QPoint next = steppedAnchor(a);
            if (next == a)
                break;
            a = next;
        }
        return a;
    }

    // The event loop ran while the anchor was stepping: some unknown number of steps
    // happened. Accepts `seen` if it lies on the path of the steps and adopts it.
    bool acceptSteps(QPoint seen)
    {
        if (!autoStepping())
            return false;
        QPoint a = selectingState().anchor;
        for (int i = 0; i <= FieldCols + FieldRows; ++i) {
            if (a == seen) {
                selectingState().anchor = seen;
                return true;
            }
            const QPoint next = steppedAnchor(a);
            if (next == a)
                break;
            a = next;
        }
        return false;
    }

    // ---- wheel ------------------------------------------------------------------

    void wheel(int delta)
    {
        if (focus != Grid::Field)
            return; // one row of beads: the palette never moves
        wheelTotal += delta;
        const std::int64_t steps = wheelTotal / WheelStep; // toward zero; the rest carries over
        wheelTotal -= steps * WheelStep;
        const int row = field.current.y();
        // Away from the user (positive) goes up, toward the user down; no further than the edge.
        const std::int64_t wanted = steps > 0 ? std::min<std::int64_t>(steps, row)
                                              : -std::min<std::int64_t>(-steps, FieldRows - 1 - row);
        const int dir = wanted > 0 ? -1 : 1;
        for (std::int64_t i = 0; i < std::llabs(wanted); ++i)
            selectFieldCell(QPoint(field.current.x(), field.current.y() + dir), true);
    }

    // ---- keys -------------------------------------------------------------------

    QPoint paletteDestination(int key, bool ctrl, QPoint c) const
    {
        if (deliberateMistake && ctrl && key == Qt::Key_Right)
            return {std::min(c.x() + 1, PaletteCols - 1), 0};
        return keyDestination(key, ctrl, c, QSize(PaletteCols, 1));
    }

    // A modifier key going down before the key it modifies: in menu mode Alt ends
    // the mode like a lone Alt; the others go to the strip and do nothing.
    void modifierPress(Qt::KeyboardModifiers mods)
    {
        if (menuMode && (mods & Qt::AltModifier))
            menuMode = false;
    }

    // One press (first or auto-repeated) of `key` with `mods` held, sent to the
    // focused grid.
    void keyPress(int key, Qt::KeyboardModifiers mods)
    {
        if (menuMode) {
            // Every key goes to the strip; Esc and Alt leave menu mode.
            if (key == Qt::Key_Escape || key == Qt::Key_Alt)
                menuMode = false;
            return;
        }
        const bool ctrl = mods & Qt::ControlModifier;
        const bool shift = mods & Qt::ShiftModifier;
        const bool alt = mods & Qt::AltModifier;
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            if (!ctrl && !alt)
                focus = focus == Grid::Field ? Grid::Palette : Grid::Field;
            return;
        }
        if (alt)
            return;
        if (focus == Grid::Field) {
            const QPoint to = keyDestination(key, ctrl, field.current, QSize(FieldCols, FieldRows));
            if (to.x() >= 0 && to != field.current)
                selectFieldCell(to, !shift);
        } else {
            const QPoint to = paletteDestination(key, ctrl, palette.current);
            if (to.x() >= 0 && to != palette.current)
                selectPaletteCell(to, !shift);
        }
    }

    // Alt pressed and released with nothing in between.
    void altAlone() { menuMode = !menuMode; }
};

} // namespace refmodel
