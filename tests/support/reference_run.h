#pragma once

// The trace a run should show, row by row, computed by a delta rule of the tests' own on any
// training set (the built-in digits unless given another): the same sums in the same order as
// the engine documents, and its stopping rules (the epoch limit read unsigned, a TSS of 0,
// numbers that left the range of a double).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace reference_run {

// The eleven patterns as lit pixel lists, kept apart from the window's own table.
inline const std::vector<std::vector<int>>& LitPixels() {
    static const std::vector<std::vector<int>> lit = {
        {1, 2, 3, 5, 9, 10, 14, 15, 19, 21, 22, 23},
        {2, 6, 7, 12, 17, 21, 22, 23},
        {1, 2, 3, 5, 9, 12, 13, 16, 20, 21, 22, 23, 24},
        {1, 2, 3, 9, 11, 12, 13, 19, 21, 22, 23},
        {1, 3, 6, 8, 11, 12, 13, 14, 18, 23},
        {1, 2, 3, 6, 11, 12, 13, 18, 21, 22, 23},
        {1, 2, 3, 6, 11, 12, 13, 16, 18, 21, 22, 23},
        {1, 2, 3, 8, 13, 18, 23},
        {1, 2, 3, 5, 9, 11, 12, 13, 15, 19, 21, 22, 23},
        {1, 2, 3, 6, 8, 11, 12, 13, 18, 23},
        {0, 1, 2, 4, 7, 9, 10, 11, 12, 13, 14, 15, 17, 20, 22, 23, 24},
    };
    return lit;
}

// A training set as the tests write it: the lit pixels of each pattern and its target.
struct Set {
    std::vector<std::vector<int>> lit;
    std::vector<double> targets;
};

// The eleven patterns with the targets 0, 10, ..., 100.
inline const Set& BuiltInSet() {
    static const Set set = [] {
        Set digits{LitPixels(), {}};
        for (std::size_t i = 0; i < digits.lit.size(); ++i) digits.targets.push_back(10.0 * static_cast<double>(i));
        return digits;
    }();
    return set;
}

using Weights = std::array<double, 25>;

// Output of the unit for a drawing: every pixel times its weight, from pixel 0 upward (so a
// weight that is no longer finite spoils the sum even under an unlit pixel).
inline double Output(const std::array<double, 25>& pixels, const Weights& w) {
    double sum = 0.0;
    for (int k = 0; k < 25; ++k) sum += w[k] * pixels[k];
    return sum;
}

// The TSS as the grid shows it: truncated, saturated at the top of the 32-bit range.
inline double ShownTss(double tss) {
    if (std::isnan(tss) || tss >= 2147483648.0) return 2147483647.0;
    return std::trunc(tss);
}

struct Row {
    bool tss = false;
    // Data row: epoch, pattern, output, error, 25 weights. TSS row: values[1] is the shown TSS.
    std::array<double, 29> values{};
};

// Produces a run's rows in order (row 1 first), keeping the first epoch's rows and the most
// recent ones, so that arbitrarily long runs cost no memory.
class Trace {
public:
    static constexpr std::int64_t kRecentRows = 24;

    Trace(double rate, std::int32_t epochs, const Set& set = BuiltInSet())
        : set_(set), rate_(rate), epochLimit_(static_cast<std::uint32_t>(epochs)), errors_(set.lit.size()) {
        ended_ = epochLimit_ == 0;
    }

    std::int64_t Rows() const noexcept { return rows_; }
    // The last row produced is the run's last (the engine posts its end after it).
    bool Ended() const noexcept { return ended_; }
    const Weights& CurrentWeights() const noexcept { return w_; }

    // Produces rows up to row n; false when the run ends before it.
    bool AdvanceTo(std::int64_t n) {
        while (rows_ < n) {
            if (ended_) return false;
            Step();
        }
        return true;
    }

    // Row i if it is one of the first epoch's (P + 1 rows for P patterns) or of the kRecentRows
    // most recent; nullptr otherwise.
    const Row* Find(std::int64_t i) const {
        if (i >= 1 && i <= static_cast<std::int64_t>(first_.size())) return &first_[i - 1];
        const std::int64_t oldest = rows_ - static_cast<std::int64_t>(recent_.size()) + 1;
        if (i >= oldest && i <= rows_) return &recent_[i - oldest];
        return nullptr;
    }

private:
    void Step() {
        Row row;
        if (pattern_ < set_.lit.size()) {
            std::array<double, 25> x{};
            for (const int k : set_.lit[pattern_]) x[k] = 1.0;
            const double y = Output(x, w_);
            const double err = set_.targets[pattern_] - y;
            for (int k = 0; k < 25; ++k) w_[k] = (err * rate_) * x[k] + w_[k];
            errors_[pattern_] = err;
            row.values[0] = static_cast<double>(epoch_);
            row.values[1] = static_cast<double>(pattern_);
            row.values[2] = y;
            row.values[3] = err;
            std::copy(w_.begin(), w_.end(), row.values.begin() + 4);
            ++pattern_;
        } else {
            double tss = 0.0;
            for (const double err : errors_) tss += err * err;
            row.tss = true;
            row.values[1] = ShownTss(tss);
            pattern_ = 0;
            ++epoch_;
            const bool finite = std::all_of(w_.begin(), w_.end(), [](double v) { return std::isfinite(v); });
            ended_ = epoch_ >= epochLimit_ || tss == 0.0 || !std::isfinite(tss) || !finite;
        }
        ++rows_;
        if (first_.size() <= set_.lit.size()) first_.push_back(row);
        recent_.push_back(row);
        if (static_cast<std::int64_t>(recent_.size()) > kRecentRows) recent_.pop_front();
    }

    Set set_;
    double rate_;
    std::uint32_t epochLimit_;
    std::uint64_t epoch_ = 0;
    std::size_t pattern_ = 0;
    Weights w_{};
    std::vector<double> errors_;
    std::int64_t rows_ = 0;
    bool ended_ = false;
    std::vector<Row> first_;
    std::deque<Row> recent_;
};

}  // namespace reference_run
