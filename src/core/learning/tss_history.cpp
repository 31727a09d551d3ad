/*
 * Keeps a run's epoch TSS in a bounded number of buckets and reads it back by epoch or by pixel
 * column. Appending opens a bucket whenever the count reaches a multiple of the bucket size, and
 * merging halves the buckets and doubles that size. The ranges and first values run in step, so
 * bucket i starts at epoch i * bucketSize_, on which both ways of reading rely.
 */
#include "core/learning/tss_history.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace learning {

void ValueRange::Include(double value) {
    if (!std::isfinite(value)) return;
    if (empty) {
        min = max = value;
        empty = false;
        return;
    }
    min = std::min(min, value);
    max = std::max(max, value);
}

void ValueRange::Include(const ValueRange& other) {
    if (other.empty) return;
    if (empty) {
        *this = other;
        return;
    }
    min = std::min(min, other.min);
    max = std::max(max, other.max);
}

TssHistory::TssHistory(std::size_t maxBuckets)
    : maxBuckets_(std::max<std::size_t>(2, maxBuckets + maxBuckets % 2)),
      last_(std::numeric_limits<double>::quiet_NaN()) {}

void TssHistory::Clear() {
    buckets_.clear();
    firstValues_.clear();
    bucketSize_ = 1;
    count_ = 0;
    last_ = std::numeric_limits<double>::quiet_NaN();
    finite_ = {};
    positive_ = {};
    firstNonFinite_.reset();
}

void TssHistory::Append(double tss) {
    last_ = tss;
    if (!std::isfinite(tss) && !firstNonFinite_) firstNonFinite_ = count_;
    finite_.Include(tss);
    // INF passes this test, but Include drops it.
    if (tss > 0.0) positive_.Include(tss);
    // With 4 buckets, epochs 0 to 3 take one each; epoch 4 merges them into two of size 2 and
    // opens the third. An even maxBuckets_ keeps the count a multiple of the doubled size.
    if (count_ % bucketSize_ == 0) {
        // Every bucket is full exactly when a merge is due, so pairs never straddle a gap.
        if (buckets_.size() == maxBuckets_) MergePairs();
        buckets_.emplace_back();
        firstValues_.push_back(tss);
    }
    buckets_.back().Include(tss);
    ++count_;
}

// Only the last bucket may be partly filled, so a pair never straddles a gap.
void TssHistory::MergePairs() {
    const std::size_t merged = (buckets_.size() + 1) / 2;
    for (std::size_t i = 0; i < merged; ++i) {
        ValueRange range = buckets_[2 * i];
        // An odd last bucket has no neighbour, which Shrink can meet.
        if (2 * i + 1 < buckets_.size()) range.Include(buckets_[2 * i + 1]);
        buckets_[i] = range;
        firstValues_[i] = firstValues_[2 * i];
    }
    buckets_.resize(merged);
    firstValues_.resize(merged);
    bucketSize_ *= 2;
}

void TssHistory::Shrink(std::size_t maxBuckets) {
    maxBuckets_ = std::max<std::size_t>(2, maxBuckets + maxBuckets % 2);
    while (buckets_.size() > maxBuckets_) MergePairs();
}

std::optional<TssHistory::Sample> TssHistory::SampleAt(std::uint64_t epoch) const {
    if (epoch >= count_) return std::nullopt;
    // With buckets of 4, epoch 6 is as near to 4 as to 8 and stays with 4; epoch 7 moves on to 8
    // if that bucket exists.
    std::size_t bucket = static_cast<std::size_t>(epoch / bucketSize_);
    // The next bucket's first epoch when it is nearer.
    if (bucket + 1 < buckets_.size() && epoch % bucketSize_ > bucketSize_ / 2) ++bucket;
    return Sample{bucket * bucketSize_, firstValues_[bucket]};
}

std::vector<ValueRange> TssHistory::Decimate(int columns) const {
    return Decimate(columns, count_);
}

std::vector<ValueRange> TssHistory::Decimate(int columns, std::uint64_t span) const {
    if (columns <= 0) return {};
    std::vector<ValueRange> result(static_cast<std::size_t>(columns));
    const auto width = static_cast<std::uint64_t>(columns);
    // Keeps every bucket's first epoch below span, and so its column below width. With no epochs
    // the loop does not run, so a span of 0 is not divided by.
    span = std::max(span, count_);
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        // Far from overflow: runs end before 2^32 epochs and views are narrower than 2^31.
        const std::uint64_t first = i * bucketSize_;
        result[static_cast<std::size_t>(first * width / span)].Include(buckets_[i]);
    }
    return result;
}

}  // namespace learning
