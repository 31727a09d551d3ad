/*
 * Drives the string grid the way a user and a running computation do, and checks what comes out.
 * The model tests write cells and watch the change signals, which gather until the event loop
 * turns, so a test must run a turn before it looks for a signal. The widget tests send keys and
 * mouse events, then read the selection, the clipboard, the column widths or the painted pixels.
 * Cells are addressed as column, then row, in the grid's own calls, while model indexes take the
 * row first.
 */
#include "platform/qt/string_grid.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/lab/column_width.h"

namespace {

using platform::CellRange;
using platform::StringGrid;
using platform::StringGridModel;

constexpr int kMaxRows = INT_MAX - 6;  // 2147483641
// Cell pitch: 64 x 24 pixels plus a 1-pixel grid line.
constexpr int kPitchX = 65;
constexpr int kPitchY = 25;

void RunEventLoopTurn() {
    QCoreApplication::processEvents();
}

// Centre of a cell in viewport coordinates: the fixed rows on top, then rows from TopRow().
QPoint CellCentre(const StringGrid& grid, int col, int row) {
    // Column 2 without scrolling gives 2 * 65 + 32 = 162. The columns are taken at their default
    // width, so this does not hold to the right of a column that was resized.
    const int x = col * kPitchX - grid.horizontalScrollBar()->value() + kPitchX / 2;
    // Fixed rows do not scroll. Another row is placed by its distance from the top row: with one
    // fixed row and TopRow 9, row 9 gives (1 + 9 - 9) * 25 + 12 = 37. The sum before the
    // subtraction still fits in an int for the last row of the largest grid, 1 + 2147483640.
    const int y = row < grid.FixedRows() ? row * kPitchY + kPitchY / 2
                                         : (grid.FixedRows() + row - grid.TopRow()) * kPitchY + kPitchY / 2;
    return {x, y};
}

TEST(StringGridModelTest, PassesModelTesterThroughRowCountChangesWritesAndClear) {
    StringGridModel model;
    // The tester watches the model's signals during the calls below and aborts at the first broken
    // rule, so most steps need no check of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetColCount(29);
    model.SetRowCount(10);
    model.SetRowCount(1201);
    std::vector<double> row(29, 0.25);
    for (int r = 1; r < 1201; r += 7) {
        model.SetNumbers(r, row);
    }
    model.SetCell(0, 0, QStringLiteral("Epoch"));
    RunEventLoopTurn();

    // Pending changes to rows that are then removed must not be announced.
    model.SetNumber(3, 1100, 1.0);
    model.SetRowCount(1);
    RunEventLoopTurn();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.FixedRows(), 0);

    model.SetRowCount(1201);
    // Shrinking throws the cells away: the 1.0 written at row 1100 must not come back with the
    // row.
    EXPECT_EQ(model.data(model.index(1100, 3)).toString(), QString());
    model.SetNumbers(1200, row);
    model.SetColCount(3);
    model.SetColCount(29);
    RunEventLoopTurn();
    model.Clear();
    RunEventLoopTurn();
    // Clear empties the cells and keeps the size.
    EXPECT_EQ(model.rowCount(), 1201);
    EXPECT_EQ(model.columnCount(), 29);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString());
}

TEST(StringGridModelTest, ManyWritesGiveOneDataChangedPerEventLoopTurn) {
    StringGridModel model;
    model.SetColCount(29);
    model.SetRowCount(2000);
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);

    std::vector<double> row(29, 1.5);
    for (int r = 10; r < 1010; ++r) {
        model.SetNumbers(r, row);
    }
    model.SetCell(2, 1500, QStringLiteral("TSS Value"));
    model.SetNumber(5, 5, 2.0);
    EXPECT_EQ(spy.count(), 0);
    RunEventLoopTurn();
    ASSERT_EQ(spy.count(), 1);
    const auto topLeft = spy.at(0).at(0).value<QModelIndex>();
    const auto bottomRight = spy.at(0).at(1).value<QModelIndex>();
    // The one signal covers the smallest rectangle round all writes: row 5 from the single number,
    // row 1500 from the text, and columns 0 to 28 from the full rows.
    EXPECT_EQ(std::make_pair(topLeft.row(), topLeft.column()), std::make_pair(5, 0));
    EXPECT_EQ(std::make_pair(bottomRight.row(), bottomRight.column()), std::make_pair(1500, 28));

    // The next turn reports only what was written in it; writes outside the grid nothing.
    model.SetNumber(7, 1999, 3.0);
    // Columns run to 28 and rows to 1999, so this and the next write fall just outside and must
    // not widen the region.
    model.SetNumber(29, 3, 3.0);
    model.SetCell(0, 2000, QStringLiteral("lost"));
    RunEventLoopTurn();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).value<QModelIndex>(), model.index(1999, 7));
    EXPECT_EQ(spy.at(1).at(1).value<QModelIndex>(), model.index(1999, 7));

    // Negative positions are ignored as well, and a turn with nothing valid to report sends no
    // signal.
    model.SetNumber(-1, 0, 1.0);
    model.SetNumbers(-3, row);
    RunEventLoopTurn();
    EXPECT_EQ(spy.count(), 2);
    // The display and accessible texts are the formatted cell.
    EXPECT_EQ(model.data(model.index(1999, 7), Qt::DisplayRole).toString(), QStringLiteral("3"));
    EXPECT_EQ(model.data(model.index(1500, 2), Qt::AccessibleTextRole).toString(),
              QStringLiteral("TSS Value"));
}

TEST(StringGridModelTest, FixedRowIsDroppedForGoodOnceRowCountReachesOne) {
    StringGridModel model;
    EXPECT_EQ(model.FixedRows(), 1);
    model.SetRowCount(50);
    EXPECT_EQ(model.FixedRows(), 1);
    // A count of 0 is raised to 1, and with a single row no fixed row remains.
    model.SetRowCount(0);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.FixedRows(), 0);
    model.SetRowCount(50);
    // Growing again does not bring the fixed row back; it takes the explicit call below.
    EXPECT_EQ(model.FixedRows(), 0);
    model.SetFixedRows(1);
    EXPECT_EQ(model.FixedRows(), 1);
}

// A 3 x 4 grid: a header row, a row of numbers and a text, and an empty last row.
class SmallGridTest : public testing::Test {
protected:
    void SetUp() override {
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.SetCell(0, 0, QStringLiteral("A"));
        grid.SetCell(1, 0, QStringLiteral("B"));
        grid.SetCell(2, 0, QStringLiteral("C"));
        grid.SetNumber(0, 1, 0.5);
        grid.SetNumber(2, 1, -2.0);
        grid.SetCell(1, 2, QStringLiteral("x y"));
        grid.resize(400, 300);
        grid.show();
        RunEventLoopTurn();
        // A known text, so a copy that was refused or did nothing can be told from one that
        // replaced it.
        QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    }

    StringGrid grid;
};

using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// One copy run: the keys are pressed from the start cell, column 0 and row 1, then Ctrl+C copies.
// In the expected text a tab separates cells and each row ends with a newline.
struct CopyCase {
    const char* name;
    Keys keys;
    const char* expected;
};

// GoogleTest finds this by its name and uses it to print a parameter; without it a failure would
// show raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class StringGridCopyTest : public SmallGridTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(StringGridCopyTest, KeysSelectAndCopyTheShownTexts) {
    for (const auto& [key, modifiers] : GetParam().keys) {
        QTest::keyClick(&grid, key, modifiers);
    }
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), GetParam().expected);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Empty rows at the end of a selection are dropped, those before a filled one kept. End moves to
// -2 in row 1; two Shift+Downs add rows 2 and 3, both empty in that column, so only -2 is copied
// although row 2 has a text elsewhere. After Ctrl+A the current cell is still column 0, row 1, so
// plain Down and Right end on the text x y.
INSTANTIATE_TEST_SUITE_P(
    Grid, StringGridCopyTest,
    testing::Values(
        CopyCase{"SelectAllIncludesHeaderAndDropsEmptyLastRow",
                 {{Qt::Key_A, Qt::ControlModifier}},
                 "A\tB\tC\n0.5\t\t-2\n\tx y\t\n"},
        CopyCase{"CurrentCellOnly", {}, "0.5\n"},
        CopyCase{"ShiftArrowsExtend",
                 {{Qt::Key_Right, kShift}, {Qt::Key_Down, kShift}},
                 "0.5\t\n\tx y\n"},
        CopyCase{"EmptyLeadingRowIsKept", {{Qt::Key_Right, kNone}, {Qt::Key_Down, kShift}}, "\nx y\n"},
        CopyCase{"RowsEmptyInSelectedColumnsAreTrailing",
                 {{Qt::Key_End, kNone}, {Qt::Key_Down, kShift}, {Qt::Key_Down, kShift}},
                 "-2\n"},
        CopyCase{"ShiftControlEndToLastCell",
                 {{Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier}},
                 "0.5\t\t-2\n\tx y\t\n"},
        CopyCase{"ArrowWithoutShiftCollapsesSelection",
                 {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Down, kNone}, {Qt::Key_Right, kNone}},
                 "x y\n"}),
    [](const testing::TestParamInfo<CopyCase>& p) { return std::string(p.param.name); });

// The limit counts cells down to the last written row of the selection, so a selection of two
// billion rows with three written copies like a small one; one cell over the limit is refused
// and leaves the clipboard alone.
TEST_F(SmallGridTest, CopyLimitCountsWrittenCellsOnly) {
    grid.SetRowCount(kMaxRows);
    QSignalSpy refused(&grid, &StringGrid::CopyRefused);
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    // Rows 0 to 2 are written, so 3 rows of 3 columns count, the empty cells among them included.
    EXPECT_EQ(grid.SelectedWrittenCells(), 9);

    // One below the need, so the copy must be refused and the signal must carry the 9 cells asked
    // for.
    grid.SetCopyCellLimit(8);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toLongLong(), 9);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("stale"));

    grid.SetCopyCellLimit(9);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\tB\tC\n0.5\t\t-2\n\tx y\t\n"));
}

TEST_F(SmallGridTest, MouseClickShiftClickAndDragSelect) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 1, 1));
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(grid, 2, 2));
    EXPECT_EQ(grid.Selection(), (CellRange{1, 1, 2, 2}));
    grid.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\t-2\nx y\t\n"));

    // The header row is not a current cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 0, 0));
    // Row 2 is what the Shift+click left, so the click on the header changed nothing.
    EXPECT_EQ(grid.Row(), 2);

    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 0, 1));
    // A move event names no button that changed but lists the left one as held, which is what
    // makes it a drag.
    QMouseEvent move(QEvent::MouseMove, CellCentre(grid, 2, 3), grid.viewport()->mapToGlobal(CellCentre(grid, 2, 3)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(grid, 2, 3));
    EXPECT_EQ(grid.Selection(), (CellRange{0, 1, 2, 3}));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
}

// The line after a column in the header row is its edge: dragging it widens the column, whose
// number then shows whole, and the columns after it move along.
TEST_F(SmallGridTest, DraggingAHeaderEdgeWidensItsColumn) {
    // Too many digits for 64 pixels, so the cell shows a rounded form.
    grid.SetNumber(1, 1, -2.04756896557889E57);
    EXPECT_TRUE(grid.ShownCell(1, 1).rounded);
    // Column 1 fills x 65 to 128 and its line is at 2 * 65 - 1 = 129.
    const QPoint edge(2 * kPitchX - 1, kPitchY / 2);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    QMouseEvent move(QEvent::MouseMove, edge + QPoint(100, 0), grid.viewport()->mapToGlobal(edge + QPoint(100, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(100, 0));

    EXPECT_EQ(grid.ColWidth(1), StringGrid::kColWidth + 100);
    EXPECT_EQ(grid.ColWidth(0), StringGrid::kColWidth);
    EXPECT_EQ(grid.ShownCell(1, 1).text, "-2.04756896557889E57");
    EXPECT_EQ(grid.Selection(), (CellRange{0, 1, 0, 1})) << "the drag selects nothing";
    // Column 2 now begins 100 pixels further right, at 230; the click at 240 must find it there,
    // in the first row below the header.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2 * kPitchX + 100 + 10, kPitchY + 12));
    EXPECT_EQ(grid.Col(), 2);

    grid.SetColWidth(1, 1);
    EXPECT_EQ(grid.ColWidth(1), StringGrid::kMinColWidth);
}

// Ctrl+Shift+Right and Ctrl+Shift+Left widen and narrow the current column by the core's steps,
// within its limits; the current cell and the selection stay, and Shift alone still extends.
TEST_F(SmallGridTest, CtrlShiftArrowsWidenAndNarrowTheCurrentColumn) {
    const Qt::KeyboardModifiers resize = Qt::ControlModifier | Qt::ShiftModifier;
    grid.setFocus();
    grid.SetCurrentCell(1, 1);
    const struct {
        Qt::Key key;
        int presses;
        // Width after this step, counted on from the step before: 8 up, two more make 24, one back
        // makes 16. The long runs of 20 and 100 presses hit the limits and have to stop there.
        int width;
    } steps[] = {
        {Qt::Key_Right, 1, StringGrid::kColWidth + 8},
        {Qt::Key_Right, 2, StringGrid::kColWidth + 24},
        {Qt::Key_Left, 1, StringGrid::kColWidth + 16},
        {Qt::Key_Left, 20, StringGrid::kMinColWidth},
        {Qt::Key_Right, 100, lab::column_width::kMaxInFirstType},
    };
    for (const auto& step : steps) {
        for (int press = 0; press < step.presses; ++press) QTest::keyClick(&grid, step.key, resize);
        EXPECT_EQ(grid.ColWidth(1), step.width);
        EXPECT_EQ(grid.ColWidth(0), StringGrid::kColWidth);
        EXPECT_EQ(grid.ColLeft(2), grid.ColLeft(1) + step.width + StringGrid::kGridLineWidth);
        EXPECT_EQ(grid.Col(), 1);
        EXPECT_EQ(grid.Selection(), (CellRange{1, 1, 1, 1}));
    }
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.Selection(), (CellRange{1, 1, 2, 1}));
    EXPECT_EQ(grid.ColWidth(2), StringGrid::kColWidth);
}

// Classroom view's type on a large screen is taller than a row: the rows grow with it, and a
// click finds the row it lands on.
TEST_F(SmallGridTest, RowsGrowWhereTheTypeIsTallerThanThey) {
    EXPECT_EQ(grid.RowHeight(), StringGrid::kRowHeight);
    QFont large = grid.font();
    large.setPixelSize(40);
    grid.setFont(large);
    EXPECT_GE(grid.RowHeight(), QFontMetrics(large).height());
    // Worked out from the grid's present sizes, since the constants hold only for the default row
    // height. Two pitches down is the second row below the header.
    const QPoint secondRow(static_cast<int>(grid.ColLeft(1)) + grid.ColWidth(1) / 2,
                           2 * grid.RowPitch() + grid.RowHeight() / 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, secondRow);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    grid.setFont(QFont());
    EXPECT_EQ(grid.RowHeight(), StringGrid::kRowHeight);
}

TEST_F(SmallGridTest, DescribesTheCurrentCellForAccessibility) {
    EXPECT_EQ(grid.accessibleDescription(), QStringLiteral("row 1, column 0: 0.5"));
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.accessibleDescription(), QStringLiteral("row 2, column 1: x y"));
    // A new text in the current cell is described once the change is announced.
    grid.SetCell(1, 2, QStringLiteral("z"));
    RunEventLoopTurn();
    EXPECT_EQ(grid.accessibleDescription(), QStringLiteral("row 2, column 1: z"));
    // Shrinking the grid moves the current cell back inside.
    grid.SetRowCount(2);
    // Row 2 no longer exists, so row 1 is current, and column 1 is empty there. No loop turn is
    // needed for this update.
    EXPECT_EQ(grid.accessibleDescription(), QStringLiteral("row 1, column 1: "));
}

struct MoveCase {
    const char* name;
    Keys keys;
    int col;
    int row;
    // Kept apart from row because the viewport's height, and so the page, is known only once the
    // grid is shown.
    int pages = 0;  // added to row, in pages of fully visible rows
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class StringGridMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(StringGridMoveTest, KeysMoveTheCurrentCellAndKeepItInView) {
    StringGrid grid;
    grid.SetColCount(29);
    grid.SetRowCount(100);
    grid.resize(300, 200);
    grid.show();
    RunEventLoopTurn();
    for (const auto& [key, modifiers] : GetParam().keys) {
        QTest::keyClick(&grid, key, modifiers);
    }
    // Rows of 25 pixels below the 25-pixel header that fit wholly (the last line may be cut).
    const int page = (grid.viewport()->height() - kPitchY + 1) / kPitchY;
    const int expectedRow = GetParam().row + GetParam().pages * page;
    EXPECT_EQ(grid.Col(), GetParam().col);
    EXPECT_EQ(grid.Row(), expectedRow);
    EXPECT_EQ(grid.Selection(), (CellRange{grid.Col(), grid.Row(), grid.Col(), grid.Row()}));
    EXPECT_GE(grid.Row(), grid.TopRow());
    EXPECT_LT(grid.Row(), grid.TopRow() + page);
    const int x = grid.Col() * kPitchX - grid.horizontalScrollBar()->value();
    EXPECT_GE(x, 0);
    // The pitch less its grid line is the cell's 64 pixels, all of which must be in view.
    EXPECT_LE(x + kPitchX - 1, grid.viewport()->width());
}

// The start is column 0, row 1, as row 0 is fixed. PageDown ends at 1 plus one page; from the last
// row PageUp gives 99 less one page, and Home then returns from column 28 to 0. Sixty pages or
// forty columns run well past the end and must stop at 99 and 28.
INSTANTIATE_TEST_SUITE_P(
    Grid, StringGridMoveTest,
    testing::Values(MoveCase{"Start", {}, 0, 1},
                    MoveCase{"DownThrice", {{Qt::Key_Down, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Down, kNone}}, 0, 4},
                    MoveCase{"UpStopsBelowHeader", {{Qt::Key_Up, kNone}}, 0, 1},
                    MoveCase{"LeftStopsAtFirstColumn", {{Qt::Key_Left, kNone}}, 0, 1},
                    MoveCase{"EndGoesToLastColumn", {{Qt::Key_End, kNone}}, 28, 1},
                    MoveCase{"ControlEndGoesToLastCell", {{Qt::Key_End, Qt::ControlModifier}}, 28, 99},
                    MoveCase{"ControlHomeComesBack",
                             {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}},
                             0,
                             1},
                    MoveCase{"PageDown", {{Qt::Key_PageDown, kNone}}, 0, 1, 1},
                    MoveCase{"PageDownStopsAtLastRow", Keys(60, {Qt::Key_PageDown, kNone}), 0, 99},
                    MoveCase{"PageUpAfterLastRow",
                             {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, kNone}, {Qt::Key_Home, kNone}},
                             0,
                             99,
                             -1},
                    MoveCase{"RightStopsAtLastColumn", Keys(40, {Qt::Key_Right, kNone}), 28, 1}),
    [](const testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

TEST(StringGridTest, CopyOfHugeGridStopsAtTheLastUsedRow) {
    StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(kMaxRows);
    grid.SetCell(0, 0, QStringLiteral("Epoch"));
    grid.SetNumber(1, 5, 2.5);
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.Selection(), (CellRange{0, 0, 2, kMaxRows - 1}));
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    // Six lines for rows 0 to 5, each with two tabs; the two billion empty rows after the number
    // add nothing.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Epoch\t\t\n\t\t\n\t\t\n\t\t\n\t\t\n\t2.5\t\n"));
}

TEST(StringGridTest, ScrolledToTheEndOfHugeGridItPaintsTheLastRowBelowTheHeader) {
    StringGrid grid;
    grid.SetColCount(29);
    grid.resize(400, 300);
    grid.show();
    RunEventLoopTurn();
    grid.SetRowCount(kMaxRows);
    grid.SetCell(0, 0, QStringLiteral("Epoch"));
    grid.SetNumber(0, kMaxRows - 1, 1.0);
    RunEventLoopTurn();

    QScrollBar* bar = grid.verticalScrollBar();
    bar->setValue(bar->maximum());
    const int page = (grid.viewport()->height() - kPitchY + 1) / kPitchY;
    // The last row then closes the page: top row plus page less 1 is kMaxRows - 1.
    EXPECT_EQ(grid.TopRow(), kMaxRows - page);

    // Selecting a shown cell does not scroll; its highlight marks where the row is drawn.
    grid.SetCurrentCell(1, kMaxRows - 1);
    EXPECT_EQ(grid.TopRow(), kMaxRows - page);
    const QImage image = grid.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture includes the frame, while cell centres are relative to the viewport.
    const QPoint origin = grid.viewport()->geometry().topLeft();
    const auto pixel = [&](int col, int row) { return image.pixelColor(origin + CellCentre(grid, col, row)); };
    // The cells sampled here have no text, so the centre pixel shows the background.
    EXPECT_EQ(pixel(1, kMaxRows - 1), grid.palette().color(QPalette::Highlight));
    EXPECT_EQ(pixel(2, kMaxRows - 1), QColor(Qt::white));
    EXPECT_EQ(pixel(2, 0), grid.palette().color(QPalette::Button));
    EXPECT_EQ(CellCentre(grid, 1, kMaxRows - 1).y(), (1 + page - 1) * kPitchY + kPitchY / 2);
}

// Scrolling moves the pixels already on screen and paints only the rows that come into view:
// what the screen shows afterwards must be what a full repaint draws.
TEST(StringGridTest, ScrolledPicturesEqualFullRepaints) {
    StringGrid grid;
    grid.SetColCount(8);
    grid.SetRowCount(200);
    grid.SetCell(0, 0, QStringLiteral("Ep"));
    for (int row = 1; row < 200; ++row) {
        grid.SetNumber(0, row, row);
        // Spreads the numbers over columns 1 to 7, so that neighbouring rows look different and a
        // wrongly moved row shows.
        grid.SetNumber(1 + row % 7, row, -0.5 * row);
    }
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.SetCurrentCell(2, 3);

    // The steps add up. A jump of 60 rows leaves nothing on screen to move, and the last step goes
    // sideways and down at once.
    for (const auto& [dx, rows] : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, -1}, {0, 5}, {0, 60}, {70, 0}, {-70, 3}}) {
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value() + dx);
        grid.SetTopRow(grid.TopRow() + rows);
        RunEventLoopTurn();
        // Takes what is on the screen now, whereas grab below makes the widget draw itself afresh;
        // a common format keeps the comparison to the pixels.
        const QImage shown = grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, fresh) << "after scrolling by " << dx << " pixels and " << rows << " rows";
    }
    // Writes repaint only the rows they change.
    for (const int row : {grid.TopRow() + 1, 0}) {
        grid.SetNumber(3, row, 42.0);
        RunEventLoopTurn();
        RunEventLoopTurn();
        EXPECT_EQ(grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32),
                  grid.grab().toImage().convertToFormat(QImage::Format_RGB32))
            << "after writing row " << row;
    }
}

TEST(StringGridTest, WritingRowsNeverScrollsAndVisibleRowsRepaint) {
    // Counts paint events of the watched object; returning false passes them on, so painting goes
    // on as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                ++paints;
            }
            return false;
        }
    } counter;

    StringGrid grid;
    grid.SetColCount(29);
    grid.SetRowCount(10000);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    RunEventLoopTurn();
    // Installed on the viewport, where the cells are painted, and after the first paint, so the
    // first display is not counted.
    grid.viewport()->installEventFilter(&counter);

    std::vector<double> row(29, 0.125);
    for (int r = 5000; r < 6000; ++r) {
        grid.SetNumbers(r, row);
    }
    grid.SetRowCount(20000);
    // One turn sends the batched change, the next one paints what it asked for.
    RunEventLoopTurn();
    RunEventLoopTurn();
    EXPECT_EQ(grid.TopRow(), 1);
    const int paintsBefore = counter.paints;

    for (int r = 1; r < 5; ++r) {
        grid.SetNumbers(r, row);
    }
    RunEventLoopTurn();
    RunEventLoopTurn();
    // Four rows written in one turn cost one paint, since their changes are sent together.
    EXPECT_EQ(counter.paints, paintsBefore + 1);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Cell(28, 4), QStringLiteral("0.125"));
}

}  // namespace
