/*
 * Checks a history of one TSS value per epoch that stays bounded in size by merging neighbouring
 * buckets. Append feeds it; once the bucket limit would be passed, the bucket size doubles and
 * each bucket keeps the range of its values and the exact TSS of its first epoch. Decimate turns
 * the buckets into one range per column, SampleAt finds a kept value near an epoch, and the
 * overall ranges, count and first non-finite epoch are tracked alongside. Several tests compare
 * the result with ranges computed directly from the full list of values.
 */
#include "core/learning/tss_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace {

using learning::TssHistory;
using learning::ValueRange;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Per-column ranges written as {min, max}; {} for an empty column.
std::vector<ValueRange> Ranges(std::initializer_list<std::initializer_list<double>> columns) {
    std::vector<ValueRange> ranges;
    for (const auto& column : columns) {
        ValueRange range;
        // A column of any other length than two stays a default range, which is how an empty
        // column is written.
        if (column.size() == 2) range = {*column.begin(), *(column.begin() + 1), false};
        ranges.push_back(range);
    }
    return ranges;
}

// With these few values every epoch has its own bucket, so the columns depend only on epoch *
// columns / count. Four epochs over eight columns land in 0, 2, 4 and 6 and leave the odd ones
// empty. A column holding nothing but NaN is empty too.
TEST(TssHistoryTest, DecimationKeepsTheSmallestAndLargestValueOfEachColumn) {
    const struct {
        const char* name;
        std::vector<double> values;
        int columns;
        std::vector<ValueRange> expected;
    } cases[] = {
        {"two per column", {5, 1, 3, 7}, 2, Ranges({{1, 5}, {3, 7}})},
        {"one per column", {5, 1, 3, 7}, 4, Ranges({{5, 5}, {1, 1}, {3, 3}, {7, 7}})},
        {"spread over wider", {5, 1, 3, 7}, 8, Ranges({{5, 5}, {}, {1, 1}, {}, {3, 3}, {}, {7, 7}, {}})},
        // Epoch e lands in column e * 3 / 7: 0 0 0 1 1 2 2.
        {"uneven", {4, 9, 2, 8, 6, 1, 3}, 3, Ranges({{2, 9}, {6, 8}, {1, 3}})},
        {"all in one", {4, 9, 2}, 1, Ranges({{2, 9}})},
        {"not finite left out", {kInf, 2, kNaN, kNaN}, 2, Ranges({{2, 2}, {}})},
        {"zero kept", {0, 1e-27, 1e300, 6e3}, 2, Ranges({{0, 1e-27}, {6e3, 1e300}})},
    };
    for (const auto& c : cases) {
        TssHistory history;
        for (const double value : c.values) history.Append(value);
        EXPECT_EQ(history.Decimate(c.columns), c.expected) << c.name;
    }
    TssHistory empty;
    EXPECT_EQ(empty.Decimate(3), Ranges({{}, {}, {}}));
    EXPECT_TRUE(empty.Decimate(0).empty());
}

// Brute force: every value into the column of its epoch.
std::vector<ValueRange> ColumnsOf(const std::vector<double>& values, int columns) {
    // The multiplication comes before the integer division; dividing first would put every epoch
    // in column 0.
    std::vector<ValueRange> ranges(columns);
    for (std::size_t e = 0; e < values.size(); ++e) ranges[e * columns / values.size()].Include(values[e]);
    return ranges;
}

// The fixed seed gives the same values on each run with the same library. The exponents stop at
// 300, so no power overflows to infinity.
TEST(TssHistoryTest, AMillionEpochsStayInBoundedBucketsAndDecimateExactly) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> exponent(-27.0, 300.0);
    std::vector<double> values(std::size_t{1} << 20);
    for (double& value : values) value = std::pow(10.0, exponent(random));
    // A single zero inside the run must survive ten doublings of the bucket size as the minimum of
    // its column.
    values[12345] = 0.0;

    // 2^20 epochs in at most 2^10 buckets end at exactly 2^10 epochs per bucket, with all the
    // buckets full.
    TssHistory history(std::size_t{1} << 10);
    for (const double value : values) history.Append(value);
    EXPECT_EQ(history.Count(), values.size());
    EXPECT_EQ(history.Buckets().size(), std::size_t{1} << 10);
    EXPECT_EQ(history.BucketSize(), std::uint64_t{1} << 10);
    // 512 and 1024 columns span whole buckets: exactly the brute force answer.
    for (const int columns : {512, 1024, 1}) {
        EXPECT_EQ(history.Decimate(columns), ColumnsOf(values, columns)) << columns;
    }
    EXPECT_EQ(history.Last(), values.back());
    EXPECT_FALSE(history.FirstNonFinite());
}

TEST(TssHistoryTest, MergingKeepsEveryValueWhenTheCountIsNotAPowerOfTwo) {
    std::vector<double> values;
    // Every fifth epoch is a spike, so large and small values meet in the same bucket. The
    // smallest value is 2 at epoch 1 and the largest is 120 at epoch 20, in the unfilled last
    // bucket.
    for (int e = 0; e < 23; ++e) values.push_back(e % 5 == 0 ? 100.0 + e : 1.0 + e);
    TssHistory history(4);
    for (const double value : values) history.Append(value);
    // 23 epochs in buckets of 8: 3 buckets, the last holding 7.
    EXPECT_EQ(history.BucketSize(), 8u);
    ASSERT_EQ(history.Buckets().size(), 3u);
    EXPECT_EQ(history.Decimate(1), Ranges({{2, 120}}));
    ValueRange last;
    // Epochs 16 to 22 hold 17 to 23 except for the spike of 120, so this range is 17 to 120.
    for (int e = 16; e < 23; ++e) last.Include(values[e]);
    EXPECT_EQ(history.Buckets()[2], last);
}

TEST(TssHistoryTest, KeepsTheExactTssOfEachBucketsFirstEpoch) {
    TssHistory few;
    for (const double value : {7.25, kInf, 0.1}) few.Append(value);
    // Nothing has been merged yet, so each epoch is the first of its own bucket. Infinity is kept
    // as a sample although the ranges leave it out.
    for (std::uint64_t e = 0; e < 3; ++e) EXPECT_EQ(few.SampleAt(e)->epoch, e);
    EXPECT_EQ(few.SampleAt(2)->tss, 0.1);
    EXPECT_EQ(few.SampleAt(1)->tss, kInf);
    EXPECT_FALSE(few.SampleAt(3));

    // 23 epochs in buckets of 8 (first epochs 0, 8, 16), each TSS 1000 + its epoch.
    TssHistory merged(4);
    for (int e = 0; e < 23; ++e) merged.Append(1000.0 + e);
    // The nearest first epoch wins and a tie goes to the earlier one: 4 lies midway between 0 and
    // 8 and gives 0, while 5 gives 8. Epoch 22 is nearer to 24, but no bucket starts there, so it
    // gives 16.
    const struct {
        std::uint64_t epoch;
        std::uint64_t kept;
    } cases[] = {{0, 0}, {3, 0}, {4, 0}, {5, 8}, {12, 8}, {13, 16}, {22, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(merged.SampleAt(c.epoch), (TssHistory::Sample{c.kept, 1000.0 + static_cast<double>(c.kept)}))
            << c.epoch;
    }
    // The run ends at epoch 22; a later epoch has no sample rather than the last one kept.
    EXPECT_FALSE(merged.SampleAt(23));
    merged.Clear();
    EXPECT_FALSE(merged.SampleAt(0));
}

TEST(TssHistoryTest, ShrinkingKeepsEveryValueInFewerBuckets) {
    std::vector<double> values;
    for (int e = 0; e < 37; ++e) values.push_back(e % 7 == 3 ? 1e6 + e : 1.0 / (1 + e));
    TssHistory history;
    for (const double value : values) history.Append(value);
    // Buckets of 8 would need five for 37 epochs, so the size has to reach 16 to fit within four.
    history.Shrink(4);
    // 37 epochs: buckets of 16 (two full, the third holding 5).
    EXPECT_EQ(history.BucketSize(), 16u);
    EXPECT_EQ(history.Buckets().size(), 3u);
    EXPECT_EQ(history.Count(), 37u);
    EXPECT_EQ(history.Decimate(1), ColumnsOf(values, 1));
    EXPECT_EQ(history.SampleAt(20), (TssHistory::Sample{16, values[16]}));
    EXPECT_EQ(history.SampleAt(36), (TssHistory::Sample{32, values[32]}));
    // Epochs appended later still land in the right buckets.
    for (int e = 37; e < 70; ++e) {
        values.push_back(e);
        history.Append(e);
    }
    // The limit given to Shrink still holds for later appends: 70 epochs no longer fit in four
    // buckets of 16.
    EXPECT_LE(history.Buckets().size(), 4u);
    EXPECT_EQ(history.Decimate(1), ColumnsOf(values, 1));
    // The spikes fall at epochs 3, 10, 17, 24 and 31, and the values appended after shrinking are
    // far smaller, so the maximum is still that of epoch 31.
    EXPECT_EQ(history.Positive().max, 1e6 + 31);
}

TEST(TssHistoryTest, DecimatesOverTheSpanOfALongerRun) {
    TssHistory history;
    for (const double value : {5.0, 1.0, 3.0, 7.0}) history.Append(value);
    // Epoch e of 8 falls in column e * 4 / 8: the run fills the left half.
    EXPECT_EQ(history.Decimate(4, 8), Ranges({{1, 5}, {3, 7}, {}, {}}));
    EXPECT_EQ(history.Decimate(4, 4), history.Decimate(4));
    EXPECT_EQ(history.Decimate(4, 2), history.Decimate(4)) << "a span shorter than the run is the run's";
}

TEST(TssHistoryTest, TracksRangesAndTheFirstValueThatIsNotFinite) {
    TssHistory history;
    // NaN stands for no value yet as well as for an appended NaN, so only Count tells the two
    // apart.
    EXPECT_TRUE(std::isnan(history.Last()));
    for (const double value : {6e3, 0.0, 2.5, kInf, 1e300, kNaN}) history.Append(value);
    EXPECT_EQ(history.Count(), 6u);
    // Epochs count from 0. The infinity at 3 is remembered, and the later NaN at 5 does not
    // replace it.
    EXPECT_EQ(history.FirstNonFinite(), 3u);
    EXPECT_EQ(history.Finite(), (ValueRange{0.0, 1e300, false}));
    // Zero belongs to the finite range but not to the positive one, whose minimum is therefore
    // 2.5. The infinity raises neither maximum.
    EXPECT_EQ(history.Positive(), (ValueRange{2.5, 1e300, false}));
    EXPECT_TRUE(std::isnan(history.Last()));
    history.Clear();
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_FALSE(history.FirstNonFinite());
    EXPECT_TRUE(history.Positive().empty);
    EXPECT_TRUE(history.Buckets().empty());
}

}  // namespace
