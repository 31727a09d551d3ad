/*
 * Keeps TSS values in a bounded number of buckets and computes the axis, ticks, labels and colours
 * to show them with. Append fills the newest bucket; when the limit is reached, MergePairs halves
 * their number and doubles the epochs each covers. SampleAt and Decimate read those buckets.
 * LogAxisFor turns a range of positive values into whole decades, which LogPosition and
 * LogTickExponents then use. The colour and number functions keep no state.
 */
#include "core/learning/learning_math.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace learning {

namespace {

// Powers of ten a double holds: 1E-323 (subnormal) up to 1E308.
constexpr int kSmallestDecade = -323;
constexpr int kLargestDecade = 308;

int FloorDiv(int a, int b) {
    // C++ division truncates toward zero, so an inexact quotient of mixed signs needs one less: -7
    // / 2 is -3, and the floor is -4.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int CeilDiv(int a, int b) {
    // The ceiling is the negated floor of the negated number: for -7 and 2, -FloorDiv(7, 2) = -3.
    return -FloorDiv(-a, b);
}

int Channel(int zero, int end, double share) {
    return static_cast<int>(std::lround(zero + (end - zero) * share));
}

}  // namespace

EpochTssAccumulator::EpochTssAccumulator(int patternsPerEpoch)
    : lastPattern_(static_cast<double>(patternsPerEpoch - 1)) {}

void EpochTssAccumulator::SetPatternsPerEpoch(int patternsPerEpoch) noexcept {
    lastPattern_ = static_cast<double>(patternsPerEpoch - 1);
    sum_ = 0.0;
}

bool EpochTssAccumulator::Add(double pattern, double error) {
    // Starting afresh here also clears a NAN or INF that an earlier epoch left in the sum.
    if (pattern == 0.0) sum_ = 0.0;
    sum_ += error * error;
    return pattern == lastPattern_;
}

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
    // The bounds of an empty range are no data and must not widen this one.
    if (other.empty) return;
    if (empty) {
        *this = other;
        return;
    }
    min = std::min(min, other.min);
    max = std::max(max, other.max);
}

// The limit is made even and at least 2: 5 becomes 6, and 0 becomes 2. With an even number of full
// buckets, merging leaves only full ones, so the next bucket's index still matches count_ /
// bucketSize_.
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
    // The index is zero-based because count_ is raised only at the end, and later non-finite
    // values do not replace it.
    if (!std::isfinite(tss) && !firstNonFinite_) firstNonFinite_ = count_;
    finite_.Include(tss);
    if (tss > 0.0) positive_.Include(tss);
    if (count_ % bucketSize_ == 0) {
        // Every bucket is full exactly when a merge is due, so pairs never straddle a gap.
        if (buckets_.size() == maxBuckets_) MergePairs();
        buckets_.emplace_back();
        // The exact value is kept even when it is not finite, although the bucket's range then
        // skips it.
        firstValues_.push_back(tss);
    }
    buckets_.back().Include(tss);
    ++count_;
}

// Only the last bucket may be partly filled, so a pair never straddles a gap.
void TssHistory::MergePairs() {
    // Rounded up, so that an unpaired last bucket is carried over alone.
    const std::size_t merged = (buckets_.size() + 1) / 2;
    for (std::size_t i = 0; i < merged; ++i) {
        ValueRange range = buckets_[2 * i];
        if (2 * i + 1 < buckets_.size()) range.Include(buckets_[2 * i + 1]);
        // Merging in place works because slot i is written only after slots 2i and 2i + 1 are
        // read, and later pairs lie further on.
        buckets_[i] = range;
        firstValues_[i] = firstValues_[2 * i];
    }
    buckets_.resize(merged);
    firstValues_.resize(merged);
    bucketSize_ *= 2;
}

void TssHistory::Shrink(std::size_t maxBuckets) {
    // A merge here may leave the last bucket partly filled. Five buckets of one epoch become three
    // of two, the last holding one; count_ % bucketSize_ is then 1, so Append goes on filling it.
    maxBuckets_ = std::max<std::size_t>(2, maxBuckets + maxBuckets % 2);
    while (buckets_.size() > maxBuckets_) MergePairs();
}

std::optional<TssHistory::Sample> TssHistory::SampleAt(std::uint64_t epoch) const {
    if (epoch >= count_) return std::nullopt;
    // With buckets of 4 epochs, epoch 7 has remainder 3 and moves on to the sample at 8, while
    // epoch 6, exactly halfway, stays with the one at 4.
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
    // A span below count_ would push late buckets past the last column.
    span = std::max(span, count_);
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        // Far from overflow: runs end before 2^32 epochs and views are narrower than 2^31.
        const std::uint64_t first = i * bucketSize_;
        // A bucket goes whole into the column of its first epoch: first epoch 12 in a span of 48
        // over 100 columns lands in column 25. Columns where no bucket starts stay empty.
        result[static_cast<std::size_t>(first * width / span)].Include(buckets_[i]);
    }
    return result;
}

LogAxis LogAxisFor(const ValueRange& positive) {
    if (positive.empty) return {0, 1};
    // Bounds round outward to whole decades: 0.02 to 30 gives -2 to 2. One decade beyond the
    // powers a double holds is allowed, since its smallest value lies below 1E-323 and its largest
    // above 1E308.
    const int lo = std::max(kSmallestDecade - 1, static_cast<int>(std::floor(std::log10(positive.min))));
    const int hi = std::min(kLargestDecade + 1, static_cast<int>(std::ceil(std::log10(positive.max))));
    // If both ends are the same power of ten, say 100, lo and hi are both 2; the extra decade
    // keeps LogPosition from dividing by zero.
    return {lo, std::max(hi, lo + 1)};
}

double LogPosition(double value, const LogAxis& axis) {
    if (std::isnan(value)) return value;
    // Zero and negative values have no place on a logarithmic axis and go to its foot; positive
    // INF is clamped to the top.
    if (value <= 0.0) return 0.0;
    const double position = (std::log10(value) - axis.lo) / (axis.hi - axis.lo);
    return std::clamp(position, 0.0, 1.0);
}

std::vector<int> LogTickExponents(const LogAxis& axis, int maxTicks) {
    // The axis may reach a decade whose power of ten a double cannot hold, so no label is placed
    // there.
    const int first = std::max(axis.lo, kSmallestDecade);
    const int last = std::min(axis.hi, kLargestDecade);
    if (first > last) return {};
    maxTicks = std::max(1, maxTicks);
    // 1000 decades is more than a double spans: that step always leaves at most one label.
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        // Counting in multiples of step keeps labels on round exponents. For -7 to 3 and at most 5
        // labels, step 1 needs 11, but step 2 runs from k = -3 to 1 and gives -6, -4, -2, 0, 2.
        const int from = CeilDiv(first, step);
        const int to = FloorDiv(last, step);
        if (to - from + 1 > maxTicks) continue;
        std::vector<int> exponents;
        for (int k = from; k <= to; ++k) exponents.push_back(k * step);
        return exponents;
    }
    return {};
}

std::string DecadeLabel(int exponent, const numbers::FormatSettings& settings) {
    if (exponent >= -3 && exponent <= 3) return numbers::FormatNumber(std::pow(10.0, exponent), settings);
    return "1E" + std::to_string(exponent);
}

double ScaleLimit(std::span<const double> values) {
    double limit = 0.0;
    for (const double value : values) {
        if (std::isfinite(value)) limit = std::max(limit, std::fabs(value));
    }
    return limit;
}

Rgb DivergingColour(double value, double limit) {
    if (std::isnan(value)) return kNotANumberColour;
    double share = 0.0;
    if (std::isinf(value)) {
        share = 1.0;
    } else if (limit > 0.0) {
        share = std::min(1.0, std::fabs(value) / limit);
    }
    const Rgb& end = value < 0.0 ? kNegativeEnd : kPositiveEnd;
    return {Channel(kZeroColour.r, end.r, share), Channel(kZeroColour.g, end.g, share),
            Channel(kZeroColour.b, end.b, share)};
}

std::vector<double> Contributions(std::span<const double> inputs, std::span<const double> weights) {
    if (inputs.size() != weights.size()) return {};
    std::vector<double> shares(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) shares[k] = weights[k] * inputs[k];
    return shares;
}

std::string CompactNumber(double value, int digits, const numbers::FormatSettings& settings) {
    if (!std::isfinite(value) || digits < 1) return numbers::FormatNumber(value, settings);
    // Rounded through decimal text: scaling by a power of ten would overflow near the ends of
    // the range of a double.
    std::array<char, 64> text{};
    // One digit stands before the point, so digits - 1 decimals give the wanted count: 1234.5 to 2
    // digits prints as 1.2e+03 and reads back as 1200.
    const auto printed = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::scientific, digits - 1);
    double rounded = value;
    // Reading back fails with an out-of-range error when rounding went past the largest double,
    // which leads to the text form below.
    if (std::from_chars(text.data(), printed.ptr, rounded).ec == std::errc()) {
        return numbers::FormatNumber(rounded, settings);
    }
    // Rounded up past the largest double (1.8E308): written from the digits, in the number
    // text's scientific form.
    const std::string_view printedText(text.data(), static_cast<std::size_t>(printed.ptr - text.data()));
    const std::size_t e = printedText.find('e');
    std::string mantissa(printedText.substr(0, e));
    if (mantissa.find('.') != std::string::npos) {
        // Trailing zeros go: the largest double to 3 digits is 1.80, written as 1.8.
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    std::replace(mantissa.begin(), mantissa.end(), '.', settings.DecimalSeparator);
    // Converting to an integer drops the plus sign of "+308", so the result reads 1.8E308.
    const int exponent = std::stoi(std::string(printedText.substr(e + 1)));
    return mantissa + "E" + std::to_string(exponent);
}

}  // namespace learning
