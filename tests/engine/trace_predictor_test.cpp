/*
 * Checks that each pattern row of a reference training run can be computed bit for bit from the
 * pattern row before it, and that a grid holding such a predictor gives the whole run back
 * unchanged within a memory budget. The reference run supplies both the training set the predictor
 * is built from and the rows it is judged against. Predictor tests feed in one 29-number record
 * and compare the next. Grid tests write a run with WriteRun and read it back with ExpectRun,
 * which must get the same rate, epoch count and first row to regenerate the same numbers.
 */
#include "engine/trace_predictor.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "core/text/number_text.h"
#include "platform/grid_cells.h"
#include "support/reference_run.h"

namespace {

using platform::GridCells;
using Record = std::array<double, 29>;

// Expands each list of lit positions into 25 inputs: a list holding 0 and 3 becomes 1, 0, 0, 1 and
// then zeros. Positions must lie in 0..24, since nothing here checks them.
PatternSeq Inputs(const reference_run::Set& set) {
    PatternSeq patterns;
    for (const auto& lit : set.lit) {
        DoubleSeq pattern(25, 0.0);
        for (const int k : lit) pattern[k] = 1.0;
        patterns.push_back(pattern);
    }
    return patterns;
}

std::shared_ptr<TracePredictor> PredictorFor(double rate, const reference_run::Set& set = reference_run::BuiltInSet()) {
    return std::make_shared<TracePredictor>(Inputs(set), set.targets, rate);
}

// Compares bit patterns because == would call 0.0 and -0.0 equal and a NaN unequal to itself.
bool SameBits(const Record& a, const Record& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
    }
    return true;
}

// Every pattern row of a run follows from the pattern row before it (the TSS row between
// epochs left out), bit for bit, until the numbers leave the range of a double.
TEST(TracePredictorTest, PredictsEveryPatternRowOfAReferenceRunFromTheOneBefore) {
    for (const double rate : {0.25, 0.05, 0.01}) {
        const auto predictor = PredictorFor(rate);
        reference_run::Trace trace(rate, 300);
        Record previous{};
        bool havePrevious = false;
        int predicted = 0;
        for (std::int64_t r = 1; trace.AdvanceTo(r); ++r) {
            const reference_run::Row& row = *trace.Find(r);
            // Skipping before previous is updated means the first pattern row of an epoch is
            // predicted from the last pattern row of the epoch before.
            if (row.tss) continue;
            // Columns 2 and 3 decide whether a prediction is demanded; previous moves on either
            // way.
            const bool finite = std::isfinite(row.values[2]) && std::isfinite(row.values[3]);
            if (havePrevious && finite) {
                Record next{};
                ASSERT_TRUE(predictor->Predict(previous, next)) << "rate " << rate << " row " << r;
                ASSERT_TRUE(SameBits(next, row.values)) << "rate " << rate << " row " << r;
                ++predicted;
            }
            previous = row.values;
            havePrevious = true;
        }
        // 300 epochs of 11 patterns give at most 3299 predictions, as the first row has no
        // predecessor. The floor keeps the test from passing when nearly every row was skipped.
        EXPECT_GT(predicted, 2000) << rate;
    }
}

// The two numbers go into columns 0 and 1 of a record that is otherwise zero, so they alone can
// cause the refusal.
struct Refusal {
    const char* name;
    double epoch;
    double pattern;
};

class TracePredictorRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(TracePredictorRefusalTest, RowThatIsNoPatternRowOfTheSetGetsNoPrediction) {
    Record previous{};
    previous[0] = GetParam().epoch;
    previous[1] = GetParam().pattern;
    Record next{};
    EXPECT_FALSE(PredictorFor(0.25)->Predict(previous, next));
}

// Valid patterns are 0 to 10, so 11 is the first one past the set. 4294967296 is 2^32, one more
// than an unsigned 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Rows, TracePredictorRefusalTest,
    testing::Values(Refusal{"PatternPastTheSet", 0, 11}, Refusal{"NegativePattern", 0, -1},
                    Refusal{"FractionalPattern", 0, 0.5}, Refusal{"NegativeEpoch", -1, 0},
                    Refusal{"EpochPast32Bits", 4294967296.0, 0},
                    Refusal{"NanEpoch", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// Pattern 10 is the last of the set, so the next row is pattern 0 of the following epoch;
// 4294967295 is the largest unsigned 32-bit value.
TEST(TracePredictorTest, LastPatternOfTheLastEpochOf32BitsWrapsToTheNextEpochNumber) {
    Record previous{};
    previous[0] = 4294967294.0;
    previous[1] = 10;
    Record next{};
    ASSERT_TRUE(PredictorFor(0.25)->Predict(previous, next));
    EXPECT_EQ(next[0], 4294967295.0);
    EXPECT_EQ(next[1], 0.0);
    // All-zero weights: output 0, error the first target.
    EXPECT_EQ(next[2], 0.0);
    EXPECT_EQ(next[3], 0.0);
}

TEST(TracePredictorTest, UnusableTrainingSetPredictsNothing) {
    Record previous{};
    Record next{};
    // Each training set below breaks one rule: no patterns, too few targets, patterns of unequal
    // length, too many inputs.
    EXPECT_FALSE(TracePredictor({}, {}, 0.25).Predict(previous, next));
    EXPECT_FALSE(TracePredictor({{1.0}, {1.0}}, {1.0}, 0.25).Predict(previous, next));  // a target short
    EXPECT_FALSE(TracePredictor({{1.0}, {1.0, 0.0}}, {1.0, 2.0}, 0.25).Predict(previous, next));
    // A record has 4 leading columns and 25 weights, so a pattern of 26 inputs has no column for
    // its last weight.
    EXPECT_FALSE(TracePredictor({DoubleSeq(26, 1.0)}, {1.0}, 0.25).Predict(previous, next));
}

// Writes a run's rows into the grid as the window does, from grid row firstRow on.
std::int64_t WriteRun(GridCells& cells, double rate, std::int32_t epochs, int firstRow) {
    reference_run::Trace trace(rate, epochs);
    for (std::int64_t r = 1; trace.AdvanceTo(r); ++r) {
        const reference_run::Row& row = *trace.Find(r);
        // Reference rows count from 1, so with firstRow 1 the grid row equals r, and row 0 stays
        // free for headers.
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
    // A second trace is computed from scratch, so the expected numbers do not come from the grid
    // under test.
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
        // The bits are compared as well as the text, because formatting can round away a
        // difference in the last digits.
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
    double predictorRate;    // of the predictor handed to the grid
    std::int32_t epochs;
    // 29 plain doubles take 232 bytes. A limit of 16 therefore holds only if most rows are not
    // stored in full, while 300 leaves room to store every one.
    double maxBytesPerPatternRow;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class TraceStoreTest : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceStoreTest, WholeTraceReadsBackCellByCellWithinItsBudget) {
    const TraceCase& c = GetParam();
    // An epoch takes 12 rows, 11 patterns and one TSS row, and row 0 holds the headers: 1000
    // epochs need 12001 rows.
    GridCells cells(29, 12 * c.epochs + 1);
    cells.SetRowPredictor(PredictorFor(c.predictorRate));
    const char* const headers[] = {"Ep", "Pat", "Output", "Error"};
    for (int col = 0; col < 4; ++col) cells.SetText(col, 0, headers[col]);
    const std::int64_t rows = WriteRun(cells, c.rate, c.epochs, 1);
    ExpectRun(cells, c.rate, c.epochs, 1);
    EXPECT_EQ(cells.Text(2, 0), "Output");
    EXPECT_EQ(cells.LastUsedRow(), rows);
    // Takes off the TSS rows: 12000 rows hold 1000 of them, leaving 11000 pattern rows to share
    // the bytes.
    const double patternRows = static_cast<double>(rows - rows / 12);
    EXPECT_LE(static_cast<double>(cells.AllocatedBytes()) / patternRows, c.maxBytesPerPatternRow);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TraceStoreTest,
    testing::Values(TraceCase{"DefaultRateUntilItDiverges", 0.25, 0.25, 1000, 16.0},
                    TraceCase{"ConvergingRate", 0.05, 0.05, 3000, 16.0},
                    // A predictor of another rate foretells nothing; the trace is kept all the same.
                    TraceCase{"PredictorOfAnotherRate", 0.05, 0.25, 50, 300.0}),
    [](const testing::TestParamInfo<TraceCase>& p) { return std::string(p.param.name); });

// An interrupted run's last row can stay at the top of the next run's trace.
TEST(TraceStoreTest, RowOfAnotherRunAboveANewRunIsKept) {
    GridCells cells(29, 2000);
    cells.SetRowPredictor(PredictorFor(0.05));
    reference_run::Trace old(0.25, 100);
    old.AdvanceTo(500);
    // Two TSS rows never adjoin, so one step back from a TSS row is a pattern row.
    const reference_run::Row stale = *old.Find(500 - (old.Find(500)->tss ? 1 : 0));
    // This row comes from rate 0.25 but the predictor works at 0.05, so the new run's first row
    // has an unrelated row above it.
    cells.SetNumbers(1, stale.values);
    const std::int64_t rows = WriteRun(cells, 0.05, 100, 2);
    ExpectRun(cells, 0.05, 100, 2);
    for (int c = 0; c < 29; ++c) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*cells.Number(c, 1)), std::bit_cast<std::uint64_t>(stale.values[c]));
    }
    EXPECT_EQ(cells.LastUsedRow(), rows + 1);
}

}  // namespace
