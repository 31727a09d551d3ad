/*
 * Checks the arithmetic behind a learning curve, piece by piece. EpochTssAccumulator turns the
 * errors of one epoch into its TSS, TssHistory keeps one TSS per epoch in a bounded number of
 * buckets and reduces them to drawing columns, and the LogAxis functions place positive values on
 * whole decades. The remaining tests cover the diverging colours, the contributions and the short
 * number texts. Many comparisons are exact on purpose, because results must agree to the last bit
 * with the delta rule or with a brute force count.
 */
#include "core/delta_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/learning/learning_math.h"

namespace {

using learning::EpochTssAccumulator;
using learning::LogAxis;
using learning::Rgb;
using learning::TssHistory;
using learning::ValueRange;

// Infinity and NAN run through most tables here: learning can diverge, and each function has its
// own rule for such values.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Feeds one epoch of errors (pattern 0 upward) and returns the TSS of the epoch's last record.
double EpochTss(const std::vector<double>& errors) {
    EpochTssAccumulator accumulator(static_cast<int>(errors.size()));
    bool finished = false;
    for (std::size_t p = 0; p < errors.size(); ++p) {
        finished = accumulator.Add(static_cast<double>(p), errors[p]);
        // Add must report the end at the last pattern only; the sum is read straight after it,
        // before another pattern 0 can restart it.
        EXPECT_EQ(finished, p + 1 == errors.size()) << "pattern " << p;
    }
    EXPECT_TRUE(finished);
    return accumulator.Tss();
}

TEST(EpochTssAccumulatorTest, SumsTheSquaresInPatternOrder) {
    const struct {
        const char* name;
        std::vector<double> errors;
        double tss;
    } cases[] = {
        {"3-4-5", {3.0, -4.0}, 25.0},
        // WM_TSS would carry 2 here.
        {"eleven halves", std::vector<double>(11, 0.5), 2.75},
        // 1e16 + 1 rounds back to 1e16 (ulp 2) twice over; summed the other way round it
        // would be 1e16 + 2.
        {"order matters", {1e8, 1.0, 1.0}, 1e16},
        {"square overflows", {1e200, 1.0}, kInf},
        {"infinite error", {1.0, -kInf, 2.0}, kInf},
        {"zero", {0.0, 0.0, 0.0}, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(EpochTss(c.errors), c.tss) << c.name;
    // A NAN error makes the whole epoch's TSS NAN, whatever follows it.
    EXPECT_TRUE(std::isnan(EpochTss({1.0, kNaN, 2.0})));
    // The infinities alone would give INF, since their squares are both positive; it is 0 x INF,
    // itself NAN, that decides.
    EXPECT_TRUE(std::isnan(EpochTss({kInf, 1.0, -kInf, 0.0 * kInf})));
}

TEST(EpochTssAccumulatorTest, EqualsTheEnginesTssAndRestartsAtPatternZero) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> error(-1e3, 1e3);
    // Errors stay within 1000, so eleven squares reach at most 1.1e7. Four leftover squares of 1e6
    // would add 4e12 and could not go unnoticed.
    EpochTssAccumulator accumulator(11);
    for (int epoch = 0; epoch < 50; ++epoch) {
        DoubleSeq errors;
        for (int p = 0; p < 11; ++p) errors.push_back(error(random));
        // An epoch cut short before this one must not leak into its sum.
        for (int p = 0; p < 4; ++p) accumulator.Add(p, 1e6);
        // Pattern 0 starts the sum afresh. Equality is exact, so the accumulator has to add in the
        // same order as SumOfSquares.
        for (int p = 0; p < 11; ++p) accumulator.Add(p, errors[p]);
        ASSERT_EQ(accumulator.Tss(), delta_rule::SumOfSquares(errors)) << epoch;
    }
}

TEST(EpochTssAccumulatorTest, EpochsAsLongAsTheSetInUse) {
    // Without an argument an epoch has 11 patterns: indices 0 to 9 do not finish it, index 10
    // does.
    EpochTssAccumulator accumulator;
    for (int p = 0; p < 10; ++p) EXPECT_FALSE(accumulator.Add(p, 1.0)) << p;
    EXPECT_TRUE(accumulator.Add(10, 1.0));
    EXPECT_EQ(accumulator.Tss(), 11.0);

    accumulator.Add(0, 5.0);
    // Changing the length throws away the epoch in progress: the 25 already summed is gone, and
    // the next three give 1 + 4 + 9 = 14.
    accumulator.SetPatternsPerEpoch(3);
    EXPECT_EQ(accumulator.Tss(), 0.0);
    EXPECT_FALSE(accumulator.Add(0, 1.0));
    EXPECT_FALSE(accumulator.Add(1, 2.0));
    EXPECT_TRUE(accumulator.Add(2, 3.0));
    EXPECT_EQ(accumulator.Tss(), 14.0);

    // One pattern: every record ends its epoch.
    accumulator.SetPatternsPerEpoch(1);
    EXPECT_TRUE(accumulator.Add(0, 4.0));
    EXPECT_EQ(accumulator.Tss(), 16.0);
    // Pattern 0 is both the start and the end here, so the second record gives 4 and not 16 + 4.
    EXPECT_TRUE(accumulator.Add(0, 2.0));
    EXPECT_EQ(accumulator.Tss(), 4.0);
}

// Per-column ranges written as {min, max}; {} for an empty column.
std::vector<ValueRange> Ranges(std::initializer_list<std::initializer_list<double>> columns) {
    std::vector<ValueRange> ranges;
    for (const auto& column : columns) {
        // A new ValueRange is empty and stays so for a column written {}. The false below marks a
        // filled one.
        ValueRange range;
        if (column.size() == 2) range = {*column.begin(), *(column.begin() + 1), false};
        ranges.push_back(range);
    }
    return ranges;
}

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
    // Epoch e of n goes to column e * columns / n. With 4 values in 8 columns that is 0, 2, 4 and
    // 6, so the odd columns stay empty. A column holding only values that are not finite is empty
    // too.
    for (const auto& c : cases) {
        TssHistory history;
        for (const double value : c.values) history.Append(value);
        EXPECT_EQ(history.Decimate(c.columns), c.expected) << c.name;
    }
    TssHistory empty;
    // Without epochs the columns asked for are still returned, each of them empty.
    EXPECT_EQ(empty.Decimate(3), Ranges({{}, {}, {}}));
    EXPECT_TRUE(empty.Decimate(0).empty());
}

// Brute force: every value into the column of its epoch.
std::vector<ValueRange> ColumnsOf(const std::vector<double>& values, int columns) {
    std::vector<ValueRange> ranges(columns);
    // The product is taken before the whole-number division, and e is below the size, so the index
    // stays below `columns`.
    for (std::size_t e = 0; e < values.size(); ++e) ranges[e * columns / values.size()].Include(values[e]);
    return ranges;
}

TEST(TssHistoryTest, AMillionEpochsStayInBoundedBucketsAndDecimateExactly) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> exponent(-27.0, 300.0);
    // 2^20 epochs, 2^10 times the number of buckets the history below may hold.
    std::vector<double> values(std::size_t{1} << 20);
    for (double& value : values) value = std::pow(10.0, exponent(random));
    // A single zero among a million positive values: merging must not lose it as the smallest of
    // its column.
    values[12345] = 0.0;

    TssHistory history(std::size_t{1} << 10);
    for (const double value : values) history.Append(value);
    EXPECT_EQ(history.Count(), values.size());
    EXPECT_EQ(history.Buckets().size(), std::size_t{1} << 10);
    // Bucket sizes double as the history grows: 2^20 epochs in 2^10 buckets make 2^10 epochs each.
    // At 512 columns a column takes two whole buckets, at 1024 exactly one.
    EXPECT_EQ(history.BucketSize(), std::uint64_t{1} << 10);
    // 512 and 1024 columns span whole buckets: exactly the brute force answer.
    for (const int columns : {512, 1024, 1}) {
        EXPECT_EQ(history.Decimate(columns), ColumnsOf(values, columns)) << columns;
    }
    // The newest value is available exactly, although its bucket keeps only a range.
    EXPECT_EQ(history.Last(), values.back());
    EXPECT_FALSE(history.FirstNonFinite());
}

TEST(TssHistoryTest, MergingKeepsEveryValueWhenTheCountIsNotAPowerOfTwo) {
    std::vector<double> values;
    // Every fifth epoch stands out, so the extremes are known: 1 + 1 = 2 at epoch 1 and 100 + 20 =
    // 120 at epoch 20.
    for (int e = 0; e < 23; ++e) values.push_back(e % 5 == 0 ? 100.0 + e : 1.0 + e);
    TssHistory history(4);
    for (const double value : values) history.Append(value);
    // 23 epochs in buckets of 8: 3 buckets, the last holding 7.
    EXPECT_EQ(history.BucketSize(), 8u);
    ASSERT_EQ(history.Buckets().size(), 3u);
    EXPECT_EQ(history.Decimate(1), Ranges({{2, 120}}));
    ValueRange last;
    // Epochs 16 to 22 range from 17 to 120, the largest coming from epoch 20.
    for (int e = 16; e < 23; ++e) last.Include(values[e]);
    EXPECT_EQ(history.Buckets()[2], last);
}

TEST(TssHistoryTest, KeepsTheExactTssOfEachBucketsFirstEpoch) {
    TssHistory few;
    // Unmerged, each epoch is its own sample. The infinite one is kept here, although Decimate
    // leaves it out.
    for (const double value : {7.25, kInf, 0.1}) few.Append(value);
    for (std::uint64_t e = 0; e < 3; ++e) EXPECT_EQ(few.SampleAt(e)->epoch, e);
    EXPECT_EQ(few.SampleAt(2)->tss, 0.1);
    EXPECT_EQ(few.SampleAt(1)->tss, kInf);
    // An epoch past the end has no sample; it is not drawn back to the last one.
    EXPECT_FALSE(few.SampleAt(3));

    // 23 epochs in buckets of 8 (first epochs 0, 8, 16), each TSS 1000 + its epoch.
    TssHistory merged(4);
    for (int e = 0; e < 23; ++e) merged.Append(1000.0 + e);
    const struct {
        std::uint64_t epoch;
        std::uint64_t kept;
    } cases[] = {{0, 0}, {3, 0}, {4, 0}, {5, 8}, {12, 8}, {13, 16}, {22, 16}};
    // The nearest kept epoch is returned, and a tie goes to the earlier: 4 lies midway between 0
    // and 8 and gives 0, 5 gives 8. Epoch 22 gives 16, as no bucket starts after it.
    for (const auto& c : cases) {
        EXPECT_EQ(merged.SampleAt(c.epoch), (TssHistory::Sample{c.kept, 1000.0 + static_cast<double>(c.kept)}))
            << c.epoch;
    }
    EXPECT_FALSE(merged.SampleAt(23));
    merged.Clear();
    EXPECT_FALSE(merged.SampleAt(0));
}

TEST(TssHistoryTest, ShrinkingKeepsEveryValueInFewerBuckets) {
    std::vector<double> values;
    for (int e = 0; e < 37; ++e) values.push_back(e % 7 == 3 ? 1e6 + e : 1.0 / (1 + e));
    TssHistory history;
    for (const double value : values) history.Append(value);
    // Shrinking lowers the limit after the fact: buckets of 8 would cover 4 x 8 = 32 epochs, too
    // few for 37, so they grow to 16.
    history.Shrink(4);
    // 37 epochs: buckets of 16 (two full, the third holding 5).
    EXPECT_EQ(history.BucketSize(), 16u);
    EXPECT_EQ(history.Buckets().size(), 3u);
    EXPECT_EQ(history.Count(), 37u);
    EXPECT_EQ(history.Decimate(1), ColumnsOf(values, 1));
    // Epoch 20 is 4 away from 16 and 12 away from 32, so the first epoch of its own bucket is the
    // one kept.
    EXPECT_EQ(history.SampleAt(20), (TssHistory::Sample{16, values[16]}));
    EXPECT_EQ(history.SampleAt(36), (TssHistory::Sample{32, values[32]}));
    // Epochs appended later still land in the right buckets.
    for (int e = 37; e < 70; ++e) {
        values.push_back(e);
        history.Append(e);
    }
    // 70 epochs in buckets of 16 would need five, so the limit given to Shrink must go on holding
    // for later appends.
    EXPECT_LE(history.Buckets().size(), 4u);
    EXPECT_EQ(history.Decimate(1), ColumnsOf(values, 1));
    // Of the first 37 epochs, 31 is the last with e % 7 == 3, and nothing appended afterwards
    // comes near 1e6.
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
    // NAN stands for no value yet. After a NAN epoch Last returns NAN as well, so only Count tells
    // the two apart.
    EXPECT_TRUE(std::isnan(history.Last()));
    for (const double value : {6e3, 0.0, 2.5, kInf, 1e300, kNaN}) history.Append(value);
    EXPECT_EQ(history.Count(), 6u);
    // The first such epoch counts, the INF at 3; the NAN at 5 does not replace it.
    EXPECT_EQ(history.FirstNonFinite(), 3u);
    EXPECT_EQ(history.Finite(), (ValueRange{0.0, 1e300, false}));
    // Zero belongs to the finite range but not to the positive one, whose smallest is therefore
    // 2.5. A logarithmic axis has no place for 0.
    EXPECT_EQ(history.Positive(), (ValueRange{2.5, 1e300, false}));
    EXPECT_TRUE(std::isnan(history.Last()));
    history.Clear();
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_FALSE(history.FirstNonFinite());
    EXPECT_TRUE(history.Positive().empty);
    EXPECT_TRUE(history.Buckets().empty());
}

TEST(LogAxisTest, SpansTheWholeDecadesAroundThePositiveValues) {
    const struct {
        ValueRange positive;
        LogAxis axis;
    } cases[] = {
        {{1.52e-27, 6160.39, false}, {-27, 4}},
        {{6192.37, 8.26e116, false}, {3, 117}},
        {{5.0, 5.0, false}, {0, 1}},
        {{1.0, 1.0, false}, {0, 1}},
        {{0.5, 2.0, false}, {-1, 1}},
        {{1e300, std::numeric_limits<double>::max(), false}, {300, 309}},
        {{std::numeric_limits<double>::denorm_min(), 1.0, false}, {-324, 0}},
        {{}, {0, 1}},
    };
    // The lower end is rounded down to a power of ten and the upper end up: 1.52e-27 to 6160.39
    // gives -27 to 4. A single value of 1 would leave no span, so the axis becomes 0 to 1, which
    // an empty range gets as well.
    for (const auto& c : cases) EXPECT_EQ(learning::LogAxisFor(c.positive), c.axis) << c.positive.min;
}

TEST(LogAxisTest, PositionRunsFromTheBottomDecadeToTheTop) {
    const LogAxis axis{-2, 6};
    const struct {
        double value;
        double position;
    } cases[] = {
        {0.01, 0.0}, {1e6, 1.0}, {100.0, 0.5}, {1.0, 0.25},
        {1e-9, 0.0}, {1e9, 1.0}, {0.0, 0.0}, {-5.0, 0.0}, {kInf, 1.0},
    };
    // The axis covers 8 decades, so 1 lies at (0 + 2) / 8 = 0.25. Values outside it, with zero,
    // negatives and INF, are held at its ends.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(learning::LogPosition(c.value, axis), c.position) << c.value;
    // NAN is passed on rather than put at an end, so a caller has to deal with it before drawing.
    EXPECT_TRUE(std::isnan(learning::LogPosition(kNaN, axis)));
}

TEST(LogAxisTest, TicksArePowersOfTenWithinTheAxisEvenlySpacedAndFewEnough) {
    const struct {
        LogAxis axis;
        int maxTicks;
        std::vector<int> expected;
    } cases[] = {
        {{-27, 4}, 8, {-25, -20, -15, -10, -5, 0}},
        {{-27, 4}, 40, {-27, -26, -25, -24, -23, -22, -21, -20, -19, -18, -17, -16, -15, -14, -13, -12,
                        -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4}},
        {{-27, 4}, 16, {-26, -24, -22, -20, -18, -16, -14, -12, -10, -8, -6, -4, -2, 0, 2, 4}},
        {{0, 1}, 5, {0, 1}},
        {{0, 1}, 1, {0}},
        {{3, 117}, 10, {20, 40, 60, 80, 100}},
        // Only powers a double holds: 1E-323 up to 1E308.
        {{-324, 309}, 6, {-200, 0, 200}},
        {{-324, -322}, 5, {-323, -322}},
        {{305, 309}, 9, {305, 306, 307, 308}},
    };
    // Ticks are multiples of a step that widens until they are few enough. From 3 to 117 a step of
    // 10 would give 11 ticks, one more than the 10 allowed, so 20 is used. From -27 to 4 a step of
    // 2 gives exactly the 16 allowed.
    for (const auto& c : cases) {
        const std::vector<int> ticks = learning::LogTickExponents(c.axis, c.maxTicks);
        EXPECT_EQ(ticks, c.expected) << c.axis.lo << ".." << c.axis.hi << " max " << c.maxTicks;
    }
    // The same rules over many axes, checked by property.
    for (int lo = -330; lo < 320; lo += 7) {
        for (int span = 1; span < 700; span += 37) {
            for (const int maxTicks : {1, 2, 5, 11}) {
                const LogAxis axis{lo, lo + span};
                const std::vector<int> ticks = learning::LogTickExponents(axis, maxTicks);
                ASSERT_LE(ticks.size(), static_cast<std::size_t>(maxTicks));
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    ASSERT_GE(ticks[i], axis.lo);
                    ASSERT_LE(ticks[i], axis.hi);
                    const double power = std::pow(10.0, ticks[i]);
                    // An exponent too low would give 0 and one too high INF, and neither could be
                    // placed on the axis.
                    ASSERT_TRUE(std::isfinite(power) && power > 0.0) << ticks[i];
                    // Two ticks are evenly spaced by themselves; from the third on, each gap must
                    // equal the first.
                    if (i >= 2) {
                        ASSERT_EQ(ticks[i] - ticks[i - 1], ticks[1] - ticks[0]);
                    }
                }
            }
        }
    }
}

TEST(LogAxisTest, DecadeLabels) {
    const struct {
        int exponent;
        const char* label;
    } cases[] = {
        {-27, "1E-27"}, {-4, "1E-4"}, {-3, "0.001"}, {-1, "0.1"}, {0, "1"},
        {2, "100"},     {3, "1000"},  {4, "1E4"},    {300, "1E300"},
    };
    // Powers from 0.001 to 1000 are written out, those beyond them with an E. The last argument
    // carries the decimal separator, which shows only in the fractions.
    for (const auto& c : cases) EXPECT_EQ(learning::DecadeLabel(c.exponent, {'.'}), c.label) << c.exponent;
    EXPECT_EQ(learning::DecadeLabel(-2, {','}), "0,01");
}

TEST(ColourScaleTest, RunsFromBlueThroughWhiteToRed) {
    const Rgb kMidPositive{217, 140, 149};  // halfway from (255,255,255) to (178,24,43), rounded
    // Halves round up: green lies at (255 + 102) / 2 = 178.5 and becomes 179, blue at 213.5 and
    // becomes 214.
    const Rgb kMidNegative{144, 179, 214};  // halfway to (33,102,172)
    const struct {
        double value;
        double limit;
        Rgb colour;
    } cases[] = {
        {40.0, 40.0, {178, 24, 43}},
        {-40.0, 40.0, {33, 102, 172}},
        {0.0, 40.0, {255, 255, 255}},
        {20.0, 40.0, kMidPositive},
        {-20.0, 40.0, kMidNegative},
        {90.0, 40.0, {178, 24, 43}},
        {-1e300, 40.0, {33, 102, 172}},
        {kInf, 40.0, {178, 24, 43}},
        {-kInf, 40.0, {33, 102, 172}},
        {1.0, kInf, {255, 255, 255}},
        {0.0, 0.0, {255, 255, 255}},
        {kNaN, 40.0, {150, 150, 150}},
    };
    // Values beyond the limit, infinite ones included, take the full end colour. A finite value
    // against an infinite limit is white, being no measurable part of it.
    for (const auto& c : cases) {
        EXPECT_EQ(learning::DivergingColour(c.value, c.limit), c.colour) << c.value << " of " << c.limit;
    }
    EXPECT_EQ(learning::kPositiveEnd, (Rgb{178, 24, 43}));
    EXPECT_EQ(learning::kNegativeEnd, (Rgb{33, 102, 172}));
}

TEST(ColourScaleTest, LimitIsTheLargestFiniteMagnitude) {
    const struct {
        std::vector<double> values;
        double limit;
    } cases[] = {
        {{-3.0, 2.0}, 3.0}, {{kInf, 1.0, -kInf}, 1.0}, {{kNaN}, 0.0}, {{}, 0.0}, {{0.0, -0.0}, 0.0},
    };
    // A set without finite values gives 0, a limit that DivergingColour accepts, as the table
    // above shows.
    for (const auto& c : cases) EXPECT_EQ(learning::ScaleLimit(c.values), c.limit);
}

TEST(ContributionsTest, AreWeightTimesPixelAndAddUpToTheOutput) {
    EXPECT_EQ(learning::Contributions(std::vector<double>{1, 0, 1}, std::vector<double>{2, 5, -3}),
              (std::vector<double>{2, 0, -3}));
    // One share per pixel needs equal lengths; otherwise the result is empty, just as for no
    // pixels.
    EXPECT_TRUE(learning::Contributions(std::vector<double>{1, 0}, std::vector<double>{2}).empty());
    EXPECT_TRUE(learning::Contributions({}, {}).empty());

    // A fixed seed repeats the same trials on every run, so a failing trial number can be looked
    // up again.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> weight(-1e3, 1e3);
    for (int trial = 0; trial < 100; ++trial) {
        DoubleSeq inputs;
        DoubleSeq weights;
        for (int k = 0; k < 25; ++k) {
            inputs.push_back((random() & 1) ? 1.0 : 0.0);
            weights.push_back(weight(random));
        }
        double sum = 0.0;
        // Added from the first pixel onward. The exact comparison ties Output to this order of
        // summing.
        for (const double share : learning::Contributions(inputs, weights)) sum += share;
        ASSERT_EQ(sum, delta_rule::Output(inputs, weights)) << trial;
    }
}

TEST(CompactNumberTest, RoundsToSignificantDigits) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {40.18, 3, "40.2"},   {-26.59, 3, "-26.6"}, {1.88e56, 2, "1.9E56"}, {0.000123456, 2, "0.00012"},
        {9.99, 2, "10"},      {0.0, 3, "0"},        {kInf, 3, "INF"},       {5.08e153, 3, "5.08E153"},
        {1.7976931348623157e308, 3, "1.8E308"}, {-1.7976931348623157e308, 3, "-1.8E308"},
    };
    // Rounding can carry into a new digit, 9.99 to 10, and trailing zeros are dropped: the largest
    // double has 1.80 as its three digits and becomes 1.8E308. That number is itself too large for
    // a double, so rounding to a double before writing would give INF.
    for (const auto& c : cases) EXPECT_EQ(learning::CompactNumber(c.value, c.digits, {'.'}), c.text) << c.value;
    // The separator passed in replaces the point, and 2.345 to two digits is 2,3.
    EXPECT_EQ(learning::CompactNumber(2.345, 2, {','}), "2,3");
}

}  // namespace
