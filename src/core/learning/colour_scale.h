#pragma once

// The diverging colour scale of the weight map, and what it shows besides the weights.

#include <span>
#include <vector>

namespace learning {

// A colour of the diverging scale.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// Whether writing on the colour is white: on the darker colours of the scale, by their
// perceived brightness.
constexpr bool IsDark(const Rgb& colour) {
    return 299 * colour.r + 587 * colour.g + 114 * colour.b < 140000;
}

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

}  // namespace learning
