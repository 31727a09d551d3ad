/*
 * Checks that a grid row read back as a trace row carries the very doubles that were written, not
 * the shorter text its cell shows. One six-row grid holds a pattern row, two TSS rows and a
 * spoiled row, and each read must come back as the right kind.
 */
#include "platform/grid_trace_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/record.h"
#include "platform/grid_cells.h"

namespace {

using trace::TraceRow;

TEST(GridTraceRowTest, RowsReadBackWithTheirExactNumbers) {
    platform::GridCells cells(kRecordFields, 6);
    cells.SetText(0, 0, "Ep");
    std::vector<double> record(kRecordFields, 0.0);
    record[record_field::kError] = 0.1 + 0.2;  // more digits than the cell shows
    record[record_field::kFirstWeight + 24] = -1.9140625;
    cells.SetNumbers(1, record);
    cells.SetText(0, 2, "TSS Value");
    cells.SetNumber(kTssValueCell, 2, 6192.0);
    cells.SetNumbers(3, record);
    cells.SetText(7, 3, "typed");  // one cell that is no number spoils the row
    cells.SetText(0, 4, "TSS Value");  // its number was never written

    const TraceRow pattern = platform::ReadTraceRow(cells, 1);
    EXPECT_EQ(pattern.kind, TraceRow::Kind::Pattern);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), pattern.values.begin()));

    const TraceRow tss = platform::ReadTraceRow(cells, 2);
    EXPECT_EQ(tss.kind, TraceRow::Kind::Tss);
    EXPECT_EQ(tss.values[kTssValueCell], 6192.0);
    // Row 4 has the label without its number, so the value must be NaN, which an equality check
    // could not confirm because NaN equals nothing.
    EXPECT_TRUE(std::isnan(platform::ReadTraceRow(cells, 4).values[kTssValueCell]));

    // Row 5 is the last of the six and was never written; 6 and -1 lie outside the grid.
    const struct {
        int row;
        const char* why;
    } empties[] = {{0, "the header"}, {3, "a cell that is no number"}, {5, "a row without cells"}, {6, "past the end"},
                   {-1, "before the start"}};
    for (const auto& e : empties) EXPECT_EQ(platform::ReadTraceRow(cells, e.row).kind, TraceRow::Kind::Empty) << e.why;
}

}  // namespace
