#pragma once

// The TSS of every epoch of a run in bounded memory, for the learning curve.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace learning {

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

}  // namespace learning
