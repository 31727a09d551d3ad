// The trace grid's rows kept as a stepped run of the same set predicts them: every cell reads
// back as the tests' own delta rule computed it, whatever the grid was handed.

#include "platform/stepped_run_predictor.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/text/number_text.h"
#include "platform/grid_cells.h"
#include "support/reference_run.h"

namespace {

using platform::GridCells;

PatternSeq Inputs(const reference_run::Set& set) {
    PatternSeq patterns;
    for (const auto& lit : set.lit) {
        DoubleSeq pattern(25, 0.0);
        for (const int k : lit) pattern[k] = 1.0;
        patterns.push_back(pattern);
    }
    return patterns;
}

std::shared_ptr<platform::SteppedRunPredictor> PredictorFor(double rate, std::int32_t epochs) {
    const reference_run::Set& set = reference_run::BuiltInSet();
    return std::make_shared<platform::SteppedRunPredictor>(Inputs(set), set.targets, rate, epochs);
}

// Writes a run's rows into the grid as the window does, from grid row firstRow on.
std::int64_t WriteRun(GridCells& cells, double rate, std::int32_t epochs, int firstRow) {
    reference_run::Trace trace(rate, epochs);
    for (std::int64_t r = 1; trace.AdvanceTo(r); ++r) {
        const reference_run::Row& row = *trace.Find(r);
        const int gridRow = firstRow + static_cast<int>(r - 1);
        if (row.tss) {
            cells.SetText(0, gridRow, "TSS Value");
            cells.SetNumber(1, gridRow, row.values[1]);
        } else {
            cells.SetNumbers(gridRow, row.values);
        }
    }
    return trace.Rows();
}

// Every cell of the run's rows shows the text of the reference's number.
void ExpectRun(const GridCells& cells, double rate, std::int32_t epochs, int firstRow) {
    reference_run::Trace trace(rate, epochs);
    for (std::int64_t r = 1; trace.AdvanceTo(r); ++r) {
        const reference_run::Row& row = *trace.Find(r);
        const int gridRow = firstRow + static_cast<int>(r - 1);
        if (row.tss) {
            ASSERT_EQ(cells.Text(0, gridRow), "TSS Value") << gridRow;
            ASSERT_EQ(cells.Text(1, gridRow), numbers::FormatNumber(row.values[1])) << gridRow;
            ASSERT_TRUE(cells.IsEmpty(2, gridRow)) << gridRow;
            continue;
        }
        for (int c = 0; c < 29; ++c) {
            const std::optional<double> number = cells.Number(c, gridRow);
            ASSERT_TRUE(number) << c << "," << gridRow;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*number), std::bit_cast<std::uint64_t>(row.values[c]))
                << c << "," << gridRow;
            ASSERT_EQ(cells.Text(c, gridRow), numbers::FormatNumber(row.values[c])) << c << "," << gridRow;
        }
    }
}

struct TraceCase {
    const char* name;
    double rate;             // of the run written
    double predictorRate;    // of the run the predictor handed to the grid steps
    std::int32_t epochs;
    double maxBytesPerPatternRow;
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class TraceStoreTest : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceStoreTest, WholeTraceReadsBackCellByCellWithinItsBudget) {
    const TraceCase& c = GetParam();
    GridCells cells(29, 12 * c.epochs + 1);
    cells.SetRowPredictor(PredictorFor(c.predictorRate, c.epochs));
    const char* const headers[] = {"Ep", "Pat", "Output", "Error"};
    for (int col = 0; col < 4; ++col) cells.SetText(col, 0, headers[col]);
    const std::int64_t rows = WriteRun(cells, c.rate, c.epochs, 1);
    ExpectRun(cells, c.rate, c.epochs, 1);
    EXPECT_EQ(cells.Text(2, 0), "Output");
    EXPECT_EQ(cells.LastUsedRow(), rows);
    const double patternRows = static_cast<double>(rows - rows / 12);
    EXPECT_LE(static_cast<double>(cells.AllocatedBytes()) / patternRows, c.maxBytesPerPatternRow);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TraceStoreTest,
    testing::Values(TraceCase{"DefaultRateUntilItDiverges", 0.25, 0.25, 1000, 16.0},
                    TraceCase{"ConvergingRate", 0.05, 0.05, 3000, 16.0},
                    // A run of another rate predicts nothing; the trace is kept all the same.
                    TraceCase{"PredictorOfAnotherRate", 0.05, 0.25, 50, 300.0}),
    [](const testing::TestParamInfo<TraceCase>& p) { return std::string(p.param.name); });

// An interrupted run's last row can stay at the top of the next run's trace.
TEST(TraceStoreTest, RowOfAnotherRunAboveANewRunIsKept) {
    GridCells cells(29, 2000);
    cells.SetRowPredictor(PredictorFor(0.05, 100));
    reference_run::Trace old(0.25, 100);
    old.AdvanceTo(500);
    const reference_run::Row stale = *old.Find(500 - (old.Find(500)->tss ? 1 : 0));
    cells.SetNumbers(1, stale.values);
    const std::int64_t rows = WriteRun(cells, 0.05, 100, 2);
    ExpectRun(cells, 0.05, 100, 2);
    for (int c = 0; c < 29; ++c) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*cells.Number(c, 1)), std::bit_cast<std::uint64_t>(stale.values[c]));
    }
    EXPECT_EQ(cells.LastUsedRow(), rows + 1);
}


// The rows a long run writes take well under a byte each; a row written over with other numbers
// is kept in full beside them, and after the cells are cleared the run's rows, "TSS Value"
// texts included, are kept as predicted again.
TEST(TraceStoreTest, LongRunTakesUnderAByteARowAndRowsWrittenOverAreKept) {
    constexpr std::int32_t kEpochs = 30000;
    GridCells cells(29, 12 * kEpochs + 1);
    cells.SetText(0, 0, "Ep");
    cells.SetRowPredictor(PredictorFor(0.05, kEpochs));
    const std::int64_t rows = WriteRun(cells, 0.05, kEpochs, 1);
    EXPECT_LT(static_cast<double>(cells.AllocatedBytes()) / static_cast<double>(rows), 1.0);

    const double odd[] = {-1.0, 0.5};
    cells.SetNumbers(1000, odd);
    cells.SetText(0, 1190, "x");
    reference_run::Trace trace(0.05, kEpochs);
    for (const int row : {999, 1000, 1001, 1189, 1190, 1191}) {
        trace.AdvanceTo(row);
        const reference_run::Row& expected = *trace.Find(row);
        ASSERT_FALSE(expected.tss) << row;
        for (int c = 0; c < 29; ++c) {
            double shown = expected.values[c];
            if (row == 1000 && c < 2) shown = odd[c];
            if (row == 1190 && c == 0) {
                EXPECT_EQ(cells.Text(c, row), "x");
                continue;
            }
            ASSERT_EQ(cells.Text(c, row), numbers::FormatNumber(shown)) << c << "," << row;
        }
    }
    EXPECT_EQ(cells.Text(0, 0), "Ep");
    EXPECT_EQ(cells.LastUsedRow(), rows);

    cells.Clear();
    const std::size_t cleared = cells.AllocatedBytes();
    WriteRun(cells, 0.05, 300, 1);
    ExpectRun(cells, 0.05, 300, 1);
    EXPECT_LT(cells.AllocatedBytes(), cleared + 1000);
}

}  // namespace
