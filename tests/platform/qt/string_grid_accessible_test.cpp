// The string grid as assistive tools read it: a table through QAccessibleTableInterface.

#include "platform/qt/string_grid_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "platform/qt/string_grid.h"

namespace {

using platform::StringGrid;

constexpr int kMaxRows = INT_MAX - 6;  // 2147483641
constexpr int kCols = 6;
// 10 rows of 25 pixels fit below the fixed row in a 275-pixel-high viewport.
constexpr int kShownScrollingRows = 10;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A missing cell gets a name that no cell in these tests has, so it cannot pass for a cell with an
// empty name.
QString NameOf(QAccessibleInterface* cell) {
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
}

// A shown grid of 20 rows and 6 columns, with the table interface fetched after the set-up so that
// the tests only query it. The interface pointers belong to Qt's accessibility cache, so nothing
// here deletes them.
class StringGridAccessibleTest : public testing::Test {
protected:
    void SetUp() override {
        grid.SetColCount(kCols);
        grid.SetRowCount(20);
        // The frame is added on both sides so that the viewport itself is 275 pixels high, one
        // fixed row plus ten scrolling rows of 25. Six columns of 65 take 390 of the 450 pixels
        // and leave room for the vertical scroll bar.
        grid.resize(450, 275 + 2 * grid.frameWidth());  // all columns fit: no horizontal scroll bar
        grid.SetCell(0, 0, QStringLiteral("Ep"));
        grid.SetCell(1, 0, QStringLiteral("Pat"));
        grid.SetNumber(0, 3, 0.5);
        grid.SetCell(5, 19, QStringLiteral("last"));
        // The position in the list is the column. Columns 0 and 1 get empty names because the
        // fixed row has texts for them; the list ends before column 4, which therefore stays
        // nameless.
        platform::SetAccessibleColumnNames(grid, {QString(), QString(), QStringLiteral("w0"), QStringLiteral("w1")});
        grid.show();
        table = Accessible(&grid);
        ASSERT_NE(table, nullptr);
        tableInterface = table->tableInterface();
        ASSERT_NE(tableInterface, nullptr);
    }

    StringGrid grid;
    QAccessibleInterface* table = nullptr;
    QAccessibleTableInterface* tableInterface = nullptr;
};

TEST_F(StringGridAccessibleTest, IsATableOfTheGridsRowsColumnsAndTexts) {
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(tableInterface->rowCount(), 20);
    EXPECT_EQ(tableInterface->columnCount(), kCols);

    struct CellCase {
        int row;
        int col;
        const char* name;
        QAccessible::Role role;
    };
    // Headers: the fixed row's text, else the given name, else nothing.
    const std::vector<CellCase> cases = {
        {0, 0, "Ep", QAccessible::ColumnHeader},  {0, 2, "w0", QAccessible::ColumnHeader},
        {0, 3, "w1", QAccessible::ColumnHeader},  {0, 4, "", QAccessible::ColumnHeader},
        {3, 0, "0.5", QAccessible::Cell},        {3, 1, "", QAccessible::Cell},
        {19, 5, "last", QAccessible::Cell},
    };
    for (const CellCase& c : cases) {
        QAccessibleInterface* cell = tableInterface->cellAt(c.row, c.col);
        ASSERT_NE(cell, nullptr) << c.row << "," << c.col;
        EXPECT_EQ(NameOf(cell), QString::fromUtf8(c.name)) << c.row << "," << c.col;
        EXPECT_EQ(cell->role(), c.role) << c.row << "," << c.col;
        QAccessibleTableCellInterface* cellInterface = cell->tableCellInterface();
        ASSERT_NE(cellInterface, nullptr);
        EXPECT_EQ(cellInterface->rowIndex(), c.row);
        EXPECT_EQ(cellInterface->columnIndex(), c.col);
        EXPECT_EQ(cell->parent(), table);
        EXPECT_EQ(cellInterface->table(), table);
    }
    // Compares pointers: asking twice must not create a second interface for the same cell.
    EXPECT_EQ(tableInterface->cellAt(3, 0), tableInterface->cellAt(3, 0)) << "a cell keeps its interface";
    EXPECT_EQ(tableInterface->columnDescription(1), QStringLiteral("Pat"));
    EXPECT_EQ(tableInterface->columnDescription(3), QStringLiteral("w1"));

    const QList<QAccessibleInterface*> headers = tableInterface->cellAt(3, 1)->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(NameOf(headers.front()), QStringLiteral("Pat"));

    // One step outside each side: 20 and kCols are the counts, so they are the first indexes past
    // the end.
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{-1, 0}, {20, 0}, {0, kCols}, {0, -1}}) {
        EXPECT_EQ(tableInterface->cellAt(row, col), nullptr) << row << "," << col;
    }
}

TEST_F(StringGridAccessibleTest, ChildrenAreTheCellsOnScreenRowByRow) {
    const int shownRows = 1 + kShownScrollingRows;
    ASSERT_EQ(table->childCount(), shownRows * kCols);
    grid.SetTopRow(9);  // rows 9..18 below the fixed row
    ASSERT_EQ(table->childCount(), shownRows * kCols);
    // Indexes run along each row, with the fixed row first. The sample 3 * 6 + 2 = 20 is slot 3,
    // column 2, hence grid row 9 + 3 - 1 = 11; the last one, 65, is slot 10, row 18.
    for (const int index : {0, kCols - 1, kCols, 3 * kCols + 2, shownRows * kCols - 1}) {
        QAccessibleInterface* child = table->child(index);
        ASSERT_NE(child, nullptr) << index;
        const int slot = index / kCols;
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), slot == 0 ? 0 : 9 + slot - 1) << index;
        EXPECT_EQ(child->tableCellInterface()->columnIndex(), index % kCols) << index;
        EXPECT_EQ(table->indexOfChild(child), index);
    }
    EXPECT_EQ(table->child(shownRows * kCols), nullptr);
    EXPECT_EQ(table->child(-1), nullptr);
    // A cell scrolled out of view is still readable but is not a child now.
    QAccessibleInterface* hidden = tableInterface->cellAt(3, 0);
    EXPECT_EQ(NameOf(hidden), QStringLiteral("0.5"));
    EXPECT_EQ(table->indexOfChild(hidden), -1);
    EXPECT_TRUE(hidden->state().invisible);

    // The cell under a point.
    const QPoint inCell = grid.viewport()->mapToGlobal(QPoint(65 + 10, 25 * 2 + 10));  // column 1, second row shown
    // The point is in screen coordinates, as childAt expects. Within the viewport x 75 falls in
    // column 1 (65 to 129) and y 60 in slot 2 (50 to 74), which after the scroll shows row 9 + 2 -
    // 1 = 10.
    QAccessibleInterface* under = table->childAt(inCell.x(), inCell.y());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->tableCellInterface()->rowIndex(), 10);
    EXPECT_EQ(under->tableCellInterface()->columnIndex(), 1);
    EXPECT_TRUE(under->rect().contains(inCell));
}

TEST_F(StringGridAccessibleTest, HugeGridIsCountedExactlyAndReadCellByCell) {
    grid.SetRowCount(kMaxRows);
    grid.SetCell(2, kMaxRows - 1, QStringLiteral("bottom"));
    EXPECT_EQ(tableInterface->rowCount(), kMaxRows);
    // Still 66 children: the count follows the screen, as one child per cell would overflow an
    // int.
    EXPECT_EQ(table->childCount(), (1 + kShownScrollingRows) * kCols);
    EXPECT_EQ(NameOf(tableInterface->cellAt(kMaxRows - 1, 2)), QStringLiteral("bottom"));

    // Making the last row current scrolls it into view, so it takes the last six child indexes, 60
    // to 65; the third of them, 65 - 6 + 1 + 2 = 62, is column 2.
    grid.SetCurrentCell(2, kMaxRows - 1);
    const int lastIndex = table->childCount() - 1;
    EXPECT_EQ(table->child(lastIndex)->tableCellInterface()->rowIndex(), kMaxRows - 1);
    EXPECT_EQ(NameOf(table->child(lastIndex - kCols + 1 + 2)), QStringLiteral("bottom"));

    // Reading many cells one after another keeps working (old interfaces are let go).
    for (int row = 1; row < 10000; ++row) ASSERT_EQ(NameOf(tableInterface->cellAt(row * 200000, 1)), QString());
    EXPECT_EQ(NameOf(tableInterface->cellAt(kMaxRows - 1, 2)), QStringLiteral("bottom"));

    // Everything selected: the count saturates, the lists hold what is on screen.
    grid.SelectAll();
    // Six times 2147483641 does not fit in an int, so the largest int stands for it.
    EXPECT_EQ(tableInterface->selectedCellCount(), INT_MAX);
    EXPECT_EQ(tableInterface->selectedCells().size(), (1 + kShownScrollingRows) * kCols);
    EXPECT_EQ(tableInterface->selectedRows().size(), 1 + kShownScrollingRows);
    EXPECT_EQ(tableInterface->selectedColumns().size(), kCols);
    // Far off screen and so missing from the list above, yet a direct question about it must still
    // find it selected.
    EXPECT_TRUE(tableInterface->isRowSelected(kMaxRows / 2));
}

TEST_F(StringGridAccessibleTest, SelectionAndTheCurrentCellAreFollowed) {
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    ASSERT_TRUE(grid.hasFocus());
    // From the start cell, row 1 and column 0, Down goes to row 2; Right with Shift then moves the
    // current cell and keeps column 0 selected.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);

    // The current cell is row 2, column 1 (child slot 2), the selection row 2, columns 0..1.
    // (The offscreen platform has no accessibility bridge, so the focus events themselves
    // cannot be watched here; the focused child is what a bridge reads on them.)
    QAccessibleInterface* focused = table->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(focused->tableCellInterface()->columnIndex(), 1);
    EXPECT_TRUE(focused->state().focused);
    // The top row is still 1, so row 2 stands in child slot 2: 2 * 6 + 1 = 13.
    EXPECT_EQ(table->indexOfChild(focused), 2 * kCols + 1);
    EXPECT_EQ(tableInterface->selectedCellCount(), 2);
    EXPECT_EQ(tableInterface->selectedCells().size(), 2);
    EXPECT_TRUE(tableInterface->cellAt(2, 0)->state().selected);
    EXPECT_FALSE(tableInterface->cellAt(3, 0)->state().selected);
    EXPECT_TRUE(tableInterface->selectedRows().isEmpty()) << "not whole rows";
}

TEST_F(StringGridAccessibleTest, CellsOfRowsThatAreGoneAreInvalid) {
    QAccessibleInterface* cell = tableInterface->cellAt(19, 5);
    ASSERT_TRUE(cell->isValid());
    // The id outlives the interface. After the row is removed the pointer may no longer be used,
    // but looking up the id tells whether the interface was released.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    grid.SetRowCount(10);
    EXPECT_EQ(tableInterface->rowCount(), 10);
    EXPECT_EQ(tableInterface->cellAt(19, 5), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "the interface of a removed row is released";
}

}  // namespace
