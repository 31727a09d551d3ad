#include "core/trace/trace_rows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace trace {
namespace {

// The grid is sized in 32-bit arithmetic: a count whose rows wrap gives a smaller grid, or one
// of the header alone, and a run's rows beyond it are neither shown nor written to the CSV.
TEST(GridRowsTest, TheGridHoldsTheRowsItsWrappedCountLeavesRoom) {
    const struct {
        std::int32_t epochs;
        std::uint64_t rowsRun;
        std::int32_t gridRows;
        std::uint64_t held;
    } cases[] = {
        {1000, 36, 12001, 36},
        {100, 1200, 1201, 1200},
        {1073741826, 36, 25, 24},     // 12 × epochs + 1 wraps to 25
        {178956971, 24, -2147483643, 0},  // wraps below zero: the grid keeps its header
        {-1, 12, -11, 0},
        {0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridRowsFor(c.epochs, 11), c.gridRows) << c.epochs;
        EXPECT_EQ(RowsTheGridHolds(c.epochs, 11, c.rowsRun), c.held) << c.epochs;
    }
}

}  // namespace
}  // namespace trace
