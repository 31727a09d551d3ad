#include "core/trace/stepped_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "support/reference_run.h"

namespace {

using trace::TraceRow;

PatternSeq InputsOf(const reference_run::Set& set) {
    PatternSeq inputs;
    for (const auto& lit : set.lit) {
        DoubleSeq pattern(25, 0.0);
        for (const int k : lit) pattern[static_cast<std::size_t>(k)] = 1.0;
        inputs.push_back(pattern);
    }
    return inputs;
}

// A run as its rows are first computed, by the tests' own delta rule, with the weights after
// each row.
struct Computed {
    std::vector<TraceRow> rows;
    std::vector<reference_run::Weights> weights;
};

Computed ComputeRows(double rate, std::int32_t epochs, const reference_run::Set& set) {
    reference_run::Trace trace(rate, epochs, set);
    Computed computed;
    while (trace.AdvanceTo(trace.Rows() + 1)) {
        const reference_run::Row& row = *trace.Find(trace.Rows());
        TraceRow traceRow;
        traceRow.kind = row.tss ? TraceRow::Kind::Tss : TraceRow::Kind::Pattern;
        std::copy(row.values.begin(), row.values.end(), traceRow.values.begin());
        computed.rows.push_back(traceRow);
        computed.weights.push_back(trace.CurrentWeights());
    }
    return computed;
}

// Bit for bit, so that a NaN equals the same NaN and 0.0 differs from -0.0.
::testing::AssertionResult SameRow(const TraceRow& actual, const TraceRow& expected) {
    if (actual.kind == expected.kind &&
        std::memcmp(actual.values.data(), expected.values.data(), sizeof(actual.values)) == 0) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "kind " << static_cast<int>(actual.kind) << " vs "
                                                 << static_cast<int>(expected.kind) << ", values";
    for (std::size_t i = 0; i < actual.values.size(); ++i) {
        if (std::memcmp(&actual.values[i], &expected.values[i], sizeof(double)) != 0) {
            failure << " [" << i << "] " << actual.values[i] << " vs " << expected.values[i];
        }
    }
    return failure;
}

bool SameWeights(const DoubleSeq& actual, const reference_run::Weights& expected) {
    return actual.size() == expected.size() &&
           std::memcmp(actual.data(), expected.data(), sizeof(expected)) == 0;
}

// One lit pixel group whose error grows by 1.1 an epoch with the sign flipping: two rows an
// epoch, and thousands of epochs before the numbers leave the range of a double.
const reference_run::Set kSlowDivergence = {{{0, 6, 12}}, {3.0}};

struct ReadBackCase {
    const char* name;
    reference_run::Set set;
    double rate;
    std::int32_t epochs;
    trace::RunKeeping keeping;
};

// Small checkpoint caps so that the spacing doubles many times within a few thousand rows; a
// least spacing that is no whole number of epochs, and a cache of a single epoch, as the
// window's trace grid keeps its run.
const ReadBackCase kReadBackCases[] = {
    {"digits converging, 4 checkpoints", reference_run::BuiltInSet(), 0.05, 600, {.maxCheckpoints = 4}},
    {"digits diverging past a double, 3 checkpoints", reference_run::BuiltInSet(), 0.25, 300, {.maxCheckpoints = 3}},
    {"one pattern, 2 rows an epoch, 8 checkpoints", kSlowDivergence, 0.7, 3000, {.maxCheckpoints = 8}},
    {"one pattern, a single checkpoint", kSlowDivergence, 0.7, 700, {.maxCheckpoints = 1}},
    {"digits converging, checkpoints 100 rows apart, an epoch cached", reference_run::BuiltInSet(), 0.05, 600,
     {.minCheckpointRows = 100, .cachedRows = 1}},
    {"one pattern, checkpoints 301 rows apart, 16 of them", kSlowDivergence, 0.7, 3000,
     {.maxCheckpoints = 16, .minCheckpointRows = 301, .cachedRows = 5}},
};

TEST(SteppedRunTest, RowsReadBackInAnyOrderAsFirstComputed) {
    for (const ReadBackCase& c : kReadBackCases) {
        SCOPED_TRACE(c.name);
        const Computed expected = ComputeRows(c.rate, c.epochs, c.set);
        trace::SteppedRun run(InputsOf(c.set), c.set.targets, c.rate, c.epochs, c.keeping);
        EXPECT_EQ(run.Advance(UINT64_MAX), expected.rows.size());
        ASSERT_TRUE(run.Ended());
        ASSERT_EQ(run.RowCount(), expected.rows.size());
        EXPECT_TRUE(SameWeights(run.Weights(), expected.weights.back()));

        std::vector<std::uint64_t> order(expected.rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        // At random, then backwards and forwards: the cache is filled, walked on and dropped.
        order.insert(order.end(), order.rbegin(), order.rend());
        for (std::uint64_t i = expected.rows.size(); i-- > 0;) order.push_back(i);
        for (std::uint64_t i = 0; i < expected.rows.size(); ++i) order.push_back(i);
        for (const std::uint64_t i : order) ASSERT_TRUE(SameRow(run.Row(i), expected.rows[i])) << "row " << i;
        EXPECT_EQ(run.Row(run.RowCount()).kind, TraceRow::Kind::Empty);
    }
}

TEST(SteppedRunTest, SlicesOfAnySizeComputeTheSameRunWhileRowsAreRead) {
    const Computed expected = ComputeRows(0.05, 100, reference_run::BuiltInSet());
    for (const std::uint64_t slice : {1u, 7u, 1000u}) {
        SCOPED_TRACE(slice);
        trace::SteppedRun run(InputsOf(reference_run::BuiltInSet()), reference_run::BuiltInSet().targets, 0.05, 100, {.maxCheckpoints = 2});
        EXPECT_TRUE(SameWeights(run.Weights(), reference_run::Weights{}));
        std::mt19937 random(11);
        std::uint64_t total = 0;
        while (!run.Ended()) {
            const std::uint64_t done = run.Advance(slice);
            total += done;
            ASSERT_EQ(done, std::min<std::uint64_t>(slice, expected.rows.size() - (total - done)));
            ASSERT_EQ(run.RowCount(), total);
            ASSERT_TRUE(SameWeights(run.Weights(), expected.weights[total - 1])) << "after row " << total - 1;
            // Reading while the run goes on: the newest row, which may be in an epoch under way,
            // and an earlier one.
            ASSERT_TRUE(SameRow(run.Row(total - 1), expected.rows[total - 1])) << "row " << total - 1;
            const std::uint64_t earlier = std::uniform_int_distribution<std::uint64_t>(0, total - 1)(random);
            ASSERT_TRUE(SameRow(run.Row(earlier), expected.rows[earlier])) << "row " << earlier;
        }
        EXPECT_EQ(total, expected.rows.size());
        EXPECT_EQ(run.Advance(slice), 0u);
        EXPECT_EQ(run.RowCount(), expected.rows.size());
    }
}

// Each epoch's exact TSS, summed from its rows' errors as the engine sums it, and whether all its
// rows' numbers are finite: what a view that follows the run is told as each epoch ends.
struct ObservedEpoch {
    double tss;
    bool finite;
    bool operator==(const ObservedEpoch& other) const {
        return std::memcmp(&tss, &other.tss, sizeof tss) == 0 && finite == other.finite;
    }
};

std::vector<ObservedEpoch> EpochsOf(const Computed& computed, std::size_t rowsPerEpoch) {
    std::vector<ObservedEpoch> epochs;
    for (std::size_t end = rowsPerEpoch; end <= computed.rows.size(); end += rowsPerEpoch) {
        ObservedEpoch epoch{0.0, true};
        for (std::size_t i = end - rowsPerEpoch; i + 1 < end; ++i) {
            const auto& values = computed.rows[i].values;
            epoch.tss += values[record_field::kError] * values[record_field::kError];
            epoch.finite = epoch.finite && std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
        }
        epochs.push_back(epoch);
    }
    return epochs;
}

TEST(SteppedRunTest, TellsEachEpochsExactTssAndWhetherItsRowsStayedFiniteAndKeepsTheLast) {
    for (const ReadBackCase& c : kReadBackCases) {
        SCOPED_TRACE(c.name);
        const Computed computed = ComputeRows(c.rate, c.epochs, c.set);
        trace::SteppedRun run(InputsOf(c.set), c.set.targets, c.rate, c.epochs, c.keeping);
        std::vector<ObservedEpoch> observed;
        run.ObserveEpochs([&observed](double tss, bool finite) { observed.push_back({tss, finite}); });
        EXPECT_FALSE(run.LastEpochTss().has_value());
        while (!run.Ended()) {
            run.Advance(5);
            if (observed.empty()) continue;
            // Bit for bit, as the observed TSS may be NaN at the end of a diverging run.
            ASSERT_TRUE(run.LastEpochTss().has_value());
            EXPECT_EQ((ObservedEpoch{*run.LastEpochTss(), observed.back().finite}), observed.back());
        }
        const std::vector<ObservedEpoch> expected = EpochsOf(computed, run.RowsPerEpoch());
        EXPECT_EQ(observed, expected);
        // A run ends on the epoch whose numbers left the doubles: no earlier one is told so.
        for (std::size_t e = 0; e + 1 < observed.size(); ++e) EXPECT_TRUE(observed[e].finite) << "epoch " << e;
    }
}

}  // namespace
