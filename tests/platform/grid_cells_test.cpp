/*
 * Pins down how a sparse grid of cells behaves, where a cell is empty, a number or a text and the
 * latest write decides which. Tests write single cells or whole rows, change the grid's size, then
 * read back through the cell text, the emptiness check and the last used row, which is -1 when
 * nothing is filled. Page and byte counts show that storage comes in pages of 256 rows and follows
 * the rows written, not the row count. Cell calls take the column first and the row second.
 */
#include "platform/grid_cells.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::GridCells;

// So close to INT_MAX that rounding up to whole pages in int, as in (rows + 255) / 256, would
// overflow.
constexpr int kMaxRows = INT_MAX - 6;  // 2147483641
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a test writes into a cell.
struct Write {
    const char* name;
    // Picks the setter: text is read only when this is true and number only when it is false, so
    // number cases can leave text null.
    bool isText;
    double number;
    const char* text;
    const char* shown;
    // True only for the empty text. A stored zero shows "0" and counts as filled.
    bool empty;
};

class GridCellsWriteTest : public testing::TestWithParam<Write> {};

TEST_P(GridCellsWriteTest, CellShowsWhatWasWritten) {
    const Write& w = GetParam();
    GridCells cells(29, 10);
    if (w.isText) {
        cells.SetText(3, 7, w.text);
    } else {
        cells.SetNumber(3, 7, w.number);
    }
    EXPECT_EQ(cells.Text(3, 7), w.shown);
    EXPECT_EQ(cells.IsEmpty(3, 7), w.empty);
    // Neighbours on the same page stay empty.
    EXPECT_TRUE(cells.IsEmpty(2, 7));
    EXPECT_TRUE(cells.IsEmpty(4, 7));
    EXPECT_TRUE(cells.IsEmpty(3, 6));
    EXPECT_TRUE(cells.IsEmpty(3, 8));
    // Writing an empty text leaves the row unused, so the result is -1 although a setter ran.
    EXPECT_EQ(cells.LastUsedRow(), w.empty ? -1 : 7);
}

// Text must come back byte for byte: "1e3" is not turned into a number, and multi-byte UTF-8 is
// kept as written.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridCellsWriteTest,
    testing::Values(Write{"Half", false, 0.5, nullptr, "0.5", false},
                    Write{"NegativeInteger", false, -2.0, nullptr, "-2", false},
                    Write{"Zero", false, 0.0, nullptr, "0", false},
                    Write{"Quarter", false, 1.25, nullptr, "1.25", false},
                    Write{"Infinity", false, kInf, nullptr, "INF", false},
                    Write{"NegativeInfinity", false, -kInf, nullptr, "-INF", false},
                    Write{"NotANumber", false, std::numeric_limits<double>::quiet_NaN(), nullptr,
                          "NAN", false},
                    Write{"Text", true, 0.0, "TSS Value", "TSS Value", false},
                    Write{"Utf8Text", true, 0.0, "\xCE\x94w \xE2\x86\x92 0", "\xCE\x94w \xE2\x86\x92 0",
                          false},
                    Write{"TextThatLooksLikeANumber", true, 0.0, "1e3", "1e3", false},
                    Write{"EmptyText", true, 0.0, "", "", true}),
    [](const testing::TestParamInfo<Write>& p) { return std::string(p.param.name); });

// Every NaN, whatever its sign and payload, must read as a number, never as an empty or
// text cell.
TEST(GridCellsTest, EveryNanPayloadReadsAsNan) {
    // A store that marks empty or text cells with spare NaN bit patterns would confuse some of
    // these values with its own marks.
    GridCells cells(4, 4);
    const std::uint64_t lows[] = {0, 1, 2, 3, 0xFFFF, 0x0000'FFFF'FFFF'FFFFULL};
    int checked = 0;
    // These are the top 16 bits with every exponent bit set. The sign is added separately, and the
    // low 48 bits come from the list: 0x7FF8 with low 1 gives 0x7FF8000000000001.
    for (std::uint64_t high = 0x7FF0; high <= 0x7FFF; ++high) {
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{0x8000}}) {
            for (const std::uint64_t low : lows) {
                const std::uint64_t bits = ((high | sign) << 48) | low;
                const double value = std::bit_cast<double>(bits);
                if (!std::isnan(value)) {
                    continue;  // the infinities
                }
                // The same value goes through both the single-cell and the whole-row setter, since
                // either could miss a NaN that the other handles.
                cells.SetNumber(1, 2, value);
                std::vector<double> row(4, value);
                cells.SetNumbers(3, row);
                ASSERT_EQ(cells.Text(1, 2), "NAN") << std::hex << bits;
                ASSERT_FALSE(cells.IsEmpty(1, 2)) << std::hex << bits;
                ASSERT_EQ(cells.Text(3, 3), "NAN") << std::hex << bits;
                ++checked;
            }
        }
    }
    // 16 high parts, 2 signs and 6 low parts make 192 patterns; taking off the two infinities
    // leaves 190.
    EXPECT_GT(checked, 150);
}

TEST(GridCellsTest, OverwritingChangesKindOfCell) {
    GridCells cells(5, 5);
    cells.SetText(1, 1, "abc");
    cells.SetNumber(1, 1, 3.0);
    EXPECT_EQ(cells.Text(1, 1), "3");
    cells.SetText(1, 1, "xyz");
    EXPECT_EQ(cells.Text(1, 1), "xyz");
    const double row[] = {7.0, 8.0};
    // The row write must replace the text in column 1 just as a single number write would.
    cells.SetNumbers(1, row);
    EXPECT_EQ(cells.Text(1, 1), "8");
    cells.SetText(1, 1, "");
    EXPECT_TRUE(cells.IsEmpty(1, 1));
    // Erasing one cell leaves its neighbour from the same row write in place.
    EXPECT_EQ(cells.Text(0, 1), "7");
    // A text that replaced a number must not bring the number back once erased.
    cells.SetNumber(2, 2, 9.0);
    cells.SetText(2, 2, "t");
    cells.SetText(2, 2, "");
    EXPECT_EQ(cells.Text(2, 2), "");
}

TEST(GridCellsTest, SetNumbersFillsFromColumnZeroAndStopsAtLastColumn) {
    GridCells cells(3, 4);
    cells.SetText(2, 1, "kept?");
    const double shortRow[] = {1.0, 2.0};
    // Two numbers for three columns: column 2 is not touched and keeps its text.
    cells.SetNumbers(1, shortRow);
    EXPECT_EQ(cells.Text(0, 1), "1");
    EXPECT_EQ(cells.Text(1, 1), "2");
    EXPECT_EQ(cells.Text(2, 1), "kept?");

    const double longRow[] = {4.0, 5.0, 6.0, 7.0, 8.0};
    // Columns 0 to 2 take 4, 5 and 6; the 7 and 8 have no column and are dropped.
    cells.SetNumbers(2, longRow);
    EXPECT_EQ(cells.Text(2, 2), "6");
    EXPECT_TRUE(cells.IsEmpty(0, 3));  // the excess did not spill into the next row
    // Widening the grid would reveal the 7 and 8 if they had been kept out of sight.
    cells.SetColCount(5);
    EXPECT_TRUE(cells.IsEmpty(3, 2));
    EXPECT_TRUE(cells.IsEmpty(4, 2));
}

struct Outside {
    const char* name;
    int col;
    int row;
};

class GridCellsOutsideTest : public testing::TestWithParam<Outside> {};

// A write past the grid is dropped and the cell stays empty once the grid grows over it.
TEST_P(GridCellsOutsideTest, WriteIsIgnoredAndNeverReappears) {
    const Outside& o = GetParam();
    GridCells cells(29, 10);
    cells.SetNumber(o.col, o.row, 1.5);
    cells.SetText(o.col, o.row, "lost");
    // A row write starts at column 0, so it lies outside only when the row does. For a case such
    // as column 29, row 2 it would fill real cells and break the checks below.
    if (o.col == 0) {
        const double row[] = {1.0, 2.0};
        cells.SetNumbers(o.row, row);
    }
    EXPECT_EQ(cells.Text(o.col, o.row), "");
    EXPECT_TRUE(cells.IsEmpty(o.col, o.row));
    // A refused write must not allocate a page either.
    EXPECT_EQ(cells.PageCount(), 0u);
    EXPECT_EQ(cells.LastUsedRow(), -1);

    // Rows 10 and 700 and columns 29 and 35 are now inside the grid, so a write that had been kept
    // would show. Negative positions and the extremes stay outside and still read as empty.
    cells.SetRowCount(1000);
    cells.SetColCount(40);
    EXPECT_EQ(cells.Text(o.col, o.row), "");
    EXPECT_EQ(cells.LastUsedRow(), -1);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridCellsOutsideTest,
                         testing::Values(Outside{"RowAtCount", 0, 10}, Outside{"RowFarBelow", 3, 700},
                                         Outside{"ColAtCount", 29, 2}, Outside{"ColFarRight", 35, 0},
                                         Outside{"NegativeRow", 0, -1}, Outside{"NegativeCol", -1, 3},
                                         Outside{"Extremes", INT_MIN, INT_MAX}),
                         [](const testing::TestParamInfo<Outside>& p) {
                             return std::string(p.param.name);
                         });

TEST(GridCellsTest, CountsAreAtLeastOne) {
    // Counts below 1 are raised to 1 by the constructor and by both setters, so cell (0, 0) exists
    // in every grid.
    GridCells cells(0, -3);
    EXPECT_EQ(cells.ColCount(), 1);
    EXPECT_EQ(cells.RowCount(), 1);
    cells.SetRowCount(20);
    cells.SetColCount(7);
    cells.SetRowCount(0);
    cells.SetColCount(-1);
    EXPECT_EQ(cells.RowCount(), 1);
    EXPECT_EQ(cells.ColCount(), 1);
    cells.SetNumber(0, 0, 4.0);
    EXPECT_EQ(cells.Text(0, 0), "4");
}

// Fills rows 0..rows-1 with number r*100+c, and a text at (1, textRow).
void FillNumbered(GridCells& cells, int rows, int textRow) {
    std::vector<double> row(cells.ColCount());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cells.ColCount(); ++c) {
            // Makes each number name its own cell: row 299, column 2 holds 29902. The note written
            // after the loop replaces the number in column 1 of its row.
            row[c] = r * 100 + c;
        }
        cells.SetNumbers(r, row);
    }
    cells.SetText(1, textRow, "note");
}

// The parameter is the number of rows kept.
class GridCellsShrinkTest : public testing::TestWithParam<int> {};

// Shrinking to a row inside a page, on a page boundary and to one row; then growing again.
TEST_P(GridCellsShrinkTest, ShrinkingRowsDiscardsTheRemovedRows) {
    const int kept = GetParam();
    GridCells cells(29, 600);
    // The note in row 450 lies below every kept count used here, so each shrink has a text to
    // discard as well as numbers.
    FillNumbered(cells, 600, 450);
    cells.SetText(2, kept - 1, "last kept");
    cells.SetRowCount(kept);
    EXPECT_EQ(cells.LastUsedRow(), kept - 1);
    // Rounds up to whole pages of 256 rows: 300 rows need 2 pages, 256 need 1 and a single row
    // needs 1.
    EXPECT_EQ(cells.PageCount(), static_cast<std::size_t>((kept + 255) / 256));
    // Growing back must bring up empty rows, not the old contents.
    cells.SetRowCount(600);
    EXPECT_EQ(cells.LastUsedRow(), kept - 1);
    EXPECT_EQ(cells.Text(0, 0), "0");
    EXPECT_EQ(cells.Text(28, kept - 1), std::to_string((kept - 1) * 100 + 28));
    EXPECT_EQ(cells.Text(2, kept - 1), "last kept");
    // Takes the first two removed rows, the row of the note, both sides of the page boundary at
    // 512 and the last row.
    for (const int row : {kept, kept + 1, 450, 511, 512, 599}) {
        for (int c = 0; c < 29; ++c) {
            ASSERT_TRUE(cells.IsEmpty(c, row)) << "col " << c << " row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, GridCellsShrinkTest, testing::Values(300, 256, 1));

TEST(GridCellsTest, ShrinkingColumnsDiscardsTheRemovedColumns) {
    GridCells cells(29, 300);
    // 300 rows span two pages, so the column change has to be applied to both; the checks read
    // rows 17 and 299, one from each.
    FillNumbered(cells, 300, 260);
    cells.SetText(20, 5, "gone");
    cells.SetColCount(3);
    EXPECT_EQ(cells.Text(2, 299), "29902");
    EXPECT_EQ(cells.Text(1, 260), "note");
    EXPECT_EQ(cells.Text(3, 0), "");  // outside now
    // Columns 3 to 28 come back empty, including the text that stood at column 20, while columns 0
    // to 2 keep their contents.
    cells.SetColCount(29);
    EXPECT_EQ(cells.Text(0, 17), "1700");
    EXPECT_EQ(cells.Text(2, 17), "1702");
    EXPECT_EQ(cells.Text(1, 260), "note");
    EXPECT_TRUE(cells.IsEmpty(3, 17));
    EXPECT_TRUE(cells.IsEmpty(20, 5));
    EXPECT_TRUE(cells.IsEmpty(28, 299));
    // Writes after the relayout land where they belong.
    cells.SetNumber(28, 299, 1.0);
    EXPECT_EQ(cells.Text(28, 299), "1");
    EXPECT_EQ(cells.Text(0, 299), "29900");
}

TEST(GridCellsTest, ClearEmptiesEveryCellAndKeepsCounts) {
    GridCells cells(29, 1000);
    FillNumbered(cells, 700, 3);
    cells.Clear();
    EXPECT_EQ(cells.RowCount(), 1000);
    EXPECT_EQ(cells.ColCount(), 29);
    // The 700 filled rows took three pages; clearing gives them all up but leaves the grid's size
    // alone.
    EXPECT_EQ(cells.PageCount(), 0u);
    EXPECT_EQ(cells.LastUsedRow(), -1);
    EXPECT_EQ(cells.Text(1, 3), "");
    EXPECT_TRUE(cells.IsEmpty(0, 0));
    EXPECT_TRUE(cells.IsEmpty(28, 699));
    // Cleared cells can be written again.
    cells.SetNumber(5, 5, 2.5);
    EXPECT_EQ(cells.Text(5, 5), "2.5");
    EXPECT_EQ(cells.LastUsedRow(), 5);
}

TEST(GridCellsTest, LastUsedRowInLooksOnlyAtTheGivenColumnsAndRows) {
    GridCells cells(10, 5000);
    cells.SetNumber(0, 10, 1.0);
    cells.SetNumber(5, 4000, 1.0);
    cells.SetText(2, 300, "x");
    EXPECT_EQ(cells.LastUsedRow(), 4000);
    // The arguments are two corners, each column before row. Columns up to 4 leave out the number
    // in column 5, row 4000, so the text in row 300 is the last one found.
    EXPECT_EQ(cells.LastUsedRowIn(0, 0, 4, 4999), 300);
    EXPECT_EQ(cells.LastUsedRowIn(0, 0, 1, 4999), 10);
    EXPECT_EQ(cells.LastUsedRowIn(0, 0, 9, 3999), 300);
    EXPECT_EQ(cells.LastUsedRowIn(0, 11, 1, 4999), -1);
    EXPECT_EQ(cells.LastUsedRowIn(6, 0, 9, 4999), -1);
    // Corners beyond the grid are cut back to it, so this equals a search of the whole grid.
    EXPECT_EQ(cells.LastUsedRowIn(-5, -5, 100, INT_MAX), 4000);
    // Overwriting with empty text counts as unused.
    cells.SetText(5, 4000, "");
    EXPECT_EQ(cells.LastUsedRow(), 300);
}

TEST(GridCellsTest, HugeRowCountCostsOnlyTheWrittenPages) {
    GridCells cells(29, 2);
    cells.SetRowCount(kMaxRows);
    EXPECT_EQ(cells.RowCount(), 2147483641);
    EXPECT_EQ(cells.PageCount(), 0u);

    std::vector<double> row(29);
    for (int c = 0; c < 29; ++c) {
        row[c] = c + 0.5;
    }
    // Rows count from 0, so this is the last valid row, 2147483640.
    cells.SetNumbers(kMaxRows - 1, row);
    cells.SetNumber(0, 0, -1.0);
    cells.SetText(28, kMaxRows - 1, "end");
    cells.SetNumber(0, kMaxRows, 3.0);  // one past the end

    EXPECT_EQ(cells.Text(0, 0), "-1");
    EXPECT_EQ(cells.Text(0, kMaxRows - 1), "0.5");
    EXPECT_EQ(cells.Text(27, kMaxRows - 1), "27.5");
    EXPECT_EQ(cells.Text(28, kMaxRows - 1), "end");
    EXPECT_TRUE(cells.IsEmpty(0, kMaxRows - 2));
    EXPECT_TRUE(cells.IsEmpty(0, 1'000'000'000));
    EXPECT_EQ(cells.LastUsedRow(), kMaxRows - 1);
    EXPECT_EQ(cells.PageCount(), 2u);
    // Two pages of 256 rows with 29 doubles take 118784 bytes; the rest of the limit is room for
    // texts and bookkeeping.
    EXPECT_LT(cells.AllocatedBytes(), 200'000u);

    cells.Clear();
    EXPECT_EQ(cells.PageCount(), 0u);
    EXPECT_EQ(cells.RowCount(), kMaxRows);
    cells.SetNumber(3, kMaxRows - 1, 1.0);
    // Shrinking from over two billion rows to 10 must also drop the page that holds the old last
    // row.
    cells.SetRowCount(10);
    EXPECT_EQ(cells.PageCount(), 0u);
    EXPECT_EQ(cells.LastUsedRow(), -1);
}

TEST(GridCellsTest, WrittenRowOf29NumbersTakesAtMost256Bytes) {
    constexpr int kRows = 100'000;
    GridCells cells(29, kMaxRows);
    FillNumbered(cells, kRows, 0);
    cells.SetText(1, 0, "");
    // The numbers alone take 29 * 8 = 232 bytes a row, which leaves 24 bytes a row for all
    // overhead, counting the unfilled end of the last page.
    EXPECT_LE(cells.AllocatedBytes(), 256u * kRows);
    EXPECT_EQ(cells.Text(28, kRows - 1), "9999928");
}

}  // namespace
