// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a screen reader meets it: a window whose field and palette are
// tables whose cells name their beads and say where they are, moving and writing
// cells announce the new focus cell and what it holds, the picked bead and the
// current cell carry their states, and the status panel's text can be read. Everything is read through QAccessible, and the notifications are
// caught by an update handler in place of a platform bridge.

#include "MainWindowFixture.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace fixture;

namespace {

// One notification as a screen reader would have received it.
struct Announcement {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value; // of a ValueChanged notification
    int row = -1;  // of a table cell
    int col = -1;
    QAccessibleInterface *table = nullptr; // the table of a cell
};

QList<Announcement> heard;
bool listening = false;

void recordAnnouncement(QAccessibleEvent *event)
{
    if (!listening)
        return;
    const QAccessible::Event type = event->type();
    if (type != QAccessible::Focus && type != QAccessible::NameChanged && type != QAccessible::ValueChanged)
        return;
    Announcement a;
    a.type = type;
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        a.role = iface->role();
        a.name = iface->text(QAccessible::Name);
        if (QAccessibleTableCellInterface *cell = iface->tableCellInterface()) {
            a.row = cell->rowIndex();
            a.col = cell->columnIndex();
            a.table = cell->table();
        }
    }
    if (type == QAccessible::ValueChanged)
        a.value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
    heard << a;
}

// Switches assistive technology on or off as a platform bridge does when a screen
// reader comes and goes; the public QAccessible::setActive() only informs observers.
bool setAssistiveTechnologyActive(bool on)
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return false;
    platform->setActive(on);
    return QAccessible::isActive() == on;
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QAccessibleInterface *cellOf(DrawGrid *grid, int col, int row)
{
    QAccessibleTableInterface *table = accessible(grid)->tableInterface();
    return table ? table->cellAt(row, col) : nullptr;
}

QString cellName(DrawGrid *grid, int col, int row)
{
    QAccessibleInterface *cell = cellOf(grid, col, row);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
}

QAccessibleInterface *statusPanel()
{
    QAccessibleInterface *bar = accessible(Form1->StatusBar1);
    return bar->childCount() > 0 ? bar->child(0) : nullptr;
}

// The cell notifications heard of one type on one grid, as (col, row), once the
// event loop has delivered what was waiting.
QList<QPoint> cellsAnnounced(QAccessible::Event type, DrawGrid *grid)
{
    QCoreApplication::processEvents();
    QList<QPoint> cells;
    for (const Announcement &a : std::as_const(heard))
        if (a.type == type && a.table == accessible(grid))
            cells << QPoint(a.col, a.row);
    return cells;
}

DrawGrid *gridNamed(const QString &name)
{
    return name == QLatin1String("field") ? Form1->DrawGrid1 : Form1->DrawGrid2;
}

void pressKeys(QWidget *target, const QList<Qt::Key> &keys)
{
    for (Qt::Key key : keys)
        QTest::keyClick(target, key);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(recordAnnouncement);
        QVERIFY(setAssistiveTechnologyActive(true));
    }
    void init()
    {
        QVERIFY(openMainWindow());
        // What the window's first activation had to say is not part of any test.
        QCoreApplication::processEvents();
        heard.clear();
        listening = true;
    }
    void cleanup()
    {
        listening = false;
        closeMainWindow();
        QVERIFY(setAssistiveTechnologyActive(true));
    }

    void gridsAreTablesOfTheirCells_data();
    void gridsAreTablesOfTheirCells();
    void windowAndGridsHaveNames_data();
    void windowAndGridsHaveNames();
    void theMainWindowIsAWindow();
    void cellsNameTheirBeadsAndPlaces_data();
    void cellsNameTheirBeadsAndPlaces();
    void thePickedBeadAndTheCurrentCellCarryTheirStates();
    void cellsLieWhereTheGridShowsThem();
    void aWrittenCellNamesItsNewBead();
    void keysMoveTheFocusCell_data();
    void keysMoveTheFocusCell();
    void aWriteAnnouncesTheCellAndItsNewBead();
    void aMoveOntoTheSameBeadAnnouncesOnlyTheFocus();
    void wheelMovesAnnounceTheFocusCell();
    void pickingABeadAnnouncesItsName_data();
    void pickingABeadAnnouncesItsName();
    void tabbingIntoAGridAnnouncesItsCurrentCell();
    void theStatusPanelsValueIsTheCellUnderThePointer();
    void theStatusPanelsTextCanBeReadAndFound();
    void nothingIsAnnouncedWithoutAssistiveTechnology();
};

void TestAccessibility::gridsAreTablesOfTheirCells_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("field: 24 rows of 80 beads") << "field" << 24 << 80;
    QTest::newRow("palette: one row of 21 beads") << "palette" << 1 << 21;
}

void TestAccessibility::gridsAreTablesOfTheirCells()
{
    QFETCH(QString, grid);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QAccessibleInterface *iface = accessible(gridNamed(grid));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), columns);
    QCOMPARE(iface->childCount(), rows * columns);
    // Children run row by row, and each knows its place and its way back.
    for (int index : {0, columns - 1, columns * rows - 1}) {
        QAccessibleInterface *child = iface->child(index);
        QVERIFY(child);
        QCOMPARE(child->role(), QAccessible::Cell);
        QCOMPARE(child->tableCellInterface()->rowIndex(), index / columns);
        QCOMPARE(child->tableCellInterface()->columnIndex(), index % columns);
        QCOMPARE(child->parent(), iface);
        QCOMPARE(iface->indexOfChild(child), index);
        QCOMPARE(child, table->cellAt(index / columns, index % columns));
    }
    QVERIFY(!iface->child(rows * columns));
    QVERIFY(!table->cellAt(rows, 0));
    QVERIFY(!table->cellAt(0, columns));
    // The grids hang in the window's tree where a reader walking it finds them.
    QAccessibleInterface *window = accessible(Form1);
    QAccessibleInterface *up = iface->parent();
    while (up && up != window)
        up = up->parent();
    QCOMPARE(up, window);
}

void TestAccessibility::windowAndGridsHaveNames_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    QTest::newRow("window by its caption") << "window" << "Tessamo";
    QTest::newRow("field") << "field" << "Pattern";
    QTest::newRow("palette") << "palette" << "Palette";
}

void TestAccessibility::windowAndGridsHaveNames()
{
    QFETCH(QString, what);
    QFETCH(QString, name);
    QAccessibleInterface *iface = what == QLatin1String("window") ? accessible(Form1) : accessible(gridNamed(what));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// The window is a frame to a screen reader: where it looks for the title and the
// status bar of the window the focus is in.
void TestAccessibility::theMainWindowIsAWindow()
{
    QAccessibleInterface *window = accessible(Form1);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tessamo"));
    // Its controls are still its children.
    QVERIFY(window->indexOfChild(accessible(Form1->StatusBar1)) >= 0);
}

// A field cell says where it is in the status bar's words, counted as they count; a
// palette bead which of the 21 it is.
void TestAccessibility::cellsNameTheirBeadsAndPlaces_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("field, top left at start") << "field" << 0 << 0 << "white" << "row 0, column 0";
    QTest::newRow("field, row before column") << "field" << 17 << 3 << "white" << "row 3, column 17";
    QTest::newRow("field, bottom right at start") << "field" << 79 << 23 << "white" << "row 23, column 79";
    QTest::newRow("palette, first bead") << "palette" << 0 << 0 << "white" << "bead 1 of 21";
    QTest::newRow("palette, fourth bead") << "palette" << 3 << 0 << "light red" << "bead 4 of 21";
    QTest::newRow("palette, sixth bead") << "palette" << 5 << 0 << "dark red" << "bead 6 of 21";
    QTest::newRow("palette, last bead") << "palette" << 20 << 0 << "violet" << "bead 21 of 21";
}

void TestAccessibility::cellsNameTheirBeadsAndPlaces()
{
    QFETCH(QString, grid);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface *cell = cellOf(gridNamed(grid), col, row);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Description), description);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), col);
}

// The picked bead is selected wherever the focus is, and focused with the palette;
// the field's current cell likewise. No other cell is either.
void TestAccessibility::thePickedBeadAndTheCurrentCellCarryTheirStates()
{
    DrawGrid *field = Form1->DrawGrid1;
    DrawGrid *palette = Form1->DrawGrid2;
    pickBead(5);
    clickCell(field, 4, 2);
    QVERIFY(field->hasFocus());
    struct Expected {
        DrawGrid *grid;
        QPoint cell;
        bool selected;
        bool focused;
    };
    const QList<Expected> inTheField{{palette, {5, 0}, true, false},  {palette, {4, 0}, false, false},
                                     {palette, {0, 0}, false, false}, {field, {4, 2}, true, true},
                                     {field, {5, 2}, false, false},   {field, {0, 0}, false, false}};
    for (const Expected &e : inTheField) {
        const QAccessible::State state = cellOf(e.grid, e.cell.x(), e.cell.y())->state();
        QCOMPARE(state.selected, e.selected);
        QCOMPARE(state.focused, e.focused);
        QVERIFY(state.selectable && state.focusable);
    }

    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(palette->hasFocus());
    const QList<Expected> inThePalette{{palette, {5, 0}, true, true}, {field, {4, 2}, true, false}};
    for (const Expected &e : inThePalette) {
        const QAccessible::State state = cellOf(e.grid, e.cell.x(), e.cell.y())->state();
        QCOMPARE(state.selected, e.selected);
        QCOMPARE(state.focused, e.focused);
    }
}

// A reader that follows the pointer or outlines cells asks where they are.
void TestAccessibility::cellsLieWhereTheGridShowsThem()
{
    DrawGrid *field = Form1->DrawGrid1;
    QAccessibleInterface *cell = cellOf(field, 37, 11);
    const QRect onScreen(field->viewport()->mapToGlobal(field->CellRect(37, 11).topLeft()), QSize(BeadWidth, BeadHeight));
    QCOMPARE(cell->rect(), onScreen);
    QCOMPARE(accessible(field)->childAt(onScreen.center().x(), onScreen.center().y()), cell);
}

void TestAccessibility::aWrittenCellNamesItsNewBead()
{
    pickBead(5);
    clickCell(Form1->DrawGrid1, 10, 3);
    QCOMPARE(cellName(Form1->DrawGrid1, 10, 3), QStringLiteral("dark red"));
    QCOMPARE(cellName(Form1->DrawGrid1, 11, 3), QStringLiteral("white"));
    QCOMPARE(cellName(Form1->DrawGrid1, 10, 4), QStringLiteral("white"));
}

void TestAccessibility::keysMoveTheFocusCell_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QPoint>("focusCell");
    QTest::newRow("field, three right and two down")
        << "field" << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}
        << QPoint(3, 2);
    QTest::newRow("field, up at the top edge stays") << "field" << QList<Qt::Key>{Qt::Key_Up} << QPoint(0, 0);
    QTest::newRow("field, end") << "field" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_End} << QPoint(79, 1);
    QTest::newRow("palette, two right") << "palette" << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Right} << QPoint(2, 0);
    QTest::newRow("palette, down in its one row stays") << "palette" << QList<Qt::Key>{Qt::Key_Down} << QPoint(0, 0);
}

void TestAccessibility::keysMoveTheFocusCell()
{
    QFETCH(QString, grid);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QPoint, focusCell);
    DrawGrid *target = gridNamed(grid);
    // Come from the other grid, so that the target takes the focus now.
    gridNamed(grid == QLatin1String("field") ? QStringLiteral("palette") : QStringLiteral("field"))->setFocus(Qt::TabFocusReason);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    QCoreApplication::processEvents();
    heard.clear();
    pressKeys(target, keys);

    QAccessibleInterface *focus = accessible(target)->focusChild();
    QVERIFY(focus);
    QCOMPARE(focus, cellOf(target, focusCell.x(), focusCell.y()));
    QCOMPARE(focus->tableCellInterface()->columnIndex(), focusCell.x());
    QCOMPARE(focus->tableCellInterface()->rowIndex(), focusCell.y());
    QVERIFY(focus->state().focused);
    // Only the one cell is focused.
    QVERIFY(!cellOf(target, focusCell.x() == 0 ? 1 : 0, focusCell.y())->state().focused);
    // The last focus heard is that cell; keys that move nothing say nothing.
    const QList<QPoint> focused = cellsAnnounced(QAccessible::Focus, target);
    if (focusCell == QPoint(0, 0)) {
        QCOMPARE(focused, QList<QPoint>{});
    } else {
        QVERIFY(!focused.isEmpty());
        QCOMPARE(focused.last(), focusCell);
    }
}

// Moving onto a cell writes the picked bead into it: the reader hears that the cell
// changed, and then the focus arriving on it.
void TestAccessibility::aWriteAnnouncesTheCellAndItsNewBead()
{
    DrawGrid *field = Form1->DrawGrid1;
    pickBead(5);
    heard.clear();
    // The click takes the focus from the palette and moves it on at once: only the
    // cell written is heard, not the one the field had before.
    clickCell(field, 4, 2);

    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{QPoint(4, 2)});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{QPoint(4, 2)});
    int nameChanged = -1;
    int focus = -1;
    for (int i = 0; i < heard.size(); ++i) {
        if (heard[i].table != accessible(field))
            continue;
        if (heard[i].type == QAccessible::NameChanged)
            nameChanged = i;
        if (heard[i].type == QAccessible::Focus)
            focus = i;
    }
    QVERIFY(nameChanged >= 0);
    QVERIFY(nameChanged < focus);
    // At the time of the notification the cell already names its new bead.
    QCOMPARE(heard[nameChanged].name, QStringLiteral("dark red"));
    QCOMPARE(heard[focus].name, QStringLiteral("dark red"));
    QCOMPARE(heard[focus].role, QAccessible::Cell);

    // Keys write too.
    heard.clear();
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{QPoint(5, 2)});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{QPoint(5, 2)});
}

void TestAccessibility::aMoveOntoTheSameBeadAnnouncesOnlyTheFocus()
{
    DrawGrid *field = Form1->DrawGrid1;
    field->setFocus(Qt::TabFocusReason);
    heard.clear();
    // White is picked and the field is white: a move writes nothing new.
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{QPoint(0, 1)});

    // A press on the current cell with the same bead changes nothing to tell.
    heard.clear();
    pressCell(field, 0, 1);
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{});
    QTest::mouseRelease(field->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(field, 0, 1));

    // But with another bead picked, that press writes it and is heard.
    pickBead(2);
    field->setFocus(Qt::TabFocusReason);
    heard.clear();
    pressCell(field, 0, 1);
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{QPoint(0, 1)});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{QPoint(0, 1)});
    QCOMPARE(cellName(field, 0, 1), QStringLiteral("black"));
    QTest::mouseRelease(field->viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(field, 0, 1));
}

void TestAccessibility::wheelMovesAnnounceTheFocusCell()
{
    DrawGrid *field = Form1->DrawGrid1;
    field->setFocus(Qt::TabFocusReason);
    heard.clear();
    turnWheel(field, -2 * 120);
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), (QList<QPoint>{QPoint(0, 1), QPoint(0, 2)}));
    QCOMPARE(accessible(field)->focusChild(), cellOf(field, 0, 2));
}

void TestAccessibility::pickingABeadAnnouncesItsName_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("bead");
    QTest::addColumn<QString>("name");
    QTest::newRow("click on the sixth bead") << "click" << 5 << "dark red";
    QTest::newRow("click on the last bead") << "click" << 20 << "violet";
    QTest::newRow("right arrow to the second bead") << "right" << 1 << "grey";
}

void TestAccessibility::pickingABeadAnnouncesItsName()
{
    QFETCH(QString, how);
    QFETCH(int, bead);
    QFETCH(QString, name);
    DrawGrid *palette = Form1->DrawGrid2;
    if (how == QLatin1String("click"))
        pickBead(bead);
    else
        QTest::keyClick(palette, Qt::Key_Right);
    QCOMPARE(palette->Col(), bead);

    QCoreApplication::processEvents();
    QList<Announcement> focus;
    for (const Announcement &a : std::as_const(heard))
        if (a.type == QAccessible::Focus && a.table == accessible(palette))
            focus << a;
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().name, name);
    QCOMPARE(focus.first().col, bead);
    QCOMPARE(accessible(palette)->focusChild()->text(QAccessible::Name), name);
    // Picking writes nothing in the palette.
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, palette), QList<QPoint>{});
}

void TestAccessibility::tabbingIntoAGridAnnouncesItsCurrentCell()
{
    DrawGrid *field = Form1->DrawGrid1;
    DrawGrid *palette = Form1->DrawGrid2;
    QTest::keyClick(palette, Qt::Key_Right); // the pick is bead 1
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Down); // (0, 1) becomes grey
    heard.clear();

    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), palette);
    QCOMPARE(cellsAnnounced(QAccessible::Focus, palette), QList<QPoint>{QPoint(1, 0)});
    QVERIFY(!accessible(field)->focusChild());
    QVERIFY(!cellOf(field, 0, 1)->state().focused);

    heard.clear();
    QTest::keyClick(palette, Qt::Key_Tab);
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{QPoint(0, 1)});
    // The reader hears the grid take the focus and then, last, the cell in it.
    QList<Announcement> focus;
    for (const Announcement &a : std::as_const(heard))
        if (a.type == QAccessible::Focus)
            focus << a;
    QVERIFY(focus.size() >= 2);
    QCOMPARE(focus[focus.size() - 2].role, QAccessible::Table);
    QCOMPARE(focus[focus.size() - 2].name, QStringLiteral("Pattern"));
    QCOMPARE(focus.last().role, QAccessible::Cell);
    QCOMPARE(focus.last().name, QStringLiteral("grey"));
    QCOMPARE(accessible(field)->focusChild()->text(QAccessible::Name), QStringLiteral("grey"));
    // Tabbing wrote nothing.
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{});
}

void TestAccessibility::theStatusPanelsValueIsTheCellUnderThePointer()
{
    QAccessibleInterface *panel = statusPanel();
    QVERIFY(panel);
    QCOMPARE(accessible(Form1->StatusBar1)->role(), QAccessible::StatusBar);
    QCOMPARE(accessible(Form1->StatusBar1)->childCount(), 1);
    QCOMPARE(panel->parent(), accessible(Form1->StatusBar1));

    QWidget *viewport = Form1->DrawGrid1->viewport();
    QTest::mouseMove(Form1->windowHandle(), viewport->mapTo(Form1, cellCenter(Form1->DrawGrid1, 5, 3)));
    QCOMPARE(panel->text(QAccessible::Value), QStringLiteral("row 3, column 5"));

    QList<QString> values;
    for (const Announcement &a : std::as_const(heard))
        if (a.type == QAccessible::ValueChanged && a.role == QAccessible::StaticText)
            values << a.value;
    QVERIFY(!values.isEmpty());
    QCOMPARE(values.last(), QStringLiteral("row 3, column 5"));

    // The same text again is no news.
    heard.clear();
    QTest::mouseMove(Form1->windowHandle(), viewport->mapTo(Form1, cellCenter(Form1->DrawGrid1, 5, 3) + QPoint(1, 0)));
    for (const Announcement &a : std::as_const(heard))
        QVERIFY(a.type != QAccessible::ValueChanged && !(a.type == QAccessible::NameChanged && a.role == QAccessible::StaticText));
}

// What the panel shows is its name too, as a label's, and can be read through the
// text interface character by character, at the place where it is drawn.
void TestAccessibility::theStatusPanelsTextCanBeReadAndFound()
{
    QAccessibleInterface *panel = statusPanel();
    QVERIFY(panel);
    QAccessibleTextInterface *text = panel->textInterface();
    QVERIFY(text);
    QCOMPARE(panel->text(QAccessible::Name), QString());
    QCOMPARE(text->characterCount(), 0);
    QCOMPARE(panel->text(QAccessible::Description), QStringLiteral("Position"));

    QWidget *viewport = Form1->DrawGrid1->viewport();
    QTest::mouseMove(Form1->windowHandle(), viewport->mapTo(Form1, cellCenter(Form1->DrawGrid1, 25, 18)));
    const QString shown = QStringLiteral("row 18, column 25");
    QCOMPARE(panel->text(QAccessible::Name), shown);
    QCOMPARE(text->characterCount(), shown.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(text->text(8, 14), QStringLiteral("column"));
    QCOMPARE(text->selectionCount(), 0);
    // The characters lie one after another inside the panel, on one line.
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(text->characterCount() - 1);
    QVERIFY(panel->rect().contains(first));
    QVERIFY(panel->rect().contains(last));
    QCOMPARE(last.top(), first.top());
    QVERIFY(last.left() > first.right());
    QCOMPARE(text->offsetAtPoint(text->characterRect(4).center()), 4);
    QVERIFY(text->characterRect(text->characterCount()).isEmpty());
    // A screen reader that keeps names hears of the new one.
    QList<QString> names;
    for (const Announcement &a : std::as_const(heard))
        if (a.type == QAccessible::NameChanged && a.role == QAccessible::StaticText)
            names << a.name;
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.last(), shown);
}

// With no assistive technology about, the grids tell nobody anything.
void TestAccessibility::nothingIsAnnouncedWithoutAssistiveTechnology()
{
    QVERIFY(setAssistiveTechnologyActive(false));
    DrawGrid *field = Form1->DrawGrid1;
    pickBead(5);
    clickCell(field, 4, 2);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(cellsAnnounced(QAccessible::NameChanged, field), QList<QPoint>{});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, field), QList<QPoint>{});
    QCOMPARE(cellsAnnounced(QAccessible::Focus, Form1->DrawGrid2), QList<QPoint>{});
    // The program went on as always.
    QCOMPARE(Pattern[4][2], 5);
    QCOMPARE(Pattern[5][2], 5);
}

TESSAMO_TEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
