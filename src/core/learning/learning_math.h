#pragma once

// The arithmetic behind the learning views (learning curve, weight map), free of Qt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/patterns/digit_set.h"
#include "core/text/number_text.h"

namespace learning {

// The TSS of each epoch from the records' errors, summed as the engine sums it: the squares
// in pattern order, starting from 0.0. The result is exact, unlike WM_TSS's truncated integer.
class EpochTssAccumulator {
public:
    explicit EpochTssAccumulator(int patternsPerEpoch = kDigitCount);

    // For a run on a set of another size; drops the sum begun.
    void SetPatternsPerEpoch(int patternsPerEpoch) noexcept;

    // Takes one record's pattern index and error; pattern 0 starts a new sum. True when the
    // pattern is the epoch's last: Tss() is then that epoch's TSS.
    bool Add(double pattern, double error);
    double Tss() const noexcept { return sum_; }
    void Reset() noexcept { sum_ = 0.0; }

private:
    double lastPattern_;
    double sum_ = 0.0;
};

// Smallest and largest finite value of a stretch of epochs; empty when it has none.
struct ValueRange {
    double min = 0.0;
    double max = 0.0;
    bool empty = true;

    void Include(double value);
    void Include(const ValueRange& other);
    bool operator==(const ValueRange&) const = default;
};

// The TSS of every epoch of a run in bounded memory: epochs are kept in buckets of equal size
// holding their value range and the exact TSS of their first epoch; when the buckets are all
// used, neighbours are merged in pairs and the bucket size doubles. A run of billions of epochs
// so keeps at most maxBuckets ranges, still exact per pixel column as long as a column spans
// whole buckets.
class TssHistory {
public:
    // An epoch whose exact TSS is kept.
    struct Sample {
        std::uint64_t epoch = 0;
        double tss = 0.0;
        bool operator==(const Sample&) const = default;
    };

    // maxBuckets is rounded up to an even number of at least 2.
    explicit TssHistory(std::size_t maxBuckets = std::size_t{1} << 17);

    void Clear();
    void Append(double tss);

    std::uint64_t Count() const noexcept { return count_; }
    std::uint64_t BucketSize() const noexcept { return bucketSize_; }
    std::span<const ValueRange> Buckets() const noexcept { return buckets_; }
    // The latest epoch's TSS; NaN before the first.
    double Last() const noexcept { return last_; }
    // Range of all finite values, and of the positive ones (what a log axis can show).
    const ValueRange& Finite() const noexcept { return finite_; }
    const ValueRange& Positive() const noexcept { return positive_; }
    // First epoch whose TSS was INF or NaN.
    std::optional<std::uint64_t> FirstNonFinite() const noexcept { return firstNonFinite_; }
    // The kept epoch nearest to the epoch (itself while every bucket holds one epoch); none
    // beyond the last epoch.
    std::optional<Sample> SampleAt(std::uint64_t epoch) const;

    // Value range per pixel column: epoch e falls in column e * columns / Count() (a bucket in
    // the column of its first epoch). Columns without a finite value are empty.
    std::vector<ValueRange> Decimate(int columns) const;
    // The same over an axis of span epochs (at least Count()), shared with longer runs: epoch
    // e falls in column e * columns / span.
    std::vector<ValueRange> Decimate(int columns, std::uint64_t span) const;
    // Merges neighbouring buckets until at most maxBuckets (rounded up to an even number of at
    // least 2) are left: for a run that is over and needs no more than a picture's detail.
    void Shrink(std::size_t maxBuckets);

private:
    void MergePairs();

    std::size_t maxBuckets_;
    std::vector<ValueRange> buckets_;
    std::vector<double> firstValues_;  // the TSS of each bucket's first epoch
    std::uint64_t bucketSize_ = 1;
    std::uint64_t count_ = 0;
    double last_;
    ValueRange finite_;
    ValueRange positive_;
    std::optional<std::uint64_t> firstNonFinite_;
};

// A logarithmic axis from 10^lo to 10^hi (decade exponents, lo < hi).
struct LogAxis {
    int lo = 0;
    int hi = 1;
    bool operator==(const LogAxis&) const = default;
};

// The whole decades around the positive values [minPositive, maxPositive]; one decade from 1
// when there are none.
LogAxis LogAxisFor(const ValueRange& positive);
// Position of a value on the axis: 0 at 10^lo, 1 at 10^hi, clamped to [0, 1]; 0 for zero and
// negative values. NaN stays NaN.
double LogPosition(double value, const LogAxis& axis);
// Exponents of the labelled powers of ten: those within the axis that are multiples of the
// smallest step of 1, 2, 5, 10, 20, 50, ... decades leaving at most maxTicks labels. Only
// powers a double can hold (1E-323 to 1E308) are labelled.
std::vector<int> LogTickExponents(const LogAxis& axis, int maxTicks);
// Label of 10^exponent: plain from 0.001 to 1000, "1E-27" / "1E300" beyond.
std::string DecadeLabel(int exponent, const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

// A colour of the diverging scale.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kNegativeEnd{33, 102, 172};
inline constexpr Rgb kZeroColour{255, 255, 255};
inline constexpr Rgb kPositiveEnd{178, 24, 43};
inline constexpr Rgb kNotANumberColour{150, 150, 150};

// Largest magnitude among the finite values; 0 when there is none.
double ScaleLimit(std::span<const double> values);
// Blue for -limit, white for 0, red for +limit, linear in between; beyond the limit (INF
// too) the end colours, NaN grey. With a limit of 0 or less every finite value is white.
Rgb DivergingColour(double value, double limit);

// Share of each pixel in the unit's output, w_k x x_k; empty when the lengths differ (the
// output is then not a weighted sum either).
std::vector<double> Contributions(std::span<const double> inputs, std::span<const double> weights);

// The value rounded to the given significant digits, as number text ("40.2", "-1.9E56").
std::string CompactNumber(double value, int digits,
                          const numbers::FormatSettings& settings = numbers::CurrentFormatSettings());

}  // namespace learning
