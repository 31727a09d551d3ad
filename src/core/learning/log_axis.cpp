/*
 * Turns a range of positive values into a logarithmic axis, places values on it, and picks and
 * names the powers of ten to label. An axis is made once from the range and then handed to the
 * position, visibility and tick functions, which keep nothing between calls.
 */
#include "core/learning/log_axis.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace learning {

namespace {

// Powers of ten a double holds: 1E-323 (subnormal) up to 1E308.
constexpr int kSmallestDecade = -323;
constexpr int kLargestDecade = 308;

// Rounds towards minus infinity, where C++ division truncates towards zero: FloorDiv(-7, 2) is -3
// - 1 = -4. Exponents below zero need this.
int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int CeilDiv(int a, int b) {
    return -FloorDiv(-a, b);
}

}  // namespace

LogAxis LogAxisFor(const ValueRange& positive) {
    if (positive.empty) return {0, 1};
    const int lo = std::max(kSmallestDecade - 1, static_cast<int>(std::floor(std::log10(positive.min))));
    const int hi = std::min(kLargestDecade + 1, static_cast<int>(std::ceil(std::log10(positive.max))));
    // At least one decade: a range of just 100 has lo = hi = 2 and gets the axis 2 to 3, so
    // LogPosition does not divide by zero.
    return {static_cast<double>(lo), static_cast<double>(std::max(hi, lo + 1))};
}

LogAxis LogAxisUpTo(const ValueRange& positive, double top) {
    if (positive.empty) return {std::floor(top) - 1.0, top};
    const double lo = std::max<double>(kSmallestDecade - 1, std::floor(std::log10(positive.min)));
    return {std::min(lo, std::floor(top) - 1.0), top};
}

double LogPosition(double value, const LogAxis& axis) {
    if (std::isnan(value)) return value;
    if (value <= 0.0) return 0.0;
    const double position = (std::log10(value) - axis.lo) / (axis.hi - axis.lo);
    return std::clamp(position, 0.0, 1.0);
}

bool OnAxis(double value, const LogAxis& axis) {
    // Written as a negation so that NaN, for which the comparison is false, is turned away too.
    if (!(value > 0.0) || !std::isfinite(value)) return false;
    const double exponent = std::log10(value);
    return exponent >= axis.lo && exponent <= axis.hi;
}

std::vector<int> LogTickExponents(const LogAxis& axis, int maxTicks) {
    const int first = std::max(static_cast<int>(std::ceil(axis.lo)), kSmallestDecade);
    const int last = std::min(static_cast<int>(std::floor(axis.hi)), kLargestDecade);
    if (first > last) return {};
    maxTicks = std::max(1, maxTicks);
    // 1000 decades is more than a double spans: that step always leaves at most one label.
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        const int from = CeilDiv(first, step);
        const int to = FloorDiv(last, step);
        // For -7 to 3 and 4 labels, step 1 gives 11 and step 2 gives 5; step 5 leaves k from -1 to
        // 0, the exponents -5 and 0.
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

}  // namespace learning
