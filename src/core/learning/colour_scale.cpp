/*
 * Maps signed values to colours between two ends through white, with ScaleLimit supplying the
 * magnitude at which DivergingColour reaches an end colour.
 */
#include "core/learning/colour_scale.h"

#include <algorithm>
#include <cmath>

namespace learning {

namespace {

int Channel(int zero, int end, double share) {
    // From 255 to 33 at share 0.5 this gives 255 - 111 = 144.
    return static_cast<int>(std::lround(zero + (end - zero) * share));
}

}  // namespace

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
    // Infinity is handled before the limit is looked at, so it gets an end colour even when the
    // limit is 0.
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

}  // namespace learning
