// The stepped run against the engine itself: every row and the trained weights, bit for bit.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/patterns/pattern_set.h"
#include "core/trace/stepped_run.h"
#include "support/engine_rows.h"

namespace {

using trace::TraceRow;
using support::EngineRun;
using support::RunEngine;

// Comparing bytes lets a NaN equal the same NaN and tells 0.0 from -0.0, which matters because
// some runs go past the range of a double. The length is sizeof(values), so values must hold its
// numbers inline, as a fixed-size array does.
bool SameBits(const TraceRow& a, const TraceRow& b) {
    return a.kind == b.kind && std::memcmp(a.values.data(), b.values.data(), sizeof(a.values)) == 0;
}

// Gives the weights as integers so that EXPECT_EQ compares their exact bits as well as their
// number.
std::vector<std::uint64_t> Bits(const DoubleSeq& values) {
    std::vector<std::uint64_t> bits(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) std::memcpy(&bits[i], &values[i], sizeof(double));
    return bits;
}

TEST(SteppedRunVersusEngineTest, EveryRowAndTheWeightsEqualTheEnginesBitForBit) {
    const PatternSeq digits = patterns::BuiltInDigits().Inputs();
    const DoubleSeq targets = patterns::BuiltInDigits().Targets();
    const struct {
        const char* name;
        PatternSeq patterns;
        DoubleSeq targets;
        double rate;
        std::int32_t epochs;
        // An epoch of the digits gives 11 pattern rows and a TSS row, so 12 * 268 is a run that
        // ends after 268 epochs, short of its limit. The three-input case has 3 rows per epoch and
        // ends after epoch 30 counted from 0, hence 31 epochs; its surplus third target adds no
        // row.
        std::size_t rows;
    } cases[] = {
        {"diverging to the epoch limit", digits, targets, 0.25, 100, 12 * 100},
        {"diverging past the range of a double", digits, targets, 0.25, 300, 12 * 268},
        {"a negative limit read unsigned", digits, targets, 0.25, -1, 12 * 268},
        {"converging", digits, targets, 0.05, 100, 12 * 100},
        {"no epoch", digits, targets, 0.05, 0, 0},
        {"TSS exactly 0 after the first epoch", digits, DoubleSeq(11, 0.0), 0.25, 100, 12},
        {"three inputs, more targets than patterns, learnt exactly in epoch 30", {{1.0, 0.0, 1.0}, {0.0, 1.0, 1.0}},
         {4.0, -2.0, 9.0}, 0.5, 50, 3 * 31},
        {"unusable: more than 25 inputs", {DoubleSeq(26, 1.0)}, {1.0}, 0.25, 100, 0},
        {"unusable: fewer targets than patterns", digits, DoubleSeq(10, 1.0), 0.25, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineRun engine = RunEngine(c.patterns, c.targets, c.rate, c.epochs);
        ASSERT_EQ(engine.rows.size(), c.rows);

        trace::SteppedRun run(c.patterns, c.targets, c.rate, c.epochs);
        // The largest possible request runs to the end in one call, and the return value is the
        // number of rows made, 0 for unusable sets and for a limit of 0.
        EXPECT_EQ(run.Advance(UINT64_MAX), c.rows);
        EXPECT_TRUE(run.Ended());
        ASSERT_EQ(run.RowCount(), c.rows);
        for (std::size_t i = 0; i < engine.rows.size(); ++i) {
            ASSERT_TRUE(SameBits(run.Row(i), engine.rows[i])) << "row " << i;
        }
        EXPECT_EQ(Bits(run.Weights()), Bits(engine.weights));
    }
}

}  // namespace
